#pragma once

#include <cstddef>
#include <vector>

class Problem;
class Real;
class Variable;

// The objective values of a solution, in objective order: a view of the solution's own values,
// valid while the solution lives. Compares equal to the same values in a view or a vector.
class ObjectiveValues {
public:
    using value_type = double;
    using iterator = const double*;
    using const_iterator = const double*;

    ObjectiveValues(const double* values, std::size_t count) : values(values), count(count) {}
    std::size_t size() const { return count; }
    const double* begin() const { return values; }
    const double* end() const { return values + count; }
    double operator[](std::size_t i) const { return values[i]; }

    friend bool operator==(const ObjectiveValues& a, const ObjectiveValues& b);
    friend bool operator==(const ObjectiveValues& a, const std::vector<double>& b);

private:
    const double* values;
    std::size_t count;
};

// A candidate solution: decision variables, objective values (minimised), constraint violation,
// and the rank and crowding distance that the survival operators write.
// A copy (Solution(Solution*)) is deep and carries every field, rank and crowding distance included.
// A solution owns its variables and does not keep its problem. Not copyable by value.
class Solution {
public:
    // Random variables from the problem's solution type (inside its limits); objectives 0, rank 0,
    // crowding distance 0, feasible. Not evaluated. A null problem writes
    // "Solution: no problem to create the variables from" on standard error and ends the process.
    explicit Solution(Problem* problem);
    // Deep copy of other.
    explicit Solution(Solution* other);
    // No variables; numberOfObjectives objectives, all 0 (for fronts read from files).
    explicit Solution(int numberOfObjectives);
    ~Solution();

    // A solution's memory, and its block of Reals, come from and go back to a cache of the calling
    // thread (unless the build turns the caches off): runs make and drop many solutions of one size.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size);

    int getNumberOfObjectives() const { return numberOfObjectives; }
    // An index outside [0, objectives) writes "Solution.getObjective: index value (<i>) invalid"
    // (or setObjective) on standard error and ends the process.
    double getObjective(int i) const {
        if (i < 0 || i >= numberOfObjectives) {
            failObjective("getObjective", i);
        }
        return objectiveValues[i];
    }
    void setObjective(int i, double value);
    // The objective values, in objective order.
    ObjectiveValues getObjectives() const { return ObjectiveValues(objectiveValues, numberOfObjectives); }

    int getNumberOfVariables() const { return numberOfVariables; }
    // The solution's own array of getNumberOfVariables() variables; it stays owned by the solution,
    // and the entries are not to be replaced.
    Variable** getDecisionVariables();

    double getCrowdingDistance() const { return crowdingDistance; }
    void setCrowdingDistance(double distance) { crowdingDistance = distance; }
    int getRank() const { return rank; }
    void setRank(int rank) { this->rank = rank; }
    // 0 for a feasible solution, otherwise the positive total amount of violation.
    double getOverallConstraintViolation() const { return overallConstraintViolation; }
    void setOverallConstraintViolation(double violation);
    int getNumberOfViolatedConstraints() const;
    void setNumberOfViolatedConstraints(int count);

    Solution(const Solution&) = delete;
    Solution& operator=(const Solution&) = delete;

private:
    void checkObjective(const char* operation, int i) const;
    // Writes the index message and ends the process.
    [[noreturn]] void failObjective(const char* operation, int i) const;
    // Points variables and realBlock into a new block for numberOfVariables Reals.
    void allocateRealBlock();

    // Up to inlineObjectives values in the solution itself, more in a new array: a copy of a
    // solution of few objectives allocates nothing for them.
    static constexpr int inlineObjectives = 4;
    void assignObjectives(int count, const double* values);
    int numberOfObjectives = 0;
    double* objectiveValues = inlineValues;
    double inlineValues[inlineObjectives] = {};
    int numberOfVariables = 0;
    Variable** variables = nullptr;
    // When every variable is a plain Real (a new solution of a RealSolutionType problem, or a
    // copy), the pointer array and the Reals share one allocation (block), instead of one per
    // variable: variables[i] points at realBlock[i].
    void* block = nullptr;
    Real* realBlock = nullptr;
    bool isAllReal = false;
    double crowdingDistance = 0.0;
    int rank = 0;
    double overallConstraintViolation = 0.0;
    int numberOfViolatedConstraints = 0;
};
