#pragma once

#include "importer/gen2010/NodeProjectManager.h"

namespace Brenmoor2010 {
// Loads the reservoirs of a 2010 project: name, position and natural flow (the shared node step
// on Pontos), volumes, system flag, curve rows, evaporation and precipitation, target volumes and
// priorities, also per hydrological state. Series hold twelve monthly values, January first.
class ReservoirProjectManager : public NodeProjectManager {
public:
    ReservoirProjectManager(const std::map<unsigned int, std::shared_ptr<Element>>& elements,
                            std::shared_ptr<Scenario> scenario);

    void makeLambdas() override;
    void validElement() override;
    unsigned int getElementType() override;

    // Initial, minimum and maximum volumes. Ticks only when rows came.
    static void loadVolumes(ElementProjectManager* loader, KOVACoreProgressBar& bar);
    // Membership of the hydrological-state system. Ticks only when rows came.
    static void loadIsHydrologicalSystem(ElementProjectManager* loader, KOVACoreProgressBar& bar);
    // The elevation-area-volume rows, replacing any held.
    static void loadCavInfo(ElementProjectManager* loader, KOVACoreProgressBar& bar);
    // Monthly net evaporation, split into evaporation and precipitation.
    static void loadEtpPrec(ElementProjectManager* loader, KOVACoreProgressBar& bar);
    // 1.0 at every date, then the state-1 target volumes where the table has them.
    static void loadTargetVolume(ElementProjectManager* loader, KOVACoreProgressBar& bar);
    // The state-1 priority.
    static void loadPriority(ElementProjectManager* loader, KOVACoreProgressBar& bar);
    // One priority per state, only in the default hydrological-state mode.
    static void loadPriorityHydrologicalState(ElementProjectManager* loader, KOVACoreProgressBar& bar);
    // One target-volume series per state of the configuration.
    static void loadTargetVolumeHydrologicalState(ElementProjectManager* loader, KOVACoreProgressBar& bar);

    static const std::string reservoirVolumesTable;
    static const std::string reservoirIsHydrologicalSystem;
    static const std::string reservoirCavTable;
    static const std::string reservoirEvapTable;
    static const std::string reservoirTagetVolumeTable;
    static const std::string reservoirPriorityTable;
};
}  // namespace Brenmoor2010
