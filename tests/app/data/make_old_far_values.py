#!/usr/bin/python3
# The values OldProjectsTest.cpp checks the far models of old_far_models.kvp
# against: S beyond 1e99, F within the data and a percentile far out, from
# mpmath at 50 digits, for the parameters as stored (old_projects.txt).
from mpmath import mp, mpf, gammainc, betainc, exp, log, findroot
mp.dps = 50


def pv(g, b, a):
    # Pearson V: S(x) = P(a, b/(x - g)) regularized lower; Q from the upper
    # regularized gamma in w = b/(x - g).
    S = lambda x: gammainc(a, 0, b / (mpf(x) - g), regularized=True)
    F = lambda x: 1 - S(x)
    def Q(p):
        lw = findroot(lambda l: log(gammainc(a, exp(l), mp.inf, regularized=True)) - log(p), mpf(-300))
        return g + b / exp(lw)
    return S, F, Q


def p6(g, b, a1, a2):
    # Pearson VI: S(x) = I_{1/(1+z)}(a2, a1), z = (x - g)/b.
    S = lambda x: betainc(a2, a1, 0, 1 / (1 + (mpf(x) - g) / b), regularized=True)
    F = lambda x: 1 - S(x)
    def Q(p):
        lc = findroot(lambda l: log(betainc(a2, a1, 0, exp(l), regularized=True)) - log(1 - p), mpf(-340))
        c = exp(lc)
        return g + b * (1 - c) / c
    return S, F, Q


def weibull(g, b, a):
    S = lambda x: exp(-((mpf(x) - g) / b) ** a)
    F = lambda x: 1 - S(x)
    Q = lambda p: g + b * (-log(1 - mpf(p))) ** (1 / a)
    return S, F, Q


rows = [
    ('Pearson V', pv, ['0', '1.0000000000000001e-63', '0.01'], '0.99'),
    ('Pearson V', pv, ['100', '9.9999999999999993e-41', '0.012'], '0.99'),
    ('Pearson V', pv, ['0', '9.9999999999999999e-91', '0.010500000000000001'], '0.99'),
    ('Pearson V', pv, ['0', '1.5131096047007186e-63', '0.01099885520971264'], '0.99'),
    ('Pearson VI', p6, ['0', '1', '2', '0.026599999999999999'], '0.999'),
    ('Pearson VI', p6, ['0', '1', '0.10000000000000001', '0.0253'], '0.999'),
    ('Pearson VI', p6, ['0', '10000000000', '0.10000000000000001', '0.028000000000000001'], '0.999'),
    ('Weibull', weibull, ['0', '1', '0.024'], '0.99'),
]
for name, fam, par, p in rows:
    S, F, Q = fam(*[mpf(v) for v in par])
    print('%s (%s): F(500) %s S(1e99) %s S(1e300) %s Q(%s) %s' %
          (name, ', '.join(par), mp.nstr(F(500), 17), mp.nstr(S('1e99'), 17), mp.nstr(S('1e300'), 17), p,
           mp.nstr(Q(mpf(p)), 17)))
