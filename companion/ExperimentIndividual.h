#pragma once

// One task of an experiment: which algorithm runs on which problem, and the run's number.
class ExperimentIndividual {
public:
    ExperimentIndividual(int algorithmIndex, int problemIndex, int numRun);

    int getAlgorithmIndex() const;
    int getProblemIndex() const;
    int getNumRun() const;

private:
    int algorithmIndex;
    int problemIndex;
    int numRun;
};
