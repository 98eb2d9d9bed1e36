// Boost.Math's distributions for the tests (see BoostOracles.h).  The
// tests instantiate Boost.Math only in this file and its two siblings
// BoostOraclesSpecial.cpp and BoostOracles50.cpp.

#include "tests/support/BoostOracles.h"

#include <boost/math/distributions/cauchy.hpp>
#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/exponential.hpp>
#include <boost/math/distributions/extreme_value.hpp>
#include <boost/math/distributions/gamma.hpp>
#include <boost/math/distributions/inverse_gamma.hpp>
#include <boost/math/distributions/inverse_gaussian.hpp>
#include <boost/math/distributions/laplace.hpp>
#include <boost/math/distributions/logistic.hpp>
#include <boost/math/distributions/lognormal.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/poisson.hpp>
#include <boost/math/distributions/rayleigh.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <boost/math/distributions/weibull.hpp>

namespace kvtest::oracle {

namespace bm = boost::math;

namespace {

bm::normal_distribution<double> B(const normal_distribution<double>& d) {
    return {d.mean, d.sd};
}
bm::lognormal_distribution<double> B(const lognormal_distribution<double>& d) {
    return {d.location, d.scale};
}
bm::gamma_distribution<double> B(const gamma_distribution<double>& d) {
    return {d.shape, d.scale};
}
bm::inverse_gamma_distribution<double> B(const inverse_gamma_distribution<double>& d) {
    return {d.shape, d.scale};
}
bm::students_t_distribution<double> B(const students_t_distribution<double>& d) {
    return bm::students_t_distribution<double>(d.df);
}
bm::chi_squared_distribution<double> B(const chi_squared_distribution<double>& d) {
    return bm::chi_squared_distribution<double>(d.df);
}
bm::extreme_value_distribution<double> B(const extreme_value_distribution<double>& d) {
    return {d.location, d.scale};
}
bm::weibull_distribution<double> B(const weibull_distribution<double>& d) {
    return {d.shape, d.scale};
}
bm::logistic_distribution<double> B(const logistic_distribution<double>& d) {
    return {d.location, d.scale};
}
bm::laplace_distribution<double> B(const laplace_distribution<double>& d) {
    return {d.location, d.scale};
}
bm::cauchy_distribution<double> B(const cauchy_distribution<double>& d) {
    return {d.location, d.scale};
}
bm::rayleigh_distribution<double> B(const rayleigh_distribution<double>& d) {
    return bm::rayleigh_distribution<double>(d.sigma);
}
bm::exponential_distribution<double> B(const exponential_distribution<double>& d) {
    return bm::exponential_distribution<double>(d.lambda);
}
bm::inverse_gaussian_distribution<double> B(const inverse_gaussian_distribution<double>& d) {
    return {d.mean, d.scale};
}
bm::poisson_distribution<double> B(const poisson_distribution<double>& d) {
    return bm::poisson_distribution<double>(d.mean);
}

} // namespace

#define KV_ORACLE_DISTRIBUTION(D)                                                                            \
    double pdf(const D& d, double x) {                                                                       \
        return bm::pdf(B(d), x);                                                                             \
    }                                                                                                        \
    double cdf(const D& d, double x) {                                                                       \
        return bm::cdf(B(d), x);                                                                             \
    }                                                                                                        \
    double quantile(const D& d, double p) {                                                                  \
        return bm::quantile(B(d), p);                                                                        \
    }                                                                                                        \
    double cdf(const complemented<D>& c) {                                                                   \
        return bm::cdf(bm::complement(B(c.dist), c.x));                                                      \
    }                                                                                                        \
    double quantile(const complemented<D>& c) {                                                              \
        return bm::quantile(bm::complement(B(c.dist), c.x));                                                 \
    }
KV_ORACLE_DISTRIBUTIONS(KV_ORACLE_DISTRIBUTION)
#undef KV_ORACLE_DISTRIBUTION

} // namespace kvtest::oracle
