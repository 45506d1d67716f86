#include "optimisation/indicators/Hypervolume.h"
#include "tests/support/Fatal.h"
#include "tests/support/SphereFront.h"
#include "tests/optimisation/indicators/LiteralSweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {
using Point = std::vector<double>;
using Front = std::vector<Point>;
using kovatest::exactLine;

// A point array over rows that the test owns; each call gets a fresh array in front order.
struct PointArray {
    explicit PointArray(Front& front) {
        for (Point& point : front) rows.push_back(point.data());
    }
    double** get() { return rows.data(); }
    int size() const { return static_cast<int>(rows.size()); }
    std::vector<double*> rows;
};

double measure(Front front, int numberOfObjectives) {
    PointArray array(front);
    return Hypervolume().calculateHypervolume(array.get(), array.size(), numberOfObjectives);
}

double measureLiterally(Front front, int numberOfObjectives) {
    PointArray array(front);
    Hypervolume hv;
    return kovatest::literalHypervolume(hv, array.get(), array.size(), numberOfObjectives);
}

std::uint64_t bits(double value) {
    std::uint64_t result;
    std::memcpy(&result, &value, sizeof result);
    return result;
}

TEST(HypervolumeTest, DominanceNeedsOneStrictlyBetterObjective) {
    Hypervolume hv;
    double a[] = {1, 1}, b[] = {1, 1}, c[] = {1, 2}, d[] = {2, 0}, e[] = {NAN, 2};
    EXPECT_FALSE(hv.dominates(a, b, 2));
    EXPECT_TRUE(hv.dominates(c, a, 2));
    EXPECT_FALSE(hv.dominates(d, a, 2));
    EXPECT_FALSE(hv.dominates(e, a, 2));
    EXPECT_FALSE(hv.dominates(a, e, 2));
    EXPECT_FALSE(hv.dominates(c, a, 0));
}

TEST(HypervolumeTest, FilterAndReductionMoveWhatTheyDropBehindTheCount) {
    Hypervolume hv;
    Front front{{0.3}, {0.5}, {0.3}};
    PointArray array(front);
    EXPECT_EQ(hv.reduceNondominatedSet(array.get(), 3, 0, 0.3), 1);
    EXPECT_EQ(array.rows[0], front[1].data());  // the point swapped into entry 0 was examined again

    Front one{{1, 1}};
    PointArray single(one);
    EXPECT_EQ(hv.filterNondominatedSet(single.get(), 1, 2), 1);

    Front mixed{{0.2, 0.2}, {0.5, 0.5}, {0.9, 0.1}, {0.5, 0.5}, {0.4, 0.1}};
    PointArray filtered(mixed);
    ASSERT_EQ(hv.filterNondominatedSet(filtered.get(), 5, 2), 3);  // equal points both stay
    std::vector<double*> kept(filtered.rows.begin(), filtered.rows.begin() + 3);
    std::sort(kept.begin(), kept.end());
    std::vector<double*> expected{mixed[1].data(), mixed[2].data(), mixed[3].data()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(kept, expected);
}

TEST(HypervolumeTest, LevelIsTheSmallestValueAndNeverNaN) {
    Hypervolume hv;
    Front front{{NAN, 0.7}, {0.0, 0.4}, {2.0, NAN}};
    PointArray array(front);
    EXPECT_EQ(hv.surfaceUnchangedTo(array.get(), 3, 1), 0.4);
    EXPECT_EQ(hv.surfaceUnchangedTo(array.get(), 3, 0), 0.0);
}

TEST(HypervolumeTest, MergeCopiesBothFrontsInOrder) {
    Hypervolume hv;
    Front first{{1, 2, 9}}, second{{3, 4, 9}, {5, 6, 9}};
    PointArray a(first), b(second);
    double** merged = hv.mergeFronts(a.get(), 1, b.get(), 2, 2);
    Front copied;
    for (int i = 0; i < 3; ++i) copied.push_back(Point(merged[i], merged[i] + 2));
    EXPECT_EQ(copied, (Front{{1, 2}, {3, 4}, {5, 6}}));
    EXPECT_NE(merged[0], first[0].data());
    for (int i = 0; i < 3; ++i) delete[] merged[i];
    delete[] merged;
}

// Random sets of a few shapes: spread over the box (mostly dominated points), on a sphere (no point
// dominates another), on a coarse grid (ties and duplicates in every objective), and reaching
// below zero. The seed is fixed so a failure repeats.
Front randomFront(std::mt19937& random, const std::string& shape, int n, int m) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> grid(0, 4);
    if (shape == "sphere") return kovatest::sphereFront(random, n, m);
    Front front(n, Point(m));
    for (Point& point : front) {
        for (double& v : point) {
            if (shape == "box") v = unit(random);
            if (shape == "grid") v = grid(random) * 0.25;
            if (shape == "signed") v = unit(random) * 1.5 - 0.5;
        }
    }
    return front;
}

TEST(HypervolumeTest, EqualsTheLiteralSweepBitForBit) {
    std::mt19937 random(20240611);
    for (int m : {2, 3, 4})
        for (const char* shape : {"box", "sphere", "grid", "signed"})
            for (int n : {1, 2, 3, 7, 40, m < 5 ? 120 : 40}) {
                Front front = randomFront(random, shape, n, m);
                double fast = measure(front, m);
                double literal = measureLiterally(front, m);
                EXPECT_EQ(bits(fast), bits(literal)) << m << " objectives, " << shape << ", " << n << " points: "
                                                     << fast << " against " << literal;
            }
    // Ties in one objective only, on values that are not dyadic, so that a sum taken in another
    // order shows in the last bits: a point below a step of equal objective 0 (it must not become a
    // step of its own), a point replacing a step of equal objective 1, two points on one level.
    for (const Front& front : {Front{{0.2, 0.7, 0.6}, {0.2, 0.4, 0.5}},
                               Front{{0.4, 0.3, 0.6}, {0.7, 0.3, 0.5}, {0.2, 0.9, 0.4}},
                               Front{{0.3, 0.7, 0.6}, {0.6, 0.4, 0.6}, {0.9, 0.1, 0.3}}}) {
        double fast = measure(front, 3);
        double literal = measureLiterally(front, 3);
        EXPECT_EQ(bits(fast), bits(literal)) << "tied front starting (" << front[0][0] << ", " << front[0][1] << ", "
                                             << front[0][2] << "): " << fast << " against " << literal;
    }
}

// One object measures fronts of every size and number of objectives in turn, as an algorithm's steps
// do; the thread keeps the sweep's work arrays between calls, and nothing of one call may reach the
// next.
TEST(HypervolumeTest, ReusedObjectMeasuresAsAFreshOne) {
    std::mt19937 random(31);
    Hypervolume reused;
    for (int n : {120, 3, 40, 1, 120, 7})
        for (int m : {4, 2, 3, 5})
            for (const char* shape : {"sphere", "grid"}) {
                Front front = randomFront(random, shape, n, m);
                PointArray array(front);
                double volume = reused.calculateHypervolume(array.get(), array.size(), m);
                EXPECT_EQ(bits(volume), bits(measure(front, m))) << m << " objectives, " << shape << ", " << n
                                                                 << " points";
            }
}

// From five objectives on the volume is summed in another order, so it may differ in the last bits:
// by 1e-12 relative at most. Values below zero make the sweep's terms cancel, so the tolerance is
// relative to the volume of the values' magnitudes, which is the volume itself where none is negative.
TEST(HypervolumeTest, FromFiveObjectivesAgreesWithTheLiteralSweep) {
    std::mt19937 random(5061);
    for (int m : {5, 6})
        for (const char* shape : {"box", "sphere", "grid", "signed"})
            for (int n : {1, 2, 3, 7, 40, m < 6 ? 120 : 60}) {
                Front front = randomFront(random, shape, n, m);
                Front magnitudes = front;
                for (Point& point : magnitudes)
                    for (double& v : point) v = std::fabs(v);
                double fast = measure(front, m);
                double literal = measureLiterally(front, m);
                EXPECT_NEAR(fast, literal, 1e-12 * measureLiterally(magnitudes, m))
                    << m << " objectives, " << shape << ", " << n << " points";
            }
}

// A three-objective front of n points around a base shape ("sphere": none dominates another;
// "box": most are dominated), each value on a grid of the given step when step > 0 (ties in every
// objective), with exact duplicates, dominated copies and points on the reference boundary (a value
// of 0) among them, in random order.
Front mixedFront(std::mt19937& random, const std::string& base, double step, int n) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    auto onGrid = [&](double v) { return step > 0 ? std::round(v / step) * step : v; };
    Front front = randomFront(random, base, n, 3);
    for (Point& point : front)
        for (double& v : point) v = onGrid(v);
    for (int i = 1; i < n; ++i) {
        double kind = unit(random);
        const Point& earlier = front[std::uniform_int_distribution<int>(0, i - 1)(random)];
        if (kind < 0.1) {
            front[i] = earlier;
        } else if (kind < 0.3) {
            for (int j = 0; j < 3; ++j) front[i][j] = onGrid(earlier[j] * unit(random));
        } else if (kind < 0.4) {
            front[i] = earlier;
            front[i][std::uniform_int_distribution<int>(0, 2)(random)] = 0.0;
        }
    }
    std::shuffle(front.begin(), front.end(), random);
    return front;
}

// Three objectives from Hypervolume::dimensionSweepFrom points on take the dimension sweep, which
// sums the same volume in another order: within 1e-13 relative of the literal sweep. Below the
// switch the value stays the sweep's bit for bit. (A sphere of distinct values is left out here:
// the literal sweep takes seconds on it at these sizes; the cross-check with eaf and the benchmark
// measure one.)
TEST(HypervolumeTest, ThreeObjectivesAgreeWithTheLiteralSweepOnBothSidesOfTheSwitch) {
    const int from = Hypervolume::dimensionSweepFrom;
    std::mt19937 random(2020);
    struct Shape {
        const char* base;
        double step;
    };
    for (Shape shape : {Shape{"sphere", 0.004}, Shape{"box", 0.0}, Shape{"box", 0.01}})
        for (int n : {500, from - 1, from, from + 300}) {
            Front front = mixedFront(random, shape.base, shape.step, n);
            double fast = measure(front, 3);
            double literal = measureLiterally(front, 3);
            if (n < from)
                EXPECT_EQ(bits(fast), bits(literal)) << shape.base << " " << shape.step << ", " << n << " points";
            else
                EXPECT_NEAR(fast, literal, 1e-13 * literal) << shape.base << " " << shape.step << ", " << n << " points";
        }
}

// Above the switch, a value below 0 or an infinite one leaves the volume to the sweep, as before.
TEST(HypervolumeTest, ThreeObjectivesAboveTheSwitchWithValuesOutsideTheDimensionSweepStayTheSweeps) {
    std::mt19937 random(2021);
    for (double odd : {-0.25, std::numeric_limits<double>::infinity()}) {
        Front front = mixedFront(random, "box", 0.01, Hypervolume::dimensionSweepFrom + 10);
        front[17][1] = odd;
        double fast = measure(front, 3);
        double literal = measureLiterally(front, 3);
        EXPECT_EQ(bits(fast), bits(literal)) << odd << ": " << fast << " against " << literal;
    }
}

TEST(HypervolumeTest, OrderAndDuplicatesChangeNoBitAndDominatedPointsNoValue) {
    std::mt19937 random(7);
    for (int m : {2, 3, 4}) {
        Front front = randomFront(random, "sphere", 60, m);
        double volume = measure(front, m);

        Front shuffled = front;
        shuffled.insert(shuffled.end(), front.begin(), front.begin() + 20);
        std::shuffle(shuffled.begin(), shuffled.end(), random);
        EXPECT_EQ(bits(measure(shuffled, m)), bits(volume)) << m << " objectives";

        // Dominated points add slab boundaries, so the sum may round differently in its last bits.
        Front withDominated = front;
        for (int i = 0; i < 30; ++i) {
            Point point = front[i];
            for (double& v : point) v *= 0.9;
            withDominated.push_back(point);
        }
        std::shuffle(withDominated.begin(), withDominated.end(), random);
        EXPECT_NEAR(measure(withDominated, m), volume, 1e-15) << m << " objectives";
    }
}

TEST(HypervolumeTest, PointWithNaNAddsNothingToTheIndicator) {
    // Regression: the inversion drops a NaN value, and the short point was read past its end.
    Front reference{{0, 1}, {1, 0}};
    EXPECT_EQ(Hypervolume().hypervolume({{0.5, 0.5}, {NAN, 0.1}, {0.2, NAN}}, reference, 2), 0.25);
}

struct HypervolumeFatalCase {
    std::string name;
    std::function<void(Hypervolume&)> call;
    std::string message;
};

class HypervolumeDeathTest : public ::testing::TestWithParam<HypervolumeFatalCase> {};

TEST_P(HypervolumeDeathTest, EndsTheProcessWithAMessage) {
    const HypervolumeFatalCase& c = GetParam();
    Hypervolume hv;
    EXPECT_FATAL_ON_STDOUT(c.call(hv), exactLine(c.message));
}

Front square{{0, 1}, {1, 0}};

INSTANTIATE_TEST_SUITE_P(Refused, HypervolumeDeathTest,
    ::testing::ValuesIn(std::vector<HypervolumeFatalCase>{
        {"levelOfEmptyRange", [](Hypervolume& hv) { hv.surfaceUnchangedTo(nullptr, 0, 1); }, "run-time error"},
        // Regression: a NaN in the swept objective is never reduced away, and the sweep looped forever.
        {"nanInSweptObjective", [](Hypervolume& hv) {
             double a[] = {0.5, NAN}, b[] = {0.2, 0.7};
             double* points[] = {a, b};
             hv.calculateHypervolume(points, 2, 2);
         }, "ERROR: Hypervolume::calculateHypervolume() with a value that is not a number"},
        {"oneObjective", [](Hypervolume& hv) {
             double a[] = {0.5};
             double* points[] = {a};
             hv.calculateHypervolume(points, 1, 1);
         }, "ERROR: Hypervolume::calculateHypervolume() with fewer than two objectives"},
        // Regression: against an empty reference front every front measured 1.0.
        {"emptyReferenceFront", [](Hypervolume& hv) { hv.hypervolume({{0.5, 0.5}}, {}, 2); },
         "ERROR: Hypervolume::hypervolume() with an empty reference front"},
        {"referenceFrontOfOnePoint", [](Hypervolume& hv) { hv.hypervolume({{0.5, 0.5}}, {{1, 1}}, 2); },
         "ERROR: Hypervolume::hypervolume() with a reference front of zero or infinite range"},
        {"referenceFrontReachingInfinity", [](Hypervolume& hv) { hv.hypervolume({}, {{0, INFINITY}, {1, 0}}, 2); },
         "ERROR: Hypervolume::hypervolume() with a reference front of zero or infinite range"},
        {"blankLineInFront", [](Hypervolume& hv) { hv.hypervolume({{0.5, 0.5}, {}}, square, 2); },
         "ERROR: Hypervolume::hypervolume() with a point that does not hold numberOfObjectives values"},
        {"pointLongerThanObjectives", [](Hypervolume& hv) { hv.hypervolume({{0.5, 0.5, 0.5}}, square, 2); },
         "ERROR: Hypervolume::hypervolume() with a point that does not hold numberOfObjectives values"},
    }),
    [](const auto& info) { return info.param.name; });
}  // namespace
