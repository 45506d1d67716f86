// Hypervolume of one front three ways: our sweep, the literal slicing sweep it must equal bit for
// bit, and pagmo's exact hypervolume. Prints the times, then the values and the time ratios.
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

// Points on the positive unit sphere: no point dominates another, so every point is on the front.
std::vector<Point> sphereFront(int n, int m, unsigned seed) {
    std::mt19937 random(seed);
    std::normal_distribution<double> normal;
    std::vector<Point> front(n, Point(m));
    for (Point& point : front) {
        double norm = 0.0;
        for (double& v : point) {
            v = std::fabs(normal(random));
            norm += v * v;
        }
        for (double& v : point) v /= std::sqrt(norm);
    }
    return front;
}

struct Case {
    std::string name;
    int numberOfObjectives;
    std::vector<Point> front;
    std::vector<Point> negated;  // pagmo minimises against a reference point
    std::vector<double*> rows;
    double ours, literal, pagmo;
};

double measureOurs(Case& c) {
    std::vector<double*> points = c.rows;  // the sweep rearranges the array: each run starts unsorted
    return Hypervolume().calculateHypervolume(points.data(), static_cast<int>(points.size()), c.numberOfObjectives);
}

double measureLiterally(Case& c) {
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
    for (int m : {2, 3})
        for (int n : {1000, 10000}) {
            Case c;
            c.name = std::to_string(m) + "obj/" + std::to_string(n);
            c.numberOfObjectives = m;
            c.front = sphereFront(n, m, 1000u * m + n);
            cases.push_back(c);
        }
    for (Case& c : cases) {
        for (Point& point : c.front) c.rows.push_back(point.data());
        for (const Point& point : c.front) {
            Point negated;
            for (double v : point) negated.push_back(-v);
            c.negated.push_back(negated);
        }
        c.ours = measureOurs(c);
        c.literal = measureLiterally(c);
        c.pagmo = measureWithPagmo(pagmo::hypervolume(c.negated, false), c.numberOfObjectives);
    }

    for (Case& c : cases) {
        benchmark::RegisterBenchmark(("ours/" + c.name).c_str(), [&c](benchmark::State& state) {
            for (auto _ : state) benchmark::DoNotOptimize(measureOurs(c));
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("pagmo/" + c.name).c_str(), [&c](benchmark::State& state) {
            pagmo::hypervolume hv(c.negated, false);
            for (auto _ : state) benchmark::DoNotOptimize(measureWithPagmo(hv, c.numberOfObjectives));
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("literal/" + c.name).c_str(), [&c](benchmark::State& state) {
            for (auto _ : state) benchmark::DoNotOptimize(measureLiterally(c));
        })->Unit(benchmark::kMillisecond);
    }
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\n%-10s %-22s %-22s %-9s %-12s %-14s %-14s\n", "front", "ours", "pagmo", "= literal",
                "|rel. diff|", "ours/pagmo", "literal/ours");
    for (const Case& c : cases) {
        double ours = reporter.milliseconds["ours/" + c.name];
        double pagmo = reporter.milliseconds["pagmo/" + c.name];
        double literal = reporter.milliseconds["literal/" + c.name];
        std::printf("%-10s %-22.17g %-22.17g %-9s %-12.2e %-14.2f %-14.1f\n", c.name.c_str(), c.ours, c.pagmo,
                    c.ours == c.literal ? "bitwise" : "DIFFERS", std::fabs(c.ours - c.pagmo) / c.pagmo,
                    pagmo > 0 ? ours / pagmo : 0.0, ours > 0 ? literal / ours : 0.0);
    }
    benchmark::Shutdown();
    return 0;
}
