#pragma once

#include <Experiment.h>

#include <map>
#include <string>
#include <vector>

class Algorithm;
class ExperimentIndividual;

// An experiment that runs every problem x algorithm x run on a chosen number of threads and writes
// each run's front to "<experimentDirectory>/data/<algorithm>/<problem>/": "FUN.<run>" and
// "VAR.<run>" by default, or every run appended to one "FUN" and one "VAR".
// A program derives from it, fills the problem and algorithm lists and independentRuns, implements
// createAlgorithmForTask and calls runExperiment.
//
// On purpose:
// - a second runExperiment on the same object starts over with a fresh task list;
// - a negative thread count still throws std::bad_array_new_length, but frees the task list first;
// - appended runs of one algorithm and problem are written one run at a time (RunExperiment.h);
// - a task that throws, gets no algorithm or no front, or whose files are not written whole is
//   reported on standard error and the other tasks go on; its files are removed or put back
//   (RunExperiment.h). runExperiment then throws (below), so a failed task never passes for a
//   complete experiment. Nothing in the runner ends the process.
class ExperimentExecution : public Experiment {
public:
    // name "noName", experimentDirectory "" (the result tree then starts at "/data/").
    ExperimentExecution();
    // Frees what a runExperiment left behind when it ended by an exception. Not virtual: delete
    // the derived object through its own type.
    ~ExperimentExecution();

    // Builds the algorithm of task taskIndex: algorithm algorithmIndex of algorithmNameList on the
    // problem problemName, fully configured. Must store the same pointer in
    // taskAlgorithms[taskIndex]; the worker deletes it from there (with its problem) after the run.
    // Called by several worker threads at once, without a lock.
    virtual Algorithm* createAlgorithmForTask(std::string problemName, int algorithmIndex, int taskIndex) = 0;

    // Runs every task on numberOfThreads workers and returns when all have finished. Tasks are
    // ordered problem, algorithm, run (runs from 0) and handed out one at a time.
    // Throws, always after every started worker has joined and with the task list freed:
    // - std::length_error "ExperimentExecution.runExperiment: <p> problems x <a> algorithms x <r>
    //   runs are more than 2147483647 tasks", before any task is built;
    // - std::system_error (the thread library's code) "ExperimentExecution.runExperiment: cannot
    //   start worker thread <i> of <n>: <reason>" when a worker thread cannot be started; the
    //   workers already started finish the task they hold and take no other;
    // - std::runtime_error "ExperimentExecution.runExperiment: <k> of <n> tasks failed: task <index>
    //   (<algorithm>, <problem>, <run>), ..." in task order, when tasks failed (RunExperiment.h);
    //   every other task ran and wrote its files whole.
    void runExperiment(int numberOfThreads);
    void runExperiment();

    int independentRuns = 0;
    // false: one "FUN.<run>"/"VAR.<run>" pair per run; true: every run appended to "FUN"/"VAR".
    bool appendRunsToSingleFile = false;
    // "name", "experimentDirectory", "algorithmNameList", "problemList", "independentRuns",
    // "outputParetoFrontFile", "outputParetoSetFile", each pointing at the field of that name;
    // entered by runExperiment.
    std::map<std::string, void*> parameterMap;
    std::string outputParetoFrontFile = "FUN";
    std::string outputParetoSetFile = "VAR";
    // Owned while runExperiment runs; freed (and emptied) before it returns.
    std::vector<ExperimentIndividual*> taskList;
    // One slot per task, filled by createAlgorithmForTask; allocated and freed by runExperiment.
    Algorithm** taskAlgorithms = nullptr;
    // Next task to hand out; touched only under the workers' mutex while they run.
    int nextTaskIndex = 0;
    int taskCount = -1;

    ExperimentExecution(const ExperimentExecution&) = delete;
    ExperimentExecution& operator=(const ExperimentExecution&) = delete;

private:
    friend class RunExperiment;

    void releaseTasks();

    // Set when a worker thread cannot be started; touched only under the workers' mutex.
    bool isHandingOutStopped = false;
};
