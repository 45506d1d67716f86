// A second process for the runner's tests: appends the runs of one algorithm ("A0") on one problem
// ("P0") to <directory>/data/A0/P0/FUN and VAR, the front of task t labelled label + t.
// Usage: append-runs <directory> <runs> <points per run> <threads> <label>
// Exits 0 when every run was written whole; otherwise it exits 1, the runner having named the
// failed runs on standard error.
#include "optimisation/experiments/ExperimentExecution.h"

#include "tests/optimisation/experiments/TaskAlgorithm.h"

#include <exception>
#include <iostream>
#include <string>

namespace {
class AppendingExperiment : public ExperimentExecution {
public:
    Algorithm* createAlgorithmForTask(std::string, int, int taskIndex) override {
        taskAlgorithms[taskIndex] = new kovatest::TaskAlgorithm(label + taskIndex, pointsPerRun);
        return taskAlgorithms[taskIndex];
    }
    int label = 0;
    int pointsPerRun = 0;
};
}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::cerr << "usage: append-runs <directory> <runs> <points per run> <threads> <label>\n";
        return 2;
    }
    AppendingExperiment experiment;
    experiment.experimentDirectory = argv[1];
    experiment.independentRuns = std::stoi(argv[2]);
    experiment.pointsPerRun = std::stoi(argv[3]);
    experiment.label = std::stoi(argv[5]);
    experiment.problemList = {"P0"};
    experiment.algorithmNameList = {"A0"};
    experiment.appendRunsToSingleFile = true;
    try {
        experiment.runExperiment(std::stoi(argv[4]));
    } catch (const std::exception& error) {
        std::cerr << error.what() << std::endl;
        return 1;
    }
    return 0;
}
