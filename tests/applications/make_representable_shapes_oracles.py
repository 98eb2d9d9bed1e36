#!/usr/bin/python3
# The reference values of the shape cases of RepresentableModelsTest.cpp:
# data drawn with the test's own generator (splitmix64, the same arithmetic
# here and there) from a power function of shape 1/12 on [0, 1] (x = U^12)
# and a beta of the second kind of shapes (150, 150) (the ratio of two
# gamma(150) sums of exponentials), and for each the maximum-likelihood
# shapes with the ends (location 0, scale 1) given (the power function's
# -1/mean ln x; the second kind's from the digamma equations in mpmath),
# a Johnson SB on [0, 1] of gamma 3 and delta 0.045 with its shapes from
# the logit moments, and a Weibull of scale 1e6 and shape 20 with its scale
# estimated at the shape given ((mean x^20)^(1/20)), and 10,000 draws each of
# a gamma of shape 5000 and scale 0.01 and of a Pearson V of shape 3000 and
# scale 6000 (Marsaglia and Tsang's method on the same uniforms; the Pearson
# V as 6000 over the gamma draw) with their scale and shape from the
# digamma equation at location 0, with the mean log-likelihood, A²,
# density, F, S and quantiles at those parameters.
#
# Run with Debian's python3 (python3-mpmath):
#   /usr/bin/python3 tests/applications/make_representable_shapes_oracles.py |
#       clang-format-14 --assume-filename=x.h > tests/applications/RepresentableShapesOracles.h
# Not run by CI; the printed header is committed beside the test.
import math

import mpmath as mp

mp.mp.dps = 40
# The generator the tests draw their data with, as the road tests' oracle
# script has it (it sits beside this one).
from make_representable_models_oracles import SplitMix  # noqa: E402


def power_data():
    g = SplitMix(104005)
    return [g.uniform()**12 for _ in range(200)]


def gamma_sum(g, k):
    s = 0.0
    for _ in range(k):
        s += -math.log(g.uniform())
    return s


def second_kind_data():
    g = SplitMix(104006)
    out = []
    for _ in range(1000):
        a = gamma_sum(g, 150)
        b = gamma_sum(g, 150)
        out.append(a / b)
    return out


def johnson_sb_data():
    # Johnson SB on [0, 1] of gamma 3 and delta 0.045: u = 1/(1 + e^-y) with
    # y = (z - 3)/0.045, formed as e^y/(1 + e^y) (y is near -67).
    g = SplitMix(104007)
    out = []
    for _ in range(500):
        u1 = g.uniform()
        u2 = g.uniform()
        z = math.sqrt(-2.0 * math.log(u1)) * math.cos(6.283185307179586 * u2)
        e = math.exp((z - 3.0) / 0.045)
        out.append(e / (1.0 + e))
    return out


def johnson_sb_block(x, points, probs):
    """The shapes from the logit moments (divisor n) with the ends given."""
    assert min(x) > 0.0 and max(x) < 1.0
    xs = sorted(x)
    n = len(xs)
    ys = [mp.log(mp.mpf(v)) - mp.log1p(-mp.mpf(v)) for v in xs]
    m = mp.fsum(ys) / n
    s2 = mp.fsum(y * y for y in ys) / n
    d = 1 / mp.sqrt(s2 - m * m)
    gm = -d * m
    assert d < mp.mpf('0.05')

    def logpdf(v):
        v = mp.mpf(v)
        y = mp.log(v) - mp.log1p(-v)
        return mp.log(d) - mp.log(2 * mp.pi) / 2 - mp.log(v) - mp.log1p(-v) - (gm + d * y)**2 / 2

    def z(v):
        v = mp.mpf(v)
        return gm + d * (mp.log(v) - mp.log1p(-v))

    emit('kJohnsonSbSum', math.fsum(x))
    emit_array('kJohnsonSbShapes', [gm, d])
    emit('kJohnsonSbMeanLogLikelihood', mp.fsum(logpdf(v) for v in xs) / n)
    emit('kJohnsonSbAd', anderson_darling([mp.ncdf(z(v)) for v in xs], [mp.ncdf(-z(v)) for v in xs]))
    emit_array('kJohnsonSbPoints', points)
    emit_array('kJohnsonSbPdf', [mp.exp(logpdf(v)) for v in points])
    emit_array('kJohnsonSbCdf', [mp.ncdf(z(v)) for v in points])
    emit_array('kJohnsonSbSf', [mp.ncdf(-z(v)) for v in points])
    emit_array('kJohnsonSbProbabilities', probs)
    qs = []
    for p in probs:
        y = (mp.sqrt(2) * mp.erfinv(2 * mp.mpf(p) - 1) - gm) / d
        qs.append(1 / (1 + mp.exp(-y)))
    emit_array('kJohnsonSbPercentiles', qs)


def weibull_data():
    # Weibull of scale 1e6 and shape 20: x = 1e6 (-ln U)^(1/20).
    g = SplitMix(104008)
    return [1e6 * (-math.log(g.uniform()))**(1.0 / 20.0) for _ in range(200)]


def weibull_block(x, points, probs):
    """The scale with the shape 20 given: (mean x^20)^(1/20)."""
    xs = sorted(mp.mpf(v) for v in x)
    n = len(xs)
    a = mp.mpf(20)
    b = (mp.fsum(v**a for v in xs) / n)**(1 / a)
    logpdf = lambda v: mp.log(a / b) + (a - 1) * mp.log(v / b) - (v / b)**a
    emit('kWeibullSum', math.fsum(x))
    emit('kWeibullScale', b)
    emit('kWeibullMeanLogLikelihood', mp.fsum(logpdf(v) for v in xs) / n)
    F = [-mp.expm1(-(v / b)**a) for v in xs]
    S = [mp.exp(-(v / b)**a) for v in xs]
    emit('kWeibullAd', anderson_darling(F, S))
    emit_array('kWeibullPoints', points)
    emit_array('kWeibullPdf', [mp.exp(logpdf(mp.mpf(v))) for v in points])
    emit_array('kWeibullCdf', [-mp.expm1(-(mp.mpf(v) / b)**a) for v in points])
    emit_array('kWeibullSf', [mp.exp(-(mp.mpf(v) / b)**a) for v in points])
    emit_array('kWeibullProbabilities', probs)
    emit_array('kWeibullPercentiles', [b * (-mp.log1p(-mp.mpf(p)))**(1 / a) for p in probs])


def gamma_draws(g, a, n):
    """Marsaglia and Tsang's gamma(a) draws, a >= 1, with Box-Muller normals."""
    d = a - 1.0 / 3.0
    c = 1.0 / math.sqrt(9.0 * d)
    out = []
    while len(out) < n:
        u1 = g.uniform()
        u2 = g.uniform()
        z = math.sqrt(-2.0 * math.log(u1)) * math.cos(6.283185307179586 * u2)
        v = 1.0 + c * z
        if v <= 0.0:
            continue
        v = v * v * v
        u = g.uniform()
        if math.log(u) < 0.5 * z * z + d - d * v + d * math.log(v):
            out.append(d * v)
    return out


def gamma_data():
    return [0.01 * v for v in gamma_draws(SplitMix(104009), 5000.0, 10000)]


def pearson5_data():
    return [6000.0 / v for v in gamma_draws(SplitMix(104010), 3000.0, 10000)]


def gamma_shape(s):
    """alpha with ln(alpha) - psi(alpha) = s."""
    return mp.findroot(lambda a: mp.log(a) - mp.digamma(a) - s, 1 / (2 * s))


def gamma_type_block(prefix, x, points, probs, reciprocal):
    """Scale and shape at location 0 of the gamma (reciprocal False) or of
    the Pearson V, whose reciprocals are gamma of the same shape and rate
    equal to its scale."""
    xs = sorted(mp.mpf(v) for v in x)
    n = len(xs)
    w = [1 / v for v in xs] if reciprocal else xs
    mean = mp.fsum(w) / n
    a = gamma_shape(mp.log(mean) - mp.fsum(mp.log(v) for v in w) / n)
    b = a / mean if reciprocal else mean / a
    lg = mp.loggamma(a)
    if reciprocal:
        logpdf = lambda v: a * mp.log(b) - lg - (a + 1) * mp.log(v) - b / v
        F = lambda v: mp.gammainc(a, b / v, mp.inf, regularized=True)
        S = lambda v: mp.gammainc(a, 0, b / v, regularized=True)
    else:
        logpdf = lambda v: (a - 1) * mp.log(v) - v / b - a * mp.log(b) - lg
        F = lambda v: mp.gammainc(a, 0, v / b, regularized=True)
        S = lambda v: mp.gammainc(a, v / b, mp.inf, regularized=True)
    emit(prefix + 'Sum', math.fsum(x))
    emit_array(prefix + 'Parameters', [b, a])
    emit(prefix + 'MeanLogLikelihood', mp.fsum(logpdf(v) for v in xs) / n)
    emit(prefix + 'Ad', anderson_darling([F(v) for v in xs], [S(v) for v in xs]))
    emit_array(prefix + 'Points', points)
    emit_array(prefix + 'Pdf', [mp.exp(logpdf(mp.mpf(v))) for v in points])
    emit_array(prefix + 'Cdf', [F(mp.mpf(v)) for v in points])
    emit_array(prefix + 'Sf', [S(mp.mpf(v)) for v in points])
    emit_array(prefix + 'Probabilities', probs)
    qs = []
    for p in probs:
        # F rises with x: bisection on ln x about the mean.
        m = mp.log(b * a) if not reciprocal else mp.log(b / a)
        lo, hi = m - 1, m + 1
        for _ in range(200):
            mid = (lo + hi) / 2
            if F(mp.exp(mid)) < p:
                lo = mid
            else:
                hi = mid
        qs.append(mp.exp((lo + hi) / 2))
    emit_array(prefix + 'Percentiles', qs)


def ml_shapes(A, C, start):
    """Shapes with psi(a) - psi(a + b) = A and psi(b) - psi(a + b) = C."""
    f = lambda a, b: [mp.digamma(a) - mp.digamma(a + b) - A, mp.digamma(b) - mp.digamma(a + b) - C]
    a, b = mp.findroot(f, start)
    return a, b


def emit(name, value):
    print('inline constexpr double %s = %r;' % (name, float(value)))


def emit_array(name, values):
    print('inline constexpr double %s[] = {%s};' % (name, ', '.join(repr(float(v)) for v in values)))


def anderson_darling(F, S):
    n = len(F)
    tot = mp.fsum((2 * i + 1) * (mp.log(F[i]) + mp.log(S[n - 1 - i])) for i in range(n))
    return -(tot / n + n)


def block(prefix, x, to_y, a_start, points, probs, power=False):
    """to_y maps an observation to (Y, 1 - Y, ln Jacobian dY/dx) on the beta's scale."""
    xs = sorted(x)
    n = len(xs)
    ys = [to_y(mp.mpf(v)) for v in xs]
    A = mp.fsum(mp.log(y) for y, _, _ in ys) / n
    C = mp.fsum(mp.log(w) for _, w, _ in ys) / n
    a, b = (-1 / A, mp.mpf(1)) if power else ml_shapes(A, C, a_start)
    lnB = mp.log(mp.beta(a, b))
    logpdf = lambda y, w, j: (a - 1) * mp.log(y) + (b - 1) * mp.log(w) - lnB + j
    emit(prefix + 'Sum', math.fsum(x))
    emit_array(prefix + 'Shapes', [a, b])
    emit(prefix + 'MeanLogLikelihood', mp.fsum(logpdf(*t) for t in ys) / n)
    F = [mp.betainc(a, b, 0, y, regularized=True) for y, _, _ in ys]
    S = [mp.betainc(a, b, y, 1, regularized=True) for y, _, _ in ys]
    emit(prefix + 'Ad', anderson_darling(F, S))
    emit_array(prefix + 'Points', points)
    pts = [to_y(mp.mpf(v)) for v in points]
    emit_array(prefix + 'Pdf', [mp.exp(logpdf(*t)) for t in pts])
    emit_array(prefix + 'Cdf', [mp.betainc(a, b, 0, y, regularized=True) for y, _, _ in pts])
    emit_array(prefix + 'Sf', [mp.betainc(a, b, y, 1, regularized=True) for y, _, _ in pts])
    emit_array(prefix + 'Probabilities', probs)
    qs = []
    for p in probs:
        # Bisection on ln Y for the tail below p.
        lo, hi = mp.mpf(-2000), mp.mpf(0)
        for _ in range(300):
            mid = (lo + hi) / 2
            if mp.betainc(a, b, 0, mp.exp(mid), regularized=True) < p:
                lo = mid
            else:
                hi = mid
        qs.append(mp.exp((lo + hi) / 2))
    return qs


def main():
    print('#pragma once')
    print('// Written by make_representable_shapes_oracles.py (mpmath %s): do not edit.' % mp.__version__)
    print('namespace kv::representable {')
    probs = [1e-6, 0.01, 0.5, 0.99]
    x = power_data()
    ys = block('kPower', x, lambda v: (v, 1 - v, mp.mpf(0)), [0.08, 1.0], [1e-50, 1e-10, 0.3], probs,
               power=True)
    emit_array('kPowerPercentiles', ys)
    x = second_kind_data()
    ys = block('kSecondKind', x, lambda z: (z / (1 + z), 1 / (1 + z), -2 * mp.log(1 + z)), [150, 150],
               [0.8, 1.0, 1.3], probs)
    emit_array('kSecondKindPercentiles', [y / (1 - y) for y in ys])
    johnson_sb_block(johnson_sb_data(), [1e-40, 1e-29, 1e-20], probs)
    weibull_block(weibull_data(), [8e5, 1e6, 1.1e6], probs)
    gamma_type_block('kGamma', gamma_data(), [45.0, 50.0, 52.0], probs, False)
    gamma_type_block('kPearson5', pearson5_data(), [1.85, 2.0, 2.1], probs, True)
    print('} // namespace kv::representable')


if __name__ == '__main__':
    main()
