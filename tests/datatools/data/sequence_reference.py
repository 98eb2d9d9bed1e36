# Reference values for tests/datatools/SequenceSummariesTest.cpp.
# Lag correlations as direct sums (not an acf routine, which divides by
# n * c0): r(j) = sum_{k<n-j} (x_k - m)(x_{k+j} - m) / ((n - j) s2), s2 with
# divisor n - 1.  The middle of the moving average is np.convolve over a
# window of w = 2W + 1; the fourths are R's fivenum (its definition is
# written out below: Tukey's hinges).  Not run by CI.
import numpy as np

x = np.array([3.1, 4.7, 2.2, 5.9, 4.1, 3.3, 6.8, 5.0, 2.9, 4.4, 5.6, 3.8, 7.2, 1.9, 4.9, 3.6])
n = len(x)
m = x.mean()
s2 = x.var(ddof=1)
L = min(max(n // 4, 2), 20)
for j in range(1, L + 1):
    r = np.sum((x[: n - j] - m) * (x[j:] - m)) / ((n - j) * s2)
    print("lag", j, repr(float(r)))

W = 2
w = 2 * W + 1
mid = np.convolve(x, np.ones(w) / w, "valid")  # positions W+1 .. n-W (1-based)
print("middle", [repr(float(v)) for v in mid])
# Shrunken ends, as the rule gives them: f(m) = sqrt((n-w) m / (w (n-m)))
for i in range(1, W + 2):
    mm = 2 * i - 1
    f = np.sqrt((n - w) * mm / (w * (n - mm)))
    print("end", i, repr(float(f * x[:mm].mean() + (1 - f) * m)), repr(float(f * x[-mm:].mean() + (1 - f) * m)))


def fivenum(v):
    v = np.sort(v)
    k = len(v)
    n4 = np.floor((k + 3) / 2) / 2
    d = np.array([1, n4, (k + 1) / 2, k + 1 - n4, k])
    return 0.5 * (v[np.floor(d).astype(int) - 1] + v[np.ceil(d).astype(int) - 1])


print("fivenum", [repr(float(v)) for v in fivenum(x)])
print("fivenum 1..11", [float(v) for v in fivenum(np.arange(1, 12))])
