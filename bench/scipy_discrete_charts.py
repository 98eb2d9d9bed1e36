# SciPy side of bench/discrete_charts_bench.cpp (cases 0 and 1), for ratios
# taken in one sitting: python3 bench/scipy_discrete_charts.py (processor time).
# SciPy's pmf and cdf over the bars our Poisson (mean 1e6) and negative
# binomial (p = 0.5, s = 1e6) charts plot: consecutive whole numbers ending
# at the 0.999 quantile, as many as our charts show.  The Poisson's bars are
# those of the viewer's mass plot as well (BM_ViewerMassPlot, case 0: 961,847
# to 1,003,093), which the project holds within twice SciPy's pmf.
import time, numpy as np
from scipy import stats
cases = [("Poisson 1e6", stats.poisson(1e6), 41247), ("NegBin s=1e6", stats.nbinom(1e6, 0.5), 57936)]
for name, d, bars in cases:
    hi = d.ppf(0.999); x = np.arange(hi - bars + 1, hi + 1)
    for what, f in (("pmf", d.pmf), ("cdf", d.cdf), ("ppf", lambda q: d.ppf(q))):
        arg = x if what != "ppf" else np.array([0.001, 0.999])
        t = []
        for _ in range(7):
            t0 = time.process_time(); f(arg); t.append(time.process_time() - t0)
        print(f"{name} {what}: min {min(t)*1e3:.2f} ms median {sorted(t)[3]*1e3:.2f} ms")
