#!/usr/bin/python3
# Oracle rows of AdmittedModelsTest.cpp, made once with mpmath (Debian
# python3-mpmath) and written into the test; not run by CI.
#   /usr/bin/python3 make_admitted_models_oracles.py > rows.txt
#
# Johnson SU rows {model, x, f(x), F(x), S(x)}: x is the double nearest to
# the point where F (lower tail) or S (upper tail) is p, for p from 0.5 down
# to 1e-300 (below 1e-99 the program's tails are 0); the oracle is taken at
# that double.  Quantile rows {model, p,
# x_p, f(x_p), y_p, f(y_p)} with F(x_p) = p and S(y_p) = p, for p down to
# 1e-99 (the program's smallest probability).
#
# Beta-type rows (Beta, Power Function, Triangular, Johnson SB, Pearson Type
# VI) {family, parameters, x, f(x), F(x), S(x)} at points next to
# the upper end where 1 - u is not exact (x = b - d for d that the standard
# offset (b - x)/(b - a) does not hold as 1 minus a double), and quantile
# rows {family, parameters, q, y_q, f(y_q)} with S(y_q) = q.
from mpmath import mp, mpf, asinh, sinh, sqrt, exp, log, pi, erfc, erfinv, betainc, beta

mp.dps = 60

SU = [(0, 1, 1.5, 0.5), (0, 1, 20, 0.5), (10, 3, -1.2, 0.8)]
PROBS = [mpf('0.5'), mpf('1e-3'), mpf('1e-9'), mpf('1e-30'), mpf('1e-98'), mpf('1e-150'), mpf('1e-200'),
         mpf('1e-250'), mpf('1e-300')]


def Phi(z):
    return erfc(-z / sqrt(2)) / 2


def PhiInv(p):
    with mp.workdps(400):
        return -sqrt(2) * erfinv(1 - 2 * mpf(p))


def su(m):
    xi, lam, g, d = (mpf(v) for v in m)

    def Z(x):
        return g + d * asinh((mpf(x) - xi) / lam)

    def pdf(x):
        v = (mpf(x) - xi) / lam
        z = Z(x)
        return d / (lam * sqrt(2 * pi) * sqrt(v * v + 1)) * exp(-z * z / 2)

    def q(z):
        return xi + lam * sinh((z - g) / d)

    return Z, pdf, q


def e(v):
    return repr(float(v)) if abs(v) > mpf('1e-320') else '0.0'


print('// Johnson SU points')
for i, m in enumerate(SU):
    Z, pdf, q = su(m)
    for upper in (False, True):
        for p in PROBS:
            if upper and p == mpf('0.5'):
                continue
            z = PhiInv(p)
            x = float(q(-z if upper else z))
            if abs(x) > 1e300:
                continue
            zx = Z(x)
            print('    {%d, %s, %s, %s, %s},' % (i, e(x), e(pdf(x)), e(Phi(zx)), e(Phi(-zx))))
print('// Johnson SU quantiles')
for i, m in enumerate(SU):
    Z, pdf, q = su(m)
    for p in PROBS[:4] + [mpf('1e-99')]:
        z = PhiInv(p)
        lo, up = q(z), q(-z)
        print('    {%d, %s, %s, %s, %s, %s},' % (i, e(p), e(lo), e(pdf(lo)), e(up), e(pdf(up))))

# Beta-type families next to the upper end: (code, stored parameters, pdf,
# cdf, sf, b) with b the end approached; the Power Function is the beta with
# shape #2 = 1; the Pearson Type VI approaches Y = z/(1 + z) = 1 as z grows.
def betafam(a, b, al, be):
    a, b, al, be = mpf(a), mpf(b), mpf(al), mpf(be)
    r = b - a
    B = beta(al, be)

    def pdf(x):
        u, v = (mpf(x) - a) / r, (b - mpf(x)) / r
        return u ** (al - 1) * v ** (be - 1) / (B * r)

    def cdf(x):
        return betainc(al, be, 0, (mpf(x) - a) / r, regularized=True)

    def sf(x):
        return betainc(be, al, 0, (b - mpf(x)) / r, regularized=True)

    return pdf, cdf, sf


def pearson6(t, sc, al, be):
    t, sc, al, be = mpf(t), mpf(sc), mpf(al), mpf(be)
    B = beta(al, be)

    def pdf(x):
        z = (mpf(x) - t) / sc
        return z ** (al - 1) * (1 + z) ** -(al + be) / (sc * B)

    def cdf(x):
        z = (mpf(x) - t) / sc
        return betainc(al, be, 0, z / (1 + z), regularized=True)

    def sf(x):
        z = (mpf(x) - t) / sc
        return betainc(be, al, 0, 1 / (1 + z), regularized=True)

    return pdf, cdf, sf


def triangular(a, b, c):
    a, b, c = mpf(a), mpf(b), mpf(c)

    def pdf(x):
        x = mpf(x)
        return 2 * (x - a) / ((b - a) * (c - a)) if x <= c else 2 * (b - x) / ((b - a) * (b - c))

    def cdf(x):
        return 1 - sf(x)

    def sf(x):
        x = mpf(x)
        return (b - x) ** 2 / ((b - a) * (b - c))

    return pdf, cdf, sf


def johnsonsb(a, b, g, d):
    a, b, g, d = mpf(a), mpf(b), mpf(g), mpf(d)
    r = b - a

    def Z(x):
        u, v = (mpf(x) - a) / r, (b - mpf(x)) / r
        return g + d * log(u / v)

    def pdf(x):
        u, v = (mpf(x) - a) / r, (b - mpf(x)) / r
        return d / (sqrt(2 * pi) * r * u * v) * exp(-Z(x) ** 2 / 2)

    return pdf, lambda x: Phi(Z(x)), lambda x: Phi(-Z(x))


BETAS = [('Beta', (-1, 0, 2, mpf('0.05'))), ('Beta', (2, 5, mpf('0.5'), mpf('0.3'))),
         ('PowerFunction', (0, 7, mpf('3.5'), 1))]
POINTS = [(name, p, betafam(*p), p[0], p[1]) for (name, p) in BETAS]
POINTS.append(('Triangular', (-1, 0, mpf('-0.5'), 0), triangular(-1, 0, mpf('-0.5')), -1, 0))
POINTS.append(('JohnsonSB', (-1, 0, -1, mpf('0.1')), johnsonsb(-1, 0, -1, mpf('0.1')), -1, 0))
OFFSETS = [mpf('1e-20'), mpf('1e-12'), mpf('3e-16'), mpf('1e-7')]


def params(p):
    return ', '.join(e(v) for v in p)


print('// Points next to the upper end')
for (name, p, (pdf, cdf, sf), a, b) in POINTS:
    for d in OFFSETS:
        x = float(mpf(b) - d * (mpf(b) - mpf(a)))
        if x >= b:
            continue
        print('    {FC::%s, {%s}, %s, %s, %s, %s},' % (name, params(p), e(x), e(pdf(x)), e(cdf(x)), e(sf(x))))
P6 = (0, 1, 2, mpf('0.05'))
pdf, cdf, sf = pearson6(*P6)
for z in [mpf('1e12'), mpf('1e17'), mpf('1e20'), mpf('1e40')]:
    print('    {FC::PearsonVI, {%s}, %s, %s, %s, %s},' % (params(P6), e(z), e(pdf(z)), e(cdf(z)), e(sf(z))))

print('// Upper quantiles: S(y_q) = q')
for (name, p, (pdf, cdf, sf), a, b) in POINTS:
    if name in ('Triangular', 'JohnsonSB'):
        continue
    al, be = mpf(p[2]), mpf(p[3])
    for qq in [mpf('0.3'), mpf('1e-3'), mpf('1e-9'), mpf('1e-30')]:
        # The offset t = (b - y)/r solves I_t(beta, alpha) = q.
        lo, hi = mpf(10) ** -700, mpf(1)
        for _ in range(4000):
            mid = sqrt(lo * hi) if hi / lo > 4 else (lo + hi) / 2
            if betainc(be, al, 0, mid, regularized=True) > qq:
                hi = mid
            else:
                lo = mid
            if hi - lo < hi * mpf('1e-40'):
                break
        y = mpf(b) - (lo + hi) / 2 * (mpf(b) - mpf(a))
        if float(y) == b or abs(y - b) < mpf('1e-300'):
            continue
        print('    {FC::%s, {%s}, %s, %s, %s},' % (name, params(p), e(qq), e(y), e(pdf(y))))

# The A² of n values at a model's own quantiles at the plotting positions (i -
# 0.5)/n: F takes those very probabilities, whatever the model.
for n in (200, 1000):
    Fp = [(mpf(i) - mpf('0.5')) / n for i in range(1, n + 1)]
    A2 = -n - sum((2 * i - 1) * (log(Fp[i - 1]) + log(1 - Fp[n - i])) for i in range(1, n + 1)) / n
    print('// A² of %d values at the plotting positions: %s' % (n, e(A2)))

print('// asinh')
for x in [1e-300, 1e-20, 1e-8, 0.3, 1.0, 30.0, 1e8, 1e154, 2.0 ** 500, 1e200, 1.7e308]:
    print('    {%r, %r},' % (x, float(asinh(mpf(x)))))
