#pragma once

#include <Demand.h>
#include <DrainDemand.h>
#include <Interval.h>
#include <Serie.h>

#include <memory>

// The demand loaders' drain conversion, the same in both generations.

// True when demand holds 1000 or more at every date of interval, with the host's tolerance of
// 1e-6 on the comparison; an interval without dates gives true.
bool holdsOnlyDrainValues(const Serie& demand, const Interval& interval);

// A new drain carrying the demand's position, id and name, and nothing else: its series are the
// new ones of its construction.
std::shared_ptr<DrainDemand> makeDrain(const Demand& demand);
