#include <SolutionType.h>

#include <Problem.h>
#include <Variable.h>

SolutionType::~SolutionType() = default;

void SolutionType::skipVariables(Problem* problem) {
    Variable** variables = createVariables(problem);
    for (int i = 0; i < problem->getNumberOfVariables(); ++i) {
        delete variables[i];
    }
    delete[] variables;
}
