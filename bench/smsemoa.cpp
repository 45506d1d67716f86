// SMSEMOA and FastSMSEMOA on ZDT1 with 100 members and 25,000 evaluations: CPU time of one run and
// the final front's hypervolume against the reference point (1.1, 1.1).
#include "optimisation/algorithms/FastSMSEMOA.h"
#include "optimisation/algorithms/SMSEMOA.h"
#include "optimisation/indicators/Hypervolume.h"
#include "tests/optimisation/algorithms/StepScript.h"

#include <PolynomialMutation.h>
#include <ProblemFactory.h>
#include <PseudoRandom.h>
#include <SBXCrossover.h>

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace {
double hypervolumeToReference(SolutionSet* set) {
    std::vector<std::vector<double>> boxes;
    for (const std::vector<double>& point : set->writeObjectivesToMatrix())
        if (point[0] < 1.1 && point[1] < 1.1) boxes.push_back({1.1 - point[0], 1.1 - point[1]});
    std::vector<double*> rows;
    for (std::vector<double>& box : boxes) rows.push_back(box.data());
    return Hypervolume().calculateHypervolume(rows.data(), static_cast<int>(rows.size()), 2);
}

template <class A>
void runOnZDT1(benchmark::State& state) {
    int populationSize = 100, maxEvaluations = 25000;
    double offset = 100.0, crossoverProbability = 0.9, mutationProbability = 1.0 / 30, distributionIndex = 20.0;
    std::map<std::string, void*> crossoverParameters{{"probability", &crossoverProbability},
                                                     {"distributionIndex", &distributionIndex}};
    std::map<std::string, void*> mutationParameters{{"probability", &mutationProbability},
                                                    {"distributionIndex", &distributionIndex}};
    SBXCrossover crossover(crossoverParameters);
    PolynomialMutation mutation(mutationParameters);
    kovatest::RandomPair selection;
    double hypervolume = 0.0;
    for (auto _ : state) {
        PseudoRandom::setSeed(4);
        A algorithm(ProblemFactory::getProblem("ZDT1"));
        algorithm.setInputParameter("populationSize", &populationSize);
        algorithm.setInputParameter("maxEvaluations", &maxEvaluations);
        algorithm.setInputParameter("offset", &offset);
        algorithm.addOperator("crossover", &crossover);
        algorithm.addOperator("mutation", &mutation);
        algorithm.addOperator("selection", &selection);
        SolutionSet* result = algorithm.execute();
        hypervolume = hypervolumeToReference(result);
        delete result;
    }
    state.counters["hypervolume"] = hypervolume;
}
}  // namespace

BENCHMARK_TEMPLATE(runOnZDT1, SMSEMOA)->Unit(benchmark::kSecond)->Iterations(3);
BENCHMARK_TEMPLATE(runOnZDT1, FastSMSEMOA)->Unit(benchmark::kSecond)->Iterations(3);
BENCHMARK_MAIN();
