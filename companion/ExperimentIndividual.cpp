/*
 * Holds the three indices of one run; they are fixed at construction and read only through the
 * getters.
 */
#include <ExperimentIndividual.h>

// Each member takes the parameter of the same name; in the initialiser list, the outer name refers
// to the member.
ExperimentIndividual::ExperimentIndividual(int algorithmIndex, int problemIndex, int numRun)
    : algorithmIndex(algorithmIndex), problemIndex(problemIndex), numRun(numRun) {}

int ExperimentIndividual::getAlgorithmIndex() const {
    return algorithmIndex;
}

int ExperimentIndividual::getProblemIndex() const {
    return problemIndex;
}

int ExperimentIndividual::getNumRun() const {
    return numRun;
}
