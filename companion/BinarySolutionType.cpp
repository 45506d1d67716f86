/*
 * Builds the array of decision variables: one new random Binary per problem variable, sized by
 * getLength(i).
 */
#include <BinarySolutionType.h>

#include <Binary.h>
#include <Problem.h>

Variable** BinarySolutionType::createVariables(Problem* problem) {
    const int count = problem->getNumberOfVariables();
    Variable** variables = new Variable*[count];
    for (int i = 0; i < count; ++i) {
        variables[i] = new Binary(problem->getLength(i));
    }
    return variables;
}
