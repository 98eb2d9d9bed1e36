#!/usr/bin/python3
"""Reference fits for the estimation solvers (tests/core/SolversTest.cpp).

Run once with Debian's python3-scipy (1.10) and commit the output:
    /usr/bin/python3 tests/core/data/make_solver_fits.py > tests/core/data/solver_fits.txt
CI does not run this script.

Each case holds a synthetic sample drawn with a fixed seed and the estimates of
an independent fit of the same model:
  - maximum-likelihood fits with scipy.stats <dist>.fit, polished by a tight
    Nelder-Mead where SciPy optimises numerically (the tests require our
    log-likelihood to be at least SciPy's minus 1e-6 per observation);
  - the gamma shape interval: the root of the moment-matched gamma equation,
    solved with scipy.special (psi, polygamma, gammaincinv) and brentq;
  - the Johnson percentile fit: the closed forms of Slifker and Shapiro,
    evaluated with scipy.stats.norm.cdf (ref: expected status, then the four
    outputs; SB end points that do not enclose the data give status 1).
Block format (whitespace separated):
  case <name> <kind> <fixed...>
  ref <estimates...>
  n <count>
  <count values, ascending>
"""
import sys
import numpy as np
from scipy import optimize, special, stats

out = sys.stdout


def polish(func, x0, args=(), disp=0):
    return optimize.fmin(func, x0, args=args, xtol=1e-13, ftol=1e-15, maxiter=200000,
                         maxfun=400000, disp=0)


def emit(name, kind, fixed, ref, x):
    x = np.sort(np.asarray(x, dtype=float))
    out.write("case %s %s %s\n" % (name, kind, " ".join(repr(float(v)) for v in fixed)))
    out.write("ref %s\n" % " ".join(repr(float(v)) for v in ref))
    out.write("n %d\n" % len(x))
    for i in range(0, len(x), 4):
        out.write(" ".join(repr(float(v)) for v in x[i:i + 4]) + "\n")


# ---------------------------------------------------------------- beta shapes
for name, a, b, n, seed in [("beta_2_5", 2.0, 5.0, 300, 11), ("beta_05_08", 0.5, 0.8, 200, 12),
                            ("beta_30_20", 30.0, 20.0, 500, 13), ("beta_1_1", 1.0, 1.0, 150, 14)]:
    x = stats.beta.rvs(a, b, size=n, random_state=np.random.default_rng(seed))
    fa, fb, _, _ = stats.beta.fit(x, floc=0, fscale=1)
    emit(name, "beta", [], [fa, fb], x)

# one beta shape given: psi(a) - psi(a + b) = mean ln x solved for a
for name, a, b, n, seed in [("beta_one_3_5", 3.0, 5.0, 250, 21), ("beta_one_04_2", 0.4, 2.0, 250, 22)]:
    x = stats.beta.rvs(a, b, size=n, random_state=np.random.default_rng(seed))
    fa, fb, _, _ = stats.beta.fit(x, fb=b, floc=0, fscale=1)
    emit(name, "betaone", [b], [fa], x)

# power function (beta with the second shape 1)
x = stats.powerlaw.rvs(2.5, size=200, random_state=np.random.default_rng(23))
(pa, _, _) = stats.powerlaw.fit(x, floc=0, fscale=1)
emit("power_25", "betaone", [1.0], [pa], x)

# ---------------------------------------------------------------- gamma shape
for name, k, theta, n, seed in [("gamma_03", 0.3, 2.0, 300, 31), ("gamma_25", 2.5, 1.5, 300, 32),
                                ("gamma_50", 50.0, 0.1, 400, 33), ("gamma_1e3", 1000.0, 3.0, 200, 34)]:
    x = stats.gamma.rvs(k, scale=theta, size=n, random_state=np.random.default_rng(seed))
    fk, _, fs = stats.gamma.fit(x, floc=0)
    emit(name, "gamma", [], [fk, fs], x)

# ---------------------------------------------------------------- gamma shape interval
def interval_equation(alpha, c, k, prob):
    t = special.psi(alpha * k) - special.psi(alpha) - np.log(k)
    u = t / (special.polygamma(1, alpha) - k * special.polygamma(1, alpha * k))
    v = t * u * k
    return u * c - special.gammaincinv(v, prob)


for name, k, n, seed in [("gint_25", 2.5, 60, 41), ("gint_07", 0.7, 200, 42), ("gint_12", 12.0, 25, 43)]:
    x = stats.gamma.rvs(k, size=n, random_state=np.random.default_rng(seed))
    c = n * np.log(np.mean(x)) - np.sum(np.log(x))
    fk, _, _ = stats.gamma.fit(x, floc=0)
    ends = []
    for prob in (0.05, 0.95):
        lo, hi = fk, fk
        while interval_equation(lo, c, n, prob) > 0:
            lo /= 2
        while interval_equation(hi, c, n, prob) < 0:
            hi *= 2
        ends.append(optimize.brentq(interval_equation, lo, hi, args=(c, n, prob), xtol=1e-14, rtol=1e-14))
    emit(name, "gammainterval", [0.05, 0.95], [fk, ends[0], ends[1]], x)

# ---------------------------------------------------------------- Cauchy
def cauchy_fits(x):
    m0 = np.median(x)
    s0 = (np.percentile(x, 75) - np.percentile(x, 25)) / 2
    both = stats.cauchy.fit(x, loc=m0, scale=s0, optimizer=polish)
    ls = stats.cauchy.fit(x, floc=m0, scale=s0, optimizer=polish)
    ll = stats.cauchy.fit(x, loc=m0, fscale=s0, optimizer=polish)
    return m0, s0, both, ls, ll


for name, loc, scale, n, seed in [("cauchy_a", 3.0, 2.0, 300, 51), ("cauchy_b", -1e4, 0.01, 250, 52),
                                  ("cauchy_c", 50.0, 1e5, 250, 53)]:
    x = stats.cauchy.rvs(loc, scale, size=n, random_state=np.random.default_rng(seed))
    m0, s0, both, ls, ll = cauchy_fits(x)
    emit(name + "_both", "cauchy", [1, 1, m0, s0], [both[0], both[1]], x)
    emit(name + "_scale", "cauchy", [0, 1, m0, s0], [m0, ls[1]], x)
    emit(name + "_loc", "cauchy", [1, 0, m0, s0], [ll[0], s0], x)

# ---------------------------------------------------------------- logistic
for name, loc, scale, n, seed in [("logistic_a", 10.0, 2.0, 300, 61), ("logistic_b", -0.5, 0.003, 200, 62),
                                  ("logistic_c", 1e4, 300.0, 400, 63)]:
    x = stats.logistic.rvs(loc, scale, size=n, random_state=np.random.default_rng(seed))
    both = stats.logistic.fit(x, optimizer=polish)
    given_scale = scale * 1.1
    given_loc = loc + 0.1 * scale
    ll = stats.logistic.fit(x, fscale=given_scale, optimizer=polish)
    ls = stats.logistic.fit(x, floc=given_loc, optimizer=polish)
    emit(name + "_both", "logistic", [1, 1, 0, 0], [both[0], both[1]], x)
    emit(name + "_loc", "logistic", [1, 0, 0, given_scale], [ll[0], given_scale], x)
    emit(name + "_scale", "logistic", [0, 1, given_loc, 0], [given_loc, ls[1]], x)

# ---------------------------------------------------------------- Weibull shape (location 0)
for name, c, scale, n, seed in [("weibull_07", 0.7, 3.0, 300, 71), ("weibull_2", 2.0, 0.05, 300, 72),
                                ("weibull_8", 8.0, 1e3, 300, 73), ("weibull_35", 3.5, 1.0, 40, 74)]:
    x = stats.weibull_min.rvs(c, scale=scale, size=n, random_state=np.random.default_rng(seed))
    fc, _, fs = stats.weibull_min.fit(x, floc=0, optimizer=polish)
    emit(name + "_both", "weibull", [0], [fc, fs], x)
    given = scale * 0.9
    gc, _, _ = stats.weibull_min.fit(x, floc=0, fscale=given, optimizer=polish)
    emit(name + "_shape", "weibull", [given], [gc, given], x)

# ---------------------------------------------------------------- Johnson percentile fit
Z = (-1.572, -0.524, 0.524, 1.572)


def percentiles(x):
    n = len(x)
    xs = np.concatenate(([-1.1e99], np.sort(x), [1.1e99]))  # 1-based with the sentinels
    res = []
    for z in Z:
        h = stats.norm.cdf(z) * n + 0.5
        i = int(np.floor(h))
        f = h - i
        res.append((1 - f) * xs[i] + f * xs[i + 1])
    return res


def johnson_fit(x):
    xm, xl, xu, xp = percentiles(x)
    m, l, p = xp - xu, xl - xm, xu - xl
    M, N = m / p, l / p
    if M * N > 1:
        v = np.sqrt(M * N - 1)
        delta = 1.048 / np.arccosh((M + N) / 2)
        gamma = delta * np.arcsinh((N - M) / (2 * v))
        lam = 2 * p * v / ((M + N - 2) * np.sqrt(M + N + 2))
        xi = (xl + xu) / 2 + p * (N - M) / (2 * (M + N - 2))
        return "SU", [0, xi, lam, gamma, delta]
    P, Q = p / m, p / l
    w = (1 + P) * (1 + Q)
    delta = 0.524 / np.arccosh(np.sqrt(w) / 2)
    gamma = delta * np.arcsinh((Q - P) * np.sqrt(w - 4) / (2 * (P * Q - 1)))
    lam = p * np.sqrt((w - 2) ** 2 - 4) / (P * Q - 1)
    xi = (xl + xu) / 2 - lam / 2 + p * (Q - P) / (2 * (P * Q - 1))
    inside = xi < np.min(x) and xi + lam > np.max(x)
    return "SB", [0 if inside else 1, xi, xi + lam, gamma, delta]


for name, dist, n, seed in [("johnson_su", stats.johnsonsu(1.2, 0.9, loc=5.0, scale=2.0), 400, 81),
                            ("johnson_sb", stats.johnsonsb(0.0, 0.5, loc=-2.0, scale=6.0), 200, 83),
                            ("johnson_sb_open", stats.johnsonsb(0.5, 1.3, loc=-2.0, scale=6.0), 400, 82),
                            ("johnson_su_small", stats.johnsonsu(-0.7, 1.1, loc=0.0, scale=0.01), 30, 83),
                            ("johnson_sb_wide", stats.johnsonsb(-0.3, 0.6, loc=100.0, scale=50.0), 300, 84)]:
    x = dist.rvs(size=n, random_state=np.random.default_rng(seed))
    kind, ref = johnson_fit(x)
    emit(name, "johnson" + kind, [], ref, x)
