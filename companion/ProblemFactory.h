#pragma once

#include <functional>
#include <string>

class Problem;

// Creates problems by name. The standard problems, with their default sizes: "ZDT1", "ZDT2",
// "ZDT3" (30 variables), "ZDT4", "ZDT6" (10), "ZDT5" (11 binary variables), "DTLZ1" (7 variables,
// 3 objectives), "DTLZ2" (12 variables, 3 objectives), "Sphere", "Rastrigin", "Rosenbrock"
// (10 variables each), "LZ09_F1", "LZ09_F2", "LZ09_F9" (30 variables). Programs add their own
// problems with registerProblem.
class ProblemFactory {
public:
    // Returns a new problem; the caller owns it. A registered name is looked up before the standard
    // ones. An unknown name writes "ProblemFactory::getProblem: unknown problem <name>" on standard
    // error and ends the process.
    static Problem* getProblem(char* name);
    static Problem* getProblem(const char* name);
    static Problem* getProblem(const std::string& name);

    // Makes name known (or replaces an earlier registration); make returns a new problem each call.
    // Safe to call while other threads create problems.
    static void registerProblem(const std::string& name, std::function<Problem*()> make);
};
