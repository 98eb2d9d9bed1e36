#!/usr/bin/python3
"""Reference values for LogSeriesTailsTest.cpp: the logarithmic series'
upper tail S(k) = c sum_{j > k} theta^j / j, c = -1/ln(1 - theta), by
mpmath's Lerch transcendent (theta^(k+1) Phi(theta, 1, k + 1)) at 40
digits, checked against a quadrature of its integral form
int_L^inf e^(-(k+1) u)/(1 - e^-u) du, L = -ln theta (theta above 0.99;
the sum itself below); and the smallest k
with S(k) <= q (F(k) >= p) by bisection on those values, S rounded to a
double as the program compares it.  Run with /usr/bin/python3 (Debian's
python3-mpmath); prints the C++ rows."""
import mpmath as mp

mp.mp.dps = 40


def tail_lerch(theta, m):
    theta = mp.mpf(theta)
    return theta**m * mp.lerchphi(theta, 1, m)


def tail_quad(theta, m):
    # u = L + v/m: e^(-m L)/m int_0^inf e^-v/(1 - e^-(L + v/m)) dv, whose
    # factor varies on the scale m L near v = 0.
    theta, m = mp.mpf(theta), mp.mpf(m)
    L = -mp.log(theta)
    x = m * L
    pts = sorted(set([mp.mpf(0)] + [x * mp.mpf(10) ** e for e in range(-3, 4) if x * mp.mpf(10) ** e < 100] +
                     [mp.mpf(1), mp.mpf(10), mp.mpf(100), mp.inf]))
    f = lambda v: mp.exp(-v) / (-mp.expm1(-(L + v / m)))
    return mp.exp(-x) / m * mp.quad(f, pts)


def tail_direct(theta, m):
    theta, total, term, j = mp.mpf(theta), mp.mpf(0), mp.mpf(theta) ** m, m
    while term > mp.mpf(10) ** -45 * total or total == 0:
        total += term / j
        term *= theta
        j += 1
    return total


def survival(theta, k):
    c = -1 / mp.log1p(-mp.mpf(theta))
    a = tail_lerch(theta, k + 1)
    b = tail_direct(theta, k + 1) if theta <= 0.99 else tail_quad(theta, k + 1)
    assert abs(a - b) <= mp.mpf(10) ** -30 * a, (theta, k, a, b)
    return c * a


LARGEST = 2147483645  # the largest count held

THETAS = [1e-6, 0.3, 0.6, 0.61, 0.7, 0.9, 0.99, 0.999, 0.99999, 1 - 1e-7, 1 - 1e-9, 1 - 1e-12]
POINTS = [1, 2, 10, 30, 31, 32, 50, 100, 1000, 10**4, 10**5, 10**6, 10**7, 10**8, 10**9, LARGEST]


def tail_rows():
    print("// theta, k, S(k)")
    for theta in THETAS:
        for k in POINTS:
            s = survival(theta, k)
            if s < mp.mpf("1e-320") or 1 - s < mp.mpf("1e-17"):
                continue
            print("        {%r, %d, %s}," % (theta, k, mp.nstr(s, 17, min_fixed=0, max_fixed=0)))


def upper_quantile(theta, q):
    # smallest k >= 1 with float(S(k)) <= q
    lo, hi = 0, 1
    while float(survival(theta, hi)) > q:
        lo, hi = hi, 2 * hi
        if hi > LARGEST:
            return None
    while hi - lo > 1:
        mid = (lo + hi) // 2
        if float(survival(theta, mid)) <= q:
            hi = mid
        else:
            lo = mid
    if hi == 1 and float(survival(theta, 0)) <= q:
        hi = 1
    return hi


def quantile_rows():
    print("// theta, q, smallest k with S(k) <= q (upper) or F(k) >= 1 - q (lower)")
    for theta in [0.5, 0.61, 0.9, 0.99999, 1 - 1e-9, 1 - 1e-12]:
        for q in [0.5, 1e-3, 1e-20, 1e-100, 1e-300, 5e-324]:
            k = upper_quantile(theta, q)
            if k is None:
                continue
            s_k, s_before = survival(theta, k), survival(theta, k - 1)
            print("        {%r, %r, %d}, // S(k) = %s, S(k - 1) = %s" % (
                theta, q, k, mp.nstr(s_k, 6), mp.nstr(s_before, 6)))


if __name__ == "__main__":
    tail_rows()
    quantile_rows()
