#!/usr/bin/python3
# Rows of FarRoadSweepTest.cpp: every continuous family's lower and upper
# percentiles at probabilities from 1e-300 to 1 - 1e-16, at large and extreme
# admitted parameters and at the mirror images the families have (Beta and
# Johnson SB with the ends and shapes swapped, Johnson SU with xi and gamma
# negated, Extreme Value A against B, the triangular with its mode
# mirrored), with F and S at each percentile as a double holds it.  Made
# once with mpmath (Debian python3-mpmath) at 60 digits (the inverse
# Gaussian's tails at 400, whose two terms cancel far out) and written into
# the test; not run by CI.  The whole run takes about 40 minutes (the gamma
# shapes of 5e7 and 1e8 most of it); names or case indices print those
# cases' rows alone:
#   /usr/bin/python3 make_far_road_sweep.py > rows.txt
#   /usr/bin/python3 make_far_road_sweep.py Gamma 36 > rows.txt
# Row: {case, p, lower, F(lower), S(lower), upper, F(upper), S(upper)} with
# F(lower) = p and S(upper) = p, every value the true one rounded to a
# double: 0 or the end where it lies nearer to the end than the doubles next
# to it, +-inf beyond the largest double.  The percentiles are found in
# mpmath on the tail itself (bisection in the logarithm of the standard
# variable, then the Illinois method, where no closed form exists), F and S
# taken at the double that holds the percentile.
import sys

from mpmath import (mp, mpf, exp, log, log1p, expm1, sqrt, pi, sinh, asinh, atan, tan, loggamma, gammainc,
                    erfc, inf, ninf, findroot)

mp.dps = 60

PROBS = ["1e-300", "1e-200", "1e-100", "1e-30", "1e-10", "1e-3", "0.5", "0.999", "0.9999999999",
         "0.9999999999999999"]
P_DOUBLE = [float(p) for p in PROBS]  # the doubles the test passes


def Phi(z):
    if z < -10 ** 8:  # the asymptotic series, beyond where mpmath's erfc gives up
        return exp(-z * z / 2) / (-z * sqrt(2 * pi)) * (1 - 1 / z ** 2 + 3 / z ** 4)
    if z > 10 ** 8:
        return 1 - Phi(-z)
    return erfc(-z / sqrt(2)) / 2


def norm_q(p):
    """z with Phi(z) = p, from the smaller side, by bisection in z."""
    if p == mpf(1) / 2:
        return mpf(0)
    if p > mpf(1) / 2:
        return -norm_q(1 - p)
    lo, hi = mpf(-60), mpf(0)
    for _ in range(260):
        mid = (lo + hi) / 2
        if Phi(mid) > p:
            hi = mid
        else:
            lo = mid
    return (lo + hi) / 2


BIG = mpf(10) ** 12


def solve_log(tail, p, increasing, lo=-2000, hi=2000):
    """u = ln t with tail(t) = p, tail monotone in t > 0, by bisection in u;
    beyond the bracket the end (t = 0 or t = inf)."""
    lo, hi = mpf(lo), mpf(hi)
    lp = log(p)

    def above(u):
        v = tail(exp(u))
        lv = log(v) if v > 0 else -BIG
        return (lv > lp) == increasing

    if above(lo):
        return ninf
    if not above(hi):
        return inf
    while hi - lo > mpf(10) ** -3:
        mid = (lo + hi) / 2
        if above(mid):
            hi = mid
        else:
            lo = mid

    # Then the Illinois method on ln tail - ln p, from the bracket.
    def g(u):
        v = tail(exp(u))
        return (log(v) if v > 0 else -BIG) - lp
    u = findroot(g, (lo, hi), solver="illinois", tol=mpf(10) ** -50, maxsteps=200, verify=False)
    if lo <= u <= hi and abs(g(u)) <= mpf(10) ** -45 * (1 + abs(lp)):
        return u
    while hi - lo > mpf(10) ** -40:  # where the steps did not settle: halving alone
        mid = (lo + hi) / 2
        if above(mid):
            hi = mid
        else:
            lo = mid
    return (lo + hi) / 2


def gamma_series_p(a, x):
    term, total, k = mpf(1), mpf(1), 1
    while term > mpf(10) ** -65 * total:
        term *= x / (a + k)
        total += term
        k += 1
    return exp(a * log(x) - x - loggamma(a + 1)) * total


def gamma_fraction_q(a, x):
    tiny = mpf(10) ** -600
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
        if abs(step - 1) < mpf(10) ** -65:
            break
    return exp(a * log(x) - x - loggamma(a)) * h


def gamma_pq(a):
    """P(a, z) and Q(a, z), each tail kept relative."""
    a = mpf(a)
    if a < 1000:
        return (lambda z: gammainc(a, 0, z, regularized=True), lambda z: gammainc(a, z, inf, regularized=True))

    def P(z):
        if z == 0:
            return mpf(0)
        return gamma_series_p(a, z) if z < a + 1 else 1 - gamma_fraction_q(a, z)

    def Q(z):
        if z == 0:
            return mpf(1)
        return gamma_fraction_q(a, z) if z >= a + 1 else 1 - gamma_series_p(a, z)
    return P, Q


def beta_cf(a, b, x):
    """I_x(a, b) by its continued fraction (modified Lentz), for x below
    (a + 1)/(a + b + 2), where it converges within about sqrt(min(a, b))
    steps; mpmath's own hypergeometric series gives up at shapes of 1e6."""
    tiny = mpf(10) ** -600
    c, dd = mpf(1), 1 - (a + b) * x / (a + 1)
    dd = 1 / (tiny if abs(dd) < tiny else dd)
    h = dd
    m = 1
    while True:
        for num in (m * (b - m) * x / ((a + 2 * m - 1) * (a + 2 * m)),
                    -(a + m) * (a + b + m) * x / ((a + 2 * m) * (a + 2 * m + 1))):
            dd = 1 + num * dd
            dd = 1 / (tiny if abs(dd) < tiny else dd)
            c = 1 + num / c
            c = tiny if abs(c) < tiny else c
            h *= dd * c
        if abs(dd * c - 1) < mpf(10) ** -65:
            break
        m += 1
    lbeta = loggamma(a) + loggamma(b) - loggamma(a + b)
    return exp(a * log(x) + b * log1p(-x) - lbeta) * h / a


def betainc_reg(a, b, x, y=None):
    """I_x(a, b), each side from the fraction that converges there; y = 1 -
    x where the caller holds it to its own relative accuracy."""
    a, b, x = mpf(a), mpf(b), mpf(x)
    y = 1 - x if y is None else mpf(y)
    if x <= 0:
        return mpf(0)
    if y <= 0:
        return mpf(1)
    if x < (a + 1) / (a + b + 2):
        return beta_cf(a, b, x)
    return 1 - beta_cf(b, a, y)


class Law:
    """x = loc + scale t for a positive (or, with lower=-inf, real) standard
    variable t with tails F(t), S(t); quantiles qf(p), qs(p) of t in closed
    form or by the search."""

    def __init__(self, F, S, loc=0, scale=1, qf=None, qs=None, real=False, top=None):
        self.F, self.S = F, S
        self.loc, self.scale = mpf(loc), mpf(scale)
        self.qf, self.qs, self.real, self.top = qf, qs, real, top

    def t(self, x):
        return (mpf(x) - self.loc) / self.scale

    def cdf(self, x):
        if abs(x) == float("inf"):
            return mpf(0) if x < 0 else mpf(1)
        t = self.t(x)
        if not self.real and t <= 0:
            return mpf(0)
        if self.top is not None and t >= self.top:
            return mpf(1)
        return self.F(t)

    def sf(self, x):
        if abs(x) == float("inf"):
            return mpf(1) if x < 0 else mpf(0)
        t = self.t(x)
        if not self.real and t <= 0:
            return mpf(1)
        if self.top is not None and t >= self.top:
            return mpf(0)
        return self.S(t)

    def lower(self, p):
        if self.qf:
            t = self.qf(p)
        else:
            t = exp(solve_log(self.F, p, True))
        return self.loc + self.scale * t

    def upper(self, p):
        if self.qs:
            t = self.qs(p)
        else:
            t = exp(solve_log(self.S, p, False))
        return self.loc + self.scale * t


def closed_pos(F, S, qf, qs):
    return lambda loc, scale: Law(F, S, loc, scale, qf, qs)


def gamma_law(loc, scale, a):
    P, Q = gamma_pq(a)
    return Law(P, Q, loc, scale)


def pearson5_law(loc, scale, a):
    P, Q = gamma_pq(a)
    return Law(lambda t: Q(1 / t), lambda t: P(1 / t), loc, scale)


def beta_prime_law(loc, scale, a1, a2):
    a1, a2 = mpf(a1), mpf(a2)
    F = lambda t: betainc_reg(a1, a2, t / (1 + t), 1 / (1 + t))
    S = lambda t: betainc_reg(a2, a1, 1 / (1 + t), t / (1 + t))
    return Law(F, S, loc, scale)


def ig_tails(phi):
    """F and S of the inverse Gaussian of mean 1 and shape phi; the two
    terms of S cancel far out, so at 400 digits."""
    phi = mpf(phi)

    def F(y):
        with mp.workdps(400):
            y = mpf(y)
            s = sqrt(phi / y)
            return +(Phi((y - 1) * s) + exp(2 * phi) * Phi(-(y + 1) * s))

    def S(y):
        with mp.workdps(400):
            y = mpf(y)
            s = sqrt(phi / y)
            return +(Phi(-(y - 1) * s) - exp(2 * phi) * Phi(-(y + 1) * s))
    return F, S


def ig_law(loc, mean, lam):
    F, S = ig_tails(mpf(lam) / mpf(mean))
    return Law(F, S, loc, mean)


def random_walk_law(loc, s, k):
    # X - loc = 1/W, W inverse Gaussian of mean s and shape k: W = s Y with
    # Y of mean 1 and shape k/s, so X = loc + (1/s) (1/Y).
    F, S = ig_tails(mpf(k) / mpf(s))
    return Law(lambda t: S(1 / t), lambda t: F(1 / t), loc, 1 / mpf(s))


def weibull_law(loc, scale, a):
    a = mpf(a)
    return Law(lambda t: -expm1(-t ** a), lambda t: exp(-t ** a), loc, scale,
               lambda p: (-log1p(-p)) ** (1 / a), lambda p: (-log(p)) ** (1 / a))


def inverted_weibull_law(loc, scale, a):
    a = mpf(a)
    return Law(lambda t: exp(-t ** -a), lambda t: -expm1(-t ** -a), loc, scale,
               lambda p: (-log(p)) ** (-1 / a), lambda p: (-log1p(-p)) ** (-1 / a))


def lognormal_law(loc, mu, sigma):
    mu, sigma = mpf(mu), mpf(sigma)
    return Law(lambda t: Phi((log(t) - mu) / sigma), lambda t: Phi(-(log(t) - mu) / sigma), loc, 1,
               lambda p: exp(mu + sigma * norm_q(p)), lambda p: exp(mu - sigma * norm_q(p)))


def log_laplace_law(loc, scale, a):
    a = mpf(a)
    F = lambda t: t ** a / 2 if t <= 1 else 1 - t ** -a / 2
    S = lambda t: 1 - t ** a / 2 if t <= 1 else t ** -a / 2
    qf = lambda p: (2 * p) ** (1 / a) if p <= mpf(1) / 2 else (2 * (1 - p)) ** (-1 / a)
    return Law(F, S, loc, scale, qf, lambda p: qf(1 - p) if p > mpf(1) / 2 else (2 * p) ** (-1 / a))


def log_logistic_law(loc, scale, a):
    a = mpf(a)
    return Law(lambda t: 1 / (1 + t ** -a), lambda t: 1 / (1 + t ** a), loc, scale,
               lambda p: (p / (1 - p)) ** (1 / a), lambda p: ((1 - p) / p) ** (1 / a))


def pareto_law(theta, a):
    a = mpf(a)
    F = lambda t: -expm1(-a * log(t)) if t >= 1 else mpf(0)
    S = lambda t: t ** -a if t >= 1 else mpf(1)
    return Law(F, S, 0, theta, lambda p: (1 - p) ** (-1 / a), lambda p: p ** (-1 / a))


def exponential_law(loc, scale):
    return Law(lambda t: -expm1(-t), lambda t: exp(-t), loc, scale, lambda p: -log1p(-p), lambda p: -log(p))


# The families on the whole line: x = loc + scale z.
def real_law(F, S, loc, scale, qf, qs):
    return Law(F, S, loc, scale, qf, qs, real=True)


def normal_law(mu, sigma):
    return real_law(Phi, lambda z: Phi(-z), mu, sigma, norm_q, lambda p: -norm_q(p))


def laplace_law(mu, b):
    F = lambda z: exp(z) / 2 if z <= 0 else 1 - exp(-z) / 2
    qf = lambda p: log(2 * p) if p <= mpf(1) / 2 else -log(2 * (1 - p))
    return real_law(F, lambda z: F(-z), mu, b, qf, lambda p: -qf(p))


def logistic_law(mu, b):
    F = lambda z: 1 / (1 + exp(-z))
    qf = lambda p: log(p / (1 - p))
    return real_law(F, lambda z: F(-z), mu, b, qf, lambda p: -qf(p))


def cauchy_law(mu, s):
    F = lambda z: atan(1 / -z) / pi if z < 0 else 1 - atan(1 / z) / pi if z > 0 else mpf(1) / 2
    qf = lambda p: -1 / tan(pi * p) if p <= mpf(1) / 2 else 1 / tan(pi * (1 - p))
    return real_law(F, lambda z: F(-z), mu, s, qf, lambda p: -qf(p))


def ev_law(a, b, direction):
    # A: F = 1 - exp(-e^z); B the mirror image, z = (a - x)/b.
    FA = lambda z: -expm1(-exp(z))
    SA = lambda z: exp(-exp(z))
    qfA = lambda p: log(-log1p(-p))
    qsA = lambda p: log(-log(p))
    if direction > 0:
        return real_law(FA, SA, a, b, qfA, qsA)
    return real_law(lambda z: SA(-z), lambda z: FA(-z), a, b, lambda p: -qsA(p), lambda p: -qfA(p))


def johnson_su_law(xi, lam, g, d):
    g, d = mpf(g), mpf(d)
    F = lambda v: Phi(g + d * asinh(v))
    S = lambda v: Phi(-(g + d * asinh(v)))
    return real_law(F, S, xi, lam, lambda p: sinh((norm_q(p) - g) / d), lambda p: sinh((-norm_q(p) - g) / d))


def student_law(nu):
    nu = mpf(nu)
    # The tail beyond |t|: I_{nu/(nu + t^2)}(nu/2, 1/2)/2.
    tail = lambda t: betainc_reg(nu / 2, mpf(1) / 2, nu / (nu + t * t), t * t / (nu + t * t)) / 2
    F = lambda z: tail(-z) if z < 0 else 1 - tail(z)
    far = lambda p: exp(solve_log(tail, p, False))
    qf = lambda p: -far(p) if p <= mpf(1) / 2 else far(1 - p)
    return real_law(F, lambda z: F(-z), 0, 1, qf, lambda p: -qf(p))


def exp_power_law(mu, s, pw):
    s, pw = mpf(s), mpf(pw)
    h = pw / 2
    P, Q = gamma_pq(h)
    # The tail beyond mu + d: Q(h, d^(2/p)/(2 s))/2.
    tail = lambda d: Q(exp(log(d) * 2 / pw) / (2 * s)) / 2 if d > 0 else mpf(1) / 2
    F = lambda z: tail(-z) if z < 0 else 1 - tail(z)
    far = lambda p: exp(solve_log(tail, p, False, -800, 800 * pw + 800)) if p < mpf(1) / 2 else mpf(0)
    qf = lambda p: -far(p) if p <= mpf(1) / 2 else far(1 - p)
    return real_law(F, lambda z: F(-z), mu, 1, qf, lambda p: -qf(p))


# The bounded families on [a, b]: u = (x - a)/(b - a), each tail from its
# own end (v = (b - x)/(b - a) for the upper).
class Bounded:
    def __init__(self, a, b, F, S, qf, qs):
        """F(u), S(v) the tails; qf(p) = u with F = p, qs(p) = v with S = p."""
        self.a, self.b = mpf(a), mpf(b)
        self.F, self.S, self.qf, self.qs = F, S, qf, qs

    def cdf(self, x):
        x = mpf(x)
        if x <= self.a:
            return mpf(0)
        if x >= self.b:
            return mpf(1)
        u, v = (x - self.a) / (self.b - self.a), (self.b - x) / (self.b - self.a)
        # Each tail from its own end unless it is the larger one (1 - T
        # would round a tail of 1e-300 away).
        if u <= v:
            fu = self.F(u)
            return fu if fu <= mpf(1) / 2 else 1 - self.S(v)
        sv = self.S(v)
        return 1 - sv if sv <= mpf(1) / 2 else self.F(u)

    def sf(self, x):
        x = mpf(x)
        if x <= self.a:
            return mpf(1)
        if x >= self.b:
            return mpf(0)
        u, v = (x - self.a) / (self.b - self.a), (self.b - x) / (self.b - self.a)
        if v <= u:
            sv = self.S(v)
            return sv if sv <= mpf(1) / 2 else 1 - self.F(u)
        fu = self.F(u)
        return 1 - fu if fu <= mpf(1) / 2 else self.S(v)

    def lower(self, p):
        if p <= mpf(1) / 2:
            return self.a + (self.b - self.a) * self.qf(p)
        return self.b - (self.b - self.a) * self.qs(1 - p)

    def upper(self, p):
        if p <= mpf(1) / 2:
            return self.b - (self.b - self.a) * self.qs(p)
        return self.a + (self.b - self.a) * self.qf(1 - p)


def beta_law(a, b, s1, s2):
    s1, s2 = mpf(s1), mpf(s2)
    F = lambda u: betainc_reg(s1, s2, u)
    S = lambda v: betainc_reg(s2, s1, v)
    qf = lambda p: exp(solve_log(lambda t: F(min(t, 1)), p, True, -800, 0))
    qs = lambda p: exp(solve_log(lambda t: S(min(t, 1)), p, True, -800, 0))
    return Bounded(a, b, F, S, qf, qs)


def power_law(a, b, s, one=1):
    s = mpf(s)
    F = lambda u: u ** s
    S = lambda v: -expm1(s * log1p(-v))
    return Bounded(a, b, F, S, lambda p: p ** (1 / s), lambda p: -expm1(log1p(-p) / s))


def uniform_law(a, b):
    return Bounded(a, b, lambda u: u, lambda v: v, lambda p: p, lambda p: p)


def triangular_law(a, b, m):
    a, b, m = mpf(a), mpf(b), mpf(m)
    c = (m - a) / (b - a)
    F = lambda u: u * u / c if u <= c else 1 - (1 - u) ** 2 / (1 - c)
    S = lambda v: v * v / (1 - c) if v <= 1 - c else 1 - (1 - v) ** 2 / c
    qf = lambda p: sqrt(p * c) if p <= c else 1 - sqrt((1 - p) * (1 - c))
    qs = lambda p: sqrt(p * (1 - c)) if p <= 1 - c else 1 - sqrt((1 - p) * c)
    return Bounded(a, b, F, S, qf, qs)


def johnson_sb_law(a, b, g, d):
    g, d = mpf(g), mpf(d)
    # Z = g + d ln(u/v): F = Phi(Z), S = Phi(-Z); u = 1/(1 + e^-c), c = (z - g)/d.
    F = lambda u: Phi(g + d * (log(u) - log1p(-u)))
    S = lambda v: Phi(-(g + d * (log1p(-v) - log(v))))
    qf = lambda p: 1 / (1 + exp(-(norm_q(p) - g) / d))
    qs = lambda p: 1 / (1 + exp((-norm_q(p) - g) / d))
    return Bounded(a, b, F, S, qf, qs)


# {family, stored parameters, law of those parameters}.  Shapes near the ends the check admits,
# scales 1e-50 and 1e50, locations +-1e9; mirror images beside their
# originals.
CASES = [
    ("Beta", (0, 1, 0.05, 1e3), beta_law),
    ("Beta", (-1, 0, 1e3, 0.05), beta_law),
    ("Beta", (0, 1e-50, 0.5, 4e6), beta_law),
    ("Beta", (-1e-50, 0, 4e6, 0.5), beta_law),
    ("JohnsonSB", (1e9, 1e50, 3, 0.05), johnson_sb_law),
    ("JohnsonSB", (-1e50, -1e9, -3, 0.05), johnson_sb_law),
    ("JohnsonSB", (0, 1e-50, 20, 1e3), johnson_sb_law),
    ("JohnsonSB", (-1e-50, 0, -20, 1e3), johnson_sb_law),
    ("PowerFunction", (0, 1e50, 0.05, 1), power_law),
    ("PowerFunction", (-1e9, 1e9, 1e3, 1), power_law),
    ("Uniform", (-1e9, 1e50), uniform_law),
    ("Uniform", (1e9, 1000000000.000001), uniform_law),
    ("Triangular", (0, 1e-50, 1e-53), triangular_law),
    ("Triangular", (-1e-50, 0, -1e-53), triangular_law),
    ("Triangular", (-1e9, 1e50, 1e50), triangular_law),
    ("Erlang", (1e9, 1e-50, 1e6), gamma_law),
    ("Erlang", (0, 1e50, 1), gamma_law),
    ("Exponential", (-1e9, 1e50), exponential_law),
    ("Exponential", (0, 1e-50), exponential_law),
    ("Gamma", (0, 1e-50, 1e-3), gamma_law),
    ("Gamma", (-1e9, 1e50, 1e3), gamma_law),
    ("Gamma", (1e9, 1, 1e8), gamma_law),
    ("Gamma", (0, 1e50, 0.05), gamma_law),
    ("InverseGaussian", (0, 1e-50, 1e-53), ig_law),
    ("InverseGaussian", (-1e9, 1e50, 1e53), ig_law),
    ("InvertedWeibull", (0, 1e-50, 0.05), inverted_weibull_law),
    ("InvertedWeibull", (1e9, 1e50, 50), inverted_weibull_law),
    ("Lognormal", (0, -700, 4), lognormal_law),
    ("Lognormal", (-1e9, 600, 4), lognormal_law),
    ("Lognormal", (1e9, 0, 0.02), lognormal_law),
    ("LogLaplace", (0, 1e-50, 0.05), log_laplace_law),
    ("LogLaplace", (1e9, 1e50, 50), log_laplace_law),
    ("LogLogistic", (0, 1e-50, 0.05), log_logistic_law),
    ("LogLogistic", (1e9, 1e50, 50), log_logistic_law),
    ("Pareto", (1e-50, 0.05), pareto_law),
    ("Pareto", (1e50, 50), pareto_law),
    ("PearsonV", (0, 1e-50, 0.05), pearson5_law),
    ("PearsonV", (1e9, 1e50, 1e8), pearson5_law),
    ("PearsonVI", (0, 1e-50, 0.05, 1e3), beta_prime_law),
    ("PearsonVI", (-1e9, 1e50, 1e3, 0.5), beta_prime_law),
    ("RandomWalk", (0, 1e-50, 1e-53), random_walk_law),
    ("RandomWalk", (0, 1e50, 1e53), random_walk_law),
    ("Rayleigh", (1e9, 1e-50, 2), weibull_law),
    ("Rayleigh", (0, 1e50, 2), weibull_law),
    ("Wald", (-1e9, 1, 1e-3), ig_law),
    ("Wald", (0, 1, 1e11), ig_law),
    ("Weibull", (0, 1e-50, 0.05), weibull_law),
    ("Weibull", (1e9, 1e50, 50), weibull_law),
    ("ChiSquare", (0, 2, 5e-4), gamma_law),
    ("ChiSquare", (-1e9, 2, 5e7), gamma_law),
    ("F", (0, 1e6, 0.5, 5e5), beta_prime_law),
    ("F", (0, 1e-6, 5e5, 0.5), beta_prime_law),
    ("ExtremeValueA", (0, 1e-50), lambda a, b: ev_law(a, b, 1)),
    ("ExtremeValueB", (0, 1e-50), lambda a, b: ev_law(a, b, -1)),
    ("ExtremeValueA", (1e9, 1), lambda a, b: ev_law(a, b, 1)),
    ("ExtremeValueB", (-1e9, 1), lambda a, b: ev_law(a, b, -1)),
    ("ExtremeValueA", (0, 1e50), lambda a, b: ev_law(a, b, 1)),
    ("ExtremeValueB", (0, 1e50), lambda a, b: ev_law(a, b, -1)),
    ("JohnsonSU", (1e9, 1e-50, 10, 0.05), johnson_su_law),
    ("JohnsonSU", (-1e9, 1e-50, -10, 0.05), johnson_su_law),
    ("JohnsonSU", (0, 1e50, -5, 50), johnson_su_law),
    ("JohnsonSU", (0, 1e50, 5, 50), johnson_su_law),
    ("Laplace", (0, 1e-50), laplace_law),
    ("Laplace", (1e9, 1), laplace_law),
    ("Laplace", (0, 1e50), laplace_law),
    ("Logistic", (0, 1e-50), logistic_law),
    ("Logistic", (-1e9, 1), logistic_law),
    ("Logistic", (0, 1e50), logistic_law),
    ("Normal", (0, 1e-50), normal_law),
    ("Normal", (1e9, 1), normal_law),
    ("Normal", (0, 1e50), normal_law),
    ("ExponentialPower", (0, 1e-50, 0.1), exp_power_law),
    ("ExponentialPower", (0, 1e50, 8), exp_power_law),
    ("StudentT", (1,), student_law),
    ("StudentT", (3,), student_law),
    ("StudentT", (1000000,), student_law),
    ("Error", (0, 1e-50), normal_law),
    ("Error", (0, 1e50), normal_law),
    ("Cauchy", (1e9, 1e-50), cauchy_law),
    ("Cauchy", (-1e9, 1e50), cauchy_law),
    # Standard roots below the smallest double that the scale brings back:
    # the gamma's w near 1e-353 at 1e-30, times 1e50; the Pearson Type V's
    # 1e-50/w.
    ("Gamma", (0, 1e50, 0.085), gamma_law),
    ("PearsonV", (0, 1e-50, 0.085), pearson5_law),
]


def d(v):
    """the double nearest v ('kInf' beyond the largest)."""
    f = float(v)
    if f == float("inf"):
        return "kInf"
    if f == -float("inf"):
        return "-kInf"
    return repr(f) if f != 0 else "0.0"


def main(only):
    if not only:
        for name, ps, make in CASES:
            print("    {FC::%s, {%s}}," % (name, ", ".join(repr(float(x)) for x in ps)))
    for k, (name, ps, make) in enumerate(CASES):
        if only and name not in only and str(k) not in only:
            continue
        law = make(*[mpf(x) for x in ps])
        print("    // %s {%s}" % (name, ", ".join(repr(float(x)) for x in ps)))
        for p in P_DOUBLE:
            pm = mpf(p)  # the double itself
            lo, up = float(law.lower(pm)), float(law.upper(pm))
            cells = [d(lo), d(law.cdf(lo)), d(law.sf(lo)), d(up), d(law.cdf(up)), d(law.sf(up))]
            print("    {%d, %s, %s}," % (k, repr(p), ", ".join(cells)))
        sys.stdout.flush()


if __name__ == "__main__":
    main(sys.argv[1:])
