// The conformance suite of the discrete families: one table of parameter
// sets (data/discrete_reference.txt, SciPy's values at whole numbers) and the
// identities every discrete model keeps: masses, F and S at whole numbers
// within 1e-12 absolute of SciPy; the masses sum to 1; F is the sum of the
// masses and a step function; Q(F(k)) = k; the moments equal the sums over
// the masses (and SciPy's); variates pass a chi-square test at a fixed seed;
// the archive round trip is exact.

#include <gtest/gtest.h>

#include <boost/math/distributions/chi_squared.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Random.h"
#include "tests/families/DiscreteReference.h"
#include "tests/families/ReloadKit.h"
#include "tests/support/FamilyTestKit.h"

using namespace kv;
using kv::discretetest::Reference;
using kv::discretetest::ReferenceRow;

namespace {

constexpr double kAbsolute = 1e-12;

std::unique_ptr<uCModel> MakeModel(const ReferenceRow& row) {
    return familytest::Make(row.code, row.stored);
}

// The whole numbers that carry the mass: from the lower end until the masses
// past the mode stop counting (or the upper end).
std::vector<double> MassPoints(const uCModel& m) {
    SupportRange s;
    m.Support(&s);
    std::vector<double> k;
    double sum = 0.0, peak = 0.0;
    for (double j = s.lower; j <= s.upper && k.size() < 2'000'000; j += 1.0) {
        const double f = m.Density(j);
        k.push_back(j);
        sum += f;
        peak = std::max(peak, f);
        if (f < peak && f < 1e-20 * sum) break;
    }
    return k;
}

} // namespace
namespace kv::discretetest {
void PrintTo(const ReferenceRow& row, std::ostream* os) {
    *os << row.label;
}
} // namespace kv::discretetest
namespace {

class DiscreteConformance : public ::testing::TestWithParam<ReferenceRow> {
protected:
    void SetUp() override {
        model = MakeModel(GetParam());
        ASSERT_NE(model, nullptr) << "CreateModel(" << GetParam().code << ")";
    }
    std::unique_ptr<uCModel> model;
};

TEST_P(DiscreteConformance, PointValuesMatchSciPy) {
    for (const auto& p : GetParam().points) {
        SCOPED_TRACE(testing::Message() << "k = " << p.k);
        EXPECT_NEAR(model->Density(p.k), p.pmf, kAbsolute);
        EXPECT_NEAR(model->Distribution(p.k), p.cdf, kAbsolute);
        EXPECT_NEAR(model->Survival(p.k), p.sf, kAbsolute);
        // Where the mass is representable, also relatively.
        // (SciPy forms the Poisson mass from k ln lambda - ln k! - lambda,
        // which loses about 1e-11 relative at lambda = 10^4.)
        if (p.pmf > 1e-290) {
            EXPECT_NEAR(model->Density(p.k), p.pmf, 1e-9 * p.pmf);
        }
    }
}

TEST_P(DiscreteConformance, MassesSumToOneAndFormTheDistributionFunction) {
    const std::vector<double> k = MassPoints(*model);
    // F at about 400 of the whole numbers (every one on short supports).
    const size_t stride = std::max<size_t>(1, k.size() / 400);
    double cum = 0.0;
    for (size_t i = 0; i < k.size(); ++i) {
        const double j = k[i];
        cum += model->Density(j);
        if (i % stride != 0 && i + 1 != k.size()) continue;
        ASSERT_NEAR(model->Distribution(j), cum, 1e-12) << j;
        // A step function: constant up to the next whole number.
        EXPECT_EQ(model->Distribution(j + 0.5), model->Distribution(j)) << j;
        EXPECT_NEAR(model->Survival(j), 1.0 - model->Distribution(j), 2e-15) << j;
        EXPECT_EQ(model->Density(j + 0.5), 0.0);
    }
    EXPECT_NEAR(cum, 1.0, 1e-12);
    SupportRange s;
    model->Support(&s);
    EXPECT_EQ(model->Distribution(s.lower - 1.0), 0.0);
    EXPECT_EQ(model->Survival(s.lower - 1.0), 1.0);
    EXPECT_EQ(model->Distribution(1e100), 1.0);
    EXPECT_EQ(model->Survival(1e100), 0.0);
    EXPECT_EQ(model->Density(s.lower - 1.0), 0.0);
}

TEST_P(DiscreteConformance, QuantilesInvertTheDistributionFunction) {
    const std::vector<double> points = MassPoints(*model);
    const size_t stride = std::max<size_t>(1, points.size() / 150);
    for (size_t i = 0; i < points.size(); i += stride) {
        const double k = points[i];
        // Where the mass moves F (and S) by more than rounding.
        if (model->Density(k) < 1e-13) continue;
        const double F = model->Distribution(k), S = model->Survival(k);
        EXPECT_EQ(model->Quantile(F), k);
        EXPECT_EQ(model->UpperQuantile(S), k);
        // Half-way into the next step lands on the next whole number.
        const double next = model->Density(k + 1.0);
        if (next >= 1e-13 && F + next / 2 < 1.0) {
            EXPECT_EQ(model->Quantile(F + next / 2), k + 1.0) << k;
        }
    }
    SupportRange s;
    model->Support(&s);
    EXPECT_EQ(model->Quantile(0.0), s.lower);
    EXPECT_EQ(model->UpperQuantile(1.0), s.lower);
    // The largest value: the upper end, for the hypergeometric min(n, K).
    double top = s.upperIncluded ? s.upper : kUnbounded;
    if (GetParam().code == FamilyCode::Hypergeometric)
        top = std::min(GetParam().stored[1], GetParam().stored[2]);
    EXPECT_EQ(model->Quantile(1.0), top);
    EXPECT_EQ(model->UpperQuantile(0.0), top);
}

TEST_P(DiscreteConformance, MomentsEqualTheSumsOverTheMasses) {
    int flags[4] = {-1, -1, -1, -1};
    double values[4] = {};
    model->Moments(flags, values);
    const std::vector<double> k = MassPoints(*model);
    double mean = 0.0;
    for (double j : k)
        mean += j * model->Density(j);
    double c[5] = {};
    for (double j : k)
        for (int r = 2; r <= 4; ++r)
            c[r] += std::pow(j - mean, r) * model->Density(j);
    const double sum[4] = {mean, c[2], c[3] / std::pow(c[2], 1.5), c[4] / (c[2] * c[2]) - 3.0};
    const double* scipy = GetParam().moments;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(testing::Message() << "moment " << i);
        if (flags[i] != kMomentGiven) {
            // Only a degenerate shape leaves a moment out.
            EXPECT_TRUE(!std::isfinite(scipy[i]) || c[2] == 0.0);
            continue;
        }
        const double scale = i < 2 ? std::fabs(sum[i]) + 1.0 : 1.0;
        EXPECT_NEAR(values[i], sum[i], 1e-9 * scale);
        EXPECT_NEAR(values[i], scipy[i], 1e-10 * scale);
    }
}

TEST_P(DiscreteConformance, VariatesPassAChiSquareTest) {
    ResetProgramRandomStreams();
    SetStreamSeed(23, 987654321);
    const int n = 4000;
    std::vector<double> x(n);
    model->GenerateVariates(n, x.data(), 23);
    SupportRange s;
    model->Support(&s);
    for (double v : x) {
        ASSERT_TRUE(std::isfinite(v));
        ASSERT_EQ(v, std::floor(v));
        ASSERT_GE(v, s.lower);
        ASSERT_LE(v, s.upper);
    }
    std::sort(x.begin(), x.end());
    // Cells of consecutive whole numbers, each closed once it expects 20
    // variates; the last one takes the upper tail.
    const std::vector<double> k = MassPoints(*model);
    std::vector<double> expected, observed;
    double e = 0.0;
    size_t next = 0;
    for (size_t i = 0; i < k.size(); ++i) {
        e += n * model->Density(k[i]);
        const bool last = i + 1 == k.size();
        if (e < 20.0 && !last) continue;
        double o = 0.0;
        while (next < x.size() && (last || x[next] <= k[i])) {
            ++o;
            ++next;
        }
        expected.push_back(last ? n * model->Survival(k[i] - 1.0) : e);
        observed.push_back(o);
        e = 0.0;
    }
    // A cell short of 20 at the end joins the one before.
    if (expected.size() > 1 && expected.back() < 20.0) {
        expected[expected.size() - 2] += expected.back();
        observed[observed.size() - 2] += observed.back();
        expected.pop_back();
        observed.pop_back();
    }
    if (expected.size() < 2) {
        EXPECT_EQ(observed[0], n);
        return;
    }
    double chi = 0.0;
    for (size_t i = 0; i < expected.size(); ++i)
        chi += (observed[i] - expected[i]) * (observed[i] - expected[i]) / expected[i];
    const boost::math::chi_squared_distribution<double> ref(static_cast<double>(expected.size() - 1));
    EXPECT_LT(chi, boost::math::quantile(ref, 0.999)) << expected.size() << " cells";
}

TEST_P(DiscreteConformance, ArchiveRoundTrip) {
    model->SetNumber(5);
    const std::unique_ptr<uCModel> loaded = familytest::Reloaded(*model);
    ASSERT_NE(loaded, nullptr);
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
    for (const auto& p : GetParam().points)
        EXPECT_EQ(loaded->Distribution(p.k), model->Distribution(p.k));
}

TEST_P(DiscreteConformance, ShapeSupportAndTheDiscretePattern) {
    int count = -7;
    DensityPiece pieces[kMaxDensityPieces];
    model->DensityShape(&count, pieces);
    if (GetParam().code == FamilyCode::Hypergeometric) {
        EXPECT_EQ(count, 0);
    } else {
        ASSERT_GE(count, 2);
        EXPECT_EQ(pieces[0].from, -2147483646.0);
        EXPECT_EQ(pieces[count - 1].to, 2147483646.0);
        for (int i = 0; i < count; ++i) {
            const DensityPiece& p = pieces[i];
            if (i > 0) {
                EXPECT_EQ(p.from, pieces[i - 1].to);
            }
            if (p.kind == kPieceZero) continue;
            // The peak is a whole number and the true largest mass.
            const double at = p.kind == kPieceIncreasing ? p.to : p.from;
            EXPECT_EQ(at, std::floor(at));
            EXPECT_EQ(p.largest, model->Density(at));
            // (Two whole numbers share the peak when the mode formula lands
            // on a whole number: equal within rounding.)
            const double tie = 1.0 + 1e-13;
            if (p.kind == kPieceIncreasing && at > p.from) {
                EXPECT_LE(model->Density(at - 1.0), p.largest * tie);
            }
            EXPECT_LE(model->Density(at + 1.0), p.largest * tie);
        }
    }
    // No quantile vectors for plots, no tables of critical values.
    double out[3] = {-5.0, -5.0, -5.0};
    const double x[3] = {0.0, 1.0, 2.0};
    EXPECT_EQ(model->DensityVector(x, out, 3), 1.0);
    EXPECT_EQ(out[0], -5.0);
    CriticalValueTable t;
    t.status = 9;
    model->AndersonDarlingCriticalValues(50, &t);
    EXPECT_EQ(t.rowCount, -1);
    EXPECT_EQ(t.status, 9);
    t.rowCount = 0;
    model->KolmogorovSmirnovCriticalValues(50, &t);
    EXPECT_EQ(t.rowCount, -1);
}

std::string RowName(const testing::TestParamInfo<ReferenceRow>& info) {
    return info.param.label;
}

INSTANTIATE_TEST_SUITE_P(Families, DiscreteConformance, testing::ValuesIn(Reference().rows), RowName);

} // namespace
