#include <Solution.h>

#include <Problem.h>
#include <Real.h>
#include <RealSolutionType.h>
#include <SolutionType.h>
#include <Variable.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <iostream>
#include <new>
#include <typeinfo>

// Whether solutions keep their memory for later (below): as the build says (KOVA_SOLUTION_CACHES),
// or else off exactly when AddressSanitizer instruments this file, so that it sees the life of
// every piece whichever way it was turned on.
#ifndef KOVA_SOLUTION_CACHES
#if defined(__SANITIZE_ADDRESS__)
#define KOVA_SOLUTION_CACHES 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KOVA_SOLUTION_CACHES 0
#endif
#endif
#endif
#ifndef KOVA_SOLUTION_CACHES
#define KOVA_SOLUTION_CACHES 1
#endif

namespace {
enum Kind { objects, blocks };

#if KOVA_SOLUTION_CACHES
// Each thread keeps the memory its solutions gave back, for its next ones: the solution objects
// and their variable blocks, each kind of one size at a time. A run makes and drops solutions of
// one problem over and over (an S-metric step copies the whole union), more at once than malloc
// keeps at hand per thread, and a block of a few dozen Reals is beyond that anyway.
// At most 256 pieces and 1 MiB of each kind; the rest goes back to the allocator.
class Cache {
public:
    ~Cache() { release(); }
    void* take(std::size_t size) {
        if (size == pieceSize && count > 0) {
            return pieces[--count];
        }
        return ::operator new(size);
    }
    void give(void* memory, std::size_t size) {
        if (size != pieceSize) {
            release();
            pieceSize = size;
        }
        if (count < capacity && (count + 1) * size <= byteLimit) {
            pieces[count++] = memory;
        } else {
            ::operator delete(memory);
        }
    }

private:
    static constexpr int capacity = 256;
    static constexpr std::size_t byteLimit = std::size_t{1} << 20;
    void release() {
        while (count > 0) {
            ::operator delete(pieces[--count]);
        }
    }

    std::size_t pieceSize = 0;
    int count = 0;
    void* pieces[capacity] = {};
};

struct Caches {
    ~Caches();
    Cache kinds[2];
};

// Set when the calling thread's caches are destroyed (at the thread's end, or at exit for the
// main thread): memory given back after that, by solutions that outlive them, goes to the allocator.
thread_local bool areCachesClosed = false;
thread_local Caches caches;

Caches::~Caches() {
    areCachesClosed = true;
}

void* take(Kind kind, std::size_t size) {
    return areCachesClosed ? ::operator new(size) : caches.kinds[kind].take(size);
}

void give(Kind kind, void* memory, std::size_t size) {
    if (areCachesClosed) {
        ::operator delete(memory);
    } else {
        caches.kinds[kind].give(memory, size);
    }
}
#else
void* take(Kind, std::size_t size) {
    return ::operator new(size);
}

void give(Kind, void* memory, std::size_t) {
    ::operator delete(memory);
}
#endif

// A block of Reals: the pointer array, then the Reals.
std::size_t realBlockSize(int numberOfVariables) {
    static_assert(sizeof(Variable*) % alignof(Real) == 0, "the Reals follow the pointer array");
    return numberOfVariables * (sizeof(Variable*) + sizeof(Real));
}
}  // namespace

void* Solution::operator new(std::size_t size) {
    return take(objects, size);
}

void Solution::operator delete(void* memory, std::size_t size) {
    give(objects, memory, size);
}

Solution::Solution(Problem* problem) {
    if (problem == nullptr) {
        std::cerr << "Solution: no problem to create the variables from" << std::endl;
        exit(-1);
    }
    assignObjectives(problem->getNumberOfObjectives(), nullptr);
    numberOfVariables = problem->getNumberOfVariables();
    SolutionType* type = problem->getSolutionType();
    const std::vector<double>& lower = problem->lowerLimit;
    const std::vector<double>& upper = problem->upperLimit;
    if (typeid(*type) == typeid(RealSolutionType) && numberOfVariables > 0 &&
        lower.size() >= static_cast<std::size_t>(numberOfVariables) &&
        upper.size() >= static_cast<std::size_t>(numberOfVariables)) {
        // The Reals RealSolutionType would make, with the same draws in the same order, in one block.
        isAllReal = true;
        allocateRealBlock();
        for (int i = 0; i < numberOfVariables; ++i) {
            variables[i] = new (realBlock + i) Real(lower[i], upper[i]);
        }
        return;
    }
    variables = type->createVariables(problem);
    isAllReal = true;
    for (int i = 0; i < numberOfVariables; ++i) {
        if (typeid(*variables[i]) != typeid(Real)) {
            isAllReal = false;
        }
    }
}

Solution::Solution(Solution* other)
    : numberOfVariables(other->numberOfVariables),
      isAllReal(other->isAllReal),
      crowdingDistance(other->crowdingDistance),
      rank(other->rank),
      overallConstraintViolation(other->overallConstraintViolation),
      numberOfViolatedConstraints(other->numberOfViolatedConstraints) {
    assignObjectives(other->numberOfObjectives, other->objectiveValues);
    if (other->variables == nullptr) {
        return;
    }
    if (!isAllReal) {
        variables = new Variable*[numberOfVariables];
        for (int i = 0; i < numberOfVariables; ++i) {
            variables[i] = other->variables[i]->deepCopy();
        }
        return;
    }
    allocateRealBlock();
    for (int i = 0; i < numberOfVariables; ++i) {
        // Known to be plain Reals (checked when the first solution was made): a plain inline copy.
        variables[i] = new (realBlock + i) Real(*static_cast<Real*>(other->variables[i]), Real::copyTag);
    }
}

void Solution::allocateRealBlock() {
    block = take(blocks, realBlockSize(numberOfVariables));
    variables = static_cast<Variable**>(block);
    realBlock = reinterpret_cast<Real*>(variables + numberOfVariables);
}

Solution::Solution(int numberOfObjectives) {
    assignObjectives(numberOfObjectives, nullptr);
}

void Solution::assignObjectives(int count, const double* values) {
    numberOfObjectives = count > 0 ? count : 0;
    if (numberOfObjectives > inlineObjectives) {
        objectiveValues = new double[numberOfObjectives];
    }
    for (int i = 0; i < numberOfObjectives; ++i) {
        objectiveValues[i] = values != nullptr ? values[i] : 0.0;
    }
}

bool operator==(const ObjectiveValues& a, const ObjectiveValues& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

bool operator==(const ObjectiveValues& a, const std::vector<double>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

Solution::~Solution() {
    if (objectiveValues != inlineValues) {
        delete[] objectiveValues;
    }
    if (block != nullptr) {
        for (int i = 0; i < numberOfVariables; ++i) {
            realBlock[i].Real::~Real();  // qualified: a direct call, not a virtual one
        }
        give(blocks, block, realBlockSize(numberOfVariables));
        return;
    }
    if (variables != nullptr) {
        for (int i = 0; i < numberOfVariables; ++i) {
            delete variables[i];
        }
    }
    delete[] variables;
}

void Solution::setObjective(int i, double value) {
    checkObjective("setObjective", i);
    objectiveValues[i] = value;
}

Variable** Solution::getDecisionVariables() {
    return variables;
}

void Solution::setOverallConstraintViolation(double violation) {
    overallConstraintViolation = violation;
}

int Solution::getNumberOfViolatedConstraints() const {
    return numberOfViolatedConstraints;
}

void Solution::setNumberOfViolatedConstraints(int count) {
    numberOfViolatedConstraints = count;
}

void Solution::checkObjective(const char* operation, int i) const {
    if (i < 0 || i >= numberOfObjectives) {
        failObjective(operation, i);
    }
}

void Solution::failObjective(const char* operation, int i) const {
    std::cerr << "Solution." << operation << ": index value (" << i << ") invalid" << std::endl;
    exit(-1);
}
