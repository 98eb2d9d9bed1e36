#!/usr/bin/python3
# The values of TinyDistanceLogTest.cpp, from mpmath at 50 digits: the mean
# log-likelihood of two triangular models at data within 1e-150 and less of
# an end, and the exact interval of a Pearson Type V scale whose gamma
# quantile lies below 1e-99.
from mpmath import mp, mpf, log, exp, findroot, gammainc
mp.dps = 50

# Triangular(0, 2, mode 1): f(x) = x up to 1, 2 - x above.
left = [mpf('1e-150'), mpf('1e-200'), mpf(1), mpf('1.5')]
ll = sum(log(x) if x <= 1 else log(2 - x) for x in left) / len(left)
print('triangular left', mp.nstr(ll, 17))
# Triangular(-2, 0, mode -1): f(x) = x + 2 up to -1, -x above.
right = [mpf('-1.5'), mpf('-1e-150'), mpf('-1e-250')]
ll = sum(log(x + 2) if x <= -1 else log(-x) for x in right) / len(right)
print('triangular right', mp.nstr(ll, 17))

# Pearson V, location 0 and shape 0.001 given, the scale fitted to 1..10:
# beta = alpha / mean(1/x); the 90 % interval beta q/(n alpha), q the
# gamma(n alpha) quantiles at 0.05 and 0.95.
alpha, n = mpf('0.001'), 10
xs = [mpf(i) for i in range(1, n + 1)]
beta = alpha / (sum(1 / x for x in xs) / n)
k = n * alpha
def q(p):
    lq = findroot(lambda l: log(gammainc(k, 0, exp(l), regularized=True)) - log(p), mpf(-300))
    return exp(lq)
q1, q2 = q(mpf('0.05')), q(mpf('0.95'))
print('pearson v beta', mp.nstr(beta, 17), 'q1', mp.nstr(q1, 17))
print('interval', mp.nstr(beta * q1 / k, 17), mp.nstr(beta * q2 / k, 17))
