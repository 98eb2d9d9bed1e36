#!/usr/bin/env python3
"""The Johnson SB's shapes at given end points a < b, from the moments of
y = ln((x - a)/(b - x)) over a data set of data/*.txt (BoundedFamiliesTest.cpp):
delta = 1/sd(y), gamma = -delta mean(y) (sd with divisor n), or delta alone
for a given gamma, the root of s delta^2 + gamma m delta - 1 = 0 (m the mean
of y, s its mean square); and the mean log-density of that model over the
data, with z = gamma + delta y,
    ln delta + ln(b - a) - ln((x - a)(b - x)) - ln(2 pi)/2 - z^2/2.
Each end is the double the test writes; the sums in mpmath at 50 digits.

Run once (python3 with mpmath; CI does not run it):
    python3 make_johnson_sb_far_shapes.py
and copy the printed rows into kSbFarShapeRows of BoundedFamiliesTest.cpp.
"""
import mpmath as mp

from make_johnson_su_far_shapes import shapes
from make_johnson_su_limits import values

# (data set, a, b, gamma given or None): both ends far from the values (0.7
# to 8.5) and unequally so, where the y lie within 1e-7 of their size of
# each other; delta alone there; and ends next to the values.
POINTS = [
    ("sb_a", -1e7, 1e9, None),
    ("sb_a", -1e7, 1e9, 100.0),
    ("sb_a", 0.5, 12.0, None),
]


def main():
    mp.mp.dps = 50
    for name, a, b, given in POINTS:
        x = values("bounded_families.txt", name)
        A, B = mp.mpf(a), mp.mpf(b)
        y = [mp.log((t - A) / (B - t)) for t in x]
        n = len(y)
        gamma, delta = shapes(y, given)
        ll = mp.fsum(mp.log(delta) + mp.log(B - A) - mp.log((t - A) * (B - t)) - mp.log(2 * mp.pi) / 2
                     - (gamma + delta * u) ** 2 / 2 for t, u in zip(x, y)) / n
        print('    {"%s", %r, %r, %s, %s, %s, %s},' % (name, a, b, "true" if given is not None else "false",
                                                      mp.nstr(gamma, 17), mp.nstr(delta, 17), mp.nstr(ll, 17)))


if __name__ == "__main__":
    main()
