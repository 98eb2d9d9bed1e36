#!/usr/bin/python3
# Independent values for the TrueDigits tests of ModelCharacteristicsTest.cpp
# and tst_modelchar.cpp: mpmath at 50 digits, each input taken as the double
# the program holds (mpf(float(...))), printed to 20 significant digits.
#   /usr/bin/python3 make_true_digits_oracles.py
import mpmath as mp

mp.mp.dps = 50
D = lambda v: mp.mpf(float(v))


def gamma_q(shape, p):
    """The p-quantile of the standard gamma: P(shape, x) = p, by findroot from SciPy's start."""
    from scipy.special import gammaincinv
    x0 = mp.mpf(float(gammaincinv(float(shape), float(p))))
    return mp.findroot(lambda x: mp.gammainc(shape, 0, x, regularized=True) - p, x0)


def show(label, v):
    print(label, mp.nstr(v, 20))


# Gamma(E) fitted to 1e9 + N(0, 300): location, scale, shape as the fit left them.
loc, scale, shape = D("999999285.60477"), D("177.58"), D("4.10317")
for p in ("0.001", "0.25", "0.5", "0.999"):
    show("gammaE Q(%s)" % p, loc + scale * gamma_q(shape, D(p)))
show("gammaE mean", loc + scale * shape)
# Its box percentiles over 10 values (tests/fitting/ModelComparisonsTest.cpp).
for p in ("0.05", "0.125", "0.25", "0.5", "0.75", "0.875", "0.95"):
    show("gammaE box Q(%s)" % p, loc + scale * gamma_q(shape, D(p)))
# Weibull(999999000, 1000, 3): its mean loc + scale Gamma(1 + 1/3).
show("weibull mean", D(999999000) + D(1000) * mp.gamma(1 + mp.mpf(1) / 3))
# Pareto(theta 1, alpha 0.01) at 0.99: theta (1 - p)^(-1/alpha).
show("pareto Q(0.99)", (1 - D("0.99")) ** (-1 / D("0.01")))
# Weibull(0, 1e30, 0.001) at 0.5 and 0.75: scale (-ln(1 - p))^(1/shape).
for p in ("0.5", "0.75"):
    show("weibull far Q(%s)" % p, D("1e30") * (-mp.log(1 - D(p))) ** (1 / D("0.001")))
# Gamma(0, 1, 3.5) F(7) and S(7); the Normal(0, 1) F at -5.997807015007687 (its Q(1e-9)).
show("gamma3.5 F(7)", mp.gammainc(D("3.5"), 0, 7, regularized=True))
show("normal F(Q(1e-9))", mp.ncdf(D("-5.997807015007687")))
# Gamma(0, 1, 3.5) at 95 % (tst_modelchar.cpp, the table beside its calculators).
show("gamma3.5 Q(0.95)", gamma_q(D("3.5"), D("0.95")))
