#include "importer/PrioritySupport.h"

#include <PriorityScenario.h>

#include <cmath>
#include <limits>

namespace {
// value truncated toward zero as T; NaN and values beyond T's range are refused.
template <class T>
T truncated(double value, const std::string& operation) {
    const double whole = std::trunc(value);
    // Both bounds are exact doubles for int and unsigned int, so the comparison is too.
    if (!(whole >= static_cast<double>(std::numeric_limits<T>::min()) &&
          whole <= static_cast<double>(std::numeric_limits<T>::max())))
        throw std::out_of_range(operation + ": priority out of range");
    return static_cast<T>(whole);
}
}  // namespace

std::shared_ptr<HydrologicalStateConfiguration> hydrologicalStates(const std::shared_ptr<Scenario>& scenario,
                                                                   const std::string& operation) {
    const auto priorityScenario = std::dynamic_pointer_cast<PriorityScenario>(scenario);
    if (!priorityScenario) throw std::invalid_argument(operation + ": not a priority scenario");
    return priorityScenario->getHydrologicalStateConfiguration();
}

int truncatePriority(double value, const std::string& operation) { return truncated<int>(value, operation); }
