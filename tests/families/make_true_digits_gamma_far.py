#!/usr/bin/python3
# Oracle rows of TrueDigitsGammaFarTailsTest.cpp: the gamma-type families
# (gamma, Erlang, chi-square, Pearson Type V, exponential power) at
# probabilities 1e-30 to 1e-300 in either tail, from mpmath at 50 digits,
# written into the test; not run by CI.
#   /usr/bin/python3 make_true_digits_gamma_far.py > rows.txt
# Row: {code name, {stored parameters}, p, upper, x, T, slope}: x the
# percentile (upper: S(x) = p, else F(x) = p), T the tail F or S at the
# double x holds (its own rounding moves it from p), slope = |x - ref|
# f(x)/T there, |d ln T/d ln x|, by which the rounding of x - ref and of the
# gamma variable formed from it move T (a few digits).
from mpmath import mp, mpf, exp, log, loggamma

from gamma_roots import P, Q, root as gamma_root


mp.dps = 50


def root(a, t, upper):
    return gamma_root(a, t, upper, lo=-2000, steps=200)


def g17(v):
    return mp.nstr(mpf(v), 17, min_fixed=-5, max_fixed=5)


def g4(v):
    return mp.nstr(mpf(v), 4)


def xg(a, w):
    """w g(w), g the standard gamma density of shape a."""
    return exp(a * log(w) - w - loggamma(a))


PS = [1e-30, 1e-100, 1e-200, 1e-300]

# The gamma types as (name, loc, scale, shape): the gamma variable w of x
# and whether the family's lower tail is the gamma's lower one.
MODELS = [("Gamma", 0.0, 1.0, 0.5), ("Gamma", 0.0, 1.0, 3.5), ("Gamma", 0.0, 1e50, 14.9),
          ("Gamma", -1e9, 1e50, 42.5), ("Gamma", 0.0, 1.0, 500.0), ("Erlang", 0.0, 1e50, 1.0),
          ("Erlang", 0.0, 1.0, 3.0), ("ChiSquare", 0.0, 2.0, 7.0), ("PearsonV", 0.0, 1e-50, 0.085),
          ("PearsonV", 0.0, 1.0, 3.5), ("PearsonV", 1e9, 1e50, 42.5), ("ExponentialPower", 0.0, 1.0, 0.1),
          ("ExponentialPower", 0.0, 1e50, 8.0), ("ExponentialPower", 0.0, 1.0, 1.0)]

for name, loc, scale, shape in MODELS:
    for p in PS:
        for upper in (0, 1):
            L, s, c = mpf(loc), mpf(scale), mpf(shape)
            if name == "ExponentialPower":
                h = c / 2
                t = root(h, 2 * mpf(p), True)
                off = (2 * s * t) ** h
                x = float(L + off if upper else L - off)
                if not (1e-300 < abs(x - loc) < 1e300):
                    continue  # kept where the double holds x - ref as a normal number
                tt = abs(mpf(x) - L) ** (2 / c) / (2 * s)
                T = Q(h, tt) / 2
                slope = (2 / c) * xg(h, tt) / (2 * T)
            else:
                a = c  # the chi-square stores the gamma shape, dof/2
                if name == "PearsonV":
                    r = root(a, p, not upper)  # F = Q(a, r), S = P(a, r)
                    x = float(L + s / r)
                    if not (1e-300 < abs(x - loc) < 1e300):
                        continue
                    rr = s / (mpf(x) - L)
                    T = P(a, rr) if upper else Q(a, rr)
                    slope = xg(a, rr) / T
                else:
                    w = root(a, p, bool(upper))
                    x = float(L + s * w)
                    if not (1e-300 < abs(x - loc) < 1e300):
                        continue
                    ww = (mpf(x) - L) / s
                    T = Q(a, ww) if upper else P(a, ww)
                    slope = xg(a, ww) / T
            print("    {FC::%s, {%r, %r, %r}, %r, %d, %r, %s, %s}," %
                  (name, loc, scale, shape, p, upper, x, g17(T), g4(slope)))

# Near the location (kNearLocation): a Gamma(0, 1e50, 0.05) at values whose
# z = x/1e50 lies below the normal doubles, or below the smallest one:
# {x, F(x)}.
print("// Near the location")
for x in [1e-280, 2e-275, 3e-270]:
    z = mpf(x) / mpf(1e50)
    print("    {%r, %s}," % (x, g17(P(mpf(0.05), z))))
