# Oracle values of EmpiricalCharacteristicsTest.cpp (not run by CI).
# numpy 1.24 / scipy 1.10.
import numpy as np
from scipy import integrate

# The polygon through the distinct values, the range extended at both ends:
# the observation at sorted position i of n has F = (i + 1) / (n + 1), of a tie
# group only the last position counts.
data = np.array([2.1, 3.5, 3.5, 4.0, 7.2, 9.9])
L, U = 1.0, 12.0
n = len(data)
xs, ps = [L], [0.0]
for i, v in enumerate(data):
    if i + 1 < n and data[i + 1] == v:
        continue
    xs.append(v); ps.append((i + 1) / (n + 1))
xs.append(U); ps.append(1.0)
q = [0.5, 1.5, 3.0, 3.5, 5.5, 10.0, 11.9, 13.0]
print("502 F:", ", ".join(repr(float(v)) for v in np.interp(q, xs, ps, left=0.0, right=1.0)))

# The polygon over k equal intervals from a to b, F(x_j) = share strictly below x_j,
# last point (b, 1); its mean a + integral of 1 - F over [a, b].
data2 = np.array([0.3, 1.7, 2.2, 2.9, 3.1, 4.8, 5.5, 6.0, 7.7, 9.4])
k, a, b = 8, 0.0, 10.0
grid = np.linspace(a, b, k + 1)
F = np.array([np.sum(data2 < x) / len(data2) for x in grid]); F[-1] = 1.0
val, err = integrate.quad(lambda x: 1.0 - np.interp(x, grid, F), a, b, points=list(grid[1:-1]), epsabs=1e-13)
print("503 mean:", repr(a + val), "quad error", err)
