/*
 * Checks Benchmark's static building blocks against worked values: the basic test functions and
 * their two-argument pieces, the two rounding helpers, the vector and matrix products, the hybrid
 * composition run through a sphere-only HCJob, the file readers and the noisy sphere's shared
 * random source. Parameterised suites pass named cases through one test body each, and each case's
 * name becomes its test name. Reader tests write their files into the scratch working directory
 * that ScratchDir provides and open them by relative name; death tests match the exact fatal
 * message. Noise tests reseed Benchmark::e2 and reset Benchmark::dist under randomMutex before
 * drawing, so every run sees the same sequence.
 */
#include "optimisation/problems/Benchmark.h"

#include "tests/support/Fatal.h"
#include "tests/support/ScratchDir.h"

#include <cec2005/HCJob.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {
// Hand-computed values; where a cosine of an irrational angle enters, the value was worked out
// independently in double precision. 1e-12 leaves room for the last bits of the library's
// trigonometry only.
const double tolerance = 1e-12;

using Basic = std::function<double(double*, int)>;

// The function receives a pointer to x's data and its length, so an empty x is passed with length
// 0 and has to give the neutral value.
struct BasicCase {
    std::string name;
    Basic function;
    std::vector<double> x;
    double expected;
};

class BenchmarkBasicFunction : public ::testing::TestWithParam<BasicCase> {};

// The case is const, but the basic functions take a non-const double*, so the body works on a
// copy.
TEST_P(BenchmarkBasicFunction, MatchesHandValue) {
    const BasicCase& c = GetParam();
    std::vector<double> x = c.x;
    EXPECT_NEAR(c.function(x.data(), static_cast<int>(x.size())), c.expected, tolerance);
}

// Default arguments do not travel through a function pointer, so the call that relies on
// weierstrass's defaults has to be wrapped in a named function.
double weierstrassDefault(double* x, int n) { return Benchmark::weierstrass(x, n); }
// Captures a, b and kmax by value, so the lambda stays valid after this factory returns. The cases
// show that kmax 0 gives one term and -1 gives no terms.
Basic weierstrassWith(double a, double b, int kmax) {
    return [=](double* x, int n) { return Benchmark::weierstrass(x, n, a, b, kmax); };
}

// Names must be unique and usable as identifiers because the lambda returns them as test names.
// The points at the origin or at the optimum fix each function's zero, and the other values are
// worked out in the comment above each case.
INSTANTIATE_TEST_SUITE_P(Hand, BenchmarkBasicFunction, ::testing::ValuesIn(std::vector<BasicCase>{
    {"sphere", Benchmark::sphere, {1, 2, 3}, 14},
    {"sphereOfNothing", Benchmark::sphere, {}, 0},
    // Prefix sums 1, 3, 6.
    {"schwefel102", Benchmark::schwefel_102, {1, 2, 3}, 46},
    {"rosenbrockAtOptimum", Benchmark::rosenbrock, {1, 1, 1}, 0},
    // 100 * (1 - 2)^2 + 0, then 100 * (4 - 3)^2 + 1.
    {"rosenbrock", Benchmark::rosenbrock, {1, 2, 3}, 201},
    {"rosenbrockOfOneValue", Benchmark::rosenbrock, {5}, 0},
    {"griewankAtOrigin", Benchmark::griewank, {0, 0}, 0},
    // pi^2 / 4000 - cos(pi) + 1.
    {"griewank", Benchmark::griewank, {M_PI}, 2.0024674011002723},
    // The second value is divided by sqrt(2) inside the cosine: cos(0) * cos(pi).
    {"griewankDividesBySqrtOfPosition", Benchmark::griewank, {0, M_PI * std::sqrt(2.0)},
     2.0049348022005447},
    {"ackleyAtOrigin", Benchmark::ackley, {0, 0, 0}, 0},
    // cos(2 pi) = 1 cancels e: 20 - 20 exp(-0.2).
    {"ackley", Benchmark::ackley, {1}, 3.6253849384403622},
    {"rastriginAtOrigin", Benchmark::rastrigin, {0, 0}, 0},
    // 1 - 10 + 10, then 0.25 + 10 + 10.
    {"rastrigin", Benchmark::rastrigin, {1, 0.5}, 21.25},
    // 0.7 rounds to 0.5 (20.25); 0.3 stays.
    {"rastriginNonCont", Benchmark::rastriginNonCont, {0.3, 0.7}, 33.430169943749476},
    {"weierstrassAtOrigin", weierstrassDefault, {0, 0, 0}, 0},
    // cos(2 pi (0.25 + 0.5)) + 1.
    {"weierstrassOneTerm", weierstrassWith(0.5, 3, 0), {0.25}, 1},
    // (cos 2pi + 0.5 cos 6pi) - (cos pi + 0.5 cos 3pi).
    {"weierstrassTwoTerms", weierstrassWith(0.5, 3, 1), {0.5}, 3},
    {"weierstrassWithoutTerms", weierstrassWith(0.5, 3, -1), {0.5, 0.2}, 0},
    {"F8F2AtOnes", Benchmark::F8F2, {1, 1}, 0},
    // F2(0.5, 2) = 306.5 and F2(2, 0.5) = 1226, each through F8.
    {"F8F2", Benchmark::F8F2, {0.5, 2}, 400.3493630887479},
    // One value pairs with itself once: F8(F2(0, 0)) = F8(1).
    {"F8F2OfOneValue", Benchmark::F8F2, {0}, 0.4599476941318602},
    {"EScafferF6AtOrigin", Benchmark::EScafferF6, {0, 0}, 0},
    {"EScafferF6", Benchmark::EScafferF6, {3, 4}, 1.7986403608104247},
    {"EScafferF6OfOneValue", Benchmark::EScafferF6, {3}, 0.7847538443118538},
    // 0.8 rounds to 1.0; 0.3 stays.
    {"EScafferF6NonCont", Benchmark::EScafferF6NonCont, {0.3, 0.8}, 1.4934285148146946},
    // Weights 1, 1e3, 1e6.
    {"elliptic", Benchmark::elliptic, {1, 1, 1}, 1001001},
    {"ellipticTwoValues", Benchmark::elliptic, {2, 3}, 9000004},
    {"ellipticOfOneValue", Benchmark::elliptic, {3}, 9},
}), [](const auto& info) { return info.param.name; });

// Twice ScafferF6(3, 4), 0.8993201804052123, is the EScafferF6 value for (3, 4) above. F8(1) is
// the F8F2 value for the single 0, since F2(0, 0) = 1.
TEST(BenchmarkTest, TwoArgumentPieces) {
    EXPECT_EQ(Benchmark::F2(1, 1), 0.0);
    EXPECT_EQ(Benchmark::F2(2, 0.5), 1226.0);
    EXPECT_NEAR(Benchmark::F8(1), 0.4599476941318602, tolerance);
    EXPECT_NEAR(Benchmark::ScafferF6(3, 4), 0.8993201804052123, tolerance);
    EXPECT_EQ(Benchmark::ScafferF6(0, 0), 0.0);
}

// Shared by both rounding suites: x goes in and expected is compared exactly.
struct RoundCase {
    std::string name;
    double x, expected;
};

class BenchmarkMyRound : public ::testing::TestWithParam<RoundCase> {};
// Halves move away from zero on both signs, so -2.5 gives -3 and 2.5 gives 3, not the even
// neighbours.
TEST_P(BenchmarkMyRound, RoundsHalvesAwayFromZero) {
    EXPECT_EQ(Benchmark::myRound(GetParam().x), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Hand, BenchmarkMyRound, ::testing::ValuesIn(std::vector<RoundCase>{
    {"negativeHalf", -2.5, -3},
    {"positiveHalf", 2.5, 3},
    {"zero", 0.0, 0},
    {"below", 1.4, 1},
    {"negativeBelow", -1.4, -1},
}), [](const auto& info) { return info.param.name; });

class BenchmarkMyXRound : public ::testing::TestWithParam<RoundCase> {};
// Running each case with no second argument and again with 0.0 checks that the default origin
// behaves like 0. Values within 0.5 of the origin stay as they are, and values further away go to
// the nearest half: 0.74 gives 0.5, and -0.75 lies halfway and goes away from zero to -1.
TEST_P(BenchmarkMyXRound, KeepsNearValuesAndHalvesFarOnes) {
    EXPECT_EQ(Benchmark::myXRound(GetParam().x), GetParam().expected);
    EXPECT_EQ(Benchmark::myXRound(GetParam().x, 0.0), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Hand, BenchmarkMyXRound, ::testing::ValuesIn(std::vector<RoundCase>{
    {"nearStays", 0.49, 0.49},
    {"halfRoundsToItself", 0.5, 0.5},
    {"farRoundsToHalf", 0.74, 0.5},
    {"negativeHalfWayRoundsAway", -0.75, -1},
}), [](const auto& info) { return info.param.name; });

// The second argument only decides whether to round: 0.74 is 0.24 from 0.5 and stays, but 0.2 is
// 0.7 from 0.9 and rounds to 0. 10.6 is 0.7 from 9.9, so it becomes 10.5 and not 9.9 or 10.
TEST(BenchmarkTest, XRoundMeasuresFromTheOriginButRoundsTheValue) {
    EXPECT_EQ(Benchmark::myXRound(0.74, 0.5), 0.74);
    EXPECT_EQ(Benchmark::myXRound(0.2, 0.9), 0.0);
    EXPECT_EQ(Benchmark::myXRound(10.49, 10), 10.49);
    EXPECT_EQ(Benchmark::myXRound(10.6, 9.9), 10.5);
}

// result starts at -1 so that an untouched output cannot pass by accident. Each call overwrites it
// completely, and every check depends only on x, o and A.
TEST(BenchmarkTest, VectorOperations) {
    std::vector<double> x{1, 2};
    std::vector<double> o{0.5, 4};
    double row0[] = {1, 2};
    double row1[] = {3, 4};
    double* A[] = {row0, row1};
    std::vector<double> result(2, -1);

    // Element-wise x - o: (1 - 0.5, 2 - 4).
    Benchmark::shift(result.data(), x.data(), o.data(), 2);
    EXPECT_EQ(result, (std::vector<double>{0.5, -2}));
    // Row vector times matrix: (1 * 1 + 2 * 3, 1 * 2 + 2 * 4).
    Benchmark::xA(result.data(), x.data(), A, 2);
    EXPECT_EQ(result, (std::vector<double>{7, 10}));
    // On this matrix rotate must give the same row-vector product as xA.
    Benchmark::rotate(result.data(), x.data(), A, 2);
    EXPECT_EQ(result, (std::vector<double>{7, 10}));
    // Matrix times column vector: (1 * 1 + 2 * 2, 3 * 1 + 4 * 2).
    Benchmark::Ax(result.data(), A, x.data(), 2);
    EXPECT_EQ(result, (std::vector<double>{5, 11}));
}

// Sphere components that also record the point each one was given.
class SphereJob : public HCJob {
public:
    // Unit scale, sigmas, lambdas and maxValues, together with identity rotations, leave each
    // component's transform and normalisation with no effect. The biases 0, 100, 200, ... make it
    // clear which component dominates the value. seen is sized to count before any evaluation, so
    // evaluateComponent can index it.
    SphereJob(int count, int dimension) : HCJob(count, dimension), seen(count) {
        scale = 1;
        for (int i = 0; i < count; ++i) {
            sigmas[i] = 1;
            lambdas[i] = 1;
            maxValues[i] = 1;
            componentBiases[i] = 100.0 * i;
            for (int r = 0; r < dimension; ++r) {
                for (int c = 0; c < dimension; ++c) rotations[i][r][c] = (r == c) ? 1 : 0;
            }
        }
    }
    // Stores a copy of the transformed point that component i was given, so a test can check the
    // transform before the sphere is applied.
    double evaluateComponent(int i, double* x, int length) override {
        seen[i].assign(x, x + length);
        return Benchmark::sphere(x, length);
    }
    std::vector<std::vector<double>> seen;
};

// The number of shifts sets the number of components, from none upward.
struct CompositionCase {
    std::string name;
    std::vector<double> shifts;  // one value per component, dimension 1
    double x, expected;
};

class BenchmarkHybridComposition : public ::testing::TestWithParam<CompositionCase> {};

// In dimension 1 each component's optimum is its one shift value, and x is passed by address as a
// length-1 array.
TEST_P(BenchmarkHybridComposition, WeighsComponentsByDistance) {
    const CompositionCase& c = GetParam();
    SphereJob job(static_cast<int>(c.shifts.size()), 1);
    for (std::size_t i = 0; i < c.shifts.size(); ++i) job.shifts[i][0] = c.shifts[i];
    double x = c.x;
    EXPECT_NEAR(Benchmark::hybrid_composition(&x, &job, 1), c.expected, 1e-9);
}

// With unit settings each component's value is (x - shift)^2 plus its bias. For example, at 10
// with shifts 0 and 10 only the second counts, giving 0 + 100.
INSTANTIATE_TEST_SUITE_P(
    Hand, BenchmarkHybridComposition,
    ::testing::ValuesIn(std::vector<CompositionCase>{
        // At an optimum only its own component counts: the others are scaled by 1 - 1^10 = 0.
        {"atFirstOptimum", {0, 10}, 0, 0},
        {"atSecondOptimum", {0, 10}, 10, 100},
        // Halfway, two equal largest weights are both kept: (25 + 0) / 2 + (25 + 100) / 2.
        {"tiedWeightsAreNotScaled", {0, 10}, 5, 75},
        // Weights e^-0.125 twice (tied) and e^-1.125 (1 - e^-1.25), normalised.
        {"smallerWeightIsScaled", {0, 1, 2}, 0.5, 67.88418421595888},
        // Regression: every weight underflowing to 0 made the sum 0 and the value NaN; the
        // components now count equally: (1e8 + 0) / 2 + (99800100 + 100) / 2.
        {"allWeightsUnderflowCountEqually", {0, 10}, 1e4, 99900100},
        {"noComponents", {}, 3, 0},
    }),
    [](const auto& info) { return info.param.name; });

// Checks the order of steps: shift, divide by lambda, rotate, evaluate, scale by scale / maxValue,
// then add the bias. If the bias were scaled as well, the result would be (20 + 0.5) * 3 / 4 =
// 15.375, not 15.5.
TEST(BenchmarkTest, CompositionScalesRotatesAndNormalises) {
    SphereJob job(1, 2);
    job.lambdas[0] = 2;
    job.scale = 3;
    job.maxValues[0] = 4;
    job.componentBiases[0] = 0.5;
    // z M with M = ((0, 2), (1, 0)) turns (a, b) into (b, 2a).
    job.rotations[0][0][0] = 0;
    job.rotations[0][0][1] = 2;
    job.rotations[0][1][0] = 1;
    job.rotations[0][1][1] = 0;
    job.shifts[0][0] = 1;
    job.shifts[0][1] = -1;
    double x[] = {5, 3};
    // z = (4, 4) / 2 = (2, 2), rotated (2, 4): sphere 20, then 20 * 3 / 4 + 0.5, weight 1.
    EXPECT_DOUBLE_EQ(Benchmark::hybrid_composition(x, &job, 2), 15.5);
    // seen holds the point after shift, lambda and rotation: this shows that the rotation
    // multiplies the row vector from the left, z M.
    EXPECT_EQ(job.seen[0], (std::vector<double>{2, 4}));
}

// Files for the readers, written into a scratch working directory.
class BenchmarkReaderTest : public kovatest::ScratchDir {
protected:
    // The temporary stream is flushed and closed at the end of the statement, so the file is
    // complete before a reader opens it.
    static void write(const std::string& path, const std::string& text) {
        std::ofstream(path) << text;
    }
};

// Only the first line is read and only its first 4 tokens; tabs and runs of spaces both act as
// separators.
TEST_F(BenchmarkReaderTest, RowVectorSplitsAtAnyWhiteSpace) {
    write("row.txt", "1.5\t-2e1   3 4 ignored\nnext line\n");
    double row[4];
    Benchmark::loadRowVectorFromFile("row.txt", 4, row);
    EXPECT_EQ(std::vector<double>(row, row + 4), (std::vector<double>{1.5, -20, 3, 4}));
}

// Each token keeps only its numeric prefix: "12abc" gives 12, "abc" gives 0 and "-0.5e" gives
// -0.5, with no error.
TEST_F(BenchmarkReaderTest, TokensConvertByTheirNumericPrefix) {
    write("row.txt", "12abc abc -0.5e\n");
    double row[3];
    Benchmark::loadRowVectorFromFile("row.txt", 3, row);
    EXPECT_EQ(std::vector<double>(row, row + 3), (std::vector<double>{12, 0, -0.5}));
}

// Each matrix row takes one line and only the first columns are used, so the 9s are dropped; two
// 2x2 matrices use up four consecutive lines.
TEST_F(BenchmarkReaderTest, MatricesAreConsecutiveLines) {
    write("m.txt", "1 2 9\n3 4 9\n5 6 9\n7 8 9\n");
    double values[8];
    double* rows[] = {values, values + 2, values + 4, values + 6};
    double** matrices[] = {rows, rows + 2};
    Benchmark::loadNMatrixFromFile("m.txt", 2, 2, 2, matrices);
    EXPECT_EQ(std::vector<double>(values, values + 8),
              (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8}));

    double single[4];
    double* singleRows[] = {single, single + 2};
    Benchmark::loadMatrixFromFile("m.txt", 2, 2, singleRows);
    EXPECT_EQ(std::vector<double>(single, single + 4), (std::vector<double>{1, 2, 3, 4}));

    // The readers that take a stream continue where the last read stopped: the row vector takes
    // the first line, so the matrix receives lines two and three, (3, 4, 5, 6).
    std::ifstream in("m.txt");
    double one[2];
    Benchmark::loadRowVector(in, 2, one);
    // two aliases rows, so the matrix is written over the first four entries of values.
    double** two = rows;
    Benchmark::loadMatrix(in, 2, 2, two);
    EXPECT_EQ(std::vector<double>(values, values + 4), (std::vector<double>{3, 4, 5, 6}));
}

using BenchmarkReaderDeathTest = BenchmarkReaderTest;

// Each file reader stops the process with its own name and the path it was given; ^ and $ require
// that message to be the whole single-line output.
TEST_F(BenchmarkReaderDeathTest, MissingFilesEndTheProcess) {
    double row[1];
    double* rows[] = {row};
    double** matrices[] = {rows};
    EXPECT_FATAL(
        Benchmark::loadRowVectorFromFile("absent.txt", 1, row),
        "^Benchmark::loadRowVectorFromFile: failed when reading from file : absent\\.txt\n$");
    EXPECT_FATAL(Benchmark::loadMatrixFromFile("absent.txt", 1, 1, rows),
                 "^Benchmark::loadMatrixFromFile: failed when reading from file : absent\\.txt\n$");
    EXPECT_FATAL(
        Benchmark::loadNMatrixFromFile("absent.txt", 1, 1, 1, matrices),
        "^Benchmark::loadNMatrixFromFile: failed when reading from file : absent\\.txt\n$");
}

// The constructor's argument names the bias file. Twenty-four numbers are too few tokens, and an
// empty file has no line at all; loadRowVector reports both cases.
TEST_F(BenchmarkReaderDeathTest, ShortBiasFileEndsTheProcess) {
    std::string numbers;
    for (int i = 0; i < 24; ++i) numbers += std::to_string(i) + " ";
    write("short.txt", numbers + "\n");
    write("empty.txt", "");
    EXPECT_FATAL(Benchmark("short.txt"),
                 "^Benchmark::loadRowVector: unexpected format encountered when reading from file "
                 "\\(incorrect number of tokens\\)\\.\n$");
    EXPECT_FATAL(Benchmark("empty.txt"),
                 "^Benchmark::loadRowVector: unexpected format encountered when reading from file "
                 "\\(zero lines found\\)\\.\n$");
}

// One line where two rows are needed: the missing second row is reported as zero lines found.
TEST_F(BenchmarkReaderDeathTest, MatrixWithTooFewLinesEndsTheProcess) {
    write("m.txt", "1 2\n");
    double values[4];
    double* rows[] = {values, values + 2};
    EXPECT_FATAL(Benchmark::loadMatrixFromFile("m.txt", 2, 2, rows), "\\(zero lines found\\)\\.");
}

// Reseeds under the lock and resets dist so that no value left over from earlier draws carries
// into the sequence. Each sphere_noise call must take exactly one draw, in the same order as a
// fresh mt19937 and normal_distribution with seed 2005, scaling the sphere value 5 by 1 + 0.1 |g|.
TEST(BenchmarkNoiseTest, SphereNoiseScalesByOneDrawOfTheSharedSource) {
    {
        std::lock_guard<std::mutex> lock(Benchmark::randomMutex);
        Benchmark::e2.seed(2005);
        Benchmark::dist.reset();
    }
    std::mt19937 engine(2005);
    std::normal_distribution<double> normal(0.0, 1.0);
    double x[] = {1, 2};
    for (int call = 0; call < 5; ++call) {
        EXPECT_DOUBLE_EQ(Benchmark::sphere_noise(x, 2), 5 * (1 + 0.1 * std::fabs(normal(engine))));
    }
}

// Draws the whole sequence on one thread first, then reseeds and splits the same number of calls
// over four threads. Sorting both lists and comparing them checks that each draw went to exactly
// one caller, without depending on which thread got which. The threadsafe style makes later death
// tests in this process re-execute rather than fork after threads have run.
TEST(BenchmarkNoiseTest, ConcurrentCallersShareOneSequence) {
    // Regression: the shared engine and distribution were used without a lock by concurrent runs.
    // Every draw of one seeded sequence must reach exactly one caller.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const int threads = 4;
    const int callsPerThread = 2000;
    double one = 1;
    auto seed = [] {
        std::lock_guard<std::mutex> lock(Benchmark::randomMutex);
        Benchmark::e2.seed(42);
        Benchmark::dist.reset();
    };
    seed();
    std::vector<double> expected;
    for (int i = 0; i < threads * callsPerThread; ++i)
        expected.push_back(Benchmark::sphere_noise(&one, 1));

    seed();
    std::vector<std::vector<double>> drawn(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        // Each thread appends only to its own drawn[t], so those vectors need no lock. With value
        // 1 the sphere is 1, so each result is 1 + 0.1 |g| and depends only on the draw.
        workers.emplace_back([&drawn, t, callsPerThread] {
            double value = 1;
            for (int i = 0; i < callsPerThread; ++i)
                drawn[t].push_back(Benchmark::sphere_noise(&value, 1));
        });
    }
    for (std::thread& worker : workers) worker.join();
    std::vector<double> all;
    for (const std::vector<double>& part : drawn) all.insert(all.end(), part.begin(), part.end());
    std::sort(all.begin(), all.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(all, expected);
}
}  // namespace
