#pragma once

#include <string>
#include <vector>

// Text helpers of the host model.
class StringUtils {
public:
    // Splits text at every separator. Every field is kept, empty ones included: "a;;b;" gives
    // "a", "", "b", "". An empty text gives one empty field.
    static std::vector<std::string> split(const std::string& text, char separator);
};
