#pragma once
// The differences of distribution functions from a data set's empirical one
// at its distinct values, as the comparisons of models with the data and the
// comparisons of data sets with each other hold them.

#include <string>
#include <vector>

namespace kv {

// Where the empirical distribution function is taken at a distinct value
// whose tie group ends at 0-based sorted position j: (j + 1) / n, or
// (j + 0.5) / n (the midpoint rule of the Standard continuous comparisons).
enum class EmpiricalRule { Upper, Midpoint };
constexpr double EmpiricalOffset(EmpiricalRule r) {
    return r == EmpiricalRule::Upper ? 1.0 : 0.5;
}

struct DFDifferences {
    std::vector<double> x; // the distinct values, ascending
    std::vector<double> p; // the empirical probability at each
    std::vector<std::string> names;
    std::vector<std::vector<double>> diff; // model i: F_i(x_k) - p_k; NaN when F cannot be evaluated
    std::vector<double> minimum;           // smallest difference of model i (+1.1e99 when none)
    std::vector<double> maximum;           // largest difference of model i (-1.1e99 when none)
    std::vector<double> meanAbsolute;      // the model's cached mean absolute difference; NaN when none
    double badLimit = 0.0;                 // the data set's evaluation limit for "Bad"
    int n = 0;                             // number of observations
    bool continuous = true;
};

// The half-range M of the value axis before scaling: the largest |difference|
// of any model, at least the bad limit, at least 0.2.
double DFDifferencesRange(const DFDifferences& d);

} // namespace kv
