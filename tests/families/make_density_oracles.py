#!/usr/bin/python3
"""Oracles of TrueDigits.EveryContinuousDensityWhereverADoubleHoldsIt in
tests/families/DensityTrueDigitsTest.cpp (mpmath, 50 digits).

Every continuous family at points where its density lies between about
1e-300 and 1e-99 (and a few where it is subnormal), at scales 1, 1e-50 and
1e50, in each tail: x is the double nearest the point where ln f reaches the
target, and the density is taken at that double.  Each row also carries
the density's condition |d ln f/d ln z| in the standardized value z (the
rounding of z that any program carries into f).  Parameters are the stored
ones.  Run with /usr/bin/python3 and paste the rows into the test.
"""
import mpmath as mp

mp.mp.dps = 50
mpf, ln, exp = mp.mpf, mp.log, mp.exp
L2PI = ln(2 * mp.pi)


def normal(m, s):
    return lambda x: -ln(s) - L2PI / 2 - ((x - m) / s) ** 2 / 2, s


def logistic(m, s):
    def f(x):
        a = abs((x - m) / s)
        return -a - 2 * ln(1 + exp(-a)) - ln(s)
    return f, s


def laplace(m, s):
    return lambda x: -ln(2 * s) - abs((x - m) / s), s


def cauchy(m, s):
    return lambda x: -ln(mp.pi * s) - ln(1 + ((x - m) / s) ** 2), s


def extreme(a, b, sign):
    def f(x):
        z = sign * (x - a) / b
        return z - exp(z) - ln(b)
    return f, b


def gamma(g, b, al):
    def f(x):
        z = (x - g) / b
        return (al - 1) * ln(z) - z - mp.loggamma(al) - ln(b)
    return f, b


def weibull(g, b, al):
    def f(x):
        z = (x - g) / b
        return ln(al / b) + (al - 1) * ln(z) - z ** al
    return f, b


def inverted_weibull(g, b, al):
    def f(x):
        z = (x - g) / b
        return ln(al / b) - (al + 1) * ln(z) - z ** -al
    return f, b


def log_laplace(g, b, al):
    def f(x):
        u = (x - g) / b
        return ln(al / (2 * b)) + ((al - 1) if u <= 1 else (-al - 1)) * ln(u)
    return f, b


def log_logistic(g, b, al):
    def f(x):
        u = (x - g) / b
        return ln(al / b) + (al - 1) * ln(u) - 2 * ln(1 + u ** al)
    return f, b


def lognormal(g, mu, sg):
    def f(x):
        y = ln(x - g)
        return -y - ln(sg) - L2PI / 2 - (y - mu) ** 2 / (2 * sg ** 2)
    return f, exp(mu)


def pareto(th, al):
    return lambda x: ln(al) + al * ln(th) - (al + 1) * ln(x), th


def pearson5(g, b, al):
    def f(x):
        r = b / (x - g)
        return (al + 1) * ln(r) - r - ln(b) - mp.loggamma(al)
    return f, b


def pearson6(g, s, a1, a2):
    def f(x):
        z = (x - g) / s
        return (a1 - 1) * ln(z) - (a1 + a2) * ln(1 + z) - ln(s) - ln(mp.beta(a1, a2))
    return f, s


def inverse_gaussian(g, mu, lam):
    def f(x):
        y = x - g
        return (ln(lam) - L2PI - 3 * ln(y)) / 2 - lam * (y - mu) ** 2 / (2 * mu ** 2 * y)
    return f, mu


def random_walk(g, s, k):
    def f(x):
        y = x - g
        return (ln(k) - L2PI - ln(y)) / 2 - k * (1 - s * y) ** 2 / (2 * s ** 2 * y)
    return f, 1 / s


def beta(a, b, al, be):
    def f(x):
        r = b - a
        u, v = (x - a) / r, (b - x) / r
        return (al - 1) * ln(u) + (be - 1) * ln(v) - ln(r) - ln(mp.beta(al, be))
    return f, b - a


def johnson_sb(a, b, g, d):
    def f(x):
        r = b - a
        u, v = (x - a) / r, (b - x) / r
        Z = g + d * ln(u / v)
        return ln(d) - L2PI / 2 - ln(r * u * v) - Z ** 2 / 2
    return f, b - a


def johnson_su(xi, lam, g, d):
    def f(x):
        v = (x - xi) / lam
        Z = g + d * mp.asinh(v)
        return ln(d) - L2PI / 2 - ln(lam) - ln(mp.sqrt(v * v + 1)) - Z ** 2 / 2
    return f, lam


def exponential_power(m, s, p):
    h = p / 2
    C = mp.loggamma(h + 1) + (h + 1) * ln(2) + h * ln(s)
    return lambda x: -abs(x - m) ** (2 / p) / (2 * s) - C, s ** h


def student_t(nu):
    c = mp.loggamma((nu + 1) / 2) - mp.loggamma(nu / 2) - ln(nu * mp.pi) / 2
    return lambda x: c - (nu + 1) / 2 * ln(1 + x * x / nu), mpf(1)


def triangular(a, b, c):
    def f(x):
        return ln(2 * (x - a) / ((b - a) * (c - a))) if x <= c else ln(2 * (b - x) / ((b - a) * (b - c)))
    return f, b - a


def uniform(a, b):
    return lambda x: -ln(b - a), b - a


# (code, kernel, stored parameters, legs): a leg is (base, direction, s_lo,
# s_hi) with x = base + direction s; ln f is monotone in s on [s_lo, s_hi].
E = mpf('1e-50')
G = mpf('1e50')
CASES = [
    ('Normal', normal, (0, 1), [(0, 1, 1, 1e10)]),
    ('Normal', normal, (0, E), [(0, -1, E, 1e-30)]),
    ('Normal', normal, (3e50, G), [(3e50, 1, G, 1e70)]),
    ('Error', normal, (0, E), [(0, 1, E, 1e-30)]),
    ('Logistic', logistic, (0, 1), [(0, -1, 1, 1e10)]),
    ('Logistic', logistic, (0, E), [(0, 1, E, 1e-30)]),
    ('Logistic', logistic, (0, G), [(0, -1, G, 1e70)]),
    ('Laplace', laplace, (0, 1), [(0, 1, 1, 1e10)]),
    ('Laplace', laplace, (0, E), [(0, -1, E, 1e-30)]),
    ('Laplace', laplace, (1e50, G), [(1e50, 1, G, 1e70)]),
    ('Cauchy', cauchy, (0, 1), [(0, 1, 1, 1e170)]),
    ('Cauchy', cauchy, (0, E), [(0, -1, E, 1e140)]),
    ('Cauchy', cauchy, (0, G), [(0, 1, G, 1e200)]),
    ('ExtremeValueA', extreme, (0, 1, 1), [(0, 1, 1, 1e3), (0, -1, 1, 1e3)]),
    ('ExtremeValueA', extreme, (0, E, 1), [(0, -1, E, 1e-30)]),
    ('ExtremeValueB', extreme, (0, G, -1), [(0, 1, G, 1e70), (0, -1, G, 1e60)]),
    ('Exponential', lambda g, b: (lambda x: -ln(b) - (x - g) / b, b), (0, 1), [(0, 1, 1, 1e10)]),
    ('Exponential', lambda g, b: (lambda x: -ln(b) - (x - g) / b, b), (0, E), [(0, 1, E, 1e-30)]),
    ('Exponential', lambda g, b: (lambda x: -ln(b) - (x - g) / b, b), (-5e51, G), [(-5e51, 1, G, 1e70)]),
    ('Gamma', gamma, (0, 1, 3.5), [(0, 1, 3, 1e10), (0, 1, 1e-320, 1)]),
    ('Gamma', gamma, (0, E, 0.5), [(0, 1, E, 1e-30)]),
    ('Gamma', gamma, (0, G, 1.5), [(0, 1, 1e-322, 1e40), (0, 1, G, 1e70)]),
    ('Gamma', gamma, (0, 1, 50), [(0, 1, 49, 1e10), (0, 1, 1e-300, 49)]),
    ('Erlang', gamma, (0, E, 3), [(0, 1, 3 * E, 1e-30)]),
    ('ChiSquare', gamma, (0, 2, 2.5), [(0, 1, 5, 1e10)]),
    ('Weibull', weibull, (0, 1, 2), [(0, 1, 1, 1e10), (0, 1, 1e-300, 0.5)]),
    ('Weibull', weibull, (0, E, 0.5), [(0, 1, E, 1e-30)]),
    ('Weibull', weibull, (0, G, 3), [(0, 1, G, 1e70), (0, 1, 1e-150, 1e40)]),
    ('Rayleigh', weibull, (0, E, 2), [(0, 1, E, 1e-30)]),
    ('InvertedWeibull', inverted_weibull, (0, 1, 2), [(0, 1, 1, 1e300), (0, 1, 1e-10, 0.5)]),
    ('InvertedWeibull', inverted_weibull, (0, G, 1.5), [(0, 1, G, 1e200), (0, 1, 1e49, 1e50)]),
    ('LogLaplace', log_laplace, (0, 1, 2), [(0, 1, 1, 1e300), (0, 1, 1e-300, 1)]),
    ('LogLaplace', log_laplace, (0, E, 0.5), [(0, 1, E, 1e300)]),
    ('LogLaplace', log_laplace, (0, G, 3), [(0, 1, 1e-300, G)]),
    ('LogLogistic', log_logistic, (0, 1, 2), [(0, 1, 1, 1e300), (0, 1, 1e-300, 0.5)]),
    ('LogLogistic', log_logistic, (0, E, 0.5), [(0, 1, E, 1e300)]),
    ('LogLogistic', log_logistic, (0, G, 3), [(0, 1, 1e-300, G)]),
    ('LogLogistic', log_logistic, (0, mpf('1e-99'), 3), [(0, 1, 1e-90, 1e10)]),
    ('Lognormal', lognormal, (0, 0, 1), [(0, 1, 1, 1e300), (0, 1, 1e-300, 0.3)]),
    ('Lognormal', lognormal, (0, -230, 1), [(0, 1, 1e-100, 1e-60), (0, 1, 1e-300, 1e-102)]),
    ('Lognormal', lognormal, (1e50, 115, 2), [(1e50, 1, 1e50, 1e300)]),
    ('Pareto', pareto, (1, 2), [(0, 1, 2, 1e200)]),
    ('Pareto', pareto, (E, 0.5), [(0, 1, 1e-40, 1e300)]),
    ('Pareto', pareto, (G, 1), [(0, 1, 1e51, 1e300)]),
    ('PearsonV', pearson5, (0, 1, 3), [(0, 1, 1e-3, 0.2), (0, 1, 1, 1e300)]),
    ('PearsonV', pearson5, (0, E, 2), [(0, 1, E, 1e300)]),
    ('PearsonV', pearson5, (0, G, 30), [(0, 1, 1e45, 1e49), (0, 1, 1e49, 1e300)]),
    ('PearsonVI', pearson6, (0, 1, 2, 3), [(0, 1, 1e-300, 0.2), (0, 1, 1, 1e300)]),
    ('PearsonVI', pearson6, (0, G, 1.5, 0.5), [(0, 1, 1e-322, 1e40)]),
    ('F', pearson6, (0, 1.5, 2, 3), [(0, 1, 1e-300, 0.2), (0, 1, 1, 1e300)]),
    ('InverseGaussian', inverse_gaussian, (0, 1, 2), [(0, 1, 1e-3, 0.2), (0, 1, 1, 1e10)]),
    ('InverseGaussian', inverse_gaussian, (0, G, 3e50), [(0, 1, G, 1e70)]),
    ('Wald', inverse_gaussian, (0, 1, 3), [(0, 1, 1e-3, 0.2), (0, 1, 1, 1e10)]),
    ('RandomWalk', random_walk, (0, 1, 2), [(0, 1, 1e-5, 0.1), (0, 1, 1, 1e10)]),
    ('Beta', beta, (0, 1, 2, 3), [(0, 1, 1e-320, 0.2)]),
    ('Beta', beta, (0, G, 1.5, 3), [(0, 1, 1e-322, 1e40)]),
    ('Beta', beta, (-1, 0, 3, 2), [(-1, 1, 1e-300, 0.2)]),
    ('PowerFunction', beta, (0, 1, 3, 1), [(0, 1, 1e-300, 0.5)]),
    ('JohnsonSB', johnson_sb, (0, 1, 0, 1), [(0, 1, 1e-320, 0.01), (1, -1, 1e-16, 0.01)]),
    ('JohnsonSB', johnson_sb, (0, G, 1, 0.5), [(0, 1, 1e-320, 1e40)]),
    ('JohnsonSU', johnson_su, (0, 1, 0, 1), [(0, 1, 1, 1e300), (0, -1, 1, 1e300)]),
    ('JohnsonSU', johnson_su, (0, E, 1, 2), [(0, 1, E, 1e300)]),
    ('ExponentialPower', exponential_power, (0, 1, 1), [(0, 1, 1, 1e10)]),
    ('ExponentialPower', exponential_power, (0, 1, 0.5), [(0, -1, 1, 1e10)]),
    ('ExponentialPower', exponential_power, (0, E, 2), [(0, 1, E, 1e10)]),
    ('ExponentialPower', exponential_power, (0, G, 4), [(0, 1, 1e25, 1e200)]),
    ('StudentT', student_t, (1,), [(0, 1, 1, 1e200)]),
    ('StudentT', student_t, (5,), [(0, -1, 1, 1e200)]),
    ('StudentT', student_t, (30,), [(0, 1, 1, 1e200)]),
    ('Triangular', triangular, (0, G, 1e-30), [(0, 1, mpf('1e-340'), 1e-30)]),
    ('Triangular', triangular, (0, 1e98, 1e98), [(0, 1, 1e-250, 1e90)]),
]
TARGETS = [mpf('1e-100'), mpf('1e-150'), mpf('1e-230'), mpf('1e-300'), mpf('1e-315')]


def root(lf, base, d, lo, hi, target):
    lo, hi = ln(mpf(lo)), ln(mpf(hi))
    t = ln(target)
    g = lambda w: lf(mpf(base) + d * exp(w)) - t
    glo, ghi = g(lo), g(hi)
    if glo * ghi > 0:
        return None
    for _ in range(400):
        mid = (lo + hi) / 2
        gm = g(mid)
        if (gm > 0) == (glo > 0):
            lo, glo = mid, gm
        else:
            hi = mid
        if hi - lo < mpf('1e-40'):
            break
    return mpf(base) + d * exp((lo + hi) / 2)


def fmt(v):
    return "%.17g" % float(v)


rows = []
for code, kernel, params, legs in CASES:
    lf, scale = kernel(*(mpf(p) for p in params))
    for base, d, lo, hi in legs:
        for target in TARGETS:
            x = root(lf, base, d, lo, hi, target)
            if x is None:
                continue
            xd = mpf(float(x))
            L = lf(xd)
            f = exp(L)
            if f < mpf('1e-323') or f > mpf('1e-99') or float(xd) == float(base):
                continue
            # |d ln f/d ln z| with z the standardized value: the rounding of
            # the distance from the location or end that the value carries.
            off = xd - mpf(base)
            cond = abs(mp.diff(lambda w: lf(mpf(base) + off * exp(w)), 0))
            rows.append("    {FC::%s, {%s}, %s, %s, %.3g}," %
                        (code, ", ".join(repr(float(p)) for p in params), fmt(xd), fmt(f), float(cond)))
# The uniform's one value, 1/(b - a).
for a, b, x in ((-1e98, 1e98, 0), (0, 1e50, 3e49)):
    rows.append("    {FC::Uniform, {%r, %r}, %r, %s, 0}," % (float(a), float(b), float(x), fmt(1 / (mpf(b) - a))))
print("\n".join(rows))

# ModelCharts.TrueDigitsDensityFarInATailIsPlotted
# (tests/applications/ModelCharacteristicsTest.cpp): the standard normal
# density at 37.
print("// normal density at 37: %s" % fmt(mp.npdf(37)))

# TrueDigits.InverseGaussianTypesAtALargeShape: the inverse Gaussian (0, 1,
# 1e8) and the random walk (0, 1, 1e8) next to their means, where phi = 1e8.
for code, kernel in (('InverseGaussian', inverse_gaussian), ('RandomWalk', random_walk)):
    lf, _ = kernel(mpf(0), mpf(1), mpf(1e8))
    for x in (0.9995, 1.0, 1.0005, 1.001):
        print("    {FC::%s, %r, %s}," % (code, x, fmt(exp(lf(mpf(x))))))
