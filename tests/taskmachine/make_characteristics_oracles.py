#!/usr/bin/python3
# Oracle values of CharacteristicsRulesTest.cpp, made once with SciPy 1.10
# (Debian python3-scipy) and written into the test.  Not run by CI.
#   /usr/bin/python3 make_characteristics_oracles.py
import math
from scipy import stats

def mvsk(name, d):
    m, v, s, k = (float(x) for x in d.stats(moments='mvsk'))
    print(f"    // {name}\n    {{{m!r}, {v!r}, {s!r}, {k!r}}},")

print("// task-time moments: mean, variance, skewness, excess kurtosis")
mvsk("Weibull minimum 1, scale 2, shape 1.5", stats.weibull_min(c=1.5, loc=1, scale=2))
mvsk("Lognormal minimum 2, mu 1, sigma 0.5", stats.lognorm(s=0.5, loc=2, scale=math.exp(1)))
mvsk("Triangular 0 .. 10, mode 3", stats.triang(c=0.3, loc=0, scale=10))
print("// machine moments: downtime gamma (0, 1/1.3, 1.3), busy-time gamma (0, 9/0.7, 0.7)")
mvsk("downtime", stats.gamma(a=1.3, loc=0, scale=1 / 1.3))
mvsk("busy time", stats.gamma(a=0.7, loc=0, scale=9 / 0.7))

P = [0.001, 0.005, 0.01, 0.025, 0.05, 0.1, 0.25, 0.5, 0.75, 0.9, 0.95, 0.975, 0.99, 0.995, 0.999]
def pct(name, d):
    print(f"    // {name}: ppf at the 15 inner probabilities")
    print("    {" + ", ".join(repr(float(d.ppf(p))) for p in P) + "},")
print("// percentiles")
pct("Weibull minimum 1, scale 2, shape 1.5", stats.weibull_min(c=1.5, loc=1, scale=2))
pct("Triangular 0 .. 10, mode 3", stats.triang(c=0.3, loc=0, scale=10))
pct("busy time", stats.gamma(a=0.7, loc=0, scale=9 / 0.7))
print("// busy-time 0.1% and 99.9% quantiles; downtime 99.9% quantile")
print(repr(float(stats.gamma(a=0.7, scale=9 / 0.7).ppf(0.001))), repr(float(stats.gamma(a=0.7, scale=9 / 0.7).ppf(0.999))),
      repr(float(stats.gamma(a=1.3, scale=1 / 1.3).ppf(0.999))))
