#include "optimisation/indicators/Hypervolume.h"
#include "tests/support/SphereFront.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

// One Hypervolume shared by several threads, as a program that scores result files in parallel
// shares it: an instance holds no mutable state beyond its MetricsUtil. Run again under
// ThreadSanitizer (label "threads").
namespace {
using Point = std::vector<double>;
using Front = std::vector<Point>;
using kovatest::sphereFront;

std::uint64_t bits(double value) {
    std::uint64_t result;
    std::memcpy(&result, &value, sizeof result);
    return result;
}

// Each call gets its own array of pointers to the shared rows: the calls rearrange the array only.
double measure(Hypervolume& hv, Front& front) {
    std::vector<double*> rows;
    for (Point& point : front) rows.push_back(point.data());
    return hv.calculateHypervolume(rows.data(), static_cast<int>(rows.size()),
                                   static_cast<int>(front.front().size()));
}

// 4 threads measure 200 fronts of 2 to 5 objectives and of many sizes, and one of three objectives
// from the dimension-sweep switch on, with one object at once. Each thread starts at another front,
// so that fronts of different sizes and numbers of objectives are measured at the same time. Every
// value equals, bit for bit, that of the same object on one thread.
TEST(HypervolumeThreadsTest, OneObjectMeasuresOnSeveralThreadsAsOnOne) {
    std::mt19937 random(19);
    std::vector<Front> fronts;
    for (int i = 0; i < 200; ++i) {
        int m = 2 + i % 4;
        fronts.push_back(sphereFront(random, 1 + (i * 37) % (m == 5 ? 60 : 250), m));
    }
    fronts.push_back(sphereFront(random, Hypervolume::dimensionSweepFrom + 100, 3));

    Hypervolume shared;
    std::vector<double> expected;
    for (Front& front : fronts) expected.push_back(measure(shared, front));

    const int threadCount = 4;
    std::atomic<int> started{0};
    std::vector<std::vector<double>> measured(threadCount, std::vector<double>(fronts.size()));
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t)
        threads.emplace_back([&, t] {
            // All threads begin together.
            started.fetch_add(1);
            while (started.load() < threadCount) std::this_thread::yield();
            for (std::size_t k = 0; k < fronts.size(); ++k) {
                std::size_t i = (k + t * fronts.size() / threadCount) % fronts.size();
                measured[t][i] = measure(shared, fronts[i]);
            }
        });
    for (std::thread& thread : threads) thread.join();

    for (int t = 0; t < threadCount; ++t)
        for (std::size_t i = 0; i < fronts.size(); ++i)
            EXPECT_EQ(bits(measured[t][i]), bits(expected[i]))
                << "thread " << t << ", front " << i << " (" << fronts[i].size() << " points, "
                << fronts[i].front().size() << " objectives): " << measured[t][i] << " against " << expected[i];
}
}  // namespace
