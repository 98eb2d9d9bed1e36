#!/usr/bin/python3
# Oracle rows of FarPercentilesTest.cpp: the lower and upper percentiles of
# every family at probabilities from 1e-300 to 1e-20, far below and at the
# program's 1e-99 zero.  Made once with mpmath (Debian python3-mpmath) at 40
# digits and written into the test; not run by CI.
#   /usr/bin/python3 make_far_percentile_oracles.py [FC::Gamma ...] > rows.txt
# Row: {code, {stored parameters}, p, lower percentile, upper percentile}:
# F(lower) = p and S(upper) = p, each the true value rounded to a double
# (0 where it lies closer to the end 0 than the smallest double, inf where it
# lies beyond the largest double).  The discrete families' percentiles are
# the smallest whole number x with F(x) >= p, and with S(x) <= p.
import sys

from mpmath import (mp, mpf, exp, log, log1p, expm1, sqrt, pi, sinh, asinh, tan, loggamma, gammainc,
                    betainc, erfc, inf, binomial, floor)

mp.dps = 40

PROBS = ["1e-300", "1e-200", "1e-100", "1e-99", "1e-20"]


def Phi(z):
    return erfc(-z / sqrt(2)) / 2


def norm_q(p):
    """z with Phi(z) = p (p < 1/2), by bisection in z."""
    lo, hi = mpf(-50), mpf(0)
    for _ in range(400):
        mid = (lo + hi) / 2
        if Phi(mid) > p:
            hi = mid
        else:
            lo = mid
    return (lo + hi) / 2


def solve_log(tail, p, increasing):
    """u = ln t with tail(t) = p, tail monotone in t > 0, by bisection in u
    over the range of doubles; a root beyond it gives an end beyond it
    (whose double is 0 or infinity)."""
    lo, hi = mpf(-760), mpf(720)
    lp = log(p)

    def above(u):
        v = tail(exp(u))
        lv = log(v) if v > 0 else -mpf(10) ** 10
        return (lv > lp) == increasing

    if above(lo):
        return mpf(-800)
    if not above(hi):
        return mpf(800)
    while hi - lo > mpf(10) ** -22:
        mid = (lo + hi) / 2
        if above(mid):
            hi = mid
        else:
            lo = mid
    return (lo + hi) / 2


def gamma_series_p(a, x):
    """P(a, x) by its series, for x < a + 1 (mpmath's own hypergeometric
    series gives up at shapes of 1e6 and more)."""
    term, total, k = mpf(1), mpf(1), 1
    while term > mpf(10) ** -45 * total:
        term *= x / (a + k)
        total += term
        k += 1
    return exp(a * log(x) - x - loggamma(a + 1)) * total


def gamma_fraction_q(a, x):
    """Q(a, x) by its continued fraction (modified Lentz), for x >= a + 1."""
    tiny = mpf(10) ** -300
    b = x + 1 - a
    c, d = 1 / tiny, 1 / b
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
        step = d * c
        h *= step
        i += 1
        if abs(step - 1) < mpf(10) ** -45:
            break
    return exp(a * log(x) - x - loggamma(a)) * h


def gamma_tails(a):
    a = mpf(a)
    if a < 1000:
        return (lambda z: gammainc(a, 0, z, regularized=True), lambda z: gammainc(a, z, inf, regularized=True))
    P = lambda z: gamma_series_p(a, z) if z < a + 1 else 1 - gamma_fraction_q(a, z)
    Q = lambda z: gamma_fraction_q(a, z) if z >= a + 1 else 1 - gamma_series_p(a, z)
    return P, Q


def lower_upper_in_logs(low, up, loc, scale):
    """percentiles loc + scale t of a positive standard variable with lower
    tail low(t) and upper tail up(t)."""
    def f(p):
        return loc + scale * exp(solve_log(low, p, True))

    def g(p):
        return loc + scale * exp(solve_log(up, p, False))
    return f, g


def fam_gamma(loc, scale, a):
    P, Q = gamma_tails(a)
    return lower_upper_in_logs(P, Q, loc, scale)


def fam_pearson5(loc, scale, a):
    P, Q = gamma_tails(a)
    # X = loc + scale / G: F(x) = Q(scale / (x - loc)).
    return lower_upper_in_logs(lambda t: Q(1 / t), lambda t: P(1 / t), loc, scale)


def fam_beta_prime(loc, scale, a1, a2):
    a1, a2 = mpf(a1), mpf(a2)
    F = lambda t: betainc(a1, a2, 0, t / (1 + t), regularized=True)
    S = lambda t: betainc(a2, a1, 0, 1 / (1 + t), regularized=True)
    return lower_upper_in_logs(F, S, loc, scale)


def fam_inverse_gaussian(loc, mean, lam, reciprocal=False):
    mean, lam = mpf(mean), mpf(lam)
    phi = lam / mean

    # Far from y = 1 the tails are 0 or 1 to far more than a double holds
    # (and mpmath's erfc gives up on such arguments).
    def F(y):
        if y < mpf(10) ** -20:
            return mpf(0)
        if y > mpf(10) ** 20:
            return mpf(1)
        s = sqrt(phi / y)
        return Phi((y - 1) * s) + exp(2 * phi) * Phi(-(y + 1) * s)

    def S(y):
        if y < mpf(10) ** -20:
            return mpf(1)
        if y > mpf(10) ** 20:
            return mpf(0)
        s = sqrt(phi / y)
        return Phi(-(y - 1) * s) - exp(2 * phi) * Phi(-(y + 1) * s)
    if reciprocal:  # X = loc + mean / Y
        return lower_upper_in_logs(lambda t: S(1 / t), lambda t: F(1 / t), loc, mean)
    return lower_upper_in_logs(F, S, loc, mean)


def fam_student(nu):
    nu = mpf(nu)
    # Lower tail of t < 0: I_{nu/(nu+t^2)}(nu/2, 1/2) / 2.
    tail = lambda t: betainc(nu / 2, mpf(1) / 2, 0, nu / (nu + t * t), regularized=True) / 2
    f = lambda p: -exp(solve_log(tail, p, False))
    return f, lambda p: -f(p)


def fam_exp_power(mu, s, pw):
    mu, s, pw = mpf(mu), mpf(s), mpf(pw)
    h = pw / 2
    # Upper tail above mu: Q(h, t) / 2 with t = (x - mu)^(2/p) / (2 s).
    tail = lambda d: gammainc(h, d ** (2 / pw) / (2 * s), inf, regularized=True) / 2
    g = lambda p: mu + exp(solve_log(tail, p, False))
    return (lambda p: 2 * mu - g(p)), g


def closed(fq, fu):
    return fq, fu


FAMILIES = [
    ("FC::Gamma", (0, 1, 1e8), lambda: fam_gamma(0, 1, 1e8)),
    ("FC::Gamma", (0, 1, 0.01), lambda: fam_gamma(0, 1, 0.01)),
    ("FC::Gamma", (5, 2, 3.5), lambda: fam_gamma(5, 2, 3.5)),
    ("FC::Erlang", (0, 1, 1e6), lambda: fam_gamma(0, 1, 1e6)),
    ("FC::Erlang", (0, 1, 3), lambda: fam_gamma(0, 1, 3)),
    ("FC::ChiSquare", (0, 2, 2.5), lambda: fam_gamma(0, 2, 2.5)),
    ("FC::Weibull", (0, 1, 1), lambda: closed(lambda p: -log1p(-p), lambda p: -log(p))),
    ("FC::Weibull", (0, 1, 0.05),
     lambda: closed(lambda p: (-log1p(-p)) ** 20, lambda p: (-log(p)) ** 20)),
    ("FC::Rayleigh", (0, 3, 2), lambda: closed(lambda p: 3 * sqrt(-log1p(-p)), lambda p: 3 * sqrt(-log(p)))),
    ("FC::Exponential", (0, 1), lambda: closed(lambda p: -log1p(-p), lambda p: -log(p))),
    ("FC::Lognormal", (0, 0, 1), lambda: closed(lambda p: exp(norm_q(p)), lambda p: exp(-norm_q(p)))),
    ("FC::Lognormal", (0, 0, 10),
     lambda: closed(lambda p: exp(10 * norm_q(p)), lambda p: exp(-10 * norm_q(p)))),
    ("FC::InverseGaussian", (0, 1, 2), lambda: fam_inverse_gaussian(0, 1, 2)),
    ("FC::Wald", (0, 1, 2), lambda: fam_inverse_gaussian(0, 1, 2)),
    ("FC::RandomWalk", (0, 1, 2), lambda: fam_inverse_gaussian(0, 1, 2, True)),
    ("FC::InvertedWeibull", (0, 1, 1), lambda: closed(lambda p: 1 / -log(p), lambda p: 1 / -log1p(-p))),
    ("FC::InvertedWeibull", (0, 1, 0.5),
     lambda: closed(lambda p: (-log(p)) ** -2, lambda p: (-log1p(-p)) ** -2)),
    ("FC::LogLaplace", (0, 1, 1), lambda: closed(lambda p: 2 * p, lambda p: 1 / (2 * p))),
    ("FC::LogLogistic", (0, 1, 1), lambda: closed(lambda p: p / (1 - p), lambda p: (1 - p) / p)),
    ("FC::LogLogistic", (0, 1, 0.5), lambda: closed(lambda p: (p / (1 - p)) ** 2, lambda p: ((1 - p) / p) ** 2)),
    ("FC::Pareto", (1, 1), lambda: closed(lambda p: 1 / (1 - p), lambda p: 1 / p)),
    ("FC::Pareto", (2, 0.5), lambda: closed(lambda p: 2 / (1 - p) ** 2, lambda p: 2 / p ** 2)),
    ("FC::PearsonV", (0, 1, 2), lambda: fam_pearson5(0, 1, 2)),
    ("FC::PearsonVI", (0, 1, 2, 3), lambda: fam_beta_prime(0, 1, 2, 3)),
    ("FC::F", (0, 1, 2, 3), lambda: fam_beta_prime(0, 1, 2, 3)),
    ("FC::ExtremeValueA", (0, 1), lambda: closed(lambda p: log(-log1p(-p)), lambda p: log(-log(p)))),
    ("FC::ExtremeValueB", (0, 1), lambda: closed(lambda p: -log(-log(p)), lambda p: -log(-log1p(-p)))),
    ("FC::JohnsonSU", (0, 1, 0, 1), lambda: closed(lambda p: sinh(norm_q(p)), lambda p: -sinh(norm_q(p)))),
    ("FC::Laplace", (0, 1), lambda: closed(lambda p: log(2 * p), lambda p: -log(2 * p))),
    ("FC::Logistic", (0, 1), lambda: closed(lambda p: log(p / (1 - p)), lambda p: log((1 - p) / p))),
    ("FC::Normal", (0, 1), lambda: closed(norm_q, lambda p: -norm_q(p))),
    ("FC::Error", (0, 1), lambda: closed(norm_q, lambda p: -norm_q(p))),
    ("FC::ExponentialPower", (0, 1, 1), lambda: fam_exp_power(0, 1, 1)),
    ("FC::ExponentialPower", (0, 1, 0.1), lambda: fam_exp_power(0, 1, 0.1)),
    ("FC::StudentT", (5,), lambda: fam_student(5)),
    ("FC::Cauchy", (0, 1), lambda: closed(lambda p: -1 / tan(pi * p), lambda p: 1 / tan(pi * p))),
]


def beta_fam(a, b):
    a, b = mpf(a), mpf(b)
    # t (x, or 1 - x for the upper tail) searched over (0, 1].
    F = lambda t: betainc(a, b, 0, min(t, 1), regularized=True)
    S = lambda t: betainc(b, a, 0, min(t, 1), regularized=True)
    return (lambda p: exp(solve_log(F, p, True))), (lambda p: 1 - exp(solve_log(S, p, True)))


BOUNDED = [
    ("FC::Beta", (0, 1, 2, 3), lambda: beta_fam(2, 3)),
    ("FC::PowerFunction", (0, 1, 2, 1), lambda: closed(lambda p: sqrt(p), lambda p: sqrt(1 - p))),
    ("FC::Uniform", (0, 1), lambda: closed(lambda p: p, lambda p: 1 - p)),
    ("FC::Triangular", (0, 1, 0.25), lambda: closed(lambda p: sqrt(p / 4), lambda p: 1 - sqrt(p * 3 / 4))),
    ("FC::JohnsonSB", (0, 1, 0, 1), lambda: closed(lambda p: 1 / (1 + exp(-norm_q(p))),
                                                   lambda p: 1 / (1 + exp(norm_q(p))))),
]


def discrete(mass, lo, hi_guess):
    """smallest x with F(x) >= p and with S(x) <= p, from the masses."""
    def lower(p):
        s, x = mpf(0), lo
        while True:
            s += mass(x)
            if s >= p:
                return x
            x += 1

    def upper(p):
        # S(x) = 1 - F(x); walk down from far out where S is tiny.
        x = hi_guess
        s = mpf(0)
        k = x + 1
        tail = mpf(0)
        for j in range(k, k + 4000):
            tail += mass(j)
        # S(x) = tail beyond x
        while True:
            if tail > p:
                return x + 1
            tail += mass(x)
            x -= 1
            if x < lo:
                return lo
    return lower, upper


DISCRETE = [
    ("FC::Binomial", (0.5, 100), lambda: discrete(lambda k: binomial(100, k) / mpf(2) ** 100 if 0 <= k <= 100 else mpf(0), 0, 100)),
    ("FC::Geometric", (0.5,), lambda: discrete(lambda k: mpf(1) / 2 ** (k + 1), 0, 1200)),
    ("FC::Poisson", (5,), lambda: discrete(lambda k: exp(-5 + k * log(5) - loggamma(k + 1)), 0, 300)),
    ("FC::NegativeBinomial", (0.5, 3), lambda: discrete(lambda k: binomial(k + 2, k) / mpf(2) ** (k + 3), 0, 1200)),
    ("FC::LogarithmicSeries", (0.5,), lambda: discrete(lambda k: (mpf(1) / 2) ** k / (k * log(2)) if k >= 1 else mpf(0), 1, 1200)),
]


def sb_fam(a, b, g, d):
    """Johnson SB on (a, b): x = a + (b - a) u, ln(u/(1 - u)) = (z - g)/d,
    each tail measured from its own end."""
    a, b, g, d = mpf(a), mpf(b), mpf(g), mpf(d)
    lower = lambda p: a + (b - a) / (1 + exp(-(norm_q(p) - g) / d))
    upper = lambda p: b - (b - a) / (1 + exp((-norm_q(p) - g) / d))
    return lower, upper


# Shapes whose far percentiles once came out as the end or infinity where a
# double holds them: a small Johnson SB delta at both ends, Student's t with
# one and two degrees of freedom.
FAR_SHAPES = [
    ("FC::JohnsonSB", (0, 1, 0, 0.05), lambda: sb_fam(0, 1, 0, 0.05)),
    ("FC::JohnsonSB", (-1, 0, -3, 0.05), lambda: sb_fam(-1, 0, -3, 0.05)),
    ("FC::StudentT", (1,), lambda: fam_student(1)),
    ("FC::StudentT", (2,), lambda: fam_student(2)),
]


def dbl(v):
    f = float(v)
    return f


def s17(v):
    f = dbl(v)
    if f == float("inf"):
        return "kInf"
    if f == -float("inf"):
        return "-kInf"
    return repr(f) if f != 0 else "0.0"


def prms(ps):
    return ", ".join(repr(float(p)) for p in ps)


# The small shape whose percentile table fell as p rose: its rows at the
# table's probabilities, where the percentiles lie below 1e-99.
TABLE = [("FC::Gamma", (0, 1, 0.01), lambda: fam_gamma(0, 1, 0.01))]
TABLE_PROBS = ["0.001", "0.005", "0.01", "0.025", "0.05", "0.1"]


def main(only):
    for name, ps, make in FAMILIES + BOUNDED + FAR_SHAPES + DISCRETE + TABLE:
        if only and name not in only:
            continue
        fq, fu = make()
        for p in (TABLE_PROBS if (name, ps, make) in TABLE else PROBS):
            pm = mpf(p)
            print("    {%s, {%s}, %s, %s, %s}," % (name, prms(ps), p, s17(fq(pm)), s17(fu(pm))))


if __name__ == "__main__":
    main(sys.argv[1:])  # only the families named, when any are
