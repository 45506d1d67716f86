/*
 * Tests FileUtils::existsPath and FileUtils::createDirectory, plus
 * Experiment::checkExperimentDirectory, inside the kovatest::ScratchDir fixture. The absolute-path
 * case shows that relative names such as "folder" and "exp" resolve under dir(). existsPath
 * answers 1 or 0. createDirectory answers 0 on success and -1 with a single stderr line on
 * failure, including when many threads build overlapping trees at once. checkExperimentDirectory
 * answers 0, 1 or -1 depending on what occupies the path.
 */
#include <Experiment.h>
#include <FileUtils.h>

#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {
namespace fs = std::filesystem;

class FileUtilsTest : public kovatest::ScratchDir {};

TEST_F(FileUtilsTest, ExistsPathAnswersOneForFilesAndDirectoriesOnly) {
    fs::create_directory("folder");
    std::ofstream("file") << "x\n";
    EXPECT_EQ(FileUtils::existsPath("folder"), 1);
    EXPECT_EQ(FileUtils::existsPath("file"), 1);
    EXPECT_EQ(FileUtils::existsPath("missing"), 0);
    // Empty and null paths count as missing rather than ending the process.
    EXPECT_EQ(FileUtils::existsPath(""), 0);
    EXPECT_EQ(FileUtils::existsPath(nullptr), 0);
}

TEST_F(FileUtilsTest, CreatesEveryMissingLevelAndAcceptsAnExistingDirectory) {
    // One call creates three missing levels, and a trailing slash is accepted.
    EXPECT_EQ(FileUtils::createDirectory("a/b/c/"), 0);
    EXPECT_TRUE(fs::is_directory("a/b/c"));
    // A directory that already exists is success, not an error.
    EXPECT_EQ(FileUtils::createDirectory("a/b"), 0);
    // The absolute path and the relative "a/b/d" checked next reach the same tree, because the
    // working directory is dir().
    EXPECT_EQ(FileUtils::createDirectory((dir() / "a/b/d").string()), 0);  // absolute
    EXPECT_TRUE(fs::is_directory("a/b/d"));
}

struct FailureCase {
    std::string name;
    std::string path;
};

// Adds the FailureCase parameter to the scratch fixture, so each case gets its own scratch
// directory.
class FileUtilsFailureTest : public FileUtilsTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FileUtilsFailureTest, IsReportedOnStandardError) {
    // A regular file named "file" blocks both "file" and "file/below" from becoming directories.
    std::ofstream("file") << "x\n";
    testing::internal::CaptureStderr();
    EXPECT_EQ(FileUtils::createDirectory(GetParam().path), -1);
    const std::string errors = testing::internal::GetCapturedStderr();
    // rfind at position 0 is a prefix check: the message must begin with this text, and the cause
    // after ": " is left unchecked.
    EXPECT_EQ(errors.rfind("FileUtils.createDirectory: cannot create " + GetParam().path + ": ", 0), 0u) << errors;
    EXPECT_EQ(errors.back(), '\n');
}

INSTANTIATE_TEST_SUITE_P(Paths, FileUtilsFailureTest,
    ::testing::ValuesIn(std::vector<FailureCase>{
        {"fileInTheWay", "file"},
        {"fileAsParent", "file/below"},
        {"empty", ""},
    }),
    [](const auto& info) { return info.param.name; });

// Workers of an experiment find the same directories missing at the same moment.
TEST_F(FileUtilsTest, ThreadsCreatingTheSameTreeAllSucceed) {
    // Eight threads each make 20 shared directories and, under each one, a subdirectory of their
    // own, so many calls find the same levels missing at once.
    const int threadCount = 8;
    std::vector<int> results(threadCount, -1);
    std::vector<std::thread> threads;
    testing::internal::CaptureStderr();
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back([t, &results] {
            int failures = 0;
            for (int i = 0; i < 20; ++i) {
                const std::string shared = "exp/data/A" + std::to_string(i) + "/P";
                const std::string own = shared + "/run" + std::to_string(t);
                // The comparison adds 1 for each call that does not return 0.
                failures += FileUtils::createDirectory(shared) != 0;
                failures += FileUtils::createDirectory(own) != 0;
            }
            // Each thread writes only results[t], and the main thread reads the vector only after
            // every join.
            results[t] = failures;
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // Empty stderr means that even a call losing the race for a level printed nothing.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(results, std::vector<int>(threadCount, 0));
    EXPECT_TRUE(fs::is_directory("exp/data/A19/P/run7"));
}

class ExperimentTest : public kovatest::ScratchDir {};

TEST_F(ExperimentTest, CheckExperimentDirectoryTellsWhatIsThere) {
    // A default-constructed Experiment has an empty name and an empty directory.
    Experiment experiment;
    EXPECT_EQ(experiment.name, "");
    EXPECT_EQ(experiment.experimentDirectory, "");
    experiment.experimentDirectory = "exp";
    // A missing directory gives 0, and the check does not create it.
    EXPECT_EQ(experiment.checkExperimentDirectory(), 0);
    EXPECT_FALSE(fs::exists("exp"));
    fs::create_directory("exp");
    EXPECT_EQ(experiment.checkExperimentDirectory(), 1);

    std::ofstream("file") << "x\n";
    experiment.experimentDirectory = "file";
    testing::internal::CaptureStderr();
    // A file in place of the directory gives -1 and exactly this one line.
    EXPECT_EQ(experiment.checkExperimentDirectory(), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
        "Experiment.checkExperimentDirectory: file is not a directory\n");
}
}  // namespace
