/*
 * Gives each test its own temporary working directory, which mkdtemp creates in SetUp. TearDown
 * first returns to the previous directory and then removes the scratch directory with its
 * contents.
 */
#include "tests/support/ScratchDir.h"

#include <cstdlib>
#include <string>

namespace kovatest {
void ScratchDir::SetUp() {
    previous = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "kova-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr) << "cannot create a scratch directory";
    scratch = pattern;
    std::filesystem::current_path(scratch);
}

void ScratchDir::TearDown() {
    std::error_code ignored;
    std::filesystem::current_path(previous, ignored);
    // scratch stays empty when mkdtemp failed, since the assertion returns before it is set.
    if (!scratch.empty()) std::filesystem::remove_all(scratch, ignored);
}
}  // namespace kovatest
