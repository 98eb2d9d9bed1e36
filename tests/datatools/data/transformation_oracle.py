#!/usr/bin/python3
# Spot values of the transformations' results for TransformationTest.cpp,
# from numpy (not run by the build).  Prints each with 17 significant digits.
import numpy as np

x = np.array([0.5, 1.0, 2.0, 7.25, 40.0])
for name, f in [("ln", np.log), ("log10", np.log10), ("exp", np.exp), ("pow10", lambda v: np.power(10.0, v)),
                ("sqrt", np.sqrt), ("reciprocal", lambda v: 1.0 / v), ("unit", lambda v: v / (v + 1.0))]:
    print(name, ", ".join("%.17g" % y for y in f(x)))
print("diff", ", ".join("%.17g" % y for y in np.diff(np.array([3.0, 1.5, 8.0, -2.25, 4.0, 4.5, 10.0, 0.125, 6.0, 7.0, 9.5]))))
