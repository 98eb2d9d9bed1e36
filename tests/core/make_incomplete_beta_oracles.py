#!/usr/bin/python3
# Oracle values of the incomplete beta tests in SpecialFunctionsTest.cpp,
# made once with mpmath (Debian python3-mpmath) at 60 digits and written into
# the test.  Not run by CI.
#   /usr/bin/python3 make_incomplete_beta_oracles.py
# Each row: x, a, b, I_x(a, b), I_(1-x)(b, a) = 1 - I_x(a, b), ln B(a, b).
# x is taken as the double given (its decimal expansion exactly).
from mpmath import mp, mpf, betainc, exp, log, loggamma

mp.dps = 60

ROWS = [
    # F(5, 10): S(1) = I_(2/3)(5, 2.5), F(1) the other tail (x as the
    # double 1/1.5 and 1 - that).
    (1 / 1.5, 5.0, 2.5),
    (1 - 1 / 1.5, 2.5, 5.0),
    # the negative binomial of sixty counts of mean 49,180: F(k) = I_p(1, k + 1)
    (2.03e-5, 1.0, 1.0 + 1.0),
    (2.03e-5, 1.0, 34144.0 + 1.0),
    (2.03e-5, 1.0, 340280.0 + 1.0),
    (2.03e-5, 1.0, 2e6),
    (4.1e-63, 1.0, 2147483646.0),
    (4.1e-63, 1.0, 1e5),
    # tiny x, large b: b x from 1e-3 to 30, a small and moderate
    (1e-8, 0.5, 1e5),
    (1e-5, 0.5, 1e5),
    (2e-5, 3.0, 1e5),
    (3e-4, 3.0, 1e5),
    (1e-9, 1.0, 1e9),
    (1e-9, 7.0, 2e9),
    (5e-9, 2.0, 2e9),
    (1.5e-8, 20.0, 2e9),
    (2e-3, 5000.0, 2.5e6),
    (1.9e-3, 5000.0, 2.5e6),
    (5.1e-3, 5000.0, 1e6),
    (1e-3, 0.05, 3000.0),
    # ordinary shapes on both sides of the mean
    (0.2, 2.0, 3.0),
    (0.7, 2.0, 3.0),
    (0.5, 0.3, 0.3),
    (0.01, 0.5, 7.0),
    (0.99, 50.0, 0.5),
    (0.35, 30.0, 60.0),
    (0.36, 200.0, 300.0),
    (0.45, 3000.0, 3000.0),
    (0.9, 7.0, 1.5),
    (0.999, 0.2, 0.05),
]

def tail(x, a, b):
    """I_x(a, b) = x^a (1 - x)^b / (a B(a, b)) 2F1(a + b, 1; a + 1; x)."""
    term, total, n = mpf(1), mpf(1), 0
    while True:
        term *= (a + b + n) / (a + 1 + n) * x
        total += term
        n += 1
        if term < mpf(10) ** -70 * total:
            break
    return exp(a * log(x) + b * log(1 - x) - (loggamma(a) + loggamma(b) - loggamma(a + b))) / a * total

def f(v):
    return mp.nstr(v, 17, min_fixed=-400, max_fixed=400) if v != 0 else "0.0"

for x, a, b in ROWS:
    X, A, B = mpf(x), mpf(a), mpf(b)
    # The tail at the end nearer x by DLMF 8.17.8 (all terms positive, and
    # their ratio tends to x or 1 - x, at most 1/2), the other as 1 minus
    # it; mpmath's betainc, which runs out of terms at the larger shapes,
    # checks the rows it can take.
    if X <= mpf(1) / 2:
        lower = tail(X, A, B)
        upper = 1 - lower
    else:
        upper = tail(1 - X, B, A)
        lower = 1 - upper
    try:
        check = betainc(A, B, 0, X, regularized=True)
        assert abs(check - lower) <= mpf(10) ** -30 * lower
    except ValueError:
        pass
    lnb = loggamma(A) + loggamma(B) - loggamma(A + B)
    print(f"{{{x!r}, {a!r}, {b!r}, {mp.nstr(lower, 17)}, {mp.nstr(upper, 17)}, {mp.nstr(lnb, 17)}}},")
