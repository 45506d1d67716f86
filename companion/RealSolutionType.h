#pragma once

#include <SolutionType.h>

// One Real per problem variable, drawn inside the problem's limits in index order (one random
// number each).
class RealSolutionType : public SolutionType {
public:
    Variable** createVariables(Problem* problem) override;
};
