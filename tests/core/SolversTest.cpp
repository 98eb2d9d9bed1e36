// The estimation solvers against independent fits.  solver_fits.txt holds
// synthetic samples with SciPy's estimates (see make_solver_fits.py beside
// it); each maximum-likelihood solver must reach a log-likelihood no lower
// than SciPy's minus 1e-6 per observation.  The log-likelihoods below are
// the textbook densities written out here, not the engine's.

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/BoostOracles.h"

#include "core/Sample.h"
#include "core/Solvers.h"
#include "core/fast/ScratchArrays.h"

using namespace kv;

namespace {

constexpr double kPi = 3.141592653589793;

struct FitCase {
    std::string name, kind;
    std::vector<double> fixed, ref, x; // x ascending
};

double ParseDouble(const std::string& token) {
    double v = 0;
    const auto res = std::from_chars(token.data(), token.data() + token.size(), v);
    if (res.ec != std::errc() || res.ptr != token.data() + token.size())
        throw std::runtime_error("bad number in solver_fits.txt: " + token);
    return v;
}

std::vector<FitCase> LoadFitCases() {
    std::ifstream in(std::string(KV_TEST_DATA_DIR) + "/solver_fits.txt");
    if (!in) throw std::runtime_error("solver_fits.txt missing");
    std::vector<FitCase> cases;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream head(line);
        std::string tag, token;
        head >> tag;
        if (tag != "case") continue;
        FitCase c;
        head >> c.name >> c.kind;
        while (head >> token)
            c.fixed.push_back(ParseDouble(token));
        std::getline(in, line);
        std::istringstream ref(line);
        ref >> tag;
        while (ref >> token)
            c.ref.push_back(ParseDouble(token));
        std::getline(in, line);
        std::istringstream count(line);
        int n = 0;
        count >> tag >> n;
        while (static_cast<int>(c.x.size()) < n && in >> token)
            c.x.push_back(ParseDouble(token));
        if (static_cast<int>(c.x.size()) != n) throw std::runtime_error("short sample in " + c.name);
        cases.push_back(std::move(c));
    }
    return cases;
}

const std::vector<FitCase>& FitCases() {
    static const std::vector<FitCase> cases = LoadFitCases();
    return cases;
}

std::vector<const FitCase*> CasesOfKind(const std::string& kind) {
    std::vector<const FitCase*> out;
    for (const FitCase& c : FitCases())
        if (c.kind == kind) out.push_back(&c);
    return out;
}

double Mean(const std::vector<double>& v) {
    return std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

double MeanOf(const std::vector<double>& v, double (*f)(double)) {
    double s = 0;
    for (double x : v)
        s += f(x);
    return s / static_cast<double>(v.size());
}

double LogOneMinus(double x) {
    return std::log1p(-x);
}
double Log(double x) {
    return std::log(x);
}

// Log-likelihoods of whole samples.
double BetaLogLik(const std::vector<double>& x, double a, double b) {
    const double lnB = std::lgamma(a) + std::lgamma(b) - std::lgamma(a + b);
    double s = 0;
    for (double v : x)
        s += (a - 1) * std::log(v) + (b - 1) * std::log1p(-v) - lnB;
    return s;
}

double GammaLogLik(const std::vector<double>& x, double k, double theta) {
    double s = 0;
    for (double v : x)
        s += (k - 1) * std::log(v) - v / theta - k * std::log(theta) - std::lgamma(k);
    return s;
}

double CauchyLogLik(const std::vector<double>& x, double loc, double scale) {
    double s = 0;
    for (double v : x) {
        const double u = (v - loc) / scale;
        s += -std::log(kPi * scale) - std::log1p(u * u);
    }
    return s;
}

double LogisticLogLik(const std::vector<double>& x, double loc, double scale) {
    double s = 0;
    for (double v : x) {
        const double u = std::fabs((v - loc) / scale);
        s += -u - 2 * std::log1p(std::exp(-u)) - std::log(scale);
    }
    return s;
}

double WeibullLogLik(const std::vector<double>& x, double c, double scale) {
    double s = 0;
    for (double v : x) {
        const double z = v / scale;
        s += std::log(c / scale) + (c - 1) * std::log(z) - std::pow(z, c);
    }
    return s;
}

// A solver's log-likelihood may fall short of the reference fit's by at most
// 1e-6 per observation.
void ExpectLogLikAtLeast(double ours, double reference, std::size_t n) {
    EXPECT_GE(ours, reference - 1e-6 * static_cast<double>(n))
        << "ours " << ours << " reference " << reference;
}

// The Weibull family's preparation (location 0): x/X(n) and ln(x)/S with S
// the larger of |ln X(1)| and |ln X(n)|, and the shape's start value from the
// spread of the logarithms.
struct WeibullPrepared {
    std::vector<double> a, b;
    double S = 0, s1 = 0, alpha0 = 0, reference = 0;
};

WeibullPrepared PrepareWeibull(const std::vector<double>& z) {
    WeibullPrepared p;
    const double zmin = z.front(), zmax = z.back();
    const double n = static_cast<double>(z.size());
    p.S = std::max(std::fabs(std::log(zmin)), std::fabs(std::log(zmax)));
    p.reference = zmax;
    double s2 = 0;
    for (double v : z) {
        p.a.push_back(v / zmax);
        p.b.push_back(std::log(v) / p.S);
        p.s1 += p.b.back();
        s2 += p.b.back() * p.b.back();
    }
    p.alpha0 = (kPi / p.S) / std::sqrt(6 * (s2 - p.s1 * p.s1 / n) / (n - 1));
    return p;
}

// Weibull shape and scale with the scale estimated (0 on success).
int FitWeibullBoth(const std::vector<double>& x, double* shape, double* scale) {
    WeibullPrepared p = PrepareWeibull(x);
    const int n = static_cast<int>(x.size());
    *shape = p.alpha0;
    double acc = p.s1 / n;
    const int st = WeibullShapeMle(shape, p.a.data(), p.b.data(), n, p.S, p.reference, &acc, 1);
    if (st != 0) return st;
    *scale = std::pow(acc / n, 1 / *shape) * p.reference;
    return 0;
}

// Weibull shape with the scale given.
int FitWeibullShape(const std::vector<double>& x, double scale, double* shape) {
    std::vector<double> z;
    for (double v : x)
        z.push_back(v / scale);
    WeibullPrepared p = PrepareWeibull(z);
    *shape = p.alpha0;
    double acc = p.s1;
    return WeibullShapeMle(shape, p.a.data(), p.b.data(), static_cast<int>(z.size()), p.S, p.reference, &acc,
                           0);
}

} // namespace

// ---------------------------------------------------------------- likelihood solvers against SciPy

TEST(SolversAgainstScipy, BetaShapes) {
    const auto cases = CasesOfKind("beta");
    ASSERT_GE(cases.size(), 4u);
    for (const FitCase* c : cases) {
        SCOPED_TRACE(c->name);
        double a = -1, b = -1;
        ASSERT_EQ(BetaShapesMle(&a, &b, MeanOf(c->x, Log), MeanOf(c->x, LogOneMinus)), 0);
        ExpectLogLikAtLeast(BetaLogLik(c->x, a, b), BetaLogLik(c->x, c->ref[0], c->ref[1]), c->x.size());
        // The iteration stops when the equation is within 1e-6 of the mean
        // logarithm, which for large shapes leaves about 1e-5 in the shapes.
        EXPECT_NEAR(a, c->ref[0], 1e-4 * c->ref[0]);
        EXPECT_NEAR(b, c->ref[1], 1e-4 * c->ref[1]);
    }
}

TEST(SolversAgainstScipy, OneBetaShapeAndPowerFunction) {
    const auto cases = CasesOfKind("betaone");
    ASSERT_GE(cases.size(), 3u);
    for (const FitCase* c : cases) {
        SCOPED_TRACE(c->name);
        const double b = c->fixed[0];
        double a = -1;
        ASSERT_EQ(PowerShapeSolve(&a, b, MeanOf(c->x, Log)), 0);
        ExpectLogLikAtLeast(BetaLogLik(c->x, a, b), BetaLogLik(c->x, c->ref[0], b), c->x.size());
        EXPECT_NEAR(a, c->ref[0], 1e-5 * c->ref[0]);
        // The second shape from the other mean logarithm, a given.
        double b2 = -1;
        ASSERT_EQ(PowerShapeSolve(&b2, a, MeanOf(c->x, LogOneMinus)), 0);
        EXPECT_TRUE(std::isfinite(b2) && b2 > 0);
    }
}

TEST(SolversAgainstScipy, GammaShape) {
    const auto cases = CasesOfKind("gamma");
    ASSERT_GE(cases.size(), 4u);
    for (const FitCase* c : cases) {
        SCOPED_TRACE(c->name);
        const double mean = Mean(c->x);
        double shape = -1;
        ASSERT_EQ(GammaShapeMle(&shape, std::log(mean) - MeanOf(c->x, Log)), 0);
        const double scale = mean / shape;
        ExpectLogLikAtLeast(GammaLogLik(c->x, shape, scale), GammaLogLik(c->x, c->ref[0], c->ref[1]),
                            c->x.size());
        EXPECT_NEAR(shape, c->ref[0], 1e-6 * c->ref[0]);
    }
}

namespace {

// Location-scale fits; fixed = (estimate location, estimate scale, location,
// scale), the last two the start or given values.
template <class Fit, class LogLik>
void CheckLocationScaleCases(const std::string& kind, Fit fit, LogLik logLik) {
    const auto cases = CasesOfKind(kind);
    ASSERT_GE(cases.size(), 9u);
    for (const FitCase* c : cases) {
        SCOPED_TRACE(c->name);
        const int estimateLocation = c->fixed[0] != 0, estimateScale = c->fixed[1] != 0;
        double loc = c->fixed[2], scale = c->fixed[3];
        ASSERT_EQ(fit(*c, &loc, &scale, estimateLocation, estimateScale), 0);
        if (!estimateLocation) {
            EXPECT_EQ(loc, c->fixed[2]);
        }
        if (!estimateScale) {
            EXPECT_EQ(scale, c->fixed[3]);
        }
        ExpectLogLikAtLeast(logLik(c->x, loc, scale), logLik(c->x, c->ref[0], c->ref[1]), c->x.size());
        // A converged scale, whatever the units of the data.
        EXPECT_NEAR(scale, c->ref[1], 1e-4 * c->ref[1]);
    }
}

} // namespace

TEST(SolversAgainstScipy, CauchyLocationAndScale) {
    CheckLocationScaleCases(
        "cauchy",
        [](const FitCase& c, double* loc, double* scale, int estLoc, int estScale) {
            return CauchyMle(loc, scale, estLoc, estScale, c.x.data(), static_cast<int>(c.x.size()));
        },
        CauchyLogLik);
}

// The family passes the smallest value, the mean and the largest value.
TEST(SolversAgainstScipy, LogisticLocationAndScale) {
    CheckLocationScaleCases(
        "logistic",
        [](const FitCase& c, double* loc, double* scale, int estLoc, int estScale) {
            return LogisticMle(loc, scale, estLoc, estScale, c.x.data(), static_cast<int>(c.x.size()),
                               c.x.front(), Mean(c.x), c.x.back());
        },
        LogisticLogLik);
}

TEST(SolversAgainstScipy, WeibullShape) {
    const auto cases = CasesOfKind("weibull");
    ASSERT_GE(cases.size(), 8u);
    for (const FitCase* c : cases) {
        SCOPED_TRACE(c->name);
        double shape = -1, scale = c->fixed[0];
        if (c->fixed[0] == 0) {
            ASSERT_EQ(FitWeibullBoth(c->x, &shape, &scale), 0);
        } else {
            ASSERT_EQ(FitWeibullShape(c->x, scale, &shape), 0);
        }
        ExpectLogLikAtLeast(WeibullLogLik(c->x, shape, scale), WeibullLogLik(c->x, c->ref[0], c->ref[1]),
                            c->x.size());
        EXPECT_NEAR(shape, c->ref[0], 1e-5 * c->ref[0]);
    }
}

// The shape solver on stored logarithms follows the power form on the same
// cases (both scale modes); without logarithms it fails.
TEST(WeibullShapeMle, FromLogsFollowsThePowerForm) {
    const auto cases = CasesOfKind("weibull");
    ASSERT_GE(cases.size(), 8u);
    for (const FitCase* c : cases) {
        SCOPED_TRACE(c->name);
        const int scaleEstimated = c->fixed[0] == 0 ? 1 : 0;
        std::vector<double> z;
        for (double v : c->x)
            z.push_back(scaleEstimated ? v : v / c->fixed[0]);
        const WeibullPrepared p = PrepareWeibull(z);
        const int n = static_cast<int>(z.size());
        std::vector<double> logs;
        for (double v : p.a)
            logs.push_back(std::log(v));
        double powerShape = p.alpha0, logShape = p.alpha0;
        double powerSum = scaleEstimated ? p.s1 / n : p.s1, logSum = powerSum;
        ASSERT_EQ(WeibullShapeMle(&powerShape, p.a.data(), p.b.data(), n, p.S, p.reference, &powerSum,
                                  scaleEstimated),
                  0);
        ASSERT_EQ(WeibullShapeMleFromLogs(&logShape, p.a.data(), logs.data(), p.b.data(), n, p.S, p.reference,
                                          &logSum, scaleEstimated),
                  0);
        EXPECT_NEAR(logShape, powerShape, 1e-12 * powerShape);
        EXPECT_NEAR(logSum, powerSum, 1e-12 * std::fabs(powerSum));
    }
    double shape = 1, sum = 0;
    const double x[] = {0.5, 1.0}, w[] = {-0.5, 0.0};
    EXPECT_EQ(WeibullShapeMleFromLogs(&shape, x, nullptr, w, 2, 1.0, 1.0, &sum, 1), 1);
}

// The interval ends against the same moment-matched equation solved with
// SciPy's psi, polygamma and gammaincinv; the refinement stops at |E| <= 1e-6.
TEST(SolversAgainstScipy, GammaShapeIntervalEnds) {
    const auto cases = CasesOfKind("gammainterval");
    ASSERT_GE(cases.size(), 3u);
    for (const FitCase* c : cases) {
        SCOPED_TRACE(c->name);
        const double n = static_cast<double>(c->x.size());
        const double mean = Mean(c->x);
        double shape = -1;
        ASSERT_EQ(GammaShapeMle(&shape, std::log(mean) - MeanOf(c->x, Log)), 0);
        EXPECT_NEAR(shape, c->ref[0], 1e-6 * c->ref[0]);
        const double stat = n * std::log(mean) - n * MeanOf(c->x, Log);
        ScratchArrays::Instance().Poison();
        double lower = -1, upper = -1;
        ASSERT_EQ(GammaShapeInterval(stat, n, shape, c->fixed[0], c->fixed[1], &lower, &upper), 0);
        EXPECT_NEAR(lower, c->ref[1], 1e-5 * c->ref[1]);
        EXPECT_NEAR(upper, c->ref[2], 1e-5 * c->ref[2]);
        EXPECT_LT(lower, shape);
        EXPECT_GT(upper, shape);
        // The state it keeps in work array A.
        const double* a = GetScratchArrayA();
        EXPECT_EQ(a[0], c->fixed[1]);
        EXPECT_EQ(a[2], n);
        EXPECT_EQ(a[3], std::log(n));
        EXPECT_EQ(a[4], stat);
        EXPECT_NEAR(GammaShapeIntervalEquation(upper), 0.0, 1e-5);
    }
}

// The percentile fit against its closed forms evaluated with SciPy.
TEST(SolversAgainstScipy, JohnsonPercentileFit) {
    std::vector<const FitCase*> cases = CasesOfKind("johnsonSU");
    for (const FitCase* c : CasesOfKind("johnsonSB"))
        cases.push_back(c);
    ASSERT_GE(cases.size(), 5u);
    for (const FitCase* c : cases) {
        SCOPED_TRACE(c->name);
        const bool su = c->kind == "johnsonSU";
        double out[4] = {-7, -7, -7, -7};
        const int st = JohnsonPercentileFit(su ? 0 : 1, su ? 1 : 0, std::span<const double>(c->x), &out[0],
                                            &out[1], &out[2], &out[3]);
        EXPECT_EQ(st, static_cast<int>(c->ref[0]));
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(out[j], c->ref[j + 1], 1e-7 * std::fabs(c->ref[j + 1])) << j;
        // The other type is refused outright, leaving the outputs.
        double other[4] = {-7, -7, -7, -7};
        EXPECT_EQ(JohnsonPercentileFit(su ? 1 : 0, su ? 0 : 1, std::span<const double>(c->x), &other[0],
                                       &other[1], &other[2], &other[3]),
                  1);
        EXPECT_EQ(other[0], -7);
        // The data-set form gives the same.
        uCSample sample(c->x.data(), static_cast<int>(c->x.size()));
        double viaSample[4] = {0, 0, 0, 0};
        EXPECT_EQ(JohnsonPercentileFit(su ? 0 : 1, su ? 1 : 0, &sample, &viaSample[0], &viaSample[1],
                                       &viaSample[2], &viaSample[3]),
                  st);
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(viaSample[j], out[j]);
    }
}

// ---------------------------------------------------------------- fixed cases

TEST(BetaShapesMle, SymmetricDataGiveEqualShapes) {
    const double g = std::log(0.4);
    double a = 0, b = 0;
    ASSERT_EQ(BetaShapesMle(&a, &b, g, g), 0);
    EXPECT_EQ(a, b);
    const double lhs = kvtest::oracle::digamma(a) - kvtest::oracle::digamma(2 * a);
    EXPECT_NEAR(lhs, g, 1e-6 * std::fabs(g));
}

TEST(BetaShapesMle, RejectsOnlyDataAtOnePoint) {
    // Geometric means that reach 1 together belong to no data set of more
    // than one point; a mean that is not finite to none.
    struct Row {
        double g1, g2;
    } rows[] = {{std::log(0.6), std::log(0.6)},
                {std::log(0.5), std::log(0.5)},
                {NAN, std::log(0.3)},
                {std::log(0.3), INFINITY}};
    for (const Row& r : rows) {
        double a = 11, b = 12;
        EXPECT_EQ(BetaShapesMle(&a, &b, r.g1, r.g2), 1) << r.g1 << " " << r.g2;
        EXPECT_EQ(a, 11);
        EXPECT_EQ(b, 12);
    }
}

// The equations solved at every shape the program admits: small shapes
// (geometric means far below 0.001, once refused) and large ones (the two
// geometric means summing to within 1e-6 of 1, once refused above 0.999).
// Roots of the rounded G1 and G2 at 50 digits from make_beta_shape_roots.py.
TEST(BetaShapesMleAdmittedModels, SolvesSmallAndLargeShapesToTheirRoots) {
    struct Row {
        double g1, g2, a, b;
    } rows[] = {
        {-500.0016413354569, -500.0016413354569, 0.00099999999999999997, 0.00099999999999999997},
        {-909.1072156092205, -9.092529135278923, 0.0010000000000000001, 0.01},
        {-980.4714151074159, -0.39368816690544023, 0.001, 0.050000000000000002},
        {-997.0852555613345, -0.012207851724330355, 0.00099999999999999998, 0.29999999999999997},
        {-1000.0, -0.0016437330912323891, 0.001, 1.0},
        {-1000.9990009990009, -0.0006447320922313901, 0.0010000000000000001, 2.0000000000000001},
        {-1003.9600439589818, -3.389448598811442e-05, 0.00099999999999999999, 30.000000000000002},
        {-1007.4828281279588, -1.000499666166717e-06, 0.001, 1000.0000000000001},
        {-1009.7858624029582, -1.0000499516616698e-07, 0.00099999999999999997, 9999.9999999999996},
        {-1012.0884924067723, -1.0000049950166168e-08, 0.00099999999999999997, 99999.999999999989},
        {-1015.7773767261444, -2.500000312187526e-10, 0.001, 3999999.9999999999},
        {-50.01609614741249, -50.01609614741249, 0.010000000000000001, 0.010000000000000001},
        {-83.41159285538718, -3.3485523888183777, 0.0099999999999999999, 0.050000000000000002},
        {-97.17717112591963, -0.1188098902510879, 0.01, 0.29999999999999999},
        {-100.0, -0.016330207032858365, 0.01, 0.99999999999999993},
        {-100.99009900990099, -0.006429216933848462, 0.01, 2.0000000000000001},
        {-103.94566248373249, -0.0003388931782905888, 0.0099999999999999999, 30.000000000000001},
        {-107.4681506584691, -1.0004951616975164e-05, 0.01, 1000.0000000000001},
        {-109.77117682906102, -1.0000495016169975e-06, 0.010000000000000001, 10000.000000000001},
        {-112.07380602283106, -1.00000495001617e-07, 0.01, 99999.999999999996},
        {-115.76269025445283, -2.5000003093750253e-09, 0.0099999999999999999, 3999999.9999999999},
        {-10.074090050888794, -10.074090050888794, 0.05, 0.05},
        {-17.526774121473924, -0.5314533523741876, 0.050000000000000003, 0.30000000000000001},
        {-20.0, -0.0793706736016625, 0.05, 0.9999999999999999},
        {-20.952380952380953, -0.03175162598261487, 0.05, 2.0},
        {-23.883976442666803, -0.0016933186814080403, 0.05, 29.999999999999998},
        {-27.405150210705806, -5.002375712443431e-05, 0.050000000000000003, 1000.0},
        {-29.708140362680226, -5.000237507124944e-06, 0.050000000000000003, 9999.9999999999999},
        {-32.01076595626414, -5.00002375007125e-07, 0.050000000000000008, 100000.00000000001},
        {-35.69964979788403, -1.2500001484375112e-08, 0.050000000000000008, 4000000.0000000003},
        {-1.9619050083069427, -1.9619050083069427, 0.29999999999999997, 0.29999999999999997},
        {-3.3333333333333335, -0.4080247760347332, 0.29999999999999999, 0.99999999999999999},
        {-4.102564102564103, -0.17725554526550244, 0.29999999999999994, 1.9999999999999996},
        {-6.897079526279224, -0.010117171393566179, 0.29999999999999997, 29.999999999999999},
        {-10.410079522862935, -0.0003001050139889704, 0.29999999999999992, 999.99999999999984},
        {-12.712844594392996, -3.0001050013998896e-05, 0.30000000000000008, 10000.000000000003},
        {-15.015447687172529, -3.000010500014e-06, 0.29999999999999994, 99999.999999999983},
        {-18.7043290912843, -7.500000656250021e-08, 0.29999999999999984, 3999999.9999999983},
        {-1.0, -1.0, 1.0, 1.0},
        {-1.5, -0.5, 1.0, 2.0},
        {-3.994987130920391, -0.03333333333333333, 1.0000000000000001, 30.000000000000003},
        {-7.485470860550345, -0.001, 0.99999999999999975, 999.99999999999973},
        {-9.787606036044382, -0.0001, 1.0000000000000004, 10000.000000000004},
        {-12.090146129863427, -1e-05, 1.0000000000000007, 100000.00000000006},
        {-15.779020708985692, -2.5e-07, 1.0, 4000000.0000000002},
        {-0.8333333333333334, -0.8333333333333334, 1.9999999999999995, 1.9999999999999995},
        {-3.02724519543652, -0.06559139784946237, 1.9999999999999998, 29.999999999999995},
        {-6.486469861549346, -0.001999000999000999, 1.9999999999999984, 999.99999999999921},
        {-8.787706026045383, -0.00019999000099990002, 1.9999999999999956, 9999.9999999999773},
        {-11.090156129763429, -1.999990000099999e-05, 2.0000000000000005, 100000.00000000002},
        {-14.77902095898563, -4.999999375000156e-07, 2.0000000000000024, 4000000.0000000052},
        {-0.7015499486980135, -0.7015499486980135, 29.999999999999838, 29.999999999999838},
        {-3.552390433095301, -0.02957337013201383, 30.000000000000215, 1000.0000000000072},
        {-5.828847896993446, -0.0029956585361220305, 30.000000000000537, 10000.00000000018},
        {-8.128782288784924, -0.0002999565085531082, 29.999999999998539, 99999.999999995131},
        {-11.817374161371447, -7.4999728126336715e-06, 30.00000000000054, 4000000.0000000718},
        {-0.6933972430599376, -0.6933972430599376, 999.99999999978228, 999.99999999978228},
        {-2.3983499008975357, -0.09531472540349842, 999.99999999994308, 9999.9999999994303},
        {-4.615615649671366, -0.009950380358282777, 1000.000000000548, 100000.00000005481},
        {-8.294799567221798, -0.00024996878644954903, 999.9999999984022, 3999999.9999936087},
        {-1.0000499516616698e-07, -1009.7858624029582, 9999.9999999999996, 0.00099999999999999997},
        {-1.0000495016169975e-06, -109.77117682906102, 10000.000000000001, 0.010000000000000001},
        {-0.6931721811849453, -0.6931721811849453, 10000.000000011584, 10000.000000011584},
        {-2.3979407281702714, -0.09531063435122569, 9999.9999999869233, 99999.999999869227},
        {-5.994011303451618, -0.002496880510307923, 10000.000000012754, 4000000.0000051019},
        {-1.0000049950166168e-08, -1012.0884924067723, 99999.999999999989, 0.00099999999999999997},
        {-1.00000495001617e-07, -112.07380602283106, 99999.999999999996, 0.01},
        {-0.6931496805661953, -0.6931496805661953, 100000.00000025181, 100000.00000025181},
        {-3.713576944761417, -0.02469261563915224, 99999.999996548914, 3999999.9998619567},
        {-2.500000312187526e-10, -1015.7773767261444, 3999999.9999999999, 0.001},
        {-2.5000003093750253e-09, -115.76269025445283, 3999999.9999999999, 0.0099999999999999999},
        {-0.6931472430599492, -0.6931472430599492, 3999999.9986824071, 3999999.9986824071},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.a << " " << r.b);
        double a = 0, b = 0;
        ASSERT_EQ(BetaShapesMle(&a, &b, r.g1, r.g2), 0);
        // Where both shapes are large the equations' own rounding moves the
        // root by up to about 5e-17 max(a, b) relative.
        const double tol = std::max(1e-13, 4e-16 * std::max(r.a, r.b));
        EXPECT_NEAR(a, r.a, tol * r.a);
        EXPECT_NEAR(b, r.b, tol * r.b);
    }
    // Data next to an end: the root satisfies the equations (Boost's digamma).
    for (const auto& [g1, g2] : {std::pair{std::log(0.0005), std::log(0.9)},
                                 {std::log(0.9), std::log(0.0009)},
                                 {std::log(0.5), std::log(0.499)},
                                 {-227.95592, -1e-3}}) {
        double a = 0, b = 0;
        ASSERT_EQ(BetaShapesMle(&a, &b, g1, g2), 0) << g1 << " " << g2;
        EXPECT_NEAR(kvtest::oracle::digamma(a) - kvtest::oracle::digamma(a + b), g1, 1e-12 * std::fabs(g1));
        EXPECT_NEAR(kvtest::oracle::digamma(b) - kvtest::oracle::digamma(a + b), g2, 1e-12 * std::fabs(g2));
    }
}

TEST(SolveDigammaDifference, SolvesAndHandlesTheSymmetricCase) {
    double y = 0;
    ASSERT_EQ(SolveDigammaDifference(2.5, &y, -0.3, -0.3), 0);
    EXPECT_EQ(y, 2.5);
    for (double x : {0.05, 1.0, 3.7, 250.0}) {
        for (double v : {0.001, 0.2, 3.0, 40.0}) {
            y = -1;
            ASSERT_EQ(SolveDigammaDifference(x, &y, -10.0, v), 0) << x << " " << v;
            const double f = kvtest::oracle::digamma(x + y) - kvtest::oracle::digamma(y);
            EXPECT_NEAR(f, v, 1e-5 * v) << x << " " << v;
        }
    }
    y = 9;
    EXPECT_EQ(SolveDigammaDifference(NAN, &y, 0.1, 0.2), 1);
    EXPECT_EQ(SolveDigammaDifference(1.0, &y, 0.1, -0.2), 1);
    EXPECT_EQ(y, 9);
}

TEST(PowerShapeSolve, LowerBoundAndSolvedCases) {
    // psi(x) - psi(x + 1) = -1/x, equal to c at the lower bound itself.
    double x = 0;
    ASSERT_EQ(PowerShapeSolve(&x, 1, -0.5), 0);
    EXPECT_EQ(x, 2);
    for (double a : {0.3, 1.0, 2.5, 17.0}) {
        for (double c : {-1e-4, -0.05, -1.0, -30.0}) {
            x = -1;
            ASSERT_EQ(PowerShapeSolve(&x, a, c), 0) << a << " " << c;
            const double f = kvtest::oracle::digamma(x) - kvtest::oracle::digamma(x + a);
            EXPECT_NEAR(f, c, 3e-6 * std::fabs(c)) << a << " " << c;
        }
    }
    x = 5;
    EXPECT_EQ(PowerShapeSolve(&x, 1, 0.0), 1);
    EXPECT_EQ(PowerShapeSolve(&x, -1, -0.5), 1);
    EXPECT_EQ(PowerShapeSolve(&x, NAN, -0.5), 1);
    EXPECT_EQ(PowerShapeSolve(&x, 1, -INFINITY), 1);
    EXPECT_EQ(x, 5);
}

TEST(CauchyMle, GivenScaleMovesOnlyTheLocation) {
    // Symmetric about the start: the first location step is (about) zero.
    const std::vector<double> x = {-7, -3, -1, -0.5, 0.5, 1, 3, 7};
    double loc = 0, scale = 2;
    ASSERT_EQ(CauchyMle(&loc, &scale, 1, 0, x.data(), 8), 0);
    EXPECT_EQ(scale, 2);
    EXPECT_NEAR(loc, 0, 1e-15);
    // Shifted by 1e6: the location test is relative to max(|location|, 1).
    std::vector<double> shifted;
    for (double v : x)
        shifted.push_back(v + 1e6);
    loc = 1e6 + 0.3;
    ASSERT_EQ(CauchyMle(&loc, &scale, 1, 0, shifted.data(), 8), 0);
    EXPECT_NEAR(loc, 1e6, 1e-6 * 1e6);
}

// The scale's convergence test is relative: the same shape of data at scales
// 1e-6 and 1e6 converges to the same relative answer.
TEST(CauchyMle, ScaleTestDoesNotDependOnUnits) {
    const std::vector<double> base = {-9.1, -2.2, -1.3, -0.4, 0.1, 0.7, 1.1, 2.9, 5.3, 40.0};
    double refScale = 0;
    for (double unit : {1e-6, 1.0, 1e6}) {
        std::vector<double> x;
        for (double v : base)
            x.push_back(v * unit);
        // Robust starts: the median and half the interquartile range.
        double loc = 0.4 * unit, scale = 2.1 * unit;
        ASSERT_EQ(CauchyMle(&loc, &scale, 1, 1, x.data(), 10), 0) << unit;
        if (unit == 1e-6) refScale = scale / unit;
        EXPECT_NEAR(scale / unit, refScale, 1e-5 * refScale) << unit;
        // Given location: scale only, still converged to the likelihood root.
        double loc2 = 0.4 * unit, scale2 = 2.1 * unit;
        ASSERT_EQ(CauchyMle(&loc2, &scale2, 0, 1, x.data(), 10), 0) << unit;
        double a = 0;
        for (double v : x) {
            const double u = (v - loc2) / scale2;
            a += 1 / (1 + u * u);
        }
        EXPECT_NEAR(a / 10, 0.5, 1e-5) << unit;
    }
}

// A tight core with wide values around it: the robust start scale (half the
// distance between the fourths, 0.64185) is twelve times the ML scale, where
// the plain Newton-type step grows the scale without end.  Oracle: SciPy's
// cauchy.fit polished by Nelder-Mead and R's optim (tests/core/data/
// make_cauchy_wide_start.py and .R): location 50.0046453269, scale
// 0.053496759982, mean log-likelihood -2.23212906228001.
TEST(CauchyMle, ConvergesFromAStartFarAboveTheScale) {
    const std::vector<double> x = {-18.287, 43.807,  43.808,  44.269,  44.85,   44.944,  47.073,
                                   48.208,  48.729,  49.025,  49.9834, 49.9888, 49.9959, 49.9993,
                                   49.9994, 50.0006, 50.0008, 50.0012, 50.002,  50.0028, 50.0051,
                                   50.0058, 50.0061, 50.0091, 50.0124, 50.0127, 50.0209, 50.074,
                                   50.287,  51.346,  52.453,  55.994,  56.499,  60.3};
    const int n = static_cast<int>(x.size());
    double loc = 50.001, scale = 0.64185;
    ASSERT_EQ(CauchyMle(&loc, &scale, 1, 1, x.data(), n), 0);
    EXPECT_NEAR(loc, 50.0046453269, 1e-5 * 0.053496759982);
    EXPECT_NEAR(scale, 0.053496759982, 1e-5 * 0.053496759982);
    EXPECT_GE(CauchyLogLik(x, loc, scale) / n, -2.23212906228001 - 1e-9);
    // The scale alone from the same start, at the ML location.
    double given = 50.0046453269, s = 0.64185;
    ASSERT_EQ(CauchyMle(&given, &s, 0, 1, x.data(), n), 0);
    EXPECT_NEAR(s, 0.053496759982, 1e-5 * 0.053496759982);
}

TEST(GammaShapeMle, RejectsNonPositiveAndSolvesTheEquation) {
    double shape = 3;
    EXPECT_EQ(GammaShapeMle(&shape, 0), 1);
    EXPECT_EQ(GammaShapeMle(&shape, -0.1), 1);
    EXPECT_EQ(GammaShapeMle(&shape, NAN), 1);
    EXPECT_EQ(GammaShapeMle(&shape, INFINITY), 1);
    EXPECT_EQ(shape, 3);
    // ln(alpha) - psi(alpha) = y on both sides of the start's switch point.
    for (double y : {1e-9, 1e-3, 0.5, 0.5772, 0.6, 3.0, 40.0}) {
        ASSERT_EQ(GammaShapeMle(&shape, y), 0) << y;
        const double lhs = std::log(shape) - kvtest::oracle::digamma(shape);
        EXPECT_NEAR(lhs, y, 1e-7 * y) << y;
    }
}

TEST(GammaShapeInterval, ReportsFailureAndLeavesTheEnds) {
    double lo = -5, hi = -6;
    // No spread (c = 0): no shape puts the statistic at either probability.
    EXPECT_EQ(GammaShapeInterval(0.0, 30, 2.0, 0.05, 0.95, &lo, &hi), 1);
    EXPECT_EQ(GammaShapeInterval(1e-300, 30, 2.0, 0.05, 0.95, &lo, &hi), 1);
    EXPECT_EQ(GammaShapeInterval(NAN, 30, 2.0, 0.05, 0.95, &lo, &hi), 1);
    EXPECT_EQ(GammaShapeInterval(3.0, 1, 2.0, 0.05, 0.95, &lo, &hi), 1);
    EXPECT_EQ(GammaShapeInterval(3.0, 30, 2.0, 0.0, 0.95, &lo, &hi), 1);
    EXPECT_EQ(lo, -5);
    EXPECT_EQ(hi, -6);
}

TEST(JohnsonPercentileFit, EquallySpacedPercentilesAreTheLognormalBoundary) {
    // Plateaus at the four interpolation points make the percentiles exactly
    // 1, 2, 3 and 4, whatever the interpolation weights.
    const int n = 100;
    const kvtest::oracle::normal phi;
    std::vector<double> knotsAt, knotsValue;
    double v = 0.5;
    knotsAt.push_back(1);
    knotsValue.push_back(v);
    for (double z : {-1.572, -0.524, 0.524, 1.572}) {
        const double i = std::floor(kvtest::oracle::cdf(phi, z) * n + 0.5);
        v += 0.5;
        knotsAt.push_back(i);
        knotsValue.push_back(v);
        knotsAt.push_back(i + 1);
        knotsValue.push_back(v);
        v += 0.5;
    }
    knotsAt.push_back(n);
    knotsValue.push_back(v);
    std::vector<double> x;
    for (int i = 1; i <= n; ++i) {
        std::size_t k = 1;
        while (knotsAt[k] < i)
            ++k;
        const double t = (i - knotsAt[k - 1]) / (knotsAt[k] - knotsAt[k - 1]);
        x.push_back(knotsValue[k - 1] + t * (knotsValue[k] - knotsValue[k - 1]));
    }
    ASSERT_TRUE(std::is_sorted(x.begin(), x.end()));
    double out[4] = {-7, -7, -7, -7};
    EXPECT_EQ(JohnsonPercentileFit(1, 1, std::span<const double>(x), &out[0], &out[1], &out[2], &out[3]), 1);
    EXPECT_EQ(JohnsonPercentileFit(0, 1, std::span<const double>(x), &out[0], &out[1], &out[2], &out[3]), 1);
    EXPECT_EQ(out[0], -7);
    EXPECT_EQ(out[3], -7);
}

TEST(JohnsonPercentileFit, InverseHyperbolicFunctions) {
    EXPECT_DOUBLE_EQ(ArcCosh(1), 0);
    EXPECT_NEAR(ArcCosh(2), std::acosh(2.0), 1e-15);
    EXPECT_NEAR(SignedArcSinh(0.75), std::asinh(0.75), 1e-15);
    EXPECT_NEAR(SignedArcSinh(30), std::asinh(30.0), 1e-14);
}

TEST(LocationFromExtremes, Cases) {
    struct Row {
        const char* name;
        std::vector<double> x;
        int status;
        double location;
    } rows[] = {
        {"one to ten", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0, 6.0 / 7.0},
        {"ten, 10.5, 20 to 100",
         {10, 10.5, 20, 30, 40, 50, 60, 70, 80, 90, 100},
         0,
         (1000 - 110.25) / (110 - 21.0)},
        {"all equal but the largest", {4, 4, 4, 4, 9}, 1, 0},
        {"second value too far up", {1, 9, 10}, 1, 0},
        {"all equal", {2, 2, 2}, 1, 0},
        {"one value", {2}, 1, 0},
        {"smallest at zero", {0, 1, 5, 20}, 0, -1.0 / 18},
        {"bound at the smallest", {-1e-20, 1, 1e30}, 1, 0},
        {"bound too close at huge magnitudes", {1e200, 2e200, 1e300}, 1, 0},
        // The same bound wherever the data lie: no cancellation of X(1) X(n)
        // against X(k)^2, no overflow.
        {"shifted by 1e12", {1e12 + 1e5, 1e12 + 2e5, 1e12 + 3e5, 1e12 + 1e6}, 0, 1e12 + 1e5 * 6.0 / 7.0},
        {"scaled by 1e299", {1e299, 2e299, 1e300}, 0, 6.0 / 7.0 * 1e299},
        // Two smallest values that nearly tie (as they do in large samples):
        // the bound X(1) - 1e-8/(b - a) lies within 1e-8 X(1) of X(1) in exact
        // arithmetic too, so it is refused; a gap ten times as wide gives one.
        {"near tie at the bottom", {3.0, 3.0001, 5, 13}, 1, 0},
        {"gap just wide enough", {3.0, 3.001, 5, 13}, 0, 3.0 - 1e-6 / 9.998},
        // Far from zero for their spread the closeness is judged against the
        // range: the bound of data near 2e9 is the bound of the same data
        // near zero, moved with them (it was refused for lying within 20 of X(1)).
        {"far from zero, the bound moves with the data",
         {2e9 + 3.0, 2e9 + 3.25, 2e9 + 5, 2e9 + 13},
         0,
         2e9 + 3.0 - 0.0625 / 9.5},
        {"far from zero, a near tie still refused", {2e9 + 3.0, 2e9 + 3.0001, 2e9 + 5, 2e9 + 13}, 1, 0},
    };
    for (const Row& r : rows) {
        double location = 123;
        EXPECT_EQ(LocationFromExtremes(std::span<const double>(r.x), &location), r.status) << r.name;
        if (r.status == 0) {
            EXPECT_NEAR(location, r.location, 4e-16 * std::max(1.0, std::fabs(r.location))) << r.name;
        } else {
            EXPECT_EQ(location, 123) << r.name;
        }
    }
    uCSample sample(rows[0].x.data(), 10);
    double location = 0;
    ASSERT_EQ(LocationFromExtremes(&sample, &location), 0);
    EXPECT_NEAR(location, 6.0 / 7.0, 1e-15);
}

TEST(EstimatedParameterMask, BitPerEstimatedStatus) {
    EXPECT_EQ(EstimatedParameterMask(-1, 3, -4, 4), 5);
    EXPECT_EQ(EstimatedParameterMask(0, 0, 0, 0), 15);
    EXPECT_EQ(EstimatedParameterMask(1, 2, 3, 4), 0);
    EXPECT_EQ(EstimatedParameterMask(4, -2, 4, 4), 2);
}

TEST(LogisticMle, NothingToEstimateAndBadStarts) {
    const std::vector<double> x = {1, 2, 4, 8};
    double loc = 3, scale = 2;
    EXPECT_EQ(LogisticMle(&loc, &scale, 0, 0, x.data(), 4, 1, 3.75, 8), 0);
    EXPECT_EQ(loc, 3);
    EXPECT_EQ(scale, 2);
    // A given scale that is not positive, and no spread for the scale start.
    scale = 0;
    EXPECT_EQ(LogisticMle(&loc, &scale, 1, 0, x.data(), 4, 1, 3.75, 8), 1);
    scale = 2;
    EXPECT_EQ(LogisticMle(&loc, &scale, 1, 1, x.data(), 4, 5, 5, 5), 1);
    EXPECT_EQ(scale, 2);
}

// From the mean of data with one far outlier, the first location step meets
// a nearly flat score and lands near -2e15; there a step of one scale passes
// the relative test.  A location outside the data is reported as a failure.
TEST(LogisticMle, DivergentLocationIsAFailure) {
    std::vector<double> x;
    for (int i = 0; i < 10; ++i)
        x.push_back(0.1 * i);
    x.push_back(400);
    const double mean = Mean(x);
    double loc = 0, scale = 1;
    EXPECT_EQ(LogisticMle(&loc, &scale, 1, 0, x.data(), 11, 0, mean, 400), 1);
    EXPECT_TRUE(std::isfinite(loc));
    EXPECT_EQ(scale, 1);
    // From a start inside the bulk the same data fit.
    loc = 0;
    EXPECT_EQ(LogisticMle(&loc, &scale, 1, 0, x.data(), 11, 0, 0.5, 400), 0);
    EXPECT_GT(loc, 0);
    EXPECT_LT(loc, 1);
}

// ---------------------------------------------------------------- degenerate samples

namespace {

// Uniform (0, 1) draws from the fully specified 64-bit Mersenne Twister, the
// same on every platform.
std::vector<double> Uniforms(std::size_t n, unsigned long long seed) {
    std::mt19937_64 gen(seed);
    std::vector<double> u(n);
    for (double& v : u)
        v = (static_cast<double>(gen() >> 11) + 0.5) * 0x1p-53;
    return u;
}

std::vector<double> Sorted(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v;
}

struct Outcome {
    std::string solver;
    int status;
    std::vector<double> outputs;
};

double SafeLog(double v) {
    return v > 1e-99 ? std::log(v) : -227.95592;
}

// Every solver, fed from one positive sample the way its family prepares the
// data.
std::vector<Outcome> RunAllSolvers(const std::vector<double>& x) {
    std::vector<Outcome> out;
    const int n = static_cast<int>(x.size());
    const double dn = n, lo = x.front(), hi = x.back();
    const double mean = Mean(x);
    double meanLog = 0;
    for (double v : x)
        meanLog += SafeLog(v);
    meanLog /= dn;

    // Beta shapes of the data scaled into (0, 1) by its own range.
    double g1 = 0, g2 = 0;
    for (double v : x) {
        const double u = hi > lo ? (v - lo) / (hi - lo) : 0.5;
        g1 += SafeLog(u);
        g2 += SafeLog(1 - u);
    }
    g1 /= dn;
    g2 /= dn;
    {
        double a = 1, b = 1;
        const int st = BetaShapesMle(&a, &b, g1, g2);
        out.push_back({"BetaShapesMle", st, {a, b}});
    }
    for (double shape2 : {1.0, 2.5}) {
        double a = 1;
        const int st = PowerShapeSolve(&a, shape2, g1);
        out.push_back({"PowerShapeSolve", st, {a}});
    }
    const double y = std::log(mean) - meanLog;
    double shape = 1;
    {
        const int st = GammaShapeMle(&shape, y);
        out.push_back({"GammaShapeMle", st, {shape}});
        double e1 = 1, e2 = 1;
        const int st2 = GammaShapeInterval(dn * y, dn, st == 0 ? shape : 1.0, 0.05, 0.95, &e1, &e2);
        out.push_back({"GammaShapeInterval", st2, {e1, e2}});
    }
    {
        // Robust starts: the median and half the interquartile range.
        const double median = x[x.size() / 2];
        const double halfIqr = (x[(3 * x.size()) / 4] - x[x.size() / 4]) / 2;
        static const char* const which[] = {"", " location", " scale", " both"};
        for (int flags : {3, 1, 2}) {
            double loc = median, scale = halfIqr > 0 ? halfIqr : 1.0;
            const int st = CauchyMle(&loc, &scale, flags & 1, flags >> 1, x.data(), n);
            out.push_back({std::string("CauchyMle") + which[flags], st, {loc, scale}});
        }
        for (int flags : {3, 1, 2}) {
            double loc = median, scale = halfIqr > 0 ? halfIqr : 1.0;
            const int st = LogisticMle(&loc, &scale, flags & 1, flags >> 1, x.data(), n, lo, mean, hi);
            out.push_back({std::string("LogisticMle") + which[flags], st, {loc, scale}});
        }
    }
    if (lo > 0) {
        // The family refuses data whose logarithms give no start value.
        const WeibullPrepared p = PrepareWeibull(x);
        if (std::isfinite(p.alpha0) && p.alpha0 > 0 && std::isfinite(p.S) && p.S > 0) {
            double a = 0, b = 0;
            const int st = FitWeibullBoth(x, &a, &b);
            out.push_back({"WeibullShapeMle both", st, {a}});
        }
        std::vector<double> z;
        for (double v : x)
            z.push_back(v / mean);
        const WeibullPrepared pz = PrepareWeibull(z);
        if (std::isfinite(pz.alpha0) && pz.alpha0 > 0 && std::isfinite(pz.S) && pz.S > 0) {
            double a = 0;
            const int st = FitWeibullShape(x, mean, &a);
            out.push_back({"WeibullShapeMle shape", st, {a}});
        }
        double a = 0;
        // Start values the family would never produce still end with a status.
        double s = p.s1 / dn;
        a = 1e-300;
        out.push_back({"WeibullShapeMle tiny start",
                       WeibullShapeMle(&a, p.a.data(), p.b.data(), n, p.S > 0 ? p.S : 1.0, hi, &s, 1),
                       {a}});
        s = p.s1;
        a = 1e300;
        out.push_back({"WeibullShapeMle huge start",
                       WeibullShapeMle(&a, p.a.data(), p.b.data(), n, p.S > 0 ? p.S : 1.0, hi, &s, 0),
                       {a}});
    }
    {
        double j[4] = {0, 0, 0, 0};
        const int st = JohnsonPercentileFit(1, 1, std::span<const double>(x), &j[0], &j[1], &j[2], &j[3]);
        out.push_back({"JohnsonPercentileFit", st, {j[0], j[1], j[2], j[3]}});
        double location = 0;
        const int st2 = LocationFromExtremes(std::span<const double>(x), &location);
        out.push_back({"LocationFromExtremes", st2, {location}});
    }
    return out;
}

} // namespace

// Samples no family should choke on: every solver ends with 0 or 1, and a
// success never hands back a non-finite value.
TEST(SolversOnDegenerateSamples, EndWithAStatusAndFiniteValues) {
    const std::vector<double> u = Uniforms(100000, 20240611);
    auto first = [&](std::size_t n, double (*f)(double)) {
        std::vector<double> v;
        for (std::size_t i = 0; i < n; ++i)
            v.push_back(f(u[i]));
        return Sorted(v);
    };
    struct Row {
        const char* name;
        std::vector<double> x;
        std::vector<std::string> mustFail, mustFit;
    } rows[] = {
        {"all equal",
         std::vector<double>(50, 3.7),
         {"BetaShapesMle", "JohnsonPercentileFit", "LocationFromExtremes", "CauchyMle both",
          "CauchyMle scale", "LogisticMle both", "LogisticMle scale"},
         {"CauchyMle location", "LogisticMle location"}},
        {"one value",
         {2.5},
         {"BetaShapesMle", "GammaShapeMle", "GammaShapeInterval", "JohnsonPercentileFit",
          "LocationFromExtremes", "CauchyMle both", "CauchyMle scale", "LogisticMle both",
          "LogisticMle scale"},
         {"CauchyMle location", "LogisticMle location"}},
        {"two values",
         Sorted([] {
             std::vector<double> v(20, 1.0);
             v.resize(40, 2.0);
             return v;
         }()),
         // Values at both ends of their own range: the floored logarithms
         // have a root at small shapes, which the families' checks refuse.
         {"LocationFromExtremes"},
         {"BetaShapesMle", "GammaShapeMle", "CauchyMle both", "LogisticMle both", "WeibullShapeMle both"}},
        {"two values far apart",
         Sorted([] {
             std::vector<double> v(30, 1.0);
             v.resize(33, 1e6);
             return v;
         }()),
         {},
         {"BetaShapesMle"}},
        {"huge magnitudes",
         first(200, [](double p) { return 1e250 * (1 + 9 * p); }),
         {},
         {"BetaShapesMle", "GammaShapeMle", "CauchyMle both", "LogisticMle both", "WeibullShapeMle both",
          "LocationFromExtremes"}},
        {"tiny magnitudes",
         first(200, [](double p) { return 1e-250 * (1 + 9 * p); }),
         {},
         {"BetaShapesMle", "CauchyMle both", "LogisticMle both", "WeibullShapeMle both"}},
        {"huge offset",
         first(200, [](double p) { return 1e12 + p; }),
         {},
         {"CauchyMle both", "LogisticMle both"}},
        {"from 1e-300 to 1e300", first(300, [](double p) { return std::pow(10.0, -300 + 600 * p); }), {}, {}},
        {"n = 1e5",
         first(100000, [](double p) { return -std::log(p); }),
         {},
         {"BetaShapesMle", "GammaShapeMle", "GammaShapeInterval", "CauchyMle both", "LogisticMle both",
          "WeibullShapeMle both", "WeibullShapeMle shape"}},
        {"n = 1e5 heavy tail", first(100000, [](double p) { return 1 / p; }), {}, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        for (const Outcome& o : RunAllSolvers(r.x)) {
            SCOPED_TRACE(o.solver);
            EXPECT_TRUE(o.status == 0 || o.status == 1) << o.status;
            for (double v : o.outputs)
                EXPECT_TRUE(std::isfinite(v)) << v;
            if (std::find(r.mustFail.begin(), r.mustFail.end(), o.solver) != r.mustFail.end()) {
                EXPECT_EQ(o.status, 1);
            }
            if (std::find(r.mustFit.begin(), r.mustFit.end(), o.solver) != r.mustFit.end()) {
                EXPECT_EQ(o.status, 0);
            }
        }
    }
}
