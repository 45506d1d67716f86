#pragma once

#include <string>
#include <vector>

// Test support for conditions a test cannot set up with files alone: a file system that refuses
// mode changes, and a signal that arrives at one exact point of a program's run.
namespace kovatest {
// From now on, every mode change (chmod, fchmod, fchmodat) of this process and of the programs
// it starts fails with EPERM, as on a file system that refuses them; files keep the mode they
// were made with. For a child process only (a death-test child): it cannot be undone.
void refuseModeChanges();

// Runs program with arguments (argv[0] first) in the working directory, traced, and sends it
// signal as soon as one of its opens of a file whose name begins with prefix has returned.
// Returns its wait status; "no such open" is an ended run without the signal. The program's core
// dumps are off.
int runSignalledAfterOpening(const std::vector<std::string>& argv, const std::string& prefix, int signal);
}  // namespace kovatest
