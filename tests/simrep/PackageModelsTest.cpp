// The four package classes over real models: what a package's generator
// means by its arguments (as the package documents it: a mean, a shape and a
// scale, a mean and a standard deviation) must give back the model's own
// mean and variance, computed by the family.  This checks that each row reads
// the right values of the family's parameter list, independently of the
// expected texts of the golden tables.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "PackageGoldenKit.h"

using namespace kv;
using namespace kv::simreptest;

namespace {
namespace fc = FamilyCode;

std::unique_ptr<uCModel> RealModel(int code, std::vector<double> values) {
    auto m = CreateModel(code);
    if (!m) return m;
    int status[kMaxParameters] = {3, 3, 3, 3};
    double v[kMaxParameters] = {};
    for (size_t i = 0; i < values.size() && i < kMaxParameters; ++i)
        v[i] = values[i];
    m->SetParameters(status, v);
    return m;
}

struct MeanVar {
    double mean, var;
};
using Meaning = std::function<MeanVar(const std::vector<double>& p)>;

// Generators by what their arguments mean.
MeanVar MeanOnly(double mean) {
    return {mean, mean * mean}; // exponential
}
MeanVar GammaShapeScale(double shape, double scale) {
    return {shape * scale, shape * scale * scale};
}
MeanVar WeibullShapeScale(double shape, double scale) {
    const double g1 = std::tgamma(1 + 1 / shape), g2 = std::tgamma(1 + 2 / shape);
    return {scale * g1, scale * scale * (g2 - g1 * g1)};
}
MeanVar MeanSd(double mean, double sd) {
    return {mean, sd * sd};
}
// 1 / Gamma(shape, scale 1/b) is a Pearson Type V of shape k and scale b.
MeanVar PearsonVShapeScale(double shape, double scale) {
    const double m = scale / (shape - 1);
    return {m, m * m / (shape - 2)};
}

struct Case {
    int number;
    int code;
    Meaning meaning; // over the values the class filled, in template order
};
} // namespace

TEST(PackageModels, GeneratorsGiveBackTheModelsMoments) {
    const std::vector<Case> cases = {
        // Arena: EXPO(Mean), GAMM(Beta scale, Alpha shape), WEIB(Beta scale, Alpha shape),
        // LOGN(LogMean, LogStd), NORM(Mean, StdDev), 1./GAMM(1/scale, shape).
        {1, fc::Exponential, [](auto& p) { return MeanOnly(p[0]); }},
        {1, fc::Gamma, [](auto& p) { return GammaShapeScale(p[1], p[0]); }},
        {1, fc::Erlang, [](auto& p) { return GammaShapeScale(p[1], p[0]); }},
        {1, fc::Weibull, [](auto& p) { return WeibullShapeScale(p[1], p[0]); }},
        {1, fc::Lognormal, [](auto& p) { return MeanSd(p[0], p[1]); }},
        {1, fc::Normal, [](auto& p) { return MeanSd(p[0], p[1]); }},
        {1, fc::PearsonV, [](auto& p) { return PearsonVShapeScale(p[1], 1 / p[0]); }},
        // ProModel: E(mean), G(shape, scale), W(shape, scale), L(mean, sd), N(mean, sd), P5(shape, scale).
        {11, fc::Exponential, [](auto& p) { return MeanOnly(p[0]); }},
        {11, fc::Gamma, [](auto& p) { return GammaShapeScale(p[0], p[1]); }},
        {11, fc::Erlang, [](auto& p) { return GammaShapeScale(p[0], p[1]); }},
        {11, fc::Weibull, [](auto& p) { return WeibullShapeScale(p[0], p[1]); }},
        {11, fc::Lognormal, [](auto& p) { return MeanSd(p[0], p[1]); }},
        {11, fc::Normal, [](auto& p) { return MeanSd(p[0], p[1]); }},
        {11, fc::PearsonV, [](auto& p) { return PearsonVShapeScale(p[0], p[1]); }},
        // SIMUL8: Average; Alpha shape and Beta scale; Average and K; Average and Std Dev.
        {15, fc::Exponential, [](auto& p) { return MeanOnly(p[0]); }},
        {15, fc::Gamma, [](auto& p) { return GammaShapeScale(p[0], p[1]); }},
        {15, fc::Erlang, [](auto& p) { return GammaShapeScale(p[1], p[0] / p[1]); }},
        {15, fc::Weibull, [](auto& p) { return WeibullShapeScale(p[0], p[1]); }},
        {15, fc::Lognormal, [](auto& p) { return MeanSd(p[0], p[1]); }},
        {15, fc::Normal, [](auto& p) { return MeanSd(p[0], p[1]); }},
        {15, fc::PearsonV, [](auto& p) { return PearsonVShapeScale(p[0], p[1]); }},
        // WITNESS: NEGEXP(mean), GAMMA(shape, scale), WEIBULL(shape, scale), LOGNORML(mean, sd),
        // NORMAL(mean, sd), 1./GAMMA(shape, 1/scale).
        {17, fc::Exponential, [](auto& p) { return MeanOnly(p[0]); }},
        {17, fc::Gamma, [](auto& p) { return GammaShapeScale(p[0], p[1]); }},
        {17, fc::Erlang, [](auto& p) { return GammaShapeScale(p[0], p[1]); }},
        {17, fc::Weibull, [](auto& p) { return WeibullShapeScale(p[0], p[1]); }},
        {17, fc::Lognormal, [](auto& p) { return MeanSd(p[0], p[1]); }},
        {17, fc::Normal, [](auto& p) { return MeanSd(p[0], p[1]); }},
        {17, fc::PearsonV, [](auto& p) { return PearsonVShapeScale(p[0], 1 / p[1]); }},
    };
    const std::vector<std::vector<double>> parameterSets = {
        {0.0, 2.0, 3.5}, {1.5, 0.7, 4.0}, {-2.0, 1.3, 2.6}};
    int checked = 0;
    for (const Case& c : cases) {
        for (std::vector<double> values : parameterSets) {
            if (c.code == fc::Erlang) values[2] = std::round(values[2]);
            if (c.code == fc::Lognormal) values[2] /= 8; // a modest log-scale spread
            if (c.code == fc::Normal) values.resize(2);
            if (c.code == fc::Exponential) values.resize(2);
            SCOPED_TRACE(std::to_string(c.number) + " / " + std::to_string(c.code) + " / " +
                         RepRealText(values[0], -1));
            auto model = RealModel(c.code, values);
            ASSERT_TRUE(model);
            int flags[4];
            double moments[4];
            model->Moments(flags, moments);
            ASSERT_EQ(flags[0], 0);
            ASSERT_EQ(flags[1], 0);
            auto rep = CreateRepresentation(c.number);
            ASSERT_EQ(rep->RepresentModel(ModelView(*model)), RepResult::Built);
            const std::vector<double> filled(rep->m_params.begin(),
                                             rep->m_params.begin() + rep->FilledParamCount());
            const MeanVar mv = c.meaning(filled);
            // Category 3 adds the location (in front, as an argument or as a Fixed part);
            // the normal's mean is its location.
            const double location = c.code / 100 == 3 ? values[0] : 0.0;
            EXPECT_NEAR(mv.mean + location, moments[0], 1e-12 * (1 + std::fabs(moments[0])));
            EXPECT_NEAR(mv.var, moments[1], 1e-11 * moments[1]);
            ++checked;
        }
    }
    EXPECT_EQ(checked, 84);
}

// Every real family of this build through the four packages: the same answer
// and the same table as for its values handed in directly.  (The chi-square
// takes the gamma's stored list: location, scale 2, shape df / 2.)
TEST(PackageModels, RealModelsAsTheirValues) {
    const std::vector<std::pair<int, std::vector<double>>> models = {
        {fc::Erlang, {0, 2, 3}},        {fc::Exponential, {1, 3}},
        {fc::Gamma, {1, 2, 3}},         {fc::InvertedWeibull, {0, 2, 3}},
        {fc::Lognormal, {0.5, 1, 0.5}}, {fc::PearsonV, {0, 2, 3}},
        {fc::Rayleigh, {0, 2}},         {fc::Weibull, {1, 2, 3}},
        {fc::ChiSquare, {0, 2, 2.5}},   {fc::ExtremeValueA, {1, 2}},
        {fc::ExtremeValueB, {1, 2}},    {fc::Laplace, {1, 2}},
        {fc::Logistic, {1, 2}},         {fc::Normal, {1, 2}},
        {fc::StudentT, {4.6}},          {fc::Error, {1, 2}},
        {fc::Cauchy, {1, 2}},
    };
    for (int number : {1, 11, 15, 17}) {
        for (const auto& [code, values] : models) {
            SCOPED_TRACE(std::to_string(number) + " / " + std::to_string(code));
            auto model = RealModel(code, values);
            ASSERT_TRUE(model);
            model->SetNumber(3);
            const ModelView view(*model);
            RepModelData data(code, {}, view.DisplayName());
            const auto stored = view.ParameterArray(kStoredForm);
            double tmp[kMaxParameters];
            data.stored.assign(stored.begin(), stored.begin() + view.Parameters(kStoredForm, tmp));
            auto a = CreateRepresentation(number);
            auto b = CreateRepresentation(number);
            const int code1 = a->RepresentModel(view);
            ASSERT_EQ(code1, b->RepresentModel(data));
            if (code1 != RepResult::Built) continue;
            EXPECT_EQ(WrittenRows(*a), WrittenRows(*b));
        }
    }
}
