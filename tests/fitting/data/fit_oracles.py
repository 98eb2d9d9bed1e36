# Independent maximum-likelihood fits for tests/fitting/ModelEntryRulesTest.cpp
# (the fits the parameter entries lead to).  Run with /usr/bin/python3 (SciPy);
# not run by CI.  Data: R datasets::precip (70 annual rainfalls, inches) and
# the first 40 values of R datasets::rivers (river lengths, miles).
import numpy as np
from scipy import stats

precip = np.array([67, 54.7, 7, 48.5, 14, 17.2, 20.7, 13, 43.4, 40.2, 38.9, 54.5, 59.8, 48.3, 22.9, 11.5,
                   34.4, 35.1, 38.7, 30.8, 30.6, 43.1, 56.8, 40.8, 41.8, 42.5, 31, 31.7, 30.2, 25.9, 49.2,
                   37, 35.9, 15, 30.2, 7.2, 36.2, 45.5, 7.8, 33.4, 36.1, 40.2, 42.7, 42.5, 16.2, 39, 35, 37,
                   31.4, 37.6, 39.9, 36.2, 42.8, 46.4, 24.7, 49.1, 46, 35.9, 7.8, 48.2, 15.2, 32.5, 44.7,
                   42.6, 38.8, 17.4, 40.8, 29.1, 14.6, 59.2])
rivers40 = np.array([735, 320, 325, 392, 524, 450, 1459, 135, 465, 600, 330, 336, 280, 315, 870, 906, 202,
                     329, 290, 1000, 600, 505, 1450, 840, 1243, 890, 350, 407, 286, 280, 525, 720, 390, 250,
                     327, 230, 265, 850, 210, 630])

# Lognormal, location 0 and scale exp(mu) = 2 given: the ML sigma.
s, loc, scale = stats.lognorm.fit(precip, floc=0, fscale=2.0)
print("lognormal sigma at mu = ln 2: %.15g" % s)
# Weibull, location 0 given: ML scale and shape.
c, loc, scale = stats.weibull_min.fit(rivers40, floc=0)
print("weibull scale %.15g shape %.15g" % (scale, c))
# The same Weibull fit from the profile equation solved to full precision
# (stats' optimiser stops near 1e-6 relative).
from scipy.optimize import brentq
lx = np.log(rivers40)
g = lambda k: np.sum(rivers40**k * lx) / np.sum(rivers40**k) - 1.0 / k - lx.mean()
k = brentq(g, 0.1, 20, xtol=1e-15)
print("weibull (profile) scale %.15g shape %.15g" % (np.mean(rivers40**k) ** (1 / k), k))
