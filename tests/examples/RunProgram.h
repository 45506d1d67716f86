#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kovatest {
// What a finished program left: its exit status (-1 when it did not exit normally) and the
// text of its two output streams.
struct ProgramRun {
    int status;
    std::string out;
    std::string err;
};

// Runs words (the program, then its arguments, each passed as one word) through the shell in
// directory workDir, its output streams caught in files there.
ProgramRun runProgram(const std::vector<std::string>& words, const std::filesystem::path& workDir);
}  // namespace kovatest
