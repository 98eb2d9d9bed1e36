#!/usr/bin/env python3
"""Reference maximum-likelihood fits at a fixed location for the gamma-type
families (Gamma 303, Erlang 301, Chi-Square 316, Pearson Type V 310), for
tests/families/GammaFitTest.cpp.

Run once with Debian's python3-scipy (1.10):
    /usr/bin/python3 make_gamma_fits.py > gamma_fits.txt
CI does not run it.

Data sets: drawn with numpy's default_rng at fixed seeds from gamma,
inverted gamma and chi-square distributions.  Locations per data set: the
quick estimate from the extremes (the gap formula gamma = X1 - g1^2/(g2 - g1)
with g1 = Xk - X1, g2 = Xn - Xk, Xk the second distinct value) and one well
below the data.

Each fit is an independent maximum of the log-likelihood at the given
location:
  - Gamma:          scipy.stats.gamma.fit(x, floc=loc[, f0=shape][, fscale=scale])
  - Pearson Type V: scipy.stats.invgamma.fit(x, floc=loc[, f0=shape][, fscale=scale])
  - Chi-Square:     scipy.stats.chi2.fit(x, floc=loc, fscale=1) (SciPy's chi2
                    with scale 1 is the gamma with scale 2; the degrees of
                    freedom need not be whole)
as the start, then polished by scipy.optimize.minimize (Nelder-Mead on the
logarithms of the free parameters, tight tolerances); the better of the two
is kept.  The Erlang shape is the whole number k in 1..200 whose gamma
log-likelihood (scipy.stats.gamma.logpdf) is the largest, with the scale
fixed or at its maximum-likelihood value (mean - loc)/k for that k.
A parameter marked 3 is fixed at the value written (1.1 times its estimate).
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

from make_location_fits import quick_location

np.seterr(all="ignore")


# User form after the location: (scale, shape) for 303, 301 and 310; (df) for 316.
def loglik(code, x, loc, p):
    if code in (303, 301):
        return float(np.sum(st.gamma.logpdf(x, p[1], loc=loc, scale=p[0])))
    if code == 310:
        return float(np.sum(st.invgamma.logpdf(x, p[1], loc=loc, scale=p[0])))
    return float(np.sum(st.chi2.logpdf(x, p[0], loc=loc, scale=1.0)))


def scipy_start(code, x, loc, fixed):
    if code == 316:
        df, _, _ = st.chi2.fit(x, floc=loc, fscale=1.0)
        return [df]
    dist = st.gamma if code in (303, 301) else st.invgamma
    kw = dict(floc=loc)
    if fixed.get(0) is not None:
        kw["fscale"] = fixed[0]
    if fixed.get(1) is not None:
        kw["f0"] = fixed[1]
    a, _, scale = dist.fit(x, **kw)
    return [scale, a]


def ml_fit(code, x, loc, fixed):
    p0 = scipy_start(code, x, loc, fixed)
    k = len(p0)
    free = [i for i in range(k) if fixed.get(i) is None]

    def unpack(t):
        p = list(p0)
        for j, i in enumerate(free):
            p[i] = np.exp(t[j])
        for i, v in fixed.items():
            if v is not None:
                p[i] = v
        return p

    def nll(t):
        v = -loglik(code, x, loc, unpack(t))
        return v if np.isfinite(v) else 1e300

    best = unpack([np.log(p0[i]) for i in free])
    best_ll = loglik(code, x, loc, best)
    if free:
        t = [np.log(p0[i]) for i in free]
        for _ in range(3):
            r = opt.minimize(nll, t, method="Nelder-Mead",
                             options=dict(xatol=1e-13, fatol=1e-13, maxiter=40000, maxfev=80000))
            t = r.x
        cand = unpack(t)
        cand_ll = loglik(code, x, loc, cand)
        if cand_ll > best_ll:
            best, best_ll = cand, cand_ll
    return best, best_ll


def erlang_fit(x, loc, fixed_scale):
    """The whole shape with the largest likelihood; for a whole shape k the
    maximum-likelihood scale is (mean - loc)/k."""
    best = None
    for k in range(1, 201):
        scale = fixed_scale if fixed_scale is not None else (np.mean(x) - loc) / k
        p = [scale, float(k)]
        ll = loglik(303, x, loc, p)
        if best is None or ll > best[1]:
            best = (p, ll)
    return best


def datasets():
    out = []
    rng = np.random.default_rng(20240701)
    out.append(("gam_a", st.gamma(a=2.5, loc=3.0, scale=2.0).rvs(size=120, random_state=rng)))
    rng = np.random.default_rng(20240702)
    out.append(("gam_b", st.gamma(a=0.7, loc=-5.0, scale=4.0).rvs(size=200, random_state=rng)))
    rng = np.random.default_rng(20240703)
    out.append(("gam_c", st.gamma(a=40.0, loc=0.0, scale=0.5).rvs(size=150, random_state=rng)))
    rng = np.random.default_rng(20240704)
    out.append(("inv_a", st.invgamma(a=4.0, loc=1.0, scale=6.0).rvs(size=150, random_state=rng)))
    rng = np.random.default_rng(20240705)
    out.append(("inv_b", st.invgamma(a=1.5, loc=0.0, scale=2.0).rvs(size=100, random_state=rng)))
    rng = np.random.default_rng(20240706)
    out.append(("chi", st.chi2(df=5.0, loc=2.0).rvs(size=100, random_state=rng)))
    # Values written with 12 significant digits are the data set itself.
    return [(name, np.array([float("%.12g" % v) for v in x])) for name, x in out]


def pairs(values, fixed):
    return " ".join("%d %.17g" % (3 if fixed.get(i) is not None else 0, v) for i, v in enumerate(values))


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
        for loc in locs:
            for code in (303, 310):
                both, _ = ml_fit(code, x, loc, {})
                for fixed in ({}, {0: both[0] * 1.1}, {1: both[1] * 1.1}):
                    p, ll = ml_fit(code, x, loc, fixed)
                    print("fit %d %s %.17g 2 %s %.17g" % (code, name, loc, pairs(p, fixed), ll))
            p, ll = ml_fit(316, x, loc, {})
            print("fit 316 %s %.17g 1 %s %.17g" % (name, loc, pairs(p, {}), ll))
            p, ll = ml_fit(316, x, loc, {0: p[0] * 1.1})
            print("fit 316 %s %.17g 1 %s %.17g" % (name, loc, pairs(p, {0: p[0]}), ll))
            free, _ = erlang_fit(x, loc, None)
            for fixed_scale in (None, free[0] * 1.1):
                p, ll = erlang_fit(x, loc, fixed_scale)
                fixed = {0: fixed_scale} if fixed_scale is not None else {}
                print("fit 301 %s %.17g 2 %s %.17g" % (name, loc, pairs(p, fixed), ll))


if __name__ == "__main__":
    main()
