// Time of one evaluation of each of the 25 CEC 2005 functions at D = 10 and D = 50, built through
// Benchmark's factory with its default relative data paths. Noise stays on, as in an optimisation
// run.
#include "optimisation/problems/Benchmark.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {
void evaluate(benchmark::State& state, int number, int dimension) {
    Benchmark suite;
    std::unique_ptr<BenchmarkFunction> function(suite.testFunctionFactory(number, dimension));
    // A fixed point inside every function's search range.
    std::mt19937 engine(2005);
    std::uniform_real_distribution<double> uniform(-0.5, 0.5);
    std::vector<double> x(dimension);
    for (double& value : x) value = uniform(engine);
    for (auto _ : state) {
        benchmark::DoNotOptimize(function->f(x.data()));
    }
}
}  // namespace

int main(int argc, char** argv) {
    // The default paths "../../data/..." resolve from any folder two levels below the repository
    // root; the support data's own folder is one, wherever the program was started.
    std::filesystem::current_path(KOVA_DATA_DIR "/cec2005CompetitionResources");
    for (int dimension : {10, 50}) {
        for (int number = 1; number <= Benchmark::NUM_TEST_FUNC; ++number) {
            const std::string name = (number < 10 ? "F0" : "F") + std::to_string(number) + "/D" +
                                     std::to_string(dimension);
            benchmark::RegisterBenchmark(name.c_str(), evaluate, number, dimension)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
