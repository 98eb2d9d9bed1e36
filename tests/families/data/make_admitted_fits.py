#!/usr/bin/python3
"""Data sets drawn from Beta and Pearson Type VI models of small and large
shapes, with independent maximum-likelihood fits (tests/families/AdmittedFitsTest.cpp).

Run once with Debian's python3-scipy (1.10) and python3-mpmath and commit the output:
    /usr/bin/python3 tests/families/data/make_admitted_fits.py > tests/families/data/admitted_fits.txt
CI does not run this script.

The draws come from scipy.stats with a fixed seed.  Each reference is
independent of the program's solvers:
  - beta shapes at given end points: the likelihood equations
    psi(a) - psi(a + b) = mean ln u, psi(b) - psi(a + b) = mean ln(1 - u)
    solved by mpmath.findroot at 40 digits, the mean logarithms formed at
    40 digits from the stored doubles (u = (x - lo)/(hi - lo) as the program
    forms it in double, which is exact for these end points); the start is
    scipy.stats.beta.fit with floc and fscale fixed, which agrees with the
    root to about 1e-4.  The data set on [-1, 0] is the negation of one drawn
    on [0, 1] (its values next to 0 keep every digit);
  - Pearson Type VI shapes at location 0 and a given scale: the same
    equations in Y = z/(1 + z), z = x/scale;
  - Pearson Type VI at location 0 with the scale estimated: the largest
    log-likelihood over the scale (mpmath golden-section search of the
    profile, the shapes solved at each scale as above) within the program's
    scale bracket [0.001, max(35 (max - min), 10)].
Line format (whitespace separated):
  case <name> <family> <lower-or-location> <upper-or-scale; 0 when estimated>
  ref <shape1> <shape2> [<scale>] <log-likelihood, summed>
  n <count>
  <count values, ascending, four a line>
"""
import sys
import mpmath as mp
import numpy as np
from scipy import stats

mp.mp.dps = 40
out = sys.stdout


def emit(name, family, p1, p2, ref, x):
    x = np.sort(np.asarray(x, dtype=float))
    out.write("case %s %s %r %r\n" % (name, family, float(p1), float(p2)))
    out.write("ref %s\n" % " ".join(mp.nstr(v, 20) for v in ref))
    out.write("n %d\n" % len(x))
    for i in range(0, len(x), 4):
        out.write(" ".join(repr(float(v)) for v in x[i:i + 4]) + "\n")


def shapes_from_logs(A, C, start):
    f = lambda a, b: [mp.digamma(a) - mp.digamma(a + b) - A, mp.digamma(b) - mp.digamma(a + b) - C]
    a, b = mp.findroot(f, (mp.mpf(start[0]), mp.mpf(start[1])), tol=mp.mpf(10) ** -30)
    return a, b


def beta_loglik(a, b, A, C, n, width):
    return n * ((a - 1) * A + (b - 1) * C - mp.log(mp.beta(a, b)) - mp.log(width))


# ---------------------------------------------------------------- beta, ends given
rng = np.random.default_rng(20261217)
for name, a, b in [("beta_005_2", 0.05, 2.0), ("beta_01_2", 0.1, 2.0), ("beta_005_05", 0.05, 0.5)]:
    x = stats.beta.rvs(a, b, size=1000, random_state=rng)
    assert x.min() > 0 and x.max() < 1
    sa, sb, _, _ = stats.beta.fit(x, floc=0, fscale=1)
    A = mp.fsum(mp.log(mp.mpf(v)) for v in x) / len(x)
    C = mp.fsum(mp.log(mp.mpf(float(1.0 - v))) for v in x) / len(x)
    ra, rb = shapes_from_logs(A, C, (sa, sb))
    emit(name, "beta", 0.0, 1.0, [ra, rb, beta_loglik(ra, rb, A, C, len(x), 1)], x)

# the mirror image: Beta(-1, 0, 2, 0.05) as the negation of Beta(0.05, 2) draws
y = stats.beta.rvs(0.05, 2.0, size=1000, random_state=rng)
x = -y
A = mp.fsum(mp.log(mp.mpf(float(v + 1.0))) for v in x) / len(x)  # u = x + 1, as rounded in double
C = mp.fsum(mp.log(mp.mpf(-float(v))) for v in x) / len(x)       # 1 - u = -x, exact
sa, sb, _, _ = stats.beta.fit(y, floc=0, fscale=1)
ra, rb = shapes_from_logs(A, C, (sb, sa))
emit("beta_2_005_mirror", "beta", -1.0, 0.0, [ra, rb, beta_loglik(ra, rb, A, C, len(x), 1)], x)


# ---------------------------------------------------------------- Pearson Type VI at location 0
def pearson_logs(x, scale):
    s = mp.mpf(scale)
    lz = [mp.log(mp.mpf(v) / s) for v in x]
    l1 = [mp.log(1 + mp.mpf(v) / s) for v in x]
    n = len(x)
    return (mp.fsum(lz) - mp.fsum(l1)) / n, -mp.fsum(l1) / n, mp.fsum(lz) / n, mp.fsum(l1) / n


def moment_start(y):
    m, v = np.mean(y), np.var(y)
    s = m * (1 - m) / v - 1
    return m * s, (1 - m) * s


def pearson_profile(x, scale):
    A, C, G, H = pearson_logs(x, scale)
    z = np.asarray(x) / float(scale)
    a1, a2 = shapes_from_logs(A, C, moment_start(z / (1 + z)))
    ll = len(x) * ((a1 - 1) * G - (a1 + a2) * H - mp.log(scale) - mp.log(mp.beta(a1, a2)))
    return a1, a2, ll


for name, a1, a2, scale in [("pearson6_1e4_1e5", 1e4, 1e5, 1.0), ("pearson6_2e5_3e5", 2e5, 3e5, 2.0)]:
    x = stats.betaprime.rvs(a1, a2, scale=scale, size=1000, random_state=rng)
    r1, r2, ll = pearson_profile(x, scale)
    emit(name + "_scale_given", "pearson6", 0.0, scale, [r1, r2, ll], x)
    # the scale estimated: golden section on the profile log-likelihood
    lo, hi = mp.mpf("0.001"), mp.mpf(max(35 * (x.max() - x.min()), 10.0))
    g = (mp.sqrt(5) - 1) / 2

    def negll(b):
        p1, p2, l = pearson_profile(x, b)
        return -l, p1, p2

    x1, x2 = hi - g * (hi - lo), lo + g * (hi - lo)
    f1, f2 = negll(x1), negll(x2)
    for _ in range(200):
        if f1[0] < f2[0]:
            hi, x2, f2 = x2, x1, f1
            x1 = hi - g * (hi - lo)
            f1 = negll(x1)
        else:
            lo, x1, f1 = x1, x2, f2
            x2 = lo + g * (hi - lo)
            f2 = negll(x2)
        if hi - lo < 1e-9 * hi:
            break
    best = min(f1, f2, key=lambda t: t[0])
    bscale = x1 if f1[0] < f2[0] else x2
    emit(name + "_scale_estimated", "pearson6", 0.0, 0.0, [best[1], best[2], bscale, -best[0]], x)
