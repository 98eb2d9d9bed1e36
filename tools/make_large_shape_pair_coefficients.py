#!/usr/bin/env python3
"""The coefficients d_k of ln(sinh(w)/w) = sum_k d_k (2w)^(2k), d_k =
B_2k/(2k (2k)!) with B_2k the Bernoulli numbers, for the expansion of the
incomplete beta at a large shape against a small one (core/SpecialFunctions.cpp,
kSinhLogCoefficients), written into that file.

Run with Debian's python3-mpmath:
    /usr/bin/python3 tools/make_large_shape_pair_coefficients.py
CI does not run it.
"""
import mpmath as mp

mp.mp.dps = 30
for k in range(1, 13):
    print(mp.nstr(mp.bernoulli(2 * k) / (2 * k * mp.factorial(2 * k)), 20))
