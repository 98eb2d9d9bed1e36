# Hypergeometric tails at populations up to 2^31 - 2 (N population, K
# successes, n sample size), in mpmath at 30 digits: the mass at a point from
# log-gamma functions, the tail beyond it (F from the point down, S from the
# next value up) by the ratio of neighbouring masses until the terms fall
# below 1e-32 of the sum; points at mean + z sd, the smaller tail reaching
# 1e-300; quantiles as the smallest k with F(k) >= p (upper: S(k) <= p) by
# bisection on those tails.  /usr/bin/python3.
import mpmath as mp
mp.mp.dps = 30
N31 = 2147483646
cases = [(N31, N31 // 2, N31 // 2), (N31, 1000, N31 // 2), (N31, 3_000_000, 500_000),
         (N31, N31 - 5000, 1_000_000_000), (N31, 2_000_000_000, 300_000_000), (1_000_000, 400_000, 3000)]
def lc(a, b): return mp.loggamma(a + 1) - mp.loggamma(b + 1) - mp.loggamma(a - b + 1)
def tails(N, K, n, k):
    lo, hi = max(0, n + K - N), min(n, K)
    lm = lambda j: lc(K, j) + lc(N - K, n - j) - lc(N, n)
    def run(j, step, end):
        t = mp.exp(lm(j)); s = t
        while j != end:
            if step < 0: t = t * j * (N - K - n + j) / ((K - j + 1) * (n - j + 1))
            else: t = t * (K - j) * (n - j) / ((j + 1) * (N - K - n + j + 1))
            j += step; s += t
            if t < s * mp.mpf('1e-32'): break
        return s
    mode = int((n + 1) * (K + 1) // (N + 2))
    if k < lo: return mp.mpf(0), mp.mpf(1)
    if k >= hi: return mp.mpf(1), mp.mpf(0)
    if k < mode:
        F = run(k, -1, lo); return F, 1 - F
    S = run(k + 1, 1, hi); return 1 - S, S
def mass(N, K, n, k): return mp.exp(lc(K, k) + lc(N - K, n - k) - lc(N, n))
for N, K, n in cases:
    mu = mp.mpf(n) * K / N
    var = mu * (mp.mpf(N) - K) / N * (mp.mpf(N) - n) / (N - 1)
    sd = mp.sqrt(var)
    lo, hi = max(0, n + K - N), min(n, K)
    print("    // N %d K %d n %d: mean %s sd %s" % (N, K, n, mp.nstr(mu, 12), mp.nstr(sd, 12)))
    pts = []
    for z in (-60, -37, -20, -8, -1, 0, 1, 8, 20, 37, 60):
        k = int(mp.nint(mu + z * sd))
        if lo <= k < hi and k not in pts: pts.append(k)
    for k in pts:
        F, S = tails(N, K, n, k)
        if min(F, S) < mp.mpf('1e-305'): continue
        print("    {%d, %d, %d, %d, %s, %s, %s}," % (N, K, n, k, mp.nstr(mass(N, K, n, k), 17), mp.nstr(F, 17), mp.nstr(S, 17)))
    qs = []
    for p in (1e-300, 1e-12, 0.5, 0.999):
        a, b = lo, hi  # F(b) >= p
        while b - a > 1:
            m = (a + b) // 2
            if tails(N, K, n, m)[0] >= p: b = m
            else: a = m
        q = b if tails(N, K, n, a)[0] < p else a
        a, b = lo, hi
        while b - a > 1:
            m = (a + b) // 2
            if tails(N, K, n, m)[1] <= p: b = m
            else: a = m
        u = b if tails(N, K, n, a)[1] > p else a
        qs.append("{%g, %d, %d}" % (p, q, u))
    print("    // quantiles {p, Q, upper}: " + ", ".join(qs))
