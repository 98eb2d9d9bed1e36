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
# Inverse Gaussian(0, mean 1e-99, shape 1e-99): F(1e-99) is F(1) of IG(1, 1).
print("InverseGaussian(0, 1e-99, 1e-99):",
      mp.nstr(ncdf(1 - 1) + exp(2) * ncdf(-2), 17))
# Every continuous family with a model whose probability beyond 1e99 is real:
# the share beyond +-1e99 (S(1e99) + F(-1e99)) and the probability of |x| < t
# in the model cut at 1e99, (F(t) - F(-t)) / (1 - share): t is 1e98, or 7e98
# where the model has next to nothing below 1e98, 5e98 for the bounded
# families, or as given.
from mpmath import atan, pi, gammainc, sqrt, beta as B
big, mid = mpf("1e99"), mpf("1e98")


def ig_cdf(x, m, l):
    # Inverse Gaussian(mean m, shape l) at x > 0.
    if x <= 0:
        return mpf(0)
    r = sqrt(l / x)
    return ncdf(r * (x / m - 1)) + exp(2 * l / m) * ncdf(-r * (x / m + 1))


def gamma_cdf(x, a):
    return gammainc(a, 0, x, regularized=True) if x > 0 else mpf(0)


cdfs = [
    ("Cauchy(0, 1e98)", lambda x: mpf(1) / 2 + atan(x / mpf("1e98")) / pi),
    ("Exponential(0, 2e98)", lambda x: 1 - exp(-x / mpf("2e98")) if x > 0 else mpf(0)),
    # Exponential power, shape 2: a Laplace of scale 2 sigma.
    ("ExponentialPower(0, 1e98, 2)",
     lambda x: 1 - exp(-x / mpf("2e98")) / 2 if x > 0 else exp(x / mpf("2e98")) / 2),
    # Either direction: log of an Exp(1) times 2e98, one tail or the other.
    ("ExtremeValue(0, 2e98)", lambda x: 1 - exp(-exp(x / mpf("2e98")))),
    ("Gamma(0, 1e98, 8)", lambda x: gamma_cdf(x / mpf("1e98"), 8)),
    ("InverseGaussian(0, 1e99, 1e99)", lambda x: ig_cdf(x, big, big)),
    ("InvertedWeibull(0, 1e98, 1)", lambda x: exp(-(x / mpf("1e98")) ** -1) if x > 0 else mpf(0)),
    ("Laplace(0, 2e98)", lambda x: 1 - exp(-x / mpf("2e98")) / 2 if x > 0 else exp(x / mpf("2e98")) / 2),
    ("LogLaplace(0, 1e98, 1)",
     lambda x: mpf(0) if x <= 0 else (x / mid) / 2 if x < mid else 1 - (x / mid) ** -1 / 2),
    ("LogLogistic(0, 1e98, 1)", lambda x: 1 / (1 + (x / mid) ** -1) if x > 0 else mpf(0)),
    ("Logistic(0, 2e98)", lambda x: 1 / (1 + exp(-x / mpf("2e98")))),
    ("Lognormal(0, ln 1e98, 2)", lambda x: ncdf((log(x) - log(mid)) / 2) if x > 0 else mpf(0)),
    ("Normal(0, 5e98)", lambda x: ncdf(x / mpf("5e98"))),
    ("Pareto(1e98, 1)", lambda x: 1 - mid / x if x > mid else mpf(0)),
    # b / G, G ~ Gamma(1): P(X <= x) = P(G >= b / x).
    ("PearsonV(0, 1e98, 1)", lambda x: exp(-mid / x) if x > 0 else mpf(0)),
    # b G1 / G2 with shapes 1 and 2: the beta prime, x / (x + b) ~ Beta(1, 2).
    ("PearsonVI(0, 1e98, 1, 2)",
     lambda x: betainc(1, 2, 0, x / (x + mid), regularized=True) if x > 0 else mpf(0)),
    # 1 / Y, Y ~ Inverse Gaussian(1e-99, 1e-99).
    ("RandomWalk(0, 1e-99, 1e-99)",
     lambda x: 1 - ig_cdf(1 / x, mpf("1e-99"), mpf("1e-99")) if x > 0 else mpf(0)),
    # Scales far from 1: the cut on the standard value (beyond 1e99) was
    # not the cut on the value.
    ("LogLogistic(0, 1e-50, 0.01)",
     lambda x: 1 / (1 + (x / mpf("1e-50")) ** mpf("-0.01")) if x > 0 else mpf(0)),
    ("Pareto(1e-200, 0.01)", lambda x: 1 - (mpf("1e-200") / x) ** mpf("0.01") if x > mpf("1e-200") else mpf(0)),
    ("Weibull(0, 1e98, 0.5)", lambda x: 1 - exp(-sqrt(x / mid)) if x > 0 else mpf(0)),
    # Bounded families with an end beyond 1e99.
    ("Uniform(0, 2e99)", lambda x: min(max(x / mpf("2e99"), mpf(0)), mpf(1))),
    ("Triangular(0, 2e99, 1e99)",
     lambda x: mpf(0) if x <= 0 else x**2 / mpf("2e198") if x <= big else 1 - (mpf("2e99") - x) ** 2 / mpf("2e198")),
    ("Beta(0, 2e99, 2, 3)", lambda x: betainc(2, 3, 0, min(max(x / mpf("2e99"), mpf(0)), mpf(1)), regularized=True)),
    # gamma + delta ln(u / (1 - u)) standard normal, u = x / 2e99.
    ("JohnsonSB(0, 2e99, 0, 1)",
     lambda x: mpf(0) if x <= 0 else ncdf(log(x / (mpf("2e99") - x))) if x < mpf("2e99") else mpf(1)),
    # A location near the end: the distance within 1e99, the value beyond it.
    ("Weibull(5e98, 1e98, 1)", lambda x: 1 - exp(-(x - mpf("5e98")) / mid) if x > mpf("5e98") else mpf(0)),
]
wide = ("Gamma", "InverseGaussian", "Pareto", "RandomWalk", "Weibull(5e98")
half = ("Uniform", "Triangular", "Beta", "JohnsonSB")
for name, F in cdfs:
    share = 1 - F(big) + F(-big)
    t = mpf("7e98") if name.startswith(wide) else mpf("5e98") if name.startswith(half) else mid
    t = {"LogLogistic(0, 1e-50, 0.01)": mpf("1e49"), "Pareto(1e-200, 0.01)": mpf("1e-101")}.get(name, t)
    inner = (F(t) - F(-t)) / (1 - share)
    print("%s: share %s, |x| < %s %s" % (name, mp.nstr(share, 17), mp.nstr(t, 1), mp.nstr(inner, 17)))
