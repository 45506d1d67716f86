/*
 * Writes small support files into a scratch folder before each test, builds CEC 2005 benchmark
 * function classes on that folder, and checks their values against simpler formulas. Most
 * functions are built with dimension 2 and 7 as the second constructor argument, and 7 is what
 * they must return at their optimum. Two parameterised suites pair each function either with the
 * basic formula it must reduce to after shifting or with a sibling class it must match. The
 * remaining tests rewrite one support file to probe a single rule: row-vector rotation, the
 * plus-one shift, bound optima, the sine matrix, rounding, composition weights, noise and missing
 * files.
 */
#include "optimisation/problems/Benchmark.h"

#include "tests/support/Fatal.h"
#include "tests/support/ScratchDir.h"

#include <cec2005/F01ShiftedSphere.h>
#include <cec2005/F02ShiftedSchwefel.h>
#include <cec2005/F03ShiftedRotatedHighCondElliptic.h>
#include <cec2005/F04ShiftedSchwefelNoise.h>
#include <cec2005/F05SchwefelGlobalOptBound.h>
#include <cec2005/F06ShiftedRosenbrock.h>
#include <cec2005/F07ShiftedRotatedGriewank.h>
#include <cec2005/F08ShiftedRotatedAckleyGlobalOptBound.h>
#include <cec2005/F09ShiftedRastrigin.h>
#include <cec2005/F10ShiftedRotatedRastrigin.h>
#include <cec2005/F11ShiftedRotatedWeierstrass.h>
#include <cec2005/F12Schwefel.h>
#include <cec2005/F13ShiftedExpandedGriewankRosenbrock.h>
#include <cec2005/F14ShiftedRotatedExpandedScaffer.h>
#include <cec2005/F15HybridComposition1.h>
#include <cec2005/F16RotatedHybridComposition1.h>
#include <cec2005/F17RotatedHybridComposition1Noise.h>
#include <cec2005/F18RotatedHybridComposition2.h>
#include <cec2005/F21RotatedHybridComposition3.h>
#include <cec2005/F22RotatedHybridComposition3HighCondNumMatrix.h>
#include <cec2005/F23NoncontinuousRotatedHybridComposition3.h>
#include <cec2005/F24RotatedHybridComposition4.h>
#include <cec2005/F25RotatedHybridComposition4Bound.h>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The function classes on small synthetic support data (identity rotations, hand-picked shifts),
// where each must reduce to a basic function or to a sibling.
namespace {
using Rows = std::vector<std::vector<double>>;
using Point = std::vector<double>;

// The shift written to every single-shift data file; the identity cases subtract it from x.
const Point shift2 = {0.5, -1.5};
// The second point is the shift itself.
const std::vector<Point> points = {{0, 0}, {0.5, -1.5}, {1.25, 2}, {-3, 0.75}};

// Builds copies stacked identity matrices: identity(2, 10) gives 20 rows, one 2x2 block for each
// of ten components.
Rows identity(int dimension, int copies = 1) {
    Rows rows;
    for (int copy = 0; copy < copies; ++copy) {
        for (int r = 0; r < dimension; ++r) {
            rows.emplace_back(dimension, 0.0);
            rows.back()[r] = 1.0;
        }
    }
    return rows;
}

// Ten composition optima in two dimensions, the first one at (0.3, -0.2).
Rows compositionShifts() {
    Rows rows;
    // Optimum i is (0.3 + 0.4 i, -0.2 - 0.3 i), so the tenth is (3.9, -2.9).
    for (int i = 0; i < 10; ++i) rows.push_back({0.3 + 0.4 * i, -0.2 - 0.3 * i});
    return rows;
}

class SyntheticSupportData : public kovatest::ScratchDir {
protected:
    // Writes every file the functions read in dimension 2: the shifts, identity rotations named
    // with _M_D2, ten composition optima and the stacked rotations. A test may overwrite a file
    // before building its function.
    void SetUp() override {
        ScratchDir::SetUp();
        folder = dir().string();
        for (const char* file : {"sphere_func_data.txt", "schwefel_102_data.txt",
                                 "high_cond_elliptic_rot_data.txt", "rosenbrock_func_data.txt",
                                 "griewank_func_data.txt", "ackley_func_data.txt",
                                 "rastrigin_func_data.txt", "weierstrass_data.txt",
                                 "EF8F2_func_data.txt", "E_ScafferF6_func_data.txt"}) {
            write(file, {shift2});
        }
        for (const char* prefix : {"elliptic", "griewank", "ackley", "rastrigin", "weierstrass",
                                   "E_ScafferF6"}) {
            write(std::string(prefix) + "_M_D2.txt", identity(2));
        }
        for (const char* file : {"hybrid_func1_data.txt", "hybrid_func2_data.txt",
                                 "hybrid_func3_data.txt", "hybrid_func4_data.txt"}) {
            write(file, compositionShifts());
        }
        for (const char* file : {"hybrid_func1_M_D2.txt", "hybrid_func2_M_D2.txt",
                                 "hybrid_func4_M_D2.txt"}) {
            write(file, identity(2, 10));
        }
        // Unrotated, the F8F2 components of family 3 would be 0 at their normalising point
        // (5, 5) / 5 and divide by 0; a true rotation keeps them apart.
        for (const char* file : {"hybrid_func3_M_D2.txt", "hybrid_func3_HM_D2.txt"}) {
            Rows rows;
            // Each pair of rows is an orthonormal rotation (0.36 + 0.64 = 1), repeated for each of
            // the ten components.
            for (int i = 0; i < 10; ++i) rows.insert(rows.end(), {{0.6, 0.8}, {-0.8, 0.6}});
            write(file, rows);
        }
    }

    // Writes one line per row, with a space after each value.
    void write(const std::string& file, const Rows& rows) {
        std::ofstream out(folder + "/" + file);
        for (const Point& row : rows) {
            for (double value : row) out << value << ' ';
            out << '\n';
        }
    }

    std::string folder;
};

// x is taken by value, so braced points can be passed and f gets a pointer to their data.
double valueAt(BenchmarkFunction& function, Point x) { return function.f(x.data()); }

// Describes one function that, with identity rotation, must equal its basic formula at x minus
// optimum once the 7 is subtracted.
struct IdentityCase {
    std::string name;
    std::function<BenchmarkFunction*(const std::string&)> make;
    Point optimum;  // the shift the function uses
    std::function<double(double*, int)> basic;
};

class RotationByIdentity : public SyntheticSupportData,
                           public ::testing::WithParamInterface<IdentityCase> {};

TEST_P(RotationByIdentity, LeavesTheShiftedBasicFunction) {
    const IdentityCase& c = GetParam();
    std::unique_ptr<BenchmarkFunction> function(c.make(folder));
    for (const Point& x : points) {
        Point z(2);
        for (int k = 0; k < 2; ++k) z[k] = x[k] - c.optimum[k];
        // EXPECT_DOUBLE_EQ allows a few units in the last place, since rotation and shift round
        // differently from the direct formula.
        EXPECT_DOUBLE_EQ(valueAt(*function, x) - 7, c.basic(z.data(), 2)) << x[0] << ", " << x[1];
    }
}

template <class F>
std::function<BenchmarkFunction*(const std::string&)> maker() {
    // Dimension 2, 7 as the second argument, and data read from the given folder.
    return [](const std::string& folder) { return new F(2, 7, folder); };
}

// Wraps Benchmark::weierstrass in a plain function so it fits the basic field.
double weierstrass(double* x, int n) { return Benchmark::weierstrass(x, n); }

INSTANTIATE_TEST_SUITE_P(
    Synthetic, RotationByIdentity,
    ::testing::ValuesIn(std::vector<IdentityCase>{
        {"elliptic", maker<F03ShiftedRotatedHighCondElliptic>(), shift2, Benchmark::elliptic},
        {"griewank", maker<F07ShiftedRotatedGriewank>(), shift2, Benchmark::griewank},
        // The first coordinate of the optimum is moved onto the bound -32.
        {"ackley", maker<F08ShiftedRotatedAckleyGlobalOptBound>(), {-32, -1.5}, Benchmark::ackley},
        {"rastrigin", maker<F10ShiftedRotatedRastrigin>(), shift2, Benchmark::rastrigin},
        {"unrotatedRastrigin", maker<F09ShiftedRastrigin>(), shift2, Benchmark::rastrigin},
        {"weierstrass", maker<F11ShiftedRotatedWeierstrass>(), shift2, weierstrass},
        {"scaffer", maker<F14ShiftedRotatedExpandedScaffer>(), shift2, Benchmark::EScafferF6},
        {"sphere", maker<F01ShiftedSphere>(), shift2, Benchmark::sphere},
        {"schwefel", maker<F02ShiftedSchwefel>(), shift2, Benchmark::schwefel_102},
    }),
    [](const auto& info) { return info.param.name; });

using FunctionIdentityTest = SyntheticSupportData;

TEST_F(FunctionIdentityTest, RotationMultipliesTheRowVectorFromTheLeft) {
    // z M with M = ((0, 2), (1, 0)) is (z1, 2 z0); M z would be (2 z1, z0).
    write("elliptic_M_D2.txt", {{0, 2}, {1, 0}});
    // The second argument is 0 here, so the value is the elliptic term alone; x - o = (1.5 - 0.5,
    // 1.5 + 1.5) = (1, 3).
    F03ShiftedRotatedHighCondElliptic function(2, 0, folder);
    // z = (1, 3): elliptic of (3, 2) = 9 + 1e6 * 4.
    EXPECT_DOUBLE_EQ(valueAt(function, {1.5, 1.5}), 9 + 4e6);
}

TEST_F(FunctionIdentityTest, PlusOneShiftsPutTheOptimumOnTheDataShift) {
    F06ShiftedRosenbrock rosenbrock(2, 7, folder);
    F13ShiftedExpandedGriewankRosenbrock expanded(2, 7, folder);
    // At x = o the shifted point is (1, 1), the minimum of both formulas, so only the 7 remains.
    EXPECT_EQ(valueAt(rosenbrock, shift2), 7);
    EXPECT_EQ(valueAt(expanded, shift2), 7);
    // z = x - o + 1 = (1.5, 2.5): Rosenbrock 100 * (2.25 - 2.5)^2 + 0.25.
    EXPECT_DOUBLE_EQ(valueAt(rosenbrock, {1, 0}), 7 + 6.5);
    Point z{1.5, 2.5};
    EXPECT_DOUBLE_EQ(valueAt(expanded, {1, 0}), 7 + Benchmark::F8F2(z.data(), 2));
}

TEST_F(FunctionIdentityTest, BoundOptimumOfSchwefelTwoSix) {
    // Dimension 4: o0 = -100 (the first ceil(4/4)), o2 and o3 = 100 (from floor(3 * 4 / 4) = 3,
    // counting from 1); o1 stays as read. With A = I the value is max |x_i - o_i|.
    Rows data{{7, 8, 9, 10}};
    for (const Point& row : identity(4)) data.push_back(row);
    write("schwefel_206_data.txt", data);
    F05SchwefelGlobalOptBound function(4, 7, folder);
    EXPECT_EQ(valueAt(function, {-100, 8, 100, 100}), 7);
    // x0 = 0 is 100 from -100; in the last case the largest gap is 11 - 8 = 3, at x1.
    EXPECT_EQ(valueAt(function, {0, 8, 100, 100}), 7 + 100);
    EXPECT_EQ(valueAt(function, {-100, 11, 100, 99}), 7 + 3);
}

TEST_F(FunctionIdentityTest, SchwefelTwoSixInTwoDimensionsHasBothCoordinatesOnTheUpperBound) {
    write("schwefel_206_data.txt", {{7, 8}, {1, 0}, {0, 1}});
    // Here ceil(2/4) = 1 and floor(3 * 2 / 4) = 1, so the upper-bound range starts at the first
    // coordinate and overrides its -100; (-100, 100) is then 200 away in x0.
    F05SchwefelGlobalOptBound function(2, 7, folder);
    EXPECT_EQ(valueAt(function, {100, 100}), 7);
    EXPECT_EQ(valueAt(function, {-100, 100}), 7 + 200);
}

TEST_F(FunctionIdentityTest, SchwefelTwoThirteenWithSineMatrixOnly) {
    // a = I, b = 0: the value is sum_i (sin alpha_i - sin x_i)^2. The file holds 100 lines of a,
    // 100 of b, then alpha.
    Rows data = identity(2);
    // Rows 0 and 1 are the identity a, and the zero rows 2 to 199 fill the rest of a and all of b;
    // row 200 is alpha.
    data.resize(200, Point{0, 0});
    data.push_back({0.5, 1.0});
    write("schwefel_213_data.txt", data);
    F12Schwefel function(2, 7, folder);
    EXPECT_EQ(valueAt(function, {0.5, 1.0}), 7);
    const double first = std::sin(0.5) - std::sin(0.0);
    const double second = std::sin(1.0) - std::sin(2.0);
    EXPECT_DOUBLE_EQ(valueAt(function, {0, 2}), 7 + first * first + second * second);
}

// Two function classes that must give equal values on the synthetic data once noise is off.
struct SiblingCase {
    std::string name;
    std::function<BenchmarkFunction*(const std::string&)> make;
    std::function<BenchmarkFunction*(const std::string&)> sibling;
};

class SiblingFunctions : public SyntheticSupportData,
                         public ::testing::WithParamInterface<SiblingCase> {};

TEST_P(SiblingFunctions, AgreeWhenTheirDifferenceIsNeutral) {
    const SiblingCase& c = GetParam();
    std::unique_ptr<BenchmarkFunction> function(c.make(folder));
    std::unique_ptr<BenchmarkFunction> sibling(c.sibling(folder));
    // With noise off on both, each noisy variant must reduce to its plain sibling.
    function->setNoise(false);
    sibling->setNoise(false);
    for (const Point& x : points) {
        const double value = valueAt(*function, x);
        // Checked separately, because EXPECT_DOUBLE_EQ would let two equal infinities pass as
        // agreement.
        EXPECT_TRUE(std::isfinite(value));
        EXPECT_DOUBLE_EQ(value, valueAt(*sibling, x)) << x[0] << ", " << x[1];
    }
}

INSTANTIATE_TEST_SUITE_P(Synthetic, SiblingFunctions, ::testing::ValuesIn(std::vector<SiblingCase>{
    // Identity rotations.
    {"rotatedCompositionOne", maker<F16RotatedHybridComposition1>(),
     maker<F15HybridComposition1>()},
    // The same rotations under two file names.
    {"highConditionRotations", maker<F22RotatedHybridComposition3HighCondNumMatrix>(),
     maker<F21RotatedHybridComposition3>()},
    // Noise switched off.
    {"noisySchwefel", maker<F04ShiftedSchwefelNoise>(), maker<F02ShiftedSchwefel>()},
    {"noisyCompositionOne", maker<F17RotatedHybridComposition1Noise>(),
     maker<F16RotatedHybridComposition1>()},
    {"compositionFourWithoutBounds", maker<F25RotatedHybridComposition4Bound>(),
     maker<F24RotatedHybridComposition4>()},
}), [](const auto& info) { return info.param.name; });

TEST_F(FunctionIdentityTest, NonContinuousCompositionRoundsFarCoordinates) {
    F23NoncontinuousRotatedHybridComposition3 rounded(2, 7, folder);
    F21RotatedHybridComposition3 plain(2, 7, folder);
    // The first optimum is (0.3, -0.2): 1.26 is 0.96 away and becomes round(2.52) / 2 = 1.5;
    // -0.1 is within 0.5 and stays.
    EXPECT_EQ(valueAt(rounded, {1.26, -0.1}), valueAt(plain, {1.5, -0.1}));
    EXPECT_EQ(valueAt(rounded, {0.3, -0.2}), 7 + Benchmark::EScafferF6(Point{0, 0}.data(), 2));
}

TEST_F(FunctionIdentityTest, CompositionWeighsOnlyTheNearestOptimumThere) {
    // At each optimum the other components are scaled away, leaving that component's bias; the
    // F8F2 components (4 and 5 from 0) are not 0 at their own optimum.
    F21RotatedHybridComposition3 function(2, 7, folder);
    const Rows shifts = compositionShifts();
    for (int component : {0, 1, 2, 3, 6, 7, 8, 9}) {
        // Component c must leave 7 + 100 c; the 1e-9 margin absorbs the tiny weights left on the
        // other components.
        EXPECT_NEAR(valueAt(function, shifts[component]), 7 + 100.0 * component, 1e-9) << component;
    }
    // Component 4 adds its non-zero F8F2 value to its 400.
    EXPECT_GT(valueAt(function, shifts[4]), 7 + 400.0);
}

TEST_F(FunctionIdentityTest, NoiseComponentOfCompositionFourFollowsTheSwitch) {
    F24RotatedHybridComposition4 function(2, 7, folder);
    const Point lastOptimum = compositionShifts()[9];
    // Just off the last optimum, that component dominates the weighting.
    Point nearby{lastOptimum[0] + 0.1, lastOptimum[1]};
    function.setNoise(false);
    const double exact = valueAt(function, nearby);
    EXPECT_EQ(valueAt(function, nearby), exact);
    function.setNoise(true);
    bool varied = false;
    // With noise on, at least one of up to twenty calls must differ from the exact value; the loop
    // stops at the first that does.
    for (int call = 0; call < 20 && !varied; ++call) varied = valueAt(function, nearby) != exact;
    EXPECT_TRUE(varied);
}

using FunctionIdentityDeathTest = SyntheticSupportData;

TEST_F(FunctionIdentityDeathTest, MissingDataEndsTheProcessNamingTheFile) {
    // A folder that does not exist makes the sphere data unreadable, and the message must name
    // that file.
    EXPECT_FATAL(F01ShiftedSphere(2, 0, folder + "/absent"),
                 "^Benchmark::loadRowVectorFromFile: failed when reading from file : .*/absent/"
                 "sphere_func_data\\.txt\n$");
    // Dimension 1 asks for hybrid_func1_M_D1.txt, which SetUp never writes because it writes only
    // the _D2 files.
    EXPECT_FATAL(F16RotatedHybridComposition1(1, 0, folder),
                 "^Benchmark::loadNMatrixFromFile: failed when reading from file : "
                 ".*/hybrid_func1_M_D1\\.txt\n$");
}
}  // namespace
