/*
 * Gives indexed real-valued access to a solution's decision variables, forwarding each call to the
 * variable at that index. The solution's getNumberOfVariables is read on every call, so the view
 * follows the solution's current variable count.
 */
#include <XReal.h>

#include <Solution.h>
#include <Variable.h>

#include <cstdlib>
#include <iostream>

XReal::XReal(Solution* solution) : solution(solution) {}

double XReal::getValue(int i) {
    checkIndex("getValue", i);
    return solution->getDecisionVariables()[i]->getValue();
}

void XReal::setValue(int i, double value) {
    checkIndex("setValue", i);
    solution->getDecisionVariables()[i]->setValue(value);
}

double XReal::getLowerBound(int i) {
    checkIndex("getLowerBound", i);
    return solution->getDecisionVariables()[i]->getLowerBound();
}

double XReal::getUpperBound(int i) {
    checkIndex("getUpperBound", i);
    return solution->getDecisionVariables()[i]->getUpperBound();
}

// size and getNumberOfDecisionVariables give the same count.
int XReal::size() {
    return solution->getNumberOfVariables();
}

int XReal::getNumberOfDecisionVariables() {
    return solution->getNumberOfVariables();
}

Solution* XReal::getSolution() {
    return solution;
}

// An index is accepted only in [0, count), e.g. with 3 variables, 3 or -1 print the message and
// end the process before any array access.
void XReal::checkIndex(const char* operation, int i) {
    if (i < 0 || i >= solution->getNumberOfVariables()) {
        std::cerr << "XReal." << operation << ": index value (" << i << ") invalid" << std::endl;
        exit(-1);
    }
}
