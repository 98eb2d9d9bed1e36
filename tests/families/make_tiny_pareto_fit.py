#!/usr/bin/python3
# The maximum-likelihood exponent of TailFamiliesTest.cpp's Pareto data at
# 1e-200: x_i = 1e-200 (1 - u_i)^(-1/3), u_i = (i - 1/2)/2000, with the
# lower end at the smallest value (mpmath, 50 digits).
from mpmath import mp, mpf, log
mp.dps = 50
n = 2000
x = [mpf('1e-200') * (1 - (mpf(i) - mpf('0.5')) / n) ** (-mpf(1) / 3) for i in range(1, n + 1)]
x1 = min(x)
alpha = n / sum(log(v / x1) for v in x)
print(mp.nstr(x1, 17), mp.nstr(alpha, 17))
