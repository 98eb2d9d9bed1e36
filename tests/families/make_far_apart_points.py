# Reference values of DiscreteRuns.FarApartPointsOfALargeModelCostTheirPointsNotTheRange:
# F(k) and S(k) of the negative binomial with p = 3e-6, s = 9, by mpmath at 40 digits.
# Run with /usr/bin/python3 (Debian's python3-mpmath); not run by the tests.
import mpmath as m

m.mp.dps = 40
p, s = m.mpf("3e-6"), 9
for k in [0, 430, 431000, 2155430, 3867363, 5172000, 6896430, 7052051]:
    F = m.betainc(s, k + 1, 0, p, regularized=True)
    S = m.betainc(k + 1, s, 0, 1 - p, regularized=True)
    print("{%d, %s, %s}," % (k, m.nstr(F, 17, min_fixed=1, max_fixed=0), m.nstr(S, 17, min_fixed=1, max_fixed=0)))
