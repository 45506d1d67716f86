#pragma once

#include <ExecutionMethod.h>
#include <HydrologicalStateConfiguration.h>
#include <Interval.h>
#include <Scenario.h>

#include <memory>
#include <string>

// A scenario solved by priorities, with a hydrological-state configuration. The constructor is
// inline; addNode belongs to the host library.
class PriorityScenario : public Scenario {
public:
    // A new scenario with a default configuration: mode (0, "Sem"), no boundaries.
    PriorityScenario(const std::shared_ptr<ExecutionMethod>& executionMethod, unsigned int id,
                     const Interval& interval, const std::string& name)
        : Scenario(executionMethod, id, interval, name),
          hydrologicalStateConfiguration(std::make_shared<HydrologicalStateConfiguration>()) {}

    std::shared_ptr<HydrologicalStateConfiguration> getHydrologicalStateConfiguration() const {
        return hydrologicalStateConfiguration;
    }

    // Adds the node as Scenario::addNode does and creates its settings: PriorityReservoirSettings
    // for a reservoir, PriorityDemandSettings for a demand or drain (types 1 to 6), none for other
    // nodes. The settings get one (0, new series) pair per hydrological state configured now
    // (getNumOfStates()), each series on the scenario's interval: a dimensionless TargetVolume for
    // a reservoir, a WaterDemand in m³/s for a demand. Later changes of the configuration do not
    // reach settings that exist.
    void addNode(std::shared_ptr<Element> element, bool saveInDatabase, unsigned int elementId) override;

private:
    std::shared_ptr<HydrologicalStateConfiguration> hydrologicalStateConfiguration;
};
