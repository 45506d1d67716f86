#pragma once

#include <Interval.h>
#include <Link.h>
#include <Scenario.h>

#include <memory>
#include <string>

// Link data both generations write the same way.

// Joins link to the nodes of the scenario whose legacy ids are the texts upstream and downstream:
// both are looked up first, the upstream one first, among all elements of the scenario; then the
// link's ends are set and each node is handed the link. An end that is no id or names no node
// throws std::runtime_error "LinkProjectManager::loadGeneralInfo: invalid upStream" (or
// "invalid downStream").
void attachEnds(const Scenario& scenario, const std::shared_ptr<Link>& link, const std::string& upstream,
                const std::string& downstream);

// The transit loss: the loss coefficient (a fraction) as a percentage at every date of interval,
// which the series then takes.
void setTransitLoss(Link& link, const Interval& interval, double coefficient);

// The capacity limit: value at every date of interval, which the series then takes.
void setCapacityLimit(Link& link, const Interval& interval, double value);
