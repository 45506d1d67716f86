// SMSEMOA and FastSMSEMOA on ZDT1 with 100 members and 25,000 evaluations: CPU time of one run and
// the final front's hypervolume against the reference point (1.1, 1.1).
// NSGAII runs the same problem, budget and variation beside them as the baseline: the program ends
// with each S-metric algorithm's time per run as a multiple of NSGAII's, timed in the same run.
// The ratios compare each algorithm's fastest of five runs, the one a shared machine disturbed least.
#include "optimisation/algorithms/FastSMSEMOA.h"
#include "optimisation/algorithms/NSGAII.h"
#include "optimisation/algorithms/SMSEMOA.h"
#include "optimisation/indicators/Hypervolume.h"
#include "tests/optimisation/algorithms/StepScript.h"

#include <BinaryTournament2.h>
#include <ProblemFactory.h>
#include <PseudoRandom.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace {
using Front = std::vector<std::vector<double>>;

// The final front's hypervolume against (1.1, ..., 1.1).
double frontHypervolume(const Front& front) {
    std::vector<std::vector<double>> boxes;
    for (const std::vector<double>& point : front) {
        std::vector<double> box;
        for (double v : point) box.push_back(1.1 - v);
        if (*std::min_element(box.begin(), box.end()) > 0) boxes.push_back(box);
    }
    std::vector<double*> rows;
    for (std::vector<double>& box : boxes) rows.push_back(box.data());
    return Hypervolume().calculateHypervolume(rows.data(), static_cast<int>(rows.size()),
                                              front.empty() ? 0 : static_cast<int>(front[0].size()));
}

// CPU seconds of the fastest ZDT1 run of each algorithm, for the closing ratios.
std::map<std::string, double> secondsPerRun;

// The steady-state algorithms pick two random members; NSGAII its usual binary tournament.
template <class A>
struct Setup;
template <>
struct Setup<SMSEMOA> {
    static constexpr const char* name = "SMSEMOA";
    kovatest::RandomPair selection;
};
template <>
struct Setup<FastSMSEMOA> {
    static constexpr const char* name = "FastSMSEMOA";
    kovatest::RandomPair selection;
};
template <>
struct Setup<NSGAII> {
    static constexpr const char* name = "NSGAII";
    BinaryTournament2 selection{{}};
};

// One seeded run of 100 members and 25,000 evaluations: its CPU seconds, and its final front.
template <class A>
double timedRun(const std::string& problemName, Front& front) {
    Problem* problem = ProblemFactory::getProblem(problemName);
    kovatest::SeededRunInputs inputs(100, 25000, 1.0 / problem->getNumberOfVariables());
    Setup<A> setup;
    PseudoRandom::setSeed(4);
    const std::clock_t start = std::clock();
    A algorithm(problem);
    inputs.configure(algorithm, &setup.selection);
    SolutionSet* result = algorithm.execute();
    const double seconds = double(std::clock() - start) / CLOCKS_PER_SEC;
    front = result->writeObjectivesToMatrix();
    delete result;
    return seconds;
}

template <class A>
void runOnZDT1(benchmark::State& state) {
    Front front;
    double fastest = 0.0;
    for (auto _ : state) {
        const double seconds = timedRun<A>("ZDT1", front);
        if (fastest == 0.0 || seconds < fastest) fastest = seconds;
    }
    state.counters["hypervolume"] = frontHypervolume(front);
    secondsPerRun[Setup<A>::name] = fastest;
}

// FastSMSEMOA beside SMSEMOA on ZDT1 and on DTLZ2 (3 objectives): each iteration runs both and times
// each, so the ratio comes from one run. Counters: seconds of each, FastSMSEMOA's time over
// SMSEMOA's, each final front's hypervolume, and sameFront 1 when both final fronts are equal bit
// for bit.
void fastBesideSMSEMOA(benchmark::State& state, const std::string& problemName) {
    double plainSeconds = 0.0, fastSeconds = 0.0;
    Front plain, fast;
    for (auto _ : state) {
        plainSeconds += timedRun<SMSEMOA>(problemName, plain);
        fastSeconds += timedRun<FastSMSEMOA>(problemName, fast);
    }
    const auto perRun = benchmark::Counter::kAvgIterations;
    state.counters["SMSEMOA_s"] = benchmark::Counter(plainSeconds, perRun);
    state.counters["FastSMSEMOA_s"] = benchmark::Counter(fastSeconds, perRun);
    state.counters["Fast/SMSEMOA"] = fastSeconds / plainSeconds;
    state.counters["hv_SMSEMOA"] = frontHypervolume(plain);
    state.counters["hv_FastSMSEMOA"] = frontHypervolume(fast);
    state.counters["sameFront"] = plain == fast;
}
}  // namespace

BENCHMARK_TEMPLATE(runOnZDT1, NSGAII)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_TEMPLATE(runOnZDT1, SMSEMOA)->Unit(benchmark::kSecond)->Iterations(5);
BENCHMARK_TEMPLATE(runOnZDT1, FastSMSEMOA)->Unit(benchmark::kSecond)->Iterations(5);
BENCHMARK_CAPTURE(fastBesideSMSEMOA, ZDT1, std::string("ZDT1"))->Unit(benchmark::kSecond)->Iterations(3);
BENCHMARK_CAPTURE(fastBesideSMSEMOA, DTLZ2_3obj, std::string("DTLZ2"))->Unit(benchmark::kSecond)->Iterations(3);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (secondsPerRun.count("NSGAII") != 0) {
        const double baseline = secondsPerRun["NSGAII"];
        std::printf("\nZDT1, N = 100, 25000 evaluations, fastest run: NSGAII %.4f CPU s\n", baseline);
        for (const char* name : {"SMSEMOA", "FastSMSEMOA"})
            if (secondsPerRun.count(name) != 0)
                std::printf("%-12s %8.4f CPU s, %6.2fx NSGAII\n", name, secondsPerRun[name],
                            secondsPerRun[name] / baseline);
    }
    return 0;
}
