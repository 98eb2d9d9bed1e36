#!/usr/bin/python3
"""Reference values for the distribution viewer's conversions
(ViewerFamiliesTest.cpp, ConversionsAgreeWithSciPy): the distribution
function and density of each family with the viewer's shown parameters, as
SciPy defines the family.  Run with Debian's python3-scipy; not run by CI.

Shown parameters and their SciPy form:
  Chi-Square (location, df)          chi2(df, loc)
  F (df1, df2)                       f(df1, df2)
  Wald (location, shape lambda)      invgauss(mu=1/lambda, loc, scale=lambda)  (mean 1)
  Rayleigh (location, scale s)       weibull_min(2, loc, scale=s)  (the Weibull form, not scipy.stats.rayleigh)
  Error (precision h)                norm(0, 1/(sqrt(2) h))
  Lognormal (location, scale, shape) lognorm(s=shape, loc, scale=scale)
"""
from math import sqrt
from scipy import stats

cases = [
    ("ChiSquare", (0, 3), 2.5, stats.chi2(3, loc=0)),
    ("ChiSquare", (1, 7), 6.0, stats.chi2(7, loc=1)),
    ("F", (2, 4), 1.5, stats.f(2, 4)),
    ("F", (5, 9), 0.8, stats.f(5, 9)),
    ("Wald", (0, 2), 0.7, stats.invgauss(1 / 2, loc=0, scale=2)),
    ("Rayleigh", (0, 1), 0.9, stats.weibull_min(2, loc=0, scale=1)),
    ("Rayleigh", (1, 3), 3.0, stats.weibull_min(2, loc=1, scale=3)),
    ("Error", (1,), 0.4, stats.norm(0, 1 / (sqrt(2) * 1))),
    ("Error", (2.5,), -0.1, stats.norm(0, 1 / (sqrt(2) * 2.5))),
    ("Lognormal", (0, 1.7, 0.8), 2.0, stats.lognorm(0.8, loc=0, scale=1.7)),
]
for name, shown, x, d in cases:
    print("{FamilyCode::%s, {%s}, %s, %.14f, %.14f}," % (
        name, ", ".join(str(v) for v in shown), x, d.cdf(x), d.pdf(x)))

# The mass plot of Binomial(5, 0.5) (ViewerPlot, MassChartsAndTheirLabels).
print("pmf", [float(p) for p in stats.binom(5, 0.5).pmf(range(6))])
