/*
 * Checks a symmetric eigen decomposition run in two steps: tred2 fills d and e and a transform in
 * the row array, and tql2 then turns d into eigenvalues and the array's columns into eigenvectors.
 * decompose runs them in that order on a heap copy and reads the results back. The parameterised
 * cases check A v = λ v, orthonormal vectors, ascending values and that checkEigenSystem agrees.
 * Separate tests cover reading only the lower triangle, NaN input, hypot, minFastSort and the
 * warnings of checkEigenSystem.
 */
#include "optimisation/util/UtilsCMAES.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {
using Matrix = std::vector<std::vector<double>>;

// A matrix as the routines take it: heap rows of exactly n values, so an access past a row or past
// d and e is caught by the address sanitizer.
class RowMatrix {
public:
    // Copies an n × n matrix, where n is the number of rows, so every row of values needs at least
    // n entries.
    explicit RowMatrix(const Matrix& values) : n(static_cast<int>(values.size())), rows(new double*[n]) {
        for (int i = 0; i < n; ++i) {
            rows[i] = new double[n];
            for (int j = 0; j < n; ++j) rows[i][j] = values[i][j];
        }
    }
    ~RowMatrix() {
        for (int i = 0; i < n; ++i) delete[] rows[i];
        delete[] rows;
    }
    // A copy would share the row pointers and free them twice.
    RowMatrix(const RowMatrix&) = delete;
    RowMatrix& operator=(const RowMatrix&) = delete;
    double** get() { return rows; }
    double at(int i, int j) const { return rows[i][j]; }

private:
    int n;
    double** rows;
};

struct Eigen {
    std::vector<double> values;
    Matrix vectors;  // column k belongs to values[k]
};

Eigen decompose(const Matrix& symmetric) {
    const int n = static_cast<int>(symmetric.size());
    RowMatrix V(symmetric);
    std::unique_ptr<double[]> d(new double[n]);
    std::unique_ptr<double[]> e(new double[n]);
    // tred2 must come first: tql2 takes the d and e it leaves and the transform in V, and ends
    // with eigenvalues in d and eigenvector k in column k of V.
    UtilsCMAES::tred2(n, V.get(), d.get(), e.get());
    UtilsCMAES::tql2(n, d.get(), e.get(), V.get());
    Eigen result{std::vector<double>(d.get(), d.get() + n), Matrix(n, std::vector<double>(n))};
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) result.vectors[i][j] = V.at(i, j);
    return result;
}

// Builds A · Aᵀ from a matrix of normal draws, which is symmetric and positive semidefinite; the
// fixed seed gives the same matrix on each run with one standard library.
Matrix randomCovariance(int n, unsigned seed) {
    std::mt19937 generator(seed);
    std::normal_distribution<double> normal(0.0, 1.0);
    Matrix a(n, std::vector<double>(n)), c(n, std::vector<double>(n, 0.0));
    for (auto& row : a)
        for (double& value : row) value = normal(generator);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            for (int k = 0; k < n; ++k) c[i][j] += a[i][k] * a[j][k];
    return c;
}

struct EigenCase {
    std::string name;
    Matrix matrix;
    std::vector<double> expected;  // ascending; empty: not known in closed form
};

class EigenDecomposition : public ::testing::TestWithParam<EigenCase> {};

TEST_P(EigenDecomposition, GivesOrthonormalEigenvectorsOfAscendingEigenvalues) {
    const EigenCase& c = GetParam();
    const int n = static_cast<int>(c.matrix.size());
    const Eigen eigen = decompose(c.matrix);
    // Tolerances grow with the largest entry but never drop below 1e-12; for {{0,2},{2,0}} the
    // scale is 2 and the bound is 2e-12.
    double scale = 1.0;
    for (const auto& row : c.matrix)
        for (double value : row) scale = std::max(scale, std::fabs(value));
    for (int k = 0; k < n; ++k) {
        if (!c.expected.empty()) {
            EXPECT_NEAR(eigen.values[k], c.expected[k], 1e-12 * scale) << k;
        }
        if (k > 0) {
            EXPECT_LE(eigen.values[k - 1], eigen.values[k]);
        }
        for (int i = 0; i < n; ++i) {
            double product = 0.0;  // (A v_k)_i
            for (int j = 0; j < n; ++j) product += c.matrix[i][j] * eigen.vectors[j][k];
            EXPECT_NEAR(product, eigen.values[k] * eigen.vectors[i][k], 1e-12 * scale) << "vector " << k;
        }
        for (int l = 0; l < n; ++l) {
            double dot = 0.0;
            for (int i = 0; i < n; ++i) dot += eigen.vectors[i][k] * eigen.vectors[i][l];
            // Eigenvectors have length 1 whatever the matrix, so their bound is not scaled.
            EXPECT_NEAR(dot, k == l ? 1.0 : 0.0, 1e-12) << k << " " << l;
        }
    }
    // The check agrees, silently.
    RowMatrix C(c.matrix), Q(eigen.vectors);
    // A copy, because checkEigenSystem takes a plain double pointer.
    std::vector<double> diag = eigen.values;
    testing::internal::CaptureStderr();
    EXPECT_EQ(UtilsCMAES::checkEigenSystem(n, C.get(), diag.data(), Q.get()), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// 2 - √2, 2 and 2 + √2 are the eigenvalues of the tridiagonal case.
const double root2 = std::sqrt(2.0);
// Cases with no expected values are checked only by the properties in the test body.
INSTANTIATE_TEST_SUITE_P(Worked, EigenDecomposition, ::testing::ValuesIn(std::vector<EigenCase>{
    {"oneByOne", {{2.5}}, {2.5}},
    {"identity", {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {1, 1, 1}},
    {"diagonal", {{3, 0, 0}, {0, 1, 0}, {0, 0, 2}}, {1, 2, 3}},
    {"tridiagonal", {{2, 1, 0}, {1, 2, 1}, {0, 1, 2}}, {2 - root2, 2, 2 + root2}},
    {"zeroRowsSkipTheReflection", {{4, 1, 0, 0}, {1, 3, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 5}}, {}},
    {"indefinite", {{0, 2}, {2, 0}}, {-2, 2}},
    {"randomCovariance6", randomCovariance(6, 3), {}},
    {"randomCovariance12", randomCovariance(12, 4), {}},
  }), [](const auto& info) { return info.param.name; });

TEST(UtilsCMAESTest, DiagonalMatrixGivesTheMatchingUnitVectors) {
    const Eigen eigen = decompose({{3, 0, 0}, {0, 1, 0}, {0, 0, 2}});
    // Eigenvalue 1 belongs to axis 1, 2 to axis 2, 3 to axis 0.
    const int axisOf[] = {1, 2, 0};
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 3; ++i) EXPECT_EQ(std::fabs(eigen.vectors[i][k]), i == axisOf[k] ? 1.0 : 0.0) << k << " " << i;
}

TEST(UtilsCMAESTest, OnlyTheLowerTriangleIsRead) {
    const Matrix lower = randomCovariance(5, 9);
    Matrix spoiled = lower;
    for (int i = 0; i < 5; ++i)
        for (int j = i + 1; j < 5; ++j) spoiled[i][j] = std::numeric_limits<double>::quiet_NaN();
    const Eigen expected = decompose(lower), actual = decompose(spoiled);
    EXPECT_EQ(actual.values, expected.values);
    EXPECT_EQ(actual.vectors, expected.vectors);
}

TEST(UtilsCMAESTest, OneByOneReductionLeavesTheUnitMatrix) {
    RowMatrix V(Matrix{{7.0}});
    // d and e start with values the reduction must overwrite: for n = 1, d takes the single entry,
    // e becomes 0 and V becomes the unit matrix.
    double d[1] = {0.0}, e[1] = {9.0};
    UtilsCMAES::tred2(1, V.get(), d, e);
    EXPECT_EQ(d[0], 7.0);
    EXPECT_EQ(e[0], 0.0);
    EXPECT_EQ(V.at(0, 0), 1.0);
    // tql2 leaves a single eigenvalue as it is.
    UtilsCMAES::tql2(1, d, e, V.get());
    EXPECT_EQ(d[0], 7.0);
}

TEST(UtilsCMAESTest, NotANumberStaysInsideTheArrays) {
    // Regression: the search for a negligible off-diagonal element ran past the last one when a
    // NaN had reached it, reading and writing d, e and V beyond their ends.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Eigen eigen = decompose({{1.0, nan}, {nan, 1.0}});
    // Under the address sanitizer, any access past d, e or a row of V fails the test, though the
    // values are only checked for NaN.
    EXPECT_TRUE(std::isnan(eigen.values[0]));
    EXPECT_TRUE(std::isnan(eigen.values[1]));
}

// 3e300 squared overflows and 3e-300 squared underflows to 0 in double, so a direct sqrt(a*a +
// b*b) would give infinity and 0 in the last two cases; the signs of a and b never matter.
TEST(UtilsCMAESTest, HypotAvoidsOverflow) {
    struct HypotCase { double a, b, expected; };
    for (const HypotCase& c : std::vector<HypotCase>{
             {0, 0, 0}, {3, 4, 5}, {-3, 4, 5}, {4, -3, 5}, {0, -2, 2},
             {3e300, 4e300, 5e300}, {3e-300, 4e-300, 5e-300},
         }) {
        EXPECT_DOUBLE_EQ(UtilsCMAES::hypot(c.a, c.b), c.expected) << c.a << " " << c.b;
    }
}

// x is sorted ascending and idx moves with it, with equal values keeping the lower index first: in
// ties, the 1s at indices 1 and 3 come before the 2s at 0 and 2.
TEST(UtilsCMAESTest, MinFastSortOrdersValuesThenIndices) {
    struct SortCase { std::string name; std::vector<double> x; std::vector<int> idx, expectedIdx; std::vector<double> expectedX; };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const SortCase& c : std::vector<SortCase>{
             {"ties", {2, 1, 2, 1}, {0, 1, 2, 3}, {1, 3, 0, 2}, {1, 1, 2, 2}},
             {"tieByLowerIndex", {1, 1}, {5, 2}, {2, 5}, {1, 1}},
             {"empty", {}, {}, {}, {}},
             // Every comparison with the NaN exchanges nothing: only 3 and 1 change places.
             {"notANumber", {3, nan, 1}, {0, 1, 2}, {2, 1, 0}, {1, nan, 3}},
         }) {
        std::vector<double> x = c.x;
        std::vector<int> idx = c.idx;
        UtilsCMAES::minFastSort(x.data(), idx.data(), static_cast<int>(x.size()));
        EXPECT_EQ(idx, c.expectedIdx) << c.name;
        for (std::size_t i = 0; i < x.size(); ++i) {
            // NaN equals nothing, so it is checked with isnan.
            if (std::isnan(c.expectedX[i])) {
                EXPECT_TRUE(std::isnan(x[i])) << c.name;
            } else {
                EXPECT_EQ(x[i], c.expectedX[i]) << c.name << " " << i;
            }
        }
    }
}

TEST(UtilsCMAESTest, CheckWarnsOncePerFailedCheck) {
    struct CheckCase { std::string name; Matrix C, Q; std::vector<double> diag; int warnings; std::string written; };
    const std::string warning = "UtilsCMAES::checkEigenSystem(): WARNING - imprecise result detected ";
    for (const CheckCase& c : std::vector<CheckCase>{
             {"notOrthogonal", {{4, 0}, {0, 4}}, {{2, 0}, {0, 2}}, {1, 1}, 2,
              warning + "(Q not orthog.) 0 0 4\n\n" + warning + "(Q not orthog.) 1 1 4\n\n"},
             {"wrongEigenvalue", {{1, 0}, {0, 1}}, {{1, 0}, {0, 1}}, {1, 2}, 1, warning + " 1 1 2 1 1\n"},
             {"bothChecksOfOnePair", {{1, 0}, {0, 1}}, {{1, 0}, {0, 2}}, {1, 1}, 2,
              warning + " 1 1 4 1 3\n" + warning + "(Q not orthog.) 1 1 4\n\n"},
             {"tinyDeviationPasses", {{1, 0}, {0, 1}}, {{1, 0}, {0, 1}}, {1, 1 + 5e-10}, 0, ""},
             // A negative diagonal product makes the relative deviation NaN: no reconstruction warning.
             {"negativeDiagonal", {{-1, 0}, {0.5, 1}}, {{1, 0}, {0, 1}}, {-1, 1}, 0, ""},
         }) {
        RowMatrix C(c.C), Q(c.Q);
        std::vector<double> diag = c.diag;
        testing::internal::CaptureStderr();
        EXPECT_EQ(UtilsCMAES::checkEigenSystem(2, C.get(), diag.data(), Q.get()), c.warnings) << c.name;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.written) << c.name;
    }
}
}  // namespace
