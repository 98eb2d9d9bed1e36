#!/usr/bin/python3
# The reference values of RepresentableModelsTest.cpp: data drawn from
# Binomial(1000, 0.3), Poisson(250), Negative Binomial(20, 1e-5) and the
# left-skewed Johnson SU(10, 3, 1.2, 0.8) with the test's own generator
# (splitmix64, the same arithmetic here and there), and for each the
# maximum-likelihood fit, its mean log-likelihood, D and A², moments, F, S,
# masses and percentiles from SciPy and mpmath.
#
# Run with Debian's python3 (python3-scipy, python3-mpmath):
#   /usr/bin/python3 tests/applications/make_representable_models_oracles.py |
#       clang-format-14 --assume-filename=x.h > tests/applications/RepresentableModelsOracles.h
# Not run by CI; the printed header is committed beside the test.
import math

import mpmath
import numpy as np
from scipy import stats

mpmath.mp.dps = 40
MASK = (1 << 64) - 1


class SplitMix:
    def __init__(self, seed):
        self.x = seed & MASK

    def next(self):
        self.x = (self.x + 0x9E3779B97F4A7C15) & MASK
        z = self.x
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK
        return z ^ (z >> 31)

    def uniform(self):
        return ((self.next() >> 11) + 0.5) * 2.0**-53


def binomial_data():
    g = SplitMix(104001)
    return [sum(1 for _ in range(1000) if g.uniform() < 0.3) for _ in range(1000)]


def poisson_data():
    g = SplitMix(104002)
    floor = math.exp(-250.0)
    out = []
    for _ in range(1000):
        k, prod = 0, g.uniform()
        while prod >= floor:
            prod *= g.uniform()
            k += 1
        out.append(k)
    return out


def nb_data():
    g = SplitMix(104003)
    lq = math.log1p(-1e-5)
    out = []
    for _ in range(100000):
        s = 0.0
        for _ in range(20):
            s += math.floor(math.log(g.uniform()) / lq)
        out.append(int(s))
    return out


def su_data():
    g = SplitMix(104004)
    out = []
    for _ in range(100000):
        u1 = g.uniform()
        u2 = g.uniform()
        z = math.sqrt(-2.0 * math.log(u1)) * math.cos(6.283185307179586 * u2)
        out.append(10.0 + 3.0 * math.sinh((z - 1.2) / 0.8))
    return out


def counts(x):
    v, c = np.unique(np.asarray(x), return_counts=True)
    return [int(a) for a in v], [int(b) for b in c]


def binomial_profile(x):
    """Whole t maximising the binomial likelihood with p = mean/t (mpmath)."""
    v, c = counts(x)
    n = len(x)
    mean = mpmath.mpf(sum(x)) / n

    def L(t):
        t = mpmath.mpf(t)
        s = sum(cc * (mpmath.loggamma(t + 1) - mpmath.loggamma(t - vv + 1)) for vv, cc in zip(v, c)) / n
        return s + mean * mpmath.log(mean / t) + (t - mean) * mpmath.log(1 - mean / t)

    # The profile is concave: walk from the largest count with doubling steps,
    # then settle the peak.
    lo = max(v)
    step = 1
    while L(lo + step) > L(lo):
        lo += step
        step *= 2
    hi = lo + step
    lo = max(max(v), lo - step)
    while hi - lo > 2:
        m1 = lo + (hi - lo) // 3
        m2 = hi - (hi - lo) // 3
        if L(m1) < L(m2):
            lo = m1
        else:
            hi = m2
    return max(range(lo, hi + 1), key=L)


def nb_profile(x):
    """Whole s maximising the negative binomial likelihood with p = s/(s + mean)."""
    v, c = counts(x)
    n = len(x)
    va = np.asarray(v, dtype=float)
    ca = np.asarray(c, dtype=float)
    mean = float(sum(x)) / n

    def rise_float(s):  # L(s) - L(s - 1), s >= 2
        return (np.sum(ca * np.log1p(va / (s - 1))) / n + s * math.log(s / (s + mean)) -
                (s - 1) * math.log((s - 1) / (s - 1 + mean)) + mean * math.log((s - 1 + mean) / (s + mean)))

    s = 2
    while rise_float(s) > 0:
        s += 1
    best = s - 1

    def rise_mp(s):
        s = mpmath.mpf(s)
        m = mpmath.mpf(sum(x)) / n
        tot = mpmath.fsum(cc * mpmath.log1p(mpmath.mpf(vv) / (s - 1)) for vv, cc in zip(v, c)) / n
        return (tot + s * mpmath.log(s / (s + m)) - (s - 1) * mpmath.log((s - 1) / (s - 1 + m)) +
                m * mpmath.log((s - 1 + m) / (s + m)))

    # The sign of the rises beside the peak settled at 40 digits.
    assert rise_mp(best) > 0 and rise_mp(best + 1) < 0
    return best


def ks_integer(F, x):
    xs = sorted(x)
    n = len(xs)
    d = 0.0
    lo = min(xs[0], 0)
    if xs[0] - 1 >= lo:
        d = max(d, abs(F(xs[0] - 1)))
    for k in range(n):
        r = xs[k]
        if k + 1 < n and xs[k + 1] == r:
            continue
        d = max(d, abs((k + 1) / n - F(r)))
        if k + 1 < n and xs[k + 1] - 1 > r:
            d = max(d, abs((k + 1) / n - F(xs[k + 1] - 1)))
    return d


def anderson_darling(Fs, Ss):
    """A² from F and S at the sorted values (S = 1 - F kept where F nears 1)."""
    n = len(Fs)
    tot = mpmath.mpf(0)
    for i in range(n):
        prod = max(mpmath.mpf(Fs[i]) * mpmath.mpf(Ss[n - 1 - i]), mpmath.mpf('1e-99'))
        tot += (2 * i + 1) * mpmath.log(prod)
    return float(-(tot / n + n))


def emit(name, value):
    print('inline constexpr double %s = %r;' % (name, float(value)))


def emit_array(name, values):
    print('inline constexpr double %s[] = {%s};' % (name, ', '.join(repr(float(v)) for v in values)))


def discrete_block(prefix, x, dist, points, probs):
    xs = sorted(x)
    n = len(xs)
    v, c = counts(x)
    emit(prefix + 'MeanLogLikelihood', sum(cc * dist.logpmf(vv) for vv, cc in zip(v, c)) / n)
    emit(prefix + 'Ks', ks_integer(lambda k: dist.cdf(k), x))
    fv = {vv: dist.cdf(vv) for vv in v}
    sv = {vv: dist.sf(vv) for vv in v}
    emit(prefix + 'Ad', anderson_darling([fv[a] for a in xs], [sv[a] for a in xs]))
    m, var, skew, kurt = dist.stats(moments='mvsk')
    emit_array(prefix + 'Moments', [m, var, skew, kurt])
    emit_array(prefix + 'Points', points)
    emit_array(prefix + 'Cdf', [dist.cdf(k) for k in points])
    emit_array(prefix + 'Sf', [dist.sf(k) for k in points])
    emit_array(prefix + 'Pmf', [dist.pmf(k) for k in points])
    emit_array(prefix + 'Probabilities', probs)
    emit_array(prefix + 'Percentiles', [dist.ppf(p) for p in probs])


# The program's own fit of the Johnson SU to these data (location, scale,
# gamma, delta), pinned: the values below are computed at it.
SU_FIT = (10.035866050539678, 3.0604500095221709, 1.1997471086752256, 0.80622550026149353)


def su_block(x):
    if SU_FIT is None:
        return
    xi, lam, g, d = (mpmath.mpf(v) for v in SU_FIT)

    def z(v):
        return g + d * mpmath.asinh((mpmath.mpf(v) - xi) / lam)

    def cdf(v):
        return mpmath.ncdf(z(v))

    def sf(v):
        return mpmath.ncdf(-z(v))

    def logpdf(v):
        u = (mpmath.mpf(v) - xi) / lam
        return (mpmath.log(d) - mpmath.log(lam) - mpmath.log(2 * mpmath.pi) / 2 - mpmath.log(1 + u * u) / 2 -
                z(v)**2 / 2)

    emit_array('kSuFit', SU_FIT)
    xs = sorted(x)
    n = len(xs)
    mpmath.mp.dps = 25
    zs = [z(v) for v in xs]
    F = [mpmath.ncdf(t) for t in zs]
    S = [mpmath.ncdf(-t) for t in zs]
    D = max(max(mpmath.mpf(i + 1) / n - F[i], F[i] - mpmath.mpf(i) / n) for i in range(n))
    emit('kSuKs', D)
    emit('kSuAd', anderson_darling(F, S))
    emit('kSuMeanLogLikelihood', mpmath.fsum(logpdf(v) for v in xs) / n)
    mpmath.mp.dps = 40
    xi, lam, g, d = (mpmath.mpf(v) for v in SU_FIT)
    w = mpmath.exp(1 / d**2)
    W = g / d
    t = w * mpmath.cosh(2 * W) + 1
    mean = xi - lam * mpmath.sqrt(w) * mpmath.sinh(W)
    var = lam**2 * (w - 1) * t / 2
    # The central moments by quadrature over the standard normal z, apart
    # from the closed forms of the mean and variance above.
    def central(k):
        return mpmath.quad(lambda t: (xi + lam * mpmath.sinh((t - g) / d) - mean)**k * mpmath.npdf(t),
                           [-mpmath.inf, -10, g, 10, mpmath.inf])

    m2 = central(2)
    assert abs(m2 / var - 1) < mpmath.mpf('1e-25')
    emit_array('kSuMoments', [mean, var, central(3) / m2**1.5, central(4) / m2**2 - 3])
    points = [-200.0, -20.0, 0.0, 5.0, 10.0, 12.0, 20.0]
    emit_array('kSuPoints', points)
    emit_array('kSuCdf', [cdf(v) for v in points])
    emit_array('kSuSf', [sf(v) for v in points])
    emit_array('kSuPdf', [mpmath.exp(logpdf(v)) for v in points])
    probs = [1e-6, 0.001, 0.05, 0.5, 0.95, 0.999, 1 - 1e-6]
    emit_array('kSuProbabilities', probs)
    emit_array('kSuPercentiles',
               [xi + lam * mpmath.sinh((mpmath.sqrt(2) * mpmath.erfinv(2 * mpmath.mpf(p) - 1) - g) / d)
                for p in probs])


def main():
    print('#pragma once')
    print('// Written by make_representable_models_oracles.py (SciPy %s, mpmath %s): do not edit.'
          % (__import__('scipy').__version__, mpmath.__version__))
    print('namespace kv::representable {')
    probs = [1e-6, 0.001, 0.05, 0.5, 0.95, 0.999, 1 - 1e-6]

    x = binomial_data()
    t = binomial_profile(x)
    p = sum(x) / len(x) / t
    emit('kBinomialSum', sum(x))
    emit('kBinomialTrials', t)
    emit('kBinomialP', p)
    d = stats.binom(t, p)
    discrete_block('kBinomial', x, d, [0, 200, 250, 300, 350, 400, t], probs)

    x = poisson_data()
    lam = sum(x) / len(x)
    emit('kPoissonSum', sum(x))
    emit('kPoissonLambda', lam)
    d = stats.poisson(lam)
    discrete_block('kPoisson', x, d, [0, 150, 200, 250, 300, 350, 2000], probs)

    x = nb_data()
    s = nb_profile(x)
    p = s / (s + sum(x) / len(x))
    emit('kNbSum', sum(x))
    emit('kNbSuccesses', s)
    emit('kNbP', p)
    d = stats.nbinom(s, p)
    discrete_block('kNb', x, d, [0, 500000, 1000000, 2000000, 3000000, 5000000, 1e7], probs)

    x = su_data()
    emit('kSuSum', math.fsum(x))
    # SciPy's maximum-likelihood fit from the generating values: the fit of
    # the program (least A² over location and scale) must do at least as well
    # by A².
    a, b, loc, scale = stats.johnsonsu.fit(x, 1.2, 0.8, loc=10, scale=3)
    ml = stats.johnsonsu(a, b, loc=loc, scale=scale)
    xs = np.sort(np.asarray(x))
    emit_array('kSuMlFit', [loc, scale, a, b])
    emit('kSuMlAd', anderson_darling(list(ml.cdf(xs)), list(ml.sf(xs))))
    su_block(x)
    print('} // namespace kv::representable')


if __name__ == '__main__':
    main()
