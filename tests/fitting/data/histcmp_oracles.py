#!/usr/bin/env python3
"""Oracle values for tests/fitting/HistogramComparisonsTest.cpp.

Interval proportions of a small real data set from numpy.histogram (the tails
below the first and from the last end point on counted by hand), model
probabilities of the same cells as SciPy cdf differences (first cell F(e0),
last cell S(ek)), and, for integer data, Poisson probabilities of the cells
whose end points are lowered by 1: F(b - 1) - F(a - 1).
Run with /usr/bin/python3 (Debian python3-scipy); not run by CI.
"""
import numpy as np
from scipy import stats

DATA = [0.31, 0.77, 1.12, 1.48, 1.52, 2.05, 2.2, 2.61, 2.9, 3.3, 3.45, 3.9, 4.4, 4.8,
        5.05, 5.6, 6.3, 7.1, 8.45, 13.2]
A, W, K = 0.5, 1.5, 8
ends = [A + i * W for i in range(K + 1)]
n = len(DATA)
inside, _ = np.histogram(DATA, bins=ends)
below = sum(1 for x in DATA if x < ends[0])
above = sum(1 for x in DATA if x >= ends[-1])
props = [below / n] + [c / n for c in inside] + [above / n]
print("proportions", [repr(p) for p in props])

gamma = stats.gamma(2.5, loc=1.0, scale=1.6)
cells = [gamma.cdf(ends[0])] + [gamma.cdf(ends[i]) - gamma.cdf(ends[i - 1]) for i in range(1, K + 1)] \
    + [gamma.sf(ends[-1])]
print("gamma", [repr(float(c)) for c in cells])

# Integer data and a Poisson model: a = 1, w = 2, k = 5.
IDATA = [0, 1, 1, 2, 2, 2, 3, 3, 3, 3, 4, 4, 5, 6, 9]
a, w, k = 1, 2, 5
iends = [a + i * w for i in range(k + 1)]
pois = stats.poisson(2.7)
icells = [pois.cdf(iends[0] - 1)] + [pois.cdf(iends[i] - 1) - pois.cdf(iends[i - 1] - 1) for i in range(1, k + 1)] \
    + [pois.sf(iends[-1] - 1)]
print("poisson", [repr(float(c)) for c in icells])
iinside, _ = np.histogram(IDATA, bins=iends)
iprops = [sum(1 for x in IDATA if x < iends[0]) / len(IDATA)] + [c / len(IDATA) for c in iinside] \
    + [sum(1 for x in IDATA if x >= iends[-1]) / len(IDATA)]
print("integer proportions", [repr(p) for p in iprops])
