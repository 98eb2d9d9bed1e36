#!/usr/bin/env python3
"""Reference maximum-likelihood fits at a fixed location for the families
bounded below by a location (Weibull, Rayleigh, Exponential, Lognormal,
Inverted Weibull), for tests/families/LocationFamiliesTest.cpp.

Run once with Debian's python3-scipy (1.10):
    /usr/bin/python3 make_location_fits.py > location_fits.txt
CI does not run it.

Data sets: drawn with numpy's default_rng at fixed seeds from the families
themselves and from a gamma distribution.  Locations per data set: the quick
estimate from the extremes (the gap formula gamma = X1 - g1^2/(g2 - g1) with
g1 = Xk - X1, g2 = Xn - Xk, Xk the second distinct value), the smallest
observation, and one well below the data.

Each fit is an independent maximum of the log-likelihood at the given
location: scipy.stats <dist>.fit(x, floc=loc[, f0=..][, fscale=..]) as the
start, then polished by scipy.optimize.minimize (Nelder-Mead on the
logarithms of the free positive parameters, tight tolerances); the better of
the two is kept.  A parameter marked 3 is fixed at the value written.
Lines:
    data <name> <n> <values...>
    quick <data> <location>        (the quick estimate from the extremes)
    fit <code> <data> <loc> <count> (<status> <value>)*count <sum of log-likelihood>
count is the number of parameters after the location in the user form;
status 0: estimated (the value is SciPy's), 3: given.
"""
import numpy as np
import scipy.optimize as opt
import scipy.stats as st

np.seterr(all="ignore")


def quick_location(x):
    x = np.sort(x)
    x1, xn = x[0], x[-1]
    above = x[x > x1 + 1e-15 * abs(x1)]
    if len(above) == 0:
        return None
    xk = above[0]
    if xk == xn or xn - xk <= xk - x1:
        return None
    g1, g2 = xk - x1, xn - xk
    return x1 - g1 * (g1 / (g2 - g1))


# code -> (scipy distribution, names of the user-form parameters after the
# location, conversion user -> scipy keyword arguments)
def weibull_args(p):
    return dict(c=p[1], scale=p[0])


def lognorm_args(p):
    return dict(s=p[1], scale=np.exp(p[0]))


FAMILIES = {
    315: (st.weibull_min, 2, weibull_args),
    313: (st.weibull_min, 1, lambda p: dict(c=2.0, scale=p[0])),
    302: (st.expon, 1, lambda p: dict(scale=p[0])),
    306: (st.lognorm, 2, lognorm_args),
    305: (st.invweibull, 2, weibull_args),
}


def loglik(code, x, loc, p):
    dist, _, conv = FAMILIES[code]
    return float(np.sum(dist.logpdf(x, loc=loc, **conv(p))))


def scipy_start(code, x, loc, fixed):
    """SciPy's own fit at the location with the fixed entries held."""
    dist, k, _ = FAMILIES[code]
    kw = dict(floc=loc)
    if code == 313:
        kw["f0"] = 2.0
    if code in (315, 305):
        if fixed.get(1) is not None:
            kw["f0"] = fixed[1]
        if fixed.get(0) is not None:
            kw["fscale"] = fixed[0]
    if code == 306:
        if fixed.get(1) is not None:
            kw["f0"] = fixed[1]
        if fixed.get(0) is not None:
            kw["fscale"] = np.exp(fixed[0])
    res = dist.fit(x, **kw)
    if code in (315, 305):
        c, _, scale = res
        return [scale, c]
    if code == 306:
        s, _, scale = res
        return [np.log(scale), s]
    _, scale = res[-2], res[-1]
    return [scale]


def ml_fit(code, x, loc, fixed):
    dist, k, _ = FAMILIES[code]
    p0 = scipy_start(code, x, loc, fixed)
    free = [i for i in range(k) if fixed.get(i) is None]

    def unpack(t):
        p = list(p0)
        for j, i in enumerate(free):
            # The lognormal mu (entry 0 of 306) is any real; the rest positive.
            p[i] = t[j] if (code == 306 and i == 0) else np.exp(t[j])
        for i, v in fixed.items():
            if v is not None:
                p[i] = v
        return p

    def pack(p):
        return [p[i] if (code == 306 and i == 0) else np.log(p[i]) for i in free]

    def nll(t):
        v = -loglik(code, x, loc, unpack(t))
        return v if np.isfinite(v) else 1e300

    best = unpack(pack(p0))
    best_ll = loglik(code, x, loc, best)
    if free:
        t = pack(p0)
        for _ in range(3):
            r = opt.minimize(nll, t, method="Nelder-Mead",
                             options=dict(xatol=1e-13, fatol=1e-13, maxiter=40000, maxfev=80000))
            t = r.x
        cand = unpack(t)
        cand_ll = loglik(code, x, loc, cand)
        if cand_ll > best_ll:
            best, best_ll = cand, cand_ll
    return best, best_ll


def datasets():
    out = []
    rng = np.random.default_rng(20240611)
    out.append(("weib_a", st.weibull_min(c=1.7, loc=3.0, scale=2.0).rvs(size=80, random_state=rng)))
    rng = np.random.default_rng(20240612)
    out.append(("weib_b", st.weibull_min(c=0.8, loc=-5.0, scale=4.0).rvs(size=200, random_state=rng)))
    rng = np.random.default_rng(20240613)
    out.append(("logn", st.lognorm(s=0.6, loc=10.0, scale=np.exp(1.2)).rvs(size=150, random_state=rng)))
    rng = np.random.default_rng(20240614)
    out.append(("invw", st.invweibull(c=3.0, loc=1.0, scale=2.0).rvs(size=120, random_state=rng)))
    rng = np.random.default_rng(20240615)
    out.append(("expo", st.expon(loc=2.0, scale=3.0).rvs(size=100, random_state=rng)))
    rng = np.random.default_rng(20240616)
    out.append(("rayl", st.rayleigh(loc=0.5, scale=1.5).rvs(size=90, random_state=rng)))
    rng = np.random.default_rng(20240617)
    out.append(("gamma", st.gamma(a=2.5, loc=100.0, scale=7.0).rvs(size=300, random_state=rng)))
    # Values written with 12 significant digits are the data set itself.
    return [(name, np.array([float("%.12g" % v) for v in x])) for name, x in out]


def main():
    sets = datasets()
    for name, x in sets:
        print("data %s %d %s" % (name, len(x), " ".join("%.12g" % v for v in x)))
    for name, x in sets:
        x1, xn = x.min(), x.max()
        locs = []
        q = quick_location(x)
        if q is not None:
            locs.append(q)
            print("quick %s %.17g" % (name, q))
        locs.append(x1 - 0.25 * (xn - x1))
        for code in (315, 313, 306, 305, 302):
            k = FAMILIES[code][1]
            code_locs = list(locs) + ([x1] if code == 302 else [])
            for loc in code_locs:
                cases = [{}]
                if k == 2:
                    both, _ = ml_fit(code, x, loc, {})
                    # One parameter given at 1.1 times its estimate, the other estimated.
                    given0 = both[0] * 1.1 if not (code == 306) else both[0] + 0.1
                    cases += [{0: given0}, {1: both[1] * 1.1}]
                for fixed in cases:
                    p, ll = ml_fit(code, x, loc, fixed)
                    pairs = []
                    for i in range(k):
                        pairs.append("%d %.17g" % (3 if fixed.get(i) is not None else 0, p[i]))
                    print("fit %d %s %.17g %d %s %.17g" % (code, name, loc, k, " ".join(pairs), ll))


if __name__ == "__main__":
    main()
