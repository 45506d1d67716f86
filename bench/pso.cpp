// StandardPSO2011 beside StandardPSO2007, with pagmo's particle swarm (adaptive random informants)
// as the peer: Rastrigin in 10 and 30 variables on [-5.12, 5.12], 40 particles, 500 iterations
// (20,040 evaluations). Each benchmark iteration is one whole run. The program ends with the CPU
// time per evaluation of each and the ratios, all timed in this run.
#include "optimisation/algorithms/StandardPSO2007.h"
#include "optimisation/algorithms/StandardPSO2011.h"

#include <PseudoRandom.h>
#include <Rastrigin.h>
#include <Solution.h>
#include <SolutionSet.h>

#include <benchmark/benchmark.h>
#include <pagmo/algorithm.hpp>
#include <pagmo/algorithms/pso.hpp>
#include <pagmo/population.hpp>
#include <pagmo/problem.hpp>
#include <pagmo/problems/rastrigin.hpp>

#include <cstdio>
#include <ctime>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

namespace {
const int swarmSize = 40;
const int iterations = 500;
const int informants = 3;
// 40 × (1 + 500) = 20,040 evaluations: one per particle at the start, then one per particle in
// each of the 500 iterations.
const double evaluationsPerRun = swarmSize * (1.0 + iterations);

// CPU seconds per evaluation, keyed by (swarm, variables).
std::map<std::pair<std::string, int>, double> secondsPerEvaluation;

// Works for any swarm class that takes a Problem* and these named parameters. The seed is set just
// before execute, so each run depends only on its seed.
template <class Swarm>
double runOurs(int variables, unsigned seed) {
    int size = swarmSize, maxIterations = iterations, toInform = informants;
    Swarm algorithm(new Rastrigin(variables));
    algorithm.setInputParameter("swarmSize", &size);
    algorithm.setInputParameter("maxIterations", &maxIterations);
    algorithm.setInputParameter("numberOfParticlesToInform", &toInform);
    PseudoRandom::setSeed(seed);
    // The swarms print their start-up state; it is not what is measured.
    std::ostringstream sink;
    // cout's buffer is swapped for the string stream and then restored after execute, so the
    // start-up output is discarded and not printed during the timed run.
    std::streambuf* console = std::cout.rdbuf(sink.rdbuf());
    std::unique_ptr<SolutionSet> result(algorithm.execute());
    std::cout.rdbuf(console);
    // The objective of the result's first member is taken as the run's best value and added into
    // mean_best.
    return result->get(0)->getObjective(0);
}

double runPeer(int variables, unsigned seed) {
    pagmo::problem problem{pagmo::rastrigin(variables)};
    pagmo::population population{problem, swarmSize, seed};
    // Default velocity rule (constriction), informants drawn at random like ours.
    pagmo::algorithm algorithm{pagmo::pso(iterations, 0.7298, 2.05, 2.05, 0.5, 5u, 4u, informants, false, seed)};
    population = algorithm.evolve(population);
    // champion_f holds the best fitness pagmo recorded, so it plays the same role as our first
    // result member.
    return population.champion_f()[0];
}

template <class Run>
void measure(benchmark::State& state, const std::string& name, Run run) {
    // This is the Arg given at registration, either 10 or 30 variables.
    const int variables = static_cast<int>(state.range(0));
    unsigned seed = 0;
    double seconds = 0.0, best = 0.0;
    for (auto _ : state) {
        // std::clock counts the process's CPU time, not wall time. The timing covers the whole
        // run, including the redirected start-up output.
        const std::clock_t start = std::clock();
        best += run(variables, ++seed);
        seconds += double(std::clock() - start) / CLOCKS_PER_SEC;
    }
    // Example: 0.4 CPU s over 10 runs is 0.4 / (20040 × 10) ≈ 2.0e-6 s, or 2.0 µs per evaluation.
    const double perEvaluation = seconds / (evaluationsPerRun * state.iterations());
    // Stored under (name, variables) so that main can form the ratios after every benchmark has
    // run.
    secondsPerEvaluation[{name, variables}] = perEvaluation;
    state.counters["us_per_eval"] = perEvaluation * 1e6;
    state.counters["mean_best"] = best / state.iterations();
}

void BM_StandardPSO2007(benchmark::State& state) { measure(state, "StandardPSO2007", runOurs<StandardPSO2007>); }
void BM_StandardPSO2011(benchmark::State& state) { measure(state, "StandardPSO2011", runOurs<StandardPSO2011>); }
void BM_PagmoPSO(benchmark::State& state) { measure(state, "pagmo", runPeer); }

BENCHMARK(BM_StandardPSO2007)->Arg(10)->Arg(30)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StandardPSO2011)->Arg(10)->Arg(30)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PagmoPSO)->Arg(10)->Arg(30)->Iterations(10)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nRastrigin, %d particles, %d iterations: CPU microseconds per evaluation\n", swarmSize, iterations);
    for (int variables : {10, 30}) {
        // operator[] inserts 0 for a key that no benchmark wrote, for example one skipped by a
        // filter. The zero check below then skips that line and avoids dividing by zero.
        const double pso2007 = secondsPerEvaluation[{"StandardPSO2007", variables}];
        const double pso2011 = secondsPerEvaluation[{"StandardPSO2011", variables}];
        const double peer = secondsPerEvaluation[{"pagmo", variables}];
        if (pso2007 == 0.0 || pso2011 == 0.0 || peer == 0.0) continue;
        std::printf("%2d variables: StandardPSO2011 %.3f, StandardPSO2007 %.3f, pagmo %.3f;"
                    " 2011/2007 %.2fx, 2011/pagmo %.2fx, 2007/pagmo %.2fx\n",
                    variables, pso2011 * 1e6, pso2007 * 1e6, peer * 1e6, pso2011 / pso2007, pso2011 / peer,
                    pso2007 / peer);
    }
    return 0;
}
