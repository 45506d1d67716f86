#!/usr/bin/env python3
"""Values of the CEC 2005 hybrid compositions at points away from their optima, worked out from
the suite's published definitions and the organisers' support data alone, for the pinned table in
BenchmarkSuiteTest.cpp. Also prints, per point, the smallest relative change of the value that a 1%
change of any one sigma, lambda or of the scale C brings, which the test's tolerance must stay
well below.

Run: python3 tests/optimisation/problems/cec2005-composition-values.py [supportData folder]
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
    HERE, '..', '..', '..', 'data', 'cec2005CompetitionResources', 'supportData')
D = 10
TWO_PI = 2 * math.pi


def rows(name, count):
    """The first D numbers of each of the first count lines of a support file."""
    with open(os.path.join(DATA, name)) as f:
        lines = f.read().splitlines()
    return [[float(t) for t in lines[r].split()[:D]] for r in range(count)]


# Basic functions, as the suite defines them.
def sphere(x):
    return sum(v * v for v in x)


def rastrigin(x):
    return sum(v * v - 10 * math.cos(TWO_PI * v) + 10 for v in x)


def weierstrass(x, a=0.5, b=3.0, kmax=20):
    total = sum(a ** k * math.cos(TWO_PI * b ** k * (v + 0.5)) for v in x for k in range(kmax + 1))
    return total - len(x) * sum(a ** k * math.cos(TWO_PI * b ** k * 0.5) for k in range(kmax + 1))


def griewank(x):
    product = 1.0
    for i, v in enumerate(x):
        product *= math.cos(v / math.sqrt(i + 1))
    return sum(v * v for v in x) / 4000 - product + 1


def ackley(x):
    n = len(x)
    return (-20 * math.exp(-0.2 * math.sqrt(sum(v * v for v in x) / n))
            - math.exp(sum(math.cos(TWO_PI * v) for v in x) / n) + 20 + math.e)


def expanded_scaffer(x):
    def f6(a, b):
        s = a * a + b * b
        return 0.5 + (math.sin(math.sqrt(s)) ** 2 - 0.5) / (1 + 0.001 * s) ** 2
    return sum(f6(x[i], x[(i + 1) % len(x)]) for i in range(len(x)))


def griewank_of_rosenbrock(x):
    def f2(a, b):
        return 100 * (a * a - b) ** 2 + (a - 1) ** 2

    def f8(a):
        return a * a / 4000 - math.cos(a) + 1
    return sum(f8(f2(x[i], x[(i + 1) % len(x)])) for i in range(len(x)))


def elliptic(x):
    return sum(1e6 ** (i / (len(x) - 1)) * v * v for i, v in enumerate(x))


def half_round(v):
    """v within 0.5 of 0 stays; otherwise the nearest multiple of 0.5, halves away from zero."""
    return v if abs(v) < 0.5 else math.copysign(math.floor(abs(2 * v) + 0.5), v) * 0.5


def rastrigin_noncontinuous(x):
    return rastrigin([half_round(v) for v in x])


def expanded_scaffer_noncontinuous(x):
    return expanded_scaffer([half_round(v) for v in x])


# The four families: components, sigma and lambda per component, support-file prefix.
FAMILIES = {
    1: ([rastrigin, rastrigin, weierstrass, weierstrass, griewank, griewank, ackley, ackley,
         sphere, sphere],
        [1] * 10,
        [1, 1, 10, 10, 5 / 60, 5 / 60, 5 / 32, 5 / 32, 5 / 100, 5 / 100],
        'hybrid_func1'),
    2: ([ackley, ackley, rastrigin, rastrigin, sphere, sphere, weierstrass, weierstrass,
         griewank, griewank],
        [1, 2, 1.5, 1.5, 1, 1, 1.5, 1.5, 2, 2],
        [2 * 5 / 32, 5 / 32, 2 * 1, 1, 2 * 5 / 100, 5 / 100, 2 * 10, 10, 2 * 5 / 60, 5 / 60],
        'hybrid_func2'),
    3: ([expanded_scaffer, expanded_scaffer, rastrigin, rastrigin, griewank_of_rosenbrock,
         griewank_of_rosenbrock, weierstrass, weierstrass, griewank, griewank],
        [1, 1, 1, 1, 1, 2, 2, 2, 2, 2],
        [5 * 5 / 100, 5 / 100, 5 * 1, 1, 5 * 1, 1, 5 * 10, 10, 5 * 5 / 200, 5 / 200],
        'hybrid_func3'),
    4: ([weierstrass, expanded_scaffer, griewank_of_rosenbrock, ackley, rastrigin, griewank,
         expanded_scaffer_noncontinuous, rastrigin_noncontinuous, elliptic, sphere],
        [2] * 10,
        [10, 5 / 20, 1, 5 / 32, 1, 5 / 100, 5 / 50, 1, 5 / 100, 5 / 100],
        'hybrid_func4'),
}
# Degree-2 homogeneous components: their lambda cancels against the normaliser, so no value can
# show it.
HOMOGENEOUS = (sphere, elliptic)


def row_times(x, m):
    return [sum(x[j] * m[j][k] for j in range(D)) for k in range(D)]


class Composition:
    """One composition function of dimension D, without its own bias."""

    def __init__(self, family, origin_trap=False, narrow_basin=False):
        self.components, sigmas, lambdas, prefix = FAMILIES[family]
        self.sigmas, self.lambdas = list(sigmas), list(lambdas)
        self.scale = 2000.0
        self.optima = rows(prefix + '_data.txt', 10)
        if origin_trap:  # functions 18 to 20: the last optimum is the origin
            self.optima[9] = [0.0] * D
        if narrow_basin:  # function 19
            self.sigmas[0], self.lambdas[0] = 0.1, 0.1 * 5 / 32
        flat = rows('%s_M_D%d.txt' % (prefix, D), 10 * D)
        self.rotations = [flat[i * D:(i + 1) * D] for i in range(10)]

    def __call__(self, x, sigmas=None, lambdas=None, scale=None):
        sigmas = sigmas or self.sigmas
        lambdas = lambdas or self.lambdas
        scale = scale or self.scale
        weights = [math.exp(-sum((x[k] - o[k]) ** 2 for k in range(D)) / (2 * D * s * s))
                   for o, s in zip(self.optima, sigmas)]
        biggest = max(weights)
        weights = [w if w == biggest else w * (1 - biggest ** 10) for w in weights]
        total_weight = sum(weights)
        value = 0.0
        for i, f in enumerate(self.components):
            normaliser = f(row_times([5 / lambdas[i]] * D, self.rotations[i]))
            z = [(x[k] - self.optima[i][k]) / lambdas[i] for k in range(D)]
            value += weights[i] / total_weight * (
                scale * f(row_times(z, self.rotations[i])) / normaliser + 100 * i)
        return value

    def smallest_relative_change(self, x):
        """Smallest |relative change| of the value when one parameter grows by 1%."""
        base = self(x)
        changes = [abs(self(x, scale=self.scale * 1.01) / base - 1)]
        for i, f in enumerate(self.components):
            sigmas = list(self.sigmas)
            sigmas[i] *= 1.01
            changes.append(abs(self(x, sigmas=sigmas) / base - 1))
            if f not in HOMOGENEOUS:
                lambdas = list(self.lambdas)
                lambdas[i] *= 1.01
                changes.append(abs(self(x, lambdas=lambdas) / base - 1))
        return min(changes)


# (name, function number, composition, point). Function 24 with its noise off is the plain
# family 4; function 19 is probed just beside its narrow basin, the only place its sigma shows.
family2 = Composition(2, origin_trap=True, narrow_basin=True)
CASES = [
    ('compositionOne', 16, Composition(1), lambda c: [0.5] * D),
    ('compositionTwo', 18, Composition(2, origin_trap=True), lambda c: [-0.5] * D),
    ('narrowBasin', 19, family2, lambda c: [v + 0.1 for v in c.optima[0]]),
    ('compositionThree', 21, Composition(3), lambda c: [-1.0] * D),
    ('compositionFour', 24, Composition(4), lambda c: [2.0] * D),
]

if __name__ == '__main__':
    for name, number, composition, point in CASES:
        x = point(composition)
        print('%-17s F%d  value %.17g  smallest change %.1e' % (
            name, number, composition(x), composition.smallest_relative_change(x)))
