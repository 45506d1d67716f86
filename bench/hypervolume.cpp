// Hypervolume of one front three ways: our sweep, the literal slicing sweep it must equal bit for
// bit up to four objectives, and pagmo's exact hypervolume. Prints the times, then the values, the
// times beside pagmo's and their ratios. The literal sweep runs only in two and three objectives:
// from five objectives on it does not finish on these sizes (its agreement is checked in the tests).
#include "optimisation/indicators/Hypervolume.h"
#include "tests/optimisation/indicators/LiteralSweep.h"

#include <benchmark/benchmark.h>
#include <pagmo/utils/hypervolume.hpp>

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

// Keeps each benchmark's CPU time per iteration, in milliseconds.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    RecordingReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) milliseconds[run.benchmark_name()] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> milliseconds;
};
}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::vector<Case> cases;
    auto addCase = [&](const std::string& shape, int m, int n) {
        Case c;
        c.name = std::to_string(m) + "obj/" + shape + "/" + std::to_string(n);
        c.numberOfObjectives = m;
        c.hasLiteral = m <= 3;
        c.front = makeFront(shape, n, m, 1000u * m + n + (shape == "sphere" ? 0 : 7));
        cases.push_back(c);
    };
    for (int m : {2, 3})
        for (int n : {1000, 10000}) addCase("sphere", m, n);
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

    // Each benchmark keeps the value of its last run, so the slow peer runs only while timed.
    for (Case& c : cases) {
        benchmark::RegisterBenchmark(("ours/" + c.name).c_str(), [&c](benchmark::State& state) {
            for (auto _ : state) benchmark::DoNotOptimize(c.ours = measureOurs(c));
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("pagmo/" + c.name).c_str(), [&c](benchmark::State& state) {
            pagmo::hypervolume hv(c.negated, false);
            for (auto _ : state) benchmark::DoNotOptimize(c.pagmo = measureWithPagmo(hv, c.numberOfObjectives));
        })->Unit(benchmark::kMillisecond);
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
        auto time = reporter.milliseconds.find("ours/" + c.name);
        auto peerTime = reporter.milliseconds.find("pagmo/" + c.name);
        if (time == reporter.milliseconds.end() || peerTime == reporter.milliseconds.end()) continue;  // filtered out
        auto literalTime = reporter.milliseconds.find("literal/" + c.name);
        bool hasLiteral = literalTime != reporter.milliseconds.end();
        std::printf("%-20s %-22.17g %-22.17g %-11.2e %-9s %-12.1f %-12.1f %-11.2f ", c.name.c_str(), c.ours, c.pagmo,
                    std::fabs(c.ours - c.pagmo) / c.pagmo,
                    !hasLiteral ? "-" : c.ours == c.literal ? "bitwise" : "DIFFERS",
                    time->second, peerTime->second, time->second / peerTime->second);
        if (hasLiteral)
            std::printf("%-12.1f\n", literalTime->second / time->second);
        else
            std::printf("%-12s\n", "-");
    }
    benchmark::Shutdown();
    return 0;
}
