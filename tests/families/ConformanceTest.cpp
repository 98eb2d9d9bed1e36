// One suite for every family: a table of (family code, stored parameters,
// oracle, tolerances) and the identities every model must keep.  A family
// joins by adding its rows (and, where Boost.Math has no oracle for it, a
// reference table).
//
// Oracles are Boost.Math distributions.  Tolerances follow the accuracy of
// each family's algorithm: 1e-12 relative where the formula is well
// conditioned, with an absolute floor of a few ulps of 1 for distribution
// values formed as 1/2 + small or 1 - small; the normal tail (AS 66) and
// quantile (AS 111) and Student's t quantile (refined to a relative band of
// 1e-8 in the probability) as documented with those routines.

#include <gtest/gtest.h>

#include <boost/math/distributions/beta.hpp>
#include <boost/math/distributions/cauchy.hpp>
#include <boost/math/distributions/exponential.hpp>
#include <boost/math/distributions/extreme_value.hpp>
#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/gamma.hpp>
#include <boost/math/distributions/inverse_gamma.hpp>
#include <boost/math/distributions/inverse_gaussian.hpp>
#include <boost/math/distributions/laplace.hpp>
#include <boost/math/distributions/logistic.hpp>
#include <boost/math/distributions/lognormal.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/pareto.hpp>
#include <boost/math/distributions/rayleigh.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <boost/math/distributions/triangular.hpp>
#include <boost/math/distributions/uniform.hpp>
#include <boost/math/distributions/weibull.hpp>
#include <boost/math/quadrature/exp_sinh.hpp>
#include <boost/math/quadrature/tanh_sinh.hpp>
#include <boost/math/special_functions/gamma.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Random.h"
#include "core/Sample.h"
#include "families/Empirical.h"
#include "tests/families/ReloadKit.h"
#include "tests/support/FamilyTestKit.h"

using namespace kv;

namespace {

namespace bm = boost::math;

// What an oracle gives for one parameter set.
struct Oracle {
    std::function<double(double)> pdf, cdf, sf, quantile;
};

template <class D> Oracle FromBoost(D d) {
    return Oracle{[d](double x) { return bm::pdf(d, x); }, [d](double x) { return bm::cdf(d, x); },
                  [d](double x) { return bm::cdf(bm::complement(d, x)); },
                  [d](double p) { return bm::quantile(d, p); }};
}

// The smallest-extreme type is the largest-extreme type mirrored: X = -Y with
// Y of location -a.
Oracle SmallestExtreme(double a, double b) {
    const bm::extreme_value_distribution<double> d(-a, b);
    return Oracle{[d](double x) { return bm::pdf(d, -x); },
                  [d](double x) { return bm::cdf(bm::complement(d, -x)); },
                  [d](double x) { return bm::cdf(d, -x); },
                  [d](double p) { return -bm::quantile(bm::complement(d, p)); }};
}

// The distribution of gamma + Y for an oracle of Y.
Oracle Shifted(Oracle y, double gamma) {
    return Oracle{[y, gamma](double x) { return y.pdf(x - gamma); },
                  [y, gamma](double x) { return y.cdf(x - gamma); },
                  [y, gamma](double x) { return y.sf(x - gamma); },
                  [y, gamma](double p) { return gamma + y.quantile(p); }};
}

// gamma + 1/W for W Weibull with shape alpha and scale 1/beta.
Oracle InvertedWeibull(double gamma, double beta, double alpha) {
    const bm::weibull_distribution<double> w(alpha, 1.0 / beta);
    const auto pdf = [w](double y) { return y > 0 ? bm::pdf(w, 1.0 / y) / (y * y) : 0.0; };
    const auto cdf = [w](double y) { return y > 0 ? bm::cdf(bm::complement(w, 1.0 / y)) : 0.0; };
    const auto sf = [w](double y) { return y > 0 ? bm::cdf(w, 1.0 / y) : 1.0; };
    const auto q = [w](double p) { return 1.0 / bm::quantile(bm::complement(w, p)); };
    return Shifted(Oracle{pdf, cdf, sf, q}, gamma);
}

// The Exponential Power (mu, sigma, p): |X - mu|^(2/p)/(2 sigma) is a gamma
// variable of shape p/2 and unit scale.
Oracle ExponentialPower(double mu, double sigma, double p) {
    const double h = p / 2.0;
    const auto g = [=](double y) { return std::pow(std::fabs(y), 2.0 / p) / (2.0 * sigma); };
    const double logC = std::lgamma(h + 1.0) + (h + 1.0) * std::log(2.0) + h * std::log(sigma);
    return Oracle{[=](double x) { return std::exp(-g(x - mu) - logC); },
                  [=](double x) {
                      const double y = x - mu;
                      return y < 0 ? 0.5 * bm::gamma_q(h, g(y)) : 0.5 * (1.0 + bm::gamma_p(h, g(y)));
                  },
                  [=](double x) {
                      const double y = x - mu;
                      return y < 0 ? 0.5 * (1.0 + bm::gamma_p(h, g(y))) : 0.5 * bm::gamma_q(h, g(y));
                  },
                  [=](double u) {
                      const double s = 2.0 * u - 1.0;
                      const double v =
                          s < 0 ? bm::gamma_q_inv(h, 2.0 * u) : bm::gamma_q_inv(h, 2.0 * (1.0 - u));
                      const double d = std::pow(2.0 * sigma * v, h);
                      return s < 0 ? mu - d : mu + d;
                  }};
}

// gamma + exp(L) for L an oracle of the logarithm (log-logistic, log-Laplace).
Oracle Exponentiated(Oracle l, double gamma) {
    const auto pdf = [l](double y) { return y > 0 ? l.pdf(std::log(y)) / y : 0.0; };
    const auto cdf = [l](double y) { return y > 0 ? l.cdf(std::log(y)) : 0.0; };
    const auto sf = [l](double y) { return y > 0 ? l.sf(std::log(y)) : 1.0; };
    const auto q = [l](double p) { return std::exp(l.quantile(p)); };
    return Shifted(Oracle{pdf, cdf, sf, q}, gamma);
}

// gamma + 1/W for W inverse Gaussian with mean s and shape k (random walk).
Oracle ReciprocalInverseGaussian(double gamma, double s, double k) {
    const bm::inverse_gaussian_distribution<double> w(s, k);
    const auto pdf = [w](double y) { return y > 0 ? bm::pdf(w, 1.0 / y) / (y * y) : 0.0; };
    const auto cdf = [w](double y) { return y > 0 ? bm::cdf(bm::complement(w, 1.0 / y)) : 0.0; };
    const auto sf = [w](double y) { return y > 0 ? bm::cdf(w, 1.0 / y) : 1.0; };
    const auto q = [w](double p) { return 1.0 / bm::quantile(bm::complement(w, p)); };
    return Shifted(Oracle{pdf, cdf, sf, q}, gamma);
}

enum class QuantileCheck {
    Relative,        // relative in x, against a scale
    NormalAS111,     // the error bands of AS 111 in z
    ProbabilityBand, // |F(Q(p)) - p| within the 1e-8 band of the refinement
    LognormalAS111,  // AS 111's bands in z, carried to x - gamma (stored: gamma, mu, sigma)
    GammaInverse,    // the inverse incomplete gamma or beta: 1e-8 relative in the probability or in x - lower
    NormalZ,         // a transform of AS 111's z: its error bands carried to the probability
    // The inverse Gaussian quantile search: within 1e-9 of min(2p, 1) in the
    // probability it searches (p, or 1 - p for the random walk), or its
    // bracket within 1e-8 of the standard value.
    InverseGaussianSearch,
};

struct Row {
    const char* label;
    int code;
    std::vector<double> stored; // stored-form parameters, all Known
    std::function<Oracle(const std::vector<double>&)> oracle;
    double scale;          // a typical spread, for absolute floors and differences
    double center;         // where the density is concentrated (for the quadrature)
    double cdfRel = 1e-12; // relative tolerance of F and S
    double cdfAbs = 1e-15; // their absolute floor: a few ulps of 1
    QuantileCheck quantileCheck = QuantileCheck::Relative;
    // |S - (1 - F)|: a few ulps where S is formed as 1 - F, the accuracy of
    // the distribution function where S is computed from the upper tail.
    double complementTol = 4e-16;
    // The vector quantiles start each inverse from the previous result: 0
    // when they must equal the scalar ones, else the inverse's accuracy
    // relative to |x| + scale.
    double chainedQuantileTol = 0.0;
    // The inverse Gaussian search runs in the upper tail (the random walk).
    bool searchesUpperTail = false;
};

// The x-distance within which two answers of the inverse Gaussian quantile
// search for p may lie: the probability band over the density, or the
// bracket's relative width.
double SearchTolerance(const Row& row, const Oracle& oracle, double p, double x) {
    const double target = row.searchesUpperTail ? 1.0 - p : p;
    const double band = 1.0000001e-9 * std::min(2.0 * target, 1.0) + 2.0 * row.cdfRel * target + row.cdfAbs;
    const double lower = row.stored[0];
    return band / oracle.pdf(x) + 1.0000001e-8 * std::fabs(x - lower);
}

void PrintTo(const Row& row, std::ostream* os) {
    *os << row.label;
}

Oracle NormalOracle(const std::vector<double>& v) {
    return FromBoost(bm::normal_distribution<double>(v[0], v[1]));
}
Oracle LaplaceOracle(const std::vector<double>& v) {
    return FromBoost(bm::laplace_distribution<double>(v[0], v[1]));
}
Oracle LogisticOracle(const std::vector<double>& v) {
    return FromBoost(bm::logistic_distribution<double>(v[0], v[1]));
}
Oracle CauchyOracle(const std::vector<double>& v) {
    return FromBoost(bm::cauchy_distribution<double>(v[0], v[1]));
}
Oracle EvaOracle(const std::vector<double>& v) {
    return SmallestExtreme(v[0], v[1]);
}
Oracle EvbOracle(const std::vector<double>& v) {
    return FromBoost(bm::extreme_value_distribution<double>(v[0], v[1]));
}
Oracle TOracle(const std::vector<double>& v) {
    return FromBoost(bm::students_t_distribution<double>(v[0]));
}
// Families bounded below: stored (location, scale[, shape]).
Oracle WeibullOracle(const std::vector<double>& v) {
    return Shifted(FromBoost(bm::weibull_distribution<double>(v[2], v[1])), v[0]);
}
Oracle RayleighOracle(const std::vector<double>& v) {
    return Shifted(FromBoost(bm::rayleigh_distribution<double>(v[1] / std::sqrt(2.0))), v[0]);
}
Oracle ExponentialOracle(const std::vector<double>& v) {
    return Shifted(FromBoost(bm::exponential_distribution<double>(1.0 / v[1])), v[0]);
}
Oracle LognormalOracle(const std::vector<double>& v) {
    return Shifted(FromBoost(bm::lognormal_distribution<double>(v[1], v[2])), v[0]);
}
Oracle InvertedWeibullOracle(const std::vector<double>& v) {
    return InvertedWeibull(v[0], v[1], v[2]);
}
// Stored (location, scale, shape) for the gamma, Erlang and chi-square (scale 2).
Oracle GammaOracle(const std::vector<double>& v) {
    return Shifted(FromBoost(bm::gamma_distribution<double>(v[2], v[1])), v[0]);
}
Oracle InverseGammaOracle(const std::vector<double>& v) {
    return Shifted(FromBoost(bm::inverse_gamma_distribution<double>(v[2], v[1])), v[0]);
}
// Bounded by end points: stored (a, b[, mode]).
Oracle UniformOracle(const std::vector<double>& v) {
    return FromBoost(bm::uniform_distribution<double>(v[0], v[1]));
}
Oracle TriangularOracle(const std::vector<double>& v) {
    return FromBoost(bm::triangular_distribution<double>(v[0], v[2], v[1]));
}
Oracle ExponentialPowerOracle(const std::vector<double>& v) {
    return ExponentialPower(v[0], v[1], v[2]);
}

// The beta on [a, b] (stored a, b, alpha, beta); the power function has beta = 1.
Oracle BetaOracle(const std::vector<double>& v) {
    const double a = v[0], r = v[1] - v[0];
    const bm::beta_distribution<double> d(v[2], v[3]), mirrored(v[3], v[2]);
    return Oracle{[=](double x) { return x <= a || x >= a + r ? 0.0 : bm::pdf(d, (x - a) / r) / r; },
                  [=](double x) { return x <= a       ? 0.0
                                         : x >= a + r ? 1.0
                                                      : bm::cdf(d, (x - a) / r); },
                  [=](double x) {
                      return x <= a ? 1.0 : x >= a + r ? 0.0 : bm::cdf(mirrored, (a + r - x) / r);
                  },
                  [=](double p) { return a + r * bm::quantile(d, p); }};
}
// The beta of the second kind (stored gamma, beta, alpha1, alpha2) through Y = z/(1 + z).
Oracle BetaPrimeOracle(const std::vector<double>& v) {
    const double g = v[0], b = v[1];
    const bm::beta_distribution<double> d(v[2], v[3]), mirrored(v[3], v[2]);
    return Oracle{[=](double x) {
                      const double z = (x - g) / b;
                      return z <= 0.0 ? 0.0 : bm::pdf(d, z / (1.0 + z)) / ((1.0 + z) * (1.0 + z) * b);
                  },
                  [=](double x) {
                      const double z = (x - g) / b;
                      return z <= 0.0 ? 0.0 : bm::cdf(d, z / (1.0 + z));
                  },
                  [=](double x) {
                      const double z = (x - g) / b;
                      return z <= 0.0 ? 1.0 : bm::cdf(mirrored, 1.0 / (1.0 + z));
                  },
                  [=](double p) {
                      if (p < 0.5) {
                          const double y = bm::quantile(d, p);
                          return g + b * y / (1.0 - y);
                      }
                      const double y1 = bm::quantile(mirrored, 1.0 - p);
                      return g + b * (1.0 - y1) / y1;
                  }};
}
Oracle FOracle(const std::vector<double>& v) {
    return FromBoost(bm::fisher_f_distribution<double>(2.0 * v[2], 2.0 * v[3]));
}
// Johnson SB (stored a, b, gamma, delta) and SU (xi, lambda, gamma, delta)
// through the standard normal Z.
Oracle JohnsonSBOracle(const std::vector<double>& v) {
    const double a = v[0], r = v[1] - v[0], g = v[2], d = v[3];
    const bm::normal_distribution<double> N;
    const auto Z = [=](double x) {
        const double u = (x - a) / r;
        return g + d * std::log(u / (1.0 - u));
    };
    return Oracle{[=](double x) {
                      const double u = (x - a) / r;
                      return u <= 0.0 || u >= 1.0 ? 0.0 : d / (r * u * (1.0 - u)) * bm::pdf(N, Z(x));
                  },
                  [=](double x) { return x <= a       ? 0.0
                                         : x >= a + r ? 1.0
                                                      : bm::cdf(N, Z(x)); },
                  [=](double x) {
                      return x <= a ? 1.0 : x >= a + r ? 0.0 : bm::cdf(bm::complement(N, Z(x)));
                  },
                  [=](double p) { return a + r / (1.0 + std::exp(-(bm::quantile(N, p) - g) / d)); }};
}
Oracle JohnsonSUOracle(const std::vector<double>& v) {
    const double xi = v[0], l = v[1], g = v[2], d = v[3];
    const bm::normal_distribution<double> N;
    const auto Z = [=](double x) { return g + d * std::asinh((x - xi) / l); };
    return Oracle{[=](double x) {
                      const double y = (x - xi) / l;
                      return d / (l * std::sqrt(y * y + 1.0)) * bm::pdf(N, Z(x));
                  },
                  [=](double x) { return bm::cdf(N, Z(x)); },
                  [=](double x) { return bm::cdf(bm::complement(N, Z(x))); },
                  [=](double p) { return xi + l * std::sinh((bm::quantile(N, p) - g) / d); }};
}

// Stored (location, mean, shape) for the inverse Gaussian and the Wald (mean 1).
Oracle InverseGaussianOracle(const std::vector<double>& v) {
    return Shifted(FromBoost(bm::inverse_gaussian_distribution<double>(v[1], v[2])), v[0]);
}
// Stored (location, s, k).
Oracle RandomWalkOracle(const std::vector<double>& v) {
    return ReciprocalInverseGaussian(v[0], v[1], v[2]);
}
// Stored (location, beta, alpha): the logarithm logistic or Laplace with
// location ln beta and scale 1/alpha.
Oracle LogLogisticOracle(const std::vector<double>& v) {
    return Exponentiated(FromBoost(bm::logistic_distribution<double>(std::log(v[1]), 1.0 / v[2])), v[0]);
}
Oracle LogLaplaceOracle(const std::vector<double>& v) {
    return Exponentiated(FromBoost(bm::laplace_distribution<double>(std::log(v[1]), 1.0 / v[2])), v[0]);
}
// Stored (theta, alpha).
Oracle ParetoOracle(const std::vector<double>& v) {
    return FromBoost(bm::pareto_distribution<double>(v[0], v[1]));
}

// The normal tail: 1e-13 relative in the smaller tail, 1e-15 absolute; t
// from 200 degrees of freedom on: the expansion of the tail, within 1e-13
// relative (Hill's normal approximation stood there before, 2.3e-11).
constexpr double kNormalCdfRel = 1e-13;
constexpr double kNormalCdfAbs = 1e-15;
constexpr double kTApproxRel = 1e-13;
// A few ulps of 1.
constexpr double kAbsFloor = 1e-15;
// The inverse Gaussian distribution function: the normal tail in both
// terms, 1e-13 relative; its complement 1 - F inherits 1e-13 of F as an
// absolute error.
constexpr double kInverseGaussianCdfRel = 1e-13;
constexpr double kInverseGaussianCdfAbs = 1e-13;
// The exact series of Student's t below 200 degrees of freedom: 2e-15
// absolute in F, against which S (the incomplete beta's upper tail) is held.
constexpr double kTSeriesAbs = 4e-15;
// The incomplete gamma function: 3e-8 of the tail its series or continued
// fraction computes.
constexpr double kGammaCdfRel = 3e-8;
// The incomplete beta function: 1e-8 of the computed tail times a small
// factor of the shapes.
constexpr double kBetaCdfRel = 5e-8;
// Their upper tails are computed, not formed as 1 - F; their vector
// quantiles chain start values through an inverse good to 1e-8.
constexpr double kBetaComplement = 1e-10;
constexpr double kBetaChained = 1e-7;

const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = {
        {"Normal_standard",
         406,
         {0.0, 1.0},
         NormalOracle,
         1.0,
         0.0,
         kNormalCdfRel,
         kNormalCdfAbs,
         QuantileCheck::NormalAS111},
        {"Normal_far",
         406,
         {1000.0, 25.0},
         NormalOracle,
         25.0,
         1000.0,
         kNormalCdfRel,
         kNormalCdfAbs,
         QuantileCheck::NormalAS111},
        {"Normal_narrow",
         406,
         {-3.0, 1e-3},
         NormalOracle,
         1e-3,
         -3.0,
         kNormalCdfRel,
         kNormalCdfAbs,
         QuantileCheck::NormalAS111},
        {"Error",
         409,
         {0.0, 2.5},
         NormalOracle,
         2.5,
         0.0,
         kNormalCdfRel,
         kNormalCdfAbs,
         QuantileCheck::NormalAS111},
        {"Laplace_standard", 404, {0.0, 1.0}, LaplaceOracle, 1.0, 0.0},
        {"Laplace_far", 404, {1000.0, 1.0}, LaplaceOracle, 1.0, 1000.0},
        {"Laplace_narrow", 404, {-7.0, 0.3}, LaplaceOracle, 0.3, -7.0},
        {"Logistic_standard", 405, {0.0, 1.0}, LogisticOracle, 1.0, 0.0},
        {"Logistic_shifted", 405, {50.0, 4.0}, LogisticOracle, 4.0, 50.0},
        {"Cauchy_standard", 410, {0.0, 1.0}, CauchyOracle, 1.0, 0.0},
        {"Cauchy_shifted", 410, {-20.0, 0.5}, CauchyOracle, 0.5, -20.0},
        {"ExtremeValueA_standard", 401, {0.0, 1.0}, EvaOracle, 1.0, 0.0},
        {"ExtremeValueA_seconds", 401, {600.0, 80.0}, EvaOracle, 80.0, 600.0},
        {"ExtremeValueB_standard", 402, {0.0, 1.0}, EvbOracle, 1.0, 0.0},
        {"ExtremeValueB_seconds", 402, {450.0, 60.0}, EvbOracle, 60.0, 450.0},
        {"StudentT_1",
         408,
         {1.0},
         TOracle,
         1.0,
         0.0,
         1e-12,
         1e-15,
         QuantileCheck::ProbabilityBand,
         kTSeriesAbs},
        {"StudentT_2",
         408,
         {2.0},
         TOracle,
         1.0,
         0.0,
         1e-12,
         1e-15,
         QuantileCheck::ProbabilityBand,
         kTSeriesAbs},
        {"StudentT_3",
         408,
         {3.0},
         TOracle,
         1.0,
         0.0,
         1e-12,
         1e-15,
         QuantileCheck::ProbabilityBand,
         kTSeriesAbs},
        {"StudentT_9",
         408,
         {9.0},
         TOracle,
         1.0,
         0.0,
         1e-12,
         1e-15,
         QuantileCheck::ProbabilityBand,
         kTSeriesAbs},
        {"StudentT_12",
         408,
         {12.0},
         TOracle,
         1.0,
         0.0,
         1e-12,
         1e-15,
         QuantileCheck::ProbabilityBand,
         kTSeriesAbs},
        {"StudentT_199",
         408,
         {199.0},
         TOracle,
         1.0,
         0.0,
         1e-11,
         1e-15,
         QuantileCheck::ProbabilityBand,
         kTSeriesAbs},
        {"StudentT_200", 408, {200.0}, TOracle, 1.0, 0.0, kTApproxRel, 1e-15, QuantileCheck::ProbabilityBand},
        {"StudentT_1000",
         408,
         {1000.0},
         TOracle,
         1.0,
         0.0,
         kTApproxRel,
         1e-15,
         QuantileCheck::ProbabilityBand},
        // Bounded below: the quadrature starts at the location (center).
        {"Weibull_shape1_7", 315, {3.0, 2.0, 1.7}, WeibullOracle, 2.0, 3.0},
        {"Weibull_shape1", 315, {0.0, 1.5, 1.0}, WeibullOracle, 1.5, 0.0},
        {"Weibull_shape0_8", 315, {-5.0, 4.0, 0.8}, WeibullOracle, 0.4, -5.0},
        {"Weibull_shape8", 315, {100.0, 20.0, 8.0}, WeibullOracle, 3.0, 100.0},
        {"Rayleigh", 313, {0.5, 1.5, 2.0}, RayleighOracle, 1.5, 0.5},
        {"Exponential", 302, {2.0, 3.0}, ExponentialOracle, 3.0, 2.0},
        {"Exponential_far", 302, {1000.0, 0.5}, ExponentialOracle, 0.5, 1000.0},
        {"Lognormal",
         306,
         {10.0, 1.2, 0.6},
         LognormalOracle,
         2.0,
         10.0,
         kNormalCdfRel,
         kNormalCdfAbs,
         QuantileCheck::LognormalAS111},
        {"Lognormal_negative",
         306,
         {-50.0, -1.0, 0.25},
         LognormalOracle,
         0.1,
         -50.0,
         kNormalCdfRel,
         kNormalCdfAbs,
         QuantileCheck::LognormalAS111},
        {"InvertedWeibull_shape3", 305, {1.0, 2.0, 3.0}, InvertedWeibullOracle, 1.0, 1.0},
        {"InvertedWeibull_shape6", 305, {0.0, 1.0, 6.0}, InvertedWeibullOracle, 0.3, 0.0},
        {"InvertedWeibull_shape0_8", 305, {-2.0, 0.5, 0.8}, InvertedWeibullOracle, 0.5, -2.0},
        // The incomplete gamma function stops at 3e-8 of the tail it sums,
        // and its inverses at 1e-8 relative in the probability or in x.
        {"Gamma_shape0_5",
         303,
         {0.0, 1.0, 0.5},
         GammaOracle,
         0.003,
         0.0,
         kGammaCdfRel,
         kAbsFloor,
         QuantileCheck::GammaInverse},
        {"Gamma_shape1",
         303,
         {2.0, 1.5, 1.0},
         GammaOracle,
         1.5,
         2.0,
         kGammaCdfRel,
         kAbsFloor,
         QuantileCheck::GammaInverse},
        {"Gamma_shape2_5",
         303,
         {100.0, 7.0, 2.5},
         GammaOracle,
         7.0,
         100.0,
         kGammaCdfRel,
         kAbsFloor,
         QuantileCheck::GammaInverse},
        {"Gamma_shape40",
         303,
         {-10.0, 0.5, 40.0},
         GammaOracle,
         3.0,
         -10.0,
         kGammaCdfRel,
         kAbsFloor,
         QuantileCheck::GammaInverse},
        {"Gamma_shape400",
         303,
         {0.0, 1.0, 400.0},
         GammaOracle,
         20.0,
         0.0,
         kGammaCdfRel,
         kAbsFloor,
         QuantileCheck::GammaInverse},
        {"Erlang_3",
         301,
         {1.0, 2.0, 3.0},
         GammaOracle,
         2.0,
         1.0,
         kGammaCdfRel,
         kAbsFloor,
         QuantileCheck::GammaInverse},
        {"ChiSquare_3_7",
         316,
         {0.5, 2.0, 1.85},
         GammaOracle,
         2.0,
         0.5,
         kGammaCdfRel,
         kAbsFloor,
         QuantileCheck::GammaInverse},
        {"PearsonV_shape5",
         310,
         {0.0, 4.0, 5.0},
         InverseGammaOracle,
         0.5,
         0.0,
         kGammaCdfRel,
         kAbsFloor,
         QuantileCheck::GammaInverse},
        {"PearsonV_shape1_5",
         310,
         {1.0, 2.0, 1.5},
         InverseGammaOracle,
         1.0,
         1.0,
         kGammaCdfRel,
         kAbsFloor,
         QuantileCheck::GammaInverse},
        {"PearsonV_shape0_8",
         310,
         {-3.0, 0.5, 0.8},
         InverseGammaOracle,
         0.5,
         -3.0,
         kGammaCdfRel,
         kAbsFloor,
         QuantileCheck::GammaInverse},
        {"PearsonV_shape30",
         310,
         {10.0, 60.0, 30.0},
         InverseGammaOracle,
         0.4,
         10.0,
         kGammaCdfRel,
         kAbsFloor,
         QuantileCheck::GammaInverse},
        // Bounded by end points: the quadrature runs over the support, split at the center.
        {"Uniform_unit", 204, {0.0, 1.0}, UniformOracle, 1.0, 0.5},
        {"Uniform_shifted", 204, {-3.0, 5.0}, UniformOracle, 8.0, 1.0},
        {"Triangular", 205, {0.0, 1.0, 0.3}, TriangularOracle, 1.0, 0.3},
        {"Triangular_task", 205, {100.0, 130.0, 107.0}, TriangularOracle, 30.0, 107.0},
        {"Triangular_mode_at_a", 205, {2.0, 10.0, 2.0}, TriangularOracle, 8.0, 2.0},
        // The Exponential Power goes through the incomplete gamma function.
        {"ExponentialPower_normal",
         407,
         {0.0, 1.0, 1.0},
         ExponentialPowerOracle,
         1.0,
         0.0,
         kGammaCdfRel,
         kAbsFloor,
         QuantileCheck::GammaInverse},
        {"ExponentialPower_1_5",
         407,
         {-2.0, 2.0, 1.5},
         ExponentialPowerOracle,
         2.7,
         -2.0,
         kGammaCdfRel,
         kAbsFloor,
         QuantileCheck::GammaInverse},
        {"ExponentialPower_flat",
         407,
         {3.0, 0.5, 0.5},
         ExponentialPowerOracle,
         0.6,
         3.0,
         kGammaCdfRel,
         kAbsFloor,
         QuantileCheck::GammaInverse},
        {"ExponentialPower_3",
         407,
         {10.0, 0.1, 3.0},
         ExponentialPowerOracle,
         0.3,
         10.0,
         kGammaCdfRel,
         kAbsFloor,
         QuantileCheck::GammaInverse},
        // Bounded: the quadrature runs over [a, b], split at center.  The
        // families bounded below start it at the location, as above.
        {"Beta_2_5",
         201,
         {0.0, 1.0, 2.0, 5.0},
         BetaOracle,
         0.2,
         0.17,
         kBetaCdfRel,
         kAbsFloor,
         QuantileCheck::GammaInverse,
         kBetaComplement,
         kBetaChained},
        {"Beta_0_7_3",
         201,
         {0.0, 4.0, 0.7, 3.0},
         BetaOracle,
         0.05,
         0.5,
         kBetaCdfRel,
         kAbsFloor,
         QuantileCheck::GammaInverse,
         kBetaComplement,
         kBetaChained},
        {"Beta_4_1",
         201,
         {-2.0, 3.0, 4.0, 1.0},
         BetaOracle,
         0.5,
         1.0,
         kBetaCdfRel,
         kAbsFloor,
         QuantileCheck::GammaInverse,
         kBetaComplement,
         kBetaChained},
        {"Beta_0_6_0_8",
         201,
         {0.0, 2.0, 0.6, 0.8},
         BetaOracle,
         0.02,
         1.0,
         kBetaCdfRel,
         kAbsFloor,
         QuantileCheck::GammaInverse,
         kBetaComplement,
         kBetaChained},
        {"PowerFunction_2_5",
         203,
         {1.0, 3.0, 2.5, 1.0},
         BetaOracle,
         0.3,
         2.0,
         kBetaCdfRel,
         kAbsFloor,
         QuantileCheck::GammaInverse,
         kBetaComplement,
         kBetaChained},
        {"JohnsonSB_0_7_1_3",
         202,
         {0.0, 10.0, 0.7, 1.3},
         JohnsonSBOracle,
         1.0,
         3.5,
         kNormalCdfRel,
         kNormalCdfAbs,
         QuantileCheck::NormalZ},
        {"JohnsonSB_negative_gamma",
         202,
         {-5.0, 5.0, -1.0, 2.0},
         JohnsonSBOracle,
         0.8,
         2.0,
         kNormalCdfRel,
         kNormalCdfAbs,
         QuantileCheck::NormalZ},
        {"PearsonVI_2_6",
         311,
         {0.0, 1.0, 2.0, 6.0},
         BetaPrimeOracle,
         0.2,
         0.0,
         kBetaCdfRel,
         kAbsFloor,
         QuantileCheck::GammaInverse,
         kBetaComplement,
         kBetaChained},
        {"PearsonVI_shifted_1_3_5",
         311,
         {5.0, 3.0, 1.0, 3.5},
         BetaPrimeOracle,
         0.5,
         5.0,
         kBetaCdfRel,
         kAbsFloor,
         QuantileCheck::GammaInverse,
         kBetaComplement,
         kBetaChained},
        {"PearsonVI_8_12",
         311,
         {-2.0, 0.5, 8.0, 12.0},
         BetaPrimeOracle,
         0.1,
         -2.0,
         kBetaCdfRel,
         kAbsFloor,
         QuantileCheck::GammaInverse,
         kBetaComplement,
         kBetaChained},
        {"F_5_10",
         317,
         {0.0, 2.0, 2.5, 5.0},
         FOracle,
         0.3,
         0.0,
         kBetaCdfRel,
         kAbsFloor,
         QuantileCheck::GammaInverse,
         kBetaComplement,
         kBetaChained},
        {"JohnsonSU_0_5_2",
         403,
         {0.0, 1.0, 0.5, 2.0},
         JohnsonSUOracle,
         0.5,
         -0.25,
         kNormalCdfRel,
         kNormalCdfAbs,
         QuantileCheck::NormalZ},
        {"JohnsonSU_far",
         403,
         {100.0, 8.0, -1.2, 1.5},
         JohnsonSUOracle,
         4.0,
         107.0,
         kNormalCdfRel,
         kNormalCdfAbs,
         QuantileCheck::NormalZ},
        // The inverse Gaussian and its reciprocal: AS 66 and the quantile search.
        {"InverseGaussian_phi4",
         304,
         {0.0, 2.0, 8.0},
         InverseGaussianOracle,
         1.0,
         0.0,
         kInverseGaussianCdfRel,
         kInverseGaussianCdfAbs,
         QuantileCheck::InverseGaussianSearch,
         kInverseGaussianCdfAbs},
        {"InverseGaussian_skewed",
         304,
         {5.0, 3.0, 1.5},
         InverseGaussianOracle,
         1.0,
         5.0,
         kInverseGaussianCdfRel,
         kInverseGaussianCdfAbs,
         QuantileCheck::InverseGaussianSearch,
         kInverseGaussianCdfAbs},
        {"InverseGaussian_narrow",
         304,
         {-20.0, 10.0, 400.0},
         InverseGaussianOracle,
         1.5,
         -20.0,
         kInverseGaussianCdfRel,
         kInverseGaussianCdfAbs,
         QuantileCheck::InverseGaussianSearch,
         kInverseGaussianCdfAbs},
        {"Wald_shape2",
         314,
         {1.0, 1.0, 2.0},
         InverseGaussianOracle,
         0.7,
         1.0,
         kInverseGaussianCdfRel,
         kInverseGaussianCdfAbs,
         QuantileCheck::InverseGaussianSearch,
         kInverseGaussianCdfAbs},
        {"RandomWalk_1_1",
         312,
         {0.0, 1.0, 1.0},
         RandomWalkOracle,
         1.0,
         0.0,
         kInverseGaussianCdfRel,
         kInverseGaussianCdfAbs,
         QuantileCheck::InverseGaussianSearch,
         kInverseGaussianCdfAbs,
         0.0,
         true},
        {"RandomWalk_shifted",
         312,
         {3.0, 1.5, 2.5},
         RandomWalkOracle,
         0.5,
         3.0,
         kInverseGaussianCdfRel,
         kInverseGaussianCdfAbs,
         QuantileCheck::InverseGaussianSearch,
         kInverseGaussianCdfAbs,
         0.0,
         true},
        {"RandomWalk_peaked",
         312,
         {-1.0, 0.5, 30.0},
         RandomWalkOracle,
         0.3,
         -1.0,
         kInverseGaussianCdfRel,
         kInverseGaussianCdfAbs,
         QuantileCheck::InverseGaussianSearch,
         kInverseGaussianCdfAbs,
         0.0,
         true},
        // Log-logistic and log-Laplace: logistic and Laplace laws of the
        // logarithm.  (The quadrature of the moments cannot follow the
        // log-Laplace's slow tails below a shape of about 3: the family's own
        // tests check those moments against the Laplace law's closed form.)
        {"LogLogistic_shape5", 308, {0.0, 2.0, 5.0}, LogLogisticOracle, 1.0, 0.0},
        {"LogLogistic_shape1_5", 308, {10.0, 1.0, 1.5}, LogLogisticOracle, 1.0, 10.0},
        {"LogLogistic_shape1", 308, {-3.0, 0.5, 1.0}, LogLogisticOracle, 0.5, -3.0},
        {"LogLogistic_shape0_6", 308, {1.0, 3.0, 0.6}, LogLogisticOracle, 0.001, 1.0},
        {"LogLaplace_shape6", 307, {0.0, 2.0, 6.0}, LogLaplaceOracle, 0.5, 2.0},
        {"LogLaplace_shape4_5", 307, {4.0, 1.0, 4.5}, LogLaplaceOracle, 0.5, 5.0},
        {"LogLaplace_shape5_5", 307, {-2.0, 1.5, 5.5}, LogLaplaceOracle, 1.5, -0.5},
        {"LogLaplace_shape0_7", 307, {0.0, 1.0, 0.7}, LogLaplaceOracle, 0.001, 0.0},
        // The Pareto's lower end takes the location's place.
        {"Pareto_shape5", 309, {2.0, 5.0}, ParetoOracle, 0.5, 2.0},
        {"Pareto_shape1_5", 309, {1.0, 1.5}, ParetoOracle, 0.5, 1.0},
        {"Pareto_shape0_8", 309, {0.01, 0.8}, ParetoOracle, 0.01, 0.01},
    };
    return rows;
}

// The probabilities at which everything is compared.
const double kProbabilities[] = {1e-6, 1e-3, 0.05, 0.3, 0.5, 0.7, 0.95, 0.999, 1.0 - 1e-6};

std::unique_ptr<uCModel> MakeModel(const Row& row) {
    return familytest::Make(row.code, row.stored);
}

// AS 111's error in z, by the distance of p from 1/2 (absolute).
double As111Error(double p) {
    const double q = std::min(p, 1.0 - p);
    if (q >= 0.08) return 5e-9;
    if (q >= 1e-3) return 1e-7;
    return 2e-5;
}

// Kolmogorov-Smirnov sqrt(n) D of a sorted sample against F.
double KsStatistic(std::vector<double> x, const uCModel& m) {
    std::sort(x.begin(), x.end());
    const double n = static_cast<double>(x.size());
    double d = 0.0;
    for (size_t i = 0; i < x.size(); ++i) {
        const double f = m.Distribution(x[i]);
        const double j = static_cast<double>(i);
        d = std::max({d, (j + 1) / n - f, f - j / n});
    }
    return std::sqrt(n) * d;
}

class Conformance : public ::testing::TestWithParam<Row> {
protected:
    void SetUp() override {
        model = MakeModel(GetParam());
        ASSERT_NE(model, nullptr) << "CreateModel(" << GetParam().code << ")";
        oracle = GetParam().oracle(GetParam().stored);
    }
    std::unique_ptr<uCModel> model;
    Oracle oracle;
};

TEST_P(Conformance, PointValuesMatchTheOracle) {
    const Row& row = GetParam();
    for (double p : kProbabilities) {
        const double x = oracle.quantile(p);
        SCOPED_TRACE(testing::Message() << "p = " << p << ", x = " << x);
        const double f = oracle.pdf(x);
        EXPECT_NEAR(model->Density(x), f, 1e-12 * f);
        const double F = oracle.cdf(x), S = oracle.sf(x);
        EXPECT_NEAR(model->Distribution(x), F, row.cdfRel * F + row.cdfAbs);
        EXPECT_NEAR(model->Survival(x), S, row.cdfRel * S + row.cdfAbs);
    }
}

TEST_P(Conformance, QuantilesInvertTheDistributionFunction) {
    const Row& row = GetParam();
    for (double p : kProbabilities) {
        SCOPED_TRACE(testing::Message() << "p = " << p);
        const double q = model->Quantile(p);
        const double uq = model->UpperQuantile(1.0 - p);
        const double ref = oracle.quantile(p);
        // What forming 1 - p (or 1/p - 1) inside a quantile costs: an error of
        // a few ulps in the probability, divided by the density.
        const double probabilityUlps = 4.5e-16 / oracle.pdf(ref);
        switch (row.quantileCheck) {
        case QuantileCheck::Relative:
            EXPECT_NEAR(q, ref, 1e-12 * (std::fabs(ref) + row.scale) + probabilityUlps);
            EXPECT_NEAR(uq, ref, 1e-12 * (std::fabs(ref) + row.scale) + probabilityUlps);
            {
                // Plus what rounding the quantile to a double costs in F.
                const double up = model->UpperQuantile(p);
                const double xq = oracle.pdf(q) * std::fabs(q) * 2.3e-16;
                const double xu = oracle.pdf(up) * std::fabs(up) * 2.3e-16;
                EXPECT_NEAR(model->Distribution(q), p, 1e-11 * p + kAbsFloor + xq);
                EXPECT_NEAR(model->Survival(up), p, 1e-11 * p + kAbsFloor + xu);
            }
            break;
        case QuantileCheck::NormalAS111:
            EXPECT_NEAR(q, ref, As111Error(p) * row.scale);
            EXPECT_NEAR(uq, ref, As111Error(p) * row.scale);
            EXPECT_NEAR(model->Distribution(q), p,
                        oracle.pdf(ref) * As111Error(p) * row.scale * 1.01 + 1e-11 * p);
            break;
        case QuantileCheck::LognormalAS111: {
            const double tol = As111Error(p) * row.stored[2] * (ref - row.stored[0]) * 1.01;
            EXPECT_NEAR(q, ref, tol);
            EXPECT_NEAR(uq, ref, tol);
            EXPECT_NEAR(model->Distribution(q), p, oracle.pdf(ref) * tol * 1.01 + 1e-11 * p);
            break;
        }
        case QuantileCheck::GammaInverse: {
            // Either the probability within 1e-8 of itself (plus what the
            // distribution function costs), or x - gamma within 1e-8 of itself.
            const double lower = row.stored[0];
            for (double x : {q, uq}) {
                const double inP = 1e-8 * std::max(p, 1.0 - p) + 2.0 * row.cdfRel * std::min(p, 1.0 - p);
                const double inX = 1.0000001e-8 * std::fabs(ref - lower) + 1e-15 * std::fabs(ref);
                EXPECT_TRUE(std::fabs(oracle.cdf(x) - p) <= inP || std::fabs(x - ref) <= inX)
                    << "x = " << x << ", reference " << ref << ", F(x) - p = " << oracle.cdf(x) - p;
            }
            break;
        }
        case QuantileCheck::NormalZ: {
            // AS 111's error in z, times the normal density there, in the
            // probability the oracle gives the model's quantile.
            const bm::normal_distribution<double> N;
            const double band =
                bm::pdf(N, bm::quantile(N, p)) * As111Error(p) * 1.01 + 2.0 * row.cdfRel * p + row.cdfAbs;
            EXPECT_NEAR(oracle.cdf(q), p, band);
            EXPECT_NEAR(oracle.cdf(uq), p, band);
            break;
        }
        case QuantileCheck::InverseGaussianSearch:
            EXPECT_NEAR(q, ref, SearchTolerance(row, oracle, p, ref));
            EXPECT_NEAR(uq, ref, SearchTolerance(row, oracle, p, ref));
            break;
        case QuantileCheck::ProbabilityBand: {
            const double band = 1.0000001e-8 * std::max(p, 1.0 - p);
            EXPECT_NEAR(oracle.cdf(q), p, band + row.cdfRel * p);
            EXPECT_NEAR(oracle.cdf(uq), p, band + row.cdfRel * p);
            EXPECT_NEAR(model->Distribution(q), p, band);
            break;
        }
        }
    }
}

TEST_P(Conformance, SurvivalIsTheComplement) {
    for (double p : kProbabilities) {
        const double x = oracle.quantile(p);
        EXPECT_NEAR(model->Survival(x), 1.0 - model->Distribution(x), GetParam().complementTol)
            << "p = " << p;
    }
}

TEST_P(Conformance, DensityIsTheSlopeOfTheDistributionFunction) {
    const Row& row = GetParam();
    const double h = 1e-4 * row.scale;
    // Away from the mode, where a density may have a kink (Laplace).
    for (double p : {0.01, 0.2, 0.45, 0.6, 0.8, 0.99}) {
        const double x = oracle.quantile(p);
        const double slope = (model->Distribution(x + h) - model->Distribution(x - h)) / (2 * h);
        const double f = model->Density(x);
        EXPECT_NEAR(slope, f, 1e-5 * f + 1e-9 / row.scale) << "p = " << p;
    }
}

TEST_P(Conformance, SentinelsAtZeroAndOne) {
    // The lower end: -1.1e99, or the location of a family bounded below, or
    // the lower end point; the upper end: 1.1e99 or the upper end point.
    SupportRange s;
    model->Support(&s);
    const double lower = s.lower, upper = s.upper;
    EXPECT_EQ(model->Quantile(0.0), lower);
    EXPECT_EQ(model->Quantile(1.0), upper);
    EXPECT_EQ(model->UpperQuantile(0.0), upper);
    EXPECT_EQ(model->UpperQuantile(1.0), lower);
    const double p[2] = {0.0, 1.0};
    double q[2], uq[2];
    EXPECT_EQ(model->QuantileVector(p, q, 2), 0.0);
    EXPECT_EQ(model->UpperQuantileVector(p, uq, 2), 0.0);
    EXPECT_EQ(q[0], lower);
    EXPECT_EQ(q[1], upper);
    EXPECT_EQ(uq[0], upper);
    EXPECT_EQ(uq[1], lower);
    // Far out the values are exact 0 and 1 (a heavy tail keeps its tiny
    // probability, the Cauchy's 3.2e-101 at -1e100), never NaN.
    EXPECT_LE(model->Distribution(-1e100), 1e-50);
    EXPECT_GE(model->Distribution(-1e100), 0.0);
    EXPECT_EQ(model->Distribution(1e100), 1.0);
    EXPECT_EQ(model->Survival(-1e100), 1.0);
    EXPECT_LE(model->Survival(1e100), 1e-50);
    EXPECT_GE(model->Survival(1e100), 0.0);
    EXPECT_LE(model->Density(1e100), kTinyPositive);
    EXPECT_LE(model->Density(-1e100), kTinyPositive);
}

TEST_P(Conformance, VectorAndSampleFormsAgreeWithThePointForms) {
    const Row& row = GetParam();
    // Values with a tie group, entered unsorted.
    std::vector<double> x;
    for (double p : {0.9, 0.1, 0.5, 0.5, 0.3, 0.5, 0.7})
        x.push_back(oracle.quantile(p));
    const int n = static_cast<int>(x.size());
    std::vector<double> out(n), p(n);
    for (int i = 0; i < n; ++i)
        p[i] = (i + 0.5) / n;
    ASSERT_EQ(model->DensityVector(x.data(), out.data(), n), 0.0);
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(out[i], model->Density(x[i]));
    ASSERT_EQ(model->DistributionVector(x.data(), out.data(), n), 0.0);
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(out[i], model->Distribution(x[i]));
    ASSERT_EQ(model->SurvivalVector(x.data(), out.data(), n), 0.0);
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(out[i], model->Survival(x[i]));
    // A search that starts from the previous answer agrees with the scalar
    // form within the search's tolerance; a chained inverse within its
    // accuracy; every other family exactly.
    const bool searched = row.quantileCheck == QuantileCheck::InverseGaussianSearch;
    const auto agree = [&](double vector, double scalar, double prob) {
        if (searched)
            EXPECT_NEAR(vector, scalar, 2.0 * SearchTolerance(row, oracle, prob, scalar)) << prob;
        else if (row.chainedQuantileTol == 0.0)
            EXPECT_EQ(vector, scalar) << prob;
        else
            EXPECT_NEAR(vector, scalar, row.chainedQuantileTol * (std::fabs(scalar) + row.scale)) << prob;
    };
    ASSERT_EQ(model->QuantileVector(p.data(), out.data(), n), 0.0);
    for (int i = 0; i < n; ++i)
        agree(out[i], model->Quantile(p[i]), p[i]);
    ASSERT_EQ(model->UpperQuantileVector(p.data(), out.data(), n), 0.0);
    for (int i = 0; i < n; ++i)
        agree(out[i], model->UpperQuantile(p[i]), 1.0 - p[i]);

    uCSample sample(x.data(), n);
    std::vector<double> all(n), distinct(n);
    model->DistributionAtSample(sample, all.data(), 0);
    model->DistributionAtSample(sample, distinct.data(), 1);
    ASSERT_EQ(sample.m_nDistinct, 5);
    int d = 0;
    for (int k = 0; k < n; ++k) {
        EXPECT_EQ(all[k], model->Distribution(sample.m_pValues[k]));
        if (sample.m_pRanks[k] >= 0) {
            EXPECT_EQ(distinct[d++], all[k]);
        }
    }
    model->SurvivalAtSample(sample, all.data(), 0);
    for (int k = 0; k < n; ++k)
        EXPECT_EQ(all[k], model->Survival(sample.m_pValues[k]));
    // Plotting positions (j - 0.5)/n; a tie group contributes its last position.
    model->QuantilesAtPlottingPositions(sample, all.data(), 0);
    model->QuantilesAtPlottingPositions(sample, distinct.data(), 1);
    d = 0;
    for (int k = 0; k < n; ++k) {
        const double pj = (k + 0.5) / n;
        if (searched)
            agree(all[k], model->Quantile(pj), pj);
        else
            EXPECT_NEAR(all[k], model->Quantile(pj),
                        std::max(1e-13, row.chainedQuantileTol) * (std::fabs(all[k]) + row.scale))
                << k;
        // Chained starts differ when tied positions are skipped.
        if (sample.m_pRanks[k] >= 0) agree(distinct[d++], all[k], pj);
    }
}

TEST_P(Conformance, MomentsMatchNumericalIntegration) {
    const Row& row = GetParam();
    int flags[4] = {-1, -1, -1, -1};
    double values[4] = {};
    model->Moments(flags, values);
    for (int k = 0; k < 4; ++k) {
        // Order k + 1 exists exactly when the flag says so.
        EXPECT_EQ(flags[k] != kMomentNone, model->MomentExists(k + 1) == 1) << "moment " << k;
    }
    if (flags[0] != kMomentGiven) return;
    // Integrate in standard units z = (x - center)/scale, on either side of
    // the center (the mode), where the density may have a kink; over a
    // bounded support from each end to the center.
    bm::quadrature::exp_sinh<double> integrator;
    bm::quadrature::tanh_sinh<double> finite;
    SupportRange support;
    model->Support(&support);
    const bool bounded = support.lower > -kUnbounded && support.upper < kUnbounded;
    const auto expect = [&](auto g) {
        double sum = 0.0;
        if (bounded) {
            // 1e99 stands for an infinite density at an end.
            const auto h = [&](double x) {
                const double f = model->Density(x);
                return f >= kOverflow ? 0.0 : g(x) * f;
            };
            for (auto [from, to] :
                 {std::pair{support.lower, row.center}, std::pair{row.center, support.upper}})
                if (to > from) sum += finite.integrate(h, from, to);
            return sum;
        }
        for (double side : {-1.0, 1.0}) {
            sum += integrator.integrate([&](double z) {
                const double x = row.center + side * row.scale * z;
                const double f = model->Density(x) * row.scale;
                // 1e99 stands for an (integrable) infinite density at an end.
                return f == 0.0 || model->Density(x) >= kOverflow ? 0.0 : g(x) * f;
            });
        }
        return sum;
    };
    EXPECT_NEAR(expect([](double) { return 1.0; }), 1.0, 1e-10);
    const double mean = expect([](double x) { return x; });
    EXPECT_NEAR(values[0], mean, 1e-9 * (std::fabs(mean) + row.scale));
    if (flags[1] != kMomentGiven) return;
    const double var = expect([&](double x) { return (x - mean) * (x - mean); });
    EXPECT_NEAR(values[1], var, 1e-8 * var);
    const double sd = std::sqrt(var);
    if (flags[2] == kMomentGiven) {
        const double skew = expect([&](double x) { return std::pow((x - mean) / sd, 3); });
        EXPECT_NEAR(values[2], skew, 1e-7);
    }
    if (flags[3] == kMomentGiven) {
        const double kurt = expect([&](double x) { return std::pow((x - mean) / sd, 4); }) - 3.0;
        EXPECT_NEAR(values[3], kurt, 1e-6);
    }
}

TEST_P(Conformance, SupportAndDensityShape) {
    SupportRange s;
    model->Support(&s);
    const int category = GetParam().code / 100;
    EXPECT_EQ(s.lower, GetParam().stored.size() > 1 && (category == 2 || category == 3) ? GetParam().stored[0]
                                                                                        : -kUnbounded);
    EXPECT_EQ(s.upper, category == 2 ? GetParam().stored[1] : kUnbounded);
    int count = 0;
    DensityPiece pieces[kMaxDensityPieces];
    model->DensityShape(&count, pieces);
    ASSERT_GE(count, 1);
    EXPECT_EQ(pieces[0].from, -kUnbounded);
    EXPECT_EQ(pieces[count - 1].to, kUnbounded);
    for (int i = 0; i < count; ++i) {
        const DensityPiece& p = pieces[i];
        if (i > 0) {
            EXPECT_EQ(p.from, pieces[i - 1].to);
        }
        if (p.kind == kPieceZero) {
            EXPECT_EQ(p.largest, 0.0) << i;
            EXPECT_EQ(model->Density(p.to - 0.01 * GetParam().scale), 0.0) << i;
            continue;
        }
        if (p.kind == kPieceDecreasingFromInfinity) {
            EXPECT_EQ(p.largest, kUnbounded) << i;
            EXPECT_EQ(model->Density(p.from), kOverflow) << i;
            EXPECT_GT(model->Density(p.from + 0.001 * GetParam().scale),
                      model->Density(p.from + 0.01 * GetParam().scale))
                << i;
            continue;
        }
        if (p.kind == kPieceIncreasingToInfinity) {
            EXPECT_EQ(p.largest, kUnbounded) << i;
            EXPECT_EQ(model->Density(p.to), kOverflow) << i;
            EXPECT_GT(model->Density(p.to - 0.001 * GetParam().scale),
                      model->Density(p.to - 0.01 * GetParam().scale))
                << i;
            continue;
        }
        // The largest density is where the piece ends (increasing) or starts (decreasing).
        const double at = p.kind == kPieceIncreasing ? p.to : p.from;
        EXPECT_NEAR(p.largest, model->Density(at), 1e-12 * p.largest) << i;
        // A flat piece (the uniform density) is counted as increasing.
        if (model->Density(p.from) == p.largest && model->Density(p.to) == p.largest) continue;
        // A small step inside the piece gives a smaller density.
        const double inside =
            p.kind == kPieceIncreasing ? at - 0.01 * GetParam().scale : at + 0.01 * GetParam().scale;
        EXPECT_LT(model->Density(inside), p.largest) << i;
    }
}

TEST_P(Conformance, ArchiveRoundTrip) {
    model->SetNumber(4);
    model->SetADStatistic(0.375);
    const std::unique_ptr<uCModel> loaded = familytest::Reloaded(*model);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetNumber(), 4);
    EXPECT_EQ(loaded->HasADStatistic(), 1);
    EXPECT_EQ(loaded->GetADStatistic(), 0.375);
    for (int form : {0, 1}) {
        int n1 = 0, n2 = 0, s1[4] = {}, s2[4] = {};
        double v1[4] = {}, v2[4] = {};
        model->GetParameters(&n1, s1, v1, form);
        loaded->GetParameters(&n2, s2, v2, form);
        ASSERT_EQ(n1, n2);
        for (int i = 0; i < n1; ++i) {
            EXPECT_EQ(s1[i], s2[i]);
            EXPECT_EQ(v1[i], v2[i]);
        }
    }
    for (double p : kProbabilities) {
        const double x = oracle.quantile(p);
        EXPECT_EQ(loaded->Distribution(x), model->Distribution(x));
        EXPECT_EQ(loaded->Density(x), model->Density(x));
        EXPECT_EQ(loaded->Quantile(p), model->Quantile(p));
    }
    EXPECT_EQ(loaded->DisplayName(), model->DisplayName());
}

TEST_P(Conformance, VariatesFollowTheDistribution) {
    ResetProgramRandomStreams();
    SetStreamSeed(17, 123456789);
    std::vector<double> x(4000);
    model->GenerateVariates(static_cast<int>(x.size()), x.data(), 17);
    for (double v : x)
        ASSERT_TRUE(std::isfinite(v));
    // alpha = 0.001
    EXPECT_LT(KsStatistic(x, *model), 1.949);
}

std::string RowName(const testing::TestParamInfo<Row>& info) {
    return info.param.label;
}

INSTANTIATE_TEST_SUITE_P(Families, Conformance, testing::ValuesIn(Rows()), RowName);

// ---------------------------------------------------------------- empirical distributions
// The identities of the three empirical models, whose points come from a data
// set: R's datasets package (R 4.2), `discoveries` (numbers of great
// inventions and scientific discoveries per year, 1860-1959) and `precip`
// (mean annual precipitation of 70 US cities, inches; with ties).

const std::vector<double>& Discoveries() {
    static const std::vector<double> v = {5, 3, 0, 2, 0, 3,  2, 3,  6, 1, 2, 1, 2, 1, 3, 3, 3, 5, 2, 4,
                                          4, 0, 2, 3, 7, 12, 3, 10, 9, 2, 3, 7, 7, 2, 3, 3, 6, 2, 4, 3,
                                          5, 2, 2, 4, 0, 4,  2, 5,  2, 3, 3, 6, 5, 8, 3, 6, 6, 0, 5, 2,
                                          2, 2, 6, 3, 4, 4,  2, 2,  4, 7, 5, 3, 3, 0, 2, 2, 2, 1, 3, 4,
                                          2, 2, 1, 1, 1, 2,  1, 4,  4, 3, 2, 1, 4, 1, 1, 1, 0, 0, 2, 0};
    return v;
}
const std::vector<double>& Precip() {
    static const std::vector<double> v = {
        67.0, 54.7, 7.0,  48.5, 14.0, 17.2, 20.7, 13.0, 43.4, 40.2, 38.9, 54.5, 59.8, 48.3,
        22.9, 11.5, 34.4, 35.1, 38.7, 30.8, 30.6, 43.1, 56.8, 40.8, 41.8, 42.5, 31.0, 31.7,
        30.2, 25.9, 49.2, 37.0, 35.9, 15.0, 30.2, 7.2,  36.2, 45.5, 7.8,  33.4, 36.1, 40.2,
        42.7, 42.5, 16.2, 39.0, 35.0, 37.0, 31.4, 37.6, 39.9, 36.2, 42.8, 46.4, 24.7, 49.1,
        46.0, 35.9, 7.8,  48.2, 15.2, 32.5, 44.7, 42.6, 38.8, 17.4, 40.8, 29.1, 14.6, 59.2};
    return v;
}

struct EmpiricalRow {
    const char* label;
    int code;
    const std::vector<double>& (*data)();
    std::vector<double> values; // what Estimate takes
};

void PrintTo(const EmpiricalRow& row, std::ostream* os) {
    *os << row.label;
}

const std::vector<EmpiricalRow>& EmpiricalRows() {
    static const std::vector<EmpiricalRow> rows = {
        {"Discrete_discoveries", 501, Discoveries, {}},
        {"Continuous_precip", 502, Precip, {7.0, 67.0}},
        {"Continuous_precip_limits", 502, Precip, {0.0, 80.0}},
        {"Continuous_discoveries_lower", 502, Discoveries, {-0.01, 12.0}},
        {"Condensed_precip", 503, Precip, {20.0, 0.0, 70.0}},
        {"Condensed_precip_fine", 503, Precip, {99.0, 7.0, 67.0}},
    };
    return rows;
}

class EmpiricalConformance : public ::testing::TestWithParam<EmpiricalRow> {
protected:
    void SetUp() override {
        const std::vector<double>& x = GetParam().data();
        sample = uCSample(x.data(), static_cast<int>(x.size()));
        std::unique_ptr<uCModel> m = CreateModel(GetParam().code);
        ASSERT_NE(m, nullptr);
        model.reset(dynamic_cast<uCF_Empirical*>(m.release()));
        ASSERT_NE(model, nullptr);
        int st[kMaxParameters] = {};
        double v[kMaxParameters] = {};
        std::copy(GetParam().values.begin(), GetParam().values.end(), v);
        ASSERT_EQ(model->Estimate(sample, st, v), 0);
        ASSERT_EQ(model->BuildPoints(&provider), 1);
        values.assign(model->GetPointValues(), model->GetPointValues() + model->PointCount());
        probabilities.assign(model->GetPointProbabilities(),
                             model->GetPointProbabilities() + model->PointCount());
    }
    bool HasQuantiles() const { return GetParam().code != 501; }

    uCSample sample;
    FixedDataSetProvider provider{&sample};
    std::unique_ptr<uCF_Empirical> model;
    std::vector<double> values, probabilities;
};

TEST_P(EmpiricalConformance, PointsAreOrderedProbabilitiesThatEndAtOne) {
    EXPECT_EQ(model->GetFamilyCode(), GetParam().code);
    EXPECT_EQ(model->GetCategory(), 5);
    const int n = model->EstimatedParameterCount();
    ASSERT_EQ(n, static_cast<int>(values.size()));
    std::vector<double> v(static_cast<size_t>(n)), p(static_cast<size_t>(n));
    EXPECT_EQ(model->GetPoints(v.data(), p.data()), n);
    EXPECT_EQ(v, values);
    EXPECT_EQ(p, probabilities);
    for (int j = 1; j < n; ++j) {
        EXPECT_LT(values[j - 1], values[j]) << j;
        EXPECT_LE(probabilities[j - 1], probabilities[j]) << j;
    }
    EXPECT_GE(probabilities.front(), 0.0);
    EXPECT_EQ(probabilities.back(), 1.0);
    SupportRange s;
    model->Support(&s);
    EXPECT_LE(s.lower, values.front());
    EXPECT_GE(s.upper, values.back());
    EXPECT_EQ(s.lowerIncluded, 1);
    EXPECT_EQ(s.upperIncluded, 1);
}

TEST_P(EmpiricalConformance, DistributionFunctionPassesThroughThePoints) {
    const int n = static_cast<int>(values.size());
    std::vector<double> f(values.size()), sf(values.size());
    ASSERT_EQ(model->DistributionVector(values.data(), f.data(), n), 0.0);
    ASSERT_EQ(model->SurvivalVector(values.data(), sf.data(), n), 0.0);
    for (int j = 0; j < n; ++j) {
        EXPECT_EQ(f[j], probabilities[j]) << j;
        EXPECT_EQ(model->Distribution(values[j]), probabilities[j]) << j;
        EXPECT_EQ(sf[j], 1.0 - probabilities[j]) << j;
        EXPECT_EQ(model->Survival(values[j]), 1.0 - probabilities[j]) << j;
    }
    const double span = values.back() - values.front() + 1.0;
    EXPECT_EQ(model->Distribution(values.front() - 0.01 * span), 0.0);
    EXPECT_EQ(model->Distribution(values.back() + 0.01 * span), 1.0);
    EXPECT_EQ(model->Survival(values.back() + 0.01 * span), 0.0);
    // Between the points: the polygon or the step.
    for (int j = 0; j + 1 < n; ++j) {
        const double mid = 0.5 * (values[j] + values[j + 1]);
        const double want =
            HasQuantiles() ? 0.5 * (probabilities[j] + probabilities[j + 1]) : probabilities[j];
        EXPECT_NEAR(model->Distribution(mid), want, 1e-15) << j;
    }
    // The sample forms: at every observation, and at the last of each tie group.
    std::vector<double> all(static_cast<size_t>(sample.m_nCount)), distinct(all.size());
    ASSERT_EQ(model->DistributionAtSample(sample, all.data(), 0), 0.0);
    ASSERT_EQ(model->DistributionAtSample(sample, distinct.data(), 1), 0.0);
    int d = 0;
    for (int k = 0; k < sample.m_nCount; ++k) {
        EXPECT_EQ(all[k], model->Distribution(sample.m_pValues[k])) << k;
        if (sample.m_pRanks[k] >= 0) {
            EXPECT_EQ(distinct[d++], all[k]) << k;
        }
    }
    EXPECT_EQ(d, sample.m_nDistinct);
    model->SurvivalAtSample(sample, all.data(), 0);
    for (int k = 0; k < sample.m_nCount; ++k)
        EXPECT_EQ(all[k], 1.0 - model->Distribution(sample.m_pValues[k])) << k;
}

TEST_P(EmpiricalConformance, QuantilesInvertThePolygon) {
    if (!HasQuantiles()) {
        EXPECT_EQ(model->Quantile(0.5), -1.0);
        return;
    }
    const int n = static_cast<int>(values.size());
    for (int j = 1; j < n; ++j) {
        if (probabilities[j] == probabilities[j - 1]) continue;
        EXPECT_NEAR(model->Quantile(probabilities[j]), values[j], 1e-12 * (std::fabs(values[j]) + 1.0)) << j;
    }
    std::vector<double> u, q(99);
    for (int i = 1; i <= 99; ++i)
        u.push_back(i / 100.0);
    ASSERT_EQ(model->QuantileVector(u.data(), q.data(), 99), 0.0);
    for (int i = 0; i < 99; ++i) {
        if (u[i] < probabilities.front()) continue;
        EXPECT_NEAR(model->Distribution(q[i]), u[i], 1e-12) << u[i];
    }
    EXPECT_EQ(model->Quantile(1.5), values.back());
    EXPECT_EQ(model->UpperQuantile(0.5), -1.0);
}

TEST_P(EmpiricalConformance, MeanIsTheAreaAboveTheDistributionFunction) {
    int flags[4] = {-1, -1, -1, -1};
    double m[4] = {};
    model->Moments(flags, m);
    EXPECT_EQ(flags[0], kMomentGiven);
    for (int k = 1; k < 4; ++k)
        EXPECT_EQ(flags[k], kMomentUnavailable);
    // E X = v0 + the integral of S from v0 on: trapezoids under the polygon,
    // rectangles under the step.
    double mean = values.front();
    for (size_t j = 0; j + 1 < values.size(); ++j) {
        const double width = values[j + 1] - values[j];
        const double s0 = 1.0 - probabilities[j], s1 = 1.0 - probabilities[j + 1];
        mean += HasQuantiles() ? width * 0.5 * (s0 + s1) : width * s0;
    }
    EXPECT_NEAR(m[0], mean, 1e-12 * std::fabs(mean));
    if (GetParam().code == 501) {
        EXPECT_NEAR(m[0], sample.m_mean, 1e-12 * sample.m_mean);
    }
}

TEST_P(EmpiricalConformance, ParametersAndArchiveRoundTrip) {
    int count = 0, st[kEmpiricalParameterCount] = {};
    double v[kEmpiricalParameterCount] = {};
    auto* fitted = dynamic_cast<uCF_Empirical*>(model.get());
    ASSERT_NE(fitted, nullptr);
    fitted->GetAllParameters(&count, st, v);
    ASSERT_EQ(count, GetParam().code == 501 ? 3 : 5);
    EXPECT_EQ(v[1], sample.m_min);
    EXPECT_EQ(v[2], sample.m_max);
    if (GetParam().code == 503) {
        EXPECT_EQ(v[0], GetParam().values[0]);
    } else {
        EXPECT_EQ(v[0], static_cast<double>(values.size()));
    }
    // Get then Set is the identity.
    std::unique_ptr<uCModel> copy = CreateModel(GetParam().code);
    auto* copied = dynamic_cast<uCF_Empirical*>(copy.get());
    ASSERT_NE(copied, nullptr);
    copied->SetAllParameters(st, v);
    int count2 = 0, st2[kEmpiricalParameterCount] = {};
    double v2[kEmpiricalParameterCount] = {};
    copied->GetAllParameters(&count2, st2, v2);
    ASSERT_EQ(count2, count);
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(st2[i], 0);
        EXPECT_EQ(v2[i], v[i]) << i;
    }

    model->SetNumber(7);
    model->SetKSStatistic(0.125);
    const std::unique_ptr<uCModel> loaded = familytest::Reloaded(*model);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetNumber(), 7);
    EXPECT_EQ(loaded->GetKSStatistic(), 0.125);
    auto* e = dynamic_cast<uCF_Empirical*>(loaded.get());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetPointValues(), nullptr);
    ASSERT_EQ(e->BuildPoints(&provider), 1);
    EXPECT_EQ(std::vector<double>(e->GetPointValues(), e->GetPointValues() + e->PointCount()), values);
    EXPECT_EQ(std::vector<double>(e->GetPointProbabilities(), e->GetPointProbabilities() + e->PointCount()),
              probabilities);
    e->GetAllParameters(&count2, st2, v2);
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(v2[i], v[i]) << i;
}

std::string EmpiricalRowName(const testing::TestParamInfo<EmpiricalRow>& info) {
    return info.param.label;
}

INSTANTIATE_TEST_SUITE_P(Empirical, EmpiricalConformance, testing::ValuesIn(EmpiricalRows()),
                         EmpiricalRowName);

// ---------------------------------------------------------------- a uniform of exactly 1

TEST(ConformanceVariates, AUniformOfExactlyOneGivesAFiniteVariate) {
    // States from 2147483520 on give exactly 1.0.
    ResetProgramRandomStreams();
    SetStreamSeed(9, familytest::SeedBefore(2147483600));
    ASSERT_EQ(RandUniform(9), 1.0);
    for (const Row& row : Rows()) {
        std::unique_ptr<uCModel> model = MakeModel(row);
        SetStreamSeed(9, familytest::SeedBefore(2147483600));
        double v[3];
        model->GenerateVariates(3, v, 9);
        for (double x : v)
            EXPECT_TRUE(std::isfinite(x) && std::fabs(x) < kOverflow) << row.label << " " << x;
    }
}

} // namespace
