#!/usr/bin/python3
# Oracle values of FarTinyFitsTest.cpp's subnormal-distance fits: the
# Log-Laplace and Log-Logistic maximum-likelihood scale and shape at the
# location 0 of a data set (tiny_<family>_1000.txt beside this file) with
# three distances below the normal doubles added (1e-310, 3e-315 and the
# smallest subnormal, as the doubles hold them), from mpmath at 50 digits;
# not run by CI.
#   /usr/bin/python3 make_subnormal_distance_fits.py
import os

from mpmath import mp, mpf, log, fabs, tanh, findroot, exp

mp.dps = 50
HERE = os.path.dirname(os.path.abspath(__file__))
EXTRA = [1e-310, 3e-315, 5e-324]


def values(name):
    with open(os.path.join(HERE, "data", "tiny_%s_1000.txt" % name)) as f:
        xs = [float(v) for v in f.read().split()]
    return sorted(xs + EXTRA)


# Log-Laplace: beta the median (n odd), alpha = n / sum |ln(x/beta)|.
xs = values("loglaplace")
n = len(xs)
beta = xs[(n - 1) // 2]
alpha = n / sum(fabs(log(mpf(x)) - log(mpf(beta))) for x in xs)
print("loglaplace n %d scale %r shape %s" % (n, beta, mp.nstr(alpha, 17)))

# Log-Logistic: ln x logistic of location m = ln beta and scale s = 1/alpha;
# the score equations sum tanh(z/2) = 0 and sum z tanh(z/2) = n, z = (y - m)/s.
ys = [log(mpf(x)) for x in values("loglogistic")]
n = len(ys)


def score(m, s):
    zs = [(y - m) / s for y in ys]
    return [sum(tanh(z / 2) for z in zs), sum(z * tanh(z / 2) for z in zs) - n]


m0 = sum(ys) / n
s0 = mpf(30)
m, s = findroot(score, (m0, s0))
print("loglogistic n %d scale %s shape %s" % (n, mp.nstr(exp(m), 17), mp.nstr(1 / s, 17)))
