"""The regularized incomplete gamma and its inverse by bisection in ln x,
at whatever precision the caller set in mpmath (mp.dps); shared by the
oracle scripts beside it."""
from mpmath import mp, mpf, gammainc, exp, log


def P(a, x):
    return gammainc(a, 0, x, regularized=True)


def Q(a, x):
    return gammainc(a, x, mp.inf, regularized=True)


def root(a, t, upper, lo=-800, steps=220):
    """w with P(a, w) = t (upper: Q(a, w) = t), by bisection in ln w from
    ln w = lo to a top found upward from 8."""
    a, t = mpf(a), mpf(t)
    f = (lambda u: log(Q(a, exp(u))) - log(t)) if upper else (lambda u: log(P(a, exp(u))) - log(t))
    lo, hi = mpf(lo), mpf(8)
    while (f(hi) > 0) if upper else (f(hi) < 0):
        hi += 4
    for _ in range(steps):
        mid = (lo + hi) / 2
        if (f(mid) < 0) != upper:
            lo = mid
        else:
            hi = mid
    return exp((lo + hi) / 2)
