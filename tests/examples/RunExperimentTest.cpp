#include "tests/examples/RunProgram.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

class RunExperimentProgramTest : public kovatest::ScratchDir {};

// Regression: the run count (12 runs per run number) was int arithmetic and overflowed.
TEST_F(RunExperimentProgramTest, RefusesMoreRunsThanTheRunnerCounts) {
    const kovatest::ProgramRun run =
        kovatest::runProgram({KOVA_RUN_EXPERIMENT, "--runs", "200000000", "--output", "out"}, dir());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
        "run-experiment: --runs 200000000 makes 2400000000 runs in all, more than 2147483647\n"
        "usage: run-experiment [--output DIR] [--runs N] [--evaluations N] [--threads N] [--seed N]\n");
    EXPECT_FALSE(fs::exists(dir() / "out"));
}
}  // namespace
