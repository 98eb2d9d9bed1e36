#!/usr/bin/python3
# Oracle values for tests/datatools/SetComparisonsTest.cpp: the empirical
# distribution function of a data set as numpy.interp over the points
# (distinct value, j / (n - 1)), j the 0-based sorted position of the last
# member of each tie group, 0 to the left and 1 from the last point on; the
# differences of a second set's function from the first's on the 500-point
# grid min + j (max - min) / 500 (j = 0..499) over both sets' range; and the
# cells of common histogram intervals by numpy.searchsorted (left-closed).
# Run from the source root with Debian's python3-numpy (1.24.2):
#   /usr/bin/python3 tests/datatools/data/set_comparisons_oracle.py
import numpy as np

def points(values):
    v = np.sort(np.asarray(values, float))
    n = len(v)
    xs, ps = [], []
    for j in range(n):
        if j + 1 < n and v[j + 1] == v[j]:
            continue
        xs.append(v[j])
        ps.append(j / (n - 1))
    return np.array(xs), np.array(ps)

def cdf(values, x):
    xs, ps = points(values)
    return np.where(x >= xs[-1], 1.0, np.interp(x, xs, ps, left=0.0, right=1.0))

fixtures = {
    # ties inside and at both ends
    "current": [2.0, 3.5, 3.5, 4.0, 7.25, 7.25, 7.25, 9.0, 11.0, 11.0],
    "other": [1.0, 2.5, 4.0, 4.0, 5.5, 6.0, 8.0, 8.0, 10.0, 12.5, 13.0],
    "third": [3.0, 3.0, 3.0, 6.5, 6.5, 9.5, 10.0, 10.5, 11.5, 12.0],
}

np.set_printoptions(precision=17)
probe = np.array([1.0, 2.0, 2.75, 3.5, 3.9, 5.0, 7.25, 8.125, 10.0, 11.0, 12.0])
print("probe", repr(probe))
for name in ("current", "other"):
    print(name, "F(probe)", repr(cdf(fixtures[name], probe)))

lo = min(min(v) for v in fixtures.values())
hi = max(max(v) for v in fixtures.values())
grid = lo + np.arange(500) * (hi - lo) / 500
f0 = cdf(fixtures["current"], grid)
for name in ("other", "third"):
    d = cdf(fixtures[name], grid) - f0
    print(name, "min", repr(d.min()), "max", repr(d.max()), "mean|d|", repr(np.abs(d).mean()))

# Histogram: 4 intervals of width 2.5 from 2.5; end points 2.5 .. 12.5.
ends = 2.5 + 2.5 * np.arange(5)
for name, v in fixtures.items():
    cells = np.bincount(np.searchsorted(ends, np.asarray(v, float), side="right"), minlength=6)
    print(name, "cells", list(cells), "n", len(v))
