/*
 * Keeps an ordered list of owned Solution pointers with indexed access, removal, replacement,
 * sorting and best or worst search, all ranked by a caller-given Comparator. Every index-taking
 * operation goes through checkIndex, which ends the process for an index outside [0, size). All
 * output goes through two file-local writers, so standard output and files get the same
 * one-line-per-member text.
 */
#include <SolutionSet.h>

#include <Comparator.h>
#include <Solution.h>
#include <Variable.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <ostream>

namespace {
// Each value goes through std::to_chars with no format, which gives the shortest text that reads
// back as the same double, e.g. 0.1 prints as 0.1.
void writeObjectives(std::ostream& out, const std::vector<Solution*>& solutions) {
    char text[32];
    for (Solution* solution : solutions) {
        const ObjectiveValues objectives = solution->getObjectives();
        for (std::size_t i = 0; i < objectives.size(); ++i) {
            if (i > 0) {
                out << ' ';
            }
            // to_chars adds no terminator; result.ptr marks the end of the text, so the write
            // length is taken from it.
            const auto result = std::to_chars(text, text + sizeof text, objectives[i]);
            out.write(text, result.ptr - text);
        }
        out << '\n';
    }
}

// Each variable is written with its own toString, so the text depends on each concrete Variable
// type.
void writeVariables(std::ostream& out, const std::vector<Solution*>& solutions) {
    for (Solution* solution : solutions) {
        Variable** variables = solution->getDecisionVariables();
        for (int i = 0; i < solution->getNumberOfVariables(); ++i) {
            if (i > 0) {
                out << ' ';
            }
            out << variables[i]->toString();
        }
        out << '\n';
    }
}
}  // namespace

SolutionSet::SolutionSet() = default;

// A negative capacity is clamped to 0 before reserve, e.g. -3 becomes 0; unclamped, it would
// convert to a huge size_t.
SolutionSet::SolutionSet(int capacity) : capacity(capacity > 0 ? capacity : 0) {
    solutions.reserve(this->capacity);
}

SolutionSet::~SolutionSet() {
    for (Solution* solution : solutions) {
        delete solution;
    }
}

bool SolutionSet::add(Solution* solution) {
    if (solution == nullptr) {
        std::cerr << "SolutionSet.add: null solution" << std::endl;
        exit(-1);
    }
    solutions.push_back(solution);
    return true;
}

int SolutionSet::getCapacity() const {
    return capacity;
}

void SolutionSet::remove(int i) {
    checkIndex("remove", i);
    solutions.erase(solutions.begin() + i);
}

void SolutionSet::replace(int i, Solution* solution) {
    checkIndex("replace", i);
    if (solution == nullptr) {
        std::cerr << "SolutionSet.replace: null solution" << std::endl;
        exit(-1);
    }
    // Replacing a member with itself must not delete it, or the slot would keep a dangling
    // pointer.
    if (solutions[i] != solution) {
        delete solutions[i];
    }
    solutions[i] = solution;
}

void SolutionSet::clear() {
    solutions.clear();
}

SolutionSet* SolutionSet::join(SolutionSet* other) {
    // The capacity is the sum of both sizes, e.g. 3 + 4 reserves 7, so pushing the copies never
    // reallocates.
    SolutionSet* joined = new SolutionSet(size() + other->size());
    for (Solution* solution : solutions) {
        joined->solutions.push_back(new Solution(solution));
    }
    for (Solution* solution : other->solutions) {
        joined->solutions.push_back(new Solution(solution));
    }
    return joined;
}

void SolutionSet::sort(Comparator* comparator) {
    // stable_sort keeps members the comparator calls equal in their current order; compare(a, b) <
    // 0 must form a strict weak order.
    std::stable_sort(solutions.begin(), solutions.end(),
        [comparator](Solution* a, Solution* b) { return comparator->compare(a, b) < 0; });
}

Solution* SolutionSet::best(Comparator* comparator) const {
    const int index = indexBest(comparator);
    return index < 0 ? nullptr : solutions[index];
}

int SolutionSet::indexBest(Comparator* comparator) const {
    if (solutions.empty()) {
        return -1;
    }
    int index = 0;
    for (int i = 1; i < size(); ++i) {
        // Only a strictly smaller compare moves the index, so ties keep the earliest: with keys 2,
        // 1, 1 and smaller preferred, the result is 1.
        if (comparator->compare(solutions[i], solutions[index]) < 0) {
            index = i;
        }
    }
    return index;
}

Solution* SolutionSet::worst(Comparator* comparator) const {
    const int index = indexWorst(comparator);
    return index < 0 ? nullptr : solutions[index];
}

int SolutionSet::indexWorst(Comparator* comparator) const {
    if (solutions.empty()) {
        return -1;
    }
    int index = 0;
    for (int i = 1; i < size(); ++i) {
        // With >= 0, ties move the index forward: with keys 2, 5, 5 and smaller preferred, the
        // result is 2.
        if (comparator->compare(solutions[i], solutions[index]) >= 0) {
            index = i;
        }
    }
    return index;
}

std::vector<std::vector<double>> SolutionSet::writeObjectivesToMatrix() const {
    std::vector<std::vector<double>> matrix;
    matrix.reserve(solutions.size());
    for (Solution* solution : solutions) {
        const ObjectiveValues objectives = solution->getObjectives();
        matrix.emplace_back(objectives.begin(), objectives.end());
    }
    return matrix;
}

void SolutionSet::printObjectives() const {
    writeObjectives(std::cout, solutions);
    std::cout.flush();
}

void SolutionSet::printObjectivesToFile(const std::string& path, bool append) const {
    std::ofstream out(path, append ? std::ios::app : std::ios::trunc);
    if (!out) {
        std::cerr << "SolutionSet.printObjectivesToFile: cannot open " << path << std::endl;
        return;
    }
    writeObjectives(out, solutions);
    // Flushing first makes buffered write errors show in the stream state checked next; the
    // destructor's own flush would drop them unreported.
    out.flush();
    if (!out) {
        std::cerr << "SolutionSet.printObjectivesToFile: cannot write " << path << std::endl;
    }
}

void SolutionSet::printVariablesToFile(const std::string& path, bool append) const {
    std::ofstream out(path, append ? std::ios::app : std::ios::trunc);
    if (!out) {
        std::cerr << "SolutionSet.printVariablesToFile: cannot open " << path << std::endl;
        return;
    }
    writeVariables(out, solutions);
    out.flush();
    if (!out) {
        std::cerr << "SolutionSet.printVariablesToFile: cannot write " << path << std::endl;
    }
}

void SolutionSet::checkIndex(const char* operation, int i) const {
    if (i < 0 || i >= size()) {
        failIndex(operation, i);
    }
}

void SolutionSet::failIndex(const char* operation, int i) const {
    std::cerr << "SolutionSet." << operation << ": index value (" << i << ") invalid" << std::endl;
    exit(-1);
}
