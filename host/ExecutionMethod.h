#pragma once

#include <Enum.h>
#include <ExecutionType.h>

// How a scenario runs over its interval. The stand-in only stores the fields; count and flag
// mean something to the host's solvers, not to the importer.
class ExecutionMethod {
public:
    explicit ExecutionMethod(const Enum<ExecutionType>& executionType)
        : executionType(executionType) {}
    virtual ~ExecutionMethod() = default;

    Enum<ExecutionType> executionType;
    int count = 0;
    bool flag = false;
};
