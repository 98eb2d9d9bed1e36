"""Oracles of tests/core/NormalIntegralOracles.h (DistributionFunctionsTest.cpp).

The standard normal's F and S on a grid from -38.4 to 38.4 and at a few named
points, and the standardized inverse Gaussian's F and S at a grid of y and
phi, all with mpmath at 50 digits, printed to 17 significant digits.  Run
with python3 > tests/core/NormalIntegralOracles.h.
"""
import mpmath as mp

mp.mp.dps = 50


def phi(z):
    return mp.ncdf(z)


def fmt(v):
    return "%.17g" % float(v)


zs = [mp.mpf(-38.4) + k * mp.mpf("0.19") for k in range(405)]
zs = [mp.mpf(float(z)) for z in zs]
named = [-38.4, -38, -37.5, -37, -30, -20, -10, -8.3, -8, -6, -5.65, -5.66, -5, -4, -3, -2, -1.5,
         -1.28, -1, -0.7, -0.6745, -0.674, -0.5, -0.1, -1e-10, 0, 1e-10, 0.1, 0.5, 0.674, 0.6745, 0.7,
         1, 1.28, 1.5, 2, 3, 5, 5.65, 5.66, 6, 8, 8.3, 10, 20, 30, 37, 38, 38.4]
zs += [mp.mpf(z) for z in named]
print("#pragma once")
print("// Written by tests/core/make_normal_integral_oracles.py (mpmath, 50 digits).")
print("// clang-format off")
print("struct NormalOracle { double z, F, S; };")
print("inline constexpr NormalOracle kNormalOracles[] = {")
for z in zs:
    print("    {%s, %s, %s}," % (repr(float(z)), fmt(phi(z)), fmt(phi(-z))))
print("};")


def ig_cdf(y, f):
    s = mp.sqrt(f / y)
    return phi((y - 1) * s) + mp.exp(2 * f) * phi(-(y + 1) * s)


def ig_sf(y, f):
    s = mp.sqrt(f / y)
    return phi(-(y - 1) * s) - mp.exp(2 * f) * phi(-(y + 1) * s)


print("struct InverseGaussianOracle { double y, phi, F, S; };")
print("inline constexpr InverseGaussianOracle kInverseGaussianOracles[] = {")
for f in [0.001, 0.05, 0.1, 0.5, 1, 3, 10, 100, 1000, 1e5]:
    for y in [0.003, 0.02, 0.1, 0.3, 0.6, 0.9, 0.99, 1, 1.01, 1.2, 2, 4, 10, 40]:
        yy, ff = mp.mpf(y), mp.mpf(f)
        F, S = ig_cdf(yy, ff), ig_sf(yy, ff)
        if F < mp.mpf("1e-300") or S < mp.mpf("1e-300"):
            continue
        print("    {%s, %s, %s, %s}," % (repr(y), repr(f), fmt(F), fmt(S)))
print("};")
print("// clang-format on")
