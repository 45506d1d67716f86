#include "optimisation/experiments/ExperimentExecution.h"

#include "optimisation/core/Algorithm.h"
#include "optimisation/experiments/RunExperiment.h"

#include <ExperimentIndividual.h>

#include <iostream>
#include <mutex>
#include <thread>
#include <vector>

namespace {
// One write per line, so that lines of different threads never mix within a line.
void printLine(const std::string& line) {
    std::cout << (line + '\n') << std::flush;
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

    parameterMap["name"] = &name;
    parameterMap["experimentDirectory"] = &experimentDirectory;
    parameterMap["algorithmNameList"] = &algorithmNameList;
    parameterMap["problemList"] = &problemList;
    parameterMap["independentRuns"] = &independentRuns;
    parameterMap["outputParetoFrontFile"] = &outputParetoFrontFile;
    parameterMap["outputParetoSetFile"] = &outputParetoSetFile;

    printLine("Initializing task list...");
    // A second call starts over instead of reusing the records the first one freed.
    releaseTasks();
    nextTaskIndex = 0;
    const int numberOfProblems = static_cast<int>(problemList.size());
    const int numberOfAlgorithms = static_cast<int>(algorithmNameList.size());
    taskCount = numberOfProblems * numberOfAlgorithms * independentRuns;
    for (int p = 0; p < numberOfProblems; ++p) {
        for (int a = 0; a < numberOfAlgorithms; ++a) {
            for (int r = 0; r < independentRuns; ++r) {
                taskList.push_back(new ExperimentIndividual(a, p, r));
            }
        }
    }
    taskAlgorithms = new Algorithm*[taskList.size()]();
    printLine("Task list initialized.");

    std::mutex mutex;
    RunExperiment** workers = nullptr;
    try {
        // A negative count throws std::bad_array_new_length here.
        workers = new RunExperiment*[numberOfThreads];
    } catch (...) {
        releaseTasks();
        throw;
    }
    std::vector<std::thread> threads;
    threads.reserve(numberOfThreads);
    for (int i = 0; i < numberOfThreads; ++i) {
        workers[i] = new RunExperiment(this, parameterMap, i, numberOfThreads, numberOfProblems, i, &mutex);
        threads.emplace_back(executeRun, workers[i]);
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    printLine("All the threads have finished.");

    releaseTasks();
    for (int i = 0; i < numberOfThreads; ++i) {
        delete workers[i];
    }
    delete[] workers;
}

void ExperimentExecution::releaseTasks() {
    for (ExperimentIndividual* task : taskList) {
        delete task;
    }
    taskList.clear();
    delete[] taskAlgorithms;
    taskAlgorithms = nullptr;
}
