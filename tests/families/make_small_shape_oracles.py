#!/usr/bin/python3
# Oracle rows of the small-shape inverse Gaussian and random walk test in
# FarPercentilesTest.cpp: laws whose phi = lambda/mu is near 1e-155 (a fit to
# values spread over 1e-80..1e80), whose mass lies near y = phi and whose
# upper tail reaches y = 1/phi.  mpmath (Debian python3-mpmath) at 400
# digits, enough to hold 1 - F where exp(2 phi) differs from 1 by 1e-155;
# made once and written into the test; not run by CI.
#   /usr/bin/python3 make_small_shape_oracles.py
# Row: {code, {stored parameters}, p, x with F(x) = p, y with S(y) = p}.
from mpmath import mp, mpf, erfc, exp, log, sqrt

mp.dps = 400
PROBS = ["1e-300", "1e-30", "0.001", "0.5", "0.999"]


def Phi(z):
    return erfc(-z / sqrt(2)) / 2


def ig(phi):
    """F and S of the standardized inverse Gaussian."""
    def F(y):
        s = sqrt(phi / y)
        return Phi((y - 1) * s) + exp(2 * phi) * Phi(-(y + 1) * s)

    def S(y):
        s = sqrt(phi / y)
        return Phi((1 - y) * s) - exp(2 * phi) * Phi(-(y + 1) * s)
    return F, S


def solve(tail, p, increasing):
    """y with tail(y) = p, by bisection in ln y."""
    lo, hi = mpf(-2000), mpf(2000)
    lp = log(p)
    for _ in range(300):
        mid = (lo + hi) / 2
        v = tail(exp(mid))
        above = (log(v) if v > 0 else -mpf(10) ** 10) > lp
        if above == increasing:
            hi = mid
        else:
            lo = mid
    return exp((lo + hi) / 2)


def s17(v):
    f = float(v)
    return "kInf" if f == float("inf") else repr(f)


def rows(code, params, lower, upper):
    for p in PROBS:
        pm = mpf(p)
        print("    {%s, {%s}, %s, %s, %s}," % (code, ", ".join(repr(float(v)) for v in params), p,
                                               s17(lower(pm)), s17(upper(pm))))


# Inverse Gaussian (location 0, mean mu, shape lambda): x = mu y.
mu, lam = mpf("4.6e77"), mpf("2.9e-78")
F, S = ig(lam / mu)
rows("FC::InverseGaussian", (0, 4.6e77, 2.9e-78), lambda p: mu * solve(F, p, True),
     lambda p: mu * solve(S, p, False))
# Random walk (location 0, scale s, shape k): X = 1/(s Y), Y standardized
# with phi = k/s; F(x) = S_Y(1/(s x)).
sc, k = mpf("4.6e77"), mpf("2.9e-78")
F, S = ig(k / sc)
rows("FC::RandomWalk", (0, 4.6e77, 2.9e-78), lambda p: 1 / (sc * solve(S, p, False)),
     lambda p: 1 / (sc * solve(F, p, True)))
# F and S of both at x = 1.
Fi, Si = ig(lam / mu)
print("    // IG at 1: F %s S %s" % (s17(Fi(1 / mu)), s17(Si(1 / mu))))
print("    // RW at 1: F %s S %s" % (s17(S(1 / sc)), s17(F(1 / sc))))
