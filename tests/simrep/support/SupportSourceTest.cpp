// The C support files as a package would use them: compiled as C, linked
// with a stub of the package's uniform source, and drawn from 100,000 times
// per function.  The sample mean and variance must agree with the family's
// moments within six standard errors (estimated from the sample itself);
// the Cauchy, which has no moments, is checked at its quartiles.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/ModelFactory.h"

extern "C" {
// Declared with C linkage so that the support files, compiled as C, link against the definition
// further down. C linkage leaves parameter types out of the symbol name, so a prototype here that
// disagrees with the C source still links and passes wrong arguments; keep both in step by hand.
double KvUniform(int stream);
#if KV_SUPPORT_AUTOMOD
// In this build each function takes a stream number as its last argument. Argument orders also
// differ between the two builds: RVNegBinom takes k before p here and p before k in the other one.
double RVBinomial(int t, double p, int s);
double RVGeometric(double p, int s);
double RVNegBinom(int k, double p, int s);
double RVPoisson(double lambda, int s);
double RVDUniform(int i, int j, int s);
double RVLogSeries(double theta, int s);
double RVJohnsonSB(double a, double b, double g, double d, int s);
double RVInvGauss(double loc, double mu, double lambda, int s);
double RVLaplace(double loc, double scale, int s);
double RVJohnsonSU(double loc, double scale, double g, double d, int s);
double RVExpPower(double loc, double scale, double p, int s);
double RVStudentT(int nu, int s);
double RVCauchy(double loc, double scale, int s);
#else
double RVBinomial(int t, double p);
double RVGeometric(double p);
double RVNegBinom(double p, int k);
double RVLogSeries(double theta);
double RVBeta(double a, double b, double p, double q);
double RVJohnsonSB(double a, double b, double g, double d);
double RVTriangular(double min, double mode, double max);
double RVGamma(double loc, double scale, double shape);
double RVInvGauss(double loc, double mu, double lambda);
double RVInvWeibull(double loc, double scale, double shape);
double RVLognormal(double loc, double mu, double sigma);
double RVLogLaplace(double loc, double scale, double shape);
double RVLogLogis(double loc, double scale, double shape);
// Takes the logarithm of the minimum, so the table passes std::log(2.0) where the model stores
// 2.0.
double RVPareto(double lnmin, double shape);
double RVPearson5(double loc, double scale, double shape);
double RVPearson6(double loc, double scale, double p, double q);
double RVRandomWalk(double loc, double scale, double shape);
double RVWeibull(double loc, double scale, double shape);
double RVExtValA(double loc, double scale);
double RVExtValB(double loc, double scale);
double RVJohnsonSU(double loc, double scale, double g, double d);
double RVLaplace(double loc, double scale);
double RVLogistic(double loc, double scale);
double RVExpPower(double loc, double scale, double p);
double RVStudentT(double nu);
double RVCauchy(double loc, double scale);
double RVEmpirical(void);
double RVIEmpirical(void);
#endif
}

namespace {

// The package's uniform source: one xorshift64* generator per stream, in (0,1).
std::uint64_t g_state[16];

} // namespace

// Each call advances the state of one stream by three xorshift steps, then scales a multiplied
// copy of it. The product wraps modulo 2^64 and is not written back to the state.
extern "C" double KvUniform(int stream) {
    // The cast to unsigned keeps the index within 0 to 15 for negative numbers too. Streams 16
    // apart share a state, for example 1 and 17.
    std::uint64_t& x = g_state[static_cast<unsigned>(stream) % 16];
    // Static storage starts at zero, which serves as the mark for a stream not yet seeded. The
    // shifts map zero to zero and nonzero to nonzero, so a seeded stream never comes back here and
    // its sequence repeats from run to run.
    if (x == 0) x = 0x9E3779B97F4A7C15ull * static_cast<std::uint64_t>(stream + 1);
    x ^= x >> 12;
    x ^= x << 25;
    x ^= x >> 27;
    // Keeps the top 53 bits, as many as a double's significand holds. Adding a half keeps zero
    // out: the smallest result is 2^-54, so a caller may take its logarithm.
    return (static_cast<double>((x * 0x2545F4914F6CDD1Dull) >> 11) + 0.5) * 0x1.0p-53;
}

namespace kv {
namespace {

namespace fc = FamilyCode;
constexpr int kDraws = 100000;

// One distribution described twice: as parameters for the model and as a call to the C function.
// Nothing ties the two together, so a change to one needs the same change to the other.
struct Case {
    const char* name;
    int code;
    // In the model's own order, which can differ from the C function's: Binomial stores 0.3, 12
    // while the call passes 12, 0.3.
    std::vector<double> stored; // the family's stored parameters
    std::function<double()> draw;
};

// Gets the expected mean and variance from the model first, then draws the sample and compares.
void ExpectMoments(const Case& c) {
    SCOPED_TRACE(c.name);
    auto model = CreateModel(c.code);
    ASSERT_TRUE(model);
    int status[kMaxParameters];
    double values[kMaxParameters] = {};
    // Marks the whole array as known, including slots the family does not use; those keep the
    // value 0.
    std::fill(std::begin(status), std::end(status), kStatusKnown);
    // The copy has no bound of its own, so a case may list at most kMaxParameters values.
    std::copy(c.stored.begin(), c.stored.end(), values);
    model->SetParameters(status, values);
    int flags[4];
    double m[4];
    model->Moments(flags, m);
    if (flags[0] == kMomentUnavailable || flags[1] == kMomentUnavailable) {
        // No closed form (Johnson SB): the moments of the family's own quantile
        // function, by the midpoint rule over a fine grid of probabilities.
        constexpr int kGrid = 400000;
        double s1 = 0.0, sq = 0.0;
        for (int i = 0; i < kGrid; ++i) {
            // Midpoints run from 1.25e-6 to 1 - 1.25e-6, so the quantile function is never asked
            // for 0 or 1, where an unbounded family would give infinity.
            const double q = model->Quantile((i + 0.5) / kGrid);
            s1 += q;
            sq += q * q;
        }
        m[0] = s1 / kGrid;
        m[1] = sq / kGrid - m[0] * m[0];
        // Lets the computed moments pass the two assertions below, which still stop a case whose
        // flags hold anything else.
        flags[0] = flags[1] = kMomentGiven;
    }
    ASSERT_EQ(flags[0], kMomentGiven);
    ASSERT_EQ(flags[1], kMomentGiven);

    std::vector<double> x(kDraws);
    for (double& v : x)
        v = c.draw();
    double mean = 0.0;
    for (double v : x)
        mean += v;
    mean /= kDraws;
    // A second pass, because deviations need the finished mean: s2 gathers their squares and s4
    // their fourth powers.
    double s2 = 0.0, s4 = 0.0;
    for (double v : x) {
        const double d = (v - mean) * (v - mean);
        s2 += d;
        s4 += d * d;
    }
    s2 /= kDraws - 1;
    s4 /= kDraws;
    for (double v : x)
        ASSERT_TRUE(std::isfinite(v));
    // For Binomial with p = 0.3 and t = 12 the mean is 3.6 and the variance 2.52, so the tolerance
    // is about 6 * sqrt(2.52 / 100000) = 0.03.
    EXPECT_NEAR(mean, m[0], 6.0 * std::sqrt(s2 / kDraws));
    // The variance of s2 is roughly (fourth central moment - s2 squared) / n; max keeps rounding
    // from handing sqrt a negative number. This needs a finite fourth moment, so heavy-tailed
    // cases such as Pareto or log-Laplace need a shape above 4.
    EXPECT_NEAR(s2, m[1], 6.0 * std::sqrt(std::max(s4 - s2 * s2, 0.0) / kDraws));
}

#if KV_SUPPORT_AUTOMOD
// Built once, on the first call. Some cases share a stream number, so adding or reordering rows
// can change the numbers later rows draw.
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"RVBinomial", fc::Binomial, {0.3, 12}, [] { return RVBinomial(12, 0.3, 1); }},
        {"RVGeometric", fc::Geometric, {0.25}, [] { return RVGeometric(0.25, 1); }},
        {"RVNegBinom", fc::NegativeBinomial, {0.4, 3}, [] { return RVNegBinom(3, 0.4, 2); }},
        {"RVPoisson", fc::Poisson, {4.5}, [] { return RVPoisson(4.5, 2); }},
        {"RVPoisson large", fc::Poisson, {75.0}, [] { return RVPoisson(75.0, 2); }},
        {"RVDUniform", fc::DiscreteUniform, {3, 9}, [] { return RVDUniform(3, 9, 3); }},
        {"RVLogSeries", fc::LogarithmicSeries, {0.7}, [] { return RVLogSeries(0.7, 3); }},
        {"RVJohnsonSB",
         fc::JohnsonSB,
         {2.0, 10.0, 0.5, 1.5},
         [] { return RVJohnsonSB(2.0, 10.0, 0.5, 1.5, 4); }},
        {"RVInvGauss", fc::InverseGaussian, {1.0, 5.0, 12.5}, [] { return RVInvGauss(1.0, 5.0, 12.5, 4); }},
        {"RVLaplace", fc::Laplace, {-2.0, 3.0}, [] { return RVLaplace(-2.0, 3.0, 5); }},
        {"RVJohnsonSU",
         fc::JohnsonSU,
         {1.0, 2.0, 0.4, 2.5},
         [] { return RVJohnsonSU(1.0, 2.0, 0.4, 2.5, 5); }},
        {"RVExpPower", fc::ExponentialPower, {3.0, 2.0, 1.5}, [] { return RVExpPower(3.0, 2.0, 1.5, 6); }},
        {"RVStudentT", fc::StudentT, {10}, [] { return RVStudentT(10, 6); }},
        // The random-walk row: 1./RVInvGauss(0., scale, shape, $) shifted by the location.
        {"RVInvGauss reciprocal",
         fc::RandomWalk,
         {0.5, 2.0, 8.0},
         [] { return 0.5 + 1.0 / RVInvGauss(0.0, 2.0, 8.0, 7); }},
        // The log-Laplace row: EXP(RVLaplace(ln scale, 1/shape, $)) shifted by the location.
        {"RVLaplace exponentiated",
         fc::LogLaplace,
         {1.0, 2.0, 6.0},
         [] { return 1.0 + std::exp(RVLaplace(std::log(2.0), 1.0 / 6.0, 7)); }},
    };
    return cases;
}
// Location 4.0 and scale 1.5 are repeated as literals in the quartile test, and both builds must
// use the same pair. No row of the table uses stream 8.
double Cauchy() {
    return RVCauchy(4.0, 1.5, 8);
}
#else
// Watch the argument order when adding rows: Triangular stores minimum, maximum, mode (1, 7, 2),
// while RVTriangular takes minimum, mode, maximum (1, 2, 7). The small-shape rows cover beta and
// gamma shapes below 1, where the density is unbounded at an end of the range.
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"RVBinomial", fc::Binomial, {0.3, 12}, [] { return RVBinomial(12, 0.3); }},
        {"RVGeometric", fc::Geometric, {0.25}, [] { return RVGeometric(0.25); }},
        {"RVNegBinom", fc::NegativeBinomial, {0.4, 3}, [] { return RVNegBinom(0.4, 3); }},
        {"RVLogSeries", fc::LogarithmicSeries, {0.7}, [] { return RVLogSeries(0.7); }},
        {"RVBeta", fc::Beta, {1.0, 4.0, 2.0, 5.0}, [] { return RVBeta(1.0, 4.0, 2.0, 5.0); }},
        {"RVBeta small shapes", fc::Beta, {0.0, 1.0, 0.4, 0.6}, [] { return RVBeta(0.0, 1.0, 0.4, 0.6); }},
        {"RVJohnsonSB",
         fc::JohnsonSB,
         {2.0, 10.0, 0.5, 1.5},
         [] { return RVJohnsonSB(2.0, 10.0, 0.5, 1.5); }},
        {"RVTriangular", fc::Triangular, {1.0, 7.0, 2.0}, [] { return RVTriangular(1.0, 2.0, 7.0); }},
        {"RVGamma", fc::Gamma, {3.0, 2.5, 1.8}, [] { return RVGamma(3.0, 2.5, 1.8); }},
        {"RVGamma small shape", fc::Gamma, {0.0, 2.0, 0.5}, [] { return RVGamma(0.0, 2.0, 0.5); }},
        {"RVInvGauss", fc::InverseGaussian, {1.0, 5.0, 12.5}, [] { return RVInvGauss(1.0, 5.0, 12.5); }},
        {"RVInvWeibull", fc::InvertedWeibull, {1.0, 2.0, 6.0}, [] { return RVInvWeibull(1.0, 2.0, 6.0); }},
        {"RVLognormal", fc::Lognormal, {2.0, 1.0, 0.4}, [] { return RVLognormal(2.0, 1.0, 0.4); }},
        {"RVLogLaplace", fc::LogLaplace, {1.0, 2.0, 6.0}, [] { return RVLogLaplace(1.0, 2.0, 6.0); }},
        {"RVLogLogis", fc::LogLogistic, {1.0, 3.0, 7.0}, [] { return RVLogLogis(1.0, 3.0, 7.0); }},
        {"RVPareto", fc::Pareto, {2.0, 6.0}, [] { return RVPareto(std::log(2.0), 6.0); }},
        {"RVPearson5", fc::PearsonV, {1.0, 4.0, 7.0}, [] { return RVPearson5(1.0, 4.0, 7.0); }},
        {"RVPearson6", fc::PearsonVI, {0.5, 2.0, 3.0, 9.0}, [] { return RVPearson6(0.5, 2.0, 3.0, 9.0); }},
        {"RVRandomWalk", fc::RandomWalk, {0.5, 2.0, 8.0}, [] { return RVRandomWalk(0.5, 2.0, 8.0); }},
        {"RVWeibull", fc::Weibull, {1.0, 3.0, 1.7}, [] { return RVWeibull(1.0, 3.0, 1.7); }},
        {"RVExtValA", fc::ExtremeValueA, {5.0, 2.0}, [] { return RVExtValA(5.0, 2.0); }},
        {"RVExtValB", fc::ExtremeValueB, {5.0, 2.0}, [] { return RVExtValB(5.0, 2.0); }},
        {"RVJohnsonSU", fc::JohnsonSU, {1.0, 2.0, 0.4, 2.5}, [] { return RVJohnsonSU(1.0, 2.0, 0.4, 2.5); }},
        {"RVLaplace", fc::Laplace, {-2.0, 3.0}, [] { return RVLaplace(-2.0, 3.0); }},
        {"RVLogistic", fc::Logistic, {-1.0, 0.5}, [] { return RVLogistic(-1.0, 0.5); }},
        {"RVExpPower", fc::ExponentialPower, {3.0, 2.0, 1.5}, [] { return RVExpPower(3.0, 2.0, 1.5); }},
        {"RVStudentT", fc::StudentT, {10}, [] { return RVStudentT(10.0); }},
    };
    return cases;
}
double Cauchy() {
    return RVCauchy(4.0, 1.5);
}

TEST(SupportSource, EmpiricalExamplesFollowTheirPoints) {
    // The example arrays: continuous through (0, 0), (1, 0.5), (3, 1); discrete 1, 2, 3
    // with probabilities 0.25, 0.5, 0.25.
    double sum = 0.0, below1 = 0.0, counts[4] = {};
    for (int i = 0; i < kDraws; ++i) {
        const double v = RVEmpirical();
        ASSERT_GE(v, 0.0);
        ASSERT_LE(v, 3.0);
        sum += v;
        below1 += v < 1.0;
        const double k = RVIEmpirical();
        // Must come before the next line, which uses the value as an index; slot 0 of counts stays
        // unused.
        ASSERT_TRUE(k == 1.0 || k == 2.0 || k == 3.0);
        counts[static_cast<int>(k)] += 1.0;
    }
    // Half the draws fall evenly on 0 to 1 (mean 0.5) and half on 1 to 3 (mean 2), giving 1.25.
    // The standard error is about 0.0028, so 0.02 is some seven of them.
    EXPECT_NEAR(sum / kDraws, 0.5 * 0.5 + 0.5 * 2.0, 0.02);
    EXPECT_NEAR(below1 / kDraws, 0.5, 0.01);
    EXPECT_NEAR(counts[1] / kDraws, 0.25, 0.01);
    // The share of 3 needs no check of its own, since the three shares add up to 1.
    EXPECT_NEAR(counts[2] / kDraws, 0.5, 0.01);
}
#endif

// A fatal assertion leaves only ExpectMoments, so the remaining cases still run after one fails.
TEST(SupportSource, EveryFunctionDrawsTheFamilysMoments) {
    for (const Case& c : Cases())
        ExpectMoments(c);
}

TEST(SupportSource, CauchyQuartilesAreLocationPlusMinusScale) {
    std::vector<double> x(kDraws);
    for (double& v : x)
        v = Cauchy();
    // Once sorted, the elements at a quarter, half and three quarters of the length are the sample
    // quartiles.
    std::sort(x.begin(), x.end());
    // Standard error of a sample quartile of the Cauchy: sqrt(p(1-p)/n)/f(q) = about 0.0086 scale units.
    EXPECT_NEAR(x[kDraws / 4], 4.0 - 1.5, 6 * 0.0086 * 1.5);
    // The density at the median is twice that at the quartiles, hence the smaller factor:
    // sqrt(0.25 / 100000) * pi = 0.0050, a tolerance of 0.045.
    EXPECT_NEAR(x[kDraws / 2], 4.0, 6 * 0.0050 * 1.5);
    EXPECT_NEAR(x[3 * kDraws / 4], 4.0 + 1.5, 6 * 0.0086 * 1.5);
}

} // namespace
} // namespace kv
