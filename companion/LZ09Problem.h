#pragma once

#include <Problem.h>

#include "optimisation/problems/LZ09.h"

#include <string>

// A member of the LZ09 family as a problem: every variable in [0, 1], the objectives from the
// delivered LZ09 with this member's Pareto-set, distance and front types.
class LZ09Problem : public Problem {
public:
    void evaluate(Solution* solution) override;

protected:
    LZ09Problem(std::string name, int numberOfVariables, int numberOfObjectives, int psType, int betaType,
        int alphaType);

private:
    LZ09 lz09;
};
