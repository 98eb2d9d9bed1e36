#include "taskmachine/TaskTimeRules.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "core/DistributionFunctions.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "platform/NumberText.h"

namespace kv {
namespace {

// The Weibull shape equation g(s) = ((s - 1)/(s L))^(1/s) - r, whose root
// makes the mode's distance from the minimum r times the percentile's, and
// its derivative.
double WeibullShapeEquation(double s, double L, double r) {
    return std::pow((s - 1.0) / (s * L), 1.0 / s) - r;
}
double WeibullShapeDerivative(double s, double L) {
    const double h = (s - 1.0) / (s * L);
    return std::pow(h, 1.0 / s) * (1.0 / (s - 1.0) - std::log(h)) / (s * s);
}

// One Newton step, kept above 1.
double NewtonStep(double s, double f, double L) {
    s -= f / WeibullShapeDerivative(s, L);
    return s <= 1.0 ? kShapeFloor : s;
}

TaskTimeDerivation Refused(StringId message) {
    TaskTimeDerivation r;
    r.message = message;
    return r;
}

// The shape solving the mode equation to the last bits: h(s) = ln((s -
// 1)/(s L))/s - ln r, the logarithm of the Weibull shape equation's ratio,
// rises strictly from -inf at s = 1 towards -ln r > 0 (h'(s) = (1/(s - 1) -
// ln((s - 1)/(s L)))/s^2 > 0, the logarithm being negative for L > 1), so its
// one root is bracketed and Newton's steps that leave the bracket bisect it.
// The iteration ends when a step moves s by at most an ulp or the bracket is
// two ulps wide; kPolishMaxSteps bounds it (false: not converged).  Where s
// lies close to 1, h is formed from s - 1, which is exact there.
bool PolishWeibullShape(double* shape, double L, double r) {
    const double lnR = std::log(r), lnL = std::log(L);
    auto h = [&](double s) { return std::log((s - 1.0) / s) - lnL; };
    double lo = 1.0, hi = std::max(*shape, 2.0);
    // The upper end: h(s)/s - ln r >= 0.
    for (int i = 0; h(hi) / hi - lnR < 0.0; ++i) {
        if (i == kPolishMaxSteps || !std::isfinite(hi)) return false;
        lo = hi;
        hi *= 2.0;
    }
    double s = std::clamp(*shape, lo, hi);
    if (!(s > 1.0)) s = 0.5 * (lo + hi);
    for (int i = 0; i < kPolishMaxSteps; ++i) {
        const double l = h(s);
        const double f = l / s - lnR;
        if (f == 0.0) {
            *shape = s;
            return true;
        }
        if (f < 0.0)
            lo = s;
        else
            hi = s;
        const double df = (1.0 / (s - 1.0) - l) / (s * s);
        double next = s - f / df;
        if (!(next > lo && next < hi)) next = lo + 0.5 * (hi - lo);
        const double ulp = std::numeric_limits<double>::epsilon() * s;
        const bool done = std::fabs(next - s) <= ulp || hi - lo <= 2.0 * ulp;
        s = next;
        if (done) {
            *shape = s;
            return true;
        }
    }
    return false;
}

// Weibull: d1 = m - a, d2 = x - a, L = ln(1/q).  Newton's method from 2 to
// the tolerance on g, refused when it needs all kNewtonMaxSteps; then the
// shape is polished to the last bits, so that the model gives back the mode
// and the percentile to about 1e-15 of their distances from the minimum
// (where the shape lies close to 1, to the spacing of the doubles near 1
// over s - 1).
TaskTimeDerivation DeriveWeibull(double d1, double d2, double L) {
    const double r = d1 / d2;
    TaskTimeDerivation out;
    double s = kNewtonStart;
    double f = WeibullShapeEquation(s, L, r);
    int steps = 0;
    while (std::fabs(f) > kNewtonTolerance && steps < kNewtonMaxSteps) {
        s = NewtonStep(s, f, L);
        f = WeibullShapeEquation(s, L, r);
        ++steps;
    }
    if (steps == kNewtonMaxSteps) return Refused(kMsgModelRejected);
    if (!PolishWeibullShape(&s, L, r) || !(s > 1.0)) return Refused(kMsgModelRejected);
    // A mode so close to the minimum that no double above 1 is the shape
    // (the nearest gives another mode): refused.
    if (!(std::fabs(WeibullShapeEquation(s, L, r)) <= kModeCheck * r)) return Refused(kMsgModelRejected);
    out.shape = s;
    out.scale = d2 / std::pow(L, 1.0 / s);
    out.steps = steps;
    return out;
}

} // namespace

namespace {

// Lognormal: sigma solves sigma^2 + z sigma = ln(d2/d1) = c > 0, z the
// p-quantile of the standard normal, taken as 2c/(sqrt(z^2 + 4c) + z) so
// that no digits cancel when c is small; mu = ln d1 + sigma^2.
TaskTimeDerivation DeriveLognormal(double d1, double d2, double p) {
    if (PercentileEntryIndex(p) >= static_cast<int>(kPercentProbs.size()) - 1 || !(p > 0.0))
        return Refused(kMsgModelRejected);
    const double z = NormalQuantile(p);
    const double c = std::log(d2 / d1);
    TaskTimeDerivation out;
    const double root = std::sqrt(z * z + 4.0 * c);
    out.shape = z > 0.0 ? 2.0 * c / (root + z) : (root - z) / 2.0;
    out.scale = std::log(d1) + out.shape * out.shape;
    if (!(out.shape > 0.0)) return Refused(kMsgModelRejected);
    return out;
}

// Triangular, solved for the range B = b - a from the distances to the
// minimum, d1 = m - a and d2 = x - a, so that no digit of the minimum's
// magnitude enters: (B - d2)^2 = q B (B - d1), that is (1 - q) B^2 - (2 d2 -
// q d1) B + d2^2 = 0.  In units of d2 (r1 = d1/d2, r3 = (x - m)/d2, both
// below 1, so nothing overflows) the discriminant q (4 r3 + q r1^2) is a sum
// of positive terms and the larger root, the one beyond x, is formed without
// cancellation; b = a + B is then the rounding of the true maximum.
TaskTimeDerivation DeriveTriangular(double a, double m, double x, double q) {
    const double d2 = x - a, r1 = (m - a) / d2, r3 = (x - m) / d2;
    const double D = q * (4.0 * r3 + q * r1 * r1);
    if (!(D >= 0.0)) return Refused(kMsgModelNotDefined);
    const double B = d2 * ((2.0 - q * r1 + std::sqrt(D)) / (2.0 - 2.0 * q));
    TaskTimeDerivation out;
    out.scale = q == 0.0 ? x : a + B;
    out.shape = 0.0;
    if (!(out.scale > m)) return Refused(kMsgModelRejected);
    return out;
}

} // namespace

TaskTimeDerivation DeriveTaskTime(const TaskTimeModelValues& v) {
    const double a = v.m_minimum, m = v.m_mostLikely, x = v.m_percentileValue, p = v.m_percentileProb;
    if (!std::isfinite(a) || !std::isfinite(m) || !std::isfinite(x) || !std::isfinite(p) || !(a < m && m < x))
        return Refused(kMsgModelRejected);
    const double d1 = m - a, d2 = x - a, q = 1.0 - p;
    if (!std::isfinite(d2)) return Refused(kMsgModelRejected);
    TaskTimeDerivation out;
    switch (v.m_nType) {
    case TaskTimeType::Weibull:
        // A Weibull model has no maximum: p must lie below 1.
        if (!(q > 0.0 && q < 1.0)) return Refused(kMsgModelRejected);
        out = DeriveWeibull(d1, d2, std::log(1.0 / q));
        break;
    case TaskTimeType::Lognormal:
        out = DeriveLognormal(d1, d2, p);
        break;
    default:
        if (!(q >= 0.0 && q < 1.0)) return Refused(kMsgModelRejected);
        out = DeriveTriangular(a, m, x, q);
        break;
    }
    if (out.Ok() && (!std::isfinite(out.scale) || !std::isfinite(out.shape)))
        return Refused(kMsgModelRejected);
    // The record must be one the project file takes back and whose model the
    // family takes (a triangle a few units of the last place wide is not).
    if (out.Ok()) {
        TaskTimeModelValues kept = v;
        kept.m_scale = out.scale;
        kept.m_shape = out.shape;
        if (!TaskTimeRecordRefusal(kept).empty()) return Refused(kMsgModelRejected);
    }
    return out;
}

// ---------------------------------------------------------------- the percentile list

int PercentileEntryCount(int type) {
    return type == TaskTimeType::Triangular ? 4 : 3;
}

int PercentileEntryIndex(double p) {
    if (p < 0.925) return 0;
    if (p < 0.975) return 1;
    if (p < 0.995) return 2;
    return 3;
}

double PresetProbability(double firstModelProbability, int type) {
    const double p = firstModelProbability;
    const double preset = p < 0.93 ? 0.9 : p < 0.97 ? 0.95 : p < 0.995 ? 0.99 : 1.0;
    return ProbabilityForType(type, preset);
}

double ProbabilityForType(int type, double p) {
    return type != TaskTimeType::Triangular && p > 0.995 ? 0.99 : p;
}

std::string PercentileRowLabel(double p) {
    std::string s;
    FormatReal(100.0 * p, s, 0, 2);
    return s + "th percentile  ";
}

EntryBounds AssumptionRowBounds(int row, const TaskTimeModelValues& v) {
    switch (row) {
    case AssumptionRow::Minimum:
        return {-1.1e99, 1, v.m_mostLikely, 1};
    case AssumptionRow::MostLikely:
        return {v.m_minimum, 1, v.m_percentileValue, 1};
    default:
        return {v.m_mostLikely, 1, 1.1e99, 1};
    }
}

double AssumptionRowValue(int row, const TaskTimeModelValues& v) {
    switch (row) {
    case AssumptionRow::Minimum:
        return v.m_minimum;
    case AssumptionRow::MostLikely:
        return v.m_mostLikely;
    default:
        return v.m_percentileValue;
    }
}

void SetAssumptionRowValue(int row, double value, TaskTimeModelValues& v) {
    switch (row) {
    case AssumptionRow::Minimum:
        v.m_minimum = value;
        break;
    case AssumptionRow::MostLikely:
        v.m_mostLikely = value;
        break;
    default:
        v.m_percentileValue = value;
        break;
    }
}

// ---------------------------------------------------------------- the model list

int ModelCount(const CActivityElement& e) {
    return static_cast<int>(e.m_children.size());
}

const CActivityDocModRec* ModelRecord(const CActivityElement& e, int index) {
    return index >= 0 && index < ModelCount(e) ? e.m_children[static_cast<size_t>(index)].get() : nullptr;
}

std::string ModelListText(const CActivityElement& e, int index) {
    const CActivityDocModRec* r = ModelRecord(e, index);
    if (!r) return {};
    const int type = std::clamp(r->m_nType, 0, 2);
    std::string text = LoadString(54120_sid + type);
    const std::string number = std::to_string(index + 1);
    if (const size_t at = text.find("%d"); at != std::string::npos) text.replace(at, 2, number);
    return text;
}

void AddModel(CActivityElement& e, const TaskTimeModelValues& v) {
    auto r = std::make_unique<CActivityDocModRec>();
    static_cast<TaskTimeModelValues&>(*r) = v;
    e.m_children.push_back(std::move(r));
    e.m_nChildCount = ModelCount(e);
    e.m_bModified = 1;
}

void ReplaceModel(CActivityElement& e, int index, const TaskTimeModelValues& v) {
    if (index < 0 || index >= ModelCount(e)) return;
    static_cast<TaskTimeModelValues&>(*e.m_children[static_cast<size_t>(index)]) = v;
    e.m_bModified = 1;
}

void DeleteModels(CActivityElement& e, std::span<const int> ascending) {
    DeleteModelRecords(e, ascending);
}

void DeleteModel(CActivityElement& e, int index) {
    const int one[] = {index};
    DeleteModels(e, one);
}

std::vector<int> FindDuplicateModels(const CActivityElement& e, int index) {
    std::vector<int> out;
    const CActivityDocModRec* r = ModelRecord(e, index);
    if (!r) return out;
    auto same = [r](const TaskTimeModelValues& o) {
        return o.m_nType == r->m_nType && o.m_minimum == r->m_minimum && o.m_mostLikely == r->m_mostLikely &&
               o.m_percentileValue == r->m_percentileValue && o.m_percentileProb == r->m_percentileProb &&
               o.m_scale == r->m_scale && o.m_shape == r->m_shape;
    };
    for (int i = 0; i < ModelCount(e); ++i)
        if (i != index && same(*e.m_children[static_cast<size_t>(i)])) out.push_back(i);
    return out;
}

std::string ModelNumbersText(const std::vector<int>& d) {
    auto n = [&](size_t k) { return std::to_string(d[k] + 1); };
    if (d.empty()) return {};
    if (d.size() == 1) return "model " + n(0);
    if (d.size() == 2) return "models " + n(0) + " and " + n(1);
    std::string text = "models " + n(0);
    for (size_t k = 1; k + 1 < d.size(); ++k)
        text += ", " + n(k);
    return text + ", and " + n(d.size() - 1);
}

std::string DuplicateModelsText(const CActivityElement& e, int index) {
    return ModelNumbersText(FindDuplicateModels(e, index));
}

int UndoDuplicateModel(CActivityElement& e, int index, bool created, const TaskTimeModelValues& before) {
    if (!created) {
        // The earlier values come back; the model stays where it was.
        ReplaceModel(e, index, before);
        return ModelRecord(e, index) ? index : -1;
    }
    DeleteModel(e, index);
    if (ModelCount(e) == 0) return -1;
    return std::max(e.m_nSelectedModel, 0);
}

// ---------------------------------------------------------------- the element window

namespace {
template <typename Pred>
const TaskTimeCommandRow* FindRow(std::span<const TaskTimeCommandRow> rows, Pred pred) {
    const auto it = std::find_if(rows.begin(), rows.end(), pred);
    return it == rows.end() ? nullptr : &*it;
}
} // namespace

const TaskTimeCommandRow* CommandRowOf(std::span<const TaskTimeCommandRow> rows, int command) {
    return FindRow(rows, [command](const TaskTimeCommandRow& r) { return r.command == command; });
}
const TaskTimeCommandRow* ButtonRowOf(std::span<const TaskTimeCommandRow> rows, int button) {
    return button == 0 ? nullptr
                       : FindRow(rows, [button](const TaskTimeCommandRow& r) { return r.button == button; });
}
const TaskTimeCommandRow* ActivityRowOf(std::span<const TaskTimeCommandRow> rows, int activity) {
    return activity == TaskTimeActivity::None
               ? nullptr
               : FindRow(rows, [activity](const TaskTimeCommandRow& r) { return r.activity == activity; });
}

const TaskTimeCommandRow* TaskTimeCommandOf(int command) {
    return CommandRowOf(kTaskTimeCommands, command);
}
const TaskTimeCommandRow* TaskTimeButtonOf(int button) {
    return ButtonRowOf(kTaskTimeCommands, button);
}
const TaskTimeCommandRow* TaskTimeActivityOf(int activity) {
    return ActivityRowOf(kTaskTimeCommands, activity);
}

bool TaskTimeRowEnabled(const TaskTimeCommandRow& row, bool hasModels, bool dialogExists) {
    if (row.activity != TaskTimeActivity::None && !dialogExists) return false;
    return !row.needsModels || hasModels;
}

int TaskTimePageHelp(int page) {
    return page == TaskTimePage::Applications ? TaskTimeHelp::ApplicationsPage : TaskTimeHelp::ModelsPage;
}

TaskTimeDialogRegistry& TaskTimeDialogs() {
    static TaskTimeDialogRegistry registry;
    return registry;
}

} // namespace kv
