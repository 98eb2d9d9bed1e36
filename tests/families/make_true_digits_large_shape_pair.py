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


# Where both shapes are large (the smaller beyond the square root of the
# larger) and where the larger lies below 20 against a tiny one: the smaller
# tail by the continued fraction at 50 digits (mpmath's betainc does not end
# at shapes 9000 and 4e6), each in the orientation whose fraction converges.
def cf(x, a, b):
    """The continued fraction F of I_x(a, b) = x^a (1 - x)^b/(a B(a, b)) F (Lentz)."""
    tiny = mpf(10) ** -150
    eps = mpf(10) ** -45
    c, d = mpf(1), 1 - (a + b) * x / (a + 1)
    d = 1 / (d if abs(d) > tiny else tiny)
    h = d
    for m in range(1, 10**6):
        for num in (m * (b - m) * x / ((a - 1 + 2 * m) * (a + 2 * m)),
                    -(a + m) * (a + b + m) * x / ((a + 2 * m) * (a + 1 + 2 * m))):
            d = 1 + num * d
            d = 1 / (d if abs(d) > tiny else tiny)
            c = 1 + num / c
            c = c if abs(c) > tiny else tiny
            h *= d * c
        if abs(d * c - 1) < eps:
            return h
    raise RuntimeError("fraction")


def tail_cf(a, b, x, y):
    """(smaller tail, whether it is I_x) at x + y = 1 exactly, 50 digits."""
    mp.mp.dps = 50
    lnb = mp.loggamma(a) + mp.loggamma(b) - mp.loggamma(a + b)
    lnf = a * mp.log(x) + b * mp.log(y) - lnb
    if x < (a + 1) / (a + b + 2):
        lo = mp.exp(lnf) / a * cf(x, a, b)
        return (lo, True) if lo <= 0.5 else (1 - lo, False)
    up = mp.exp(lnf) / b * cf(y, b, a)
    return (up, False) if up <= 0.5 else (1 - up, True)


def condition_xy(a, b, x, y, t):
    lnf = (a - 1) * mp.log(x) + (b - 1) * mp.log(y) - (mp.loggamma(a) + mp.loggamma(b) - mp.loggamma(a + b))
    return x * mp.exp(lnf) / t


# {small shape, large shape, xs}: xs the small shape's argument.
MORE_SHAPES = [
    (9000.0, 4e6, ["0.0021", "0.00222", "0.0022449", "0.00226", "0.0023", "0.00232", "0.0025", "0.0029", "0.0032"]),
    (2e4, 1e8, ["0.000195", "0.0002", "0.0002005", "0.000201", "0.000205", "0.00022", "0.000256"]),
    (1000.0, 1e5, ["0.0085", "0.0095", "0.0099", "0.01", "0.0102", "0.011", "0.014", "0.02"]),
    (300.0, 3000.0, ["0.01", "0.02", "0.03", "0.045", "0.05"]),
    # both large, the large shape's argument beyond 0.05 from 1 (the plain
    # exponent a ln x + b ln y - ln B lost 8e-11 at 1e5 and 1e6)
    (1e5, 1e6, ["0.0895", "0.0903", "0.0908", "0.091", "0.0914", "0.092", "0.0935"]),
    (1e4, 1e5, ["0.087", "0.0895", "0.0905", "0.0915", "0.093", "0.1"]),
    (3000.0, 1e5, ["0.052", "0.06"]),
    (1000.0, 2000.0, ["0.2", "0.3", "0.333", "0.36", "0.45"]),
    (0.001, 19.0, ["1e-30", "1e-10", "1e-4", "0.01", "0.03", "0.046", "0.1", "0.3", "0.45"]),
    (0.001, 5.0, ["1e-200", "1e-8", "0.0483", "0.1", "0.229", "0.45"]),
    (0.01, 10.0, ["1e-100", "1e-6", "0.047", "0.1", "0.3"]),
    (0.001, 0.5, ["1e-250", "1e-40", "0.0384", "0.107", "0.4"]),
    (1e-5, 10.0, ["1e-300", "0.0146", "0.2"]),
    (0.15, 19.9, ["1e-20", "0.0482", "0.2"]),
]


def more_rows():
    out = []
    for a, b, xs in MORE_SHAPES:
        for s in xs:
            x = float(mpf(s))
            y = 1.0 - x
            x = 1.0 - y if x > 2**-53 else x  # x and y both exact
            mp.mp.dps = 50
            t, lower = tail_cf(mpf(a), mpf(b), mpf(x), mpf(y) if x > 2**-53 else 1 - mpf(x))
            if t < mpf("1e-300"):
                continue
            yy = mpf(y) if x > 2**-53 else 1 - mpf(x)
            c = condition_xy(mpf(a), mpf(b), mpf(x), yy, t)
            out.append("    {%r, %r, %r, %r, %s, %s, %s}," % (a, b, x, y, g17(t), "true" if lower else "false",
                                                          mp.nstr(c, 3)))
    return out


# Beta models on those roads, {0, 1, alpha, beta}, after MODELS: {model, x,
# T, lower, c, x, T}, each x its own quantile of T (T written to 17 digits: the root of
# the written p lies within 1e-16/c of x).
# (A typed beta of shape 0.001 is refused: 0.8 of its mass lies within 1e-99
# of its end.)
MORE_MODELS = [[0.0, 1.0, 9000.0, 4e6], [0.0, 1.0, 0.05, 19.9]]
MORE_MODEL_XS = [["0.0021", "0.0022449", "0.0023", "0.0025", "0.0029"],
                 ["1e-30", "1e-8", "0.01", "0.046", "0.2", "0.45"]]


def more_model_rows():
    out = []
    for k, (p, xs) in enumerate(zip(MORE_MODELS, MORE_MODEL_XS)):
        for s in xs:
            mp.mp.dps = 50  # before 1 - x is formed
            x = float(mpf(s))
            t, lower = tail_cf(mpf(p[2]), mpf(p[3]), mpf(x), 1 - mpf(x))
            c = condition_xy(mpf(p[2]), mpf(p[3]), mpf(x), 1 - mpf(x), t)
            out.append("    {%d, %r, %s, %s, %s, %r, %s}," % (len(MODELS) + k, x, g17(t), "true" if lower else "false",
                                                         mp.nstr(c, 3), x, g17(t)))
    return out


if __name__ == "__main__":
    print("// beta rows")
    print("\n".join(beta_rows()))
    print("// model rows")
    print("\n".join(model_rows()))
    print("// both shapes large, and a large shape below 20 against a tiny one")
    print("\n".join(more_rows()))
    print("// their Beta models")
    print("\n".join(more_model_rows()))
