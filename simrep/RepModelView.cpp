#include "simrep/RepModelView.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/ModelFactory.h"

namespace kv {
namespace {
int CopyValues(const std::vector<double>& from, double values[kMaxParameters]) {
    const int n = std::min(static_cast<int>(from.size()), kMaxParameters);
    for (int i = 0; i < kMaxParameters; ++i)
        values[i] = i < n ? from[size_t(i)] : 0.0;
    return n;
}
} // namespace

std::array<double, kMaxParameters> RepModelView::ParameterArray(RepParameterForm form) const {
    std::array<double, kMaxParameters> v{};
    Parameters(form, v.data());
    return v;
}

double RepModelView::QuartileScale() const {
    const std::span<const double> x = PointValues(), P = PointProbabilities();
    double lower = NAN, upper = NAN;
    if (!x.empty() && P.size() == x.size()) {
        // The points' quartiles: the first point whose cumulative
        // probability reaches each (a step or a line between points alike
        // for a scale).
        const auto at = [&](double q) {
            for (size_t j = 0; j < x.size(); ++j)
                if (P[j] >= q) return x[j];
            return x.back();
        };
        lower = at(0.25);
        upper = at(0.75);
        if (!(upper > lower)) {
            lower = x.front();
            upper = x.back();
        }
    } else {
        lower = QuartileOf(0.25);
        upper = QuartileOf(0.75);
    }
    // 2 Phi^-1(3/4): the interquartile range of the standard normal.
    constexpr double kNormalQuartileRange = 1.3489795003921634;
    const double scale = (upper - lower) / kNormalQuartileRange;
    return scale > 0.0 && std::isfinite(scale) ? scale : 0.0;
}

RepHolds RepModelView::Holds() const {
    RepHolds holds;
    const int category = Category();
    if (category < 2 || category > 4 || !PointValues().empty()) return holds;
    const double scale = QuartileScale();
    std::unique_ptr<uCModel> model = CreateModel(FamilyCode());
    if (!(scale > 0.0) || !model) return holds;
    double values[kMaxParameters] = {};
    const int count = Parameters(kStoredForm, values);
    constexpr double kAt[] = {0.25, 0.5, 0.75};
    const auto quartiles = [&](const double v[kMaxParameters], double q[3]) {
        int status[kMaxParameters];
        double copy[kMaxParameters];
        for (int i = 0; i < kMaxParameters; ++i) {
            status[i] = kStatusKnown;
            copy[i] = v[i];
        }
        model->SetParameters(status, copy);
        for (int k = 0; k < 3; ++k) {
            q[k] = model->Quantile(kAt[k]);
            if (!std::isfinite(q[k])) return false;
        }
        return true;
    };
    double base[3];
    if (!quartiles(values, base)) return holds;
    // One parameter at a time, by a relative step small enough for the
    // model to move in proportion and large enough to stand above the
    // quantiles' own rounding.
    constexpr double kStep = 1e-7;
    constexpr double kHeldToScale = 1e-6;
    double most = 0.0;
    for (int i = 0; i < count; ++i) {
        if (values[i] == 0.0 || !std::isfinite(values[i])) continue;
        double moved[kMaxParameters];
        std::copy(values, values + kMaxParameters, moved);
        moved[i] *= 1.0 + kStep;
        double q[3];
        if (!quartiles(moved, q)) continue;
        const double shift = moved[i] - values[i];
        double farthest = 0.0; // of the quartiles, per unit of the parameter
        bool location = true;
        for (int k = 0; k < 3; ++k) {
            farthest = std::max(farthest, std::fabs(q[k] - base[k]) / std::fabs(shift));
            location = location && std::fabs(q[k] - base[k] - shift) <= 1e-3 * std::fabs(shift);
        }
        if (farthest > 0.0 && std::isfinite(farthest) && holds.count < kMaxParameters) {
            holds.value[size_t(holds.count)] = values[i];
            holds.allowed[size_t(holds.count)] = kHeldToScale * scale / farthest;
            ++holds.count;
        }
        // A location moves the model as far as itself: the resolution holds
        // it, at its own size however far from zero it lies.
        if (!location) most = std::max(most, farthest * std::fabs(values[i]) / scale);
    }
    holds.relative = most > 0.0 && std::isfinite(most) ? kHeldToScale / most : 0.0;
    return holds;
}

double RepModelData::QuartileOf(double p) const {
    std::unique_ptr<uCModel> m = CreateModel(familyCode);
    if (!m) return NAN;
    int status[kMaxParameters] = {};
    double values[kMaxParameters] = {};
    for (int i = 0; i < kMaxParameters; ++i) {
        status[i] = kStatusKnown;
        values[i] = static_cast<size_t>(i) < stored.size() ? stored[static_cast<size_t>(i)] : 0.0;
    }
    m->SetParameters(status, values);
    return m->Quantile(p);
}

int ModelView::Parameters(RepParameterForm form, double values[kMaxParameters]) const {
    int status[kMaxParameters] = {};
    double got[kMaxParameters] = {};
    int count = 0;
    m_model.GetParameters(&count, status, got, form == kNaturalForm ? 1 : 0);
    count = std::clamp(count, 0, kMaxParameters);
    for (int i = 0; i < kMaxParameters; ++i)
        values[i] = i < count ? got[i] : 0.0;
    return count;
}

bool ModelView::WithoutSpread() const {
    // The continuous families (categories 2 to 4); a discrete or empirical
    // model may put all its mass on one value and still be sound.
    const int category = Category();
    if (category < 2 || category > 4) return false;
    // A quartile beyond the doubles is infinite (core/FarPercentiles.h) and
    // still a value: only a NaN, or no spread between them, counts.
    const double lower = m_model.Quantile(0.25);
    const double upper = m_model.Quantile(0.75);
    return !(upper > lower);
}

int ModelView::DescriptorCount() const {
    int count = 0;
    ParameterDescriptor d[kMaxParameters];
    m_model.ParameterInfo(&count, d);
    return count;
}

int RepModelData::Parameters(RepParameterForm form, double values[kMaxParameters]) const {
    return CopyValues(form == kNaturalForm && !natural.empty() ? natural : stored, values);
}

int RepModelData::DescriptorCount() const {
    return descriptorCount >= 0 ? descriptorCount : static_cast<int>(stored.size());
}

} // namespace kv
