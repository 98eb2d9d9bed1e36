#!/usr/bin/python3
"""Oracle rows of tests/families/TrueDigitsLargeShapePairTest.cpp: the
incomplete beta where a large shape meets a small one next to x = 1 (or 0),
and the Beta, Pearson VI, F and Student's t models there, from mpmath (the
smaller tail at 60 digits, or at 400 where it lies below 1e-25: 1 - I at
40 digits keeps none of a tail of 1e-40).  Run with /usr/bin/python3 and
paste the rows into the test; not run by CI.

Rows of the incomplete beta: {a, b, x, y, T, lower, c}: the small shape a,
the large one b, x and y = 1 - x both exact doubles, T the smaller of I_x(a,
b) and 1 - I_x(a, b), lower whether T is I_x(a, b), c = |d ln T/d ln x|.
Model rows: {model, x, T, lower, c, p}: T the smaller tail at the double x,
c its condition in the standardized value, and whether x is also the exact
quantile of T (p = 1: x is written from the root at 30 digits and T is the
tail there, so that the quantile is checked against x).
"""
import mpmath as mp

mpf = mp.mpf


def g17(v):
    return mp.nstr(mpf(v), 17, min_fixed=-5, max_fixed=5)


def tail(a, b, x):
    """(smaller tail, whether it is I_x) of I_x(a, b), x an mpf."""
    mp.mp.dps = 60
    i = mp.betainc(a, b, 0, x, regularized=True)
    if min(i, 1 - i) < mpf("1e-25"):
        mp.mp.dps = 400
        i = mp.betainc(a, b, 0, x, regularized=True)
    return (i, True) if i <= 0.5 else (1 - i, False)


def condition(a, b, x, t):
    """|d ln T/d ln x| = x f(x)/T for the beta density f."""
    lnf = (a - 1) * mp.log(x) + (b - 1) * mp.log1p(-x) - (mp.loggamma(a) + mp.loggamma(b) - mp.loggamma(a + b))
    return x * mp.exp(lnf) / t


BETA_SHAPES = [(0.5, 4e6), (0.05, 1e5), (0.9, 5e5), (0.001, 2e6), (0.5, 100.0), (3.0, 1e6), (20.0, 1e6)]
ZS = ["1e-300", "1e-40", "1e-8", "0.01", "0.2", "0.7", "1.5", "4", "25", "70", "230", "460", "680"]


def beta_rows():
    out = []
    for a, b in BETA_SHAPES:
        for zs in ZS:
            mp.mp.dps = 60
            nu = mpf(b) + (mpf(a) - 1) / 2
            x = float(mpf(zs) / nu)
            if x > 0.05 or x < 1e-300:
                continue
            y = 1.0 - x
            x = 1.0 - y if x > 2**-53 else x  # x and y both exact
            if x == 0.0:
                continue
            t, lower = tail(mpf(a), mpf(b), mpf(x))
            if t < mpf("1e-300"):
                continue
            c = condition(mpf(a), mpf(b), mpf(x), t)
            out.append("    {%r, %r, %r, %r, %s, %s, %s}," % (a, b, x, y, g17(t), "true" if lower else "false",
                                                          mp.nstr(c, 3)))
    return out


# Models in the stored form: Beta {a, b, alpha, beta}, Pearson VI {gamma,
# beta, alpha1, alpha2}, F {0, nu2/nu1, nu1/2, nu2/2}, Student's t {nu}.
MODELS = [
    ("Beta", [0.0, 1.0, 0.5, 4e6]),
    ("Beta", [0.0, 1.0, 0.05, 1e5]),
    ("PearsonVI", [0.0, 1.0, 0.5, 5e5]),
    ("F", [0.0, 1e6, 0.5, 5e5]),
    ("StudentT", [1e6]),
    ("StudentT", [250.0]),
]
TAILS = ["0.5", "0.1", "1e-3", "1e-10", "1e-30", "1e-100", "1e-200", "1e-250", "1e-300"]


def model_tail(name, p, x):
    """(smaller tail, whether it is F, condition |d ln T/d ln z|) at x."""
    if name == "Beta":
        a, b = mpf(p[2]), mpf(p[3])
        u = (x - p[0]) / (p[1] - p[0])
        t, lower = tail(a, b, u)
        return t, lower, condition(a, b, u, t)
    if name in ("PearsonVI", "F"):
        a, b = mpf(p[2]), mpf(p[3])
        z = (x - p[0]) / p[1]
        u = z / (1 + z)
        t, lower = tail(a, b, u)
        # d ln T/d ln z = d ln T/d ln u * d ln u/d ln z, the latter 1/(1 + z).
        return t, lower, condition(a, b, u, t) / (1 + z)
    nu = mpf(p[0])
    # S(t) = 1/2 I_(nu/(nu + t^2))(nu/2, 1/2) = 1/2 (1 - I_w(1/2, nu/2)) for
    # t > 0, w = t^2/(nu + t^2), taken from the small shape's side.
    t, lower = tail(mpf(1) / 2, nu / 2, x * x / (nu + x * x))
    s = (t if not lower else 1 - t) / 2
    if s == 0:
        return s, False, mpf(0)
    lnf = mp.loggamma((nu + 1) / 2) - mp.loggamma(nu / 2) - mp.log(mp.pi * nu) / 2 - (nu + 1) / 2 * mp.log1p(x * x / nu)
    return s, False, x * mp.exp(lnf) / s


def root(name, p, target, lower):
    """x with the smaller tail (F if lower, else S) equal to target."""
    def f(lx):
        x = mp.exp(lx)
        t, low, _ = model_tail(name, p, x)
        if low != lower:
            t = 1 - t
        return mp.log(t) - mp.log(target)
    # Start from a bisection in ln x over the double range.
    # The bracket in ln x: up to where the large shape's tail is far below
    # 1e-300 (beyond, mpmath's series would not end).
    if name == "StudentT":
        lo, hi = mp.log(mpf("0.01")), mp.log(mpf(1000))
    else:
        lo, hi = mpf(-745), mp.log(mpf(p[1]) * 1500 / p[3])
    for _ in range(200):
        mid = (lo + hi) / 2
        v = f(mid)
        if (v < 0) == lower:
            lo = mid
        else:
            hi = mid
        if hi - lo < mpf("1e-25"):
            break
    return mp.exp((lo + hi) / 2)


def model_rows():
    out = []
    for name, p in MODELS:
        for ts in TAILS:
            if name == "StudentT" and ts == "0.5":
                continue  # the root is 0
            for lower in ([True, False] if name != "StudentT" and ts != "0.5" else [False]):
                target = mpf(ts)
                x = root(name, p, target, lower)
                xd = float(x)
                if not (1e-300 < xd < (1.0 if name == "Beta" else 1e300)):
                    continue
                t, low, c = model_tail(name, p, mpf(xd))
                if t < mpf("1e-300"):
                    continue
                out.append("    {%d, %r, %s, %s, %s, %s, %s}," % (
                    MODELS.index((name, p)), xd, g17(t), "true" if low else "false", mp.nstr(c, 3), g17(x),
                    g17(target)))
    return out


if __name__ == "__main__":
    print("// beta rows")
    print("\n".join(beta_rows()))
    print("// model rows")
    print("\n".join(model_rows()))
