#!/usr/bin/python3
"""Reference values for tests/output/ReportTablesTest.cpp (not run by CI).

Run with the Debian python3-scipy:  /usr/bin/python3 report_tables_reference.py
"""
import numpy as np
from scipy import stats

def summary(x, level):
    x = np.asarray(x, dtype=float)
    n = len(x)
    var = x.var(ddof=1)
    t = stats.t.ppf(1 - (1 - level / 100) / 2, n - 1)
    print(f"  n={n} mean={x.mean():.10g} median={np.median(x):.10g} var={var:.10g}")
    print(f"  t({level}%, {n-1}) = {t:.17g}  half-length = {t*np.sqrt(var/n):.10g}")
    print(f"  cv = {np.sqrt(var)/x.mean():.10g}  lexis = {var/x.mean():.10g}")
    print(f"  skew(bias=False) = {stats.skew(x, bias=False):.10g}  "
          f"kurt(bias=False) = {stats.kurtosis(x, bias=False):.10g}")

print("1..10 at 95 %:")
summary(range(1, 11), 95)
print("integer set 3,4,4,5,5,5,6,6,7,9:")
summary([3, 4, 4, 5, 5, 5, 6, 6, 7, 9], 90)
print("mean 0: -5..-1, 1..5:")
summary([-5, -4, -3, -2, -1, 1, 2, 3, 4, 5], 99)

print("t quantiles (p, nu, value):")
for p, nu in [(0.975, 9), (0.95, 1), (0.995, 2), (0.975, 29), (0.9995, 4), (0.95, 99), (0.975, 999)]:
    print(f"  {{{p}, {nu}, {stats.t.ppf(p, nu):.17g}}},")
