#!/usr/bin/python3
# Oracle values of the task-time derivation in TaskTimeRulesTest.cpp, made
# once with mpmath (Debian python3-mpmath) at 40 digits and written into the
# test.  Not run by CI.
#   /usr/bin/python3 make_task_time_oracles.py
#
# Weibull: the shape s > 1 solving ((s - 1)/(s L))^(1/s) = (m - a)/(x - a),
# L = -ln(1 - p), and the scale (x - a)/L^(1/s); the model's mode is then
# a + scale ((s - 1)/s)^(1/s) = m and its p-quantile x.
# Lognormal: sigma > 0 solving sigma^2 + z sigma = ln((x - a)/(m - a)) with
# z the exact standard normal p-quantile, and mu = ln(m - a) + sigma^2.
# Besides scale and shape the quantiles at 0.001, 0.5 and 0.999 are written.
from mpmath import mp, mpf, log, exp, findroot, sqrt, erfinv

mp.dps = 40

def weibull(a, m, x, p):
    a, m, x, p = mpf(a), mpf(m), mpf(x), mpf(p)
    L = -log(1 - p)
    r = (m - a) / (x - a)
    # h(s) = ln((s - 1)/(s L))/s - ln r rises from -inf at 1 to 0: bisect.
    h = lambda s: log((s - 1) / (s * L)) / s - log(r)
    lo, hi = mpf(1), mpf(2)
    while h(hi) < 0:
        hi *= 2
    for _ in range(400):
        mid = (lo + hi) / 2
        if h(mid) < 0:
            lo = mid
        else:
            hi = mid
    s = (lo + hi) / 2
    scale = (x - a) / L ** (1 / s)
    q = lambda u: a + scale * (-log(1 - mpf(u))) ** (1 / s)
    return scale, s, [q(u) for u in ("0.001", "0.5", "0.999")]

def lognormal(a, m, x, p):
    a, m, x, p = mpf(a), mpf(m), mpf(x), mpf(p)
    z = sqrt(2) * erfinv(2 * p - 1)
    c = log((x - a) / (m - a))
    sigma = (sqrt(z * z + 4 * c) - z) / 2
    mu = log(m - a) + sigma ** 2
    q = lambda u: a + exp(mu + sigma * sqrt(2) * erfinv(2 * mpf(u) - 1))
    return mu, sigma, [q(u) for u in ("0.001", "0.5", "0.999")]

CASES = [
    ("0, 300, 1000, 0.9", 0, 300, 1000, "0.9"),
    ("0, 300, 1000, 0.95", 0, 300, 1000, "0.95"),
    ("0, 300, 1000, 0.99", 0, 300, 1000, "0.99"),
    ("40, 55, 90, 0.95", 40, 55, 90, "0.95"),
    ("0, 0.1, 1000, 0.9", 0, "0.1", 1000, "0.9"),
    ("10, 20, 1000, 0.9", 10, 20, 1000, "0.9"),
    ("-5, 2, 3, 0.99", -5, 2, 3, "0.99"),
    ("0, 999, 1000, 0.9", 0, 999, 1000, "0.9"),
    ("1e-3, 2.5e-3, 4e-2, 0.95", "1e-3", "2.5e-3", "4e-2", "0.95"),
    ("1e6, 1.2e6, 9e6, 0.99", "1e6", "1.2e6", "9e6", "0.99"),
]

def f(v):
    return mp.nstr(v, 17, min_fixed=-30, max_fixed=30)

print("// a, m, x, p, {Weibull scale, shape, {quantiles at 0.001, 0.5, 0.999}}, {lognormal mu, sigma, {...}}")
for label, a, m, x, p in CASES:
    parts = []
    for fn in (weibull, lognormal):
        scale, shape, qs = fn(a, m, x, p)
        parts.append(f"{{{f(scale)}, {f(shape)}, {{{', '.join(f(v) for v in qs)}}}}}")
    print(f"{{{label}, {parts[0]}, {parts[1]}}},")

# Triangular far from zero: the maximum b > x solving (b - x)^2 =
# q (b - a)(b - m), q = 1 - p, for minimums of several magnitudes with the
# most likely value 5 and the percentile 10 above the minimum; b as the
# double nearest the exact root (the inputs, p as the double 0.9, exact).
def triangular(a, m, x, p):
    a, m, x, p = mpf(a), mpf(m), mpf(x), mpf(p)
    q = 1 - p
    A, B, C = 1 - q, -(2 * x - q * (a + m)), x * x - q * a * m
    return (-B + sqrt(B * B - 4 * A * C)) / (2 * A)

print("// a, p, maximum")
for a in ("0", "1e8", "1e9", "-1e9", "1e12"):
    for p in ("0.9", "0.95", "0.99"):
        b = triangular(mpf(a), mpf(a) + 5, mpf(a) + 10, mpf(float(p)))
        print(f"{{{a}, {p}, {repr(float(b))}}},")
