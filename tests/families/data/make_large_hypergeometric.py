# Hypergeometric reference values at large populations (N population, K
# successes, n sample size), in mpmath at 40 digits: the mass at the mode from
# log-gamma functions, the others by the ratio of neighbouring masses, F and S
# as sums over 40 standard deviations each side (the rest below 1e-300),
# quantiles as the smallest k with F(k) >= p (upper: S(k) <= p).  SciPy's
# hypergeom agrees at N = 5000 but its masses are 1.5e-10 off at N = 5 * 10^6
# and 1.3e-7 at N = 2 * 10^9, so it is not used here.  /usr/bin/python3.
import mpmath as mp
mp.mp.dps = 40
cases = [(5000, 1800, 700), (5_000_000, 1_234_567, 2_000_000), (2_000_000_000, 700_000_000, 30_000)]
def lc(a, b): return mp.loggamma(a + 1) - mp.loggamma(b + 1) - mp.loggamma(a - b + 1)
for N, K, n in cases:
    mN, mK, mn = mp.mpf(N), mp.mpf(K), mp.mpf(n)
    mu = mn * mK / mN
    var = mn * mK / mN * (mN - mK) / mN * (mN - mn) / (mN - 1)
    sd = mp.sqrt(var)
    mode = int(mp.floor((mn + 1) * (mK + 1) / (mN + 2)))
    lo = max(0, n + K - N, int(mu - 40 * sd)); hi = min(n, K, int(mu + 40 * sd))
    pm = {mode: mp.exp(lc(K, mode) + lc(N - K, n - mode) - lc(N, n))}
    for k in range(mode, lo, -1):  # P(k-1) = P(k) k (N-K-n+k) / ((K-k+1)(n-k+1))
        pm[k - 1] = pm[k] * k * (N - K - n + k) / ((K - k + 1) * (n - k + 1))
    for k in range(mode, hi):
        pm[k + 1] = pm[k] * (K - k) * (n - k) / ((k + 1) * (N - K - n + k + 1))
    ks = list(range(lo, hi + 1))
    F = {}; c = mp.mpf(0)
    for k in ks: c += pm[k]; F[k] = c
    S = {}; c = mp.mpf(0)
    for k in reversed(ks): S[k] = c; c += pm[k]
    pts = sorted(set(int(mp.nint(mu + z * sd)) for z in (-8, -3, -1, 0, 1, 3, 8)))
    print("    // mean %s variance %s" % (mp.nstr(mu, 17), mp.nstr(var, 17)))
    for k in pts:
        print("    {%d, %d, %d, %d, %s, %s, %s}," % (N, K, n, k, mp.nstr(pm[k], 17), mp.nstr(F[k], 17), mp.nstr(S[k], 17)))
    out = []
    for p in (1e-12, 0.01, 0.5, 0.99):
        q = next(k for k in ks if F[k] >= p); u = next(k for k in ks if S[k] <= p)
        out.append("{%g, %d, %d}" % (p, q, u))
    print("    // quantiles {p, Q, upper}: " + ", ".join(out))
