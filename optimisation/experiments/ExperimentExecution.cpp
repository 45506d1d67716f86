/*
 * Runs an experiment by building one task record per problem, algorithm and run. RunExperiment
 * workers take those tasks one at a time under a shared mutex, while the calling thread only joins
 * them. It then gathers each worker's failures and turns a thread-start failure or any failed task
 * into one exception. Once the task list is built, every path out frees the records and the
 * algorithm slots before anything propagates.
 */
#include "optimisation/experiments/ExperimentExecution.h"

#include "optimisation/core/Algorithm.h"
#include "optimisation/experiments/RunExperiment.h"

#include <ExperimentIndividual.h>

#include <algorithm>
#include <iostream>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace {
// One write per line, so that lines of different threads never mix within a line.
void printLine(const std::string& line) {
    std::cout << (line + '\n') << std::flush;
}

// Task indices and the hand-out counter are ints.
void refuseMoreTasksThanAnIntCounts(std::size_t numberOfProblems, std::size_t numberOfAlgorithms, int runs) {
    // most is the largest int, 2147483647.
    const std::size_t most = static_cast<std::size_t>(std::numeric_limits<int>::max());
    // Empty lists or no runs build no tasks, so there is nothing to check.
    if (numberOfProblems == 0 || numberOfAlgorithms == 0 || runs <= 0) {
        return;
    }
    // The product is never formed when it could exceed most: 50000 problems and 50000 algorithms
    // give 50000 > 42949, so perRun becomes most + 1 and the check below throws.
    const std::size_t perRun = numberOfProblems > most / numberOfAlgorithms ? most + 1
                                                                             : numberOfProblems * numberOfAlgorithms;
    // Dividing instead of multiplying avoids overflow: 1000 problems x 10 algorithms is 10000 per
    // run, and 300000 runs give most / 300000 = 7158 < 10000, so it throws.
    if (perRun > most / static_cast<std::size_t>(runs)) {
        throw std::length_error("ExperimentExecution.runExperiment: " + std::to_string(numberOfProblems) +
                                " problems x " + std::to_string(numberOfAlgorithms) + " algorithms x " +
                                std::to_string(runs) + " runs are more than " + std::to_string(most) + " tasks");
    }
}
}  // namespace

ExperimentExecution::ExperimentExecution() {
    name = "noName";
    experimentDirectory = "";
}

ExperimentExecution::~ExperimentExecution() {
    releaseTasks();
}

void ExperimentExecution::runExperiment() {
    runExperiment(1);
}

void ExperimentExecution::runExperiment(int numberOfThreads) {
    checkExperimentDirectory();

    // Each entry points at a live field, so the workers read the values current at this call.
    parameterMap["name"] = &name;
    parameterMap["experimentDirectory"] = &experimentDirectory;
    parameterMap["algorithmNameList"] = &algorithmNameList;
    parameterMap["problemList"] = &problemList;
    parameterMap["independentRuns"] = &independentRuns;
    parameterMap["outputParetoFrontFile"] = &outputParetoFrontFile;
    parameterMap["outputParetoSetFile"] = &outputParetoSetFile;

    printLine("Initializing task list...");
    refuseMoreTasksThanAnIntCounts(problemList.size(), algorithmNameList.size(), independentRuns);
    // A second call starts over instead of reusing the records the first one freed.
    releaseTasks();
    nextTaskIndex = 0;
    isHandingOutStopped = false;
    const int numberOfProblems = static_cast<int>(problemList.size());
    const int numberOfAlgorithms = static_cast<int>(algorithmNameList.size());
    // Checked above for a positive run count; wide enough not to overflow for a negative one.
    taskCount = static_cast<int>(static_cast<long long>(numberOfProblems) * numberOfAlgorithms * independentRuns);
    for (int p = 0; p < numberOfProblems; ++p) {
        for (int a = 0; a < numberOfAlgorithms; ++a) {
            // A run count of zero or below builds no tasks.
            for (int r = 0; r < independentRuns; ++r) {
                taskList.push_back(new ExperimentIndividual(a, p, r));
            }
        }
    }
    // The trailing () sets every slot to null, so a slot that createAlgorithmForTask never filled
    // reads as null.
    taskAlgorithms = new Algorithm*[taskList.size()]();
    printLine("Task list initialized.");

    std::mutex mutex;
    RunExperiment** workers = nullptr;
    std::vector<std::thread> threads;
    try {
        // A negative count throws std::bad_array_new_length here.
        workers = new RunExperiment*[numberOfThreads];
        threads.reserve(numberOfThreads);
    } catch (...) {
        delete[] workers;
        releaseTasks();
        throw;
    }
    int numberOfWorkers = 0;
    std::string startFailure;
    std::error_code startError;
    for (int i = 0; i < numberOfThreads; ++i) {
        workers[i] = new RunExperiment(this, parameterMap, i, numberOfThreads, numberOfProblems, i, &mutex);
        // Counted before the thread starts, so a worker whose thread failed is still deleted
        // below.
        ++numberOfWorkers;
        try {
            threads.emplace_back(executeRun, workers[i]);
        } catch (const std::system_error& error) {
            // A joinable thread must never be destroyed: stop the hand-out and join those running.
            startFailure = "ExperimentExecution.runExperiment: cannot start worker thread " + std::to_string(i) +
                           " of " + std::to_string(numberOfThreads);
            startError = error.code();
            // Running workers read this flag under the same mutex before taking the next task.
            std::lock_guard<std::mutex> lock(mutex);
            isHandingOutStopped = true;
            // No further workers are created after a failed start.
            break;
        }
    }
    // Every started thread must be joined before results are read or the workers are freed.
    for (std::thread& thread : threads) {
        thread.join();
    }
    printLine("All the threads have finished.");

    std::vector<std::pair<int, std::string>> failures;
    for (int i = 0; i < numberOfWorkers; ++i) {
        failures.insert(failures.end(), workers[i]->failedTasks().begin(), workers[i]->failedTasks().end());
    }
    // The pairs sort by their int first, which puts the failures in task order for the message.
    std::sort(failures.begin(), failures.end());
    // Saved now because releaseTasks empties the list.
    const std::size_t numberOfTasks = taskList.size();
    releaseTasks();
    for (int i = 0; i < numberOfWorkers; ++i) {
        delete workers[i];
    }
    delete[] workers;

    // A start failure is reported in preference to any task failures.
    if (!startFailure.empty()) {
        throw std::system_error(startError, startFailure);
    }
    if (!failures.empty()) {
        std::string message = "ExperimentExecution.runExperiment: " + std::to_string(failures.size()) + " of " +
                              std::to_string(numberOfTasks) + " tasks failed: ";
        for (std::size_t i = 0; i < failures.size(); ++i) {
            message += (i > 0 ? ", " : "") + failures[i].second;
        }
        throw std::runtime_error(message);
    }
}

void ExperimentExecution::releaseTasks() {
    for (ExperimentIndividual* task : taskList) {
        delete task;
    }
    taskList.clear();
    // delete[] on null does nothing, so the destructor can call this again after a normal return.
    delete[] taskAlgorithms;
    taskAlgorithms = nullptr;
}
