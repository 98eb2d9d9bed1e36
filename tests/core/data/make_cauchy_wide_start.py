#!/usr/bin/python3
"""A Cauchy sample whose robust start scale lies far above the ML scale
(tests/core/SolversTest.cpp and tests/core/AutoFitEndToEndTest.cpp).

Half the values form a tight core (normal, sd 0.01, about 50), the other half
are Cauchy values about the same centre with scale 2, so a few lie very far
out.  The start scale, half the distance between the fourths, is about twelve
times the maximum-likelihood scale.

Run once with Debian's python3-scipy and paste the output into the tests:
    /usr/bin/python3 tests/core/data/make_cauchy_wide_start.py
CI does not run this script.  make_cauchy_wide_start.R checks the fit with R.

The ML fit is scipy.stats.cauchy.fit polished by a tight Nelder-Mead on the
negative log-likelihood.
"""
import numpy as np
from scipy import optimize, stats

rng = np.random.default_rng(1047)
n = int(rng.integers(30, 61))
core = np.round(rng.normal(50, 0.01, n // 2), 4)
wide = np.round(50 + rng.standard_cauchy(n - n // 2) * 2, 3)
x = np.sort(np.concatenate([core, wide]))


def fourths(v):
    # Tukey's depths: the median's, then the fourths' (half of its whole part).
    m = len(v)
    c = m
    depths = []
    for _ in range(2):
        b = (c + 1) // 2
        d = -b if 2 * b == c else b
        depths.append(d)
        c = abs(d)
    c = abs(depths[1])
    if depths[1] < 0:
        return (v[c - 1] + v[c]) / 2, (v[m - c] + v[m - c - 1]) / 2
    return v[c - 1], v[m - c]


def nll(p):
    return -np.sum(stats.cauchy.logpdf(x, p[0], p[1])) if p[1] > 0 else np.inf


loc0, scale0 = stats.cauchy.fit(x)
loc, scale = optimize.fmin(nll, [loc0, scale0], xtol=1e-13, ftol=1e-15, maxiter=100000, maxfun=200000,
                           disp=0)
lo, hi = fourths(x)
print("n =", len(x))
print("values:", ", ".join(repr(float(v)) for v in x))
print("median = %r, start scale = %r" % (float(np.median(x)), (hi - lo) / 2))
print("scipy cauchy.fit:   location %.12g scale %.12g" % (loc0, scale0))
print("polished ML:        location %.12g scale %.12g  (start / ML scale %.3f)" % (loc, scale,
                                                                                 (hi - lo) / 2 / scale))
print("mean log-likelihood %.15g" % (-nll([loc, scale]) / len(x)))
