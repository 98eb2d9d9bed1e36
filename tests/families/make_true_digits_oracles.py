"""Oracles of tests/families/TrueDigitsTest.cpp (mpmath, 50 digits).

F and S of the Weibull, Inverted Weibull and Log-Laplace families where the
standardized distance z = (x - location)/scale leaves the normal doubles
(underflows or overflows), and of a Gamma of shape 2.2e-82 next to its
location.  Run with python3 and paste the rows into the test.
"""
import mpmath as mp

mp.mp.dps = 50


def fmt(v):
    return "%.17g" % float(v)


def weibull(z, a):
    return -mp.expm1(-z ** a), mp.exp(-z ** a)


def inverted_weibull(z, a):
    return mp.exp(-z ** -a), -mp.expm1(-z ** -a)


def log_laplace(z, a):
    F = z ** a / 2 if z <= 1 else 1 - z ** -a / 2
    return F, 1 - F


rows = []
for code, fn in (("Weibull", weibull), ("InvertedWeibull", inverted_weibull), ("LogLaplace", log_laplace)):
    for loc, scale, shape, x in ((0.0, 1e30, 0.001, 1e-300), (0.0, 1e-50, 0.001, 1e300),
                                 (0.0, 1e30, 0.01, 1e-300), (1e-290, 1e40, 0.002, 2e-290)):
        z = (mp.mpf(x) - mp.mpf(loc)) / mp.mpf(scale)
        F, S = fn(z, mp.mpf(shape))
        rows.append("    {FC::%s, {%r, %r, %r}, %r, %s, %s}," % (code, loc, scale, shape, x, fmt(F), fmt(S)))
print("\n".join(rows))

# Gamma(0, 1, 2.2e-82): P(a, z) = z^a/Gamma(1 + a) (1 - a z/(a + 1) + ...).
a = mp.mpf(2.2e-82)
for x in (1e-310, 1e-300, 1e-100, 0.5, 3.0):
    z = mp.mpf(x)
    F = mp.gammainc(a, 0, z, regularized=True)
    S = mp.gammainc(a, z, mp.inf, regularized=True)
    print("    {%r, %s, %s}," % (x, fmt(F), fmt(S)))

# Johnson SB(0, 9.35e49, 0, 0.05) next to its lower end: x (a double) where
# F is near T, u = x/9.35e49 a subnormal, and F and S at that double.
a, b, g, d = mp.mpf(0), mp.mpf(9.35e49), mp.mpf(0), mp.mpf(0.05)
for T in ("1e-300", "1e-200", "1e-30"):
    z = mp.findroot(lambda t: mp.log(mp.ncdf(t)) - mp.log(mp.mpf(T)), -30)
    c = (z - g) / d
    x = float(a + (b - a) * mp.exp(c) / (1 + mp.exp(c)))
    u = (mp.mpf(x) - a) / (b - a)
    Z = g + d * mp.log(u / (1 - u))
    print("    {%r, %s, %s}," % (x, fmt(mp.ncdf(Z)), fmt(mp.ncdf(-Z))))

# The logistic's density e^-z/(1 + e^-z)^2/b, z = (x - location)/b.
for b, x in ((1e-50, -2.2e-48), (1e-50, 1e-48), (1e-50, 3e-48), (1e50, 2e52), (1.0, -700.0)):
    z = mp.mpf(x) / mp.mpf(b)
    print("    {%r, %r, %s}," % (b, x, fmt(mp.exp(-z) / (1 + mp.exp(-z)) ** 2 / b)))

# Beta(0, 9.35e49, 0.05, 2) at a lower tail p: I_x(a, 2) = (a + 1) x^a - a
# x^(a + 1) solved by Newton from its first term; the point 9.35e49 x.
a, r = mp.mpf(0.05), mp.mpf(9.35e49)
for p in (mp.mpf(2) ** -53, mp.mpf(1e-16)):
    x = (p / (a + 1)) ** (1 / a)
    for _ in range(5):
        x -= ((a + 1) * x ** a - a * x ** (a + 1) - p) / ((a + 1) * a * x ** (a - 1) - a * (a + 1) * x ** a)
    print("    {%s, %s}," % (fmt(p), fmt(x * r)))
