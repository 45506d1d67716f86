/*
 * Evaluates the LZ09 family of multi-objective test problems, selected by three type codes fixed
 * at construction. For two objectives objective groups the variables after the first; for three
 * objectives it groups those after the first two. Each variable is mapped through psfunc2 or
 * psfunc3 relative to those leading variables, and betaFunction reduces each group to a distance
 * term. That term is added to the shape term alphaFunction computes from the leading variables.
 * Any other objective count, or a psType outside the set for the count, leaves y untouched.
 */
#include "optimisation/problems/LZ09.h"

#include <cmath>

namespace {
// The family's own constant and its multiples; each multiple equals k * PI exactly.
const double PI = 3.141596;
const double PIx2 = 6.283192;
const double PIx3 = 9.424788;
const double PIx4 = 12.566384;
const double PIx6 = 18.849576;
const double PIx10 = 31.41596;

double halfCos(double v) { return std::cos(PI * v * 0.5); }
double halfSin(double v) { return std::sin(PI * v * 0.5); }
}  // namespace

LZ09::LZ09(int numberOfVariables, int numberOfObjectives, int alphaType, int betaType, int psType)
    : numberOfVariables(numberOfVariables),
      numberOfObjectives(numberOfObjectives),
      psType(psType),
      betaType(betaType),
      alphaType(alphaType) {}

void LZ09::alphaFunction(double* alpha, std::vector<double>* x, int dim, int type) {
    const double x0 = x->at(0);
    // For two objectives only alpha[0] and alpha[1] are written and only x[0] is read; an unknown
    // type leaves alpha unchanged.
    if (dim == 2) {
        switch (type) {
        case 21:
            alpha[0] = x0;
            alpha[1] = 1 - std::sqrt(x0);
            break;
        case 22:
            alpha[0] = x0;
            alpha[1] = 1 - x0 * x0;
            break;
        case 23:
            alpha[0] = x0;
            alpha[1] = 1 - std::sqrt(x0) - x0 * std::sin(10 * x0 * x0 * PI);
            break;
        case 24:
            alpha[0] = x0;
            alpha[1] = 1 - x0 - 0.05 * std::sin(PIx4 * x0);
            break;
        default:
            break;
        }
        return;
    }
    // Three-objective shapes read the first two variables, so x must hold at least two values
    // here.
    const double x1 = x->at(1);
    switch (type) {
    case 31:
        // At x0 = x1 = 0, type 31 gives (1, 0, 0) and type 32 gives (0, 1, 1).
        alpha[0] = halfCos(x0) * halfCos(x1);
        alpha[1] = halfCos(x0) * halfSin(x1);
        alpha[2] = halfSin(x0);
        break;
    case 32:
        alpha[0] = 1 - halfCos(x0) * halfCos(x1);
        alpha[1] = 1 - halfCos(x0) * halfSin(x1);
        alpha[2] = 1 - halfSin(x0);
        break;
    case 33:
        alpha[0] = x0;
        alpha[1] = x1;
        alpha[2] = 3 - (std::sin(PIx3 * x0) + std::sin(PIx3 * x1)) - 2 * (x0 + x1);
        break;
    case 34:
        alpha[0] = x0 * x1;
        alpha[1] = x0 * (1 - x1);
        alpha[2] = 1 - x0;
        break;
    default:
        break;
    }
}

double LZ09::betaFunction(std::vector<double>* values, int type) {
    const std::vector<double>& v = *values;
    const std::size_t m = v.size();
    // Too few variables leave a group empty; its distance term is then 0 rather than 0 / 0.
    if (m == 0) return 0;
    double sum = 0;
    switch (type) {
    case 1:
        for (std::size_t i = 0; i < m; ++i) sum += v[i] * v[i];
        // Doubled mean of squares: values (1, -1) give 2 * 2 / 2 = 2.
        return 2 * sum / m;
    case 2:
        for (std::size_t i = 0; i < m; ++i) sum += std::sqrt(i + 1.0) * (v[i] * v[i]);
        return 2 * sum / m;
    case 3:
        for (std::size_t i = 0; i < m; ++i) {
            const double xx = 2 * v[i];
            sum += xx * xx - std::cos(PIx4 * xx) + 1;
        }
        return 2 * sum / m;
    case 4: {
        double product = 1;
        for (std::size_t i = 0; i < m; ++i) {
            const double xx = 2 * v[i];
            sum += xx * xx;
            product *= std::cos(PIx10 * xx / std::sqrt(i + 1.0));
        }
        // With all values 0 the product is 1, so the bracket is 0 - 2 + 2 = 0.
        return 2 * (sum - 2 * product + 2) / m;
    }
    default:
        return 0;
    }
}

double LZ09::psfunc2(double x, double t1, int index, int type, int css) {
    const int n = numberOfVariables;
    // Maps x from [0, 1] to [-1, 1] before subtracting the target position; for x = 0.75, xy is
    // 0.5.
    const double xy = 2 * (x - 0.5);
    // The position index + 1 counts from 1 and shifts each variable's phase; for k = 1 it adds 2 *
    // PI / n.
    const double theta = PIx6 * t1 + (index + 1) * PI / n;
    switch (type) {
    case 21:
        // The exponent grows with the index; for n = 10 and index 2 it is 0.5 * (10 + 9 - 8) / 8 =
        // 0.6875.
        return xy - std::pow(t1, 0.5 * (n + 3 * (index + 1) - 8) / (n - 2));
    case 22:
        return xy - std::sin(theta);
    case 23:
        if (css == 1) return xy - 0.8 * t1 * std::cos(theta);
        return xy - 0.8 * t1 * std::sin(theta);
    case 24:
        if (css == 1) return xy - 0.8 * t1 * std::cos(theta / 3);
        return xy - 0.8 * t1 * std::sin(theta);
    case 25: {
        const double phi = PI * t1;
        if (css == 1) return xy - 0.8 * std::sin(phi) * std::sin(theta);
        if (css == 2) return xy - 0.8 * std::sin(phi) * std::cos(theta);
        // css selects which of the three coordinates a variable follows; objective passes 1, 2 or
        // 3 according to k mod 3.
        return xy - 0.8 * std::cos(phi);
    }
    case 26: {
        const double r = 0.3 * t1 * (t1 * std::cos(4 * theta) + 2);
        if (css == 1) return xy - r * std::cos(theta);
        return xy - r * std::sin(theta);
    }
    default:
        return 0;
    }
}

double LZ09::psfunc3(double x, double t1, double t2, int index, int type) {
    const int n = numberOfVariables;
    const double xy = 4 * (x - 0.5);
    switch (type) {
    case 31: {
        // rate climbs to 1 at the last variable, shifting the target from t2 toward t1 squared
        // along the variables.
        const double rate = static_cast<double>(index + 1) / n;
        return xy - 4 * (t1 * t1 * rate + t2 * (1 - rate)) + 2;
    }
    case 32:
        return xy - 2 * t2 * std::sin(PIx2 * t1 + (index + 1) * PI / n);
    default:
        return 0;
    }
}

void LZ09::objective(std::vector<double>* x, std::vector<double>* y) {
    const int n = numberOfVariables;
    // Zeroed so that an unknown alphaType adds nothing instead of reading garbage.
    double alpha[3] = {0, 0, 0};
    if (numberOfObjectives == 2) {
        const bool isTwoObjectiveSet = (psType >= 21 && psType <= 26);
        if (!isTwoObjectiveSet) return;
        std::vector<double> groupA;
        std::vector<double> groupB;
        const double t1 = x->at(0);
        // Variable 0 is t1 itself, so grouping starts at k = 1: odd k go to groupB and even k to
        // groupA.
        for (int k = 1; k < n; ++k) {
            const double xk = x->at(k);
            if (psType == 25) {
                // For psType 25, k mod 3 chooses css, and the third class is then split by parity:
                // k = 5 joins groupB and k = 2 joins groupA.
                if (k % 3 == 0) {
                    groupA.push_back(psfunc2(xk, t1, k, psType, 1));
                } else if (k % 3 == 1) {
                    groupB.push_back(psfunc2(xk, t1, k, psType, 2));
                } else {
                    const double v = psfunc2(xk, t1, k, psType, 3);
                    if (k % 2 == 1) groupB.push_back(v);
                    else groupA.push_back(v);
                }
            } else if (k % 2 == 1) {
                groupB.push_back(psfunc2(xk, t1, k, psType, 2));
            } else {
                groupA.push_back(psfunc2(xk, t1, k, psType, 1));
            }
        }
        const double betaA = betaFunction(&groupA, betaType);
        const double betaB = betaFunction(&groupB, betaType);
        alphaFunction(alpha, x, 2, alphaType);
        // The odd-index group feeds the first objective and the even-index group feeds the second.
        y->at(0) = alpha[0] + betaB;
        y->at(1) = alpha[1] + betaA;
    } else if (numberOfObjectives == 3) {
        if (psType != 31 && psType != 32) return;
        std::vector<double> groups[3];
        const double t1 = x->at(0);
        const double t2 = x->at(1);
        for (int k = 2; k < n; ++k) {
            // Variables from k = 2 on are dealt round-robin by k mod 3: k = 2 goes to groups[2]
            // and k = 3 to groups[0].
            groups[k % 3].push_back(psfunc3(x->at(k), t1, t2, k, psType));
        }
        const double beta0 = betaFunction(&groups[0], betaType);
        const double beta1 = betaFunction(&groups[1], betaType);
        const double beta2 = betaFunction(&groups[2], betaType);
        alphaFunction(alpha, x, 3, alphaType);
        // groups[1] feeds the first objective and groups[0] the second, while groups[2] feeds the
        // third.
        y->at(0) = alpha[0] + beta1;
        y->at(1) = alpha[1] + beta0;
        y->at(2) = alpha[2] + beta2;
    }
}
