/*
 * Splits text by scanning from one separator to the next.
 */
#include <StringUtils.h>

std::vector<std::string> StringUtils::split(const std::string& text, char separator) {
    std::vector<std::string> fields;
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type end = text.find(separator, start);
        if (end == std::string::npos) {
            // The text after the last separator is always pushed, so a trailing separator yields a
            // final empty field.
            fields.push_back(text.substr(start));
            return fields;
        }
        fields.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}
