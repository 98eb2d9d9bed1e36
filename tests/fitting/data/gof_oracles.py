# Independent values for tests/fitting/GoodnessOfFitTest.cpp: the goodness-of-
# fit statistics of two models on the first 150 values of R's
# datasets::faithful$eruptions (examples/faithful-eruptions.kvd), and the
# chi-square observed levels and critical values the tables show.  Run with
# /usr/bin/python3 (SciPy); not run by CI.  The all-parameters-known
# Anderson-Darling critical values come from gof_oracles.R (R goftest).
import numpy as np
from scipy import stats

vals = []
for line in open("examples/faithful-eruptions.kvd"):
    vals += [float(t) for t in line.replace(",", " ").split()]
x = np.sort(np.array(vals[:150]))
n = len(x)

def ad(F):
    i = np.arange(1, n + 1)
    return -n - np.sum((2 * i - 1) * (np.log(F) + np.log(1 - F[::-1]))) / n

def ks(F):
    i = np.arange(1, n + 1)
    return max(np.max(i / n - F), np.max(F - (i - 1) / n))

def chi(q, k):
    # cells [q_{j-1}, q_j): a value equal to an end point counts in the cell above
    ends = q(np.arange(1, k) / k)
    counts = np.diff(np.concatenate(([0], np.searchsorted(x, ends, side="left"), [n])))
    e = n / k
    return np.sum((counts - e) ** 2 / e)

# Model 1: normal, both parameters maximum-likelihood estimates.
mu = x.mean()
sigma = np.sqrt(np.mean((x - mu) ** 2))
norm = stats.norm(mu, sigma)
# Model 2: Weibull, location 0, scale 3.9 and shape 3 given.
weib = stats.weibull_min(3.0, 0.0, 3.9)
print("normal mu %.17g sigma %.17g" % (mu, sigma))
for name, m in (("normal", norm), ("weibull", weib)):
    F = m.cdf(x)
    print("%s A2 %.15g D %.15g sqrt(n)D %.15g" % (name, ad(F), ks(F), np.sqrt(n) * ks(F)))
    for k in (30, 10):
        X2 = chi(m.ppf, k)
        print("%s k %d X2 %.15g" % (name, k, X2))
        for df in sorted({k - 3, k - 1}):
            crit = [stats.chi2.ppf(1 - a, df) for a in (0.25, 0.15, 0.10, 0.05, 0.01)]
            print("   df %d sf %.15g crit %s" % (df, stats.chi2.sf(X2, df), " ".join("%.15g" % c for c in crit)))
