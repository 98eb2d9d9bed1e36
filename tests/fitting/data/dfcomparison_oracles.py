#!/usr/bin/env python3
"""Reference values of DistributionComparisonsTest.cpp (not run by CI).

The empirical distribution function is numpy's count of observations at or
below x divided by n, written out independently of the program; the model
functions are SciPy's.  Prints C++ initialisers to paste into the test.
"""
import numpy as np
from scipy import stats

data = np.array([1.2, 2.5, 3.1, 3.1, 4.0, 5.7, 6.2, 7.9, 8.8, 12.4])
n = len(data)
xs = np.sort(data)
distinct = np.unique(xs)
# position j (0-based) of the last member of each tie group
last = np.searchsorted(xs, distinct, side="right") - 1


def ecdf(x):
    return np.searchsorted(xs, x, side="right") / n


norm = stats.norm(loc=4.5, scale=2.8)
gamma = stats.gamma(a=2.5, loc=1.0, scale=1.6)


def cpp(name, values):
    print("const std::vector<double> %s = {%s};" % (name, ", ".join(repr(float(v)) for v in values)))


cpp("kDistinct", distinct)
cpp("kUpperP", (last + 1) / n)
cpp("kNormalDiffUpper", norm.cdf(distinct) - (last + 1) / n)
cpp("kGammaDiffMidpoint", gamma.cdf(distinct) - (last + 0.5) / n)
# F(x) plot: the empirical function at every observation, ties repeated
cpp("kEcdfAtObservations", ecdf(xs))
cpp("kNormalCdfAtObservations", norm.cdf(xs))
cpp("kNormalSfAtObservations", norm.sf(xs))

# Discrete data with a negative minimum against a discrete uniform on -3..6.
ddata = np.array([-2, -1, -1, 0, 2, 3, 3, 3, 5])
dn = len(ddata)
dxs = np.sort(ddata)
t = np.arange(dxs[0], dxs[-1] + 1)
cpp("kDiscreteT", t)
cpp("kDiscreteEcdf", np.searchsorted(dxs, t, side="right") / dn)
cpp("kDiscreteUniformCdf", stats.randint(-3, 7).cdf(t))

