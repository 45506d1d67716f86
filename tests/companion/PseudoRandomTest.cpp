/*
 * Tests PseudoRandom's seeding, its per-thread generators, the ranges of randDouble and randInt,
 * randSphere, and Script. A seed reproduces a sequence, and each thread's generator is
 * independent. A Script lasts for its scope and feeds its values in [0, 1), in order, to every
 * kind of draw. Scripts nest, with the innermost taking precedence, and they leave the seeded
 * generator where it was. Exhausting a script or giving it a value outside [0, 1) ends the
 * process.
 */
#include <PseudoRandom.h>

#include "tests/support/Fatal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

namespace {
// Takes count successive values from the calling thread's generator.
std::vector<double> draws(int count) {
    std::vector<double> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(PseudoRandom::randDouble());
    }
    return values;
}

TEST(PseudoRandomTest, SameSeedGivesSameSequence) {
    PseudoRandom::setSeed(42);
    const std::vector<double> first = draws(5);
    PseudoRandom::setSeed(42);
    EXPECT_EQ(draws(5), first);
    PseudoRandom::setSeed(43);
    EXPECT_NE(draws(5), first);
}

TEST(PseudoRandomTest, EachThreadHasItsOwnGenerator) {
    PseudoRandom::setSeed(7);
    const std::vector<double> expected = draws(100);
    // The main thread is reseeded so its own sequence starts over while the other thread runs.
    PseudoRandom::setSeed(7);
    std::vector<double> inThread;
    std::thread other([&inThread] {
        PseudoRandom::setSeed(7);
        inThread = draws(100);
    });
    // Draws on this thread while the other runs do not disturb either sequence.
    const std::vector<double> here = draws(100);
    other.join();
    EXPECT_EQ(inThread, expected);
    EXPECT_EQ(here, expected);
}

TEST(PseudoRandomTest, DrawsStayInTheirRangesAndIntegersReachBothEnds) {
    PseudoRandom::setSeed(1);
    bool hasLow = false;
    bool hasHigh = false;
    // randDouble ranges are half-open, and randInt includes both ends; 2000 draws over four
    // integers reach -1 and 2 under this seed.
    for (int i = 0; i < 2000; ++i) {
        const double u = PseudoRandom::randDouble();
        ASSERT_TRUE(u >= 0.0 && u < 1.0);
        const double v = PseudoRandom::randDouble(-2.0, 3.0);
        ASSERT_TRUE(v >= -2.0 && v < 3.0);
        const int k = PseudoRandom::randInt(-1, 2);
        ASSERT_TRUE(k >= -1 && k <= 2);
        hasLow = hasLow || k == -1;
        hasHigh = hasHigh || k == 2;
    }
    EXPECT_TRUE(hasLow);
    EXPECT_TRUE(hasHigh);
}

TEST(PseudoRandomTest, ScriptedValuesMapOntoEveryKindOfDraw) {
    const double largest = std::nextafter(1.0, 0.0);
    PseudoRandom::Script script({0.25, 0.5, 0.0, largest, largest, PseudoRandom::Script::forInt(3, 1, 5), 0.7});
    EXPECT_EQ(PseudoRandom::randDouble(), 0.25);
    // 2 + 0.5·(4 − 2) = 3.
    EXPECT_EQ(PseudoRandom::randDouble(2.0, 4.0), 3.0);
    // 0.0 maps to the low end, and the largest value below 1 maps to the high end, 9.
    EXPECT_EQ(PseudoRandom::randInt(4, 9), 4);
    EXPECT_EQ(PseudoRandom::randInt(4, 9), 9);
    // 1 + (1 - 2^-53) rounds to 2: the draw is kept below the top of the range.
    EXPECT_LT(PseudoRandom::randDouble(1.0, 2.0), 2.0);
    EXPECT_EQ(PseudoRandom::randInt(1, 5), 3);
    EXPECT_EQ(PseudoRandom::randInt(5, 1), 5);  // an empty range gives lo and still takes a value
    // All seven values were taken once each, including the one consumed by the empty range.
    EXPECT_EQ(script.drawsTaken(), 7);
    EXPECT_EQ(script.remaining(), 0);
}

TEST(PseudoRandomTest, ScriptsNestAndLeaveTheGeneratorAlone) {
    PseudoRandom::setSeed(9);
    const std::vector<double> expected = draws(3);
    PseudoRandom::setSeed(9);
    {
        PseudoRandom::Script outer({0.1, 0.2});
        EXPECT_EQ(PseudoRandom::randDouble(), 0.1);
        {
            PseudoRandom::Script inner({0.9});
            EXPECT_EQ(PseudoRandom::randDouble(), 0.9);
        }
        EXPECT_EQ(PseudoRandom::randDouble(), 0.2);
    }
    // Scripted draws did not advance the generator, so the next three values are the first three
    // after setSeed(9).
    EXPECT_EQ(draws(3), expected);
}

TEST(PseudoRandomTest, SpherePointLiesInTheUnitBall) {
    PseudoRandom::setSeed(3);
    for (int n : {1, 2, 5}) {
        for (int i = 0; i < 200; ++i) {
            // Returns a new array of n coordinates, which the caller frees with delete[].
            double* point = PseudoRandom::randSphere(n);
            double norm = 0.0;
            for (int k = 0; k < n; ++k) {
                norm += point[k] * point[k];
            }
            delete[] point;
            ASSERT_LE(std::sqrt(norm), 1.0);
        }
    }
    // 2n + 1 values per point; none for n = 0.
    PseudoRandom::Script script({0.5, 0.0, 0.5, 0.0, 0.5, 0.0, 0.25});
    double* point = PseudoRandom::randSphere(3);
    EXPECT_EQ(script.remaining(), 0);
    // Three equal normals give the direction (1, 1, 1)/sqrt(3); radius 0.25^(1/3).
    EXPECT_NEAR(point[0], std::cbrt(0.25) / std::sqrt(3.0), 1e-15);
    delete[] point;
    // The script is exhausted but still in scope, so n = 0 must take no draw and still return an
    // array to delete[].
    delete[] PseudoRandom::randSphere(0);
}

TEST(PseudoRandomDeathTest, ScriptFailuresEndTheProcess) {
    EXPECT_FATAL_ON_STDERR(
        {
            PseudoRandom::Script script({0.5});
            PseudoRandom::randDouble();
            PseudoRandom::randDouble();
        },
        "^PseudoRandom: the scripted sequence is exhausted\n$");
    // 1.0 is rejected because scripted values must be below 1.
    EXPECT_FATAL_ON_STDERR(PseudoRandom::Script({1.0}), "^PseudoRandom::Script: value outside \\[0, 1\\)\n$");
}
}  // namespace
