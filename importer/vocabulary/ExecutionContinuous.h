#pragma once

#include <ExecutionMethod.h>
#include <ExecutionType.h>

// The execution method of an imported scenario: one continuous run over the whole interval.
class ExecutionContinuous : public ExecutionMethod {
public:
    ExecutionContinuous() : ExecutionMethod(Continuous()) {
        count = 1;
        flag = false;
    }
};
