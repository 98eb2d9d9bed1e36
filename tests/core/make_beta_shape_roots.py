#!/usr/bin/python3
"""Roots of the beta likelihood equations for tests/core/SolversTest.cpp
(BetaShapesMleAdmittedModels).  Run once with Debian's python3-mpmath:
    /usr/bin/python3 tests/core/make_beta_shape_roots.py
and paste the rows into the test; CI does not run this script.

For each pair of shapes (a, b): G1 = psi(a) - psi(a + b) and
G2 = psi(b) - psi(a + b) at 50 digits, rounded to doubles, and the root
(a', b') of psi(a') - psi(a' + b') = G1, psi(b') - psi(a' + b') = G2 for
those rounded doubles, by mpmath.findroot at 50 digits.
"""
import mpmath as mp

mp.mp.dps = 50
shapes = [0.001, 0.01, 0.05, 0.3, 1.0, 2.0, 30.0, 1e3, 1e4, 1e5, 4e6]
for a in shapes:
    for b in shapes:
        if b < a and not (a >= 1e4 and b <= 0.01):
            continue  # the table is symmetric; keep the extreme corners both ways
        A, B = mp.mpf(a), mp.mpf(b)
        g1 = float(mp.digamma(A) - mp.digamma(A + B))
        g2 = float(mp.digamma(B) - mp.digamma(A + B))
        f = lambda x, y: [mp.digamma(x) - mp.digamma(x + y) - g1, mp.digamma(y) - mp.digamma(x + y) - g2]
        ra, rb = mp.findroot(f, (A, B), tol=mp.mpf(10) ** -45)
        print("        {%r, %r, %s, %s}," % (g1, g2, mp.nstr(ra, 17), mp.nstr(rb, 17)))
