# Mean log-likelihoods of the data x_i = 1.05 + 0.037 i (i = 0..299), 40 digits.
from mpmath import mp, mpf, log, exp, sqrt, pi
mp.dps = 40
x = [mpf('1.05') + mpf('0.037') * i for i in range(300)]
def mean(f): return mp.fsum(f(v) for v in x) / len(x)
def weib(g, b, a):
    return mean(lambda v: log(a / b) + (a - 1) * log((v - g) / b) - ((v - g) / b) ** a)
def invw(g, b, a):
    return mean(lambda v: log(a / b) - (a + 1) * log((v - g) / b) - ((v - g) / b) ** (-a))
def loglog(g, b, a):
    return mean(lambda v: log(a / b) + (a - 1) * log((v - g) / b) - 2 * log(1 + ((v - g) / b) ** a))
def loglap(g, b, a):
    def f(v):
        c = log((v - g) / b)
        return log(a / (2 * b)) + ((a - 1) * c if c < 0 else (-a - 1) * c)
    return mean(f)
def lognorm(g, mu, s):
    return mean(lambda v: -log(v - g) - log(s) - log(sqrt(2 * pi)) - (log(v - g) - mu) ** 2 / (2 * s * s))
def pareto(t, a):
    return mean(lambda v: log(a) + a * log(t) - (a + 1) * log(v))
M = lambda s: mpf(s)
print("weibull", mp.nstr(weib(M('0.5'), M('3'), M('1.7')), 20))
print("rayleigh", mp.nstr(weib(M('0.5'), M('4'), M('2')), 20))
print("invweibull", mp.nstr(invw(M('0.5'), M('2'), M('3')), 20))
print("loglogistic", mp.nstr(loglog(M('0.5'), M('4'), M('3')), 20))
print("loglaplace", mp.nstr(loglap(M('0.5'), M('4'), M('1.5')), 20))
print("lognormal", mp.nstr(lognorm(M('0.5'), M('1.2'), M('0.8')), 20))
print("pareto", mp.nstr(pareto(M('1'), M('2.5')), 20))
