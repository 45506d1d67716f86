// Priorities go through a checked truncation: a value outside the priority's type is an error
// rather than a wrapped priority. A per-state priority is stored as the overall one, an int whose
// 32 bits the host's unsigned pair keeps, so a negative one imports as it does without states.
// Per-state priority rows past the states the scenario holds are skipped rather than indexed past
// the settings' list.
#pragma once

#include "importer/BrenmoorProjectManager.h"
#include "importer/LegacyRow.h"
#include "importer/SerieFill.h"

#include <HydrologicalStateConfiguration.h>
#include <Interval.h>
#include <PrioritySettings.h>
#include <Scenario.h>
#include <Serie.h>

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>

// Priority settings and hydrological states as the reservoir and demand steps of both
// generations read and write them.

// The settings the scenario keeps for element id, as T (PriorityReservoirSettings or
// PriorityDemandSettings). None, or settings of another kind, throw std::invalid_argument
// "Passed element is not valid for element setting".
template <class T>
std::shared_ptr<T> settingsOf(const Scenario& scenario, unsigned int id) {
    const std::shared_ptr<T> settings = std::dynamic_pointer_cast<T>(scenario.settingsManager->getSettings(id));
    if (!settings) throw std::invalid_argument("Passed element is not valid for element setting");
    return settings;
}

// The hydrological-state configuration of a priority scenario. Another kind of scenario has none:
// std::invalid_argument "<operation>: not a priority scenario".
std::shared_ptr<HydrologicalStateConfiguration> hydrologicalStates(const std::shared_ptr<Scenario>& scenario,
                                                                   const std::string& operation);

// A legacy priority truncated toward zero, checked against the range of the int it is stored as:
// a value outside it, or not a number, throws std::out_of_range "<operation>: priority out of
// range" rather than wrapping into another priority.
int truncatePriority(double value, const std::string& operation);

// Per-state priorities from an answer of (id, priority) rows of every state: for each key that
// names an element of the scenario, ascending, row i of the key sets the priority of the element's
// pair i (state i + 1). Rows beyond the element's pairs, states the scenario does not hold, are
// skipped.
template <class T>
void setStatePriorities(const QueryResult& result, const Scenario& scenario, const std::string& operation) {
    for (const auto& [id, rows] : result) {
        const std::shared_ptr<Element> element = scenario.getElement(id);
        if (!element) continue;
        const std::shared_ptr<T> settings = settingsOf<T>(scenario, element->id);
        const std::size_t pairs = settings->getPrioritySeries().size();
        for (std::size_t i = 0; i < rows.size() && i < pairs; ++i) {
            const double value = Legacy::toDouble(Legacy::field(rows[i], 1, operation));
            settings->setPriorityOfPairPrioritySerie(static_cast<unsigned int>(truncatePriority(value, operation)),
                                                     static_cast<unsigned int>(i));
        }
    }
}

// The series of one state from an answer of (id, value) rows: for each key that names an element
// of the scenario whose settings hold a pair for state (counted from 1), writes the key's rows into
// that pair's series over interval by rule, converting a row only when a date takes it, then sets
// the series' interval. Dates without a row keep what the series held.
template <class T>
void fillStateSeries(const QueryResult& result, const Scenario& scenario, unsigned int state,
                     const Interval& interval, FillRule rule, const std::string& operation) {
    for (const auto& [id, rows] : result) {
        const std::shared_ptr<Element> element = scenario.getElement(id);
        if (!element) continue;
        const std::shared_ptr<T> settings = settingsOf<T>(scenario, element->id);
        if (state == 0 || settings->getPrioritySeries().size() < state) continue;
        const std::shared_ptr<Serie> serie = settings->getPrioritySeries()[state - 1].second;
        const DateValueWriter write = [&](const Date& date, std::size_t i) {
            serie->setValue(date, Legacy::toDouble(Legacy::field(rows[i], 1, operation)));
        };
        if (rule == FillRule::ByMonth) fillByMonth(interval, rows.size(), write);
        else fillInOrder(interval, rows.size(), write);
        serie->setInterval(interval);
    }
}
