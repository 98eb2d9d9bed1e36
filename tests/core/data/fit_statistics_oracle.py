#!/usr/bin/python3
"""Reference values for tests/core/FitStatisticsTest.cpp.

Made once with SciPy 1.10.1 and mpmath 1.2.1 (Debian 12 python3-scipy,
python3-mpmath); not run by CI.  Regenerate with

    /usr/bin/python3 tests/core/data/fit_statistics_oracle.py > tests/core/data/fit_statistics_oracle.inc

Sources of each value:
  D   real data: scipy.stats.kstest(x, dist.cdf).statistic
      integer data: the defining loop over every integer i from min(x(1), 0)
      to x(n) of |#{x <= i}/n - F(i)|, F from scipy.stats
  A2  scipy.stats.goodness_of_fit(..., statistic='ad').statistic (logcdf and
      logsf), checked against the textbook sum -n - (1/n) sum (2i-1) ln(F(i)
      (1 - F(n+1-i))) in mpmath at 40 digits; where F reaches 0 or 1 the sum
      with ln(product) replaced by -227.95592 for a product <= 1e-99, in mpmath
  DF differences, relative DF difference, P-P and Q-Q discrepancies: the
      defining sums over the distinct values (last member of each tie group at
      0-based sorted position k, empirical value (k + 0.5)/n), written out here
      in mpmath with F and its inverse from scipy.stats.
"""
import math

import mpmath as mp
import numpy as np
from scipy import stats

mp.mp.dps = 40

FIXTURES = [
    # name, data
    ("real20", [0.5731, 2.9087, 0.8312, 1.0473, 4.4171, 0.6089, 3.1764, 1.2025, 7.3306, 0.9548,
                2.2612, 1.6577, 0.7164, 5.0939, 1.4036, 2.5093, 0.5275, 3.8041, 1.9117, 0.6612]),
    ("ties12", [1.5, 2.25, 2.25, 3.0, 3.0, 3.0, 4.75, 5.5, 6.0, 7.25, 8.0, 9.5]),
    ("int5", [0.0, 1.0, 1.0, 2.0, 5.0]),
    ("int12", [0.0, 0.0, 1.0, 1.0, 1.0, 2.0, 2.0, 3.0, 4.0, 4.0, 6.0, 9.0]),
    ("negint10", [-3.0, -1.0, -1.0, 0.0, 2.0, 2.0, 3.0, 4.0, 7.0, 8.0]),
    ("twovalues", [1.0, 1.0, 1.0, 1.0, 2.0, 1.0, 1.0, 1.0, 1.0, 1.0]),
    # Longer than the blocks of 256 distinct values the measures run in: 300
    # values without ties, and 700 with 500 distinct values (200 ties of two
    # spread over the whole range).
    ("long300", [round(3.0 + 2.0 * math.sin(0.37 * i) + 0.013 * i, 6) for i in range(300)]),
    ("ties700", [0.5 + 0.01 * ((i * 7919) % 500) for i in range(700)]),
]

MODELS = [
    # name, C++ model kind, a, b, scipy frozen distribution
    ("exp", 0, 0.5, 2.0, stats.expon(loc=0.5, scale=2.0)),
    ("normal", 1, 3.0, 2.0, stats.norm(loc=3.0, scale=2.0)),
    ("expAtMin", 0, 0.5275, 1.5, stats.expon(loc=0.5275, scale=1.5)),  # F(x(1)) = 0 on real20
    ("expShift", 0, -0.5, 2.5, stats.expon(loc=-0.5, scale=2.5)),
    ("expUnit", 0, 0.0, 1.0, stats.expon(loc=0.0, scale=1.0)),
]

CASES = [
    ("real20", "exp"), ("real20", "normal"), ("real20", "expAtMin"),
    ("ties12", "exp"), ("ties12", "normal"),
    ("int5", "normal"), ("int12", "expShift"), ("int12", "normal"), ("negint10", "normal"),
    ("twovalues", "expUnit"), ("twovalues", "normal"),
    ("long300", "exp"), ("long300", "normal"), ("ties700", "expShift"), ("ties700", "normal"),
]


def is_integer_data(x):
    return all(float(v).is_integer() for v in x)


def ad_textbook(x, dist, clamp):
    n = len(x)
    F = [mp.mpf(dist.cdf(v)) for v in x]
    s = mp.mpf(0)
    for i in range(1, n + 1):
        prod = F[i - 1] * (1 - F[n - i])
        if clamp and prod <= mp.mpf("1e-99"):
            term = mp.mpf("-227.95592")
        else:
            term = mp.log(prod)
        s += (2 * i - 1) * term
    return -(s / n + n)


def ks_integer(x, dist):
    n = len(x)
    lo = int(min(x[0], 0))
    d = 0.0
    for i in range(lo, int(x[-1]) + 1):
        j = sum(1 for v in x if v <= i)
        d = max(d, abs(j / n - dist.cdf(i)))
    return d


def pair_term(a, b):
    s = abs(a) + abs(b)
    return (a * a + b * b) / s if a * b < 0 else s


def discrepancy(points):
    # points: (u, w) in ascending u
    total = mp.mpf(0)
    u0, w0 = points[0]
    total = w0 * w0 if w0 > 0 else mp.mpf(0)
    for u, w in points[1:]:
        du = u - u0
        if du > mp.mpf("1e-15") * max(u0, mp.mpf("1e-84")):
            total += du * pair_term(w0, w)
        u0, w0 = u, w
    if w0 < 0:
        total += w0 * w0
    return total


def difference_measures(x, dist):
    n = len(x)
    distinct = [k for k in range(n) if k == n - 1 or x[k] != x[k + 1]]
    fm = [mp.mpf(dist.cdf(x[k])) for k in distinct]
    fe = [(mp.mpf(k) + mp.mpf("0.5")) / n for k in distinct]
    d = [a - b for a, b in zip(fm, fe)]
    largest = max(d)
    most_negative = min(d)
    relative = sum(abs(a) / b for a, b in zip(d, fe))
    area = mp.mpf(0)
    for i in range(1, len(distinct)):
        area += (mp.mpf(x[distinct[i]]) - x[distinct[i - 1]]) * pair_term(d[i - 1], d[i])
    mean_abs = area / 2 / (mp.mpf(x[-1]) - x[0])
    lo = min(fm[0], fe[0])
    hi = max(fm[-1], (mp.mpf(n) - mp.mpf("0.5")) / n)
    pts = [((b - lo) / (hi - lo), (b - lo) / (hi - lo) - (a - lo) / (hi - lo)) for a, b in zip(fm, fe)]
    pp = discrepancy(pts)
    # Q-Q at the plotting positions (k + 0.5)/n of the distinct values
    q = [mp.mpf(dist.ppf((k + 0.5) / n)) for k in distinct]
    lo = min(q[0], mp.mpf(x[0]))
    hi = max(q[-1], mp.mpf(x[-1]))
    pts = [((mp.mpf(x[k]) - lo) / (hi - lo), (mp.mpf(x[k]) - lo) / (hi - lo) - (qq - lo) / (hi - lo))
           for k, qq in zip(distinct, q)]
    qqd = discrepancy(pts)
    return mean_abs, largest, most_negative, relative, pp, qqd


def main():
    fixtures = dict(FIXTURES)
    models = {m[0]: m for m in MODELS}
    print("// Generated by fit_statistics_oracle.py (SciPy 1.10.1, mpmath 1.2.1); see the script for the sources.")
    print("// Data sets in entry order.")
    print("const OracleFixture kOracleFixtures[] = {")
    for name, data in FIXTURES:
        print('    {"%s", {%s}},' % (name, ", ".join(repr(v) for v in data)))
    print("};")
    print("// {fixture, model, kind (0 exponential, 1 normal), a, b,")
    print("//  D, A2, mean |DF diff|, largest, most negative, relative DF diff, P-P, Q-Q}")
    print("const OracleRow kOracleRows[] = {")
    for fname, mname in CASES:
        x = sorted(fixtures[fname])
        _, kind, a, b, dist = models[mname]
        if is_integer_data(x):
            D = ks_integer(x, dist)
        else:
            D = stats.kstest(np.array(x), dist.cdf).statistic
        if mname == "expAtMin":
            A2 = ad_textbook(x, dist, clamp=True)
        else:
            A2 = stats.goodness_of_fit(type(dist.dist)(), np.array(x), known_params={"loc": a, "scale": b},
                                       statistic="ad", n_mc_samples=10, random_state=1).statistic
            check = ad_textbook(x, dist, clamp=False)
            assert abs(check - A2) < 1e-11 * max(1, abs(A2)), (fname, mname, A2, check)
        meas = difference_measures(x, dist)
        vals = [D, A2] + list(meas)
        print('    {"%s", "%s", %d, %r, %r, %s},' % (fname, mname, kind, a, b,
                                                 ", ".join(mp.nstr(mp.mpf(v), 17, min_fixed=-30, max_fixed=30)
                                                           for v in vals)))
    print("};")


if __name__ == "__main__":
    main()
