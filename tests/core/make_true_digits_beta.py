#!/usr/bin/python3
# Oracle rows of TrueDigitsBetaTest.cpp: the regularized incomplete beta
# I_x(a, b) and 1 - I_x(a, b) from mpmath at 40 digits, written into the
# test; not run by CI.
#   /usr/bin/python3 make_true_digits_beta.py > rows.txt
# Rows: {a, b, x, I, 1 - I}; a, b and x are the doubles printed.
from mpmath import mp, mpf, betainc

mp.dps = 40


def g17(v):
    return mp.nstr(mpf(v), 17, min_fixed=-5, max_fixed=5)


for a in [0.5, 2.5, 7.0, 30.0]:
    for b in [0.8, 3.0, 12.0, 45.0]:
        for x in [0.01, 0.05, 0.2, 0.5, 0.8, 0.95]:
            i = betainc(mpf(a), mpf(b), 0, mpf(x), regularized=True)
            if min(i, 1 - i) < mpf("1e-30"):
                continue
            print("    {%r, %r, %r, %s, %s}," % (a, b, x, g17(i), g17(1 - i)))
