#!/usr/bin/env python3
"""Maximum-likelihood Johnson SU fits of the data sets of JohnsonSUFitTest.cpp.

Run once (python3 with mpmath; CI does not run it):
    python3 make_johnson_su_fits.py
and copy the printed rows into kMleRows of JohnsonSUFitTest.cpp.

Data sets, by the recipe the test repeats: a 64-bit linear congruential
state (multiplier 6364136223846793005, increment 1442695040888963407)
started at the seed; each value takes the next state s, u = ((s >> 11) + 0.5)
/ 2^53, z the standard normal quantile of u, and x = exp(sigma z) (lognormal
rows) or x = xi + lambda sinh((z - gamma)/delta) (Johnson SU rows), here
computed at 40 digits and rounded to the nearest double.  The test checks
that its own values (from its quantile, exp and sinh) give the same mean
log |x| as the row does, to 1e-12.

The fit: for a fixed location xi and scale lambda the maximum-likelihood
shapes are closed forms in y = asinh((x - xi)/lambda) (delta = 1/sd(y), gamma
= -delta mean(y), sd with divisor n), and the mean log-likelihood becomes
    ln delta - ln lambda - ln sqrt(2 pi) - 1/2 - mean ln sqrt(1 + v^2).
It is maximised over (xi, ln lambda) by Nelder-Mead from a grid of starts in
double precision, then polished by Newton steps on the gradient with mpmath
at 30 digits (numerical derivatives); the reported log-likelihood is
evaluated with mpmath.

Row: name, the data sets's mean log|x|, then xi, lambda, gamma, delta and the
mean log-likelihood of the maximum.
"""
import math

import mpmath as mp

MUL = 6364136223846793005
INC = 1442695040888963407
MASK = (1 << 64) - 1


def draws(seed, n):
    mp.mp.dps = 40
    s = seed
    out = []
    for _ in range(n):
        s = (s * MUL + INC) & MASK
        u = (mp.mpf(s >> 11) + mp.mpf("0.5")) / mp.mpf(2) ** 53
        out.append(mp.sqrt(2) * mp.erfinv(2 * u - 1))
    return out


def data_lognormal(seed, n, sigma):
    return [float(mp.exp(sigma * z)) for z in draws(seed, n)]


def data_su(seed, n, xi, lam, gamma, delta):
    return [float(xi + lam * mp.sinh((z - gamma) / delta)) for z in draws(seed, n)]


def asinh(v):
    # asinh with ln sqrt(1 + v^2), without overflow for huge |v|
    a = abs(v)
    if a > 1e150:
        y = math.log(a) + math.log(2.0)
        return math.copysign(y, v), math.log(a)
    return math.asinh(v), 0.5 * math.log1p(a * a) if a < 1e8 else math.log(a)


def profile(x, xi, loglam):
    lam = math.exp(loglam)
    n = len(x)
    sy = sy2 = sc = 0.0
    for t in x:
        y, c = asinh((t - xi) / lam)
        sy += y
        sy2 += y * y
        sc += c
    m = sy / n
    var = sy2 / n - m * m
    if not var > 0:
        return -math.inf
    delta = 1.0 / math.sqrt(var)
    return math.log(delta) - loglam - 0.5 * math.log(2 * math.pi) - 0.5 - sc / n


def profile_mp(x, xi, loglam):
    lam = mp.exp(loglam)
    n = len(x)
    ys = [mp.asinh((mp.mpf(t) - xi) / lam) for t in x]
    m = mp.fsum(ys) / n
    var = mp.fsum((y - m) ** 2 for y in ys) / n
    sc = mp.fsum(mp.log(mp.cosh(y)) for y in ys) / n
    delta = 1 / mp.sqrt(var)
    ll = mp.log(delta) - loglam - mp.log(2 * mp.pi) / 2 - mp.mpf(1) / 2 - sc
    return ll, -delta * m, delta


def nelder_mead(f, p0, steps, iters=3000, tol=1e-13):
    pts = [list(p0)]
    for i, h in enumerate(steps):
        p = list(p0)
        p[i] += h
        pts.append(p)
    vals = [f(*p) for p in pts]
    for _ in range(iters):
        order = sorted(range(3), key=lambda k: -vals[k])
        pts = [pts[k] for k in order]
        vals = [vals[k] for k in order]
        if abs(vals[0] - vals[2]) <= tol * (1 + abs(vals[0])):
            break
        c = [(pts[0][j] + pts[1][j]) / 2 for j in range(2)]
        r = [c[j] + (c[j] - pts[2][j]) for j in range(2)]
        fr = f(*r)
        if fr > vals[0]:
            e = [c[j] + 2 * (c[j] - pts[2][j]) for j in range(2)]
            fe = f(*e)
            pts[2], vals[2] = (e, fe) if fe > fr else (r, fr)
        elif fr > vals[1]:
            pts[2], vals[2] = r, fr
        else:
            k = [c[j] + 0.5 * (pts[2][j] - c[j]) for j in range(2)]
            fk = f(*k)
            if fk > vals[2]:
                pts[2], vals[2] = k, fk
            else:
                for i in (1, 2):
                    pts[i] = [pts[0][j] + 0.5 * (pts[i][j] - pts[0][j]) for j in range(2)]
                    vals[i] = f(*pts[i])
    best = max(range(3), key=lambda k: vals[k])
    return pts[best], vals[best]


def fit(x):
    xs = sorted(x)
    n = len(xs)
    med = xs[n // 2]
    iqr = xs[(3 * n) // 4] - xs[n // 4]
    f = lambda xi, ll: profile(x, xi, ll)
    best = None
    # starts: locations across the middle of the data, scales from tiny to wide
    for qa in (0.1, 0.3, 0.5, 0.7, 0.9):
        xi0 = xs[int(qa * n)]
        for s in (1e-6, 1e-3, 0.1, 1.0, 10.0):
            ll0 = math.log(s * iqr)
            p, v = nelder_mead(f, (xi0, ll0), (0.1 * iqr, 0.5))
            if best is None or v > best[1]:
                best = (p, v)
    # restart from the best to settle
    for _ in range(3):
        sc = max(abs(best[0][0]), math.exp(best[0][1]), 1e-300)
        p, v = nelder_mead(f, best[0], (1e-3 * math.exp(best[0][1]), 1e-3))
        if v >= best[1]:
            best = (p, v)
    # Newton polish on the gradient at 30 digits
    mp.mp.dps = 30
    xi, ll = mp.mpf(best[0][0]), mp.mpf(best[0][1])
    hx = mp.mpf(1e-7) * mp.exp(ll)
    hl = mp.mpf(1e-7)
    g = lambda a, b: profile_mp(x, a, b)[0]
    for _ in range(6):
        f0 = g(xi, ll)
        fxp, fxm = g(xi + hx, ll), g(xi - hx, ll)
        flp, flm = g(xi, ll + hl), g(xi, ll - hl)
        fpp, fmm = g(xi + hx, ll + hl), g(xi - hx, ll - hl)
        gx, gl = (fxp - fxm) / (2 * hx), (flp - flm) / (2 * hl)
        hxx = (fxp - 2 * f0 + fxm) / hx ** 2
        hll = (flp - 2 * f0 + flm) / hl ** 2
        hxl = (fpp - fxp - flp + 2 * f0 - fxm - flm + fmm) / (2 * hx * hl)
        det = hxx * hll - hxl * hxl
        if not (det > 0 and hxx < 0):
            break
        dx = -(hll * gx - hxl * gl) / det
        dl = -(hxx * gl - hxl * gx) / det
        if g(xi + dx, ll + dl) < f0:
            break
        xi, ll = xi + dx, ll + dl
    value, gamma, delta = profile_mp(x, xi, ll)
    return float(xi), float(mp.exp(ll)), float(gamma), float(delta), value


CASES = [
    ("lognormal_5_1000", lambda: data_lognormal(101, 1000, 5)),
    ("lognormal_5_5000", lambda: data_lognormal(102, 5000, 5)),
    ("lognormal_6_5000", lambda: data_lognormal(103, 5000, 6)),
    ("su_0_1_m2_05", lambda: data_su(104, 2000, 0, 1, -2, mp.mpf("0.5"))),
    ("su_5_2_12_005", lambda: data_su(105, 2000, 5, 2, mp.mpf("1.2"), mp.mpf("0.05"))),
]

if __name__ == "__main__":
    import sys

    for name, make in CASES:
        if len(sys.argv) > 1 and name not in sys.argv[1:]:
            continue
        x = make()
        mlog = math.fsum(math.log(abs(t)) for t in x) / len(x)
        xi, lam, gamma, delta, ll = fit(x)
        print('    {"%s", %.17g, %.17g, %.17g, %.17g, %.17g, %s},' %
              (name, mlog, xi, lam, gamma, delta, mp.nstr(ll, 17)), flush=True)
