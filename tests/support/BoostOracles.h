#pragma once
// The Boost.Math oracles of the tests, behind one compiled file.
//
// Boost.Math's distributions and special functions are templates: every test
// file that used them instantiated (and optimised) its own copies, which made
// those files the slowest steps of a build.  This header names the same
// distributions and functions, spelled as in Boost.Math (namespace bm =
// kvtest::oracle reads like boost::math), but declares them only; every value
// is computed by Boost.Math itself, with its default policy, in
// BoostOracles.cpp (distributions), BoostOraclesSpecial.cpp (special
// functions) and BoostOracles50.cpp (50-digit references), compiled once for
// all test programs.
//
// A distribution here is its parameters; Boost.Math checks them when a value
// is asked for (and throws as it always has).

namespace kvtest::oracle {

// ---------------------------------------------------------------- distributions
template <class T = double> struct normal_distribution {
    T mean, sd;
    explicit normal_distribution(T m = 0, T s = 1) : mean(m), sd(s) {}
};
template <class T = double> struct lognormal_distribution {
    T location, scale;
    explicit lognormal_distribution(T l = 0, T s = 1) : location(l), scale(s) {}
};
template <class T = double> struct gamma_distribution {
    T shape, scale;
    explicit gamma_distribution(T k, T s = 1) : shape(k), scale(s) {}
};
template <class T = double> struct inverse_gamma_distribution {
    T shape, scale;
    explicit inverse_gamma_distribution(T k = 1, T s = 1) : shape(k), scale(s) {}
};
template <class T = double> struct students_t_distribution {
    T df;
    explicit students_t_distribution(T v = 1) : df(v) {}
};
template <class T = double> struct chi_squared_distribution {
    T df;
    explicit chi_squared_distribution(T v = 1) : df(v) {}
};
template <class T = double> struct extreme_value_distribution {
    T location, scale;
    explicit extreme_value_distribution(T a = 0, T b = 1) : location(a), scale(b) {}
};
template <class T = double> struct weibull_distribution {
    T shape, scale;
    explicit weibull_distribution(T k, T s = 1) : shape(k), scale(s) {}
};
template <class T = double> struct logistic_distribution {
    T location, scale;
    explicit logistic_distribution(T l = 0, T s = 1) : location(l), scale(s) {}
};
template <class T = double> struct laplace_distribution {
    T location, scale;
    explicit laplace_distribution(T l = 0, T s = 1) : location(l), scale(s) {}
};
template <class T = double> struct cauchy_distribution {
    T location, scale;
    explicit cauchy_distribution(T l = 0, T s = 1) : location(l), scale(s) {}
};
template <class T = double> struct rayleigh_distribution {
    T sigma;
    explicit rayleigh_distribution(T s = 1) : sigma(s) {}
};
template <class T = double> struct exponential_distribution {
    T lambda;
    explicit exponential_distribution(T l = 1) : lambda(l) {}
};
template <class T = double> struct inverse_gaussian_distribution {
    T mean, scale;
    explicit inverse_gaussian_distribution(T m = 1, T s = 1) : mean(m), scale(s) {}
};
template <class T = double> struct poisson_distribution {
    T mean;
    explicit poisson_distribution(T m = 1) : mean(m) {}
};

using normal = normal_distribution<double>;
using lognormal = lognormal_distribution<double>;
using students_t = students_t_distribution<double>;
using chi_squared = chi_squared_distribution<double>;
using weibull = weibull_distribution<double>;
using logistic = logistic_distribution<double>;
using exponential = exponential_distribution<double>;
using inverse_gaussian = inverse_gaussian_distribution<double>;
using poisson = poisson_distribution<double>;

// Every distribution above, for the functions declared (here) and defined
// (BoostOracles.cpp) once for each.
#define KV_ORACLE_DISTRIBUTIONS(X)                                                                           \
    X(normal_distribution<double>)                                                                           \
    X(lognormal_distribution<double>)                                                                        \
    X(gamma_distribution<double>)                                                                            \
    X(inverse_gamma_distribution<double>)                                                                    \
    X(students_t_distribution<double>)                                                                       \
    X(chi_squared_distribution<double>)                                                                      \
    X(extreme_value_distribution<double>)                                                                    \
    X(weibull_distribution<double>)                                                                          \
    X(logistic_distribution<double>)                                                                         \
    X(laplace_distribution<double>)                                                                          \
    X(cauchy_distribution<double>)                                                                           \
    X(rayleigh_distribution<double>)                                                                         \
    X(exponential_distribution<double>)                                                                      \
    X(inverse_gaussian_distribution<double>)                                                                 \
    X(poisson_distribution<double>)

// The upper tail: cdf(complement(d, x)) = P(X > x), quantile(complement(d, q))
// the x with that upper-tail probability q.
template <class D> struct complemented {
    D dist;
    double x;
};
template <class D> complemented<D> complement(const D& d, double x) {
    return {d, x};
}

#define KV_ORACLE_DISTRIBUTION(D)                                                                            \
    double pdf(const D& d, double x);                                                                        \
    double cdf(const D& d, double x);                                                                        \
    double quantile(const D& d, double p);                                                                   \
    double cdf(const complemented<D>& c);                                                                    \
    double quantile(const complemented<D>& c);
KV_ORACLE_DISTRIBUTIONS(KV_ORACLE_DISTRIBUTION)
#undef KV_ORACLE_DISTRIBUTION

// ---------------------------------------------------------------- special functions
double lgamma(double x);
double digamma(double x);
double trigamma(double x);
double gamma_p(double a, double x);
double gamma_q(double a, double x);
double gamma_p_inv(double a, double p);
double gamma_q_inv(double a, double q);
double beta(double a, double b);
double ibeta(double a, double b, double x);
double ibeta_inv(double a, double b, double p);
double erfc(double x);

// ---------------------------------------------------------------- 50-digit references
// Computed in 50 significant digits (cpp_bin_float_50) and rounded once.
double DigammaDifference50(double x, double y);  // psi(x + y) - psi(x)
double TrigammaDifference50(double x, double y); // psi'(x + y) - psi'(x)
double DigammaMinusLog50(double x);              // psi(x) - ln x
double TrigammaMinusReciprocal50(double x);      // psi'(x) - 1/x
// The inverse Gaussian distribution function with mean 1 and shape phi by
// its defining formula, Phi(z1) + exp(2 phi) Phi(z2) with z1 = (y - 1)
// sqrt(phi/y) and z2 = -(y + 1) sqrt(phi/y); exp(2 phi) cannot overflow there.
double InverseGaussianCdf50(double y, double phi);

} // namespace kvtest::oracle
