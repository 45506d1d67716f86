// The experiment runner's speed-up: one experiment of 16 NSGAII tasks (ZDT1, 30 variables, N = 100,
// 25,000 evaluations, SBX 0.9/20, polynomial mutation 1/30 and 20, binary tournament) on 1, 2, 4
// and 8 worker threads, result files included. Each task seeds its thread from its task index, so
// every thread count does the same work. Wall-clock time per experiment; afterwards the program
// prints the speed-up over one thread and the parallel efficiency.
#include "optimisation/algorithms/NSGAII.h"
#include "optimisation/experiments/ExperimentExecution.h"

#include <BinaryTournament2.h>
#include <PolynomialMutation.h>
#include <PseudoRandom.h>
#include <SBXCrossover.h>
#include <ZDT1.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <thread>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

const int tasks = 16;

// NSGAII that owns its operators and parameter values, so the runner's delete frees them.
class OwningNSGAII : public NSGAII {
public:
    OwningNSGAII()
        : NSGAII(new ZDT1(30)),
          crossover({{"probability", &crossoverProbability}, {"distributionIndex", &distributionIndex}}),
          mutation({{"probability", &mutationProbability}, {"distributionIndex", &distributionIndex}}),
          selection({}) {
        setInputParameter("populationSize", &populationSize);
        setInputParameter("maxEvaluations", &maxEvaluations);
        addOperator("crossover", &crossover);
        addOperator("mutation", &mutation);
        addOperator("selection", &selection);
    }

private:
    int populationSize = 100;
    int maxEvaluations = 25000;
    double crossoverProbability = 0.9;
    double mutationProbability = 1.0 / 30.0;
    double distributionIndex = 20.0;
    SBXCrossover crossover;
    PolynomialMutation mutation;
    BinaryTournament2 selection;
};

class NSGAIIExperiment : public ExperimentExecution {
public:
    Algorithm* createAlgorithmForTask(std::string, int, int taskIndex) override {
        PseudoRandom::setSeed(static_cast<std::uint64_t>(taskIndex) + 1);
        taskAlgorithms[taskIndex] = new OwningNSGAII();
        return taskAlgorithms[taskIndex];
    }
};

std::map<int, double> secondsPerExperiment;

void experimentOnThreads(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    const fs::path directory = fs::temp_directory_path() / ("kova-bench-experiment-" + std::to_string(getpid()));
    double seconds = 0.0;
    for (auto _ : state) {
        NSGAIIExperiment experiment;
        experiment.experimentDirectory = directory.string();
        experiment.problemList = {"ZDT1"};
        experiment.algorithmNameList = {"NSGAII"};
        experiment.independentRuns = tasks;
        // The runner's lines go to /dev/null, below std::cout, which the workers share.
        std::cout.flush();
        const int console = dup(STDOUT_FILENO);
        const int sink = open("/dev/null", O_WRONLY);
        dup2(sink, STDOUT_FILENO);
        close(sink);
        const auto start = std::chrono::steady_clock::now();
        experiment.runExperiment(threads);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::cout.flush();
        dup2(console, STDOUT_FILENO);
        close(console);
    }
    fs::remove_all(directory);
    secondsPerExperiment[threads] = seconds / static_cast<double>(state.iterations());
    state.counters["tasks"] = tasks;
}
}  // namespace

BENCHMARK(experimentOnThreads)
    ->Arg(1)->Arg(2)->Arg(4)->Arg(8)
    ->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (secondsPerExperiment.count(1) == 1) {
        const double serial = secondsPerExperiment[1];
        std::printf("\n%d NSGAII tasks, %u hardware threads\nthreads  seconds  speed-up  efficiency\n", tasks,
            std::thread::hardware_concurrency());
        for (const auto& [threads, seconds] : secondsPerExperiment) {
            std::printf("%7d  %7.2f  %7.2fx  %9.0f%%\n", threads, seconds, serial / seconds,
                100.0 * serial / seconds / threads);
        }
    }
    return 0;
}
