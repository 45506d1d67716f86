#pragma once

#include <ExecutionMethod.h>
#include <Interval.h>
#include <Scenario.h>
#include <ScenarioManager.h>
#include <SceneryCheckFactory.h>

#include <memory>
#include <string>

// Creates scenarios of class T (the importer uses PriorityScenario).
template <typename T>
class ScenarioFactory {
public:
    // A new scenario numbered by the host counter, which moves on by one before anything else
    // happens. An empty name becomes "Scenario" followed by the number. The scenario gets a
    // new checker.
    static std::shared_ptr<Scenario> make(const std::shared_ptr<ExecutionMethod>& executionMethod,
                                          const Interval& interval, const std::string& name);
};

template <typename T>
std::shared_ptr<Scenario> ScenarioFactory<T>::make(const std::shared_ptr<ExecutionMethod>& executionMethod,
                                                   const Interval& interval, const std::string& name) {
    const unsigned int id = ScenarioManager::instance;
    ++ScenarioManager::instance;
    const std::string scenarioName = name.empty() ? "Scenario" + std::to_string(id) : name;
    std::shared_ptr<Scenario> scenario(new T(executionMethod, id, interval, scenarioName));
    scenario->checker = SceneryCheckFactory::make(std::weak_ptr<Scenario>(scenario));
    return scenario;
}
