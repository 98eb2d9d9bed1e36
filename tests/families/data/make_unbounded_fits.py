#!/usr/bin/env python3
"""Reference maximum-likelihood fits of the unbounded families, for the
estimator tests in tests/families/UnboundedEstimatorTest.cpp.

Run once with Debian's python3-scipy (1.10) and python3-statsmodels (0.13):
    /usr/bin/python3 make_unbounded_fits.py > unbounded_fits.txt
CI does not run it.

Data sets: three per family drawn with numpy's default_rng at fixed seeds,
and the annual flow of the Nile at Aswan, 1871-1970 (100 values, 10^8 m^3;
Cobb 1978, as shipped in statsmodels.datasets.nile).

Each fit is an independent maximum of the log-likelihood with scipy.stats
(logpdf) and scipy.optimize.minimize (Nelder-Mead, tight tolerances, then
polished from the scipy .fit() start); a parameter marked fixed keeps the
given value.  Lines:
    data <name> <n> <values...>
    fit <code> <data> <loc status> <loc> <scale status> <scale> <mean log-likelihood>
status 0: estimated, 3: given.
"""
import numpy as np
import scipy.optimize as opt
import scipy.stats as st
import statsmodels.api as sm

DISTS = {405: st.logistic, 410: st.cauchy, 401: st.gumbel_l, 402: st.gumbel_r}


def mean_ll(dist, x, loc, scale):
    return float(np.mean(dist.logpdf(x, loc=loc, scale=scale)))


def fit(dist, x, floc=None, fscale=None):
    kw = {}
    if floc is not None:
        kw["floc"] = floc
    if fscale is not None:
        kw["fscale"] = fscale
    loc0, scale0 = dist.fit(x, **kw)
    free = []
    if floc is None:
        free.append(loc0)
    if fscale is None:
        free.append(np.log(scale0))

    def unpack(v):
        i = 0
        loc = floc
        scale = fscale
        if floc is None:
            loc = v[i]
            i += 1
        if fscale is None:
            scale = np.exp(v[i])
        return loc, scale

    def negll(v):
        loc, scale = unpack(v)
        return -np.sum(dist.logpdf(x, loc=loc, scale=scale))

    best = np.array(free, dtype=float)
    for _ in range(4):
        r = opt.minimize(negll, best, method="Nelder-Mead",
                         options={"xatol": 1e-13, "fatol": 1e-13, "maxiter": 40000, "maxfev": 80000})
        best = r.x
    loc, scale = unpack(best)
    return loc, scale, mean_ll(dist, x, loc, scale)


def main():
    sets = {}
    draws = {
        405: (st.logistic, [(11, 3.0, 2.0, 60), (12, -40.0, 0.5, 150), (13, 1000.0, 25.0, 400)]),
        410: (st.cauchy, [(21, 0.0, 1.0, 50), (22, 12.0, 3.0, 120), (23, -500.0, 0.01, 300)]),
        401: (st.gumbel_l, [(31, 0.0, 1.0, 80), (32, 600.0, 80.0, 200), (33, -5.0, 0.2, 500)]),
        402: (st.gumbel_r, [(41, 2.0, 1.5, 70), (42, 450.0, 60.0, 250), (43, -1000.0, 7.0, 400)]),
    }
    for code, (dist, specs) in draws.items():
        for seed, loc, scale, n in specs:
            rng = np.random.default_rng(seed)
            x = dist.rvs(loc=loc, scale=scale, size=n, random_state=rng)
            # Twelve significant digits, so the file holds the data exactly.
            x = np.array([float(f"{v:.12g}") for v in x])
            sets[f"{code}_{seed}"] = (code, loc, scale, x)
    nile = sm.datasets.nile.load_pandas().data["volume"].to_numpy(dtype=float)

    for name, (_, _, _, x) in sets.items():
        print(f"data {name} {len(x)} " + " ".join(repr(float(v)) for v in x))
    print(f"data nile {len(nile)} " + " ".join(repr(float(v)) for v in nile))

    def emit(code, name, x, floc=None, fscale=None):
        loc, scale, ll = fit(DISTS[code], x, floc, fscale)
        ls = 3 if floc is not None else 0
        ss = 3 if fscale is not None else 0
        print(f"fit {code} {name} {ls} {loc!r} {ss} {scale!r} {ll!r}")

    for name, (code, loc, scale, x) in sets.items():
        emit(code, name, x)
        # One parameter given at its true value, the other fitted.
        emit(code, name, x, floc=loc)
        emit(code, name, x, fscale=scale)
    for code in DISTS:
        emit(code, "nile", nile)
        emit(code, "nile", nile, floc=900.0)
        emit(code, "nile", nile, fscale=150.0)


if __name__ == "__main__":
    main()
