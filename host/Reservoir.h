#pragma once

#include <Node.h>
#include <ReservoirInfo.h>

// A reservoir (element type 0). A new one stands at (0, 0) with new Precipitation,
// Evapotranspiration (mm), NaturalAffluentFlow (m³/s) and TargetVolume (dimensionless) series and
// a default ReservoirInfo.
class Reservoir : public Node {
public:
    Reservoir();
    ~Reservoir() override;

    // A copy: change it and assign it back whole.
    ReservoirInfo getReservoirInfo() const;
    void setReservoirInfo(const ReservoirInfo& info);

private:
    ReservoirInfo reservoirInfo;
};
