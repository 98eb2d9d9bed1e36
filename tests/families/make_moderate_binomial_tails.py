#!/usr/bin/python3
"""Reference F and S of binomials whose tails sit a few standard deviations
out, where the masses' deviance x ln(x/m) + m - x is a small difference of
large terms (x/m between 0.75 and 1.5): every mass summed with mpmath at
60 digits (no incomplete beta function, whose 1 - I loses the lower tail).
Prints the rows of kModerateBinomialTails in LargeCountTailsTest.cpp."""
import mpmath as mp

mp.mp.dps = 60


def mass(n, p, j):
    return mp.binomial(n, j) * mp.power(p, j) * mp.power(1 - p, n - j)


def tails(n, p, k):
    F = mp.fsum(mass(n, p, j) for j in range(0, k + 1))
    S, j = mp.mpf(0), k + 1
    while True:
        m = mass(n, p, j)
        S += m
        j += 1
        if m < S * mp.mpf("1e-40"):
            return F, S


def d(x):
    return mp.nstr(x, 17, min_fixed=0, max_fixed=0) if x != 1 else "1.0"


for p, n in ((0.001, 10**6), (1e-6, 10**9)):
    P = mp.mpf(p)  # the double the test passes, exactly
    for k in (760, 800, 818, 840, 1180, 1223, 1230, 1252, 1280, 1300, 1400):
        F, S = tails(n, P, k)
        print("    {%r, %.1f, %d, %s, %s}," % (p, float(n), k, d(F), d(S)))
