// What the automated fitting says of the families it leaves out, on counts of
// mean 1e9 (where the Geometric and the Negative Binomial put probability
// beyond the largest count held and the Binomial needs a variance below the
// mean): every visited family that is not added is named with its cause,
// and the causes are true of the data and the models.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/AutoFit.h"
#include "core/EngineContext.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "platform/StringTable.h"
#include "tests/support/AutoFitTestKit.h"

using namespace kv;

namespace {

namespace FC = FamilyCode;

// 1,000 counts about 1e9 with a standard deviation near 3e8: a fixed
// pattern of normal scores (the quantiles at the plotting positions, by a
// rational approximation good to 5e-4, as the data need no more).
std::vector<double> CountsNearOneBillion() {
    std::vector<double> x;
    const int n = 1000;
    for (int i = 0; i < n; ++i) {
        const double p = (i + 0.5) / n;
        const double q = p < 0.5 ? p : 1.0 - p;
        const double t = std::sqrt(-2.0 * std::log(q));
        const double z = t - (2.515517 + 0.802853 * t + 0.010328 * t * t) /
                                 (1.0 + 1.432788 * t + 0.189269 * t * t + 0.001308 * t * t * t);
        x.push_back(std::floor(1e9 + 3e8 * (p < 0.5 ? -z : z)));
    }
    return x;
}

const LeftOutFamily* Find(const LeftOutFamilies& list, int code) {
    for (const LeftOutFamily& f : list)
        if (f.familyCode == code) return &f;
    return nullptr;
}

} // namespace

TEST(AutoFitAdmittedModels, CountsOfMeanOneBillionNameEveryFamilyLeftOutWithItsCause) {
    const std::vector<double> x = CountsNearOneBillion();
    uCSample sample(x.data(), static_cast<int>(x.size()));
    ASSERT_FALSE(sample.m_bContinuous);
    const AutoFitPass passes[] = {{FIT_DISCRETE, kNoTailCheck}};
    ModelList models, added;
    NullProgress progress;
    double smallestAD = 1e99;
    LeftOutFamilies leftOut;
    FitCandidatePasses(passes, models, sample, progress, added, 0, 0.0, 1.0, &smallestAD, &leftOut);

    // Every candidate is either added or named.
    const auto candidates = autofittest::AvailableCandidates(FIT_DISCRETE);
    EXPECT_EQ(added.size() + leftOut.size(), candidates.size());
    for (const auto& m : added)
        EXPECT_EQ(Find(leftOut, m->GetFamilyCode()), nullptr) << m->GetFamilyCode();
    for (const LeftOutFamily& f : leftOut)
        EXPECT_FALSE(LeftOutReasonText(f).empty()) << f.familyCode;

    // The Geometric's maximum-likelihood p = 1/(mean + 1) leaves
    // (1 - p)^2147483647 of its probability beyond the largest count held,
    // about e^-2.1: far above 1e-10.
    const LeftOutFamily* geometric = Find(leftOut, FC::Geometric);
    ASSERT_NE(geometric, nullptr);
    EXPECT_EQ(geometric->reason, kMassBeyondCountsReason);
    const double p = 1.0 / (sample.m_mean + 1.0);
    EXPECT_GT(std::exp(2147483647.0 * std::log1p(-p)), 0.1);

    // The Negative Binomial's fit (s = 10 or so, mean 1e9) likewise.
    const LeftOutFamily* negative = Find(leftOut, FC::NegativeBinomial);
    ASSERT_NE(negative, nullptr);
    EXPECT_EQ(negative->reason, kMassBeyondCountsReason);

    // The Binomial needs a variance below the mean; these data have about 9e16.
    const LeftOutFamily* binomial = Find(leftOut, FC::Binomial);
    ASSERT_NE(binomial, nullptr);
    EXPECT_GT(sample.m_variance, sample.m_mean);
    EXPECT_EQ(binomial->reason, 90703_sid);

    // The Bernoulli takes only 0 and 1.
    const LeftOutFamily* bernoulli = Find(leftOut, FC::Bernoulli);
    ASSERT_NE(bernoulli, nullptr);
    EXPECT_EQ(bernoulli->reason, 90702_sid);

    // Fitted by hand, the Geometric tells the same cause, not numerical
    // difficulties.
    auto hand = CreateModel(FC::Geometric);
    int status[kMaxParameters] = {kStatusEstimate};
    double values[kMaxParameters] = {};
    const int result = hand->Estimate(sample, status, values);
    EXPECT_EQ(result, FitResult::NumericallyDifficult);
    EXPECT_EQ(FitRefusalReason(*hand, result), kMassBeyondCountsReason);
}

// Continuous data fitted with a required variance and fitting limits: the
// families without one, and those putting probability below the limit, are
// named with that cause.
TEST(AutoFitAdmittedModels, MomentAndLimitCausesAreNamed) {
    std::vector<double> x;
    for (int i = 1; i <= 200; ++i)
        x.push_back(1.0 + 9.0 * i / 201.0);
    uCSample sample(x.data(), static_cast<int>(x.size()));
    const AutoFitPass passes[] = {{FIT_UNBOUNDED, 0}};
    ModelList models, added;
    NullProgress progress;
    double smallestAD = 1e99;
    LeftOutFamilies leftOut;
    FitCandidatePasses(passes, models, sample, progress, added, 2, 0.5, 1.1e99, &smallestAD, &leftOut);
    const LeftOutFamily* cauchy = Find(leftOut, FC::Cauchy);
    ASSERT_NE(cauchy, nullptr);
    EXPECT_EQ(cauchy->reason, 90713_sid);
    // The Normal fitted to these data, N(5.5, 2.6), puts about 2.8 % below 0.5.
    const LeftOutFamily* normal = Find(leftOut, FC::Normal);
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(normal->reason, 90719_sid);
    EXPECT_EQ(LeftOutReasonText(*normal), "The fitted model puts probability outside the fitting limits.");
}

// Positive data fitted at location 0 and with the location estimated, as the
// automated fitting of data bounded below runs them: a family left out is
// named by its fit ("Pareto" at location 0, "Pareto(E)" with the location
// estimated), never by the name of a fit that was added, and the Pareto at
// location 0 is told why it has no model rather than that the data do not
// allow an estimate, while its fit with the location estimated is added.
TEST(AutoFitFarRoads, LeftOutFamiliesNameTheirFitAndTheParetoItsCause) {
    std::vector<double> x;
    const int n = 300;
    for (int i = 0; i < n; ++i)
        x.push_back(2.0 * std::pow(1.0 - (i + 0.5) / n, -1.0 / 3.0)); // Pareto(2, 3) quantiles
    uCSample sample(x.data(), n);
    const AutoFitPass passes[] = {{FIT_NONNEGATIVE_ZERO, kNoTailCheck},
                                  {FIT_NONNEGATIVE_ESTIMATED, kNoTailCheck}};
    ModelList models, added;
    NullProgress progress;
    double smallestAD = 1e99;
    LeftOutFamilies leftOut;
    FitCandidatePasses(passes, models, sample, progress, added, 0, 0.0, 1.1e99, &smallestAD, &leftOut);

    std::vector<std::string> addedNames;
    for (const auto& m : added)
        addedNames.push_back(m->FitName());
    EXPECT_NE(std::find(addedNames.begin(), addedNames.end(), "Pareto(E)"), addedNames.end());
    for (const LeftOutFamily& f : leftOut) {
        EXPECT_EQ(std::find(addedNames.begin(), addedNames.end(), LeftOutName(f)), addedNames.end())
            << LeftOutLine(f);
        EXPECT_EQ(LeftOutName(f).rfind(FamilyName(f.familyCode), 0), 0u) << LeftOutLine(f);
    }
    // One family in both passes reads as two fits.
    for (size_t a = 0; a < leftOut.size(); ++a)
        for (size_t b = a + 1; b < leftOut.size(); ++b)
            EXPECT_NE(LeftOutName(leftOut[a]), LeftOutName(leftOut[b]));
    const auto pareto = std::find_if(leftOut.begin(), leftOut.end(),
                                     [](const LeftOutFamily& f) { return f.familyCode == FC::Pareto; });
    ASSERT_NE(pareto, leftOut.end());
    EXPECT_EQ(LeftOutLine(*pareto), "Pareto: A Pareto's lower end must lie above 0.");

    // What the results drop: an entry whose fit a listed model stands for.
    LeftOutFamilies told = {{FC::Pareto, 90717_sid, {}, "Pareto(E)"}, *pareto, *pareto};
    DropLeftOutFits(told, added);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(LeftOutName(told[0]), "Pareto");
}

// Data near 1e6 fitted at location 0: the Pearson Type V there needs a shape
// near 3e10 (the reciprocals' mean^2/var, computed here), beyond the 1e8 its
// likelihood carries, and is named with that cause, not with numerical
// difficulties; so is the gamma.
TEST(AutoFitSoundFits, AFamilyRefusedByItsCheckIsNamedWithItsCause) {
    std::vector<double> x;
    for (int i = 0; i < 200; ++i)
        x.push_back(1e6 + double(i % 20) - 9.5);
    double m = 0.0, v = 0.0;
    for (double d : x)
        m += 1.0 / d;
    m /= double(x.size());
    for (double d : x)
        v += (1.0 / d - m) * (1.0 / d - m);
    v /= double(x.size());
    ASSERT_GT(m * m / v, 1e8);
    uCSample sample(x.data(), static_cast<int>(x.size()));
    const AutoFitPass passes[] = {{FIT_NONNEGATIVE_ZERO, kNoTailCheck}};
    for (const bool high : {false, true}) {
        SCOPED_TRACE(high ? "High precision" : "Normal precision");
        EngineSettings es = GetEngineSettings();
        es.highPrecision = high;
        const ScopedEngineSettings scoped(es);
        ModelList models, added;
        NullProgress progress;
        double smallestAD = 1e99;
        LeftOutFamilies leftOut;
        FitCandidatePasses(passes, models, sample, progress, added, 0, 0.0, 1.1e99, &smallestAD, &leftOut);
        for (const int code : {FC::PearsonV, FC::Gamma}) {
            const LeftOutFamily* f = Find(leftOut, code);
            ASSERT_NE(f, nullptr) << code;
            EXPECT_EQ(f->reason, kShapeBeyondDigitsReason) << LeftOutLine(*f);
            EXPECT_EQ(LeftOutLine(*f), FamilyName(code) + ": " + LoadString(kShapeBeyondDigitsReason));
        }
    }
}
