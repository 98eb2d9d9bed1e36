#!/usr/bin/python3
# Oracle values for tests/datatools/ui/tst_homogeneity.cpp: the Kruskal-Wallis
# tables of example data sets, from scipy.stats.kruskal (tie-corrected H, p),
# scipy.stats.rankdata (average ranks) and scipy.stats.chi2.ppf, printed as
# the table rounds them.  Run from the source root with Debian's
# python3-scipy (1.10.1): python3 tests/datatools/ui/data/homogeneity_oracle.py
import numpy as np
from scipy import stats

def example(name):
    return [float(t) for t in open("examples/" + name).read().replace(",", " ").split()]

precip, rivers = example("precip.kvd"), example("rivers.kvd")
eruptions, discoveries = example("faithful-eruptions.kvd"), example("discoveries.kvd")
# The sets in the order of the project's elements.
for name, sets in {"k = 2": [eruptions, discoveries],
                   "k = 5": [precip, eruptions, discoveries, rivers, discoveries]}.items():
    h, p = stats.kruskal(*sets)
    ranks = stats.rankdata(np.concatenate(sets))
    print(name)
    at = 0
    for s in sets:
        print(f"  n {len(s)}  mean {np.mean(s):.1f}  average rank {ranks[at:at + len(s)].mean():.1f}")
        at += len(s)
    pooled = np.concatenate(sets)
    print(f"  overall n {len(pooled)}  mean {pooled.mean():.1f}  average rank {ranks.mean():.1f}")
    print(f"  H = {h:.3f} ({h!r})  p = {p:.3f} ({p!r})")
    crit = stats.chi2.ppf([0.75, 0.85, 0.90, 0.95, 0.99], len(sets) - 1)
    print("  critical", " ".join(f"{c:.3f}" for c in crit))
