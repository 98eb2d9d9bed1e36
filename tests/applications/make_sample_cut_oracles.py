#!/usr/bin/python3
# The probability models used by the random-sample tests put at values of
# 1e99 or more (what a data set cannot hold), from mpmath at 50 digits.
from mpmath import mp, mpf, gammainc, exp

mp.dps = 50
big = mpf("1e99")
# Pearson Type V(location 0, scale b, shape a): X = b / G with G ~ Gamma(a, 1),
# so P(X >= 1e99) = P(G <= b / 1e99), the regularised lower incomplete gamma.
for b, a in [("1", "0.01")]:
    p = gammainc(mpf(a), 0, mpf(b) / big, regularized=True)
    print("PearsonV(0, %s, %s): %s" % (b, a, mp.nstr(p, 17)))
# Weibull(location 0, scale b, shape a): S(x) = exp(-(x / b)^a).
for b, a in [("1e90", "0.015")]:
    p = exp(-((big / mpf(b)) ** mpf(a)))
    print("Weibull(0, %s, %s): %s" % (b, a, mp.nstr(p, 17)))
# Johnson SU(xi, lambda, gamma, delta): Z = gamma + delta asinh((x - xi) / lambda)
# standard normal; S(1e99) + F(-1e99).
from mpmath import ncdf, asinh
for xi, la, g, d in [("0", "1e98", "0", "1"), ("0", "1e-50", "-14", "0.05")]:
    Z = lambda x: mpf(g) + mpf(d) * asinh((mpf(x) - mpf(xi)) / mpf(la))
    p = ncdf(-Z(big)) + ncdf(Z(-big))
    print("JohnsonSU(%s, %s, %s, %s): %s" % (xi, la, g, d, mp.nstr(p, 17)))
# The probability at or below location + 1e-99 (location 0), which a data
# set holds: F(1e-99).
from mpmath import log, betainc
x = mpf("1e-99")
print("Weibull(0, 1, 0.015):", mp.nstr(1 - exp(-x ** mpf("0.015")), 17))
print("Lognormal(0, 0, 100):", mp.nstr(ncdf(log(x) / 100), 17))
print("InvertedWeibull(0, 1e-99, 2):", mp.nstr(exp(-(x / mpf("1e-99")) ** -2), 17))
print("LogLaplace(0, 1, 0.01):", mp.nstr(x ** mpf("0.01") / 2, 17))
print("LogLogistic(0, 1, 0.01):", mp.nstr(1 / (1 + x ** mpf("-0.01")), 17))
print("PearsonVI(0, 1, 0.01, 1):", mp.nstr(betainc(mpf("0.01"), 1, 0, x / (1 + x), regularized=True), 17))
