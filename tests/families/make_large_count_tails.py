#!/usr/bin/env python3
"""Reference tails for LargeCountTailsTest.cpp, written into the test.

Run once with Debian's python3-mpmath (a few minutes):
    /usr/bin/python3 make_large_count_tails.py
CI does not run it.  Each line: parameters, k, F(k), S(k) to 17 significant
digits, computed with 50 digits from the parameters as doubles:
    Poisson (lambda): F(k) = Q(k + 1, lambda), S(k) = P(k + 1, lambda),
        P by its series below lambda = k + 2, Q by its continued fraction
        above, checked against mpmath's gammainc at small shapes;
    Binomial (p, t): S(k) = I_p(k + 1, t - k), F(k) = I_q(t - k, k + 1);
    Negative Binomial (p, s): F(k) = I_p(s, k + 1), S(k) = I_q(k + 1, s);
the incomplete beta ratio by its continued fraction (Lentz) at 50 digits,
on the side where it converges, checked against mpmath's betainc at small
shapes.  Points at the mean and z = 0.5 .. 37 standard deviations either
side, where they lie on the support.
"""
import mpmath as mp

mp.mp.dps = 50
EPS = mp.mpf(10) ** -45


def betacf_lower(a, b, x):
    """I_x(a, b) for x < (a + 1)/(a + b + 2)."""
    tiny = mp.mpf(10) ** -300
    qab, qap, qam = a + b, a + 1, a - 1
    c = mp.mpf(1)
    d = 1 - qab * x / qap
    d = 1 / (tiny if abs(d) < tiny else d)
    h = d
    m = 1
    while True:
        m2 = 2 * m
        for aa in (m * (b - m) * x / ((qam + m2) * (a + m2)), -(a + m) * (qab + m) * x / ((a + m2) * (qap + m2))):
            d = 1 + aa * d
            d = tiny if abs(d) < tiny else d
            c = 1 + aa / c
            c = tiny if abs(c) < tiny else c
            d = 1 / d
            h *= d * c
        if abs(d * c - 1) < EPS:
            break
        m += 1
    lf = a * mp.log(x) + b * mp.log1p(-x) - (mp.loggamma(a) + mp.loggamma(b) - mp.loggamma(a + b))
    return mp.exp(lf) * h / a


def igamma(a, x):
    """(P(a, x), Q(a, x)): the series of P below x = a + 1, the continued
    fraction of Q (Lentz) above."""
    a, x = mp.mpf(a), mp.mpf(x)
    front = mp.exp(a * mp.log(x) - x - mp.loggamma(a))
    if x < a + 1:
        term = total = 1 / a
        n = 1
        while term > EPS * total:
            term *= x / (a + n)
            total += term
            n += 1
        v = front * total
        return v, 1 - v
    tiny = mp.mpf(10) ** -300
    b = x + 1 - a
    c = 1 / tiny
    d = 1 / b
    h = d
    i = 1
    while True:
        an = -i * (i - a)
        b += 2
        d = an * d + b
        d = tiny if abs(d) < tiny else d
        c = b + an / c
        c = tiny if abs(c) < tiny else c
        d = 1 / d
        h *= d * c
        if abs(d * c - 1) < EPS:
            break
        i += 1
    v = front * h
    return 1 - v, v


for a, x in [(30, 20), (30, 45), (700, 760)]:
    assert abs(igamma(a, x)[0] - mp.gammainc(a, 0, x, regularized=True)) < mp.mpf(10) ** -40


def ibeta(a, b, x):
    """(I_x(a, b), 1 - I_x(a, b))."""
    a, b, x = mp.mpf(a), mp.mpf(b), mp.mpf(x)
    if x < (a + 1) / (a + b + 2):
        v = betacf_lower(a, b, x)
        return v, 1 - v
    v = betacf_lower(b, a, 1 - x)
    return 1 - v, v


for a, b, x in [(30, 50, 0.3), (200, 150, 0.6), (1000, 20, 0.97)]:
    assert abs(ibeta(a, b, x)[0] - mp.betainc(a, b, 0, x, regularized=True)) < mp.mpf(10) ** -40

Z = [-37, -20, -10, -5, -2, -0.5, 0, 0.5, 2, 5, 10, 20, 37]


def points(mean, sd, top):
    ks = sorted({int(mp.floor(mean + z * sd)) for z in Z})
    return [k for k in ks if 0 <= k < top]


def show(a, b, k, F, S):
    # Tails below the normal doubles are written as 0.
    F, S = (v if v > mp.mpf(1e-300) else mp.mpf(0) for v in (F, S))
    print("{%r, %r, %d, %s, %s}," % (a, b, k, mp.nstr(F, 17, min_fixed=1, max_fixed=0),
                                     mp.nstr(S, 17, min_fixed=1, max_fixed=0)))


print("// Poisson")
for lam in [1000.0, 1e4, 1e8, 2.1e9]:
    L = mp.mpf(lam)
    for k in points(L, mp.sqrt(L), 2147483646):
        S, F = igamma(k + 1, L)
        show(lam, 0.0, k, F, S)
print("// Binomial")
for p, t in [(0.5, 1e9), (0.001, 1e9), (0.999999, 2147483646.0), (0.1, 11112.0)]:
    P, T = mp.mpf(p), mp.mpf(t)
    for k in points(T * P, mp.sqrt(T * P * (1 - P)), t):
        S, F = ibeta(k + 1, T - k, P)
        show(p, t, k, F, S)
print("// Negative Binomial")
for p, s in [(0.01, 1e4), (0.001, 1e6), (1e-05, 1e4), (1e-05, 20.0), (0.5, 2000.0), (0.3, 500.0)]:
    P, Sx = mp.mpf(p), mp.mpf(s)
    Q = 1 - P
    for k in points(Sx * Q / P, mp.sqrt(Sx * Q) / P, 2147483646):
        F, S = ibeta(Sx, k + 1, P)
        show(p, s, k, F, S)

# Upper quantiles down to the smallest tails a double holds: the smallest k
# with S(k) <= q, by bisection on S (checked at k - 1).
def upper_quantile(S, q, lo, hi):
    q = mp.mpf(q)
    while hi - lo > 1:  # S(hi) <= q < S(lo)
        mid = (lo + hi) // 2
        if S(mid) <= q:
            hi = mid
        else:
            lo = mid
    assert S(hi) <= q < S(hi - 1)
    return hi


print("// upper quantiles")
for q in [1e-20, 1e-100, 1e-300, 5e-324]:
    S = lambda k: mp.mpf(0.5) ** (k + 1)  # Negative Binomial (0.5, 1)
    print("{NB, 0.5, 1.0, %r, %d}," % (q, upper_quantile(S, q, -1, 2000)))
for lam, hi in [(10.0, 400), (1e8, 10**8 + 10**6)]:
    S = lambda k: igamma(k + 1, lam)[0]
    for q in [1e-20, 1e-300]:
        print("{Poisson, %r, 0.0, %r, %d}," % (lam, q, upper_quantile(S, q, int(lam), hi)))
for q in [1e-20, 1e-300]:
    S = lambda k: ibeta(k + 1, mp.mpf(1e9) - k, mp.mpf(0.5))[0]
    print("{Binomial, 0.5, 1e9, %r, %d}," % (q, upper_quantile(S, q, 5 * 10**8, 5 * 10**8 + 10**6)))
S = lambda k: mp.mpf(0.5) ** (k + 1)  # Geometric (0.5)
print("{FC::Geometric, 0.5, 0.0, 1e-300, %d}," % upper_quantile(S, 1e-300, -1, 2000))
for th, qs in [(0.5, [1e-20, 1e-300]), (0.99, [1e-20])]:
    T = mp.mpf(th)
    S = lambda k: -T ** (k + 1) * mp.lerchphi(T, 1, k + 1) / mp.log1p(-T)  # Logarithmic Series
    for q in qs:
        print("{FC::LogarithmicSeries, %r, 0.0, %r, %d}," % (th, q, upper_quantile(S, q, 1, 100000)))

# Masses near the mode, where the means t p and t q rounded to a double once
# lost 1e-11 (p = 0.999999): (family, a, b, k, mass).
print("// masses")
for p, t, ks in [(0.999999, 2147483646.0, [2147481499, 2147481450, 2147481560]), (0.001, 1e9, [1000000, 1000900]),
                 (0.999999, 1e6, [999999, 1000000])]:
    P, T = mp.mpf(p), mp.mpf(t)
    for k in ks:
        M = mp.exp(mp.loggamma(T + 1) - mp.loggamma(k + 1) - mp.loggamma(T - k + 1) + k * mp.log(P) +
                   (T - k) * mp.log1p(-P))
        print("{FC::Binomial, %r, %r, %d, %s}," % (p, t, k, mp.nstr(M, 17, min_fixed=1, max_fixed=0)))
for p, s, ks in [(0.001, 1e6, [999000000, 999500000]), (1e-05, 1e4, [999990000])]:
    P, Sx = mp.mpf(p), mp.mpf(s)
    for k in ks:
        M = mp.exp(mp.loggamma(k + Sx) - mp.loggamma(k + 1) - mp.loggamma(Sx) + Sx * mp.log(P) + k * mp.log1p(-P))
        print("{FC::NegativeBinomial, %r, %r, %d, %s}," % (p, s, k, mp.nstr(M, 17, min_fixed=1, max_fixed=0)))
