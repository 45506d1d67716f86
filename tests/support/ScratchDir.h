#pragma once

#include <gtest/gtest.h>

#include <filesystem>

namespace kovatest {
// Runs a test in a fresh temporary working directory and restores the old one afterwards,
// removing the directory with everything the test left in it.
class ScratchDir : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    const std::filesystem::path& dir() const { return scratch; }

private:
    std::filesystem::path previous;
    std::filesystem::path scratch;
};
}  // namespace kovatest
