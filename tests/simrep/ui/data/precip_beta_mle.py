# Beta shapes of R datasets::precip by maximum likelihood at the end points
# automated fitting estimated (lower 0.0134188565146, upper 68.3609241751, as
# the program holds them to 12 digits): the two likelihood equations
#   psi(p) - psi(p+q) = mean ln u,  psi(q) - psi(p+q) = mean ln(1-u)
# solved with SciPy's fsolve to full precision, u = (x - lower)/(upper - lower).
import numpy as np
from scipy.optimize import fsolve
from scipy.special import digamma
x = np.array([67,54.7,7,48.5,14,17.2,20.7,13,43.4,40.2,38.9,54.5,59.8,48.3,22.9,11.5,34.4,35.1,38.7,30.8,30.6,43.1,56.8,40.8,41.8,42.5,31,31.7,30.2,25.9,49.2,37,35.9,15,30.2,7.2,36.2,45.5,7.8,33.4,36.1,40.2,42.7,42.5,16.2,39,35,37,31.4,37.6,39.9,36.2,42.8,46.4,24.7,49.1,46,35.9,7.8,48.2,15.2,32.5,44.7,42.6,38.8,17.4,40.8,29.1,14.6,59.2])
lower, upper = 0.0134188565146, 68.3609241751
u = (x - lower) / (upper - lower)
a, b = np.log(u).mean(), np.log1p(-u).mean()
def eq(v):
    p, q = v
    return [digamma(p) - digamma(p + q) - a, digamma(q) - digamma(p + q) - b]
p, q = fsolve(eq, [2.0, 2.0], xtol=1e-14)
print("shape1 %.12f shape2 %.12f" % (p, q))
