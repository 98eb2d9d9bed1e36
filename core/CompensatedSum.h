#pragma once
// A running sum that keeps the rounding error of each addition apart
// (Neumaier's form of Kahan's summation): Value() is within an ulp or two of
// the exact sum of the terms however many were added and in whatever order
// of size, where a plain running sum of n terms drifts by up to n ulps of
// the largest partial sum.  The means of logarithms behind the shape
// equations go through it: at a gamma shape of 1e7 a plain sum of 10,000
// logarithms loses the seventh digit of ln(mean) - mean(ln).

#include <cmath>

namespace kv {

struct CompensatedSum {
    double sum = 0.0;
    double error = 0.0;
    void Add(double x) {
        const double t = sum + x;
        error += std::fabs(sum) >= std::fabs(x) ? (sum - t) + x : (x - t) + sum;
        sum = t;
    }
    double Value() const { return sum + error; }
};

} // namespace kv
