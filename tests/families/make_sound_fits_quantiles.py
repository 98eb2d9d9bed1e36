#!/usr/bin/python3
# Quantiles of fixed models of the gamma, Erlang, chi-square, Pearson Type V
# and Johnson SU and SB at large parameters, by mpmath at 60 digits, for
# SoundFitsLargeParametersTest.cpp.  p runs from 1e-300 to the double below
# 1; the upper tail is taken as 1 - p exactly.  Each row: code, the stored
# parameters, p, the quantile rounded to a double.
import mpmath as mp
from fractions import Fraction

mp.mp.dps = 60

PS = [1e-300, 1e-100, 1e-30, 1e-10, 1e-3, 0.1, 0.5, 0.9, 0.999, 1 - 1e-10, 1 - 1e-16]


def tails(p):
    q = 1 - Fraction(p)
    return mp.mpf(p), mp.mpf(q.numerator) / q.denominator


def lower_series(a, z):
    # P(a, z) by its series, z below a (or near it)
    term = mp.mpf(1)
    total = mp.mpf(1)
    k = 0
    while True:
        k += 1
        term *= z / (a + k)
        total += term
        if term < total * mp.mpf(10) ** -55:
            break
        assert k < 10 ** 7
    return mp.exp(a * mp.log(z) - z - mp.loggamma(a + 1)) * total


def upper_fraction(a, z):
    # Q(a, z) by Legendre's continued fraction (modified Lentz), z above a
    tiny = mp.mpf(10) ** -300
    b = z + 1 - a
    c = 1 / tiny
    d = 1 / b
    h = d
    i = 0
    while True:
        i += 1
        an = -i * (i - a)
        b += 2
        d = an * d + b
        d = tiny if d == 0 else d
        c = b + an / c
        c = tiny if c == 0 else c
        d = 1 / d
        delta = d * c
        h *= delta
        if abs(delta - 1) < mp.mpf(10) ** -55:
            break
        assert i < 10 ** 7
    return mp.exp(a * mp.log(z) - z - mp.loggamma(a)) * h


def gamma_tails(a, z):
    # the series up to a few standard deviations above the mean (the
    # fraction converges slowly near it), the fraction beyond
    if z < a + 5 * mp.sqrt(a):
        p = lower_series(a, z)
        return p, 1 - p
    q = upper_fraction(a, z)
    return 1 - q, q


def gamma_z(a, p):
    a = mp.mpf(a)
    lo, up = tails(p)
    use_lower = p <= 0.5
    t = lo if use_lower else up
    # start: Wilson-Hilferty
    zn = normal_z(p)
    x0 = a * (1 - 1 / (9 * a) + zn / (3 * mp.sqrt(a))) ** 3
    if x0 <= 0:
        x0 = (lo * mp.gamma(a + 1)) ** (1 / a)

    def g(lz):
        z = mp.exp(lz)
        v = gamma_tails(a, z)[0 if use_lower else 1]
        return mp.log(v) - mp.log(t)
    return mp.exp(mp.findroot(g, mp.log(x0), tol=mp.mpf(10) ** -45))


def normal_z(p):
    lo, up = tails(p)
    if p <= 0.5:
        return -mp.sqrt(2) * mp.erfinv(1 - 2 * lo) if lo > mp.mpf(10) ** -40 else -inv_erfc_tail(lo)
    return mp.sqrt(2) * mp.erfinv(1 - 2 * up)


def inv_erfc_tail(t):
    # z with Phi(-z) = t, far out
    f = lambda z: mp.log(mp.erfc(z / mp.sqrt(2)) / 2) - mp.log(t)
    z0 = mp.sqrt(2 * mp.log(1 / t))
    return mp.findroot(f, z0, tol=mp.mpf(10) ** -45)


def row(code, stored, p, x):
    print('    {%d, {%s}, %r, %s},' % (code, ', '.join(repr(float(v)) for v in stored), p, repr(float(x))))


# Gamma / chi-square: location + scale z, z the standard gamma quantile.
for code, stored in [(303, (0.0, 1.0, 1e5)), (303, (0.0, 1.0, 1e7)), (303, (1e9, 10.0, 1e5)),
                     (316, (0.0, 2.0, 1e6)), (301, (0.0, 1.0, 1e5))]:
    loc, scale, a = stored
    for p in PS:
        z = gamma_z(a, p)
        row(code, stored, p, mp.mpf(loc) + scale * z)
# Pearson V: location + scale / z, z the gamma quantile at 1 - p.
for stored in [(0.0, 1.0, 1e5), (0.0, 1e7, 1e7)]:
    loc, scale, a = stored
    for p in PS:
        lo, up = tails(p)
        # the gamma quantile at the other tail
        a_ = mp.mpf(a)
        t = lo if p <= 0.5 else up
        use_upper = p <= 0.5

        def g(lz):
            zz = mp.exp(lz)
            v = gamma_tails(a_, zz)[1 if use_upper else 0]
            return mp.log(v) - mp.log(t)
        zn = normal_z(p)
        x0 = a_ * (1 - 1 / (9 * a_) - zn / (3 * mp.sqrt(a_))) ** 3
        z = mp.exp(mp.findroot(g, mp.log(x0), tol=mp.mpf(10) ** -45))
        row(310, stored, p, mp.mpf(loc) + scale / z)
# Johnson SU: xi + lambda sinh((z - gamma)/delta); SB: a + (b - a)/(1 + e^-((z - gamma)/delta)).
for stored in [(0.0, 1.0, 30.0, 40.0), (0.0, 1.0, -5.0, 0.7)]:
    xi, lam, g_, d = stored
    for p in PS:
        z = normal_z(p)
        row(403, stored, p, xi + lam * mp.sinh((z - g_) / d))
for stored in [(0.0, 1.0, -3.0, 5.0), (0.0, 1.0, 1.0, 0.5)]:
    a, b, g_, d = stored
    for p in PS:
        z = normal_z(p)
        row(202, stored, p, a + (b - a) / (1 + mp.exp(-(z - g_) / d)))
