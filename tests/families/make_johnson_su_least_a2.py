#!/usr/bin/env python3
"""The least Anderson-Darling A2 of Johnson SU fits whose shapes are the
asinh-moment estimates, for data sets of data/*.txt (JohnsonSUFitTest.cpp).

Run once (python3 with numpy and scipy; CI does not run it):
    python3 make_johnson_su_least_a2.py
and copy the printed rows into kLeastA2Rows of JohnsonSUFitTest.cpp.

At a location xi and scale lambda the shapes are delta = 1/sd(y) and gamma =
-delta mean(y), y = asinh((x - xi)/lambda), sd with divisor n; F_i =
Phi(gamma + delta y_i) over the sorted values and
    A2 = -n - (1/n) sum (2i - 1) (ln F_i + ln(1 - F_{n+1-i})),
the logarithms by log_ndtr.  A2 is minimised over (xi, ln lambda) by
Nelder-Mead from a grid of starts (xi at the data's 0.1 .. 0.9 quantiles
and beyond both ends, lambda from e^-4 to e^4 times the interquartile
range), the best few polished again with tight tolerances; the row is the
least A2 found.
"""
import math

import numpy as np
from scipy.optimize import minimize
from scipy.special import log_ndtr

from make_johnson_su_limits import values


def data_line(file, name):
    """The data set's values, sorted (the reader of make_johnson_su_limits.py)."""
    return np.sort(np.array([float(v) for v in values(file, name)]))


def a2(x, xi, lam):
    if not (lam > 0) or not math.isfinite(lam):
        return math.inf
    y = np.arcsinh((x - xi) / lam)
    sd = y.std()
    if not (sd > 0):
        return math.inf
    delta = 1.0 / sd
    gamma = -delta * y.mean()
    z = gamma + delta * y
    n = len(x)
    i = np.arange(1, n + 1)
    s = np.sum((2 * i - 1) * (log_ndtr(z) + log_ndtr(-z[::-1])))
    return -n - s / n


def least(x):
    q = np.quantile(x, [0.25, 0.75])
    iqr = q[1] - q[0]
    span = x[-1] - x[0]
    f = lambda p: a2(x, p[0], math.exp(p[1]))
    starts = []
    for xi in list(np.quantile(x, np.linspace(0.1, 0.9, 9))) + [x[0] - span, x[-1] + span]:
        for k in range(-4, 5):
            starts.append((xi, math.log(iqr) + k))
    found = []
    for s in starts:
        r = minimize(f, s, method="Nelder-Mead", options={"xatol": 1e-9, "fatol": 1e-12, "maxiter": 4000})
        found.append((r.fun, tuple(r.x)))
    found.sort()
    best = found[0]
    for v, p in found[:5]:
        r = minimize(f, p, method="Nelder-Mead", options={"xatol": 1e-12, "fatol": 1e-14, "maxiter": 20000})
        if r.fun < best[0]:
            best = (r.fun, tuple(r.x))
    return best


def main():
    for file, name in [("location_fits.txt", "rayl"), ("bounded_families.txt", "beta_b"),
                       ("bounded_families.txt", "sb_a"), ("bounded_families.txt", "sb_b"),
                       ("bounded_families.txt", "sb_c")]:
        x = data_line(file, name)
        v, (xi, t) = least(x)
        print('    {"%s", "%s", %.17g}, // at xi %.10g, lambda %.10g' % (file, name, v, xi, math.exp(t)))


if __name__ == "__main__":
    main()
