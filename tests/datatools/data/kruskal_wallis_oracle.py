#!/usr/bin/python3
# Oracle values for tests/datatools/KruskalWallisTest.cpp: the tie-corrected
# Kruskal-Wallis H and p of scipy.stats.kruskal, the average ranks of
# scipy.stats.rankdata over the pooled values (mid-ranks for ties) and the
# chi-square critical values of scipy.stats.chi2.ppf.  Run from the source
# root with Debian's python3-scipy (1.10.1): python3 tests/datatools/data/kruskal_wallis_oracle.py
import numpy as np
from scipy import stats

def discoveries():
    text = open("examples/discoveries.kvd").read().replace(",", " ").split()
    v = [float(t) for t in text]
    return [v[0:33], v[33:66], v[66:100]]

fixtures = {
    "spec_5_14": [list(range(1, 11)), list(range(5, 15))],
    "spec_11_20": [list(range(1, 11)), list(range(11, 21))],
    "spec_3_12": [list(range(1, 11)), list(range(3, 13))],
    # ties of sets 1 and 3 that set 2 does not hold
    "tie_across_1_3": [[1, 2, 2, 4, 6, 6, 9], [3, 5, 7, 8, 10], [2, 4, 6, 11, 12, 12]],
    "heavy_ties": [[0, 0, 1, 1, 1, 2, 2, 3, 3, 3, 3, 5], [1, 1, 2, 2, 2, 2, 4, 4, 5, 6],
                   [0, 3, 3, 3, 4, 4, 4, 7, 7, 8, 8], [2, 2, 2, 2, 2, 9]],
    "discoveries_thirds": discoveries(),
}

np.set_printoptions(precision=17)
for name, sets in fixtures.items():
    h, p = stats.kruskal(*sets)
    pooled = np.concatenate([np.asarray(s, float) for s in sets])
    ranks = stats.rankdata(pooled)
    avg, at = [], 0
    for s in sets:
        avg.append(ranks[at:at + len(s)].mean())
        at += len(s)
    df = len(sets) - 1
    crit = stats.chi2.ppf([0.75, 0.85, 0.90, 0.95, 0.99], df)
    print(f"{name}: H = {h!r}, p = {p!r}")
    print("  average ranks", ", ".join(repr(float(a)) for a in avg))
    print("  critical", ", ".join(repr(float(c)) for c in crit))
