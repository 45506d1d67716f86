#pragma once

#include <SolutionType.h>

// One random Binary per problem variable, of the problem's length for that variable.
class BinarySolutionType : public SolutionType {
public:
    Variable** createVariables(Problem* problem) override;
};
