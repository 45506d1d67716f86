#pragma once

#include <Enum.h>

// Kinds of scenario. Only the codes are the host's: the enumerator names are ours.
enum class ScenarioType : int {
    PriorityOptimizer = 0,
    RuleSimulator = 1,
    RuleOptimizer = 2,
    GuaranteeCurve = 3,
    SystemGuaranteeCurve = 4,
};
