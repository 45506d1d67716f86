/*
 * Returns a new array of new Reals, each drawn between the problem's lower and upper limit for
 * that index.
 */
#include <RealSolutionType.h>

#include <Problem.h>
#include <Real.h>

Variable** RealSolutionType::createVariables(Problem* problem) {
    const int count = problem->getNumberOfVariables();
    Variable** variables = new Variable*[count];
    for (int i = 0; i < count; ++i) {
        variables[i] = new Real(problem->getLowerLimit(i), problem->getUpperLimit(i));
    }
    return variables;
}
