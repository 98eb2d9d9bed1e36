#!/usr/bin/env python3
"""Writes the four data sets of FarTinyFitsTest.cpp (1,000 values each, the
quantiles at p_i = (i - 0.5)/1000 of a model with a small shape, rounded to
the nearest double; some 5-10 % of them below 1e-99) and prints, with mpmath
at 50 digits, the maximum-likelihood fits that the test checks, every
logarithm taken of the distance as it stands:
  - data/tiny_weibull_1000.txt: Weibull, shape 0.025, scale 1e-50;
  - data/tiny_invweibull_1000.txt: Inverted Weibull, shape 0.02, scale 1e-82
    (at the location 0 also with the five values WIDE added);
  - data/tiny_loglogistic_1000.txt: Log-Logistic, shape 0.025, scale 1e-60;
  - data/tiny_loglaplace_1000.txt: Log-Laplace, shape 0.025, scale 1e-60.
Each family is fitted at the location 0 and at the given location -1e-110
(distances x + 1e-110), with scale and shape estimated, the shape alone
(scale given) and the scale alone (shape given), from the likelihood
equations solved by findroot; the Log-Laplace's scale is the median
distance (the geometric mean of the two middle ones) and its shape
n / sum |ln(d/scale)|.  Then the mean log-likelihood, density, F and S at
given parameters and arguments below 1e-99 (the densities from the
log-likelihood of one value).
"""
import os
import mpmath as mp

mp.mp.dps = 50
HERE = os.path.dirname(os.path.abspath(__file__))
N = 1000
P = [(i - mp.mpf("0.5")) / N for i in range(1, N + 1)]
# Five values added to the Inverted Weibull's data so that they span more
# than 308 powers of ten: some reciprocals lie more than 1e308 times below the
# largest (the fit takes their logarithms as ln y - ln ymax).
WIDE = ["1e-245", "3e-244", "1e-243", "5e-242", "1e-240"]


def write(name, xs):
    with open(os.path.join(HERE, "data", name), "w") as f:
        for v in xs:
            f.write(repr(v) + "\n")
    below = sum(1 for v in xs if v < 1e-99)
    print("%s: %d below 1e-99, smallest %.3g, largest %.3g" % (name, below, min(xs), max(xs)))


def weibull_data():
    a, b = mp.mpf("0.025"), mp.mpf("1e-50")
    return sorted(float(b * mp.power(-mp.log1p(-p), 1 / a)) for p in P)


def invweibull_data():
    a, b = mp.mpf("0.02"), mp.mpf("1e-82")
    return sorted(float(b * mp.power(-mp.log(p), -1 / a)) for p in P)


def loglogistic_data():
    a, b = mp.mpf("0.025"), mp.mpf("1e-60")
    return sorted(float(b * mp.power(p / (1 - p), 1 / a)) for p in P)


def loglaplace_data():
    a, b = mp.mpf("0.025"), mp.mpf("1e-60")
    out = []
    for p in P:
        out.append(float(b * (mp.power(2 * p, 1 / a) if p <= 0.5 else mp.power(2 * (1 - p), -1 / a))))
    return sorted(out)


# Weibull-type: y = d (Weibull) or 1/d (Inverted Weibull), Weibull in y with
# scale b (resp. 1/b).  log-likelihood per value in y terms; equations:
#   shape (scale estimated): 1/a + mean ln y - sum y^a ln y / sum y^a = 0
#   shape (scale given c):   1/a + mean ln(y/c) - mean (y/c)^a ln(y/c) = 0
#   scale (shape given):     c = (mean y^a)^(1/a)
def weibull_fit(ys, which, given_scale=None, given_shape=None):
    ly = [mp.log(y) for y in ys]
    ml = mp.fsum(ly) / N
    if which == "both":
        top = max(ly)

        def g(a):
            w = [mp.exp(a * (l - top)) for l in ly]
            return 1 / a + ml - mp.fsum(wi * l for wi, l in zip(w, ly)) / mp.fsum(w)

        a = mp.findroot(g, mp.mpf("0.025") if given_shape is None else given_shape, tol=mp.mpf(10) ** -40)
        c = mp.exp(top) * mp.power(mp.fsum(mp.exp(a * (l - top)) for l in ly) / N, 1 / a)
        return c, a
    if which == "shape":
        lc = mp.log(given_scale)
        z = [l - lc for l in ly]

        def g(a):
            return 1 / a + mp.fsum(z) / N - mp.fsum(mp.exp(a * t) * t for t in z) / N

        a = mp.findroot(g, mp.mpf("0.025") if given_shape is None else given_shape, tol=mp.mpf(10) ** -40)
        return given_scale, a
    a = given_shape
    top = max(ly)
    c = mp.exp(top) * mp.power(mp.fsum(mp.exp(a * (l - top)) for l in ly) / N, 1 / a)
    return c, a


def logistic_fit(ls, which, given_loc=None, given_scale=None, start=(0, 1)):
    # Logistic location m and scale s of the values ls; log-likelihood
    # sum -z - ln s - 2 ln(1 + e^-z), z = (l - m)/s.
    def eqs(m, s):
        zs = [(l - m) / s for l in ls]
        # d/dm: sum (1 - 2/(1 + e^z))/s ; d/ds: sum (z (1 - 2/(1+e^z)) - 1)/s
        t = [1 - 2 / (1 + mp.exp(z)) for z in zs]
        return mp.fsum(t), mp.fsum(z * ti for z, ti in zip(zs, t)) - N

    if which == "both":
        m, s = mp.findroot(lambda m, s: eqs(m, s), start, tol=mp.mpf(10) ** -40)
        return m, s
    if which == "scale":  # the log-logistic scale: the logistic location
        s = given_scale
        m = mp.findroot(lambda m: eqs(m, s)[0], start[0], tol=mp.mpf(10) ** -40)
        return m, s
    m = given_loc
    s = mp.findroot(lambda s: eqs(m, s)[1], start[1], tol=mp.mpf(10) ** -40)
    return m, s


def report(family, loc, name, values):
    print("%s loc %s %s: %s" % (family, loc, name, " ".join(mp.nstr(v, 17) for v in values)))


def main():
    sets = {
        "weibull": weibull_data(),
        "invweibull": invweibull_data(),
        "loglogistic": loglogistic_data(),
        "loglaplace": loglaplace_data(),
    }
    for k, xs in sets.items():
        write("tiny_%s_1000.txt" % k, xs)
    for loc in (mp.mpf(0), mp.mpf("-1e-110")):
        ds = {k: [mp.mpf(v) - loc for v in xs] for k, xs in sets.items()}
        # Weibull: (scale, shape)
        d = ds["weibull"]
        c, a = weibull_fit(d, "both")
        report("weibull", loc, "both scale shape", (c, a))
        report("weibull", loc, "shape at scale 1e-50", weibull_fit(d, "shape", given_scale=mp.mpf("1e-50"))[1:])
        report("weibull", loc, "scale at shape 0.025", weibull_fit(d, "scale", given_shape=mp.mpf("0.025"))[:1])
        # Inverted Weibull: y = 1/d, Weibull scale 1/b
        y = [1 / v for v in ds["invweibull"]]
        c, a = weibull_fit(y, "both", given_shape=mp.mpf("0.02"))
        report("invweibull", loc, "both scale shape", (1 / c, a))
        report("invweibull", loc, "shape at scale 1e-82",
               weibull_fit(y, "shape", given_scale=1 / mp.mpf("1e-82"), given_shape=mp.mpf("0.02"))[1:])
        c, a = weibull_fit(y, "scale", given_shape=mp.mpf("0.02"))
        report("invweibull", loc, "scale at shape 0.02", (1 / c,))
        if loc == 0:
            wide = ds["invweibull"] + [mp.mpf(float(mp.mpf(v))) for v in WIDE]
            yw = [1 / v for v in wide]
            n = len(yw)
            lw = [mp.log(t) for t in yw]
            top = max(lw)
            g = lambda a: 1 / a + mp.fsum(lw) / n - mp.fsum(mp.exp(a * (l - top)) * l for l in lw) / mp.fsum(
                mp.exp(a * (l - top)) for l in lw)
            a = mp.findroot(g, (mp.mpf("0.001"), mp.mpf("0.05")), solver="anderson", tol=mp.mpf(10) ** -40)
            c = mp.exp(top) * mp.power(mp.fsum(mp.exp(a * (l - top)) for l in lw) / n, 1 / a)
            report("invweibull with the wide values", loc, "both scale shape", (1 / c, a))
        report("invweibull", loc, "shape at scale 1",
               weibull_fit(y, "shape", given_scale=mp.mpf(1), given_shape=mp.mpf("0.02"))[1:])
        # Log-logistic: logistic fit of ln d, scale e^m, shape 1/s
        ls = [mp.log(v) for v in ds["loglogistic"]]
        st = (mp.log(mp.mpf("1e-60")), 40)
        m, s = logistic_fit(ls, "both", start=st)
        report("loglogistic", loc, "both scale shape", (mp.exp(m), 1 / s))
        m, s = logistic_fit(ls, "scale", given_scale=1 / mp.mpf("0.025"), start=st)
        report("loglogistic", loc, "scale at shape 0.025", (mp.exp(m),))
        m, s = logistic_fit(ls, "shape", given_loc=mp.log(mp.mpf("1e-60")), start=st)
        report("loglogistic", loc, "shape at scale 1e-60", (1 / s,))
        # Log-Laplace
        d = sorted(ds["loglaplace"])
        med = mp.sqrt(d[N // 2 - 1] * d[N // 2])
        med = mp.mpf(float(med))  # the scale as the program holds it
        a = N / mp.fsum(abs(mp.log(v / med)) for v in d)
        report("loglaplace", loc, "both scale shape", (med, a))
        b = mp.mpf("1e-60")
        report("loglaplace", loc, "shape at scale 1e-60", (N / mp.fsum(abs(mp.log(v / b)) for v in d),))
    evaluations(sets)


def loglik(family, xs, b, a):
    ll = []
    for v in xs:
        x = mp.mpf(v)
        if family == "weibull":
            z = x / b
            ll.append(mp.log(a / b) + (a - 1) * mp.log(z) - mp.power(z, a))
        elif family == "invweibull":
            t = x / b
            ll.append(mp.log(a / b) - (a + 1) * mp.log(t) - mp.power(t, -a))
        elif family == "loglogistic":
            u = x / b
            ll.append(mp.log(a / b) + (a - 1) * mp.log(u) - 2 * mp.log1p(mp.power(u, a)))
        else:
            c = mp.log(x / b)
            ll.append(mp.log(a / (2 * b)) + (c * (a - 1) if c < 0 else -c * (a + 1)))
    return mp.fsum(ll) / N


def density(family, x, b, a):
    return mp.exp(loglik(family, [x], b, a) * N)


def cdf(family, x, b, a):
    if family == "weibull":
        return -mp.expm1(-mp.power(x / b, a))
    if family == "invweibull":
        return mp.exp(-mp.power(x / b, -a))
    if family == "loglogistic":
        w = mp.power(x / b, a)
        return w / (1 + w)
    c = mp.log(x / b)
    return mp.exp(a * c) / 2 if c <= 0 else 1 - mp.exp(-a * c) / 2


def evaluations(sets):
    params = {"weibull": ("1e-50", "0.025"), "invweibull": ("1", "0.02"),
              "loglogistic": ("1e-60", "0.025"), "loglaplace": ("1e-60", "0.025")}
    for k, (b, a) in params.items():
        print("%s mean log-likelihood at scale %s shape %s: %s"
              % (k, b, a, mp.nstr(loglik(k, sets[k], mp.mpf(b), mp.mpf(a)), 17)))
    # The Log-Logistic where u^alpha passes 1e99 too (u up to 1e162).
    print("loglogistic mean log-likelihood at scale 1e-90 shape 2.5: %s"
          % mp.nstr(loglik("loglogistic", sets["loglogistic"], mp.mpf("1e-90"), mp.mpf("2.5")), 17))
    rows = [("weibull", "1", "1.001", "1e-150"), ("weibull", "1", "0.012", "1e-200"),
            ("invweibull", "1", "0.02", "1e-130"), ("loglogistic", "1", "1.5", "1e-150"),
            ("loglogistic", "1", "0.025", "1e-150"), ("loglaplace", "1", "1.5", "1e-150"),
            ("loglaplace", "1", "0.99", "1e-150"), ("loglaplace", "1", "0.025", "1e-200")]
    for k, b, a, x in rows:
        bb, aa, xx = mp.mpf(b), mp.mpf(a), mp.mpf(float(x))
        F = cdf(k, xx, bb, aa)
        print("%s scale %s shape %s at %s: density %s F %s S %s" % (
            k, b, a, x, mp.nstr(density(k, xx, bb, aa), 17), mp.nstr(F, 17), mp.nstr(1 - F, 17)))


if __name__ == "__main__":
    main()
