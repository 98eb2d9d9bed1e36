# The values of ChartBuilderSweepTest.cpp: the negative binomial p = 3e-6,
# s = 9 (mean 3e6), its 99.9% point, mode, masses and F at the whole numbers
# the charts keep.  Run with Debian's python3 (python3-mpmath); not run by CI.
from mpmath import mp, mpf, binomial, betainc, log, exp, loggamma, floor, ceil
mp.dps = 40
p = mpf('3e-6'); s = mpf(9); q = 1 - p
def mass(k):
    k = mpf(k)
    return exp(loggamma(k + s) - loggamma(s) - loggamma(k + 1) + s*log(p) + k*log(q))
def F(k):
    return betainc(s, k + 1, 0, p, regularized=True)
# last bar: first k with F(k) >= 0.999
lo, hi = 0, 20000000
while hi - lo > 1:
    mid = (lo + hi)//2
    if F(mid) >= mpf('0.999'): hi = mid
    else: lo = mid
k999 = hi
print('k999', k999, F(k999-1), F(k999))
mode = int(floor((s - 1) * q / p))
print('mode', mode, mass(mode), mass(mode-1), mass(mode+1))
count = k999 + 1  # bars 0..k999? 
for k in [0, 1, mode, k999, 1000000, 5000000]:
    print(k, mp.nstr(mass(k), 17), mp.nstr(F(k), 17))
print('---')
for k in [999920, 2586000, 7052053, 7052051]:
    print(k, mp.nstr(mass(k), 17), mp.nstr(F(k), 17))
