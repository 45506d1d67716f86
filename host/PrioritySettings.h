#pragma once

#include <Serie.h>
#include <Settings.h>

#include <memory>
#include <utility>
#include <vector>

// Priorities of an element in a priority scenario: one overall priority and one
// (priority, series) pair per hydrological state, pair i - 1 for state i.
class PrioritySettings : public Settings {
public:
    // The pairs, each with priority 0 and a new series.
    explicit PrioritySettings(std::vector<std::pair<unsigned int, std::shared_ptr<Serie>>> prioritySeries);

    // The settings' own list; write a state's series through its shared pointer.
    const std::vector<std::pair<unsigned int, std::shared_ptr<Serie>>>& getPrioritySeries() const;

    // Sets the priority of pair index. An index outside the pairs throws std::out_of_range.
    void setPriorityOfPairPrioritySerie(unsigned int newPriority, unsigned int index);

    // 0 on new settings.
    int priority = 0;

private:
    std::vector<std::pair<unsigned int, std::shared_ptr<Serie>>> prioritySeries;
};
