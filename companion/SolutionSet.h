#pragma once

#include <string>
#include <vector>

class Comparator;
class Solution;

// An ordered collection of solutions.
// Ownership: the set owns its members. The destructor deletes them; remove and clear do not (the
// caller deletes what it takes out); replace deletes the member it displaces.
// The capacity is the size the caller expects; it is reserved, and the set grows past it.
// Not copyable: join makes a set of copies.
class SolutionSet {
public:
    SolutionSet();
    explicit SolutionSet(int capacity);
    virtual ~SolutionSet();

    // Appends solution and takes ownership of it; returns true. A null solution writes
    // "SolutionSet.add: null solution" on standard error and ends the process.
    virtual bool add(Solution* solution);
    // An index outside [0, size) writes "SolutionSet.get: index value (<i>) invalid" (or remove,
    // replace) on standard error and ends the process.
    Solution* get(int i) const {
        if (i < 0 || i >= size()) {
            failIndex("get", i);
        }
        return solutions[i];
    }
    int size() const { return static_cast<int>(solutions.size()); }
    int getCapacity() const;
    // Takes member i out, shifting the later members down; the caller owns it afterwards.
    void remove(int i);
    // solution takes place i; the displaced member is deleted.
    void replace(int i, Solution* solution);
    // Empties the set without deleting the members.
    void clear();

    // Returns a new set holding copies of this set's members, then copies of other's; the caller
    // deletes it.
    SolutionSet* join(SolutionSet* other);

    // Stable sort, preferred members first (compare(a, b) < 0 puts a before b).
    void sort(Comparator* comparator);
    // Most preferred member; of several equally preferred, the earliest (the one sort puts first).
    // An empty set gives null (best) or -1 (indexBest).
    Solution* best(Comparator* comparator) const;
    int indexBest(Comparator* comparator) const;
    // Least preferred member; of several equally least preferred, the latest (the one sort puts
    // last). An empty set gives null (worst) or -1 (indexWorst).
    Solution* worst(Comparator* comparator) const;
    int indexWorst(Comparator* comparator) const;

    // The objectives of every member in order: one point per member.
    std::vector<std::vector<double>> writeObjectivesToMatrix() const;

    // One line per member, values separated by one blank, each written as the shortest text that
    // reads back as the same double. printObjectives writes to standard output.
    void printObjectives() const;
    // Write the objectives, or every variable's toString, to path, replacing the file or appending
    // to it. A file that cannot be opened writes
    // "SolutionSet.printObjectivesToFile: cannot open <path>" (or printVariablesToFile; "cannot
    // write" when writing fails) on standard error; nothing else stops, and the caller is not told
    // (no result, as the framework's writers give none): a caller that must know reads the file.
    void printObjectivesToFile(const std::string& path, bool append = false) const;
    void printVariablesToFile(const std::string& path, bool append = false) const;

    SolutionSet(const SolutionSet&) = delete;
    SolutionSet& operator=(const SolutionSet&) = delete;

protected:
    void checkIndex(const char* operation, int i) const;
    // Writes the index message and ends the process.
    [[noreturn]] void failIndex(const char* operation, int i) const;

    std::vector<Solution*> solutions;
    int capacity = 0;
};
