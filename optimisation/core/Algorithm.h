#pragma once

#include <map>
#include <string>

class Operator;
class Problem;
class SolutionSet;

// Base of every algorithm: configured by name before it runs, with operators under keys such as
// "crossover", "mutation", "selection" and untyped input parameters such as "populationSize".
// The algorithm owns its problem; it owns neither its operators nor the parameter values, which
// belong to whoever set them and must outlive the run.
// Not copyable: it owns its problem through a raw pointer.
class Algorithm {
public:
    // Takes ownership of problem (null allowed).
    Algorithm(Problem* problem);
    // Deletes the problem; operators and parameter values are left alone.
    virtual ~Algorithm();

    // Runs the algorithm. Returns a new SolutionSet; the caller deletes it.
    virtual SolutionSet* execute() = 0;

    Problem* getProblem();

    // Setting a key inserts it or replaces its pointer. Reading a key that was never set inserts
    // it with a null value and yields null.
    void addOperator(std::string name, Operator* op);
    Operator* getOperator(std::string name);
    void setInputParameter(std::string name, void* value);
    void* getInputParameter(std::string name);
    void setOutputParameter(std::string name, void* value);
    void* getOutputParameter(std::string name);

    Algorithm(const Algorithm&) = delete;
    Algorithm& operator=(const Algorithm&) = delete;

protected:
    // Lookups for what an algorithm cannot run without. A missing problem, input or operator (never
    // set, or set to null) writes one of these lines on standard error and ends the process:
    //   "<where>: no problem to solve"
    //   "<where>: input parameter \"<key>\" is not set"
    //   "<where>: operator \"<key>\" is not set"
    // where is the caller's name, e.g. "NSGAII.execute".
    void requireProblem(const std::string& where);
    int requireIntInput(const std::string& where, const std::string& key);
    double requireDoubleInput(const std::string& where, const std::string& key);
    Operator* requireOperator(const std::string& where, const std::string& key);

    Problem* problem;
    std::map<std::string, Operator*> operators;
    std::map<std::string, void*> inputParameters;
    std::map<std::string, void*> outputParameters;
};
