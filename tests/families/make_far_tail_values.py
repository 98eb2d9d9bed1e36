#!/usr/bin/env python3
"""Rows of FarTailValuesTest.cpp: F and S of the continuous families at the
doubles nearest their far percentiles, with mpmath at 40 digits.  For each
family and p in 1e-300, 1e-200, 1e-100 (1e-20 as an ordinary check), x is
the lower percentile (F(x) = p) and y the upper one (S(y) = p), each
rounded to the nearest double by mpmath's own quantile; the row holds F at
that x and S at that y (not p itself: the rounding of x moves F by
x f(x)/F(x) ulps).  Rows where the percentile rounds to an end or beyond
the largest double are left out: there F and S are the end's 0 or 1.
  python3 make_far_tail_values.py > rows.txt
Row: {code, {stored parameters}, p, x, F(x), y, S(y)}.
"""
from mpmath import (mp, mpf, exp, log, log1p, expm1, sqrt, pi, asinh, sinh, atan, tan, gammainc,
                    betainc, erfc, inf, findroot)

mp.dps = 40
PROBS = ["1e-300", "1e-200", "1e-100", "1e-20"]


def Phi(z):
    return erfc(-z / sqrt(2)) / 2


def PhiUp(z):
    return erfc(z / sqrt(2)) / 2


def bisect_log(fn, target, lo, hi, increasing):
    """t in [lo, hi] (log-spaced bisection, t > 0) with fn(t) = target."""
    lt = log(target)
    a, b = log(lo), log(hi)
    for _ in range(400):
        m = (a + b) / 2
        v = fn(exp(m))
        above = (v > 0 and log(v) > lt)
        if above == increasing:
            b = m
        else:
            a = m
    return exp((a + b) / 2)


def bisect_lin(fn, target, lo, hi, increasing):
    lt = log(target)
    a, b = mpf(lo), mpf(hi)
    for _ in range(400):
        m = (a + b) / 2
        v = fn(m)
        above = (v > 0 and log(v) > lt)
        if above == increasing:
            b = m
        else:
            a = m
    return (a + b) / 2


def ig_F(x, mu, lam):
    s = sqrt(lam / x)
    return Phi(s * (x / mu - 1)) + exp(2 * lam / mu) * Phi(-s * (x / mu + 1))


def ig_S(x, mu, lam):
    s = sqrt(lam / x)
    return PhiUp(s * (x / mu - 1)) - exp(2 * lam / mu) * Phi(-s * (x / mu + 1))


def student_lower(t, nu):
    return betainc(mpf(nu) / 2, mpf(1) / 2, 0, nu / (nu + t * t), regularized=True) / 2


# (name, parameters, F, S, lower search (fn, lo, hi, log?), upper search)
FAMILIES = [
    ("FC::Normal", (0, 1), lambda x: Phi(x), lambda x: PhiUp(x), ("lin", -40, 0), ("lin", 0, 40)),
    ("FC::Error", (0, 1), lambda x: Phi(x), lambda x: PhiUp(x), ("lin", -40, 0), ("lin", 0, 40)),
    ("FC::Lognormal", (0, 0, 1), lambda x: Phi(log(x)), lambda x: PhiUp(log(x)), ("log", 1e-300, 1), ("log", 1, 1e300)),
    ("FC::Lognormal", (0, 0, 10), lambda x: Phi(log(x) / 10), lambda x: PhiUp(log(x) / 10), ("log", 1e-300, 1),
     ("log", 1, 1e300)),
    ("FC::Exponential", (0, 1), lambda x: -expm1(-x), lambda x: exp(-x), ("log", 1e-320, 1), ("lin", 1, 800)),
    ("FC::Rayleigh", (0, 3, 2), lambda x: -expm1(-(x / 3) ** 2), lambda x: exp(-(x / 3) ** 2), ("log", 1e-300, 1),
     ("lin", 1, 200)),
    ("FC::Weibull", (0, 2, 1.5), lambda x: -expm1(-(x / 2) ** 1.5), lambda x: exp(-(x / 2) ** 1.5),
     ("log", 1e-300, 1), ("lin", 1, 1e3)),
    ("FC::Gamma", (5, 2, 3.5), lambda x: gammainc(3.5, 0, (x - 5) / 2, regularized=True),
     lambda x: gammainc(3.5, (x - 5) / 2, inf, regularized=True), None, ("lin", 6, 2000)),
    ("FC::Erlang", (0, 1, 3), lambda x: gammainc(3, 0, x, regularized=True),
     lambda x: gammainc(3, x, inf, regularized=True), ("log", 1e-300, 1), ("lin", 1, 800)),
    ("FC::ChiSquare", (0, 2, 2.5), lambda x: gammainc(2.5, 0, x / 2, regularized=True),
     lambda x: gammainc(2.5, x / 2, inf, regularized=True), ("log", 1e-300, 1), ("lin", 1, 2000)),
    ("FC::PearsonV", (0, 1, 2), lambda x: gammainc(2, 1 / x, inf, regularized=True),
     lambda x: gammainc(2, 0, 1 / x, regularized=True), ("log", 1e-6, 1), ("log", 1, 1e300)),
    ("FC::InverseGaussian", (0, 1, 2), lambda x: ig_F(x, 1, 2), lambda x: ig_S(x, 1, 2), ("log", 1e-6, 1),
     ("lin", 1, 800)),
    ("FC::Wald", (0, 1, 2), lambda x: ig_F(x, 1, 2), lambda x: ig_S(x, 1, 2), ("log", 1e-6, 1), ("lin", 1, 800)),
    ("FC::RandomWalk", (0, 1, 2), lambda x: ig_S(1 / x, 1, 2), lambda x: ig_F(1 / x, 1, 2), ("log", 1e-6, 1),
     ("log", 1, 1e6)),
    ("FC::F", (0, 1, 2, 3), lambda x: betainc(2, 3, 0, x / (1 + x), regularized=True),
     lambda x: betainc(3, 2, 0, 1 / (1 + x), regularized=True), ("log", 1e-300, 1), ("log", 1, 1e300)),
    ("FC::PearsonVI", (0, 1, 2, 3), lambda x: betainc(2, 3, 0, x / (1 + x), regularized=True),
     lambda x: betainc(3, 2, 0, 1 / (1 + x), regularized=True), ("log", 1e-300, 1), ("log", 1, 1e300)),
    ("FC::Beta", (0, 1, 2, 3), lambda x: betainc(2, 3, 0, x, regularized=True),
     lambda x: betainc(3, 2, 0, 1 - x, regularized=True), ("log", 1e-300, 0.5), ("lin", 0.5, 1)),
    ("FC::PowerFunction", (0, 1, 2, 1), lambda x: x * x, None, ("log", 1e-300, 0.5), None),
    ("FC::JohnsonSU", (0, 1, 0, 1), lambda x: Phi(asinh(x)), lambda x: PhiUp(asinh(x)), ("lin", -1e17, 0),
     ("lin", 0, 1e17)),
    ("FC::JohnsonSB", (0, 1, 0, 1), lambda x: Phi(log(x / (1 - x))), lambda x: PhiUp(log(x / (1 - x))),
     ("log", 1e-300, 0.5), ("lin", 0.5, 1)),
    ("FC::InvertedWeibull", (0, 1, 1), lambda x: exp(-1 / x), lambda x: -expm1(-1 / x), ("log", 1e-6, 1),
     ("log", 1, 1e300)),
    ("FC::LogLogistic", (0, 1, 1), lambda x: 1 / (1 + 1 / x), lambda x: 1 / (1 + x), ("log", 1e-310, 1),
     ("log", 1, 1e300)),
    ("FC::LogLaplace", (0, 1, 1), lambda x: x / 2, lambda x: 1 / (2 * x), ("log", 1e-310, 1), ("log", 1, 1e300)),
    ("FC::Pareto", (1, 1), None, lambda x: 1 / x, None, ("log", 1, 1e300)),
    ("FC::ExtremeValueA", (0, 1), lambda x: -expm1(-exp(x)), lambda x: exp(-exp(x)), ("lin", -800, 0), ("lin", 0, 10)),
    ("FC::ExtremeValueB", (0, 1), lambda x: exp(-exp(-x)), lambda x: -expm1(-exp(-x)), ("lin", -10, 0), ("lin", 0, 800)),
    ("FC::Laplace", (0, 1), lambda x: exp(-abs(x)) / 2, lambda x: exp(-abs(x)) / 2, ("lin", -800, 0), ("lin", 0, 800)),
    ("FC::Logistic", (0, 1), lambda x: 1 / (1 + exp(-x)), lambda x: 1 / (1 + exp(x)), ("lin", -800, 0),
     ("lin", 0, 800)),
    ("FC::StudentT", (5,), lambda x: student_lower(x, 5), lambda x: student_lower(-x, 5), ("lin", -1e70, 0),
     ("lin", 0, 1e70)),
    ("FC::Cauchy", (0, 1), lambda x: atan(-1 / x) / pi, lambda x: atan(1 / x) / pi, ("mirror", 0, 0),
     ("log", 1, 1e305)),
]


def solve(fn, p, spec, increasing):
    kind, lo, hi = spec
    if kind == "log":
        return bisect_log(fn, mpf(p), mpf(lo), mpf(hi), increasing)
    return bisect_lin(fn, mpf(p), lo, hi, increasing)


def fmt(v):
    return repr(float(v))


def main():
    for name, params, F, S, low, up in FAMILIES:
        for p in PROBS:
            x = fx = y = sy = None
            if F is not None and low is not None:
                # (A symmetric law's lower percentile mirrors its upper one.)
                xd = -float(solve(S, p, up, False)) if low[0] == "mirror" else float(solve(F, p, low, True))
                if xd != 0.0 and abs(xd) != float("inf"):
                    x, fx = xd, F(mpf(xd))
            if S is not None and up is not None:
                yd = float(solve(S, p, up, False))
                # (On a finite upper end, as 1.0 for the beta types, S is 0.)
                if abs(yd) != float("inf") and S(mpf(yd)) > 0:
                    y, sy = yd, S(mpf(yd))
            ps = ", ".join(repr(float(v)) for v in params)
            print("    {%s, {%s}, %s, %s, %s, %s, %s}," % (
                name, ps, p, fmt(x) if x is not None else "kNone", fmt(fx) if x is not None else "0.0",
                fmt(y) if y is not None else "kNone", fmt(sy) if y is not None else "0.0"))


if __name__ == "__main__":
    main()
