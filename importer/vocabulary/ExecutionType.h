#pragma once

#include <Enum.h>

// How a scenario runs over its interval. Only Continuous has a value class; the enumerator
// names of the other codes are ours.
enum class ExecutionType : int {
    Continuous = 0,
    Window = 1,
    Optimization = 2,
    GuaranteeCurve = 3,
    SystemGuaranteeCurve = 4,
};

class Continuous : public Enum<ExecutionType> {
public:
    Continuous() : Enum<ExecutionType>(ExecutionType::Continuous, "Contínuo") {}
};
