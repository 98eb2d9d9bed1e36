#!/usr/bin/env python3
"""The suprema of the Johnson SU likelihood at its lognormal limits, for
JohnsonSUFitTest.cpp (SoundFitsTheQuickFitReachesTheLognormalLimit).

Run once (python3 with mpmath; CI does not run it):
    python3 make_johnson_su_limits.py
and copy the printed rows into kLimitRows of the test.

As the scale lambda of a Johnson SU vanishes with its location xi held, the
profile of its mean log-likelihood (gamma and delta at their maximum) tends to
that of the three-parameter lognormal with threshold xi, below the least
value or above the greatest (the reflected lognormal):
    L(xi) = -ln sd(z) - mean z - ln sqrt(2 pi) - 1/2,  z = ln |x - xi|,
sd with divisor n.  For each data set (a "data" line of data/*.txt) and each
side, the threshold's distance D from the nearest value is found by a grid
on ln D, then mpmath's findroot on dL/dD at 40 digits; the row gives the
data set, the side (+1 below the least value, -1 above the greatest), D and
the supremum L, with the higher of the two sides marked.
"""
import os

import mpmath as mp

HERE = os.path.dirname(os.path.abspath(__file__))
SETS = [("bounded_families.txt", "sb_c"), ("discrete_reference.txt", "binom_b")]


def values(file, name):
    with open(os.path.join(HERE, "data", file)) as f:
        for line in f:
            t = line.split()
            if len(t) > 2 and t[0] == "data" and t[1] == name:
                n = int(t[2])
                return [mp.mpf(v) for v in t[3:3 + n]]
    raise KeyError(name)


def limit(x, side, D):
    end = min(x) if side > 0 else max(x)
    z = [mp.log((v - end if side > 0 else end - v) + D) for v in x]
    n = len(z)
    m = mp.fsum(z) / n
    var = mp.fsum((t - m) ** 2 for t in z) / n
    return -mp.log(var) / 2 - m - mp.log(2 * mp.pi) / 2 - mp.mpf(1) / 2


def main():
    mp.mp.dps = 40
    for file, name in SETS:
        x = values(file, name)
        R = max(x) - min(x)
        rows = []
        for side in (1, -1):
            grid = [R * mp.e ** (mp.mpf(u) / 4) for u in range(-96, 41)]
            vals = [limit(x, side, D) for D in grid]
            k = max(range(len(vals)), key=lambda i: vals[i])
            if 0 < k < len(grid) - 1:
                f = lambda u: mp.diff(lambda s: limit(x, side, mp.e ** s), u)
                u = mp.findroot(f, (mp.log(grid[k - 1]), mp.log(grid[k + 1])), solver="anderson")
                D = mp.e ** u
            else:
                D = grid[k]
            rows.append((side, D, limit(x, side, D)))
        top = max(rows, key=lambda r: r[2])
        for side, D, L in rows:
            print('    {"%s", %d, %s, %s, %s},' % (name, side, mp.nstr(D, 17), mp.nstr(L, 17),
                                                   "true" if (side, D, L) == top else "false"))


if __name__ == "__main__":
    main()
