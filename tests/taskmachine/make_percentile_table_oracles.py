#!/usr/bin/python3
# Oracle values of the lognormal task-time percentile tables in
# CharacteristicsRulesTest.cpp, made once with mpmath (Debian python3-mpmath)
# at 40 digits and written into the test.  Not run by CI.
#   /usr/bin/python3 make_percentile_table_oracles.py
# A lognormal with minimum a, mu and sigma has the p-quantile
# a + exp(mu + sigma z_p), z_p the exact standard normal p-quantile; the
# table's 15 inner probabilities are written for two models: the record
# (minimum 2, mu 1, sigma 0.5) and the model derived from minimum 0, most
# likely 300 and 90th percentile 1000 (sigma^2 + z_0.9 sigma = ln(1000/300),
# mu = ln 300 + sigma^2).
from mpmath import mp, mpf, log, exp, sqrt, erfinv

mp.dps = 40

P = [0.001, 0.005, 0.01, 0.025, 0.05, 0.1, 0.25, 0.5, 0.75, 0.9, 0.95, 0.975, 0.99, 0.995, 0.999]


def z(p):
    return sqrt(2) * erfinv(2 * mpf(p) - 1)  # p the double given


def row(name, a, mu, sigma):
    print(f"    // {name}")
    print("    {" + ", ".join(mp.nstr(a + exp(mu + sigma * z(p)), 17) for p in P) + "},")


row("minimum 2, mu 1, sigma 0.5", mpf(2), mpf(1), mpf("0.5"))
c = log(mpf(1000) / 300)
z9 = z(mpf(0.9))  # the probability as the double 0.9
sigma = (sqrt(z9 * z9 + 4 * c) - z9) / 2
row("minimum 0, most likely 300, 90th percentile 1000", mpf(0), log(mpf(300)) + sigma * sigma, sigma)
