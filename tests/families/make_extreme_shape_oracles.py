#!/usr/bin/python3
# Oracle values of ExtremeShapesTest.cpp: the density, distribution function
# and survival function of the beta-type families and Student's t at shapes
# and degrees of freedom far from 1, where ln B(a, b) must not be formed as a
# plain difference of log-gammas.  Made once with mpmath (Debian
# python3-mpmath) at 50 digits and written into the test; not run by CI.
#   /usr/bin/python3 make_extreme_shape_oracles.py
# Each row: family, the four stored parameters, x, f(x), F(x), S(x).  x and
# the parameters are the doubles given (their decimal expansions exactly).
from mpmath import mp, mpf, betainc, loggamma, log, exp, sqrt, pi

mp.dps = 50

# Arguments a power of 2 from an end, so that u and 1 - u are exact.
BETA = [  # lower end, upper end, alpha, beta; x
    ((0.0, 1.0, 0.001, 2e9), [2.0**-50, 2.0**-40, 2.0**-34]),
    ((0.0, 1.0, 1e4, 0.001), [1 - 2.0**-10, 1 - 2.0**-14, 1 - 2.0**-17]),
    ((0.0, 1.0, 40.0, 1e6), [2.0**-15, 2.0**-14]),
    ((0.0, 1.0, 2.5, 3.5), [0.125, 0.5, 0.875]),
]
PEARSON6 = [  # location, scale, alpha1, alpha2; x
    ((0.0, 1.0, 1e4, 0.001), [2.0**10, 2.0**13, 2.0**17]),
    ((0.0, 2.0, 3.0, 4.5), [0.5, 2.0, 9.0]),
]
F = [  # nu1, nu2; x
    ((10, 2000000), [0.5, 1.0, 2.0]),
    ((5, 10), [0.3, 1.25, 4.0]),
]
STUDENT = [  # nu; x
    (2000000000, [0.0]),
    (1000000, [0.0, 1.0, 3.0]),
    (5, [0.0, 1.0, 3.0]),
]


def beta_row(a, b, u):
    """f, F, S of the standard beta at u (f on [0, 1])."""
    lnB = loggamma(a) + loggamma(b) - loggamma(a + b)
    f = exp((a - 1) * log(u) + (b - 1) * log(1 - u) - lnB)
    return f, betainc(a, b, 0, u, regularized=True), betainc(a, b, u, 1, regularized=True)


def emit(name, params, x, f, lo, hi):
    ps = ", ".join(repr(float(p)) for p in params)
    print("    {%s, {%s}, %r, %s, %s, %s}," % (name, ps, x, mp.nstr(f, 17), mp.nstr(lo, 17), mp.nstr(hi, 17)))


for (lo, hi, a, b), xs in BETA:
    for x in xs:
        u = (mpf(x) - lo) / (hi - lo)
        f, F_, S = beta_row(mpf(a), mpf(b), u)
        emit("FC::Beta", (lo, hi, a, b), x, f / (hi - lo), F_, S)

for (g, s, a1, a2), xs in PEARSON6:
    for x in xs:
        z = (mpf(x) - g) / s
        y = z / (1 + z)
        lnB = loggamma(a1) + loggamma(a2) - loggamma(mpf(a1) + a2)
        f = exp((a1 - 1) * log(z) - (mpf(a1) + a2) * log(1 + z) - lnB) / s
        emit("FC::PearsonVI", (g, s, a1, a2), x, f, betainc(a1, a2, 0, y, regularized=True),
             betainc(a1, a2, y, 1, regularized=True))

for (n1, n2), xs in F:
    a1, a2 = mpf(n1) / 2, mpf(n2) / 2
    s = float(a2 / a1)  # the stored scale, as the family holds it
    for x in xs:
        z = mpf(x) / mpf(s)
        y = z / (1 + z)
        lnB = loggamma(a1) + loggamma(a2) - loggamma(a1 + a2)
        f = exp((a1 - 1) * log(z) - (a1 + a2) * log(1 + z) - lnB) / mpf(s)
        emit("FC::F", (0.0, s, float(a1), float(a2)), x, f, betainc(a1, a2, 0, y, regularized=True),
             betainc(a1, a2, y, 1, regularized=True))

for nu, xs in STUDENT:
    n = mpf(nu)
    lnC = loggamma((n + 1) / 2) - loggamma(n / 2) - log(n * pi) / 2
    for x in xs:
        t = mpf(x)
        f = exp(lnC - (n + 1) / 2 * log(1 + t * t / n))
        upper = betainc(n / 2, mpf(1) / 2, 0, n / (n + t * t), regularized=True) / 2
        emit("FC::StudentT", (nu, 0.0, 0.0, 0.0), x, f, 1 - upper, upper)
