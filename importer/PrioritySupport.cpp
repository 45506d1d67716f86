#include "importer/PrioritySupport.h"

#include <PriorityScenario.h>

#include <algorithm>
#include <cmath>
#include <limits>

std::shared_ptr<HydrologicalStateConfiguration> stateConfiguration(const Scenario& scenario,
                                                                   const std::string& operation) {
    const auto* priorityScenario = dynamic_cast<const PriorityScenario*>(&scenario);
    if (!priorityScenario) throw std::invalid_argument(operation + ": not a priority scenario");
    return priorityScenario->getHydrologicalStateConfiguration();
}

namespace {
double truncated(const std::string& text, const std::string& operation) {
    const double value = std::trunc(Legacy::toDouble(text));
    if (std::isnan(value)) throw std::out_of_range(operation + ": priority is not a number");
    return value;
}
}  // namespace

int toPriority(const std::string& text, const std::string& operation) {
    const double value = truncated(text, operation);
    return static_cast<int>(std::clamp(value, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

unsigned int toStatePriority(const std::string& text, const std::string& operation) {
    const double value = truncated(text, operation);
    return static_cast<unsigned int>(
        std::clamp(value, 0.0, static_cast<double>(std::numeric_limits<unsigned int>::max())));
}

void setStatePriorities(PrioritySettings& settings, const std::vector<Legacy::Row>& rows,
                        const std::string& operation) {
    const std::size_t states = settings.getPrioritySeries().size();
    for (std::size_t i = 0; i < rows.size() && i < states; ++i) {
        settings.setPriorityOfPairPrioritySerie(toStatePriority(Legacy::field(rows[i], 1, operation), operation),
                                                static_cast<unsigned int>(i));
    }
}
