# Independent values for tests/fitting/ChiSquareCellsTest.cpp and
# tests/fitting/ui/tst_equalwidth.cpp: observed and
# expected counts of equal-width intervals and the chi-square statistic over
# grouped cells, for a continuous fixture (the first 150 values of
# examples/faithful-eruptions.kvd under a normal model) and a discrete one
# (examples/discoveries.kvd under a Poisson model).  Run from the repository
# root with /usr/bin/python3 (SciPy); not run by CI.
import numpy as np
from scipy import stats


def read(path, limit=None):
    vals = []
    for line in open(path):
        vals += [float(t) for t in line.replace(",", " ").split()]
    return np.array(vals[:limit] if limit else vals)


def show(name, a):
    print(name, "{" + ", ".join(repr(float(v)) for v in a) + "}")


def grouped(a, ends):
    out, start = [], 0
    for e in ends:
        out.append(a[start:e + 1].sum())
        start = e + 1
    return np.array(out)


# Continuous: f = 2, w = 0.5, k = 8; a value equal to an endpoint counts above it.
x = np.sort(read("examples/faithful-eruptions.kvd", 150))
n = len(x)
mu, sigma = 3.4565399999999999, 1.1870274281020918
ends = 2.0 + 0.5 * np.arange(7)
obs = np.diff(np.concatenate(([0], np.searchsorted(x, ends, side="left"), [n])))
cdf = stats.norm.cdf(ends, mu, sigma)
exp = n * np.diff(np.concatenate(([0.0], cdf, [1.0])))
show("continuous observed", obs)
show("continuous expected", exp)
g = [1, 2, 3, 4, 5, 7]
print("continuous grouped statistic", repr(stats.chisquare(grouped(obs, g), grouped(exp, g)).statistic))

# Discrete: f = 1, w = 2, k = 5: intervals <= 1, 2-3, 4-5, 6-7, >= 8.
d = read("examples/discoveries.kvd")
lam = d.mean()
print("discrete n", len(d), "lambda", repr(lam))
ends = np.array([1, 3, 5, 7])
obs = np.array([(d <= 1).sum(), ((d >= 2) & (d <= 3)).sum(), ((d >= 4) & (d <= 5)).sum(),
                ((d >= 6) & (d <= 7)).sum(), (d >= 8).sum()])
cdf = stats.poisson.cdf(ends, lam)
exp = len(d) * np.diff(np.concatenate(([0.0], cdf, [1.0])))
show("discrete observed", obs)
show("discrete expected", exp)
print("discrete statistic", repr(stats.chisquare(obs, exp).statistic))
g = [0, 1, 2, 4]
print("discrete grouped statistic", repr(stats.chisquare(grouped(obs, g), grouped(exp, g)).statistic))
# Table: observed level and critical values of the grouped statistic, df 2 and 3.
s = stats.chisquare(grouped(obs, g), grouped(exp, g)).statistic
for df in (2, 3):
    print("df", df, "upper tail %.3f" % stats.chi2.sf(s, df),
          "critical", ["%.3f" % stats.chi2.ppf(1 - a, df) for a in (0.25, 0.15, 0.10, 0.05, 0.01)])

# The dialogs' road (tests/fitting/ui/tst_equalwidth.cpp): the discrete
# intervals above ungrouped under the Standard layout (one row, df 4), and
# the continuous intervals above ungrouped (df 6 and 7 for two estimated
# parameters).
s = stats.chisquare(obs, exp).statistic
print("discrete ungrouped df 4 upper tail %.3f" % stats.chi2.sf(s, 4))
x = np.sort(read("examples/faithful-eruptions.kvd", 150))
ends = 2.0 + 0.5 * np.arange(7)
cobs = np.diff(np.concatenate(([0], np.searchsorted(x, ends, side="left"), [n])))
cexp = n * np.diff(np.concatenate(([0.0], stats.norm.cdf(ends, mu, sigma), [1.0])))
print("continuous statistic", repr(stats.chisquare(cobs, cexp).statistic))
