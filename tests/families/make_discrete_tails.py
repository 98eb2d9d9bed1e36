#!/usr/bin/env python3
"""Reference tails for DiscreteTailsTest.cpp, written into the test.

Run once with Debian's python3-mpmath:
    /usr/bin/python3 make_discrete_tails.py
CI does not run it.  Each line: family, parameters, k, F(k), S(k), to 17
significant digits, computed with 60 digits:
    Negative Binomial (p, s): F(k) = I_p(s, k + 1), S(k) = I_{1-p}(k + 1, s),
    S(k) summed as the chance of fewer than s successes in k + s trials
    (s terms), F = 1 - S; s = 1 by the geometric's closed forms.
"""
import mpmath as mp

mp.mp.dps = 60
END = 2147483646  # the end of the counts, excluded


def nbinom(p, s, k):
    p, s, k = mp.mpf(p), mp.mpf(s), mp.mpf(k)
    if s == 1:  # the geometric: closed forms without a series
        a = (k + 1) * mp.log1p(-p)
        return -mp.expm1(a), mp.exp(a)
    n = k + s
    S = mp.fsum(mp.binomial(n, j) * p**j * (1 - p)**(n - j) for j in range(int(s)))
    return 1 - S, S


def show(name, a, b, k, F, S):
    print("{%s, %r, %r, %r, %s, %s}," % (name, a, b, k, mp.nstr(F, 17, min_fixed=1, max_fixed=0),
                                         mp.nstr(S, 17, min_fixed=1, max_fixed=0)))


# Mass that reaches the end of the counts, and the largest count held.
for p, s, k in [(1e-9, 1, 2147482646), (1e-9, 1, 2147483645), (4.1e-63, 1, 2147482646),
                (1e-8, 3, 2147483645), (2e-9, 2, 2000000000)]:
    show("NB", p, s, k, *nbinom(p, s, k))
# Tails at r = 1000 on both sides of the mean.
for p, ks in [(0.5, [800, 950, 1000, 1050, 1300]), (0.01, [80000, 95000, 99000, 103000, 125000]),
              (0.9, [60, 100, 111, 130, 200])]:
    for k in ks:
        show("NB", p, 1000, k, *nbinom(p, 1000, k))
# Where the closed form loses most: far from the mean at a small p, and the
# upper tail at a tiny p (x = 1 - p near 1).
for p, s, k in [(0.001, 1000, 1039714), (0.001, 1000, 810893), (0.001, 5000, 5338173), (0.1, 5000, 44997),
                (0.0001, 1000, 10406323), (1e-05, 1000, 104072410)]:
    show("NB", p, s, k, *nbinom(p, s, k))

# The geometric's median at p = 1e-9: the smallest k with 1 - q^(k + 1) >= 1/2.
print("median", mp.ceil(mp.log(0.5) / mp.log1p(-mp.mpf(1e-9))) - 1)

# Profile fits of sixty large counts: the data (numpy's default_rng(98)),
# and the whole number where the mean log-likelihood at (i, p(i)) peaks,
# found from its rises L(i) - L(i - 1) (the first i where it falls; the
# profile is concave), with p(i) = mean/i (Binomial) or i/(i + mean)
# (Negative Binomial).
import numpy as np

rng = np.random.default_rng(98)
binomial = [int(x) for x in rng.binomial(40_000_000, 0.5, 60)]
mixed = [int(x) for x in rng.poisson(rng.gamma(3.0, 2e7 / 3.0, 60))]


def profile_peak(data, binomial_family, lo, hi):
    n = len(data)
    mean = mp.mpf(sum(data)) / n

    def L(i):
        i = mp.mpf(i)
        if binomial_family:
            s = sum(mp.loggamma(i + 1) - mp.loggamma(i - x + 1) for x in data) / n
            return (i - mean) * mp.log(i - mean) - i * mp.log(i) + s
        s = sum(mp.loggamma(i + x) - mp.loggamma(i) for x in data) / n
        return i * mp.log(i) - (i + mean) * mp.log(i + mean) + s

    falls = lambda i: L(i) - L(i - 1) < 0
    while hi - lo > 1:  # falls(hi), not falls(lo)
        mid = (lo + hi) // 2
        if falls(mid):
            hi = mid
        else:
            lo = mid
    return lo


print("binomial", binomial, profile_peak(binomial, True, max(binomial), 10**10))
print("mixed", mixed, profile_peak(mixed, False, 1, 5000))

# Binomial quantiles at 10^9 trials: SciPy's (Boost) smallest k with
# F(k) >= q, checked against F(k - 1) < q.
from scipy.stats import binom

for p in [0.5, 0.001]:
    for q in [1e-12, 0.001, 0.5, 0.999]:
        k = int(binom.ppf(q, 10**9, p))
        assert binom.cdf(k, 10**9, p) >= q > binom.cdf(k - 1, 10**9, p)
        print("quantile {%r, %r, %d}," % (p, q, k))
