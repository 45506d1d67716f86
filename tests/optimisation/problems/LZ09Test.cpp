/*
 * Checks LZ09's pieces against worked values: psfunc2 and psfunc3, alphaFunction, betaFunction,
 * and objective, which the cases show adds alpha terms to beta sums over groups of variables. Each
 * suite builds an LZ09 from the variable count, the number of objectives and the alpha, beta and
 * ps type codes, in that order, and calls one member directly. Outputs start filled with -7, so an
 * unknown type that writes nothing shows up as untouched entries, while unknown codes inside
 * psfunc2, psfunc3 and betaFunction return 0. The last tests cover vectors that are too short, and
 * a group of variables that is left empty.
 */
#include "optimisation/problems/LZ09.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

// Expected values are worked out by hand or, where the angle makes that tedious, independently
// from the published formulas with PI = 3.141596; they hold to the last few bits (1e-12).
namespace {
const double tolerance = 1e-12;

// css picks a variant within one type (cosine or sine in the cases); index is the position of the
// variable and n the variable count, and both enter the value.
struct PsFunc2Case {
    std::string name;
    int type, css, n, index;
    double x, t1, expected;
};

class LZ09PsFunc2 : public ::testing::TestWithParam<PsFunc2Case> {};

// psfunc2 receives type and css as arguments; the constructor supplies n, which the type 21
// exponent depends on.
TEST_P(LZ09PsFunc2, MatchesWorkedValue) {
    const PsFunc2Case& c = GetParam();
    LZ09 problem(c.n, 2, 21, 1, c.type);
    EXPECT_NEAR(problem.psfunc2(c.x, c.t1, c.index, c.type, c.css), c.expected, tolerance);
}

// Most cases share x 0.3, t1 0.5, index 3 and n 10, so only type and css change between them.
// t23Sine and t24Sine give the same value.
INSTANTIATE_TEST_SUITE_P(Worked, LZ09PsFunc2, ::testing::ValuesIn(std::vector<PsFunc2Case>{
    // 21: exponent 0.5 * (4 + 6 - 8) / 2 = 0.5, so 0.5 - sqrt(0.25).
    {"t21SquareRoot", 21, 1, 4, 1, 0.75, 0.25, 0.0},
    // 21: exponent 0.5 * (4 + 12 - 8) / 2 = 2, so 1 - 0.5^2.
    {"t21Square", 21, 1, 4, 3, 1.0, 0.5, 0.75},
    // 22 at t1 = 0: theta = PI, and sin(3.141596) = -3.3464e-6 because PI exceeds pi.
    {"t22AngleIsPI", 22, 1, 3, 2, 0.5, 0.0, 3.3464102065883993e-06},
    {"t22", 22, 2, 10, 3, 0.3, 0.5, 0.5510600321655159},
    {"t23Cosine", 23, 1, 10, 3, 0.3, 0.5, -0.2763975306283388},
    {"t23Sine", 23, 2, 10, 3, 0.3, 0.5, -0.019575987133793604},
    {"t24CosineOfThird", 24, 1, 10, 3, 0.3, 0.5, -0.034582433981057425},
    {"t24Sine", 24, 2, 10, 3, 0.3, 0.5, -0.019575987133793604},
    {"t25SineSine", 25, 1, 10, 3, 0.3, 0.5, 0.3608480257313478},
    {"t25SineCosine", 25, 2, 10, 3, 0.3, 0.5, -0.15279506125702355},
    {"t25Cosine", 25, 3, 10, 3, 0.3, 0.5, -0.3999986614359174},
    {"t26Cosine", 26, 1, 10, 3, 0.3, 0.5, -0.30013553293708106},
    {"t26Sine", 26, 2, 10, 3, 0.3, 0.5, -0.09263687452241942},
    {"unknownTypeIsZero", 27, 1, 10, 3, 0.3, 0.5, 0.0},
}), [](const auto& info) { return info.param.name; });

struct PsFunc3Case {
    std::string name;
    int type, n, index;
    double x, t1, t2, expected;
};

class LZ09PsFunc3 : public ::testing::TestWithParam<PsFunc3Case> {};

// psfunc3 has no css; the constructor is built for three objectives with the type under test.
TEST_P(LZ09PsFunc3, MatchesWorkedValue) {
    const PsFunc3Case& c = GetParam();
    LZ09 problem(c.n, 3, 31, 1, c.type);
    EXPECT_NEAR(problem.psfunc3(c.x, c.t1, c.t2, c.index, c.type), c.expected, tolerance);
}

// t32 uses t31's inputs, so the difference between the two values comes from the type alone. Type
// 33 is not known and returns 0.
INSTANTIATE_TEST_SUITE_P(Worked, LZ09PsFunc3, ::testing::ValuesIn(std::vector<PsFunc3Case>{
    // rate = 5 / 5 = 1: 0 - 4 * 0.25 + 2.
    {"t31LastVariable", 31, 5, 4, 0.5, 0.5, 0.2, 1.0},
    // rate = 0.3: 1.2 - 4 * (0.027 + 0.42) + 2.
    {"t31", 31, 10, 2, 0.8, 0.3, 0.6, 1.412},
    {"t32", 32, 10, 2, 0.8, 0.3, 0.6, 0.8291830439869969},
    {"unknownTypeIsZero", 33, 10, 2, 0.8, 0.3, 0.6, 0.0},
}), [](const auto& info) { return info.param.name; });

struct AlphaCase {
    std::string name;
    int dim, type;
    std::vector<double> x, expected;
};

class LZ09Alpha : public ::testing::TestWithParam<AlphaCase> {};

// alpha starts at -7, so entries that are not written stay visible. x holds dim - 1 values, the
// ones alphaFunction reads.
TEST_P(LZ09Alpha, MatchesWorkedValue) {
    const AlphaCase& c = GetParam();
    LZ09 problem(10, c.dim, c.type, 1, 21);
    std::vector<double> x = c.x;
    double alpha[3] = {-7, -7, -7};
    problem.alphaFunction(alpha, &x, c.dim, c.type);
    for (std::size_t k = 0; k < c.expected.size(); ++k) {
        EXPECT_NEAR(alpha[k], c.expected[k], tolerance) << "alpha[" << k << "]";
    }
}

// At 0.25, t21 and t22 agree with 1 - sqrt(0.25) = 0.5 and 1 - 0.25^2 = 0.9375. t34 gives (0.4 *
// 0.7, 0.4 * 0.3, 0.6). A type made for the other number of objectives leaves all three entries at
// -7.
INSTANTIATE_TEST_SUITE_P(Worked, LZ09Alpha, ::testing::ValuesIn(std::vector<AlphaCase>{
    {"t21", 2, 21, {0.25}, {0.25, 0.5}},
    {"t22", 2, 22, {0.25}, {0.25, 0.9375}},
    {"t23", 2, 23, {0.25}, {0.25, 0.26903031696889346}},
    // sin(4 * PI * 0.25) = sin(PI) is slightly negative.
    {"t24", 2, 24, {0.25}, {0.25, 0.7500001673205103}},
    {"t31", 3, 31, {0.4, 0.7}, {0.3672850066984171, 0.7208394998311569, 0.587785793752887}},
    // PI makes the angle 1.570798 at x0 = 1: the first value turns slightly negative.
    {"t31AtOne", 3, 31, {1.0, 0.5},
     {-1.1831336850430207e-06, -1.1831356646699964e-06, 0.9999999999986002}},
    {"t32", 3, 32, {0.4, 0.7}, {0.6327149933015829, 0.2791605001688431, 0.412214206247113}},
    {"t33", 3, 33, {0.4, 0.7}, {0.4, 0.7, 1.0787648231707}},
    {"t34", 3, 34, {0.4, 0.7}, {0.28, 0.12, 0.6}},
    {"unknownTwoObjectiveTypeWritesNothing", 2, 31, {0.4}, {-7, -7, -7}},
    {"unknownThreeObjectiveTypeWritesNothing", 3, 21, {0.4, 0.7}, {-7, -7, -7}},
}), [](const auto& info) { return info.param.name; });

struct BetaCase {
    std::string name;
    int type;
    std::vector<double> values;
    double expected;
};

class LZ09Beta : public ::testing::TestWithParam<BetaCase> {};

// betaFunction gets only the values of one group of variables; the problem's own settings do not
// appear in the worked formulas.
TEST_P(LZ09Beta, MatchesWorkedValue) {
    const BetaCase& c = GetParam();
    LZ09 problem(10, 2, 21, c.type, 21);
    std::vector<double> values = c.values;
    EXPECT_NEAR(problem.betaFunction(&values, c.type), c.expected, tolerance);
}

// Type 1 is twice the mean square. An empty group returns 0 and does not divide by a size of 0.
INSTANTIATE_TEST_SUITE_P(Worked, LZ09Beta, ::testing::ValuesIn(std::vector<BetaCase>{
    // 2 * (0.25 + 0.0625) / 2.
    {"t1", 1, {0.5, -0.25}, 0.3125},
    // 2 * (0.25 + sqrt(2) * 0.0625) / 2.
    {"t2", 2, {0.5, -0.25}, 0.33838834764831843},
    // Nearly 2 * ((1 - 1 + 1) + (0.25 - 1 + 1)) / 2: cos(4 * PI * v) is not exactly 1.
    {"t3", 3, {0.5, -0.25}, 1.2500000001119846},
    {"t3Single", 3, {0.1}, 3.698037135897005},
    {"t4", 4, {0.5, -0.25}, 3.027173801689046},
    {"t4Single", 4, {0.1}, 0.08000000008958796},
    {"unknownTypeIsZero", 5, {0.5, -0.25}, 0.0},
    {"emptyGroupIsZero", 1, {}, 0.0},
}), [](const auto& info) { return info.param.name; });

struct ObjectiveCase {
    std::string name;
    int objectives, alphaType, betaType, psType;
    std::vector<double> x, expected;
};

class LZ09Objective : public ::testing::TestWithParam<ObjectiveCase> {};

// y starts at -7 for each objective, so the cases can tell zero contributions apart from
// objectives that were never written.
TEST_P(LZ09Objective, MatchesWorkedValue) {
    const ObjectiveCase& c = GetParam();
    LZ09 problem(static_cast<int>(c.x.size()), c.objectives, c.alphaType, c.betaType, c.psType);
    std::vector<double> x = c.x;
    std::vector<double> y(c.objectives, -7);
    problem.objective(&x, &y);
    for (std::size_t k = 0; k < c.expected.size(); ++k) {
        EXPECT_NEAR(y[k], c.expected[k], tolerance) << "y[" << k << "]";
    }
}

// Variables are dealt to objectives by position; the comment above each case gives the split. An
// unknown ps type, a three-objective ps type on two objectives, or four objectives leave y
// untouched.
INSTANTIATE_TEST_SUITE_P(Worked, LZ09Objective, ::testing::ValuesIn(std::vector<ObjectiveCase>{
    // x1 goes to group B (first objective), x2 to group A (second objective).
    {"oddToFirstObjective", 2, 21, 1, 22, {0.25, 0.6, 0.1},
     {0.4300075350613354, 6.979999999748034}},
    // k = 1, 4, 5 in B (css 2, 2, 3); k = 2, 3 in A (css 3, 1).
    {"type25Split", 2, 22, 1, 25, {0.3, 0.1, 0.2, 0.4, 0.6, 0.9},
     {1.805965960060767, 2.7671645966064276}},
    // G2 = {k = 2}, G0 = {k = 3}, G1 = {k = 4}; y = alpha + (b1, b0, b2).
    {"threeObjectives", 3, 34, 1, 31, {0.4, 0.7, 0.2, 0.5, 0.9},
     {17.8032, 1.8423679999999998, 1.5912319999999993}},
    {"unknownBetaAddsNothing", 2, 21, 5, 22, {0.25, 0.6, 0.1}, {0.25, 0.5}},
    // Regression: an unknown alphaType used to leave the front terms uninitialised.
    {"unknownAlphaAddsNothing", 2, 99, 1, 22, {0.25, 0.6, 0.1},
     {0.18000753506133538, 6.479999999748034}},
    {"unknownPsTypeLeavesY", 2, 21, 1, 27, {0.25, 0.6, 0.1}, {-7, -7}},
    {"threeObjectivePsTypeWithTwoLeavesY", 2, 21, 1, 31, {0.25, 0.6, 0.1}, {-7, -7}},
    {"fourObjectivesLeaveY", 4, 31, 1, 31, {0.4, 0.7, 0.2, 0.5, 0.9}, {-7, -7, -7, -7}},
}), [](const auto& info) { return info.param.name; });

// x must hold n values and y one value per objective; a shorter vector of either kind throws
// std::out_of_range.
TEST(LZ09Test, ShortVectorsRaiseOutOfRange) {
    LZ09 problem(5, 2, 21, 1, 22);
    std::vector<double> shortX{0.1, 0.2, 0.3};
    std::vector<double> y(2);
    EXPECT_THROW(problem.objective(&shortX, &y), std::out_of_range);
    std::vector<double> x{0.1, 0.2, 0.3, 0.4, 0.5};
    std::vector<double> shortY(1);
    EXPECT_THROW(problem.objective(&x, &shortY), std::out_of_range);
}

// With no variable in the second group, y[1] is the alpha term alone: 1 - sqrt(0.25) = 0.5, as in
// the t21 alpha case.
TEST(LZ09Test, TooFewVariablesGiveFiniteValues) {
    // With n = 2 the second objective's group is empty; it adds nothing instead of 0 / 0.
    LZ09 problem(2, 2, 21, 1, 22);
    std::vector<double> x{0.25, 0.6};
    std::vector<double> y(2);
    problem.objective(&x, &y);
    EXPECT_DOUBLE_EQ(y[1], 0.5);
}
}  // namespace
