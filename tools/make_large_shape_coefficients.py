#!/usr/bin/env python3
"""The coefficients of the uniform expansion of the incomplete gamma ratio
for a large shape (core/LargeShapeTails.cpp), written into that file.

Run once with Debian's python3-mpmath (about two minutes):
    /usr/bin/python3 tools/make_large_shape_coefficients.py
CI does not run it.

    Q(a, x) = erfc(eta sqrt(a/2))/2 + exp(-a eta^2/2)/sqrt(2 pi a) sum_k c_k(eta) a^-k
with lambda = x/a, eta^2/2 = lambda - 1 - ln lambda (eta with the sign of
lambda - 1), c_0 = 1/(lambda - 1) - 1/eta and
    c_k = (1/eta) c_{k-1}'(eta) + (-1)^k g_k/(lambda - 1),
g_k the coefficients of Stirling's series for Gamma(a).  Each c_k is taken as
its Taylor series in eta, from the series of lambda - 1 in eta (reverted from
eta^2/2 = mu - ln(1 + mu)) at 60 digits, and cut where the terms left over
stay below 1e-19 a^k where the callers take them: |eta| <= 1.5 from a shape
of 700 on (past it the tails underflow), and from a shape of 100 the deviance
a eta^2/2 up to 25, |eta| <= sqrt(50/a).  Eight rows: at a = 100 the
first left out, c_8 a^-8, moves a tail by 1e-19 of itself, where six rows
left 6e-16 (and at a = 50 eight rows 3e-17).
"""
import mpmath as mp
mp.mp.dps = 60
N = 70  # orders kept
def mul(a, b):
    r = [mp.mpf(0)] * N
    for i, x in enumerate(a):
        if x == 0: continue
        for j in range(N - i):
            r[i + j] += x * b[j]
    return r
def inv(a):  # 1/a, a[0] != 0
    r = [mp.mpf(0)] * N
    r[0] = 1 / a[0]
    for n in range(1, N):
        r[n] = -sum(a[j] * r[n - j] for j in range(1, n + 1)) / a[0]
    return r
def powr(a, e):  # a^e, a[0] = 1
    # log/exp via derivative recurrence: r' a = e a' r
    r = [mp.mpf(0)] * N; r[0] = mp.mpf(1)
    for n in range(1, N):
        s = mp.mpf(0)
        for k in range(1, n + 1):
            s += (e * k - (n - k)) * a[k] * r[n - k]
        r[n] = s / (n * a[0])
    return r
# h(mu) = 2 (mu - ln(1 + mu)) / mu^2 = sum_j 2 (-1)^j mu^j / (j + 2)
hc = [2 * mp.mpf(-1) ** j / (j + 2) for j in range(N)]
# mu = eta * h(mu)^(-1/2); iterate on the series of m = mu / eta (so mu = eta m)
m = [mp.mpf(0)] * N; m[0] = mp.mpf(1)
for it in range(N + 2):
    mu = [mp.mpf(0)] + m[:N - 1]  # eta * m
    # h(mu) by Horner
    acc = [mp.mpf(0)] * N; acc[0] = hc[N - 1]
    for j in range(N - 2, -1, -1):
        acc = mul(acc, mu); acc[0] += hc[j]
    m = powr(acc, mp.mpf(-0.5))
K = 8
# g_k as the series of exp(sum_n B_2n/(2n (2n - 1)) a^(1 - 2n)), Stirling's
# series for ln Gamma(a) less its leading terms, in powers of 1/a.
st = [mp.mpf(0)] * (K + 1)
for n in range(1, K // 2 + 2):
    if 2 * n - 1 <= K:
        st[2 * n - 1] = mp.bernoulli(2 * n) / (2 * n * (2 * n - 1))
g = [mp.mpf(1)] + [mp.mpf(0)] * K
for n in range(1, K + 1):  # g' = st' g
    g[n] = sum(k * st[k] * g[n - k] for k in range(1, n + 1)) / n
assert abs(g[3] + mp.mpf(139) / 51840) < 1e-40 and abs(g[6] - mp.mpf(5246819) / 75246796800) < 1e-40, g
im = inv(m)
rest = im[1:] + [mp.mpf(0)]  # 1/mu - 1/eta as a series
c = [rest]
for k in range(1, K):
    prev = c[-1]
    sign = (-1) ** k
    assert abs(prev[1] + sign * g[k]) < mp.mpf(10) ** -40  # the pole cancels
    d = [(n + 2) * prev[n + 2] for n in range(N - 2)] + [mp.mpf(0)] * 2
    c.append([d[n] + sign * g[k] * rest[n] for n in range(N)])
reach = [(700, mp.mpf('1.5')), (100, mp.sqrt(mp.mpf(50) / 100))]  # (shape, |eta|)
for k in range(K):
    avail = N - 2 * k - 2
    T = next(t for t in range(5, avail)
             if all(mp.fsum(abs(c[k][n]) * E ** n for n in range(t, avail)) * mp.mpf(A) ** -k < 1e-19
                    for A, E in reach))
    print("constexpr double kC%d[%d] = {" % (k, T))
    print(",\n".join("    " + mp.nstr(v, 17, min_fixed=1, max_fixed=0) for v in c[k][:T]) + "};")
