#include "optimisation/core/Algorithm.h"
#include "optimisation/experiments/ExperimentExecution.h"
#include "optimisation/experiments/RunExperiment.h"

#include <Solution.h>
#include <SolutionSet.h>
#include <Variable.h>

#include "tests/optimisation/experiments/FileLockSeam.h"
#include "tests/optimisation/experiments/TaskAlgorithm.h"
#include "tests/optimisation/experiments/ThreadStartSeam.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/TestProblems.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <new>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace {
namespace fs = std::filesystem;

using kovatest::TaskAlgorithm;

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
enum class Fault { none, createThrows, createGivesNull, runThrows, runThrowsNonStandard, runGivesNull };

// A TaskAlgorithm whose run throws or gives no front.
class FailingAlgorithm : public TaskAlgorithm {
public:
    FailingAlgorithm(int taskIndex, Fault fault) : TaskAlgorithm(taskIndex, 2), fault(fault) {}
    SolutionSet* execute() override {
        if (fault == Fault::runGivesNull) return nullptr;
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
        if (isHoldingTasksUntilTheJoins) {
            kovatest::ThreadStartSeam::holdTask();
            if (!kovatest::ThreadStartSeam::waitForTheJoins(std::chrono::seconds(60))) {
                hasWaitedInVain = true;
            }
        }
        const auto fault = faults.find(taskIndex);
        if (fault == faults.end()) {
            taskAlgorithms[taskIndex] = new TaskAlgorithm(label + taskIndex, pointsPerRun);
            return taskAlgorithms[taskIndex];
        }
        if (fault->second == Fault::createGivesNull) {
            return nullptr;
        }
        // Stored first, as a program that fails half-way through might: the worker frees it.
        taskAlgorithms[taskIndex] = new FailingAlgorithm(taskIndex, fault->second);
        if (fault->second == Fault::createThrows) {
            throw std::invalid_argument("unknown problem " + problemName);
        }
        return taskAlgorithms[taskIndex];
    }

    std::mutex callsMutex;
    std::vector<Call> calls;
    int pointsPerRun = 2;
    int label = 0;  // added to the task index in the lines of a front
    std::map<int, Fault> faults;  // by task index; written before the run only
    // Each task, once handed out, waits until a thread start has been refused and the runner has
    // begun to join (ThreadStartSeam).
    bool isHoldingTasksUntilTheJoins = false;
    std::atomic<bool> hasWaitedInVain{false};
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

// The objectives file a task writes, two points per run unless said otherwise.
std::string objectivesOf(int taskIndex, int points = 2) {
    std::string text;
    for (int k = 0; k < points; ++k) {
        text += std::to_string(taskIndex) + " " + std::to_string(k) + "\n";
    }
    return text;
}

// The variables file a task writes, two points per run unless said otherwise.
std::string variablesOf(int taskIndex, int points = 2) {
    std::string text;
    for (int k = 0; k < points; ++k) {
        text += std::to_string(taskIndex) + ".5 " + std::to_string(k) + "\n";
    }
    return text;
}

void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Limits the size of every file this process writes to `bytes` while it lives: a write that would
// pass it stops there and fails (EFBIG; the signal it raises is ignored meanwhile), as on a full
// disk, but at a chosen place.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : previousHandler(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &previous);
        rlimit limit = previous;
        limit.rlim_cur = bytes;
        isSet = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
    }
    bool isSet = false;

    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous{};
    void (*previousHandler)(int);
};

std::vector<std::string> sorted(std::vector<std::string> lines) {
    std::sort(lines.begin(), lines.end());
    return lines;
}

std::vector<int> sorted(std::vector<int> labels) {
    std::sort(labels.begin(), labels.end());
    return labels;
}

// The labels of the runs in an appended result file, in file order, each run a block of `points`
// lines "<label><suffix> <k>" for k from 0; a line out of place fails the test.
std::vector<int> blocksOf(const std::string& path, const std::string& suffix, int points) {
    const std::vector<std::string> lines = linesOf(contentOf(path));
    std::vector<int> blocks;
    EXPECT_EQ(lines.size() % points, 0u) << path;
    for (std::size_t i = 0; i + points <= lines.size(); i += points) {
        const std::string label = lines[i].substr(0, lines[i].find(suffix + " "));
        for (int k = 0; k < points; ++k) {
            EXPECT_EQ(lines[i + k], label + suffix + " " + std::to_string(k)) << path << " line " << i + k;
        }
        blocks.push_back(std::stoi(label));
    }
    return blocks;
}

// The eight lines every worker opens with.
std::vector<std::string> openingLines(const ExperimentExecution& experiment, int numberOfThreads) {
    return {experiment.name, experiment.experimentDirectory, std::to_string(experiment.independentRuns),
        experiment.outputParetoFrontFile, experiment.outputParetoSetFile, "Experiment name: " + experiment.name,
        "Experiment directory: " + experiment.experimentDirectory,
        "Number of threads: " + std::to_string(numberOfThreads)};
}

// What a run of the experiment that may end by an exception left: its lines on standard output
// and on standard error, and the exception's message ("" when none was thrown).
struct FailedRun {
    std::vector<std::string> lines;
    std::vector<std::string> errors;
    std::string message;
};

class ExperimentExecutionTest : public kovatest::ScratchDir {
protected:
    void SetUp() override {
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

    // Runs an experiment that may fail: the std::runtime_error it throws is caught.
    FailedRun runFailing(int numberOfThreads) {
        FailedRun failed;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        try {
            experiment.runExperiment(numberOfThreads);
        } catch (const std::runtime_error& error) {
            failed.message = error.what();
        }
        failed.errors = linesOf(testing::internal::GetCapturedStderr());
        failed.lines = linesOf(testing::internal::GetCapturedStdout());
        return failed;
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

    const std::vector<int> objectiveBlocks = blocksOf("exp/data/A0/P0/FUN", "", points);
    const std::vector<int> variableBlocks = blocksOf("exp/data/A0/P0/VAR", ".5", points);
    EXPECT_EQ(objectiveBlocks.size(), static_cast<std::size_t>(runs));
    EXPECT_EQ(objectiveBlocks, variableBlocks);
    EXPECT_EQ(std::set<int>(objectiveBlocks.begin(), objectiveBlocks.end()).size(), static_cast<std::size_t>(runs));
}

// The task indices that a runner's failure message names ("... failed: task 3 (A0, P0, 3), ...").
std::set<int> failedTasksIn(const std::string& message) {
    std::set<int> tasks;
    static const std::regex task("task ([0-9]+) \\(");
    for (auto match = std::sregex_iterator(message.begin(), message.end(), task); match != std::sregex_iterator(); ++match) {
        tasks.insert(std::stoi((*match)[1]));
    }
    return tasks;
}

// Whoever else appends to the same pair of files (an experiment in this process that spells the
// directory otherwise, another process), a run reported whole keeps every line of it, in both
// files, and no line of anything else is left. The lock they take turns by has NFS's rule on every
// file system (a write lock needs a descriptor open for writing), so this also holds there.
TEST_F(ExperimentExecutionTest, OtherWritersOfOnePairLoseNoLineOfARunReportedWhole) {
    const int runs = 12;
    const int points = 4000;
    RecordingExperiment second;
    for (RecordingExperiment* e : {&experiment, &second}) {
        e->problemList = {"P0"};
        e->algorithmNameList = {"A0"};
        e->independentRuns = runs;
        e->appendRunsToSingleFile = true;
        e->pointsPerRun = points;
    }
    fs::create_directory("alias");
    experiment.experimentDirectory = "alias";
    second.experimentDirectory = "./alias";
    second.label = 100;
    // The other process: labels from 200, the directory spelt from the root; what it names on
    // standard error are failed runs.
    const std::string directory = (dir() / "alias").string();
    std::vector<std::string> words = {KOVA_APPEND_RUNS, directory, std::to_string(runs), std::to_string(points), "3", "200"};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "other-process.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t other = 0;
    const int spawned = posix_spawn(&other, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_EQ(spawned, 0) << std::strerror(spawned);

    std::string messages[2];
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    std::vector<std::thread> experiments;
    for (int e = 0; e < 2; ++e) {
        experiments.emplace_back([&, e] {
            try {
                (e == 0 ? experiment : second).runExperiment(3);
            } catch (const std::runtime_error& error) {
                messages[e] = error.what();
            }
        });
    }
    for (std::thread& thread : experiments) thread.join();
    testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
    int status = 0;
    ASSERT_EQ(waitpid(other, &status, 0), other);
    const std::string otherMessage = contentOf("other-process.txt");

    std::vector<int> wholeRuns;
    for (const auto& [label, message] : {std::pair(0, messages[0]), std::pair(100, messages[1]), std::pair(200, otherMessage)}) {
        EXPECT_EQ(message, "") << label;
        const std::set<int> failed = failedTasksIn(message);
        for (int task = 0; task < runs; ++task) {
            if (failed.count(task) == 0) wholeRuns.push_back(label + task);
        }
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << otherMessage;
    const std::vector<int> objectiveBlocks = blocksOf("alias/data/A0/P0/FUN", "", points);
    EXPECT_EQ(sorted(objectiveBlocks), wholeRuns);
    EXPECT_EQ(blocksOf("alias/data/A0/P0/VAR", ".5", points), objectiveBlocks);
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
        // Regression: a null algorithm ended the process from its worker, cutting other workers'
        // files short; a null front crashed it.
        {"creationGivesNoAlgorithm", {{6, Fault::createGivesNull}}, 2,
            {"task 6 (A1, P1, 0) failed: no algorithm"},
            "ExperimentExecution.runExperiment: 1 of 8 tasks failed: task 6 (A1, P1, 0)"},
        {"runGivesNoFront", {{1, Fault::runGivesNull}}, 2,
            {"task 1 (A0, P0, 1) failed: no front"},
            "ExperimentExecution.runExperiment: 1 of 8 tasks failed: task 1 (A0, P0, 1)"},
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

// Regression: a null algorithm ended the process from its worker (exit 255) while the other
// workers wrote, and their files were cut short. The issue's sizes: 4 workers, 40 runs, fronts of
// 20 000 points; every other run's pair is whole.
TEST_F(ExperimentExecutionTest, ATaskWithoutAnAlgorithmLeavesEveryOtherRunWhole) {
    const int points = 20000;
    experiment.problemList = {"ZDT1"};
    experiment.algorithmNameList = {"A"};
    experiment.independentRuns = 40;
    experiment.pointsPerRun = points;
    experiment.faults = {{13, Fault::createGivesNull}};
    const FailedRun failed = runFailing(4);

    EXPECT_EQ(failed.message, "ExperimentExecution.runExperiment: 1 of 40 tasks failed: task 13 (A, ZDT1, 13)");
    EXPECT_EQ(failed.errors, (std::vector<std::string>{"task 13 (A, ZDT1, 13) failed: no algorithm"}));
    EXPECT_EQ(failed.lines.back(), "All the threads have finished.");
    std::set<std::string> expectedFiles;
    for (int run = 0; run < 40; ++run) {
        if (run == 13) continue;
        const std::string suffix = "." + std::to_string(run);
        expectedFiles.insert({"FUN" + suffix, "VAR" + suffix});
        EXPECT_EQ(contentOf("exp/data/A/ZDT1/FUN" + suffix), objectivesOf(run, points)) << run;
        EXPECT_EQ(contentOf("exp/data/A/ZDT1/VAR" + suffix), variablesOf(run, points)) << run;
    }
    EXPECT_EQ(filesIn("exp/data/A/ZDT1"), expectedFiles);
}

// Regression: with the variables file failing (a link to /dev/full), every appended run was
// reported failed but the objectives file kept them all, so every later append was out of step.
// The objectives file is first whole from before, or missing (and missing again after).
TEST_F(ExperimentExecutionTest, AppendedRunsThatCannotWriteTheirVariablesLeaveBothFilesAsTheyWere) {
    experiment.problemList = {"P0"};
    experiment.algorithmNameList = {"A0"};
    experiment.independentRuns = 4;
    experiment.appendRunsToSingleFile = true;
    for (const bool hasObjectivesFile : {true, false}) {
        experiment.experimentDirectory = hasObjectivesFile ? "before" : "none";
        const std::string directory = experiment.experimentDirectory + "/data/A0/P0/";
        fs::create_directories(directory);
        if (hasObjectivesFile) writeFile(directory + "FUN", objectivesOf(7));  // an earlier experiment's run
        fs::create_symlink("/dev/full", directory + "VAR");
        const FailedRun failed = runFailing(2);

        EXPECT_EQ(failed.message,
            "ExperimentExecution.runExperiment: 4 of 4 tasks failed: task 0 (A0, P0, 0), task 1 (A0, P0, 1), "
            "task 2 (A0, P0, 2), task 3 (A0, P0, 3)");
        std::vector<std::string> expectedErrors;
        for (int run = 0; run < 4; ++run) {
            expectedErrors.push_back("task " + std::to_string(run) + " (A0, P0, " + std::to_string(run) + ") failed: " +
                                     directory + "VAR is not a regular file");
        }
        EXPECT_EQ(sorted(failed.errors), expectedErrors);
        EXPECT_EQ(fs::exists(directory + "FUN"), hasObjectivesFile);
        EXPECT_EQ(contentOf(directory + "FUN"), hasObjectivesFile ? objectivesOf(7) : "");
        EXPECT_EQ(fs::read_symlink(directory + "VAR"), "/dev/full");
    }
}

// A thread that opens a FIFO for writing and so waits for a reader, as a user's writer would. It is
// released, if still waiting, when the object ends.
class WaitingFifoWriter {
public:
    explicit WaitingFifoWriter(const std::string& path)
        : path(path), thread([this] {
              task = static_cast<pid_t>(syscall(SYS_gettid));
              const int descriptor = open(this->path.c_str(), O_WRONLY | O_CLOEXEC);
              isReleased = true;
              if (descriptor >= 0) close(descriptor);
          }) {}
    ~WaitingFifoWriter() {
        const int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        thread.join();
        if (reader >= 0) close(reader);
    }

    // Whether the writer waits in its open now, looking for up to ten seconds.
    bool waitsInItsOpen() const {
        for (int look = 0; look < 10000; ++look) {
            if (task != 0) {
                std::istringstream call(contentOf("/proc/self/task/" + std::to_string(task) + "/syscall"));
                long number = -1;
                if (call >> number && number == SYS_openat) return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    std::atomic<bool> isReleased{false};

    WaitingFifoWriter(const WaitingFifoWriter&) = delete;
    WaitingFifoWriter& operator=(const WaitingFifoWriter&) = delete;

private:
    std::string path;
    std::atomic<pid_t> task{0};
    std::thread thread;
};

// Regression: the objectives file was opened before it was looked at, so a user's writer waiting on
// a FIFO there was released, and then killed by SIGPIPE when the runner closed it. It is refused
// unopened: the writer keeps waiting.
TEST_F(ExperimentExecutionTest, AnAppendingRunRefusesAFifoWithoutOpeningIt) {
    experiment.problemList = {"P0"};
    experiment.algorithmNameList = {"A0"};
    experiment.independentRuns = 1;
    experiment.appendRunsToSingleFile = true;
    fs::create_directories("exp/data/A0/P0");
    ASSERT_EQ(mkfifo("exp/data/A0/P0/FUN", 0644), 0) << std::strerror(errno);
    WaitingFifoWriter writer("exp/data/A0/P0/FUN");
    ASSERT_TRUE(writer.waitsInItsOpen());
    const FailedRun failed = runFailing(1);

    EXPECT_EQ(failed.message, "ExperimentExecution.runExperiment: 1 of 1 tasks failed: task 0 (A0, P0, 0)");
    EXPECT_EQ(failed.errors,
        std::vector<std::string>{"task 0 (A0, P0, 0) failed: exp/data/A0/P0/FUN is not a regular file"});
    EXPECT_TRUE(writer.waitsInItsOpen());
    EXPECT_FALSE(writer.isReleased);
    EXPECT_EQ(filesIn("exp/data/A0/P0"), std::set<std::string>{"FUN"});
}

// Where the result directory's file system gives no locks, an appending run fails and says so,
// leaving no objectives file of its own behind.
TEST_F(ExperimentExecutionTest, AppendingWithoutLocksFailsAndSaysWhy) {
    experiment.problemList = {"P0"};
    experiment.algorithmNameList = {"A0"};
    experiment.independentRuns = 1;
    experiment.appendRunsToSingleFile = true;
    for (const int error : {ENOLCK, ENOSYS}) {
        FailedRun failed;
        {
            kovatest::FileLockSeam seam(error);
            failed = runFailing(1);
        }

        EXPECT_EQ(failed.message, "ExperimentExecution.runExperiment: 1 of 1 tasks failed: task 0 (A0, P0, 0)");
        EXPECT_EQ(failed.errors, std::vector<std::string>{"task 0 (A0, P0, 0) failed: cannot lock exp/data/A0/P0/FUN: "
                                                          "the file system of the result directory gives no locks"})
            << error;
        EXPECT_EQ(filesIn("exp/data/A0/P0"), std::set<std::string>{}) << error;
    }
}

// An append cut short part-way (the variables file reaches the size limit within the run's
// lines): both files are put back as they were before the run, so the next experiment's appends
// are in step. The objectives file is first whole from before or new (then removed again).
struct CutAppendCase {
    std::string name;
    bool hasObjectivesFile;
};

class ExperimentExecutionCutAppendTest : public ExperimentExecutionTest,
                                         public ::testing::WithParamInterface<CutAppendCase> {};

TEST_P(ExperimentExecutionCutAppendTest, PutsBothFilesBackAndLaterAppendsStayInStep) {
    experiment.problemList = {"P0"};
    experiment.algorithmNameList = {"A0"};
    experiment.independentRuns = 2;
    experiment.appendRunsToSingleFile = true;
    fs::create_directories("exp/data/A0/P0");
    const std::string objectives = GetParam().hasObjectivesFile ? objectivesOf(7) : "";
    if (GetParam().hasObjectivesFile) writeFile("exp/data/A0/P0/FUN", objectives);
    std::string variables;
    for (int line = 0; line < 32768; ++line) variables += "v\n";
    writeFile("exp/data/A0/P0/VAR", variables);  // 65536 bytes: 3 more fit, a run's 12 do not
    FailedRun failed;
    {
        FileSizeLimit limit(65539);
        ASSERT_TRUE(limit.isSet);
        failed = runFailing(1);
    }

    EXPECT_EQ(failed.message,
        "ExperimentExecution.runExperiment: 2 of 2 tasks failed: task 0 (A0, P0, 0), task 1 (A0, P0, 1)");
    EXPECT_EQ(failed.errors,
        (std::vector<std::string>{"SolutionSet.printVariablesToFile: cannot write exp/data/A0/P0/VAR",
            "task 0 (A0, P0, 0) failed: its result files were not written whole",
            "SolutionSet.printVariablesToFile: cannot write exp/data/A0/P0/VAR",
            "task 1 (A0, P0, 1) failed: its result files were not written whole"}));
    EXPECT_EQ(fs::exists("exp/data/A0/P0/FUN"), GetParam().hasObjectivesFile);
    EXPECT_EQ(contentOf("exp/data/A0/P0/FUN"), objectives);
    EXPECT_EQ(contentOf("exp/data/A0/P0/VAR"), variables);

    run(1);  // a second call starts over: the same two runs, now without a limit
    EXPECT_EQ(contentOf("exp/data/A0/P0/FUN"), objectives + objectivesOf(0) + objectivesOf(1));
    EXPECT_EQ(contentOf("exp/data/A0/P0/VAR"), variables + variablesOf(0) + variablesOf(1));
}

INSTANTIATE_TEST_SUITE_P(Cut, ExperimentExecutionCutAppendTest,
    ::testing::ValuesIn(std::vector<CutAppendCase>{{"objectivesFileFromBefore", true}, {"newObjectivesFile", false}}),
    [](const auto& info) { return info.param.name; });

// Without appending, a run whose files are not both written whole leaves neither on disk, not
// even an earlier experiment's file of that name; the other run keeps its pair.
struct FailedWriteCase {
    std::string name;
    std::vector<std::string> directories;  // made in the result directory before the run
    rlim_t sizeLimit;                      // 0: none
    std::set<std::string> leftFiles;
    std::vector<std::string> errorLines;
    std::string message;
};

class ExperimentExecutionFailedWriteTest : public ExperimentExecutionTest,
                                           public ::testing::WithParamInterface<FailedWriteCase> {};

TEST_P(ExperimentExecutionFailedWriteTest, LeavesNoFileThatLooksWhole) {
    const FailedWriteCase& c = GetParam();
    const int points = 400;  // about 2 KiB per file
    experiment.problemList = {"P0"};
    experiment.algorithmNameList = {"A0"};
    experiment.independentRuns = 2;
    experiment.pointsPerRun = points;
    const fs::path directory = "exp/data/A0/P0";
    fs::create_directories(directory);
    for (const char* file : {"FUN.0", "VAR.0", "FUN.1", "VAR.1"}) {
        writeFile(directory / file, "0 0\n");  // an earlier experiment's whole one-point front
    }
    for (const std::string& name : c.directories) {
        fs::remove(directory / name);
        fs::create_directory(directory / name);
    }
    std::optional<FileSizeLimit> limit;
    if (c.sizeLimit > 0) {
        limit.emplace(c.sizeLimit);
        ASSERT_TRUE(limit->isSet);
    }
    const FailedRun failed = runFailing(1);
    limit.reset();

    EXPECT_EQ(failed.message, c.message);
    EXPECT_EQ(failed.errors, c.errorLines);
    EXPECT_EQ(filesIn(directory), c.leftFiles);
    for (const std::string& name : c.leftFiles) {
        if (fs::is_directory(directory / name)) continue;
        const int run = name.back() - '0';
        EXPECT_EQ(contentOf(directory / name),
            name[0] == 'F' ? objectivesOf(run, points) : variablesOf(run, points)) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Failures, ExperimentExecutionFailedWriteTest,
    ::testing::ValuesIn(std::vector<FailedWriteCase>{
        {"cutBySizeLimit", {}, 1000, {},
            {"SolutionSet.printObjectivesToFile: cannot write exp/data/A0/P0/FUN.0",
                "SolutionSet.printVariablesToFile: cannot write exp/data/A0/P0/VAR.0",
                "task 0 (A0, P0, 0) failed: its result files were not written whole",
                "SolutionSet.printObjectivesToFile: cannot write exp/data/A0/P0/FUN.1",
                "SolutionSet.printVariablesToFile: cannot write exp/data/A0/P0/VAR.1",
                "task 1 (A0, P0, 1) failed: its result files were not written whole"},
            "ExperimentExecution.runExperiment: 2 of 2 tasks failed: task 0 (A0, P0, 0), task 1 (A0, P0, 1)"},
        {"variablesFileIsADirectory", {"VAR.1"}, 0, {"FUN.0", "VAR.0", "VAR.1"},
            {"SolutionSet.printVariablesToFile: cannot open exp/data/A0/P0/VAR.1",
                "task 1 (A0, P0, 1) failed: its result files were not written whole"},
            "ExperimentExecution.runExperiment: 1 of 2 tasks failed: task 1 (A0, P0, 1)"},
        {"objectivesFileIsADirectory", {"FUN.0"}, 0, {"FUN.0", "FUN.1", "VAR.1"},
            {"SolutionSet.printObjectivesToFile: cannot open exp/data/A0/P0/FUN.0",
                "task 0 (A0, P0, 0) failed: its result files were not written whole"},
            "ExperimentExecution.runExperiment: 1 of 2 tasks failed: task 0 (A0, P0, 0)"},
    }),
    [](const auto& info) { return info.param.name; });

// Without appending, a run's pair is written afresh: an earlier file or link of that name is
// removed first, so the run never writes through an earlier link (here to /dev/full), and an
// earlier file that the writer failed to replace cannot be read back as the run's.
TEST_F(ExperimentExecutionTest, ARunReplacesAnEarlierFileOrLinkOfItsName) {
    experiment.problemList = {"P0"};
    experiment.algorithmNameList = {"A0"};
    experiment.independentRuns = 1;
    fs::create_directories("exp/data/A0/P0");
    fs::create_symlink("/dev/full", "exp/data/A0/P0/FUN.0");
    writeFile("exp/data/A0/P0/VAR.0", "9 9\n9 9\n");
    const FailedRun outcome = runFailing(1);

    EXPECT_EQ(outcome.message, "");
    EXPECT_EQ(outcome.errors, std::vector<std::string>{});
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("exp/data/A0/P0/FUN.0")));
    EXPECT_EQ(contentOf("exp/data/A0/P0/FUN.0"), objectivesOf(0));
    EXPECT_EQ(contentOf("exp/data/A0/P0/VAR.0"), variablesOf(0));
}

// Regression: a worker thread that could not be started ended the process with terminate. The
// system refuses the third start (ThreadStartSeam, in this program only; the old test capped the
// user's threads and failed when other processes of the user started threads meanwhile): the
// runner throws the thread library's error once the two started workers have joined, every task
// handed out wrote its files, and the task list is freed.
TEST_F(ExperimentExecutionTest, AWorkerThatCannotStartIsThrownAfterTheOthersJoin) {
    experiment.problemList = {"P0"};
    experiment.algorithmNameList = {"A0"};
    experiment.independentRuns = 40;
    std::vector<std::string> lines;
    {
        kovatest::ThreadStartSeam seam(2);
        testing::internal::CaptureStdout();
        try {
            experiment.runExperiment(16);
            ADD_FAILURE() << "no exception";
        } catch (const std::system_error& error) {
            EXPECT_STREQ(error.what(),
                "ExperimentExecution.runExperiment: cannot start worker thread 2 of 16: Resource temporarily "
                "unavailable");
            EXPECT_EQ(error.code(), std::errc::resource_unavailable_try_again);
        }
        lines = linesOf(testing::internal::GetCapturedStdout());
        EXPECT_EQ(kovatest::ThreadStartSeam::refusals(), 1);
    }

    EXPECT_EQ(lines.back(), "All the threads have finished.");
    for (const std::string worker : {"0", "1"}) {
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "Thread[" + worker + "] has finished."), 1) << worker;
    }
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                  [](const std::string& line) { return line.rfind("Thread[2]", 0) == 0; }),
        0);
    EXPECT_TRUE(experiment.taskList.empty());
    EXPECT_EQ(experiment.taskAlgorithms, nullptr);
    EXPECT_EQ(static_cast<int>(experiment.calls.size()), experiment.nextTaskIndex);
    for (int run = 0; run < 40; ++run) {
        const fs::path objectives = "exp/data/A0/P0/FUN." + std::to_string(run);
        if (run < experiment.nextTaskIndex) {
            EXPECT_EQ(contentOf(objectives), objectivesOf(run)) << run;
        } else {
            EXPECT_FALSE(fs::exists(objectives)) << run;
        }
    }
}

// Once a worker thread cannot start, the runner hands out no further task: each started worker
// finishes the task it holds and takes no other. Each task waits until the refusal and the first
// join have happened, and the refusal waits until a worker holds a task, so the order is fixed:
// without the stop the two started workers would go on to run all 40 tasks.
TEST_F(ExperimentExecutionTest, AfterAWorkerCannotStartNoFurtherTaskIsHandedOut) {
    experiment.problemList = {"P0"};
    experiment.algorithmNameList = {"A0"};
    experiment.independentRuns = 40;
    experiment.isHoldingTasksUntilTheJoins = true;
    {
        kovatest::ThreadStartSeam seam(2, 1);
        testing::internal::CaptureStdout();
        EXPECT_THROW(experiment.runExperiment(16), std::system_error);
        testing::internal::GetCapturedStdout();
    }

    EXPECT_FALSE(experiment.hasWaitedInVain);
    // One task for the worker that held it before the refusal, one more at most for the other
    // started worker (if it took its task before the stop).
    EXPECT_GE(experiment.calls.size(), 1u);
    EXPECT_LE(experiment.calls.size(), 2u);
    EXPECT_EQ(static_cast<int>(experiment.calls.size()), experiment.nextTaskIndex);
    for (std::size_t i = 0; i < experiment.calls.size(); ++i) {
        EXPECT_EQ(contentOf("exp/data/A0/P0/FUN." + std::to_string(i)), objectivesOf(static_cast<int>(i))) << i;
    }
}
}  // namespace
