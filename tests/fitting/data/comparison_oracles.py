#!/usr/bin/env python3
"""Oracle values for tests/fitting/ModelComparisonsTest.cpp.

Moments (scipy stats(moments='mvsk')), mean log-likelihoods (logpdf(x).mean())
and the box quantiles (ppf at 0.5/n, 1/8, 1/4, 1/2, 3/4, 7/8, (2n-1)/(2n)) of
several families, and the P-P and Q-Q discrepancies from an independent
transcription of the discrepancy formula (trapezoid areas between the
rescaled curve and the diagonal, with the two-triangle rule at a sign change).
Run with /usr/bin/python3 (Debian python3-scipy); not run by CI.
"""
import numpy as np
from scipy import stats

DATA = [1.2, 2.5, 3.1, 3.1, 4.0, 5.7, 6.2, 7.9, 8.8, 12.4]

MODELS = {
    "Normal(4.5, 2.8)": stats.norm(loc=4.5, scale=2.8),
    "Gamma(loc 1, scale 1.6, shape 2.5)": stats.gamma(2.5, loc=1.0, scale=1.6),
    "Weibull(loc 0.5, scale 5.5, shape 1.7)": stats.weibull_min(1.7, loc=0.5, scale=5.5),
    "Logistic(5, 1.7)": stats.logistic(loc=5.0, scale=1.7),
    "Pareto(theta 1, alpha 1.5)": stats.pareto(1.5, scale=1.0),
}


def discrepancy_sum(u, v):
    w = [a - b for a, b in zip(u, v)]
    s = w[0] ** 2 if w[0] > 0 else 0.0
    for k in range(1, len(u)):
        du = u[k] - u[k - 1]
        if du > 1e-15 * max(u[k - 1], 1e-84):
            a, b = abs(w[k - 1]), abs(w[k])
            if w[k - 1] * w[k] < 0:
                t = (w[k - 1] ** 2 + w[k] ** 2) / (a + b)
            else:
                t = a + b
            s += du * t
    if w[-1] < 0:
        s += w[-1] ** 2
    return s


def distinct(data):
    xs = sorted(data)
    n = len(xs)
    x, p = [], []
    for j in range(n):
        if j < n - 1 and xs[j] == xs[j + 1]:
            continue
        x.append(xs[j])
        p.append((j + 0.5) / n)
    return x, p


def pp(model, data):
    x, fe = distinct(data)
    fm = [model.cdf(v) for v in x]
    n = len(data)
    lo = min(fm[0], fe[0])
    hi = max(fm[-1], (n - 0.5) / n)
    return discrepancy_sum([(a - lo) / (hi - lo) for a in fe], [(b - lo) / (hi - lo) for b in fm])


def qq(model, data):
    x, p = distinct(data)
    q = [model.ppf(v) for v in p]
    lo = min(q[0], min(data))
    hi = max(q[-1], max(data))
    return discrepancy_sum([(a - lo) / (hi - lo) for a in x], [(b - lo) / (hi - lo) for b in q])


n = len(DATA)
probs = [0.5 / n, 0.125, 0.25, 0.5, 0.75, 0.875, (2 * n - 1) / (2 * n)]
for name, m in MODELS.items():
    mvsk = [float(v) for v in m.stats(moments="mvsk")]
    print(f"// {name}")
    print("moments {" + ", ".join(f"{v:.17g}" for v in mvsk) + "}")
    print(f"meanloglik {np.mean(m.logpdf(DATA)):.17g}")
    print("box {" + ", ".join(f"{m.ppf(p):.17g}" for p in probs) + "}")
    print(f"pp {pp(m, DATA):.17g} qq {qq(m, DATA):.17g}")
