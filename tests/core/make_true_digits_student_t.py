#!/usr/bin/python3
# Oracle rows of TrueDigitsStudentTTest.cpp: Student's t upper tail
# S(t) = I_x(nu/2, 1/2)/2, x = nu/(nu + t^2), from 200 degrees of freedom
# on, from mpmath at 50 digits (t as the double written); not run by CI.
#   /usr/bin/python3 make_true_digits_student_t.py > rows.txt
# Rows: {nu, t, S(t)}; F(-t) is S(t) and F(t) is 1 - S(t).
from mpmath import mp, mpf, betainc

mp.dps = 50


def upper(nu, t):
    nu, t = mpf(nu), mpf(t)
    return betainc(nu / 2, mpf(1) / 2, 0, nu / (nu + t * t), regularized=True) / 2


for nu in [200.0, 201.0, 1000.0, 31623.0, 1e6, 3e7, 2147483646.0]:
    for t in [1e-9, 0.01, 0.5, 1.2, 3.0, 8.0, 20.0, 35.0, 37.5]:
        s = upper(nu, t)
        if s < mpf("1e-307"):
            continue
        print("    {%r, %r, %s}," % (nu, t, mp.nstr(s, 20, min_fixed=-5, max_fixed=5)))
# where the tail is a power of t, far below the normal's
for nu, t in [(200.0, 30.0), (200.0, 100.0), (200.0, 1e3), (1000.0, 100.0), (1000.0, 2e3)]:
    s = upper(nu, t)
    if s > mpf("1e-307"):
        print("    {%r, %r, %s}," % (nu, t, mp.nstr(s, 20, min_fixed=-5, max_fixed=5)))

# The density of tests/families/TrueDigitsTest.cpp (StudentTDensity rows):
# {nu, t, f(t)}.
from mpmath import loggamma, exp, sqrt, pi, log1p  # noqa: E402

print("// density rows")
for nu in [200.0, 1e6, 2147483646.0]:
    for t in [0.0, 1.2, 3.0, 20.0]:
        n, x = mpf(nu), mpf(t)
        f = exp(loggamma((n + 1) / 2) - loggamma(n / 2) - (n + 1) / 2 * log1p(x * x / n)) / sqrt(n * pi)
        print("    {%r, %r, %s}," % (nu, t, mp.nstr(f, 17)))
