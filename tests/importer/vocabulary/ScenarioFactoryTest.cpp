/*
 * Checks how ScenarioFactory builds a PriorityScenario. The factory takes its id from the static
 * counter ScenarioManager::instance and then increments it, names an unnamed scenario after that
 * id, and links the scenario to a checker and a default hydrological-state configuration. The
 * fixture saves the counter in SetUp and restores it in TearDown, so a test's chosen starting
 * value does not leak into later tests. A last test checks the defaults of a continuous execution
 * method.
 */
#include <ExecutionContinuous.h>
#include <PriorityScenario.h>
#include <ScenarioFactory.h>
#include <ScenarioManager.h>

#include <gtest/gtest.h>

#include <memory>

namespace {
class ScenarioFactoryTest : public ::testing::Test {
protected:
    void SetUp() override { savedCounter = ScenarioManager::instance; }
    void TearDown() override { ScenarioManager::instance = savedCounter; }

    // This interval is passed to every make call. The priority test checks that it comes back
    // unchanged from the scenario.
    const Interval interval{Date(1990, 3, 1), Date(2020, 2, 1), EnumPeriodicity(1, "Mensal", "%m/%Y")};
    std::shared_ptr<ExecutionMethod> method = std::make_shared<ExecutionContinuous>();
    unsigned int savedCounter = 0;
};

TEST_F(ScenarioFactoryTest, TakesTheCounterAndMovesItOn) {
    ScenarioManager::instance = 5;
    // An empty name makes the factory derive one from the id. With the counter at 5, the scenario
    // gets id 5 and name Scenario5, and the counter moves to 6.
    const auto scenario = ScenarioFactory<PriorityScenario>::make(method, interval, "");
    EXPECT_EQ(scenario->getId(), 5u);
    EXPECT_EQ(scenario->getName(), "Scenario5");
    EXPECT_EQ(ScenarioManager::instance, 6u);
    // The next call picks up the incremented counter.
    const auto next = ScenarioFactory<PriorityScenario>::make(method, interval, "");
    EXPECT_EQ(next->getName(), "Scenario6");
}

TEST_F(ScenarioFactoryTest, KeepsAGivenName) {
    ScenarioManager::instance = 12;
    // A non-empty name is kept as given, while the id still comes from the counter.
    const auto scenario = ScenarioFactory<PriorityScenario>::make(method, interval, "Jaguaribe");
    EXPECT_EQ(scenario->getName(), "Jaguaribe");
    EXPECT_EQ(scenario->getId(), 12u);
}

TEST_F(ScenarioFactoryTest, BuildsAPriorityScenarioWithItsCheckerAndDefaults) {
    const auto scenario = ScenarioFactory<PriorityScenario>::make(method, interval, "");
    const auto priority = std::dynamic_pointer_cast<PriorityScenario>(scenario);
    ASSERT_NE(priority, nullptr);
    EXPECT_EQ(scenario->getInterval(), interval);
    EXPECT_EQ(scenario->getExecutionMethod(), method);
    ASSERT_NE(scenario->checker, nullptr);
    // lock() returns this same scenario, so the checker refers back to its owner through a weak
    // pointer without owning it.
    EXPECT_EQ(scenario->checker->scenario.lock(), scenario);
    const auto configuration = priority->getHydrologicalStateConfiguration();
    ASSERT_NE(configuration, nullptr);
    // A fresh configuration has no states, and its current type is None.
    EXPECT_EQ(configuration->getCurrentHydrologicalStateType().getCode(), HydrologicalStateType::None);
    EXPECT_EQ(configuration->getCurrentHydrologicalStateType().getName(), "Sem");
    EXPECT_EQ(configuration->getNumOfStates(), 0u);
}

TEST(ExecutionContinuousConstruction, IsOneContinuousRun) {
    const ExecutionContinuous method;
    EXPECT_EQ(method.executionType.getCode(), ExecutionType::Continuous);
    EXPECT_EQ(method.executionType.getName(), "Contínuo");
    // A continuous method runs once, so count is 1.
    EXPECT_EQ(method.count, 1);
    EXPECT_FALSE(method.flag);
}
}  // namespace
