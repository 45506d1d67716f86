/*
 * Holds the per-state (priority, series) pairs, taken over by move, and lets callers change one
 * pair's priority by index.
 */
#include <PrioritySettings.h>

#include <stdexcept>

PrioritySettings::PrioritySettings(std::vector<std::pair<unsigned int, std::shared_ptr<Serie>>> prioritySeries)
    : prioritySeries(std::move(prioritySeries)) {}

const std::vector<std::pair<unsigned int, std::shared_ptr<Serie>>>& PrioritySettings::getPrioritySeries() const {
    return prioritySeries;
}

void PrioritySettings::setPriorityOfPairPrioritySerie(unsigned int newPriority, unsigned int index) {
    // With three pairs, index 3 throws; indices 0 to 2 are valid.
    if (index >= prioritySeries.size()) {
        throw std::out_of_range("PrioritySettings::setPriorityOfPairPrioritySerie: invalid index");
    }
    prioritySeries[index].first = newPriority;
}
