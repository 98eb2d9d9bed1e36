#!/usr/bin/python3
# Reference values at the edges of the continuous laws: the standard normal
# quantile to the ends of the double range, the standardized inverse
# Gaussian's upper tail and quantiles where F rounds to 1, the incomplete
# beta's quantiles at tiny shapes against huge ones, and the family
# percentiles built on them.  mpmath at 50-60 digits; each root is found on
# the logarithm of the tail it stands in.  Not run by CI: the tests
# (tests/core/DistributionFunctionsTest.cpp, SpecialFunctionsTest.cpp,
# tests/families/EdgeQuantilesTest.cpp) hold the printed values.
#
#   /usr/bin/python3 tests/families/make_edge_quantile_oracles.py
import mpmath as mp

mp.mp.dps = 60


def nq(p):
    """The standard normal quantile of the double p, exactly."""
    p = mp.mpf(p)
    if p < 0.5:
        f = lambda z: mp.log(mp.ncdf(z)) - mp.log(p)
        z0 = -mp.sqrt(-2 * mp.log(p))
    else:
        q = 1 - p
        f = lambda z: mp.log(mp.ncdf(-z)) - mp.log(q)
        z0 = mp.sqrt(-2 * mp.log(q))
    return mp.findroot(f, z0, tol=mp.mpf(10) ** -50)


def ig_cdf(y, phi):
    y, phi = mp.mpf(y), mp.mpf(phi)
    s = mp.sqrt(phi / y)
    return mp.ncdf((y - 1) * s) + mp.exp(2 * phi) * mp.ncdf(-(y + 1) * s)


def ig_sf(y, phi):
    y, phi = mp.mpf(y), mp.mpf(phi)
    s = mp.sqrt(phi / y)
    return mp.ncdf(-(y - 1) * s) - mp.exp(2 * phi) * mp.ncdf(-(y + 1) * s)


def root(f, lo, hi):
    return mp.findroot(f, (mp.mpf(lo), mp.mpf(hi)), solver='anderson')


def beta_I(x, a, b):
    return mp.betainc(a, b, 0, x, regularized=True)


def beta_S(x, a, b):
    return mp.betainc(a, b, x, 1, regularized=True)


def beta_q(p, a, b, guess):
    """x with I_x(a, b) = p, searched in ln x."""
    p = mp.mpf(p)
    return mp.exp(mp.findroot(lambda u: mp.log(beta_I(mp.exp(u), a, b)) - mp.log(p), mp.log(guess)))


def beta_q_upper(q, a, b, guess):
    """x with 1 - I_x(a, b) = q, searched in ln x."""
    q = mp.mpf(q)
    return mp.exp(mp.findroot(lambda u: mp.log(beta_S(mp.exp(u), a, b)) - mp.log(q), mp.log(guess)))


print("normal quantiles")
for p in [1e-300, 5e-324, 1e-100, 1e-16, 1e-10, 1e-4, 0.025, 0.975, 0.999, 1 - 2**-53, 0.42, 0.0749]:
    print(repr(p), mp.nstr(nq(p), 20))

print("inverse Gaussian upper quantiles: phi, q, y with S(y) = q")
for phi, q, lo, hi in [(1e6, 1e-9, 1.001, 1.02), (1000, 1e-9, 1.1, 1.4), (2.0, 1e-12, 5, 60),
                       (0.01, 1e-15, 100, 1e5), (2.0, 1e-200, 50, 2000)]:
    print(phi, q, mp.nstr(root(lambda y: mp.log(ig_sf(y, phi)) - mp.log(q), lo, hi), 20))
print("inverse Gaussian lower quantiles: phi, p, y with F(y) = p")
for phi, p, lo, hi in [(2.0, 1e-9, 0.01, 0.2), (1000, 1e-9, 0.7, 0.95)]:
    print(phi, p, mp.nstr(root(lambda y: mp.log(ig_cdf(y, phi)) - mp.log(p), lo, hi), 20))
print("inverse Gaussian upper tails: phi, y, S(y)")
for phi, y in [(1e6, 1.00602), (1000, 1.20788), (2.0, 40.0), (0.01, 2000.0), (2.0, 0.5), (1e-6, 1.0),
               (2.0, 300.0)]:
    print(phi, y, mp.nstr(ig_sf(y, phi), 20))

print("incomplete beta quantiles")
print("Beta(0.01, 1e6) Q(0.5)", mp.nstr(beta_q(0.5, mp.mpf('0.01'), mp.mpf(10) ** 6, mp.mpf('4e-37')), 20))
print("Beta(0.01, 1e6) Q(0.9)", mp.nstr(beta_q_upper(1 - mp.mpf(0.9), mp.mpf('0.01'), mp.mpf(10) ** 6,
                                                     mp.mpf('1e-10')), 20))
print("Beta(0.001, 2e9) Q(0.5)", mp.nstr(beta_q(0.5, mp.mpf('0.001'), 2 * mp.mpf(10) ** 9, mp.mpf('4e-311')), 20))
print("Beta(0.001, 2e9) Q(0.9)", mp.nstr(beta_q(0.9, mp.mpf('0.001'), 2 * mp.mpf(10) ** 9, mp.mpf('8e-56')), 20))
print("Beta(2, 3) Q(1e-100)", mp.nstr(beta_q(mp.mpf(1e-100), 2, 3, mp.mpf('1e-50')), 20))
print("Beta(2, 3) at p = 1 - 2^-40: 1 - x", mp.nstr(beta_q(mp.mpf(2) ** -40, 3, 2, mp.mpf('1e-4')), 20))
print("Beta(3, 0.02) Q(0.5): 1 - x", mp.nstr(beta_q(0.5, mp.mpf('0.02'), 3, mp.mpf('1e-15')), 20))
x = mp.mpf(4.47e-35)
print("Beta(0.01, 1e4) S(4.47e-35)", mp.nstr(beta_S(x, mp.mpf('0.01'), mp.mpf(10) ** 4), 20))
print("Pearson VI(0, 1, 0.01, 1e4) S(4.47e-35)",
      mp.nstr(beta_S(x / (1 + x), mp.mpf('0.01'), mp.mpf(10) ** 4), 20))

print("percentiles on the normal quantile")
z = nq(1e-4)
print("Johnson SU(10, 3, 1.2, 0.8) Q(1e-4)", mp.nstr(10 + 3 * mp.sinh((z - mp.mpf('1.2')) / mp.mpf('0.8')), 20))
zu = -nq(1e-12)
print("Johnson SU(10, 3, 1.2, 0.8) upper Q(1e-12)",
      mp.nstr(10 + 3 * mp.sinh((zu - mp.mpf('1.2')) / mp.mpf('0.8')), 20))
print("lognormal(0, 0, 1) Q(1e-4)", mp.nstr(mp.exp(z), 20))
print("normal(0, 1) upper Q(1e-300)", mp.nstr(-nq(1e-300), 20))

print("Student's t: upper tails and quantiles far out")


def t_sf(t, nu):
    t, nu = mp.mpf(t), mp.mpf(nu)
    return mp.betainc(nu / 2, mp.mpf(1) / 2, 0, nu / (nu + t * t), regularized=True) / 2


for nu, t in [(5, 1000.0), (1, 1e6), (150, 12.0)]:
    print("t", nu, "S(%s)" % t, mp.nstr(t_sf(t, nu), 20))
for nu, q, guess in [(5, 1e-10, 100), (1, 1e-12, 3e11), (150, 1e-20, 12)]:
    r = mp.exp(mp.findroot(lambda u: mp.log(t_sf(mp.exp(u), nu)) - mp.log(q), mp.log(guess)))
    print("t", nu, "upper Q(%s)" % q, mp.nstr(r, 20))

print("Johnson SB on [-1, 0], gamma -3, delta 0.045, next to its upper end")
sb_a, sb_b, sb_g, sb_d = mp.mpf(-1), mp.mpf(0), mp.mpf(-3), mp.mpf('0.045')
for x in [mp.mpf('-1e-29'), mp.mpf('-1e-200')]:
    z = sb_g + sb_d * mp.log((x - sb_a) / (sb_b - x))
    print("S(%s)" % mp.nstr(x, 5), mp.nstr(mp.ncdf(-z), 17))
for q in [mp.mpf('0.4'), mp.mpf('1e-3')]:
    z = mp.findroot(lambda t: mp.ncdf(-t) - q, 0)
    c = (z - sb_g) / sb_d
    print("upper Q(%s)" % mp.nstr(q, 5), mp.nstr(sb_b - (sb_b - sb_a) / (1 + mp.exp(c)), 17))
