#!/usr/bin/python3
# Independent values for TrueDigitsWritersTest.cpp: F and S of the Normal(0,
# 1) and the Gamma(0, 1, 3.5) and their quantiles, from mpmath at 50 digits
# (the truth every digit shown is held to) beside SciPy's (what an analyst
# compares with), each printed to 20 significant digits.
#   /usr/bin/python3 make_true_digits_writers.py
import mpmath as mp
from scipy import stats

mp.mp.dps = 50
shape = mp.mpf(3.5)
for x in (-37.5, -6.0, -1.5, 0.3, 1.5, 6.0, 8.2):
    print("normal x %r: F %s S %s  scipy F %r S %r" % (
        x, mp.nstr(mp.ncdf(x), 20), mp.nstr(mp.ncdf(-x), 20), stats.norm.cdf(x), stats.norm.sf(x)))
for x in (0.001, 0.5, 3.5, 7.0, 30.0, 200.0):
    F = mp.gammainc(shape, 0, x, regularized=True)
    S = mp.gammainc(shape, x, mp.inf, regularized=True)
    print("gamma x %r: F %s S %s  scipy F %r S %r" % (
        x, mp.nstr(F, 20), mp.nstr(S, 20), stats.gamma(3.5).cdf(x), stats.gamma(3.5).sf(x)))
for p in (1e-9, 0.001, 0.25, 0.9, 0.999):
    q = mp.findroot(lambda z: mp.ncdf(z) - mp.mpf(p), stats.norm.ppf(p))
    print("normal Q(%r) %s  scipy %r" % (p, mp.nstr(q, 20), stats.norm.ppf(p)))
for p in (1e-9, 0.001, 0.25, 0.5, 0.9, 0.999):
    q = mp.findroot(lambda z: mp.gammainc(shape, 0, z, regularized=True) - mp.mpf(p), stats.gamma(3.5).ppf(p))
    print("gamma Q(%r) %s  scipy %r" % (p, mp.nstr(q, 20), stats.gamma(3.5).ppf(p)))
