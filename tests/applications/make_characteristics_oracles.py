#!/usr/bin/python3
# Oracle values of ModelCharacteristicsTest.cpp, made once with SciPy 1.10
# (Debian python3-scipy) and written into the test.  Not run by CI.
#   /usr/bin/python3 make_characteristics_oracles.py
import math
from scipy import stats

def mvsk(name, d):
    m, v, s, k = (float(x) for x in d.stats(moments='mvsk'))
    print(f"    // {name}\n    {{{m!r}, {v!r}, {s!r}, {k!r}}},")

print("// moments: mean, variance, skewness, excess kurtosis")
mvsk("Normal(2, 3)", stats.norm(loc=2, scale=3))
mvsk("Exponential(1, 2)", stats.expon(loc=1, scale=2))
mvsk("Gamma(0, 2, 3)", stats.gamma(a=3, loc=0, scale=2))
mvsk("Weibull(0.5, 2, 1.5)", stats.weibull_min(c=1.5, loc=0.5, scale=2))
mvsk("Lognormal(0, ln 4, 0.5)", stats.lognorm(s=0.5, loc=0, scale=4))
mvsk("Pareto(1, 2.5) mean and variance", stats.pareto(b=2.5, scale=1))
mvsk("Poisson(2)", stats.poisson(mu=2))

P = [0, 0.001, 0.005, 0.01, 0.025, 0.05, 0.1, 0.25, 0.5, 0.75, 0.9, 0.95, 0.975, 0.99, 0.995, 0.999, 1]
def pct(name, d):
    print(f"    // {name}: ppf at the 17 probabilities (the ends are the support's)")
    print("    {" + ", ".join(repr(float(d.ppf(p))) for p in P) + "},")
print("// percentiles")
pct("Normal(2, 3)", stats.norm(loc=2, scale=3))
pct("Weibull(0.5, 2, 1.5)", stats.weibull_min(c=1.5, loc=0.5, scale=2))
pct("Lognormal(0, ln 4, 0.5)", stats.lognorm(s=0.5, loc=0, scale=4))

print("// calculators")
print("Normal(0,1).ppf(0.05) =", repr(float(stats.norm.ppf(0.05))))
print("Exponential(0, 1000).cdf(1500) =", repr(float(stats.expon(scale=1000).cdf(1500))))
print("Exponential(0, 1000).cdf(1.5) =", repr(float(stats.expon(scale=1000).cdf(1.5))))
print("Poisson(2).cdf(3) =", repr(float(stats.poisson(2).cdf(3))))
print("// plot ranges")
print("Poisson(2).cdf(5), cdf(6) =", stats.poisson(2).cdf(5), stats.poisson(2).cdf(6))
print("Poisson(2) ppf(0.99) =", stats.poisson(2).ppf(0.99))
print("Binomial(5, 0.3) pmf 0..5 =", [float(stats.binom(5, 0.3).pmf(k)) for k in range(6)])
print("Poisson(2) pmf 0..6 =", [float(stats.poisson(2).pmf(k)) for k in range(7)])
print("Normal(0,1) ppf(0.001), Lognormal(0,0,1) ppf(0.001) =", stats.norm.ppf(0.001), stats.lognorm(s=1).ppf(0.001))
print("Normal(0,1) ppf(0.999), Lognormal(0,0,1) ppf(0.999) =", stats.norm.ppf(0.999), stats.lognorm(s=1).ppf(0.999))
print("Exponential(0, 1e9) largest density =", stats.expon(scale=1e9).pdf(0))
