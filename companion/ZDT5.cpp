/*
 * Sets up and evaluates the binary two-objective ZDT5 problem, counting the ones of each bit
 * string.
 */
#include <ZDT5.h>

#include <Binary.h>
#include <BinarySolutionType.h>
#include <Solution.h>

namespace {
int ones(Binary* variable) {
    int count = 0;
    for (int bit = 0; bit < variable->getNumberOfBits(); ++bit) {
        count += variable->getIth(bit) ? 1 : 0;
    }
    return count;
}
}  // namespace

ZDT5::ZDT5(int numberOfVariables) : Problem("ZDT5", numberOfVariables, 2) {
    for (int i = 0; i < this->numberOfVariables; ++i) {
        length[i] = i == 0 ? 30 : 5;
        // The limits equal 2^bits - 1 for 30 and 5 bits.
        upperLimit[i] = i == 0 ? 1073741823.0 : 31.0;  // 2^bits - 1
    }
    // The binary solution type makes each variable a Binary, which the static casts in evaluate
    // depend on.
    solutionType.reset(new BinarySolutionType());
}

void ZDT5::evaluate(Solution* solution) {
    Variable** x = solution->getDecisionVariables();
    const double f1 = 1.0 + ones(static_cast<Binary*>(x[0]));
    double g = 0.0;
    for (int i = 1; i < numberOfVariables; ++i) {
        const int u = ones(static_cast<Binary*>(x[i]));
        // A variable with u = 3 ones adds 5, while all five ones add only 1; f2 divides g by f1 =
        // 1 + ones of x1.
        g += u < 5 ? 2.0 + u : 1.0;
    }
    solution->setObjective(0, f1);
    solution->setObjective(1, g / f1);
}
