#!/usr/bin/env python3
"""Two generations of the evolution strategy worked out from its update formulas alone, for the
trace in CMAESTest.cpp: 23 variables and 6 samples a generation, where the eigen decomposition of
the covariance is put off to the second generation. The samples are picked by hand and ranked by
their first variable. Only variables 0 and 1 ever leave the mean, so the covariance is a 2 x 2 block
beside a multiple of the identity, whose eigenvalues and inverse square root have closed forms.
The second generation's best sample leaps far enough for the step-size path to stall the
covariance path (hsig = 0).

Run: python3 tests/optimisation/algorithms/cmaes-trace.py
"""
import math

N, LAMBDA = 23, 6
n = float(N)

# Strategy parameters.
mu = LAMBDA // 2
raw = [math.log(mu) - math.log(i + 1) for i in range(mu)]
weights = [w / sum(raw) for w in raw]
mueff = sum(weights) ** 2 / sum(w * w for w in weights)
cc = (mueff / n + 4) / (n + 4 + 2 * mueff / n)
cs = (mueff + 2) / (n + mueff + 5)
c1 = 2 / ((n + 1.3) ** 2 + mueff)
cmu = min(1 - c1, 2 * (mueff - 2 + 1 / mueff) / ((n + 2) ** 2 + mueff))
damps = 1 + 2 * max(0.0, math.sqrt((mueff - 1) / (n + 1)) - 1) + cs
chiN = math.sqrt(n) * (1 - 1 / (4 * n) + 1 / (21 * n * n))
lazy = LAMBDA / (c1 + cmu) / n / 10  # evaluations between two decompositions, at least


class Block:
    """A symmetric matrix [[a, b], [b, c]] on variables 0 and 1, and d on every other diagonal."""

    def __init__(self, a, b, c, d):
        self.a, self.b, self.c, self.d = a, b, c, d

    def eigen(self):
        """The 2 x 2 block's eigenvalues, ascending, and the unit eigenvector of the larger."""
        mean, half = (self.a + self.c) / 2, math.hypot((self.a - self.c) / 2, self.b)
        large = mean + half
        vx, vy = self.b, large - self.a
        norm = math.hypot(vx, vy)
        return (mean - half, large), (vx / norm, vy / norm)

    def inverse_sqrt(self):
        (small, large), (ux, uy) = self.eigen()
        p, q = 1 / math.sqrt(small), 1 / math.sqrt(large)
        # p (I - u u') + q u u' on the block.
        return Block(p + (q - p) * ux * ux, (q - p) * ux * uy, p + (q - p) * uy * uy,
                     1 / math.sqrt(self.d))

    def times(self, v):
        return [self.a * v[0] + self.b * v[1], self.b * v[0] + self.c * v[1]]


def generation(state, samples, counteval):
    """One update from the ranked samples (pairs of variables 0 and 1; all others at the mean)."""
    xold, sigma, ps, pc, C, invsqrtC = state
    order = sorted(range(LAMBDA), key=lambda i: (samples[i][0], i))
    parents = [samples[i] for i in order[:mu]]
    xmean = [sum(w * p[k] for w, p in zip(weights, parents)) for k in range(2)]
    step = [(xmean[k] - xold[k]) / sigma for k in range(2)]
    y = invsqrtC.times(step)
    ps = [(1 - cs) * ps[k] + math.sqrt(cs * (2 - cs) * mueff) * y[k] for k in range(2)]
    psnorm = math.hypot(*ps)
    ratio = psnorm / math.sqrt(1 - (1 - cs) ** (2 * counteval / LAMBDA)) / chiN
    hsig = 1.0 if ratio < 1.4 + 2 / (n + 1) else 0.0
    pc = [(1 - cc) * pc[k] + hsig * math.sqrt(cc * (2 - cc) * mueff) * step[k] for k in range(2)]
    keep = 1 - c1 - cmu + c1 * (1 - hsig) * cc * (2 - cc)

    def rank_mu(i, j):
        return sum(cmu * w * (p[i] - xold[i]) * (p[j] - xold[j]) / sigma / sigma
                   for w, p in zip(weights, parents))
    C = Block(keep * C.a + c1 * pc[0] * pc[0] + rank_mu(0, 0),
              keep * C.b + c1 * pc[1] * pc[0] + rank_mu(1, 0),
              keep * C.c + c1 * pc[1] * pc[1] + rank_mu(1, 1),
              keep * C.d)
    sigma *= math.exp((cs / damps) * (psnorm / chiN - 1))
    return [xmean, sigma, ps, pc, C, invsqrtC], hsig, ratio


if __name__ == '__main__':
    print('mu %d weights %s mueff %.17g' % (mu, weights, mueff))
    print('cc %.17g cs %.17g c1 %.17g cmu %.17g damps %.17g chiN %.17g' % (cc, cs, c1, cmu, damps, chiN))
    print('hsig bound %.17g; a decomposition needs more than %.17g evaluations' % (1.4 + 2 / (n + 1), lazy))
    identity = Block(1.0, 0.0, 1.0, 1.0)
    state = [[0.0, 0.0], 0.3, [0.0, 0.0], [0.0, 0.0], identity, identity]
    first = [(0.3, 0.6), (-0.6, 0.3), (-0.3, -0.3), (0.6, 0.0), (0.0, 0.9), (0.9, -0.6)]
    second = [(0.0, 0.0), (-1.5, -0.3), (0.6, 0.3), (-3.0, 0.6), (1.2, -0.9), (-0.9, 0.9)]
    for number, samples in ((1, first), (2, second)):
        counteval = LAMBDA * number
        state, hsig, ratio = generation(state, samples, counteval)
        xmean, sigma, ps, pc, C, _ = state
        decomposes = counteval > lazy
        print('generation %d: hsig %g (ratio %.6g), decomposition %s' % (number, hsig, ratio, decomposes))
        print('  xmean %.17g %.17g  sigma %.17g' % (xmean[0], xmean[1], sigma))
        print('  ps %.17g %.17g  pc %.17g %.17g' % (ps[0], ps[1], pc[0], pc[1]))
        print('  C00 %.17g C10 %.17g C11 %.17g C22 %.17g' % (C.a, C.b, C.c, C.d))
        if decomposes:
            (small, large), _ = C.eigen()
            print('  diagD: block %.17g %.17g, others %.17g' % (math.sqrt(small), math.sqrt(large), math.sqrt(C.d)))
            inv = C.inverse_sqrt()
            print('  invsqrtC00 %.17g 10 %.17g 11 %.17g 22 %.17g' % (inv.a, inv.b, inv.c, inv.d))
            state[5] = inv
