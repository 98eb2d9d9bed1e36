#!/usr/bin/env python3
"""The Johnson SU's shapes from the asinh moments at a given location xi and
scale lambda, for data sets of data/*.txt (JohnsonSUFitTest.cpp): delta =
1/sd(y), gamma = -delta mean(y) with y = asinh((x - xi)/lambda) and sd with
divisor n; and delta alone for a given gamma, the root of
    s delta^2 + gamma m delta - 1 = 0
(m the mean of y, s its mean square).  Each (xi, lambda) is the double the
test writes; the sums in mpmath at 50 digits.

Run once (python3 with mpmath; CI does not run it):
    python3 make_johnson_su_far_shapes.py
and copy the printed rows into kFarShapeRows of JohnsonSUFitTest.cpp.
"""
import mpmath as mp

from make_johnson_su_limits import values

# (data set, xi, lambda, gamma given or None): a location 77 scales beyond
# the greatest value and one as far below the least, where the y lie within
# 1e-6 of their size of each other, and one inside the data.
POINTS = [
    ("sb_c", 313738.468, 4074.87765, None),
    ("sb_c", -313736.0, 4074.87765, None),
    ("sb_c", 313738.468, 4074.87765, 6230000.0),
    ("sb_c", 1.5, 0.3, None),
]


def shapes(y, given):
    """gamma and delta from the moments of y: both, or delta for gamma given."""
    n = len(y)
    m = mp.fsum(y) / n
    var = mp.fsum((t - m) ** 2 for t in y) / n
    if given is None:
        delta = 1 / mp.sqrt(var)
        return -delta * m, delta
    gamma = mp.mpf(given)
    s = var + m * m
    return gamma, (mp.sqrt(gamma * gamma * m * m + 4 * s) - gamma * m) / (2 * s)


def main():
    mp.mp.dps = 50
    for name, xi, lam, given in POINTS:
        x = values("bounded_families.txt", name)
        gamma, delta = shapes([mp.asinh((t - mp.mpf(xi)) / mp.mpf(lam)) for t in x], given)
        print('    {"%s", %r, %r, %s, %s, %s},' % (name, xi, lam, "true" if given is not None else "false",
                                                  mp.nstr(gamma, 17), mp.nstr(delta, 17)))


if __name__ == "__main__":
    main()
