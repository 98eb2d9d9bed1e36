#!/usr/bin/python3
# Oracle rows of TrueDigitsGammaTest.cpp: the regularized incomplete gamma
# P(a, x) and Q(a, x), and the roots x of P(a, x) = p and Q(a, x) = q, from
# mpmath at 40 digits, written into the test; not run by CI.
#   /usr/bin/python3 make_true_digits_gamma.py > rows.txt
# Tail rows:    {a, x, P, Q}
# Inverse rows: {a, p, upper, x}   (upper: Q(a, x) = p, else P(a, x) = p)
# a, x and p are the doubles printed (their decimal expansions exactly).
from mpmath import mp, mpf, gammainc, exp, log

mp.dps = 40


def P(a, x):
    return gammainc(mpf(a), 0, mpf(x), regularized=True)


def Q(a, x):
    return gammainc(mpf(a), mpf(x), mp.inf, regularized=True)


def g17(v):
    return mp.nstr(mpf(v), 17, min_fixed=-5, max_fixed=5)


def root(a, p, upper):
    """x with P(a, x) = p (or Q = p), by bisection in ln x."""
    a, p = mpf(a), mpf(p)
    f = (lambda u: log(Q(a, exp(u))) - log(p)) if upper else (lambda u: log(P(a, exp(u))) - log(p))
    lo, hi = mpf(-800), mpf(8)
    while (f(hi) > 0) if upper else (f(hi) < 0):
        hi += 4
    for _ in range(220):
        mid = (lo + hi) / 2
        if (f(mid) < 0) != upper:
            lo = mid
        else:
            hi = mid
    return exp((lo + hi) / 2)


print("// Tail rows")
shapes = [0.03, 0.5, 1.0, 3.5, 4.10317, 14.9, 15.0, 42.5, 250.0, 999.0]
mults = [0.2, 0.7, 1.0, 1.3, 3.0]
pairs = [(a, float(a * m)) for a in shapes for m in mults]
pairs += [(3.5, 7.0), (3.5, 30.0), (0.03, 0.5), (0.03, 1.0), (0.5, 40.0), (42.5, 100.0)]
for a, x in pairs:
    if min(P(a, x), Q(a, x)) < mpf("1e-300"):
        continue  # below the doubles
    print("    {%r, %r, %s, %s}," % (a, x, g17(P(a, x)), g17(Q(a, x))))
print("// Inverse rows")
for a in [0.05, 0.5, 1.0, 3.5, 4.10317, 30.0, 250.0]:
    for p in [1e-6, 0.001, 0.05, 0.3, 0.5]:
        for upper in (0, 1):
            print("    {%r, %r, %d, %s}," % (a, p, upper, g17(root(a, p, upper))))
# Far rows (TrueDigitsGammaTest's kFarTails and kFarInverses): the roots of
# P = T and Q = T at T = 1e-30 to 1e-300, printed as the doubles x they
# round to, with P and Q at that x, at 50 digits; and the inverses there.
mp.dps = 50
far = []
for a in [0.01, 0.05, 0.5, 1.0, 3.5, 14.9, 15.0, 42.5, 250.0, 999.0]:
    for t in [1e-30, 1e-100, 1e-200, 1e-300]:
        for upper in (0, 1):
            x = float(root(a, t, upper))
            if not (1e-300 < x < 1e6):
                continue  # the lower roots of the small shapes lie below the doubles
            far.append((a, t, upper, x))
print("// Far tail rows")
for a, t, upper, x in far:
    print("    {%r, %r, %s, %s}," % (a, x, g17(P(a, x)), g17(Q(a, x))))
print("// Far inverse rows")
for a, t, upper, x in far:
    print("    {%r, %r, %d, %s}," % (a, t, upper, g17(root(a, t, upper))))
# Large shape rows (TrueDigitsGammaTest's kLargeShapeTails): shapes 100 to
# 1000, where Temme's expansion takes the values near the mean and the
# series and the fraction the far ones, at the roots of P = T and Q = T for
# T = 0.5 to 1e-300 (those near the deviance of 25 where the forms meet
# among them), printed as the doubles x they round to, with P and Q at that
# x, at 50 digits; and at the doubles beside the deviance of 25 itself.
print("// Large shape rows")
for a in [100.0, 200.0, 400.0, 671.8, 699.5, 700.0, 817.0, 999.5, 1000.0]:
    for t in [0.5, 0.3, 0.1, 1e-2, 1e-4, 1e-6, 1e-8, 1e-10, 3e-12, 1e-12, 3e-13, 1e-13, 1e-30, 1e-100,
              1e-200, 1e-300]:
        for upper in (0, 1):
            if t == 0.5 and upper:
                continue  # the median once
            x = float(root(a, t, upper))
            print("    {%r, %r, %s, %s}," % (a, x, g17(P(a, x)), g17(Q(a, x))))
# The deviance a ln(a/x) + x - a = 25 on both sides, and a relative 1e-9
# within and beyond it.
for a in [100.0, 200.0, 400.0, 671.8, 699.5]:
    for side in (-1, 1):
        lam = mp.findroot(lambda l: l - 1 - log(l) - mpf(25) / mpf(a),
                          (mpf(1), mpf(4)) if side > 0 else (mpf("1e-3"), mpf(1)), solver="anderson")
        edge = float(lam * mpf(a))
        for x in (edge * (1 - 1e-9), edge, edge * (1 + 1e-9)):
            print("    {%r, %r, %s, %s}," % (a, x, g17(P(a, x)), g17(Q(a, x))))
