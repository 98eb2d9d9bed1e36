#!/usr/bin/env python3
"""Writes data/far_gamma_5000.txt, 5,000 values 2e9 + Gamma(shape 4, scale
1e3) drawn by Python's own generator from seed 116, and prints the
maximum-likelihood fit of the shifted gamma to them (location, scale,
shape and the total log-likelihood) for FarLocationFitsTest.cpp.

The fit: for a location t the shape solves ln a - digamma(a) = ln(mean d) -
mean ln d (d = x - t, formed exactly: x and t are doubles within a factor
of two) and the scale is mean d / a; the profile log-likelihood is then
maximised over t by golden-section search to 1e-9 of the location's gap to
the smallest value, with mpmath at 40 digits for the sums.
"""
import os
import random
import mpmath as mp

mp.mp.dps = 40
HERE = os.path.dirname(os.path.abspath(__file__))


def data():
    r = random.Random(116)
    return sorted(2e9 + r.gammavariate(4.0, 1e3) for _ in range(5000))


def profile(x, t):
    d = [mp.mpf(v) - mp.mpf(t) for v in x]
    n = len(d)
    md = mp.fsum(d) / n
    ml = mp.fsum(mp.log(v) for v in d) / n
    y = mp.log(md) - ml
    a = mp.findroot(lambda a: mp.log(a) - mp.digamma(a) - y, (0.5 / y + 1) if y < 1 else 1 / y)
    b = md / a
    ll = n * ((a - 1) * ml - md / b - a * mp.log(b) - mp.loggamma(a))
    return ll, a, b


def main():
    x = data()
    with open(os.path.join(HERE, "data", "far_gamma_5000.txt"), "w") as f:
        for v in x:
            f.write(repr(v) + "\n")
    x1 = x[0]
    # The gap g = x1 - t on a log scale from 1e-3 to 1e4.
    lo, hi = mp.log(1e-3), mp.log(1e4)
    g = (mp.sqrt(5) - 1) / 2
    f = lambda u: -profile(x, mp.mpf(x1) - mp.exp(u))[0]
    c, d = hi - g * (hi - lo), lo + g * (hi - lo)
    fc, fd = f(c), f(d)
    while hi - lo > 1e-9:
        if fc < fd:
            hi, d, fd = d, c, fc
            c = hi - g * (hi - lo)
            fc = f(c)
        else:
            lo, c, fc = c, d, fd
            d = lo + g * (hi - lo)
            fd = f(d)
    u = (lo + hi) / 2
    t = mp.mpf(x1) - mp.exp(u)
    ll, a, b = profile(x, t)
    print("smallest %.17g" % x1)
    print("location %s scale %s shape %s loglik %s" % (mp.nstr(t, 17), mp.nstr(b, 12), mp.nstr(a, 12), mp.nstr(ll, 12)))


if __name__ == "__main__":
    main()
