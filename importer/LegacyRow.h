#pragma once

#include <string>
#include <vector>

// Reading the text fields of legacy rows, shared by the loaders of both generations.
// Numbers are read the same way whatever the process locale: a host GUI may run under a
// locale whose decimal separator is a comma, where std::stod would stop at the '.'.
namespace Legacy {
using Row = std::vector<std::string>;

// Field index of row; a shorter row throws std::out_of_range "<operation>: row too short".
const std::string& field(const Row& row, std::size_t index, const std::string& operation);

// std::stod in the "C" locale: leading blanks skipped, trailing text ignored; no number throws
// std::invalid_argument "stod", a value out of the range of a double std::out_of_range "stod".
double toDouble(const std::string& text);

// std::stoul checked to 32 bits: legacy ids, flags and counts. A negative text or a value beyond
// 32 bits throws std::out_of_range "stoul" (std::stoul alone would wrap it into another value).
unsigned int toUnsigned32(const std::string& text);

// A legacy flag is set when it is not zero: any integer, True stored as -1 by the applications
// that wrote the files. No integer throws std::invalid_argument "stol", one beyond a long
// std::out_of_range "stol".
bool isSet(const std::string& text);
}  // namespace Legacy
