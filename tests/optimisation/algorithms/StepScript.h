#pragma once

#include "optimisation/core/Algorithm.h"
#include "optimisation/core/Operator.h"

#include <PolynomialMutation.h>

#include <Problem.h>
#include <PseudoRandom.h>
#include <SBXCrossover.h>
#include <Solution.h>
#include <SolutionSet.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

// Stand-ins that let a test decide every objective value a steady-state run sees and watch the
// population before each step, the random parent selection of real runs, and the inputs and
// variation that the seeded real-coded runs share.
namespace kovatest {
// One real variable in [0, 1]; evaluate hands out the scripted objective vectors in order.
class ScriptedProblem : public Problem {
public:
    ScriptedProblem(int numberOfObjectives, std::deque<std::vector<double>> objectives)
        : Problem("Scripted", 1, numberOfObjectives), objectives(std::move(objectives)) {
        upperLimit[0] = 1.0;
    }
    void evaluate(Solution* solution) override {
        for (int i = 0; i < solution->getNumberOfObjectives(); ++i) solution->setObjective(i, objectives.front()[i]);
        objectives.pop_front();
    }

private:
    std::deque<std::vector<double>> objectives;
};

// The population as a selection call saw it: objectives and crowding distance of every member.
struct Seen {
    std::vector<std::vector<double>> objectives;
    std::vector<double> crowdingDistances;
};

// Picks the first two members (one when alone) and writes down the population it was given.
class WatchingSelection : public Operator {
public:
    void* execute(void* object) override {
        SolutionSet* population = static_cast<SolutionSet*>(object);
        Seen seen{population->writeObjectivesToMatrix(), {}};
        for (int i = 0; i < population->size(); ++i)
            seen.crowdingDistances.push_back(population->get(i)->getCrowdingDistance());
        calls.push_back(seen);
        return new Solution*[2]{population->get(0), population->get(population->size() > 1 ? 1 : 0)};
    }
    std::vector<Seen> calls;
};

// Children are plain copies of the parents; the scripted evaluation gives them their objectives.
class CopyingCrossover : public Operator {
public:
    void* execute(void* object) override {
        Solution** parents = static_cast<Solution**>(object);
        return new Solution*[2]{new Solution(parents[0]), new Solution(parents[1])};
    }
};

class NoMutation : public Operator {
public:
    void* execute(void* object) override { return object; }
};

// Two distinct members drawn at random: the parent selection of real runs.
class RandomPair : public Operator {
public:
    void* execute(void* object) override {
        SolutionSet* population = static_cast<SolutionSet*>(object);
        int first = PseudoRandom::randInt(0, population->size() - 1);
        int second = PseudoRandom::randInt(0, population->size() - 2);
        if (second >= first) second++;
        return new Solution*[2]{population->get(first), population->get(second)};
    }
};
// The inputs and real-coded variation of the seeded runs on ZDT1 and DTLZ2: SBX with probability
// 0.9 and polynomial mutation, both of distribution index 20, and offset 100 for the S-metric
// algorithms. The algorithm reads the inputs when it executes, so this outlives the run.
struct SeededRunInputs {
    SeededRunInputs(int populationSize, int maxEvaluations, double mutationProbability)
        : populationSize(populationSize), maxEvaluations(maxEvaluations),
          crossover(std::map<std::string, void*>{{"probability", &crossoverProbability},
                                                 {"distributionIndex", &distributionIndex}}),
          mutation(std::map<std::string, void*>{{"probability", &mutationProbability},
                                                {"distributionIndex", &distributionIndex}}) {}

    void configure(Algorithm& algorithm, Operator* selection) {
        algorithm.setInputParameter("populationSize", &populationSize);
        algorithm.setInputParameter("maxEvaluations", &maxEvaluations);
        algorithm.setInputParameter("offset", &offset);
        algorithm.addOperator("crossover", &crossover);
        algorithm.addOperator("mutation", &mutation);
        algorithm.addOperator("selection", selection);
    }

    int populationSize, maxEvaluations;
    double offset = 100.0, crossoverProbability = 0.9, distributionIndex = 20.0;
    SBXCrossover crossover;
    PolynomialMutation mutation;
};
}  // namespace kovatest
