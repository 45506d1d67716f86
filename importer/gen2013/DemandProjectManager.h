#pragma once

#include "importer/gen2013/NodeProjectManager.h"

#include <Demand.h>

namespace Brenmoor2013 {
// Loads the demand points of a 2013 project: demand series, name, position and natural flow,
// priority, and per hydrological state a priority and a demand series. A demand of 1000 or more
// at every date becomes a drain before it enters the scenario.
class DemandProjectManager : public NodeProjectManager {
public:
    DemandProjectManager(const std::map<unsigned int, std::shared_ptr<Element>>& elements,
                         std::shared_ptr<Scenario> scenario);

    void makeLambdas() override;
    void validElement() override;

    // The drain rule over the scenario's interval, on the demand's WaterDemand series.
    bool isDrainDemand(std::shared_ptr<Demand> demand);
    // Puts a new drain with the demand's position, id and name under id in the loader's map.
    void transformToDrainDemand(unsigned int id, std::shared_ptr<Demand> demand);

    // Steps, in run order.
    static void loadDemandSerie(ElementProjectManager* loader, KOVACoreProgressBar& bar);
    static void loadGeneralInfo(ElementProjectManager* loader, KOVACoreProgressBar& bar);
    static void loadPriority(ElementProjectManager* loader, KOVACoreProgressBar& bar);
    static void loadPriorityHydrologicalState(ElementProjectManager* loader, KOVACoreProgressBar& bar);
    static void loadWaterDemandHydrologicalState(ElementProjectManager* loader, KOVACoreProgressBar& bar);

    static const std::string demandDemandTable;
    static const std::string demandGeneralInfoTable;
    static const std::string demandGeneralInfoFields;
    static const std::string demandPriorityTable;
};
}  // namespace Brenmoor2013
