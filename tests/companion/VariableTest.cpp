/*
 * Tests for the variable types: Real takes one random draw inside its bounds and copies deeply;
 * Binary bit strings decode, compare and change; XReal reads and writes a solution's variables and
 * bounds by index. An index out of range is expected to end the process with a message on standard
 * error.
 */
#include <Binary.h>
#include <PseudoRandom.h>
#include <Real.h>
#include <Solution.h>
#include <XReal.h>

#include "tests/support/Fatal.h"
#include "tests/support/TestProblems.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
TEST(RealTest, RandomValueIsOneDrawInsideTheBounds) {
    // One draw of 0.25 over -2 to 2 gives -2 + 0.25 * 4 = -1, and remaining() shows no second draw
    // was taken.
    PseudoRandom::Script script({0.25});
    Real real(-2.0, 2.0);
    EXPECT_EQ(real.getValue(), -1.0);
    EXPECT_EQ(real.getLowerBound(), -2.0);
    EXPECT_EQ(real.getUpperBound(), 2.0);
    EXPECT_EQ(script.remaining(), 0);
}

TEST(RealTest, CopyKeepsTypeValueAndBoundsAndIsIndependent) {
    Real real(0.1, 0.0, 1.0);
    std::unique_ptr<Variable> copy(real.deepCopy());
    ASSERT_NE(dynamic_cast<Real*>(copy.get()), nullptr);
    copy->setValue(0.7);
    EXPECT_EQ(real.getValue(), 0.1);
    EXPECT_EQ(copy->getUpperBound(), 1.0);
    // The shortest text that reads back as the same double.
    EXPECT_EQ(real.toString(), "0.1");
    EXPECT_EQ(Real(1e-07, 0, 1).toString(), "1e-07");
}

TEST(BinaryTest, BitsDecodeAndCompare) {
    // The draws give bits 1, 0 and 1, read with the most significant bit first as 5; three bits
    // top out at 7.
    PseudoRandom::Script script({0.1, 0.9, 0.2});  // below 0.5 gives a 1
    Binary bits(3);
    EXPECT_EQ(bits.toString(), "101");
    EXPECT_EQ(bits.getValue(), 5.0);
    EXPECT_EQ(bits.getUpperBound(), 7.0);
    Binary copy(&bits);
    // flip(0) turns 101 into 001, setting bit 1 gives 011, and that differs from 101 in two
    // places; setValue(6) then writes 110.
    copy.flip(0);
    copy.setIth(1, true);
    EXPECT_EQ(copy.toString(), "011");
    EXPECT_EQ(bits.hammingDistance(&copy), 2);
    copy.setValue(6.0);
    EXPECT_EQ(copy.toString(), "110");
}

TEST(BinaryDeathTest, IndexOutsideTheStringEndsTheProcess) {
    // A zero-length string has no valid index.
    Binary bits(0);
    EXPECT_FATAL_ON_STDERR(bits.getIth(0), "^Binary.getIth: index value \\(0\\) invalid\n$");
    EXPECT_FATAL_ON_STDERR(bits.flip(-1), "^Binary.flip: index value \\(-1\\) invalid\n$");
}

TEST(XRealTest, ViewsValuesAndBoundsOfTheSolution) {
    kovatest::IdentityProblem problem(2, 1);
    // Only variable 1 gets the limits -3 and 3.
    problem.setLimits(1, -3.0, 3.0);
    Solution solution(&problem);
    XReal x(&solution);
    x.setValue(1, 2.5);
    EXPECT_EQ(solution.getDecisionVariables()[1]->getValue(), 2.5);
    EXPECT_EQ(x.getLowerBound(1), -3.0);
    EXPECT_EQ(x.getUpperBound(1), 3.0);
    EXPECT_EQ(x.size(), 2);
    EXPECT_EQ(x.getSolution(), &solution);
}

TEST(XRealDeathTest, IndexOutsideTheVariablesEndsTheProcess) {
    kovatest::IdentityProblem problem(2, 1);
    Solution solution(&problem);
    XReal x(&solution);
    EXPECT_FATAL_ON_STDERR(x.getValue(2), "^XReal.getValue: index value \\(2\\) invalid\n$");
}
}  // namespace
