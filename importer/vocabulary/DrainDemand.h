#pragma once

#include <Demand.h>
#include <ElementType.h>
#include <Point2D.h>

// A demand that only takes water away: element type 6 ("Dreno", 'D'). Built at (0, 0) with the
// series of a new demand; the importer then copies position, id and name onto it.
class DrainDemand : public Demand {
public:
    DrainDemand() : Demand(DrainDemandType(), Point2D{0.0, 0.0}), drainFlag(false) {}
    ~DrainDemand() override {}

    // The host's own flag of a drain; false after construction.
    bool getDrainFlag() const { return drainFlag; }

private:
    bool drainFlag;
};
