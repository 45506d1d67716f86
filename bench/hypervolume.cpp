// Hypervolume of one front three ways: ours, the literal slicing sweep, and pagmo's exact
// hypervolume. Prints the times, then the values, the times beside pagmo's and their ratios.
// Three objectives run at 1 000, 10 000, 30 000 and 100 000 points, ours and pagmo's timed in
// three alternating rounds and compared by their medians. The literal sweep runs in two and three
// objectives up to 10 000 points (it takes seconds there, and grows as n^3): where ours regroups the
// sum (Hypervolume.h), the column "= literal" gives the relative difference instead of "bitwise".
#include "optimisation/indicators/Hypervolume.h"
#include "tests/optimisation/indicators/LiteralSweep.h"

#include <benchmark/benchmark.h>
#include <pagmo/utils/hypervolume.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {
using Point = std::vector<double>;

// Points on the positive unit sphere or on the unit simplex (coordinates summing to 1, drawn
// uniformly): in both no point dominates another, so every point is on the front.
std::vector<Point> makeFront(const std::string& shape, int n, int m, unsigned seed) {
    std::mt19937 random(seed);
    std::normal_distribution<double> normal;
    std::exponential_distribution<double> exponential;
    std::vector<Point> front(n, Point(m));
    for (Point& point : front) {
        double norm = 0.0;
        for (double& v : point) {
            if (shape == "sphere") {
                v = std::fabs(normal(random));
                norm += v * v;
            } else {
                v = exponential(random);
                norm += v;
            }
        }
        if (shape == "sphere") norm = std::sqrt(norm);
        for (double& v : point) v /= norm;
    }
    return front;
}

struct Case {
    std::string name;
    int numberOfObjectives;
    bool hasLiteral;
    int rounds;
    std::vector<Point> front;
    std::vector<Point> negated;  // pagmo minimises against a reference point
    std::vector<double*> rows;
    double ours = 0.0, literal = 0.0, pagmo = 0.0;
};

double measureOurs(const Case& c) {
    std::vector<double*> points = c.rows;  // the sweep rearranges the array: each run starts unsorted
    return Hypervolume().calculateHypervolume(points.data(), static_cast<int>(points.size()), c.numberOfObjectives);
}

double measureLiterally(const Case& c) {
    std::vector<double*> points = c.rows;
    Hypervolume hv;
    return kovatest::literalHypervolume(hv, points.data(), static_cast<int>(points.size()), c.numberOfObjectives);
}

double measureWithPagmo(const pagmo::hypervolume& hv, int numberOfObjectives) {
    return hv.compute(std::vector<double>(numberOfObjectives, 0.0));
}

// Keeps the CPU times per iteration, in milliseconds, of each benchmark name: one per round.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    RecordingReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) milliseconds[run.benchmark_name()].push_back(run.GetAdjustedCPUTime());
        ConsoleReporter::ReportRuns(runs);
    }
    // The median of a name's rounds, or a negative value when it did not run (filtered out).
    double median(const std::string& name) const {
        auto found = milliseconds.find(name);
        if (found == milliseconds.end()) return -1.0;
        std::vector<double> times = found->second;
        std::sort(times.begin(), times.end());
        std::size_t middle = times.size() / 2;
        return times.size() % 2 == 1 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
    }
    std::map<std::string, std::vector<double>> milliseconds;
};
}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::vector<Case> cases;
    auto addCase = [&](const std::string& shape, int m, int n) {
        Case c;
        c.name = std::to_string(m) + "obj/" + shape + "/" + std::to_string(n);
        c.numberOfObjectives = m;
        c.hasLiteral = m <= 3 && n <= 10000;
        c.rounds = m == 3 ? 3 : 1;
        c.front = makeFront(shape, n, m, 1000u * m + n + (shape == "sphere" ? 0 : 7));
        cases.push_back(c);
    };
    for (int n : {1000, 10000}) addCase("sphere", 2, n);
    for (int n : {1000, 10000, 30000, 100000}) addCase("sphere", 3, n);
    for (int m : {5, 6})
        for (const char* shape : {"sphere", "simplex"})
            for (int n : {1000, 10000}) addCase(shape, m, n);
    for (Case& c : cases) {
        for (Point& point : c.front) c.rows.push_back(point.data());
        for (const Point& point : c.front) {
            Point negated;
            for (double v : point) negated.push_back(-v);
            c.negated.push_back(negated);
        }
    }

    // Each benchmark keeps the value of its last run, so the slow peer runs only while timed. The
    // rounds of ours and pagmo's take turns, so a disturbance of the machine falls on both.
    for (Case& c : cases) {
        for (int round = 0; round < c.rounds; ++round) {
            benchmark::RegisterBenchmark(("ours/" + c.name).c_str(), [&c](benchmark::State& state) {
                for (auto _ : state) benchmark::DoNotOptimize(c.ours = measureOurs(c));
            })->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("pagmo/" + c.name).c_str(), [&c](benchmark::State& state) {
                pagmo::hypervolume hv(c.negated, false);
                for (auto _ : state) benchmark::DoNotOptimize(c.pagmo = measureWithPagmo(hv, c.numberOfObjectives));
            })->Unit(benchmark::kMillisecond);
        }
        if (c.hasLiteral)
            benchmark::RegisterBenchmark(("literal/" + c.name).c_str(), [&c](benchmark::State& state) {
                for (auto _ : state) benchmark::DoNotOptimize(c.literal = measureLiterally(c));
            })->Unit(benchmark::kMillisecond);
    }
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\n%-20s %-22s %-22s %-11s %-9s %-12s %-12s %-11s %-12s\n", "front", "ours", "pagmo", "|rel. diff|",
                "= literal", "ours ms", "pagmo ms", "ours/pagmo", "literal/ours");
    for (const Case& c : cases) {
        double time = reporter.median("ours/" + c.name);
        double peerTime = reporter.median("pagmo/" + c.name);
        if (time < 0 || peerTime < 0) continue;  // filtered out
        double literalTime = reporter.median("literal/" + c.name);
        bool hasLiteral = literalTime >= 0;
        char equalsLiteral[16] = "-";
        if (hasLiteral && c.ours == c.literal) std::snprintf(equalsLiteral, sizeof equalsLiteral, "bitwise");
        if (hasLiteral && c.ours != c.literal)
            std::snprintf(equalsLiteral, sizeof equalsLiteral, "%.1e", std::fabs(c.ours - c.literal) / c.literal);
        std::printf("%-20s %-22.17g %-22.17g %-11.2e %-9s %-12.2f %-12.2f %-11.2f ", c.name.c_str(), c.ours, c.pagmo,
                    std::fabs(c.ours - c.pagmo) / c.pagmo, equalsLiteral, time, peerTime, time / peerTime);
        if (hasLiteral)
            std::printf("%-12.1f\n", literalTime / time);
        else
            std::printf("%-12s\n", "-");
    }
    benchmark::Shutdown();
    return 0;
}
