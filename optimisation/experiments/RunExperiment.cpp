#include "optimisation/experiments/RunExperiment.h"

#include "optimisation/core/Algorithm.h"
#include "optimisation/experiments/ExperimentExecution.h"

#include <ExperimentIndividual.h>
#include <FileUtils.h>
#include <SolutionSet.h>

#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <utility>

namespace {
// One write per line, so that lines of different threads never mix within a line.
void printLine(const std::string& line) {
    std::cout << (line + '\n') << std::flush;
}

void printErrorLine(const std::string& line) {
    std::cerr << (line + '\n') << std::flush;
}

// The lock of one pair of appended result files, named by its objectives path. Process-wide, so
// that every worker of every experiment appending to that pair takes the same lock.
std::mutex& appendLock(const std::string& objectivesPath) {
    static std::mutex tableMutex;
    static std::map<std::string, std::mutex> locks;
    std::lock_guard<std::mutex> guard(tableMutex);
    return locks[objectivesPath];
}
}  // namespace

RunExperiment::RunExperiment(ExperimentExecution* experiment, std::map<std::string, void*> parameterMap, int id,
    int numberOfThreads, int numberOfProblems, int threadIndex, std::mutex* mutex)
    : experiment(experiment),
      parameterMap(std::move(parameterMap)),
      id(id),
      numberOfThreads(numberOfThreads),
      numberOfProblems(numberOfProblems),
      threadIndex(threadIndex),
      mutex(mutex) {}

std::string RunExperiment::resultDirectory(
    const std::string& experimentDirectory, const std::string& algorithmName, const std::string& problemName) {
    return experimentDirectory + "/data/" + algorithmName + "/" + problemName;
}

void RunExperiment::run() {
    const std::string name = *static_cast<std::string*>(parameterMap["name"]);
    printLine(name);
    experimentDirectory = *static_cast<std::string*>(parameterMap["experimentDirectory"]);
    printLine(experimentDirectory);
    algorithmNameList = *static_cast<std::vector<std::string>*>(parameterMap["algorithmNameList"]);
    problemList = *static_cast<std::vector<std::string>*>(parameterMap["problemList"]);
    independentRuns = *static_cast<int*>(parameterMap["independentRuns"]);
    printLine(std::to_string(independentRuns));
    outputParetoFrontFile = *static_cast<std::string*>(parameterMap["outputParetoFrontFile"]);
    printLine(outputParetoFrontFile);
    outputParetoSetFile = *static_cast<std::string*>(parameterMap["outputParetoSetFile"]);
    printLine(outputParetoSetFile);

    printLine("Experiment name: " + name);
    printLine("Experiment directory: " + experimentDirectory);
    printLine("Number of threads: " + std::to_string(numberOfThreads));

    const std::string threadTag = "Thread[" + std::to_string(threadIndex) + "]";
    for (;;) {
        int taskIndex = 0;
        int problemIndex = 0;
        int algorithmIndex = 0;
        int numRun = 0;
        {
            std::lock_guard<std::mutex> lock(*mutex);
            taskIndex = experiment->nextTaskIndex;
            if (taskIndex >= static_cast<int>(experiment->taskList.size()) || experiment->isHandingOutStopped) {
                taskIndex = -1;
            } else {
                const ExperimentIndividual* task = experiment->taskList[taskIndex];
                problemIndex = task->getProblemIndex();
                algorithmIndex = task->getAlgorithmIndex();
                numRun = task->getNumRun();
                experiment->nextTaskIndex = taskIndex + 1;
            }
        }
        if (taskIndex < 0) {
            printLine(threadTag + " has finished.");
            return;
        }

        bool hasFailed = true;
        std::string cause;
        try {
            runTask(taskIndex, problemIndex, algorithmIndex, numRun, threadTag);
            hasFailed = false;
        } catch (const std::exception& error) {
            cause = error.what();
        } catch (...) {
            cause = "an exception of unknown type";
        }
        // The slot holds the algorithm until the task is over, whether it ran to the end or not.
        delete experiment->taskAlgorithms[taskIndex];
        experiment->taskAlgorithms[taskIndex] = nullptr;
        if (hasFailed) {
            const std::string task = "task " + std::to_string(taskIndex) + " (" + algorithmNameList[algorithmIndex] +
                                     ", " + problemList[problemIndex] + ", " + std::to_string(numRun) + ")";
            printErrorLine(task + " failed: " + cause);
            failures.emplace_back(taskIndex, task);
        }
    }
}

void RunExperiment::runTask(
    int taskIndex, int problemIndex, int algorithmIndex, int numRun, const std::string& threadTag) {
    const std::string& problemName = problemList[problemIndex];
    const std::string& algorithmName = algorithmNameList[algorithmIndex];
    Algorithm* algorithm = experiment->createAlgorithmForTask(problemName, algorithmIndex, taskIndex);
    if (algorithm == nullptr) {
        std::cerr << "RunExperiment.run: createAlgorithmForTask gave no algorithm for task " << taskIndex
                  << std::endl;
        exit(-1);
    }

    const std::string directory = resultDirectory(experimentDirectory, algorithmName, problemName);
    if (FileUtils::existsPath(directory.c_str()) != 1) {
        FileUtils::createDirectory(directory);
        printLine("Creating directory: " + directory);
    }

    const std::string taskText =
        "algorithm: " + algorithmName + ", problem: " + problemName + ", run: " + std::to_string(numRun);
    printLine(threadTag + ": Start of " + taskText);
    const std::unique_ptr<SolutionSet> front(algorithm->execute());

    std::string objectivesPath = directory + "/" + outputParetoFrontFile;
    std::string variablesPath = directory + "/" + outputParetoSetFile;
    bool isWritten = false;
    if (experiment->appendRunsToSingleFile) {
        std::lock_guard<std::mutex> lock(appendLock(objectivesPath));
        isWritten = front->printObjectivesToFile(objectivesPath, true);
        isWritten = front->printVariablesToFile(variablesPath, true) && isWritten;
    } else {
        objectivesPath += "." + std::to_string(numRun);
        variablesPath += "." + std::to_string(numRun);
        isWritten = front->printObjectivesToFile(objectivesPath, false);
        isWritten = front->printVariablesToFile(variablesPath, false) && isWritten;
    }
    printLine(threadTag + ": End of " + taskText);
    // A run without its files is lost like one that threw; the writer has named the file.
    if (!isWritten) {
        throw std::runtime_error("its result files were not written whole");
    }
}

void* executeRun(void* worker) {
    static_cast<RunExperiment*>(worker)->run();
    return nullptr;
}
