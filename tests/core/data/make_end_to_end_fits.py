#!/usr/bin/python3
"""Independent maximum-likelihood fits for the automated-fitting end-to-end
test (tests/core/AutoFitEndToEndTest.cpp), on the R data sets of
AutoFitEndToEndData.h (made by make_end_to_end_data.R) and the Cauchy sample of
make_cauchy_wide_start.py.

Run once with Debian's python3-scipy and paste the values into the test:
    /usr/bin/python3 tests/core/data/make_end_to_end_fits.py
CI does not run this script.

Fits with scipy.stats <dist>.fit at the location or end points the test gives
(floc/fscale), polished by a tight Nelder-Mead where SciPy optimises
numerically; closed forms where the likelihood has one.  Where our program
estimates a location or end points by its own rule (the quick estimate from
the extremes, or the search over trial fits), the remaining parameters are
checked against the ML fit at that location; the quick estimate is recomputed
here from the three order statistics it uses.
"""
import re
import numpy as np
from scipy import optimize, stats

src = open(__file__.replace("data/make_end_to_end_fits.py", "AutoFitEndToEndData.h")).read()
data = {}
for name, body in re.findall(r"std::vector<double> (\w+) = \{(.*?)\};", src, re.S):
    data[name] = np.array([float(v) for v in body.replace("\n", " ").split(",") if v.strip()])


def polish(nll, p0):
    return optimize.fmin(nll, p0, xtol=1e-12, ftol=1e-14, maxiter=20000, maxfun=40000, disp=0)


def show(label, *values):
    print("%-34s %s" % (label, ", ".join("%.12g" % v for v in values)))


def positive(dist, x, loc):
    """ML shape(s) and scale of a scipy distribution at a fixed location."""
    y = x
    p0 = dist.fit(y, floc=loc)
    def nll(p):
        *shapes, scale = p
        if scale <= 0 or any(s <= 0 for s in shapes):
            return np.inf
        return -np.sum(dist.logpdf(y, *shapes, loc=loc, scale=scale))
    shapes_scale = [v for i, v in enumerate(p0) if i != len(p0) - 2]
    return polish(nll, shapes_scale)


def location_family_fits(tag, x, loc):
    c, scale = positive(stats.weibull_min, x, loc)
    show(tag + " Weibull scale, shape", scale, c)
    a, scale = positive(stats.gamma, x, loc)
    show(tag + " Gamma scale, shape", scale, a)
    c, scale = positive(stats.fisk, x, loc)
    show(tag + " Log-Logistic scale, shape", scale, c)
    ly = np.log(x - loc)
    show(tag + " Lognormal mu, sigma", ly.mean(), ly.std())
    y = x - loc
    show(tag + " Inverse Gaussian mean, lambda", y.mean(), len(y) / np.sum(1 / y - 1 / y.mean()))
    show(tag + " Rayleigh scale", np.sqrt(np.mean(y * y)))
    show(tag + " Exponential mean", y.mean())
    # Erlang: the integer shape with the largest likelihood, scale = mean/k.
    best = max(range(1, 200), key=lambda k: np.sum(stats.gamma.logpdf(y, k, scale=y.mean() / k)))
    show(tag + " Erlang scale, shape", y.mean() / best, best)


def quick_location(x):
    x = np.sort(x)
    x1, xn = x[0], x[-1]
    xk = x[np.argmax(x > x1 + 1e-15 * abs(x1))]
    return (x1 * xn - xk * xk) / (x1 + xn - 2 * xk)


# ---------------------------------------------------------------- kind 0: discoveries
x = data["kDiscoveries"]
m = x.mean()
show("discoveries Poisson lambda", m)
show("discoveries Geometric p", 1 / (1 + m))
prof = {s: np.sum(stats.nbinom.logpmf(x, s, s / (s + m))) for s in range(1, 500)}
s = max(prof, key=prof.get)
show("discoveries NegBin p, s", s / (s + m), s)
show("discoveries DiscreteUniform", x.min(), x.max())

# ---------------------------------------------------------------- kinds 1 and 2: swiss agriculture
u = data["kSwissAgriculture"] / 100
a, b, _, _ = stats.beta.fit(u, floc=0, fscale=1)
a, b = polish(lambda p: -np.sum(stats.beta.logpdf(u, p[0], p[1])) if min(p) > 0 else np.inf, [a, b])
show("agriculture Beta shapes", a, b)
show("agriculture Power Function shape", -len(u) / np.sum(np.log(u)))
yl = np.log(u / (1 - u))
d = 1 / yl.std()
show("agriculture Johnson SB gamma, delta", -yl.mean() * d, d)

# ---------------------------------------------------------------- kind 3 at the searched end points
f = data["kSwissFertility"]
for lo, hi in [(0.459871054109, 109.393898881)]:
    v = (f - lo) / (hi - lo)
    a, b = polish(lambda p: -np.sum(stats.beta.logpdf(v, p[0], p[1])) if min(p) > 0 else np.inf, [5, 5])
    show("fertility Beta shapes at ends", a, b)

# ---------------------------------------------------------------- kind 4: precip, location 0
location_family_fits("precip", data["kPrecip"], 0.0)

# ---------------------------------------------------------------- kind 5: quakes above 3.95
location_family_fits("quakes", data["kQuakeMagnitudes"], 3.95)

# ---------------------------------------------------------------- kind 6: Nile
q = quick_location(data["kNile"])
show("Nile quick location", q)
location_family_fits("Nile at quick", data["kNile"], q)
for code, loc in [("Gamma", 360.332907871), ("Lognormal", 224.989269185)]:
    location_family_fits("Nile at searched " + code, data["kNile"], loc)

# ---------------------------------------------------------------- kind 7: morley
x = data["kMorleySpeed"]
show("morley Normal mean, sd(n-1)", x.mean(), x.std(ddof=1))
show("morley Laplace median, mean abs dev", np.median(x), np.mean(np.abs(x - np.median(x))))
for name, dist in [("Logistic", stats.logistic), ("Cauchy", stats.cauchy), ("Gumbel max (EV B)", stats.gumbel_r),
                   ("Gumbel min (EV A)", stats.gumbel_l)]:
    l0, s0 = dist.fit(x)
    l, sc = polish(lambda p: -np.sum(dist.logpdf(x, p[0], p[1])) if p[1] > 0 else np.inf, [l0, s0])
    show("morley " + name + " loc, scale", l, sc)
