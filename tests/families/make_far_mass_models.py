#!/usr/bin/python3
# The values of FarMassModelsTest.cpp: models that put much of their
# probability beyond 1e99, S and a quantile there, from mpmath at 50 digits.
from mpmath import mp, mpf, gammainc, betainc, exp, log, findroot, gamma, beta as B
mp.dps = 50
# Pearson V (0, b, a): S(x) = P(a, b/x) regularized lower
def pv_S(b,a,x): return gammainc(a, 0, b/mpf(x), regularized=True)
def pv_Q(b,a,p):
    # F(x) = Q(a, b/x) = p -> find w with upper reg gamma = p
    w = findroot(lambda lw: log(gammainc(a, exp(lw), mp.inf, regularized=True)) - log(p), mpf(-300))
    return b/exp(w)
b,a = mpf('1e-63'), mpf('0.01')
print('PV S(1e99)', mp.nstr(pv_S(b,a,'1e99'),17), 'S(1e150)', mp.nstr(pv_S(b,a,'1e150'),17))
print('PV Q(0.99)', mp.nstr(pv_Q(b,a,mpf('0.99')),17))
# Weibull (0,1,a): S = exp(-x^a)
for a in ['0.0151','0.005']:
    a=mpf(a)
    print('W',a,'S(1e99)', mp.nstr(exp(-mpf('1e99')**a),17), 'Q(0.99)', mp.nstr((-log(mpf('0.01')))**(1/a),17))
# Pearson VI (0,1,a1,a2): S(x) = I_{1/(1+x)}(a2,a1)
a1,a2 = mpf(2), mpf('0.02')
def p6_S(x): x=mpf(x); return betainc(a2,a1,0,1/(1+x),regularized=True)
print('P6 S(1e99)', mp.nstr(p6_S('1e99'),17), 'S(1e200)', mp.nstr(p6_S('1e200'),17))
def p6_dens(x):
    x=mpf(x); return x**(a1-1)*(1+x)**(-a1-a2)/B(a1,a2)
print('P6 f(1e150)', mp.nstr(p6_dens('1e150'),17))
def p6_Q(p):
    # the upper tail 1 - p = I_{1/(1+z)}(a2, a1)
    lc = findroot(lambda l: log(betainc(a2, a1, 0, exp(l), regularized=True)) - log(1 - p), mpf(-340))
    c = exp(lc)
    return (1 - c) / c
print('P6 Q(0.999)', mp.nstr(p6_Q(mpf('0.999')), 17))

# Johnson SU (xi, lambda, gamma, delta): Z = gamma + delta asinh((x - xi)/lambda)
# standard normal.  The rows of JohnsonSUModelsWithPercentilesBeyondOneE99:
# the model (stored form), what is computed (S, F, the density f at x, the
# quantile Q at p, the mode M) and the value as the double it rounds to.
from mpmath import ncdf, asinh, sinh, sqrt, pi, tanh, erfinv
def su_Z(m, x): xi, la, g, d = m; return g + d * asinh((mpf(x) - xi) / la)
def su_S(m, x): return ncdf(-su_Z(m, x))
def su_F(m, x): return ncdf(su_Z(m, x))
def su_f(m, x):
    xi, la, g, d = m; v = (mpf(x) - xi) / la; Z = su_Z(m, x)
    return d / (la * sqrt(2 * pi)) / sqrt(1 + v * v) * exp(-Z * Z / 2)
def su_Q(m, p):
    # p as the double the program is handed
    xi, la, g, d = m; z = sqrt(2) * erfinv(2 * mpf(float(p)) - 1)
    return xi + la * sinh((z - g) / d)
def su_mode(m):
    # tanh(y) = -delta (delta y + gamma), y = asinh(v) of the mode, which
    # lies between y = 0 and the median's -gamma/delta
    xi, la, g, d = m
    y = findroot(lambda y: tanh(y) + d * (d * y + g), (mpf(0), -g / d), solver='anderson')
    return xi + la * sinh(y)
def dbl(v):
    # +-infinity beyond the largest double, 0 below the least
    if abs(v) > mpf('1.7976931348623157e308'): return 'kInf' if v > 0 else '-kInf'
    if v != 0 and abs(v) < mpf('4.9e-324'): return '0.0'
    return repr(float(v))
su_rows = [
    ((0, 1, -14, '0.05'), [('S', '1e150'), ('F', '1e90'), ('f', '1e90'), ('Q', '0.0005'), ('Q', '0.5'), ('Q', '0.9995'), ('M', None)]),
    ((0, '1e98', 0, 1), [('S', '1e99'), ('F', '-1e99'), ('f', '1e90'), ('Q', '0.0005'), ('Q', '0.9995')]),
    ((0, 1, 14, '0.05'), [('F', '-1e150'), ('S', '-1e90'), ('Q', '0.0005'), ('Q', '0.9995'), ('M', None)]),
    ((0, 1, -34, '0.05'), [('F', '1.7e308'), ('S', '1.7e308'), ('F', '1e150'), ('Q', '0.0005'), ('Q', '0.5'), ('Q', '0.999'), ('M', None)]),
    ((0, '1e98', -700, 1), [('F', '1.7e308'), ('S', '1.7e308'), ('Q', '0.0005'), ('M', None)]),
    ((0, '1e-60', -712, 2), [('S', '1e99'), ('Q', '0.5'), ('Q', '0.9995'), ('M', None)]),
]
for m, what in su_rows:
    mm = tuple(mpf(t) for t in m)
    for k, a in what:
        v = {'S': lambda: su_S(mm, a), 'F': lambda: su_F(mm, a), 'f': lambda: su_f(mm, a),
             'Q': lambda: su_Q(mm, a), 'M': lambda: su_mode(mm)}[k]()
        print("{{%s}, '%s', %s, %s}," % (', '.join(str(t) for t in m), k, a if a else '0', dbl(v)))
# The median of the Johnson SU (0, 1, -35.52, 0.05) at the edge of what is
# kept, gamma/delta = -710.4 (the doubles 35.52 and 0.05 as the program holds them).
print('SU edge median', repr(float(sinh(mpf(35.52) / mpf(0.05)))))
