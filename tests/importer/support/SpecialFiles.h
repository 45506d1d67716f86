#pragma once

#include <string>

// Database paths that name something other than a regular file, made in the working directory.
// Each gives the path; a program that opened the FIFO would block for ever.
namespace kovatest {
std::string makeFifo();
std::string makeDirectory();
std::string deviceFile();
std::string makeSocket();
}  // namespace kovatest
