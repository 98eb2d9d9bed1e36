#!/usr/bin/env python3
"""Writes data/tiny_beta_1000.txt, u_i = ((i - 0.5)/1000)^(1/0.015) for i =
1..1000 rounded to the nearest double (33 of them below 1e-99, the smallest
about 1e-220), and prints, with mpmath at 50 digits, the maximum-likelihood
fits to those values that TinyDistanceFitsTest.cpp checks, every logarithm
taken of the value as it stands:
  - the Beta on [0, 1], both shapes: psi(a) - psi(a + b) = mean ln u,
    psi(b) - psi(a + b) = mean ln(1 - u);
  - the Pearson Type VI at location 0 and scale 1 (z = u), both shapes: the
    same equations at mean ln(z/(1 + z)) and mean ln(1/(1 + z));
  - the Johnson SB on [0, 1]: y = ln(u/(1 - u)), delta = 1/sqrt(var y)
    (divisor n), gamma = -delta mean y (the likelihood's own maximum at
    given end points).
"""
import os
import mpmath as mp

mp.mp.dps = 50
HERE = os.path.dirname(os.path.abspath(__file__))
N = 1000
ALPHA = mp.mpf("0.015")


def beta_mle(m1, m2, start):
    f = lambda a, b: [mp.digamma(a) - mp.digamma(a + b) - m1, mp.digamma(b) - mp.digamma(a + b) - m2]
    return mp.findroot(f, start)


def main():
    us = [float(mp.power((i - mp.mpf("0.5")) / N, 1 / ALPHA)) for i in range(1, N + 1)]
    with open(os.path.join(HERE, "data", "tiny_beta_1000.txt"), "w") as f:
        for u in us:
            f.write(repr(u) + "\n")
    x = [mp.mpf(u) for u in us]
    print("below 1e-99: %d, smallest %s" % (sum(1 for v in x if v < mp.mpf("1e-99")), mp.nstr(x[0], 5)))
    m1 = mp.fsum(mp.log(v) for v in x) / N
    m2 = mp.fsum(mp.log(1 - v) for v in x) / N
    a, b = beta_mle(m1, m2, (ALPHA, mp.mpf(1)))
    print("beta shapes %s %s" % (mp.nstr(a, 15), mp.nstr(b, 15)))
    A = mp.fsum(mp.log(v / (1 + v)) for v in x) / N
    C = mp.fsum(-mp.log(1 + v) for v in x) / N
    a1, a2 = beta_mle(A, C, (ALPHA, mp.mpf(2)))
    print("pearson6 shapes %s %s" % (mp.nstr(a1, 15), mp.nstr(a2, 15)))
    y = [mp.log(v) - mp.log(1 - v) for v in x]
    m = mp.fsum(y) / N
    s = mp.fsum(t * t for t in y) / N
    delta = 1 / mp.sqrt(s - m * m)
    print("johnson sb gamma %s delta %s" % (mp.nstr(-delta * m, 15), mp.nstr(delta, 15)))


if __name__ == "__main__":
    main()
