#!/usr/bin/python3
# Oracle rows of TrueDigitsQuantilesTest.cpp: percentiles of the families
# whose quantile inverts the incomplete gamma (gamma, Erlang, Pearson
# Type V, exponential power), from mpmath at 40 digits, written into the
# test; not run by CI.
#   /usr/bin/python3 make_true_digits_quantiles.py > rows.txt
# Rows: {code name, {stored parameters}, p, lower, offset}: the percentile
# is lower + offset, lower being the location the family measures from
# (printed as the double stored), offset = scale times the standardized
# value (so that a location of 1e9 keeps the offset's digits); Quantile(p)
# and UpperQuantile(1 - p) (1 - p as the double holds it) both give it.
from mpmath import mp, mpf

from gamma_roots import P, Q, root

mp.dps = 40


def lower_tail(a, p):
    """w with P(a, w) = p, from the smaller tail as the double p gives it."""
    p = mpf(p)
    return root(a, p, False) if p <= mpf(1) / 2 else root(a, 1 - p, True)


def g17(v):
    return mp.nstr(mpf(v), 17, min_fixed=-5, max_fixed=5)


PS = [1e-10, 0.001, 0.1, 0.5, 0.9, 0.999]

# gamma and Erlang: location + scale w, P(shape, w) = p
for name, params in [("Gamma", (0.0, 1.0, 3.5)), ("Gamma", (999999285.60477, 177.58, 4.10317)),
                     ("Gamma", (0.0, 1e-100, 3.5)), ("Gamma", (0.0, 2.0, 0.3)), ("Gamma", (0.0, 1.0, 120.0)),
                     ("Erlang", (0.0, 2.0, 3.0))]:
    loc, scale, shape = params
    for p in PS:
        w = lower_tail(mpf(shape), p)
        print("    {FC::%s, {%r, %r, %r}, %r, %r, %s}," % (name, loc, scale, shape, p, loc, g17(mpf(scale) * w)))

# Pearson Type V: location + scale / w, Q(shape, w) = p
for params in [(0.0, 2.0, 3.5), (5.0, 0.5, 0.7)]:
    loc, scale, shape = params
    for p in PS:
        pp = mpf(p)
        w = root(mpf(shape), pp, True) if pp <= mpf(1) / 2 else root(mpf(shape), 1 - pp, False)
        print("    {FC::PearsonV, {%r, %r, %r}, %r, %r, %s}," % (loc, scale, shape, p, loc, g17(mpf(scale) / w)))

# exponential power (location, sigma, shape s): |X - location| = (2 sigma v)^(s/2) with
# v of the gamma of shape s/2 at the central probability 1 - 2 min(p, 1 - p)
for params in [(0.0, 1.0, 1.5), (3.0, 0.25, 4.0)]:
    loc, sigma, s = params
    h = mpf(s) / 2
    for p in PS:
        pp = mpf(p)
        tail = pp if pp < mpf(1) / 2 else 1 - pp
        if tail == mpf(1) / 2:
            off = mpf(0)
        else:
            v = root(h, 2 * tail, True)
            off = (2 * mpf(sigma) * v) ** h
            if pp < mpf(1) / 2:
                off = -off
        print("    {FC::ExponentialPower, {%r, %r, %r}, %r, %r, %s}," % (loc, sigma, s, p, loc, g17(off)))

# Student's t (degrees of freedom nu): t with F(t) = p, from the upper tail
# S(t) = I_(nu/(nu + t^2))(nu/2, 1/2)/2 of |t|; below 200 degrees of freedom
# the exact series, from 200 on the expansion for many degrees of freedom
# (the far tails at 60 digits).
from mpmath import betainc, sqrt  # noqa: E402


def student_upper(nu, q):
    nu, q = mpf(nu), mpf(q)
    lo, hi = mpf(0), mpf(1)
    while betainc(nu / 2, mpf(1) / 2, 0, nu / (nu + hi * hi), regularized=True) / 2 > q:
        hi *= 2
    for _ in range(200):
        mid = (lo + hi) / 2
        if betainc(nu / 2, mpf(1) / 2, 0, nu / (nu + mid * mid), regularized=True) / 2 > q:
            lo = mid
        else:
            hi = mid
    return (lo + hi) / 2


for nu in [1.0, 3.0, 9.0, 30.0, 150.0]:
    for p in [1e-10, 0.001, 0.025, 0.3, 0.49, 0.9, 0.999]:
        pp = mpf(p)
        t = -student_upper(nu, pp) if pp < mpf(1) / 2 else student_upper(nu, 1 - pp)
        print("    {FC::StudentT, {%r}, %r, 0.0, %s}," % (nu, p, g17(t)))


mp.dps = 60
for nu in [200.0, 1000.0, 100000.0, 1e6, 2147483646.0]:
    for p in [1e-300, 1e-100, 1e-20, 1e-10, 0.001, 0.025, 0.3, 0.49, 0.9, 0.999, 1 - 1e-16]:
        pp = mpf(p)
        t = -student_upper(nu, pp) if pp < mpf(1) / 2 else student_upper(nu, 1 - pp)
        print("    {FC::StudentT, {%r}, %r, 0.0, %s}," % (nu, p, g17(t)))

# Next to the centre, where t is small and the tail near 1/2 (60 digits).
for nu in [1.0, 9.0, 150.0, 200.0, 1e6, 2147483646.0]:
    for p in [0.4999999, 0.5000001]:
        pp = mpf(p)
        t = -student_upper(nu, pp) if pp < mpf(1) / 2 else student_upper(nu, 1 - pp)
        print("    {FC::StudentT, {%r}, %r, 0.0, %s}," % (nu, p, g17(t)))
