#!/usr/bin/python3
# Oracle rows of StatedAccuracyTest.cpp: the density, distribution function,
# survival function, both quantiles and the reported moments of the closed
# continuous families and the discrete uniform at the hard ends of the
# parameter ranges the program admits, from far in the lower tail to far in
# the upper one.  Made once with mpmath (Debian python3-mpmath) at 50 digits
# and written into the test; not run by CI.
#   /usr/bin/python3 make_accuracy_oracles.py > rows.txt
# Point rows:    {code, {stored parameters}, x, f(x), F(x), S(x)}
# Quantile rows: {code, {stored parameters}, p, x_p, f(x_p), y_p, f(y_p)},
#                F(x_p) = p and S(y_p) = p.
# Moment rows:   {code, {stored parameters}, mean, variance, skewness,
#                excess kurtosis}, nan where the family reports none.
# x, p and the parameters are the doubles printed (their decimal expansions
# exactly): each x is the tail quantile rounded to a double, and the oracle
# is taken at that double.
import sys

from mpmath import (mp, mpf, exp, log, log1p, expm1, sqrt, pi, gamma, loggamma, gammainc, erfc, ncdf,
                    zeta, euler, sin, atan, quad, inf, npdf)

mp.dps = 50
NAN = float("nan")


def Phi(z):
    return erfc(-z / sqrt(2)) / 2


class Fam:
    """pdf, cdf, sf on mpf x; lower and upper supports; moments or None."""

    def __init__(self, name, params, pdf, cdf, sf, lo, hi, moments=None):
        self.name, self.params = name, params
        self.pdf, self.cdf, self.sf = pdf, cdf, sf
        self.lo, self.hi = mpf(lo), mpf(hi)
        self.moments = moments


def solve(fam, p, upper):
    """x with F(x) = p (or S(x) = p), by bisection on the tail itself; above
    a finite lower end on the distance from it, geometrically first."""
    g = (lambda x: fam.sf(x)) if upper else (lambda x: fam.cdf(x))
    base = fam.lo if fam.lo != -inf else mpf(0)
    if fam.lo != -inf:
        lo = mpf(10) ** -400  # below every double the rows keep
    else:
        lo = mpf(-1)
        while (g(base + lo) < p) if upper else (g(base + lo) > p):
            lo *= 4
    hi = mpf(1) if lo > 0 else max(mpf(1), lo + 1)
    if fam.hi != inf:
        hi = fam.hi - base
    else:
        while (g(base + hi) > p) if upper else (g(base + hi) < p):
            hi *= 4
    for _ in range(2000):
        mid = sqrt(lo * hi) if lo > 0 and hi / lo > 4 else (lo + hi) / 2
        v = g(base + mid)
        if (v > p) != upper:
            hi = mid
        else:
            lo = mid
        if hi - lo <= mpf(10) ** -45 * max(abs(lo), abs(hi), mpf(10) ** -300):
            break
    return base + (lo + hi) / 2


def gamma_family(code, g, b, a):
    g, b, a = mpf(g), mpf(b), mpf(a)
    z = lambda x: (x - g) / b
    pdf = lambda x: exp((a - 1) * log(z(x)) - z(x) - loggamma(a)) / b if x > g else mpf(0)
    cdf = lambda x: gammainc(a, 0, z(x), regularized=True) if x > g else mpf(0)
    sf = lambda x: gammainc(a, z(x), inf, regularized=True) if x > g else mpf(1)
    mom = (g + a * b, a * b * b, 2 / sqrt(a), 6 / a)
    return Fam(code, (g, b, a), pdf, cdf, sf, g, inf, mom)


def weibull(code, g, b, a):
    g, b, a = mpf(g), mpf(b), mpf(a)
    z = lambda x: (x - g) / b
    pdf = lambda x: a / b * z(x) ** (a - 1) * exp(-z(x) ** a) if x > g else mpf(0)
    cdf = lambda x: -expm1(-z(x) ** a) if x > g else mpf(0)
    sf = lambda x: exp(-z(x) ** a) if x > g else mpf(1)
    m = [gamma(1 + k / a) for k in range(5)]
    return Fam(code, (g, b, a), pdf, cdf, sf, g, inf, raw_moments(g, b, m))


def raw_moments(g, b, m):
    """Location g + scale b times Y with E Y^k = m[k] (k <= 4; None where infinite)."""
    out = [NAN] * 4
    if m[1] is None:
        return out
    mu = m[1]
    out[0] = g + b * mu
    if m[2] is None:
        return out
    v = m[2] - mu * mu
    out[1] = b * b * v
    if m[3] is None:
        return out
    out[2] = (m[3] - 3 * mu * m[2] + 2 * mu ** 3) / v ** mpf(1.5)
    if m[4] is None:
        return out
    out[3] = (m[4] - 4 * mu * m[3] + 6 * mu * mu * m[2] - 3 * mu ** 4) / (v * v) - 3
    return out


def lognormal(code, g, mu, s):
    g, mu, s = mpf(g), mpf(mu), mpf(s)
    w = lambda x: (log(x - g) - mu) / s
    pdf = lambda x: npdf(w(x)) / (s * (x - g)) if x > g else mpf(0)
    cdf = lambda x: Phi(w(x)) if x > g else mpf(0)
    sf = lambda x: Phi(-w(x)) if x > g else mpf(1)
    e = exp(s * s)
    mom = (g + exp(mu + s * s / 2), (e - 1) * exp(2 * mu + s * s), (e + 2) * sqrt(e - 1),
           e ** 4 + 2 * e ** 3 + 3 * e ** 2 - 6)
    return Fam(code, (g, mu, s), pdf, cdf, sf, g, inf, mom)


def normal(code, mu, s):
    mu, s = mpf(mu), mpf(s)
    pdf = lambda x: npdf((x - mu) / s) / s
    return Fam(code, (mu, s), pdf, lambda x: Phi((x - mu) / s), lambda x: Phi((mu - x) / s), -inf, inf,
               (mu, s * s, 0, 0))


def exponential(code, g, b):
    g, b = mpf(g), mpf(b)
    pdf = lambda x: exp(-(x - g) / b) / b if x >= g else mpf(0)
    cdf = lambda x: -expm1(-(x - g) / b) if x > g else mpf(0)
    sf = lambda x: exp(-(x - g) / b) if x > g else mpf(1)
    return Fam(code, (g, b), pdf, cdf, sf, g, inf, (g + b, b * b, 2, 6))


def exp_power(code, mu, s, p):
    mu, s, p = mpf(mu), mpf(s), mpf(p)
    h = p / 2
    C = loggamma(h + 1) + (h + 1) * log(2) + h * log(s)
    t = lambda x: abs(x - mu) ** (2 / p) / (2 * s)
    pdf = lambda x: exp(-t(x) - C)

    def cdf(x):
        if x < mu:
            return gammainc(h, t(x), inf, regularized=True) / 2
        return (1 + gammainc(h, 0, t(x), regularized=True)) / 2

    def sf(x):
        if x > mu:
            return gammainc(h, t(x), inf, regularized=True) / 2
        return (1 + gammainc(h, 0, t(x), regularized=True)) / 2

    var = (2 * s) ** p * gamma(3 * h) / gamma(h)
    kurt = gamma(h) * gamma(5 * h) / gamma(3 * h) ** 2 - 3
    return Fam(code, (mu, s, p), pdf, cdf, sf, -inf, inf, (mu, var, 0, kurt))


def extreme_value(code, a, b, largest):
    a, b = mpf(a), mpf(b)
    d = -1 if largest else 1
    z = lambda x: d * (x - a) / b
    pdf = lambda x: exp(z(x) - exp(z(x))) / b
    lower = lambda x: -expm1(-exp(z(x)))  # the tail on the side of z < 0 ... the z-side
    upper = lambda x: exp(-exp(z(x)))
    cdf, sf = (upper, lower) if largest else (lower, upper)
    sk = 12 * sqrt(6) * zeta(3) / pi ** 3
    return Fam(code, (a, b), pdf, cdf, sf, -inf, inf,
               (a - d * euler * b, pi * pi * b * b / 6, -d * sk, mpf(12) / 5))


def inverted_weibull(code, g, b, a):
    g, b, a = mpf(g), mpf(b), mpf(a)
    z = lambda x: (x - g) / b
    pdf = lambda x: a / b * z(x) ** (-a - 1) * exp(-z(x) ** -a) if x > g else mpf(0)
    cdf = lambda x: exp(-z(x) ** -a) if x > g else mpf(0)
    sf = lambda x: -expm1(-z(x) ** -a) if x > g else mpf(1)
    m = [gamma(1 - k / a) if k < a else None for k in range(5)]
    return Fam(code, (g, b, a), pdf, cdf, sf, g, inf, raw_moments(g, b, m))


def laplace(code, mu, b):
    mu, b = mpf(mu), mpf(b)
    pdf = lambda x: exp(-abs(x - mu) / b) / (2 * b)
    cdf = lambda x: exp((x - mu) / b) / 2 if x < mu else 1 - exp((mu - x) / b) / 2
    sf = lambda x: exp((mu - x) / b) / 2 if x > mu else 1 - exp((x - mu) / b) / 2
    return Fam(code, (mu, b), pdf, cdf, sf, -inf, inf, (mu, 2 * b * b, 0, 3))


def log_laplace(code, g, b, a):
    g, b, a = mpf(g), mpf(b), mpf(a)
    u = lambda x: (x - g) / b
    pdf = lambda x: (a / (2 * b) * (u(x) ** (a - 1) if u(x) <= 1 else u(x) ** (-a - 1))) if x > g else mpf(0)
    cdf = lambda x: (u(x) ** a / 2 if u(x) <= 1 else 1 - u(x) ** -a / 2) if x > g else mpf(0)
    sf = lambda x: (1 - u(x) ** a / 2 if u(x) <= 1 else u(x) ** -a / 2) if x > g else mpf(1)
    m = [a * a / (a * a - k * k) if k < a else None for k in range(5)]
    return Fam(code, (g, b, a), pdf, cdf, sf, g, inf, raw_moments(g, b, m))


def logistic(code, a, b):
    a, b = mpf(a), mpf(b)
    pdf = lambda x: exp(-abs(x - a) / b) / (b * (1 + exp(-abs(x - a) / b)) ** 2)
    cdf = lambda x: 1 / (1 + exp(-(x - a) / b))
    sf = lambda x: 1 / (1 + exp((x - a) / b))
    return Fam(code, (a, b), pdf, cdf, sf, -inf, inf, (a, pi * pi * b * b / 3, 0, mpf(6) / 5))


def log_logistic(code, g, b, a):
    g, b, a = mpf(g), mpf(b), mpf(a)
    u = lambda x: (x - g) / b
    pdf = lambda x: (a / b * u(x) ** (a - 1) / (1 + u(x) ** a) ** 2) if x > g else mpf(0)
    cdf = lambda x: 1 / (1 + u(x) ** -a) if x > g else mpf(0)
    sf = lambda x: 1 / (1 + u(x) ** a) if x > g else mpf(1)
    m = [(k * pi / a) / sin(k * pi / a) if 0 < k < a else (mpf(1) if k == 0 else None) for k in range(5)]
    return Fam(code, (g, b, a), pdf, cdf, sf, g, inf, raw_moments(g, b, m))


def pareto(code, th, a):
    th, a = mpf(th), mpf(a)
    pdf = lambda x: a * th ** a / x ** (a + 1) if x >= th else mpf(0)
    cdf = lambda x: -expm1(a * log(th / x)) if x > th else mpf(0)
    sf = lambda x: exp(a * log(th / x)) if x > th else mpf(1)
    m = [a / (a - k) if k < a else None for k in range(5)]
    return Fam(code, (th, a), pdf, cdf, sf, th, inf, raw_moments(0, th, m))


def pearson5(code, g, b, a):
    g, b, a = mpf(g), mpf(b), mpf(a)
    r = lambda x: b / (x - g)
    pdf = lambda x: exp((a + 1) * log(r(x)) - r(x) - loggamma(a)) / b if x > g else mpf(0)
    cdf = lambda x: gammainc(a, r(x), inf, regularized=True) if x > g else mpf(0)
    sf = lambda x: gammainc(a, 0, r(x), regularized=True) if x > g else mpf(1)
    m = [gamma(a - k) / gamma(a) if k < a else None for k in range(5)]
    return Fam(code, (g, b, a), pdf, cdf, sf, g, inf, raw_moments(g, b, m))


def johnson_sb(code, lo, hi, gm, de):
    lo, hi, gm, de = mpf(lo), mpf(hi), mpf(gm), mpf(de)
    r = hi - lo
    z = lambda x: gm + de * log((x - lo) / (hi - x))
    pdf = lambda x: de * r / ((x - lo) * (hi - x)) * npdf(z(x)) if lo < x < hi else mpf(0)
    cdf = lambda x: Phi(z(x)) if x > lo else mpf(0)
    sf = lambda x: Phi(-z(x)) if x > lo else mpf(1)
    mean = lo + r * quad(lambda t: npdf(t) / (1 + exp((gm - t) / de)), [-inf, gm, inf])
    return Fam(code, (lo, hi, gm, de), pdf, cdf, sf, lo, hi, (mean, NAN, NAN, NAN))


def cauchy(code, mu, s):
    mu, s = mpf(mu), mpf(s)
    pdf = lambda x: 1 / (pi * s * (1 + ((x - mu) / s) ** 2))
    # the tails by the arctangent of the reciprocal, exact in the far tails
    cdf = lambda x: (atan(s / (mu - x)) / pi) if x < mu else 1 - atan(s / (x - mu)) / pi if x > mu else mpf(1) / 2
    sf = lambda x: (atan(s / (x - mu)) / pi) if x > mu else 1 - atan(s / (mu - x)) / pi if x < mu else mpf(1) / 2
    return Fam(code, (mu, s), pdf, cdf, sf, -inf, inf, None)


def triangular(code, a, b, m):
    a, b, m = mpf(a), mpf(b), mpf(m)
    r = b - a
    p = (m - a) / r

    def pdf(x):
        u = (x - a) / r
        if u < 0 or u > 1:
            return mpf(0)
        return 2 * u / (p * r) if u < p else 2 * (1 - u) / ((1 - p) * r)

    def cdf(x):
        if x <= a:
            return mpf(0)
        if x >= b:
            return mpf(1)
        return (x - a) ** 2 / (r * (m - a)) if x <= m else 1 - (b - x) ** 2 / (r * (b - m))

    sf = lambda x: 1 - cdf(x) if x <= m else ((b - x) ** 2 / (r * (b - m)) if x < b else mpf(0))
    mean = (a + b + m) / 3
    var = (a * a + b * b + m * m - a * b - a * m - b * m) / 18
    sk = sqrt(2) * (a + b - 2 * m) * (2 * a - b - m) * (a - 2 * b + m) / (5 * (a * a + b * b + m * m - a * b - a * m - b * m) ** mpf(1.5))
    return Fam(code, (a, b, m), pdf, cdf, sf, a, b, (mean, var, sk, -mpf(3) / 5))


def uniform(code, a, b):
    a, b = mpf(a), mpf(b)
    pdf = lambda x: 1 / (b - a) if a <= x <= b else mpf(0)
    cdf = lambda x: min(max((x - a) / (b - a), 0), 1)
    sf = lambda x: min(max((b - x) / (b - a), 0), 1)
    return Fam(code, (a, b), pdf, cdf, sf, a, b, ((a + b) / 2, (b - a) ** 2 / 12, 0, -mpf(6) / 5))


def power_fn(code, a, b, al):
    a, b, al = mpf(a), mpf(b), mpf(al)
    r = b - a
    pdf = lambda x: al / r * ((x - a) / r) ** (al - 1) if a < x < b else mpf(0)
    cdf = lambda x: ((x - a) / r) ** al if x > a else mpf(0)
    sf = lambda x: -expm1(al * log((x - a) / r)) if x > a else mpf(1)
    m = [al / (al + k) for k in range(5)]
    return Fam(code, (a, b, al, 1), pdf, cdf, sf, a, b, raw_moments(a, r, m))


def discrete_uniform_rows(i, j):
    """Point rows at whole numbers and between them, and the moment row, of
    the discrete uniform on i..j (the mass as the density at whole numbers)."""
    i, j = mpf(i), mpf(j)
    N = j - i + 1
    pts = []
    for x in sorted({float(i), float(i) + 1, float(i) + 1.5, float(mp.floor((i + j) / 2)), float(j) - 1, float(j)}):
        if not i <= x <= j:
            continue
        k = mp.floor(mpf(x))
        mass = 1 / N if k == x else mpf(0)
        pts.append((x, mass, (k - i + 1) / N, (j - k) / N))
    mom = ((i + j) / 2, (N * N - 1) / 12, 0 if N > 1 else NAN,
           -mpf(6) * (N * N + 1) / (5 * (N * N - 1)) if N > 1 else NAN)
    return pts, mom


DISCRETE_UNIFORM = [(0, 9), (-2147483645, 2147483645), (5, 5), (-3, 1000000)]

# The hard ends of each range: shapes at the bounds the fits and the checks
# admit (gamma and Pearson V shapes up to 1000, Weibull-type shapes down to
# where z^alpha leaves the exponent bound), scales far from 1, locations far
# from 0 against the scale.
FAMILIES = [
    ("FC::Gamma", gamma_family, [(0, 1, 0.01), (0, 1, 1000), (-5, 2.5, 1)]),
    ("FC::Weibull", weibull, [(0, 1, 0.05), (0, 1, 50), (100, 1e-3, 1)]),
    ("FC::Lognormal", lognormal, [(0, 0, 0.02), (0, 5, 4), (-10, -20, 1)]),
    ("FC::Normal", normal, [(0, 1), (1e6, 1e-3)]),
    ("FC::Exponential", exponential, [(0, 1), (1e6, 1e-3)]),
    ("FC::ExponentialPower", exp_power, [(0, 1, 0.1), (0, 1, 1), (0, 1, 8)]),
    ("FC::ExtremeValueA", lambda c, a, b: extreme_value(c, a, b, False), [(0, 1), (1e3, 1e-2)]),
    ("FC::ExtremeValueB", lambda c, a, b: extreme_value(c, a, b, True), [(0, 1), (1e3, 1e-2)]),
    ("FC::InvertedWeibull", inverted_weibull, [(0, 1, 0.05), (0, 1, 50), (100, 1e-3, 5)]),
    ("FC::Laplace", laplace, [(0, 1), (1e6, 1e-3)]),
    ("FC::LogLaplace", log_laplace, [(0, 1, 0.05), (0, 1, 50), (100, 1e-3, 5)]),
    ("FC::Logistic", logistic, [(0, 1), (1e6, 1e-3)]),
    ("FC::LogLogistic", log_logistic, [(0, 1, 0.05), (0, 1, 50), (100, 1e-3, 5)]),
    ("FC::Pareto", pareto, [(1, 0.05), (1, 50), (1e-3, 5)]),
    ("FC::PearsonV", pearson5, [(0, 1, 0.01), (0, 1, 1000), (100, 1e-3, 5)]),
    ("FC::JohnsonSB", johnson_sb, [(0, 1, 0, 1), (0, 1, 5, 0.2), (-1, 1e3, -3, 8)]),
    ("FC::Cauchy", cauchy, [(0, 1), (1e6, 1e-3)]),
    ("FC::Triangular", triangular, [(0, 1, 0.25), (1e6, 1e6 + 1, 1e6), (-1, 1, 1)]),
    ("FC::Uniform", uniform, [(0, 1), (1e6, 1e6 + 1e-3)]),
    ("FC::PowerFunction", power_fn, [(0, 1, 0.05), (0, 1, 50), (-3, 7, 2)]),
]

TAILS = [mpf("1e-95"), mpf("1e-30"), mpf("1e-8"), mpf("0.25")]
PROBS = [1e-95, 1e-30, 1e-8, 0.25, 0.5]


def dbl(v):
    return float(v)


def fits(v):
    """v as a normal double: nonzero values between 1e-300 and 1e300 in size."""
    return v == 0 or mpf("1e-300") < abs(v) < mpf("1e300")


def within_bounds(fam, x):
    """x where the program computes its values: not beyond 1e99 and more
    than 1e-99 from a finite lower end (nearer, the distance counts as 0)."""
    return abs(x) < mpf("1e99") and (fam.lo == -inf or x - fam.lo > mpf("1e-99"))


def density_or_none(f):
    """The density where the program gives it (between 1e-99 and 1e99; it
    answers 0 and 1e99 beyond)."""
    return f if mpf("1e-99") < f < mpf("1e99") else NAN


def s17(v):
    if v is None:
        return "kNone"
    if isinstance(v, float):
        return "kNone" if v != v else repr(v)
    return mp.nstr(v, 17, min_fixed=-4, max_fixed=17) if v != 0 else "0.0"


def prms(ps):
    return ", ".join(repr(float(p)) for p in ps)


def main():
    out = sys.stdout
    points, quants, moms = [], [], []
    for name, make, sets in FAMILIES:
        for ps in sets:
            fam = make(name, *ps)
            xs = []
            for t in TAILS:
                for upper in (False, True):
                    x = solve(fam, t, upper)
                    xd = dbl(x)
                    if fam.lo < xd < fam.hi and within_bounds(fam, mpf(xd)) and xd not in xs:
                        xs.append(xd)
            for xd in sorted(xs):
                x = mpf(xd)
                points.append("    {%s, {%s}, %r, %s, %s, %s}," % (name, prms(fam.params), xd,
                                                                 s17(density_or_none(fam.pdf(x))),
                                                                 s17(fam.cdf(x)), s17(fam.sf(x))))
            for p in PROBS:
                xp = solve(fam, mpf(p), False)
                yp = solve(fam, mpf(p), True)
                # the two quantiles where they and their densities are doubles
                # within the bounds the program computes (beyond 1e99 the
                # program answers its bound)
                fx, fy = fam.pdf(xp), fam.pdf(yp)
                xp, fx = (xp, fx) if within_bounds(fam, xp) and fits(xp) and fits(fx) else (NAN, NAN)
                yp, fy = (yp, fy) if within_bounds(fam, yp) and fits(yp) and fits(fy) else (NAN, NAN)
                quants.append("    {%s, {%s}, %r, %s, %s, %s, %s}," % (name, prms(fam.params), p, s17(xp), s17(fx),
                                                                     s17(yp), s17(fy)))
            if fam.moments is not None:
                moms.append("    {%s, {%s}, %s, %s, %s, %s}," % ((name, prms(fam.params)) +
                                                              tuple(s17(m) for m in fam.moments)))
            out.flush()
    for ps in DISCRETE_UNIFORM:
        pts, mom = discrete_uniform_rows(*ps)
        for x, mass, F, S in pts:
            points.append("    {FC::DiscreteUniform, {%s}, %r, %s, %s, %s}," % (prms(ps), x, s17(mass), s17(F), s17(S)))
        moms.append("    {FC::DiscreteUniform, {%s}, %s, %s, %s, %s}," % ((prms(ps),) + tuple(s17(m) for m in mom)))
    print("// points")
    print("\n".join(points))
    print("// quantiles")
    print("\n".join(quants))
    print("// moments")
    print("\n".join(moms))


if __name__ == "__main__":
    main()
