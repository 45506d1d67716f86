#include "optimisation/core/Algorithm.h"
#include "optimisation/experiments/ExperimentExecution.h"
#include "optimisation/experiments/RunExperiment.h"

#include <Solution.h>
#include <SolutionSet.h>
#include <Variable.h>

#include "tests/support/Fatal.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/TestProblems.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <new>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace {
namespace fs = std::filesystem;

// The front of a task: pointsPerRun points, point k having the objectives (task, k) and the
// variables (task + 0.5, k), so every line of a result file tells which task wrote it.
class TaskAlgorithm : public Algorithm {
public:
    TaskAlgorithm(int taskIndex, int pointsPerRun)
        : Algorithm(new kovatest::IdentityProblem(2, 2, 0.0, 1e6)), taskIndex(taskIndex), pointsPerRun(pointsPerRun) {}
    SolutionSet* execute() override {
        SolutionSet* front = new SolutionSet(pointsPerRun);
        for (int k = 0; k < pointsPerRun; ++k) {
            Solution* solution = new Solution(problem);
            solution->getDecisionVariables()[0]->setValue(taskIndex + 0.5);
            solution->getDecisionVariables()[1]->setValue(k);
            solution->setObjective(0, taskIndex);
            solution->setObjective(1, k);
            front->add(solution);
        }
        return front;
    }

private:
    int taskIndex;
    int pointsPerRun;
};

struct Call {
    std::string problemName;
    int algorithmIndex;
    int taskIndex;
    bool operator<(const Call& other) const { return taskIndex < other.taskIndex; }
    bool operator==(const Call& other) const {
        return problemName == other.problemName && algorithmIndex == other.algorithmIndex &&
               taskIndex == other.taskIndex;
    }
};

// How a task fails, if it does.
enum class Fault { none, createThrows, runThrows, runThrowsNonStandard };

// A TaskAlgorithm whose run throws.
class ThrowingAlgorithm : public TaskAlgorithm {
public:
    ThrowingAlgorithm(int taskIndex, Fault fault) : TaskAlgorithm(taskIndex, 2), fault(fault) {}
    SolutionSet* execute() override {
        if (fault == Fault::runThrowsNonStandard) throw 42;
        throw std::runtime_error("no memory left for the run");
    }

private:
    Fault fault;
};

// Records every createAlgorithmForTask call; safe for the workers' concurrent calls.
class RecordingExperiment : public ExperimentExecution {
public:
    Algorithm* createAlgorithmForTask(std::string problemName, int algorithmIndex, int taskIndex) override {
        {
            std::lock_guard<std::mutex> lock(callsMutex);
            calls.push_back({problemName, algorithmIndex, taskIndex});
        }
        if (isReturningNull) {
            return nullptr;
        }
        const auto fault = faults.find(taskIndex);
        if (fault == faults.end()) {
            taskAlgorithms[taskIndex] = new TaskAlgorithm(taskIndex, pointsPerRun);
            return taskAlgorithms[taskIndex];
        }
        // Stored first, as a program that fails half-way through might: the worker frees it.
        taskAlgorithms[taskIndex] = new ThrowingAlgorithm(taskIndex, fault->second);
        if (fault->second == Fault::createThrows) {
            throw std::invalid_argument("unknown problem " + problemName);
        }
        return taskAlgorithms[taskIndex];
    }

    std::mutex callsMutex;
    std::vector<Call> calls;
    int pointsPerRun = 2;
    bool isReturningNull = false;
    std::map<int, Fault> faults;  // by task index; written before the run only
};

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::string contentOf(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::set<std::string> filesIn(const fs::path& directory) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// The objectives file a task writes with two points per run.
std::string objectivesOf(int taskIndex) {
    const std::string task = std::to_string(taskIndex);
    return task + " 0\n" + task + " 1\n";
}

std::vector<std::string> sorted(std::vector<std::string> lines) {
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The eight lines every worker opens with.
std::vector<std::string> openingLines(const ExperimentExecution& experiment, int numberOfThreads) {
    return {experiment.name, experiment.experimentDirectory, std::to_string(experiment.independentRuns),
        experiment.outputParetoFrontFile, experiment.outputParetoSetFile, "Experiment name: " + experiment.name,
        "Experiment directory: " + experiment.experimentDirectory,
        "Number of threads: " + std::to_string(numberOfThreads)};
}

class ExperimentExecutionTest : public kovatest::ScratchDir {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        ScratchDir::SetUp();
        experiment.name = "trial";
        experiment.experimentDirectory = "exp";
    }

    // Runs the experiment and gives what it printed on standard output, line by line.
    std::vector<std::string> run(int numberOfThreads) {
        testing::internal::CaptureStdout();
        experiment.runExperiment(numberOfThreads);
        return linesOf(testing::internal::GetCapturedStdout());
    }

    RecordingExperiment experiment;
};

// No scratch directory: a death-test child ends by exit(), so TearDown would never remove one (each
// run left an empty folder in the temporary directory). The tests here write no files; their
// directory lies below a file, where nothing can be created even if they tried.
class ExperimentExecutionDeathTest : public ::testing::Test {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        experiment.experimentDirectory = "/dev/null/exp";
    }

    RecordingExperiment experiment;
};

TEST(ExperimentExecutionDefaultsTest, StartsWithoutNameDirectoryRunsOrTasks) {
    RecordingExperiment experiment;
    EXPECT_EQ(experiment.name, "noName");
    EXPECT_EQ(experiment.experimentDirectory, "");
    EXPECT_EQ(experiment.independentRuns, 0);
    EXPECT_FALSE(experiment.appendRunsToSingleFile);
    EXPECT_EQ(experiment.outputParetoFrontFile, "FUN");
    EXPECT_EQ(experiment.outputParetoSetFile, "VAR");
    EXPECT_TRUE(experiment.parameterMap.empty());
    EXPECT_TRUE(experiment.taskList.empty());
    EXPECT_EQ(experiment.taskAlgorithms, nullptr);
    EXPECT_EQ(experiment.nextTaskIndex, 0);
    EXPECT_EQ(experiment.taskCount, -1);
    // With that empty directory the result tree hangs from the file-system root. Shown on the path
    // alone: a test must not write there.
    EXPECT_EQ(RunExperiment::resultDirectory(experiment.experimentDirectory, "NSGAII", "ZDT1"), "/data/NSGAII/ZDT1");
    EXPECT_EQ(RunExperiment::resultDirectory("exp", "NSGAII", "ZDT1"), "exp/data/NSGAII/ZDT1");
}

TEST_F(ExperimentExecutionTest, OneWorkerRunsTheTasksInListOrderAndPrintsEveryStep) {
    experiment.problemList = {"P0", "P1"};
    experiment.algorithmNameList = {"A0", "A1"};
    experiment.independentRuns = 2;
    fs::create_directories("exp/data/A1/P0");  // an existing directory is not created again

    const std::vector<std::string> lines = run(1);

    std::vector<Call> expectedCalls;
    std::vector<std::string> expectedLines = {"Initializing task list...", "Task list initialized."};
    for (const std::string& line : openingLines(experiment, 1)) {
        expectedLines.push_back(line);
    }
    int taskIndex = 0;
    for (int p = 0; p < 2; ++p) {
        for (int a = 0; a < 2; ++a) {
            for (int r = 0; r < 2; ++r, ++taskIndex) {
                const std::string problem = "P" + std::to_string(p);
                const std::string algorithm = "A" + std::to_string(a);
                expectedCalls.push_back({problem, a, taskIndex});
                if (r == 0 && !(p == 0 && a == 1)) {
                    expectedLines.push_back("Creating directory: exp/data/" + algorithm + "/" + problem);
                }
                const std::string task = "algorithm: " + algorithm + ", problem: " + problem + ", run: " + std::to_string(r);
                expectedLines.push_back("Thread[0]: Start of " + task);
                expectedLines.push_back("Thread[0]: End of " + task);
            }
        }
    }
    expectedLines.push_back("Thread[0] has finished.");
    expectedLines.push_back("All the threads have finished.");
    EXPECT_EQ(lines, expectedLines);
    EXPECT_EQ(experiment.calls, expectedCalls);
    EXPECT_EQ(experiment.taskCount, 8);
    EXPECT_EQ(experiment.nextTaskIndex, 8);
}

TEST_F(ExperimentExecutionTest, WritesOnePairOfFilesPerRunNumberedFromZero) {
    experiment.problemList = {"P0", "P1"};
    experiment.algorithmNameList = {"A0"};
    experiment.independentRuns = 3;
    run(2);

    for (int p = 0; p < 2; ++p) {
        const fs::path directory = "exp/data/A0/P" + std::to_string(p);
        EXPECT_EQ(filesIn(directory),
            (std::set<std::string>{"FUN.0", "FUN.1", "FUN.2", "VAR.0", "VAR.1", "VAR.2"}));
        for (int r = 0; r < 3; ++r) {
            const int taskIndex = p * 3 + r;
            EXPECT_EQ(contentOf(directory / ("FUN." + std::to_string(r))), objectivesOf(taskIndex));
            EXPECT_EQ(contentOf(directory / ("VAR." + std::to_string(r))),
                std::to_string(taskIndex) + ".5 0\n" + std::to_string(taskIndex) + ".5 1\n");
        }
    }
}

TEST_F(ExperimentExecutionTest, UsesTheConfiguredFileNames) {
    experiment.problemList = {"P0"};
    experiment.algorithmNameList = {"A0"};
    experiment.independentRuns = 1;
    experiment.outputParetoFrontFile = "front";
    experiment.outputParetoSetFile = "set";
    run(1);
    EXPECT_EQ(filesIn("exp/data/A0/P0"), (std::set<std::string>{"front.0", "set.0"}));
}

TEST_F(ExperimentExecutionTest, AppendedRunsAccumulateInOnePairOfFilesAcrossExperiments) {
    experiment.problemList = {"P0"};
    experiment.algorithmNameList = {"A0"};
    experiment.independentRuns = 2;
    experiment.appendRunsToSingleFile = true;
    run(1);
    // A second call on the same object starts over: the same tasks again, appended to the files.
    const std::vector<Call> firstCalls = experiment.calls;
    run(1);

    EXPECT_EQ(filesIn("exp/data/A0/P0"), (std::set<std::string>{"FUN", "VAR"}));
    EXPECT_EQ(contentOf("exp/data/A0/P0/FUN"), objectivesOf(0) + objectivesOf(1) + objectivesOf(0) + objectivesOf(1));
    ASSERT_EQ(experiment.calls.size(), 4u);
    EXPECT_EQ(std::vector<Call>(experiment.calls.begin() + 2, experiment.calls.end()), firstCalls);
    EXPECT_TRUE(experiment.taskList.empty());
    EXPECT_EQ(experiment.taskAlgorithms, nullptr);
}

// Regression: appending workers used to write one pair of files at once, mixing runs.
// Many workers append large fronts to one pair: every run stays one block, and both files hold
// the blocks in the same order.
TEST_F(ExperimentExecutionTest, ConcurrentAppendsKeepEachRunWholeAndBothFilesInStep) {
    const int runs = 24;
    const int points = 400;  // some kilobytes per run, more than one write of the file buffer
    experiment.problemList = {"P0"};
    experiment.algorithmNameList = {"A0"};
    experiment.independentRuns = runs;
    experiment.appendRunsToSingleFile = true;
    experiment.pointsPerRun = points;
    run(8);

    const auto blocksOf = [&](const std::string& file, const std::string& suffix) {
        const std::vector<std::string> lines = linesOf(contentOf("exp/data/A0/P0/" + file));
        std::vector<int> blocks;
        EXPECT_EQ(lines.size(), static_cast<std::size_t>(runs * points));
        for (std::size_t i = 0; i + points <= lines.size(); i += points) {
            const std::string task = lines[i].substr(0, lines[i].find(suffix + " "));
            for (int k = 0; k < points; ++k) {
                EXPECT_EQ(lines[i + k], task + suffix + " " + std::to_string(k)) << file << " line " << i + k;
            }
            blocks.push_back(std::stoi(task));
        }
        return blocks;
    };
    const std::vector<int> objectiveBlocks = blocksOf("FUN", "");
    const std::vector<int> variableBlocks = blocksOf("VAR", ".5");
    EXPECT_EQ(objectiveBlocks, variableBlocks);
    EXPECT_EQ(std::set<int>(objectiveBlocks.begin(), objectiveBlocks.end()).size(), static_cast<std::size_t>(runs));
}

TEST_F(ExperimentExecutionTest, ManyWorkersRunEveryTaskOnce) {
    experiment.problemList = {"P0", "P1", "P2"};
    experiment.algorithmNameList = {"A0", "A1"};
    experiment.independentRuns = 5;
    const std::vector<std::string> lines = run(8);

    std::vector<Call> calls = experiment.calls;
    std::sort(calls.begin(), calls.end());
    ASSERT_EQ(calls.size(), 30u);
    for (int taskIndex = 0; taskIndex < 30; ++taskIndex) {
        const int p = taskIndex / 10;
        const int a = taskIndex / 5 % 2;
        const int r = taskIndex % 5;
        EXPECT_EQ(calls[taskIndex], (Call{"P" + std::to_string(p), a, taskIndex}));
        const fs::path directory = "exp/data/A" + std::to_string(a) + "/P" + std::to_string(p);
        EXPECT_EQ(contentOf(directory / ("FUN." + std::to_string(r))), objectivesOf(taskIndex));
    }
    EXPECT_EQ(experiment.nextTaskIndex, 30);
    EXPECT_EQ(lines.front(), "Initializing task list...");
    EXPECT_EQ(lines.back(), "All the threads have finished.");
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "Thread[" + std::to_string(i) + "] has finished."), 1);
    }
}

struct NoTaskCase {
    std::string name;
    std::vector<std::string> problems;
    std::vector<std::string> algorithms;
    int runs;
};

class ExperimentExecutionNoTaskTest : public ExperimentExecutionTest,
                                      public ::testing::WithParamInterface<NoTaskCase> {};

TEST_P(ExperimentExecutionNoTaskTest, EveryWorkerOpensAndFinishesAtOnce) {
    experiment.problemList = GetParam().problems;
    experiment.algorithmNameList = GetParam().algorithms;
    experiment.independentRuns = GetParam().runs;
    const std::vector<std::string> lines = run(2);

    std::vector<std::string> expected = {"Initializing task list...", "Task list initialized."};
    for (int i = 0; i < 2; ++i) {
        for (const std::string& line : openingLines(experiment, 2)) {
            expected.push_back(line);
        }
        expected.push_back("Thread[" + std::to_string(i) + "] has finished.");
    }
    expected.push_back("All the threads have finished.");
    // The two workers' lines may interleave; the runner's come first and last.
    EXPECT_EQ(sorted(lines), sorted(expected));
    EXPECT_EQ(lines.front(), "Initializing task list...");
    EXPECT_EQ(lines.back(), "All the threads have finished.");
    EXPECT_TRUE(experiment.calls.empty());
    EXPECT_EQ(experiment.taskCount, 0);
    EXPECT_FALSE(fs::exists("exp"));
}

INSTANTIATE_TEST_SUITE_P(Empty, ExperimentExecutionNoTaskTest,
    ::testing::ValuesIn(std::vector<NoTaskCase>{
        {"noProblem", {}, {"A0"}, 2},
        {"noAlgorithm", {"P0"}, {}, 2},
        {"noRun", {"P0"}, {"A0"}, 0},
    }),
    [](const auto& info) { return info.param.name; });

TEST_F(ExperimentExecutionTest, MoreWorkersThanTasksLeaveTheExtraOnesIdle) {
    experiment.problemList = {"P0"};
    experiment.algorithmNameList = {"A0", "A1"};
    experiment.independentRuns = 1;
    const std::vector<std::string> lines = run(4);

    std::vector<std::string> expected = {"Initializing task list...", "Task list initialized.",
        "All the threads have finished."};
    for (int i = 0; i < 4; ++i) {
        for (const std::string& line : openingLines(experiment, 4)) {
            expected.push_back(line);
        }
        expected.push_back("Thread[" + std::to_string(i) + "] has finished.");
    }
    // Which worker takes which task is up to the schedule: drop the worker number.
    std::vector<std::string> taskLines;
    for (const std::string& line : lines) {
        if (line.find("]: ") != std::string::npos) {
            taskLines.push_back(line.substr(line.find("]: ") + 3));
        } else {
            taskLines.push_back(line);
        }
    }
    for (const std::string algorithm : {"A0", "A1"}) {
        expected.push_back(std::string("Creating directory: exp/data/") + algorithm + "/P0");
        expected.push_back(std::string("Start of algorithm: ") + algorithm + ", problem: P0, run: 0");
        expected.push_back(std::string("End of algorithm: ") + algorithm + ", problem: P0, run: 0");
    }
    EXPECT_EQ(sorted(taskLines), sorted(expected));
    EXPECT_EQ(experiment.calls.size(), 2u);
}

TEST_F(ExperimentExecutionTest, NoWorkerBuildsAndFreesTheTaskListOnly) {
    experiment.problemList = {"P0"};
    experiment.algorithmNameList = {"A0"};
    experiment.independentRuns = 3;
    EXPECT_EQ(run(0),
        (std::vector<std::string>{"Initializing task list...", "Task list initialized.", "All the threads have finished."}));
    EXPECT_TRUE(experiment.calls.empty());
    EXPECT_EQ(experiment.taskCount, 3);
    EXPECT_EQ(experiment.nextTaskIndex, 0);
    EXPECT_TRUE(experiment.taskList.empty());
    // Every key points at its field, for the workers.
    ASSERT_EQ(experiment.parameterMap.size(), 7u);
    EXPECT_EQ(experiment.parameterMap["name"], &experiment.name);
    EXPECT_EQ(experiment.parameterMap["experimentDirectory"], &experiment.experimentDirectory);
    EXPECT_EQ(experiment.parameterMap["algorithmNameList"], &experiment.algorithmNameList);
    EXPECT_EQ(experiment.parameterMap["problemList"], &experiment.problemList);
    EXPECT_EQ(experiment.parameterMap["independentRuns"], &experiment.independentRuns);
    EXPECT_EQ(experiment.parameterMap["outputParetoFrontFile"], &experiment.outputParetoFrontFile);
    EXPECT_EQ(experiment.parameterMap["outputParetoSetFile"], &experiment.outputParetoSetFile);
}

// Regression: a negative count used to leave the task list allocated when the exception left.
TEST_F(ExperimentExecutionTest, NegativeWorkerCountThrowsAndFreesTheTaskList) {
    experiment.problemList = {"P0"};
    experiment.algorithmNameList = {"A0"};
    experiment.independentRuns = 3;
    testing::internal::CaptureStdout();
    EXPECT_THROW(experiment.runExperiment(-1), std::bad_array_new_length);
    EXPECT_EQ(linesOf(testing::internal::GetCapturedStdout()),
        (std::vector<std::string>{"Initializing task list...", "Task list initialized."}));
    EXPECT_TRUE(experiment.taskList.empty());
    EXPECT_EQ(experiment.taskAlgorithms, nullptr);
    // The object is still usable.
    run(1);
    EXPECT_EQ(experiment.calls.size(), 3u);
}

// Regression: the experiment returned as if complete although no result file was written.
TEST_F(ExperimentExecutionTest, FileFailuresAreReportedAndFailTheTask) {
    std::ofstream("blocked") << "a file where the experiment directory should be\n";
    experiment.experimentDirectory = "blocked";
    experiment.problemList = {"P0"};
    experiment.algorithmNameList = {"A0"};
    experiment.independentRuns = 1;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    try {
        experiment.runExperiment(1);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "ExperimentExecution.runExperiment: 1 of 1 tasks failed: task 0 (A0, P0, 0)");
    }
    const std::vector<std::string> lines = linesOf(testing::internal::GetCapturedStdout());
    const std::string errors = testing::internal::GetCapturedStderr();

    EXPECT_NE(errors.find("Experiment.checkExperimentDirectory: blocked is not a directory\n"), std::string::npos)
        << errors;
    EXPECT_NE(errors.find("FileUtils.createDirectory: cannot create blocked/data/A0/P0: "), std::string::npos)
        << errors;
    EXPECT_NE(errors.find("SolutionSet.printObjectivesToFile: cannot open blocked/data/A0/P0/FUN.0\n"),
        std::string::npos) << errors;
    EXPECT_NE(errors.find("SolutionSet.printVariablesToFile: cannot open blocked/data/A0/P0/VAR.0\n"),
        std::string::npos) << errors;
    EXPECT_NE(errors.find("task 0 (A0, P0, 0) failed: its result files were not written whole\n"), std::string::npos)
        << errors;
    EXPECT_EQ(lines.back(), "All the threads have finished.");
}

// Regression: a task that threw ended the whole process (terminate) and no task wrote its files.
// A failing task is reported, every other task finishes and writes its files, and the runner
// throws one exception naming the failed tasks once all workers have joined.
struct FailingTaskCase {
    std::string name;
    std::map<int, Fault> faults;
    int threads;
    std::vector<std::string> errorLines;
    std::string message;
};

class ExperimentExecutionFailingTaskTest : public ExperimentExecutionTest,
                                           public ::testing::WithParamInterface<FailingTaskCase> {};

TEST_P(ExperimentExecutionFailingTaskTest, OthersFinishAndTheFailuresAreThrownAtTheEnd) {
    const FailingTaskCase& c = GetParam();
    experiment.problemList = {"P0", "P1"};
    experiment.algorithmNameList = {"A0", "A1"};
    experiment.independentRuns = 2;
    experiment.faults = c.faults;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    std::string message;
    try {
        experiment.runExperiment(c.threads);
    } catch (const std::runtime_error& error) {
        message = error.what();
    }
    const std::vector<std::string> errors = linesOf(testing::internal::GetCapturedStderr());
    const std::vector<std::string> lines = linesOf(testing::internal::GetCapturedStdout());

    EXPECT_EQ(message, c.message);
    EXPECT_EQ(sorted(errors), sorted(c.errorLines));
    EXPECT_EQ(lines.back(), "All the threads have finished.");
    EXPECT_EQ(experiment.calls.size(), 8u);
    for (int taskIndex = 0; taskIndex < 8; ++taskIndex) {
        const fs::path directory =
            "exp/data/A" + std::to_string(taskIndex / 2 % 2) + "/P" + std::to_string(taskIndex / 4);
        const std::string run = std::to_string(taskIndex % 2);
        if (c.faults.count(taskIndex) == 1) {
            EXPECT_FALSE(fs::exists(directory / ("FUN." + run))) << taskIndex;
        } else {
            EXPECT_EQ(contentOf(directory / ("FUN." + run)), objectivesOf(taskIndex)) << taskIndex;
        }
    }
    EXPECT_TRUE(experiment.taskList.empty());
    EXPECT_EQ(experiment.taskAlgorithms, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Faults, ExperimentExecutionFailingTaskTest,
    ::testing::ValuesIn(std::vector<FailingTaskCase>{
        {"creationThrows", {{5, Fault::createThrows}}, 1,
            {"task 5 (A0, P1, 1) failed: unknown problem P1"},
            "ExperimentExecution.runExperiment: 1 of 8 tasks failed: task 5 (A0, P1, 1)"},
        {"runThrows", {{0, Fault::runThrows}}, 1,
            {"task 0 (A0, P0, 0) failed: no memory left for the run"},
            "ExperimentExecution.runExperiment: 1 of 8 tasks failed: task 0 (A0, P0, 0)"},
        {"severalOnSeveralWorkers", {{7, Fault::runThrows}, {2, Fault::createThrows}, {3, Fault::runThrowsNonStandard}},
            3,
            {"task 2 (A1, P0, 0) failed: unknown problem P0", "task 3 (A1, P0, 1) failed: an exception of unknown type",
                "task 7 (A1, P1, 1) failed: no memory left for the run"},
            "ExperimentExecution.runExperiment: 3 of 8 tasks failed: task 2 (A1, P0, 0), task 3 (A1, P0, 1), "
            "task 7 (A1, P1, 1)"},
    }),
    [](const auto& info) { return info.param.name; });

// Regression: the task count was int arithmetic and overflowed (undefined) for large sizes.
TEST_F(ExperimentExecutionTest, MoreTasksThanAnIntCountsAreRefusedBeforeAnyIsBuilt) {
    experiment.problemList = {"P0", "P1"};
    experiment.algorithmNameList = {"A0"};
    experiment.independentRuns = 1500000000;
    testing::internal::CaptureStdout();
    try {
        experiment.runExperiment(1);
        ADD_FAILURE() << "no exception";
    } catch (const std::length_error& error) {
        EXPECT_STREQ(error.what(),
            "ExperimentExecution.runExperiment: 2 problems x 1 algorithms x 1500000000 runs are more than "
            "2147483647 tasks");
    }
    EXPECT_EQ(linesOf(testing::internal::GetCapturedStdout()), (std::vector<std::string>{"Initializing task list..."}));
    EXPECT_TRUE(experiment.taskList.empty());
    EXPECT_TRUE(experiment.calls.empty());
}

// Caps the threads this process may start at its own plus `more` (RLIMIT_NPROC counts every thread
// of the user). Root is exempt from that limit, so a root process first becomes the user nobody.
// Writes the reason on standard error and gives false when it cannot.
bool capThreadsAt(int more) {
    if (geteuid() == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) {
            std::cerr << "cannot leave root: " << std::strerror(errno) << std::endl;
            return false;
        }
        // Leaving root made the process undumpable, which keeps LeakSanitizer from inspecting it.
        prctl(PR_SET_DUMPABLE, 1);
    }
    long threadsOfUser = 0;
    std::error_code ignored;
    for (const auto& process : fs::directory_iterator("/proc", ignored)) {
        const std::string name = process.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;  // "self" and other entries that are not processes
        }
        for (const auto& task : fs::directory_iterator(process.path() / "task", ignored)) {
            std::ifstream status(task.path() / "status");
            for (std::string line; std::getline(status, line);) {
                if (line.rfind("Uid:", 0) == 0) {
                    threadsOfUser += std::stol(line.substr(4)) == static_cast<long>(getuid()) ? 1 : 0;
                    break;
                }
            }
        }
    }
    rlimit limit{};
    getrlimit(RLIMIT_NPROC, &limit);
    limit.rlim_cur = static_cast<rlim_t>(threadsOfUser + more);
    if (setrlimit(RLIMIT_NPROC, &limit) != 0) {
        std::cerr << "cannot limit the threads: " << std::strerror(errno) << std::endl;
        return false;
    }
    return true;
}

void liftThreadCap() {
    rlimit limit{};
    getrlimit(RLIMIT_NPROC, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NPROC, &limit);
}

// Regression: a worker thread that could not be started ended the process with terminate. Shown
// in a fresh process (death-test style "threadsafe") that may start two more threads only: it must
// end with the runner's exception, the started workers joined, the task list freed and no leak
// (LeakSanitizer checks at the child's exit, so the exit code tells).
TEST_F(ExperimentExecutionDeathTest, AWorkerThatCannotStartIsThrownAfterTheOthersJoin) {
    const auto tryWithTwoThreads = [] {
        kovatest::silenceStandardOutput();
        if (!capThreadsAt(2)) {
            std::exit(3);
        }
        // Made after leaving root, in /tmp, which every user may write, so that the workers may too.
        char pattern[] = "/tmp/kova-test-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            std::exit(4);
        }
        {
            RecordingExperiment experiment;
            experiment.experimentDirectory = std::string(pattern) + "/exp";
            experiment.problemList = {"P0"};
            experiment.algorithmNameList = {"A0"};
            experiment.independentRuns = 40;
            try {
                experiment.runExperiment(16);
                std::cerr << "no exception" << std::endl;
            } catch (const std::system_error& error) {
                std::cerr << error.what() << std::endl;
            }
            if (!experiment.taskList.empty() || experiment.taskAlgorithms != nullptr) {
                std::cerr << "the task list was kept" << std::endl;
            }
        }
        fs::remove_all(pattern);
        liftThreadCap();  // LeakSanitizer starts a thread of its own at exit
        std::exit(0);
    };
    EXPECT_EXIT(tryWithTwoThreads(), ::testing::ExitedWithCode(0),
        "^ExperimentExecution\\.runExperiment: cannot start worker thread [1-9][0-9]* of 16: "
        "Resource temporarily unavailable\n$");
}

// Regression: a null algorithm used to be run, and the worker crashed.
TEST_F(ExperimentExecutionDeathTest, NullAlgorithmEndsTheProcessWithAMessage) {
    experiment.problemList = {"P0"};
    experiment.algorithmNameList = {"A0"};
    experiment.independentRuns = 2;
    experiment.isReturningNull = true;
    EXPECT_FATAL_ON_STDERR(experiment.runExperiment(1),
        "^RunExperiment\\.run: createAlgorithmForTask gave no algorithm for task 0\n$");
}
}  // namespace
