/*
 * Resolves a problem name to a new Problem: the registry of program-supplied makers, guarded by
 * one mutex, is searched first, then the fixed list of standard problems; an unknown name ends the
 * process.
 */
#include <ProblemFactory.h>

#include <DTLZ1.h>
#include <DTLZ2.h>
#include <LZ09_F1.h>
#include <LZ09_F2.h>
#include <LZ09_F9.h>
#include <Rastrigin.h>
#include <Rosenbrock.h>
#include <Sphere.h>
#include <ZDT1.h>
#include <ZDT2.h>
#include <ZDT3.h>
#include <ZDT4.h>
#include <ZDT5.h>
#include <ZDT6.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <mutex>
#include <utility>

namespace {
std::mutex registryMutex;

// A function-local static is constructed on first use, so registrations made during other static
// initialisation find it ready.
std::map<std::string, std::function<Problem*()>>& registry() {
    static std::map<std::string, std::function<Problem*()>> makers;
    return makers;
}

// Returns nullptr for names not listed, so the caller can report them.
Problem* makeStandard(const std::string& name) {
    if (name == "ZDT1") return new ZDT1();
    if (name == "ZDT2") return new ZDT2();
    if (name == "ZDT3") return new ZDT3();
    if (name == "ZDT4") return new ZDT4();
    if (name == "ZDT5") return new ZDT5();
    if (name == "ZDT6") return new ZDT6();
    if (name == "DTLZ1") return new DTLZ1();
    if (name == "DTLZ2") return new DTLZ2();
    if (name == "Sphere") return new Sphere();
    if (name == "Rastrigin") return new Rastrigin();
    if (name == "Rosenbrock") return new Rosenbrock();
    if (name == "LZ09_F1") return new LZ09_F1();
    if (name == "LZ09_F2") return new LZ09_F2();
    if (name == "LZ09_F9") return new LZ09_F9();
    return nullptr;
}
}  // namespace

Problem* ProblemFactory::getProblem(char* name) {
    return getProblem(static_cast<const char*>(name));
}

Problem* ProblemFactory::getProblem(const char* name) {
    // A null name is looked up as the empty string.
    return getProblem(std::string(name != nullptr ? name : ""));
}

Problem* ProblemFactory::getProblem(const std::string& name) {
    // The maker is copied under the lock and called after it is released, so a maker may itself
    // call getProblem or registerProblem without deadlocking on the non-recursive mutex.
    std::function<Problem*()> make;
    {
        std::lock_guard<std::mutex> lock(registryMutex);
        auto found = registry().find(name);
        if (found != registry().end()) {
            make = found->second;
        }
    }
    Problem* problem = make ? make() : makeStandard(name);
    if (problem == nullptr) {
        std::cerr << "ProblemFactory::getProblem: unknown problem " << name << std::endl;
        exit(-1);
    }
    return problem;
}

void ProblemFactory::registerProblem(const std::string& name, std::function<Problem*()> make) {
    std::lock_guard<std::mutex> lock(registryMutex);
    registry()[name] = std::move(make);
}
