#!/usr/bin/env python3
# Independent values for the ShownDigits tests of the moment and percentile
# tables and the percentile calculator (ModelCharacteristicsTest.cpp): each
# value at 40 digits with mpmath, then rounded to the significant digits its
# family's routine holds (trailing zeros dropped, five decimals at least), as
# the texts the tables must show.
import mpmath as mp

mp.mp.dps = 40


def text(x, digits):
    """x rounded to `digits` significant digits, plain form, five decimals at least."""
    s = mp.nstr(mp.mpf(x), digits, strip_zeros=False, min_fixed=-mp.inf, max_fixed=mp.inf)
    if "." in s:
        s = s.rstrip("0")
        whole, frac = s.split(".")
        s = whole + "." + frac.ljust(5, "0")
    return s


# Normal(0.1, 0.7): variance 0.49 (0.7 * 0.7 is 0.48999999999999994 as a double), moments exact: 15 digits.
print("normal variance", text(mp.mpf("0.7") ** 2, 15))
# Weibull(0.5, 2, 1.5): mean and variance within 1e-11: 11 digits.
a, b, c = mp.mpf("0.5"), mp.mpf(2), mp.mpf("1.5")
g1, g2 = mp.gamma(1 + 1 / c), mp.gamma(1 + 2 / c)
print("weibull mean", text(a + b * g1, 11), "variance", text(b**2 * (g2 - g1**2), 11))
# Lognormal(0, ln 4, 0.5): moments within 1e-12: 12 digits; skewness and
# excess kurtosis as statistics (five decimals).
mu, s = mp.log(4), mp.mpf("0.5")
m = mp.exp(mu + s**2 / 2)
v = (mp.exp(s**2) - 1) * mp.exp(2 * mu + s**2)
sk = (mp.exp(s**2) + 2) * mp.sqrt(mp.exp(s**2) - 1)
ku = mp.exp(4 * s**2) + 2 * mp.exp(3 * s**2) + 3 * mp.exp(2 * s**2) - 6
print("lognormal mean", text(m, 12), "variance", text(v, 12), "skewness", mp.nstr(sk, 6), "kurtosis", mp.nstr(ku, 6))
# Percentiles: Normal(0, 1) at 1e-9 (AS 241, 15 digits); Normal(2, 3) at 0.001;
# Weibull(0.5, 2, 1.5) at 0.001 (13 digits); Exponential(1, 2) at 0.75 (15).
print("normal Q(1e-9)", mp.nstr(mp.sqrt(2) * mp.erfinv(2 * mp.mpf("1e-9") - 1), 20),
      text(mp.sqrt(2) * mp.erfinv(2 * mp.mpf("1e-9") - 1), 15))
# A location-scale value x = location + scale z holds its family's digits
# of x - location: floor(log10(|x|/|x - location|)) more or fewer of x.
# Normal(2, 3) at 0.001: -7.27 against 3 z = -9.27, 14 digits; Weibull
# 0.52 against 0.02 above its location 0.5: 13 + 1.
print("normal(2,3) Q(0.001)", text(2 + 3 * mp.sqrt(2) * mp.erfinv(2 * mp.mpf("0.001") - 1), 14))
print("weibull Q(0.001)", text(a + b * (-mp.log(1 - mp.mpf("0.001"))) ** (1 / c), 14))
print("exponential(1,2) Q(0.75)", text(1 + 2 * -mp.log(mp.mpf("0.25")), 15))
