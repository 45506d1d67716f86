#include "tests/examples/RunProgram.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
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

// The lines a run wrote on standard error, without the progress lines.
std::string errorsWithoutProgress(const std::string& err) {
    std::string errors;
    for (std::size_t start = 0; start < err.size();) {
        const std::size_t end = err.find('\n', start);
        const std::string line = err.substr(start, end - start);
        if (line.rfind("Runs finished: ", 0) != 0) errors += line + "\n";
        start = end == std::string::npos ? err.size() : end + 1;
    }
    return errors;
}

TEST_F(RunExperimentProgramTest, AFailedRunExitsWithStatusOneAfterTheOthers) {
    fs::create_directories(dir() / "out/data/NSGAII/LZ09_F1/FUN.0");
    const kovatest::ProgramRun run = kovatest::runProgram(
        {KOVA_RUN_EXPERIMENT, "--runs", "1", "--evaluations", "100", "--threads", "2", "--output", "out"}, dir());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(errorsWithoutProgress(run.err),
        "SolutionSet.printObjectivesToFile: cannot open out/data/NSGAII/LZ09_F1/FUN.0\n"
        "task 0 (NSGAII, LZ09_F1, 0) failed: its result files were not written whole\n"
        "run-experiment: ExperimentExecution.runExperiment: 1 of 12 tasks failed: task 0 (NSGAII, LZ09_F1, 0)\n");
    EXPECT_TRUE(fs::exists(dir() / "out/data/FastSMSEMOA/LZ09_F9/FUN.0"));
}

// Regression: a failed indicator file or plot was named on standard error and the program still
// exited 0. Each case puts a directory where the program must write a file; the runs succeed, every
// later step still runs, and the exit status is 1. Without R on the PATH the cases before the plots
// fail on their own account; R and Ghostscript are installed with the test packages.
struct FailedOutputCase {
    std::string name;
    std::string directory;  // under the output directory "out"
    bool hasR;
    std::vector<std::string> errorLines;  // "<dir>" stands for the test's directory
};

class RunExperimentFailedOutputTest : public kovatest::ScratchDir,
                                      public ::testing::WithParamInterface<FailedOutputCase> {};

TEST_P(RunExperimentFailedOutputTest, ExitsWithStatusOne) {
    const FailedOutputCase& c = GetParam();
    fs::create_directories(dir() / "out" / c.directory);
    const char* path = std::getenv("PATH");
    const std::string searchPath = c.hasR && path != nullptr ? path : "/nonexistent";
    const kovatest::ProgramRun run = kovatest::runProgram({"env", "PATH=" + searchPath, KOVA_RUN_EXPERIMENT, "--runs",
        "1", "--evaluations", "100", "--threads", "2", "--output", "out"}, dir());
    EXPECT_EQ(run.status, 1) << run.err;
    std::string expected;
    for (std::string line : c.errorLines) {
        const std::size_t log = line.find("<dir>");
        if (log != std::string::npos) line.replace(log, 5, fs::canonical(dir()).string());
        expected += line + "\n";
    }
    EXPECT_EQ(errorsWithoutProgress(run.err), expected);
    EXPECT_TRUE(fs::exists(dir() / "out/R/LZ09.SPREAD.Boxplot.R")) << "a later step did not run";
    EXPECT_EQ(run.out.find("Rscript is not installed") == std::string::npos, c.hasR);
}

INSTANTIATE_TEST_SUITE_P(Outputs, RunExperimentFailedOutputTest,
    ::testing::ValuesIn(std::vector<FailedOutputCase>{
        {"indicatorFile", "data/NSGAII/LZ09_F1/HV", false,
            {"run-experiment: cannot write the indicator files in out/data/NSGAII/LZ09_F1"}},
        {"script", "R/LZ09.HV.Boxplot.R", false,
            {"RBoxplot.generateScripts: cannot open out/R/LZ09.HV.Boxplot.R",
                "run-experiment: cannot write out/R/LZ09.HV.Boxplot.R"}},
        {"plot", "R/LZ09.SPREAD.Boxplot.eps", true,
            {"run-experiment: R failed on LZ09.SPREAD.Boxplot.R; see <dir>/out/R/render.log"}},
    }),
    [](const auto& info) { return info.param.name; });
}  // namespace
