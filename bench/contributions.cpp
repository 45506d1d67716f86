// Exclusive hypervolume contributions of every point of one front, three ways: our FastHypervolume
// (from a SolutionSet, as FastSMSEMOA calls it), pagmo's exact contributions, and the leave-one-out
// definition measured with our Hypervolume (what SMSEMOA does per step). Prints the times, then
// the ratios and how far the values lie apart on the front's scale.
#include "optimisation/indicators/Hypervolume.h"
#include "tests/support/SphereFront.h"

#include <FastHypervolume.h>
#include <Solution.h>
#include <SolutionSet.h>

#include <benchmark/benchmark.h>
#include <pagmo/utils/hypervolume.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {
using Point = std::vector<double>;
const double offset = 0.1;

// Points on the positive unit sphere: no point dominates another, so every point contributes.
std::vector<Point> sphereFront(int n, int m, unsigned seed) {
    std::mt19937 random(seed);
    return kovatest::sphereFront(random, n, m);
}

struct Case {
    std::string name;
    int numberOfObjectives;
    std::vector<Point> front;
    Point reference;  // offset beyond the front's worst values, where FastHypervolume puts it
    SolutionSet set;
    std::vector<double> ours, pagmo, literal;
};

std::vector<double> measureOurs(Case& c) {
    FastHypervolume(offset).computeHVContributions(&c.set);
    std::vector<double> result;
    for (int i = 0; i < c.set.size(); ++i) result.push_back(c.set.get(i)->getCrowdingDistance());
    return result;
}

std::vector<double> measureLiterally(const Case& c) {
    const int n = static_cast<int>(c.front.size());
    const int m = c.numberOfObjectives;
    std::vector<Point> boxes;
    for (const Point& p : c.front) {
        Point box;
        for (int k = 0; k < m; ++k) box.push_back(c.reference[k] - p[k]);
        boxes.push_back(box);
    }
    Hypervolume hv;
    auto volumeWithout = [&](int skipped) {
        std::vector<double*> rows;
        for (int j = 0; j < n; ++j)
            if (j != skipped) rows.push_back(boxes[j].data());
        return hv.calculateHypervolume(rows.data(), static_cast<int>(rows.size()), m);
    };
    const double total = volumeWithout(-1);
    std::vector<double> result;
    for (int i = 0; i < n; ++i) result.push_back(total - volumeWithout(i));
    return result;
}

// Largest difference between two lists of contributions, relative to the box between the front's
// best values and the reference point.
double largestDifference(const Case& c, const std::vector<double>& a, const std::vector<double>& b) {
    double scale = 1.0;
    for (int k = 0; k < c.numberOfObjectives; ++k) {
        double best = c.reference[k];
        for (const Point& p : c.front) best = std::min(best, p[k]);
        scale *= c.reference[k] - best;
    }
    double largest = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) largest = std::max(largest, std::fabs(a[i] - b[i]) / scale);
    return largest;
}

// Keeps each benchmark's CPU time per iteration, in microseconds.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    RecordingReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) microseconds[run.benchmark_name()] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> microseconds;
};
}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::deque<Case> cases;  // the benchmarks keep references to the cases
    for (int m : {2, 3})
        for (int n : {51, 101, 201}) {
            Case& c = cases.emplace_back();
            c.name = std::to_string(m) + "obj/" + std::to_string(n);
            c.numberOfObjectives = m;
            c.front = sphereFront(n, m, 100u * m + n);
            c.reference.assign(m, 0.0);
            for (const Point& p : c.front) {
                Solution* solution = new Solution(m);
                for (int k = 0; k < m; ++k) {
                    solution->setObjective(k, p[k]);
                    c.reference[k] = std::max(c.reference[k], p[k]);
                }
                c.set.add(solution);
            }
            for (double& r : c.reference) r += offset;
            c.ours = measureOurs(c);
            c.pagmo = pagmo::hypervolume(c.front, false).contributions(c.reference);
            c.literal = measureLiterally(c);
        }

    for (Case& c : cases) {
        benchmark::RegisterBenchmark(("ours/" + c.name).c_str(), [&c](benchmark::State& state) {
            for (auto _ : state) benchmark::DoNotOptimize(measureOurs(c));
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("pagmo/" + c.name).c_str(), [&c](benchmark::State& state) {
            // Built once outside the loop: pagmo's own copy of the points is not timed.
            pagmo::hypervolume hv(c.front, false);
            for (auto _ : state) benchmark::DoNotOptimize(hv.contributions(c.reference));
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("leave-one-out/" + c.name).c_str(), [&c](benchmark::State& state) {
            for (auto _ : state) benchmark::DoNotOptimize(measureLiterally(c));
        })->Unit(benchmark::kMicrosecond);
    }
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\n%-10s %-12s %-12s %-11s %-15s %-16s %-17s\n", "front", "ours (us)", "pagmo (us)", "ours/pagmo",
                "leave-1-out/ours", "|ours-pagmo|", "|ours-leave-1-out|");
    for (const Case& c : cases) {
        const double ours = reporter.microseconds["ours/" + c.name];
        const double pagmo = reporter.microseconds["pagmo/" + c.name];
        const double literal = reporter.microseconds["leave-one-out/" + c.name];
        std::printf("%-10s %-12.2f %-12.2f %-11.2f %-15.1f %-16.2e %-17.2e\n", c.name.c_str(), ours, pagmo,
                    pagmo > 0 ? ours / pagmo : 0.0, ours > 0 ? literal / ours : 0.0,
                    largestDifference(c, c.ours, c.pagmo), largestDifference(c, c.ours, c.literal));
    }
    std::printf("(differences relative to the box between the front's best values and the reference point)\n");
    benchmark::Shutdown();
    return 0;
}
