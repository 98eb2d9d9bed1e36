#!/usr/bin/env python3
# Independent values for ShownDigitsFarModelsTest.cpp: the probabilities
# (F and S at x) and percentiles (x at p) of Normal(0, 1), Normal(1e9, 1),
# Gamma(0, 1, 3.5) and Gamma(1e9, 1, 3.5), at 50 digits with mpmath, each
# x and p typed as a double (or within 1e-30 of one), so that the value
# computed is the value typed, with the digits each holds by the families'
# stated accuracy:
#  - F and S: the normal integral within 1e-15 + 4.4e-16 |ln T| of the
#    smaller tail T, the regularized incomplete gamma within
#    5e-14 + 2.5e-16 |ln T|; a p near 1 holds that error of T, relative to p.
#  - percentiles: the standardized value z = (x - location)/scale to 15
#    digits (Normal, AS 241) or 13 (Gamma); x = location + scale z holds
#    the same absolute error, so floor(log10(|x| / |scale z|)) digits more.
import mpmath as mp

mp.mp.dps = 50

NORMAL, GAMMA = 0, 1
# (kind, location, scale, shape)
MODELS = [(NORMAL, 0, 1, None), (NORMAL, 10**9, 1, None), (GAMMA, 0, 1, "3.5"), (GAMMA, 10**9, 1, "3.5")]


def cdf(m, x):
    kind, loc, scale, shape = m
    z = (mp.mpf(x) - loc) / scale
    if kind == NORMAL:
        return mp.ncdf(z), mp.ncdf(-z)
    if z <= 0:
        return mp.mpf(0), mp.mpf(1)
    a = mp.mpf(shape)
    return mp.gammainc(a, 0, z, regularized=True), mp.gammainc(a, z, mp.inf, regularized=True)


def quantile(m, p):
    kind, loc, scale, shape = m
    p = mp.mpf(p)
    if kind == NORMAL:
        # 1 - 2p held whole for p down to 1e-300.
        with mp.workdps(700):
            z = -mp.sqrt(2) * mp.erfinv(1 - 2 * p) if p < 0.5 else mp.sqrt(2) * mp.erfinv(2 * p - 1)
        if abs(z) < mp.mpf(10) ** -40:
            z = mp.mpf(0)
    else:
        a = mp.mpf(shape)
        # Newton on ln P(a, z) for the lower tail, on Q for the upper.
        lower = p <= 0.5
        t = p if lower else 1 - p
        z = (t * mp.gamma(a + 1)) ** (1 / a) if lower else a + 10
        for _ in range(400):
            P = mp.gammainc(a, 0, z, regularized=True) if lower else mp.gammainc(a, z, mp.inf, regularized=True)
            f = mp.exp(-z) * z ** (a - 1) / mp.gamma(a)
            step = (mp.log(P) - mp.log(t)) * P / f
            z = z - step if lower else z + step
            if z <= 0:
                z = mp.mpf(10) ** -300
            if abs(step) < abs(z) * mp.mpf(10) ** -45:
                break
    return loc + scale * z, scale * z


def held_p(m, F, S):
    kind = m[0]
    T = min(F, S)
    if T == 0:
        return 15, 15
    err = (mp.mpf("1e-15") + mp.mpf("4.4e-16") * abs(mp.log(T))) if kind == NORMAL else (
        mp.mpf("5e-14") + mp.mpf("2.5e-16") * abs(mp.log(T)))

    def digits(v):
        rel = err if v == T else err * T / v
        return int(min(15, mp.floor(-mp.log10(rel))))

    return digits(F), digits(S)


def held_x(m, x, dist):
    d = 15 if m[0] == NORMAL else 13
    if dist == 0 or abs(dist) < abs(x) * mp.mpf(2) ** -53:
        return 17  # the end itself or a value that rounds to it: exact
    return int(min(15, d + mp.floor(mp.log10(abs(x) / abs(dist)))))


def g(v):
    return mp.nstr(v, 25, min_fixed=-5, max_fixed=12) if v != 0 else "0.0"


print("// F and S at x: model, x as typed (mantissa, exponent), F, S, digits F, S hold")
# The x near 1e9 are doubles as typed (1e9 + 0.25, 1e9 + 2^-10).
PROB = [
    (0, "-20", "0"), (0, "9", "0"), (0, "30", "0"), (0, "-1.5", "0"),
    (1, "999999980", "0"), (1, "999999962.5", "0"), (1, "1000000001.5", "0"), (1, "1000000009", "0"),
    (1, "1000000000.25", "0"),
    (2, "1", "-6"), (2, "3.5", "0"), (2, "300", "0"), (2, "600", "0"),
    (3, "1000000000.0009765625", "0"), (3, "1000000003.5", "0"), (3, "1000000030", "0"), (3, "1000000200", "0"),
]
for mi, mant, ex in PROB:
    x = mp.mpf(float(mant + "e" + ex))
    F, S = cdf(MODELS[mi], x)
    hF, hS = held_p(MODELS[mi], F, S)
    print('{%d, "%s", "%s", %s, %s, %d, %d},' % (mi, mant, ex, g(F), g(S), hF, hS))

print("// x at p: model, p as typed (mantissa, exponent), x, digits x holds")
PCT = [("1", "-300"), ("1", "-20"), ("0.001", "0"), ("0.5", "0"), ("0.999", "0"), ("0.99999999999999988897769753748", "0")]
for mi in range(4):
    for mant, ex in PCT:
        p = mp.mpf(float(mant + "e" + ex))
        x, dist = quantile(MODELS[mi], p)
        print('{%d, "%s", "%s", %s, %d},' % (mi, mant, ex, g(x), held_x(MODELS[mi], x, dist)))

print("// the percentile table: model, p, x, digits x holds")
TABLE = ["0.001", "0.005", "0.01", "0.025", "0.05", "0.1", "0.25", "0.5", "0.75", "0.9", "0.95", "0.975", "0.99",
         "0.995", "0.999"]
for mi in range(4):
    for ps in TABLE:
        p = mp.mpf(float(ps))
        x, dist = quantile(MODELS[mi], p)
        print('{%d, %s, %s, %d},' % (mi, ps, g(x), held_x(MODELS[mi], x, dist)))

print("// typed: numbers no double holds, at the number typed (not at its double)")
for mi, pct, typed in [(3, False, "1000000000.001"), (1, False, "1000000000.3"), (0, True, "0.9999999999999999"),
                       (1, True, "0.9999999999999999"), (2, True, "0.9999999999999999"),
                       (3, True, "0.9999999999999999")]:
    v = quantile(MODELS[mi], mp.mpf(typed))[0] if pct else cdf(MODELS[mi], mp.mpf(typed))[0]
    print('{%d, %s, "%s", %s},' % (mi, "true" if pct else "false", typed, mp.nstr(v, 17)))
