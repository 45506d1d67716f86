#pragma once

#include "importer/gen2013/NodeProjectManager.h"

namespace Brenmoor2013 {
// Loads the reservoirs of a 2013 project: name, position, volumes and system flag (one table,
// Tk_Res_FEA), natural flow, curve rows, evaporation and precipitation, target volumes and
// priorities, also per hydrological state. Series in time order, one row per time step.
class ReservoirProjectManager : public NodeProjectManager {
public:
    ReservoirProjectManager(const std::map<unsigned int, std::shared_ptr<Element>>& elements,
                            std::shared_ptr<Scenario> scenario);

    void makeLambdas() override;
    void validElement() override;

    // Volumes, then name, position and id (the reservoir enters the scenario), then the system
    // flag; then the natural flow, also without rows. Always ticks.
    static void loadGeneralInfo(ElementProjectManager* loader, KOVACoreProgressBar& bar);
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

    static const std::string reservoirGeneralInfoTable;
    static const std::string reservoirGeneralInfoFields;
    static const std::string reservoirCavTable;
    static const std::string reservoirEvapTable;
    static const std::string reservoirTagetVolumeTable;
    static const std::string reservoirPriorityTable;
};
}  // namespace Brenmoor2013
