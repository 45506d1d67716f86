/*
 * Builds one shell command that changes into workDir, runs the quoted words with both output
 * streams sent to files there, then reads the two files back into a ProgramRun together with the
 * exit code.
 */
#include "tests/examples/RunProgram.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace kovatest {
namespace {
std::string quoted(const std::string& word) {
    std::string out = "'";
    // Each single quote becomes '\'' (close, escaped quote, reopen), so it's turns into 'it'\''s'
    // and the shell still sees one word.
    for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string slurp(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

ProgramRun runProgram(const std::vector<std::string>& words, const std::filesystem::path& workDir) {
    std::string command = "cd " + quoted(workDir.string()) + " &&";
    for (const std::string& word : words) command += " " + quoted(word);
    command += " > program-out.txt 2> program-err.txt";
    const int raw = std::system(command.c_str());
    const int status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return {status, slurp(workDir / "program-out.txt"), slurp(workDir / "program-err.txt")};
}
}  // namespace kovatest
