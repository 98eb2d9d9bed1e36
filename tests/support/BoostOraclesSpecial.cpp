// Boost.Math's special functions for the tests (see BoostOracles.h); apart
// from the distributions so that the two compile side by side.

#include <boost/math/special_functions/beta.hpp>
#include <boost/math/special_functions/digamma.hpp>
#include <boost/math/special_functions/erf.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <boost/math/special_functions/trigamma.hpp>

#include "tests/support/BoostOracles.h"

namespace kvtest::oracle {

namespace bm = boost::math;

double lgamma(double x) {
    return bm::lgamma(x);
}
double digamma(double x) {
    return bm::digamma(x);
}
double trigamma(double x) {
    return bm::trigamma(x);
}
double gamma_p(double a, double x) {
    return bm::gamma_p(a, x);
}
double gamma_q(double a, double x) {
    return bm::gamma_q(a, x);
}
double gamma_p_inv(double a, double p) {
    return bm::gamma_p_inv(a, p);
}
double gamma_q_inv(double a, double q) {
    return bm::gamma_q_inv(a, q);
}
double beta(double a, double b) {
    return bm::beta(a, b);
}

double ibeta(double a, double b, double x) {
    return bm::ibeta(a, b, x);
}
double ibeta_inv(double a, double b, double p) {
    return bm::ibeta_inv(a, b, p);
}
double erfc(double x) {
    return bm::erfc(x);
}

} // namespace kvtest::oracle
