#!/usr/bin/python3
"""The numbers the laptop pictures show beside SciPy's and mpmath's.

    /usr/bin/python3 tools/laptop-pictures-scipy.py folder/checks.txt >> folder/notes.txt

Each line of checks.txt (written by the picture program) names a picture, a
kind ("cdf" at x, "ppf" at p), a gamma model's location, scale and shape and
the point, each to 17 digits, and the text the window shows.  For each this
writes the shown text, scipy.stats.gamma's value, mpmath's (50 digits: the
regularized incomplete gamma, its inverse by a root search from SciPy's
answer) and whether the shown text is mpmath's value rounded to as many
significant digits as it shows.  The location and the point are taken as the doubles they are.
"""

import math
import sys

import mpmath
import scipy
import scipy.stats

mpmath.mp.dps = 50


def true_cdf(loc, scale, shape, x):
    t = (mpmath.mpf(x) - mpmath.mpf(loc)) / mpmath.mpf(scale)
    if t <= 0:
        return mpmath.mpf(0)
    return mpmath.gammainc(mpmath.mpf(shape), 0, t, regularized=True)


def true_ppf(loc, scale, shape, p):
    if p <= 0:
        return mpmath.mpf(loc)
    if p >= 1:
        return mpmath.inf
    a = mpmath.mpf(shape)
    start = scipy.special.gammaincinv(shape, p)
    t = mpmath.findroot(lambda u: mpmath.gammainc(a, 0, u, regularized=True) - mpmath.mpf(p),
                        mpmath.mpf(start), tol=mpmath.mpf(10) ** -45)
    return mpmath.mpf(loc) + mpmath.mpf(scale) * t


def significant_digits(text):
    mantissa = text.lower().split("e")[0].lstrip("+-").replace(".", "").lstrip("0")
    return len(mantissa)


def main(path):
    print("SciPy %s and mpmath %s beside the shown numbers (%s):" % (scipy.__version__, mpmath.__version__, path))
    with open(path, encoding="utf-8") as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            if len(fields) != 7:
                continue
            picture, kind, loc, scale, shape, at, shown = fields
            loc, scale, shape, at = float(loc), float(scale), float(shape), float(at)
            law = scipy.stats.gamma(shape, loc=loc, scale=scale)
            if kind == "cdf":
                sp, true = law.cdf(at), true_cdf(loc, scale, shape, at)
            else:
                sp, true = law.ppf(at), true_ppf(loc, scale, shape, at)
            try:
                value = float(shown)
            except ValueError:
                print("  %s: %s(%.17g) shown \"%s\" (not a number); SciPy %.17g; mpmath %s" %
                      (picture, kind, at, shown, sp, mpmath.nstr(true, 20)))
                continue
            digits = significant_digits(shown)
            if math.isinf(value) or mpmath.isinf(true):
                agree = "both infinite" if math.isinf(value) and mpmath.isinf(true) else "OFF"
            elif true == 0:
                agree = "exact" if value == 0 else "OFF"
            else:
                rel = abs((mpmath.mpf(value) - true) / true)
                # The true value rounded to as many significant digits as shown.
                rounded = float(mpmath.nstr(true, max(1, digits), strip_zeros=False))
                agree = "correctly rounded" if rounded == value else "NOT the true value rounded (%s)" % mpmath.nstr(
                    true, max(1, digits), strip_zeros=False)
                agree += ", relative difference %.2g" % float(rel)
            print("  %s: %s(%.17g) shown %s (%d significant digits); SciPy %.17g; mpmath %s; against mpmath: %s" %
                  (picture, kind, at, shown, digits, sp, mpmath.nstr(true, 20), agree))


if __name__ == "__main__":
    main(sys.argv[1])
