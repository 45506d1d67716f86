#pragma once

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class ExperimentExecution;

// One worker thread of an experiment: takes the next task under the shared mutex, has the
// experiment build its algorithm, runs it outside the lock and writes the front's objectives and
// variables into the result tree. Every line it prints goes to standard output as one write.
//
// On purpose:
// - with appendRunsToSingleFile, one run at a time writes to a result directory's pair of files,
//   so the objectives and variables of one run stay together and in step. The runs take turns by
//   a lock on the objectives file itself (flock), so that workers of other experiments and other
//   processes that append to the same files take turns too, whatever path they name them by;
// - the runner reads back the files it asked the writers for (they give no result): a front of n
//   members must leave n lines, each ended by a line feed, in each file (in the part it appended);
// - a task fails when createAlgorithmForTask throws or gives no algorithm ("no algorithm"), when
//   execute throws or gives no front ("no front"), or when its result files are not written whole
//   ("its result files were not written whole"). It is reported on standard error,
//   "task <index> (<algorithm>, <problem>, <run>) failed: <cause>", its algorithm slot is freed, and
//   the worker goes on with the next task; the runner throws once all workers have joined. No
//   worker ends the process;
// - a run whose files are not both written whole leaves none that looks whole: without
//   appending, its "FUN.<run>" and "VAR.<run>" are removed (a file or link of those names is
//   removed before they are written, so an earlier one cannot pass for this run's); appending,
//   both files are put back as they were before the run (cut back to their sizes, or removed when
//   the run created them), so later appends stay in step. An appended file that exists but is not
//   a regular file (a device, a dangling link) fails the run before anything is written. A run
//   that fails before its files touches none;
// - once the runner stops handing out tasks (a worker thread could not be started), a worker
//   finishes the task it holds and takes no other.
class RunExperiment {
public:
    // parameterMap is the experiment's map; its pointers lead into the experiment, which must
    // outlive the worker. mutex is shared by all workers of one runExperiment; not owned.
    RunExperiment(ExperimentExecution* experiment, std::map<std::string, void*> parameterMap, int id,
        int numberOfThreads, int numberOfProblems, int threadIndex, std::mutex* mutex);

    // Runs tasks until none is left.
    void run();

    // The tasks of this worker that failed, in the order they ran: index and
    // "task <index> (<algorithm>, <problem>, <run>)". Read it after the worker's thread has ended.
    const std::vector<std::pair<int, std::string>>& failedTasks() const { return failures; }

    // The directory of one algorithm and problem: experimentDirectory + "/data/" + algorithmName +
    // "/" + problemName. An empty experimentDirectory gives a path from the file-system root.
    static std::string resultDirectory(
        const std::string& experimentDirectory, const std::string& algorithmName, const std::string& problemName);

private:
    ExperimentExecution* experiment;
    std::map<std::string, void*> parameterMap;
    int id;
    int numberOfThreads;
    int numberOfProblems;
    int threadIndex;
    std::mutex* mutex;
    std::string experimentDirectory;
    std::string outputParetoFrontFile;
    std::string outputParetoSetFile;
    std::vector<std::string> algorithmNameList;
    std::vector<std::string> problemList;
    int independentRuns = 0;
    std::vector<std::pair<int, std::string>> failures;

    void runTask(int taskIndex, int problemIndex, int algorithmIndex, int numRun, const std::string& threadTag);
};

// Thread entry: runs the RunExperiment that worker points at; returns null. Does not delete it.
void* executeRun(void* worker);
