/*
 * Tests ArrayReal, an array of reals whose bounds come from a problem, on a three-variable
 * IdentityProblem with different limits per variable. Scripted random draws check how the
 * constructor fills each element. Further tests check that bounds are read from the problem on
 * every call, that deep copies keep their own values, the text form, and what invalid indices do:
 * setValue prints to standard output and changes nothing, while getters end the process with a
 * message on standard error.
 */
#include "optimisation/core/ArrayReal.h"

#include <PseudoRandom.h>

#include "tests/support/Fatal.h"
#include "tests/support/TestProblems.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {
class ArrayRealTest : public ::testing::Test {
protected:
    // Each variable gets different limits, so a value mapped through the wrong bounds would show
    // up.
    ArrayRealTest() : problem(3, 1) {
        problem.setLimits(0, 0.0, 1.0);
        problem.setLimits(1, -4.0, 4.0);
        problem.setLimits(2, 10.0, 20.0);
    }

    // An array of problem's three variables holding values.
    std::unique_ptr<ArrayReal> arrayOf(const std::vector<double>& values) {
        // The constructor fills the array with random draws, which the loop overwrites, so the
        // result depends only on values.
        std::unique_ptr<ArrayReal> array(new ArrayReal(static_cast<int>(values.size()), &problem));
        for (std::size_t i = 0; i < values.size(); ++i) {
            array->setValue(static_cast<int>(i), values[i]);
        }
        return array;
    }

    kovatest::IdentityProblem problem;
};

TEST_F(ArrayRealTest, DrawsOneNumberPerElementInIndexOrderInsideItsBounds) {
    // Each draw r maps to lower + r * (upper - lower): 0.5 in [0, 1] gives 0.5, 0.25 in [-4, 4]
    // gives -2, and 0.0 in [10, 20] gives 10.
    PseudoRandom::Script script({0.5, 0.25, 0.0});
    ArrayReal array(3, &problem);
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_EQ(array.getLength(), 3);
    EXPECT_EQ(array.getValue(0), 0.5);
    EXPECT_EQ(array.getValue(1), -2.0);
    EXPECT_EQ(array.getValue(2), 10.0);
    PseudoRandom::Script none({});
    ArrayReal empty(0, &problem);  // draws nothing: a draw would end the process
    EXPECT_EQ(empty.getLength(), 0);
    EXPECT_EQ(ArrayReal().getLength(), 0);
}

TEST_F(ArrayRealTest, BoundsComeFromTheProblemOnEveryCallAndCopiesShareIt) {
    std::unique_ptr<ArrayReal> array = arrayOf({0.5, 0.0, 15.0});
    std::unique_ptr<Variable> copy(array->deepCopy());
    ArrayReal* copied = static_cast<ArrayReal*>(copy.get());
    // Changing a limit after construction shows bounds are not stored: the original and the copy
    // both see the new limits, since they share the problem.
    problem.setLimits(1, -8.0, 8.0);
    EXPECT_EQ(array->getLowerBound(1), -8.0);
    EXPECT_EQ(copied->getUpperBound(1), 8.0);
    // Values, unlike bounds, belong to each copy, so the original keeps 15.
    copied->setValue(2, 11.0);
    EXPECT_EQ(array->getValue(2), 15.0);
    EXPECT_EQ(copied->getValue(0), 0.5);
}

struct TextCase {
    std::string name;
    std::vector<double> values;
    std::string text;
};

class ArrayRealText : public ArrayRealTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(ArrayRealText, JoinsDefaultFormattedElementsWithSingleBlanks) {
    // Elements use default stream formatting with six significant digits, so 3.14159265 prints as
    // 3.14159 and 1e-07 stays in exponent form; an empty array gives an empty string.
    EXPECT_EQ(arrayOf(GetParam().values)->toString(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, ArrayRealText, ::testing::ValuesIn(std::vector<TextCase>{
    {"one", {0.5}, "0.5"},
    {"three", {1, 2.5, -3}, "1 2.5 -3"},
    {"smallAndLong", {1e-07, 3.14159265, 12}, "1e-07 3.14159 12"},
    {"empty", {}, ""},
}), [](const auto& info) { return info.param.name; });

TEST_F(ArrayRealTest, InvalidSetIsPrintedOnStandardOutputAndIgnored) {
    std::unique_ptr<ArrayReal> array = arrayOf({0.5, 0.0, 15.0});
    testing::internal::CaptureStdout();
    // Indices -1 and 3 fall outside 0..2, and the index-less setValue is refused; each prints one
    // line, and the later toString shows no element changed.
    array->setValue(-1, 7.0);
    array->setValue(3, 7.0);
    array->setValue(9.0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "ArrayReal.getValue: index value (-1) invalid\n"
              "ArrayReal.getValue: index value (3) invalid\n"
              "ERROR: ArrayReal::setValue(value) without index\n");
    EXPECT_EQ(array->toString(), "0.5 0 15");
}

struct FatalCase {
    std::string name;
    std::function<void(ArrayReal&)> call;
    std::string message;
};

class ArrayRealDeathTest : public ArrayRealTest, public ::testing::WithParamInterface<FatalCase> {};

TEST_P(ArrayRealDeathTest, EndsTheProcessWithItsMessageOnStandardError) {
    std::unique_ptr<ArrayReal> array = arrayOf({0.5, 0.0, 15.0});
    // The anchored regexes require the message to be all of standard error; bound lookups with a
    // bad index report with the same text as getValue.
    EXPECT_FATAL_ON_STDERR(GetParam().call(*array), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Cases, ArrayRealDeathTest, ::testing::ValuesIn(std::vector<FatalCase>{
    {"getValueBelow", [](ArrayReal& a) { a.getValue(-1); }, "^ArrayReal.getValue: index value \\(-1\\) invalid\n$"},
    {"getValueAtLength", [](ArrayReal& a) { a.getValue(3); }, "^ArrayReal.getValue: index value \\(3\\) invalid\n$"},
    {"lowerBound", [](ArrayReal& a) { a.getLowerBound(3); }, "^ArrayReal.getValue: index value \\(3\\) invalid\n$"},
    {"upperBound", [](ArrayReal& a) { a.getUpperBound(-1); }, "^ArrayReal.getValue: index value \\(-1\\) invalid\n$"},
    {"getValueWithoutIndex", [](ArrayReal& a) { a.getValue(); },
        "^ERROR: ArrayReal::getValue\\(\\) without index\n$"},
    {"lowerWithoutIndex", [](ArrayReal& a) { a.getLowerBound(); },
        "^ERROR: ArrayReal::getLowerBound\\(\\) without index\n$"},
    {"upperWithoutIndex", [](ArrayReal& a) { a.getUpperBound(); },
        "^ERROR: ArrayReal::getUpperBound\\(\\) without index\n$"},
}), [](const auto& info) { return info.param.name; });
}  // namespace
