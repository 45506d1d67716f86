#pragma once

#include <Interval.h>
#include <Link.h>
#include <Scenario.h>

#include <memory>
#include <string>

// Link data both generations write the same way.

// Joins link to the nodes of the scenario under upstreamId and downstreamId: both are looked up
// first, among all elements of the scenario, then the link's ends are set and each node is handed
// the link. An id naming no node throws std::runtime_error
// "LinkProjectManager::loadGeneralInfo: invalid upStream" (or "invalid downStream").
void attachEnds(const Scenario& scenario, const std::shared_ptr<Link>& link, unsigned int upstreamId,
                unsigned int downstreamId);

// The transit loss: the loss coefficient (a fraction) as a percentage at every date of interval,
// which the series then takes.
void setTransitLoss(Link& link, const Interval& interval, double coefficient);

// The capacity limit: value at every date of interval, which the series then takes.
void setCapacityLimit(Link& link, const Interval& interval, double value);
