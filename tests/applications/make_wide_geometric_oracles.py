#!/usr/bin/env python3
# Values for ModelCharacteristicsTest (PlotRange.WideGeometricPlotsItsMassAndSteps);
# run with Debian's python3 (python3-mpmath), not by CI.
# Geometric(p = 2e-6), P(X = k) = p (1 - p)^k, F(k) = 1 - (1 - p)^(k + 1):
# the first k with F(k) > 0.25 and with F(k) >= 0.75, and the mass and F at
# a few values, with mpmath at 40 digits.
import mpmath as mp
mp.mp.dps = 40
p = mp.mpf('2e-6')
q = 1 - p
def F(k): return 1 - q**(k + 1)
def first(pred):
    k = int(mp.floor(mp.log(1 - mp.mpf(pred[1])) / mp.log(q))) - 3
    while not pred[0](F(k)): k += 1
    return k
k25 = first((lambda f: f > mp.mpf('0.25'), '0.25'))
k75 = first((lambda f: f >= mp.mpf('0.75'), '0.75'))
print('k25', k25, 'k75', k75)
for k in (k25, (k25 + k75) // 2, k75):
    print(k, mp.nstr(p * q**k, 17), mp.nstr(F(k), 17))
