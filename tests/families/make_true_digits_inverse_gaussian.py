#!/usr/bin/python3
# Oracle rows of TrueDigitsInverseGaussianTest.cpp, from mpmath (the tails
# at 400 digits, as make_far_road_sweep.py forms them); not run by CI.
#   /usr/bin/python3 make_true_digits_inverse_gaussian.py > rows.txt
# First the upper tail S(y) of the standard inverse Gaussian of shape phi,
# {phi, y, S}; then percentiles {code name, {stored}, p, lower Q(p), upper
# Q(p)} of the inverse Gaussian, Wald and random walk families (the doubles
# written; a percentile beyond the doubles as 0 or inf is not written).
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_far_road_sweep import ig_tails, ig_law, random_walk_law  # noqa: E402
from mpmath import mp, mpf  # noqa: E402

mp.dps = 60


def g17(v):
    return mp.nstr(mpf(v), 17, min_fixed=-5, max_fixed=5)


print("// S rows")
for phi in [1e-7, 1e-4, 0.003, 0.05, 2.0]:
    _, S = ig_tails(mpf(phi))
    for y in [1.01, 3.0, 100.0, 1e4, 1e7, 1e9]:
        s = S(mpf(y))
        if mpf("1e-300") < s < 1:
            print("    {%r, %r, %s}," % (phi, y, g17(s)))

print("// percentile rows")
PS = [1e-300, 1e-100, 1e-20, 1e-6, 0.01, 0.3, 0.5, 0.7, 0.99, 1 - 1e-6, 1 - 1e-10, 0.9999999999999999]
MODELS = [
    ("InverseGaussian", (0.0, 1.0, 2.0), lambda: ig_law(0, 1, 2)),
    ("InverseGaussian", (10.0, 0.2, 40.0), lambda: ig_law(10, 0.2, 40)),
    ("InverseGaussian", (0.0, 1.0, 0.05), lambda: ig_law(0, 1, 0.05)),
    ("InverseGaussian", (0.0, 1.0, 1e-4), lambda: ig_law(0, 1, 1e-4)),
    ("InverseGaussian", (0.0, 3.0, 3e-9), lambda: ig_law(0, 3, 3e-9)),
    ("InverseGaussian", (0.0, 1.0, 1e6), lambda: ig_law(0, 1, 1e6)),
    ("Wald", (0.0, 1.0, 0.3), lambda: ig_law(0, 1, 0.3)),
    ("Wald", (5.0, 1.0, 1e-5), lambda: ig_law(5, 1, 1e-5)),
    ("RandomWalk", (0.0, 1.3, 2.1), lambda: random_walk_law(0, 1.3, 2.1)),
    ("RandomWalk", (1.0, 0.01, 0.3), lambda: random_walk_law(1, 0.01, 0.3)),
    ("RandomWalk", (0.0, 2.0, 2e-4), lambda: random_walk_law(0, 2, 2e-4)),
]
for name, stored, make in MODELS:
    law = make()
    for p in PS:
        lo, up = law.lower(mpf(p)), law.upper(mpf(p))
        if not all(abs(v) < mpf("1.7e308") and v > 0 for v in (lo - law.loc, up - law.loc)):
            continue
        print("    {FC::%s, {%r, %r, %r}, %r, %s, %s}," % (name, stored[0], stored[1], stored[2], p, g17(lo), g17(up)))
