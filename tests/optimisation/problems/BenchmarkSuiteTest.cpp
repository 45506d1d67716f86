#include "optimisation/problems/Benchmark.h"

#include "tests/support/Fatal.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

// The 25 functions on the organisers' support data (data/cec2005CompetitionResources), reached
// through Benchmark's relative default paths.
namespace {
const std::filesystem::path dataRoot = KOVA_DATA_DIR;
const std::filesystem::path supportData = dataRoot / "cec2005CompetitionResources" / "supportData";

// A working directory two levels below a folder whose data/ is the repository's data, as the
// default paths "../../data/..." expect.
class SupportDataTree : public kovatest::ScratchDir {
protected:
    void SetUp() override {
        ScratchDir::SetUp();
        ASSERT_TRUE(std::filesystem::exists(supportData / "fbias_data.txt"))
            << "support data missing under " << supportData;
        std::filesystem::create_directory_symlink(dataRoot, dir() / "data");
        std::filesystem::create_directories(dir() / "run" / "here");
        std::filesystem::current_path(dir() / "run" / "here");
    }
};

// Row `row` (from 0) of a support file, its first `dimension` numbers.
std::vector<double> supportRow(const std::string& file, int row, int dimension) {
    std::ifstream in(supportData / file);
    std::string line;
    for (int k = 0; k <= row; ++k) std::getline(in, line);
    std::istringstream numbers(line);
    std::vector<double> values(dimension);
    for (double& value : values) numbers >> value;
    return values;
}

// The global optimum of function number from the organisers' global_optima.txt, with the
// coordinates that functions 5, 8 and 20 move onto the bounds (as the file's own notes say).
std::vector<double> globalOptimum(int number, int dimension) {
    std::vector<double> optimum = supportRow("global_optima.txt", number - 1, dimension);
    if (number == 5) {
        for (int k = 0; k < (dimension + 3) / 4; ++k) optimum[k] = -100;
        for (int k = std::max(3 * dimension / 4, 1) - 1; k < dimension; ++k) optimum[k] = 100;
    } else if (number == 8) {
        for (int j = 0; j < dimension / 2; ++j) optimum[2 * j] = -32;
    } else if (number == 20) {
        for (int j = 0; j < dimension / 2; ++j) optimum[2 * j + 1] = 5;
    }
    return optimum;
}

const double officialBiases[25] = {-450, -450, -450, -450, -310, 390, -180, -140, -330,
                                   -330, 90,   -460, -130, -300, 120, 120, 120,  10,
                                   10,   10,   360,  360,  360,  260, 260};

struct OptimumCase {
    int number;
    int dimension;
};

class BenchmarkGlobalOptimum : public SupportDataTree,
                               public ::testing::WithParamInterface<OptimumCase> {};

TEST_P(BenchmarkGlobalOptimum, ValueIsTheBias) {
    const OptimumCase& c = GetParam();
    Benchmark benchmark;
    std::unique_ptr<BenchmarkFunction> function(
        benchmark.testFunctionFactory(c.number, c.dimension));
    function->setNoise(false);
    std::vector<double> optimum = globalOptimum(c.number, c.dimension);
    EXPECT_EQ(function->getBias(), officialBiases[c.number - 1]);
    EXPECT_EQ(function->getDimension(), c.dimension);
    // Exact, except for functions 18 to 20: their first component, Ackley, leaves 4.4e-16 at the
    // origin, which the normalisation C / f_max scales to about 4e-14.
    EXPECT_NEAR(function->f(optimum.data()), officialBiases[c.number - 1], 1e-12);
}

std::vector<OptimumCase> everyFunctionAndDimension() {
    std::vector<OptimumCase> cases;
    for (int number = 1; number <= 25; ++number) {
        for (int dimension : {2, 10, 30, 50}) cases.push_back({number, dimension});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Official, BenchmarkGlobalOptimum,
                         ::testing::ValuesIn(everyFunctionAndDimension()),
                         [](const auto& info) {
                             return "F" + std::to_string(info.param.number) + "D" +
                                    std::to_string(info.param.dimension);
                         });

// Values of the hybrid compositions at points away from their optima, worked out from the suite's
// definitions and the support data alone by cec2005-composition-values.py (beside this file). A 1%
// change of any one sigma, of any lambda that can show (the sphere's and the elliptic's cancel
// against their normalisers) or of the scale C moves them by at least 3.9e-9 of the value; the two
// computations agree to far better than the 1e-12 allowed.
struct CompositionValueCase {
    std::string name;
    int number;
    bool besideFirstOptimum;  // x = first component's optimum + offset, else x = (offset, ...)
    double offset;
    double value;             // without the function's bias
};

void PrintTo(const CompositionValueCase& c, std::ostream* out) { *out << c.name; }

class BenchmarkCompositionValue : public SupportDataTree,
                                  public ::testing::WithParamInterface<CompositionValueCase> {};

TEST_P(BenchmarkCompositionValue, MatchesTheIndependentValue) {
    const CompositionValueCase& c = GetParam();
    Benchmark benchmark;
    std::unique_ptr<BenchmarkFunction> function(benchmark.testFunctionFactory(c.number, 10));
    function->setNoise(false);
    std::vector<double> x(10, 0.0);
    if (c.besideFirstOptimum) x = supportRow("hybrid_func2_data.txt", 0, 10);
    for (double& value : x) value += c.offset;
    EXPECT_NEAR(function->f(x.data()) - function->getBias(), c.value, 1e-12 * c.value);
}

INSTANTIATE_TEST_SUITE_P(Independent, BenchmarkCompositionValue,
                         ::testing::ValuesIn(std::vector<CompositionValueCase>{
    {"compositionOne", 16, false, 0.5, 1434.9331170824471},
    {"compositionTwo", 18, false, -0.5, 1587.9695363590886},
    // Only beside its optimum does the narrow basin's own sigma carry weight.
    {"narrowBasin", 19, true, 0.1, 3174.3209270485372},
    {"compositionThree", 21, false, -1.0, 1651.3945829792106},
    {"compositionFour", 24, false, 2.0, 1924.0198820925284},
}), [](const auto& info) { return info.param.name; });

using BenchmarkSuiteTest = SupportDataTree;

TEST_F(BenchmarkSuiteTest, EachLocalOptimumOfCompositionOneCostsItsComponentBias) {
    // Every component of function 15 is 0 at its own optimum, so there the value is the
    // component's bias (0, 100, ..., 900) plus the function's bias.
    Benchmark benchmark;
    std::unique_ptr<BenchmarkFunction> function(benchmark.testFunctionFactory(15, 10));
    for (int component = 0; component < 10; ++component) {
        std::vector<double> optimum = supportRow("hybrid_func1_data.txt", component, 10);
        EXPECT_NEAR(function->f(optimum.data()), 120 + 100.0 * component, 1e-9) << component;
    }
}

TEST_F(BenchmarkSuiteTest, CompositionTwoHidesItsLastOptimumAtTheOrigin) {
    Benchmark benchmark;
    std::vector<double> origin(10, 0.0);
    for (int number : {18, 19, 20}) {
        std::unique_ptr<BenchmarkFunction> function(benchmark.testFunctionFactory(number, 10));
        EXPECT_NEAR(function->f(origin.data()), 900 + 10, 1e-9) << number;
    }
}

TEST_F(BenchmarkSuiteTest, FactoryBuildsTheNumberedFunction) {
    Benchmark benchmark;
    std::unique_ptr<BenchmarkFunction> first(benchmark.testFunctionFactory(1, 10));
    EXPECT_EQ(first->getName(), "Shifted Sphere Function");
    EXPECT_EQ(first->getBias(), -450);
    std::unique_ptr<BenchmarkFunction> last(benchmark.testFunctionFactory(25, 2));
    EXPECT_EQ(last->getName(), "Rotated Hybrid Composition Function without Bounds");
    EXPECT_EQ(last->getBias(), 260);
}

TEST_F(BenchmarkSuiteTest, CopiesKeepTheirOwnBiases) {
    // Regression: a copy shared the original's bias array, and both deleted it.
    auto original = std::make_unique<Benchmark>();
    Benchmark copy(*original);
    Benchmark assigned(supportData.string() + "/fbias_data.txt");
    assigned = *original;
    assigned = assigned;
    original.reset();
    for (Benchmark* benchmark : {&copy, &assigned}) {
        std::unique_ptr<BenchmarkFunction> function(benchmark->testFunctionFactory(12, 2));
        EXPECT_EQ(function->getBias(), -460);
    }
}

TEST_F(BenchmarkSuiteTest, NoisyFunctionsVaryUntilSwitchedOff) {
    Benchmark benchmark;
    for (int number : {4, 17, 24, 25}) {
        std::unique_ptr<BenchmarkFunction> function(benchmark.testFunctionFactory(number, 10));
        EXPECT_TRUE(function->isNoiseEnabled());
        // Beside the last component's optimum, where the noisy sphere of 24 and 25 carries the
        // weight and is not 0.
        std::vector<double> x = supportRow("hybrid_func4_data.txt", 9, 10);
        x[0] += 0.5;
        bool varied = false;
        const double first = function->f(x.data());
        for (int call = 0; call < 20 && !varied; ++call) varied = function->f(x.data()) != first;
        EXPECT_TRUE(varied) << number;
        function->setNoise(false);
        const double exact = function->f(x.data());
        EXPECT_EQ(function->f(x.data()), exact) << number;
        EXPECT_GE(first - function->getBias(), exact - function->getBias()) << number;
    }
}

TEST_F(BenchmarkSuiteTest, NoiseMultipliesByOnePlusAFactorOfAHalfNormalDraw) {
    // With the noise on, value = exact * (1 + factor * |g|), g ~ N(0, 1) drawn per evaluation, so
    // ((f - bias) / (exact - bias) - 1) / factor must be half-normal. Its Kolmogorov distance to the
    // half-normal over 4000 evaluations stays below 1.95 / sqrt(4000) = 0.031 for all but one seed in
    // a thousand (the seed is fixed). A factor 20% off lies about 0.09 away in distribution, the
    // other function's factor over 0.3.
    struct NoiseCase { int number; double factor; };
    const int evaluations = 4000;
    Benchmark benchmark;
    for (const NoiseCase& c : std::vector<NoiseCase>{{4, 0.4}, {17, 0.2}}) {
        std::unique_ptr<BenchmarkFunction> function(benchmark.testFunctionFactory(c.number, 10));
        std::vector<double> x(10, 0.0);
        function->setNoise(false);
        const double exact = function->f(x.data()) - function->getBias();
        function->setNoise(true);
        {
            std::lock_guard<std::mutex> lock(Benchmark::randomMutex);
            Benchmark::e2.seed(2005);
            Benchmark::dist.reset();
        }
        std::vector<double> draws;
        for (int k = 0; k < evaluations; ++k) {
            draws.push_back(((function->f(x.data()) - function->getBias()) / exact - 1) / c.factor);
        }
        std::sort(draws.begin(), draws.end());
        ASSERT_GE(draws.front(), 0.0) << c.number;
        double distance = 0;
        for (int k = 0; k < evaluations; ++k) {
            const double cdf = std::erf(draws[k] / std::sqrt(2.0));
            distance = std::max({distance, cdf - double(k) / evaluations,
                                 double(k + 1) / evaluations - cdf});
        }
        EXPECT_LT(distance, 1.95 / std::sqrt(double(evaluations))) << c.number;
    }
}

using BenchmarkSuiteDeathTest = SupportDataTree;

TEST_F(BenchmarkSuiteDeathTest, FactoryRefusesNumbersOutsideTheSuite) {
    Benchmark benchmark;
    for (int number : {0, 26}) {
        EXPECT_FATAL(benchmark.testFunctionFactory(number, 10),
                     "^Incorrect number of function\\. Expected an integer between 1 and 25\\.\n$");
    }
}

TEST_F(BenchmarkSuiteDeathTest, DimensionWithoutRotationDataEndsTheProcess) {
    Benchmark benchmark;
    EXPECT_FATAL(
        benchmark.testFunctionFactory(3, 7),
        "^Benchmark::loadMatrixFromFile: failed when reading from file : "
        "\\.\\./\\.\\./data/cec2005CompetitionResources/supportData/elliptic_M_D7\\.txt\n$");
}
}  // namespace
