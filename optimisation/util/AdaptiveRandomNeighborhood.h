#pragma once

#include <vector>

class Comparator;
class SolutionSet;

// Random informants for the particles of a swarm: every particle informs itself and up to
// numberOfRandomNeighbours randomly drawn others. A swarm draws the lists again (recompute) when it
// stops improving.
// List r holds the particles that inform particle r: r itself first, then the others in increasing
// order, all distinct.
// The swarm is not owned; only its size is read when the lists are built, and its members when
// the best of each list is sought.
class AdaptiveRandomNeighborhood {
public:
    // Builds the lists and prints them on standard output: "L:", then per list a tab and
    // "[a,b,...]". A null swarm writes "AdaptiveRandomNeighborhood: no swarm" on standard error
    // and ends the process.
    AdaptiveRandomNeighborhood(SolutionSet* solutionSet, int numberOfRandomNeighbours);

    // Draws the lists again from the swarm's current size, without printing.
    void recompute();
    // An index outside the lists writes "Error in AdaptiveRandomNeighborhood.getNeighborsthe
    // parameter <i> is less than <lists>" on standard error and ends the process.
    std::vector<int> getNeighbors(int i);
    std::vector<std::vector<int>> getNeighborhood();
    int getNumberOfRandomNeighbours();
    // Returns a new set holding, per list in order, the list's best particle under comparator (the
    // earliest of equals). The members are the swarm's own solutions: the caller clears the set
    // before deleting it.
    SolutionSet* getBestFitnessSolutionInNeighborhood(Comparator* comparator);

private:
    void createNeighborhood();

    SolutionSet* solutionSet;
    std::vector<std::vector<int>> neighborLists;
    int numberOfRandomNeighbours;
};
