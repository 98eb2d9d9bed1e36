#!/usr/bin/env python3
"""Prints the maximum-likelihood gamma fit (location 0) to the 1,000 values of
data/tiny_gamma_1000.txt, drawn by the program's RandGamma(0.01) from stream
1 with seed 12345 and written with 17 digits, 99 of them below 1e-99 (the
smallest 2.27e-274): the shape from ln a - digamma(a) = ln(mean x) - mean
ln x and the scale mean x / a, each logarithm of the value as it stands;
then the Anderson-Darling A^2 of that fit and P(a, x/b) at a few sorted
positions, all with mpmath at 50 digits (for TinyValuesFitTest.cpp).
"""
import os
import mpmath as mp

mp.mp.dps = 50
HERE = os.path.dirname(os.path.abspath(__file__))


def main():
    with open(os.path.join(HERE, "data", "tiny_gamma_1000.txt")) as f:
        x = sorted(mp.mpf(line) for line in f if line.strip())
    n = len(x)
    mean = mp.fsum(x) / n
    meanlog = mp.fsum(mp.log(v) for v in x) / n
    y = mp.log(mean) - meanlog
    # ln a - digamma(a) falls from infinity to 0 as a rises: bisection.
    lo, hi = mp.mpf("1e-6"), mp.mpf(1)
    for _ in range(300):
        mid = (lo + hi) / 2
        if mp.log(mid) - mp.digamma(mid) > y:
            lo = mid
        else:
            hi = mid
    a = (lo + hi) / 2
    b = mean / a
    print("below 1e-99: %d" % sum(1 for v in x if v < mp.mpf("1e-99")))
    print("shape %s scale %s" % (mp.nstr(a, 15), mp.nstr(b, 15)))
    F = [mp.gammainc(a, 0, v / b, regularized=True) for v in x]
    s = mp.fsum((2 * i + 1) * (mp.log(F[i]) + mp.log(1 - F[n - 1 - i])) for i in range(n))
    print("A2 %s" % mp.nstr(-n - s / n, 12))
    for i in (0, 50, 95, 200):
        print("F[%d] %s" % (i, mp.nstr(F[i], 12)))


if __name__ == "__main__":
    main()
