// Fits of the family that drew the data, at the shapes the beta equations
// once refused: the Beta at given end points with a shape near 0.05 (either
// end, the upper one at 0 as the mirror image), and the Pearson Type VI at
// location 0 with shapes 1e4 to 3e5, its scale given and estimated.  The
// data sets and their independent maximum-likelihood fits (40-digit roots of
// the likelihood equations, a golden-section search of the profile over the
// scale) are in data/admitted_fits.txt, written by make_admitted_fits.py.
// Also: a typed Pearson Type VI or Beta with large shapes is a model without
// data, and the automated fitting offers the Pearson Type VI at location 0
// for data it drew.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/AutoFit.h"
#include "core/EngineContext.h"
#include "core/Model.h"
#include "core/ModelCodes.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "families/FamilyKit.h"
#include "tests/support/AutoFitTestKit.h"
#include "tests/support/FamilyTestKit.h"

using namespace kv;
using kv::familytest::SampleOf;

namespace {

struct AdmittedCase {
    std::string name, family;
    double p1 = 0, p2 = 0; // lower and upper end, or location and scale (0: estimated)
    std::vector<double> ref;
    std::vector<double> x;
};

const std::vector<AdmittedCase>& Cases() {
    static const std::vector<AdmittedCase> cases = [] {
        std::vector<AdmittedCase> out;
        std::ifstream in(std::string(KV_TEST_DATA_DIR) + "/admitted_fits.txt");
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream s(line);
            std::string kind;
            s >> kind;
            if (kind == "case") {
                AdmittedCase c;
                s >> c.name >> c.family >> c.p1 >> c.p2;
                out.push_back(c);
            } else if (kind == "ref") {
                double v = 0;
                while (s >> v)
                    out.back().ref.push_back(v);
            } else if (kind == "n") {
                int n = 0;
                s >> n;
                out.back().x.resize(static_cast<std::size_t>(n));
                for (double& v : out.back().x)
                    in >> v;
            }
        }
        return out;
    }();
    return cases;
}

double SumLogLikelihood(uCModel& model, const uCSample& sample) {
    model.LogLikelihood(sample);
    return model.GetMeanLogLikelihood() * sample.m_realCount;
}

} // namespace

TEST(FitsAdmittedModels, BetaShapesAtGivenEndsMatchTheLikelihoodRoots) {
    int seen = 0;
    for (const AdmittedCase& c : Cases()) {
        if (c.family != "beta") continue;
        ++seen;
        SCOPED_TRACE(c.name);
        const uCSample sample = SampleOf(c.x);
        auto model = CreateModel(FamilyCode::Beta);
        int status[kMaxParameters] = {kStatusKnown, kStatusKnown, kStatusEstimate, kStatusEstimate};
        double values[kMaxParameters] = {c.p1, c.p2, 0.0, 0.0};
        ASSERT_EQ(model->Estimate(sample, status, values), FitResult::Fitted);
        // The mean logarithms of 1,000 values in double against 40 digits:
        // 2e-15 seen.
        EXPECT_NEAR(values[2], c.ref[0], 1e-13 * c.ref[0]);
        EXPECT_NEAR(values[3], c.ref[1], 1e-13 * c.ref[1]);
        EXPECT_NEAR(SumLogLikelihood(*model, sample), c.ref[2], 1e-9 * std::fabs(c.ref[2]));
    }
    EXPECT_EQ(seen, 4);
}

TEST(FitsAdmittedModels, PearsonVIAtLocationZeroFitsItsOwnData) {
    int seen = 0;
    for (const bool high : {false, true}) {
        EngineSettings settings = GetEngineSettings();
        settings.highPrecision = high;
        const ScopedEngineSettings scoped(settings);
        for (const AdmittedCase& c : Cases()) {
            if (c.family != "pearson6") continue;
            const bool scaleGiven = c.p2 > 0;
            // Only the search estimates the scale.
            if (!scaleGiven && !high) continue;
            ++seen;
            SCOPED_TRACE(c.name + (high ? " high" : " normal"));
            const uCSample sample = SampleOf(c.x);
            auto model = CreateModel(FamilyCode::PearsonVI);
            int status[kMaxParameters] = {kStatusKnown, scaleGiven ? kStatusKnown : kStatusEstimate,
                                          kStatusEstimate, kStatusEstimate};
            double values[kMaxParameters] = {0.0, c.p2, 0.0, 0.0};
            ASSERT_EQ(model->Estimate(sample, status, values), FitResult::Fitted);
            const double ll = SumLogLikelihood(*model, sample);
            if (scaleGiven) {
                // Shapes of 1e4 to 3e5: the rounding of the mean logarithms times
                // the shape (2.6e-11 seen).
                EXPECT_NEAR(values[2], c.ref[0], 2e-10 * c.ref[0]);
                EXPECT_NEAR(values[3], c.ref[1], 2e-10 * c.ref[1]);
                EXPECT_NEAR(ll, c.ref[2], 1e-9 * std::fabs(c.ref[2]));
            } else {
                // The likelihood rises towards the bracket's end (the gamma
                // limit): within the search's tolerance of the profile's best.
                EXPECT_GE(ll, c.ref[3] - 1e-3) << values[1] << " " << values[2] << " " << values[3];
            }
        }
    }
    EXPECT_EQ(seen, 6);
}

// A model typed without data has no extreme observations whose tail could
// underflow: only what the program cannot compute refuses it.
TEST(FitsAdmittedModels, TypedModelsWithLargeShapesAreAccepted) {
    struct Row {
        int code;
        double v[kMaxParameters];
    } rows[] = {{FamilyCode::PearsonVI, {0, 1, 50, 50}},   {FamilyCode::PearsonVI, {0, 1, 1e4, 1e5}},
                {FamilyCode::PearsonVI, {0, 2, 2e5, 3e5}}, {FamilyCode::PearsonVI, {3, 0.5, 4e6, 60}},
                {FamilyCode::Beta, {0, 1, 50, 50}},        {FamilyCode::Beta, {-1, 0, 2e5, 3e5}},
                {FamilyCode::Beta, {0, 1, 0.05, 2}}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.code << " " << r.v[2] << " " << r.v[3]);
        EXPECT_NE(MakeKnownModel(r.code, r.v), nullptr);
    }
    // Shapes beyond the incomplete beta's range, and a Beta whose probability
    // lies within a rounding of an end, stay refused.
    const double beyond[kMaxParameters] = {0, 1, 5e6, 50};
    EXPECT_EQ(MakeKnownModel(FamilyCode::PearsonVI, beyond), nullptr);
    const double piled[kMaxParameters] = {0, 1, 2, 0.05};
    EXPECT_EQ(MakeKnownModel(FamilyCode::Beta, piled), nullptr);
}

// The automated fitting at lower limit 0 offers the Pearson Type VI at
// location 0 for data it drew, ranked with the families that fit them.
TEST(FitsAdmittedModels, AutomatedFittingOffersPearsonVIAtLocationZero) {
    for (const bool high : {false, true}) {
        EngineSettings settings = GetEngineSettings();
        settings.highPrecision = high;
        const ScopedEngineSettings scoped(settings);
        for (const AdmittedCase& c : Cases()) {
            if (c.name != "pearson6_1e4_1e5_scale_given") continue;
            SCOPED_TRACE(high ? "high" : "normal");
            uCSample sample = SampleOf(c.x);
            const autofittest::FitRun run = autofittest::FitKind(sample, FIT_NONNEGATIVE_ZERO, 0.0);
            double best = 1e99, pearson = -1;
            for (const auto& m : run.models) {
                best = std::min(best, m->GetADStatistic());
                if (m->GetFamilyCode() == FamilyCode::PearsonVI) pearson = m->GetADStatistic();
            }
            ASSERT_GE(pearson, 0.0) << "no Pearson Type VI at location 0";
            EXPECT_LT(pearson, best + 0.5);
        }
    }
}
