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
