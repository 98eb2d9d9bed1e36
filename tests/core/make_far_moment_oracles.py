"""Oracles of SampleMoments.ShownDigitsValuesNearABillion (tests/core/SampleTest.cpp).

Two hundred values near 1e9, 100 apart at most, with a skewed spread; the
mean, variance, skewness and excess kurtosis are taken exactly from the
doubles themselves with rational arithmetic, then rounded.  Run with
python3 and paste the output into the test.
"""
from fractions import Fraction
import random

random.seed(115)
xs = []
for i in range(200):
    # An exponential-looking spread of 0 .. 100 with four decimals.
    u = random.random()
    v = round(-30.0 * __import__("math").log(1.0 - u * 0.96), 4)
    xs.append(1e9 + v)
n = len(xs)
fx = [Fraction(x) for x in xs]
mean = sum(fx) / n
d = [x - mean for x in fx]
s2 = sum(t * t for t in d)
s3 = sum(t ** 3 for t in d)
s4 = sum(t ** 4 for t in d)
var = s2 / (n - 1)
# Skewness n^2/((n-1)(n-2)) * sum d^3 / (n s^3); excess kurtosis likewise.
from decimal import Decimal, getcontext
getcontext().prec = 40
sd = Decimal(var.numerator) / Decimal(var.denominator)
sd = sd.sqrt()
m3 = Decimal(s3.numerator) / Decimal(s3.denominator) / n
m4 = Decimal(s4.numerator) / Decimal(s4.denominator) / n
skew = Decimal(n * n) / ((n - 1) * (n - 2)) * m3 / sd ** 3
kurt = (Decimal(n * n * (n + 1)) / ((n - 1) * (n - 2) * (n - 3)) * m4 / sd ** 4
        - Decimal(3 * (n - 1) ** 2) / ((n - 2) * (n - 3)))
print("const double values[] = {" + ", ".join(repr(x) for x in xs) + "};")
print("mean", repr(float(mean)))
print("variance", repr(float(var)))
print("skewness", "%.17g" % float(skew))
print("kurtosis", "%.17g" % float(kurt))
