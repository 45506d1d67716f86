// NSGAII on ZDT1 beside pagmo's NSGA-II in the same configuration: 30 variables, N = 100,
// 25,000 evaluations, SBX 0.9/20, polynomial mutation 1/30 and 20, binary tournament.
// Each benchmark iteration is one whole run with its own seed. After the runs the program prints
// microseconds per evaluation, the final fronts' hypervolume against (1.1, 1.1) (pagmo's exact
// algorithm for both) and the ratio of the times.
#include "optimisation/algorithms/NSGAII.h"

#include <BinaryTournament2.h>
#include <PolynomialMutation.h>
#include <PseudoRandom.h>
#include <SBXCrossover.h>
#include <Solution.h>
#include <SolutionSet.h>
#include <ZDT1.h>

#include <benchmark/benchmark.h>
#include <pagmo/algorithm.hpp>
#include <pagmo/algorithms/nsga2.hpp>
#include <pagmo/population.hpp>
#include <pagmo/problem.hpp>
#include <pagmo/problems/zdt.hpp>
#include <pagmo/utils/hypervolume.hpp>
#include <pagmo/utils/multi_objective.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {
// The same size sets pagmo's generation count in runPeer: (25000 − 100) / 100 = 249 generations,
// and 100 + 249 × 100 = 25,000 evaluations when the initial population is counted.
const int populationSize = 100;
const int maxEvaluations = 25000;
// Both benchmarks are fixed to this many iterations, so each Summary ends up with ten
// hypervolumes, one per seed from 1 to 10.
const int runs = 10;

// seconds adds up the wall time of every run. hypervolumes gets one entry per run, and its size
// serves as the run count in every per-evaluation and per-run division.
struct Summary {
    double seconds = 0.0;
    std::vector<double> hypervolumes;
};
// Kept at namespace scope so that main can read both results after the benchmark library has
// finished.
Summary ours;
Summary peer;

// Points that are not strictly below 1.1 in both objectives are dropped first, because they add no
// volume. For example, (1.2, 0.1) is left out. With no points left, the function returns 0 without
// calling pagmo.
double hypervolumeOf(const std::vector<pagmo::vector_double>& points) {
    const pagmo::vector_double reference{1.1, 1.1};
    std::vector<pagmo::vector_double> inside;
    for (const pagmo::vector_double& p : points) {
        if (p[0] < reference[0] && p[1] < reference[1]) {
            inside.push_back(p);
        }
    }
    if (inside.empty()) {
        return 0.0;
    }
    return pagmo::hypervolume(inside, false).compute(reference);
}

std::vector<pagmo::vector_double> runOurs(unsigned seed) {
    // The shared generator is seeded before any operator is built, and a fresh BinaryTournament2
    // is made for each call, so a given seed always repeats the same run.
    PseudoRandom::setSeed(seed);
    int size = populationSize;
    int budget = maxEvaluations;
    double crossoverProbability = 0.9;
    double mutationProbability = 1.0 / 30.0;
    double distributionIndex = 20.0;
    // The operators and the algorithm get pointers to these locals, so the locals must stay alive
    // until execute returns. Both operators share one distribution index.
    SBXCrossover crossover({{"probability", &crossoverProbability}, {"distributionIndex", &distributionIndex}});
    PolynomialMutation mutation({{"probability", &mutationProbability}, {"distributionIndex", &distributionIndex}});
    BinaryTournament2 selection({});
    NSGAII algorithm(new ZDT1(30));
    algorithm.setInputParameter("populationSize", &size);
    algorithm.setInputParameter("maxEvaluations", &budget);
    algorithm.addOperator("crossover", &crossover);
    algorithm.addOperator("mutation", &mutation);
    algorithm.addOperator("selection", &selection);
    // The unique_ptr deletes the returned set once its objectives have been copied out.
    std::unique_ptr<SolutionSet> front(algorithm.execute());
    return front->writeObjectivesToMatrix();
}

std::vector<pagmo::vector_double> runPeer(unsigned seed) {
    pagmo::problem problem{pagmo::zdt(1, 30)};
    // The same seed drives both pagmo's initial population and its nsga2 instance.
    pagmo::population population{problem, populationSize, seed};
    pagmo::algorithm algorithm{pagmo::nsga2((maxEvaluations - populationSize) / populationSize, 0.9, 20.0,
                                            1.0 / 30.0, 20.0, seed)};
    population = algorithm.evolve(population);
    const std::vector<pagmo::vector_double> objectives = population.get_f();
    std::vector<pagmo::vector_double> front;
    // Only the indices of non-dominated members are kept, so pagmo's hypervolume is computed over
    // its first front and not over the whole population.
    for (pagmo::pop_size_t i : pagmo::non_dominated_front_2d(objectives)) {
        front.push_back(objectives[i]);
    }
    return front;
}

template <class Run>
void measure(benchmark::State& state, Summary& summary, Run run) {
    // The seed is pre-incremented, so runs use seeds 1 to 10 in both benchmarks, which keeps the
    // two comparable seed by seed.
    unsigned seed = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const std::vector<pagmo::vector_double> front = run(++seed);
        summary.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The hypervolume is left out of both timers: the benchmark's own timer is paused here,
        // and summary.seconds has already been updated.
        state.PauseTiming();
        summary.hypervolumes.push_back(hypervolumeOf(front));
        state.ResumeTiming();
    }
    // Example: 2 s over 10 runs gives 2e6 / (25000 × 10) = 8 µs per evaluation.
    state.counters["us_per_eval"] = summary.seconds * 1e6 / (double(maxEvaluations) * summary.hypervolumes.size());
}

void BM_NSGAII(benchmark::State& state) { measure(state, ours, runOurs); }
void BM_PagmoNSGA2(benchmark::State& state) { measure(state, peer, runPeer); }

BENCHMARK(BM_NSGAII)->Iterations(runs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PagmoNSGA2)->Iterations(runs)->Unit(benchmark::kMillisecond);

void printSummary(const char* name, const Summary& summary) {
    const std::vector<double>& hv = summary.hypervolumes;
    double mean = 0.0;
    for (double v : hv) {
        mean += v;
    }
    // hv is never empty here, because main returns early when either summary is empty, for
    // instance when a benchmark filter skipped one of them.
    mean /= hv.size();
    std::printf("%-8s %8.3f us/eval   hypervolume mean %.5f  min %.5f  max %.5f  (%zu runs)\n", name,
                summary.seconds * 1e6 / (double(maxEvaluations) * hv.size()), mean,
                *std::min_element(hv.begin(), hv.end()), *std::max_element(hv.begin(), hv.end()), hv.size());
}
}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (ours.hypervolumes.empty() || peer.hypervolumes.empty()) {
        return 0;
    }
    std::printf("\nZDT1, N = %d, %d evaluations, reference point (1.1, 1.1); the ideal front gives 0.87667\n",
                populationSize, maxEvaluations);
    printSummary("NSGAII", ours);
    printSummary("pagmo", peer);
    // This compares mean seconds per run. Both budgets are 25,000 evaluations, so it equals the
    // ratio of the µs/eval figures.
    std::printf("time ratio NSGAII / pagmo: %.3f\n", (ours.seconds / ours.hypervolumes.size()) /
                                                      (peer.seconds / peer.hypervolumes.size()));
    return 0;
}
