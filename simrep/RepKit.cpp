/*
 * Turns a fitted distribution, an empirical table or a pair of breakdown gammas into the
 * templates, parameter values and table rows from which a package writer prints its model. For a
 * fitted model, the values are read once, the first fitting row of the package's table is chosen,
 * its refusals are tried, and only then are the row's templates and computed values stored in the
 * uCSimulation object. The writers later read that object's shared state: the parameter list, the
 * row cursor and the empirical points. Probabilities are rendered as a whole list, because the
 * digits one point needs can depend on its neighbours or on the sum. Long loops ask the object's
 * pace whether to go on, so a list or table may end early after a cancel.
 */
#include "simrep/RepKit.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/ModelFactory.h"

namespace kv {

// ---------------------------------------------------------------- values

RepValues RepValues::Of(const RepModelView& model, RepParameterForm form) {
    // Both forms are always fetched, whichever one the caller asks for: p and count follow the
    // requested form, while stored stays available for checks such as CheckLocationZero that must
    // not depend on it. The category is the hundreds part of the family code, so a code of 3xx
    // gives category 3.
    RepValues v;
    v.code = model.FamilyCode();
    v.category = v.code / 100;
    const int nStored = model.Parameters(kStoredForm, v.stored.data());
    const int nNatural = model.Parameters(kNaturalForm, v.natural.data());
    v.p = form == kNaturalForm ? v.natural : v.stored;
    v.count = form == kNaturalForm ? nNatural : nStored;
    return v;
}

namespace RepVal {
double LnFailure(const RepValues& v) {
    // log1p keeps the digits of a small probability that 1 - p would round away. A probability of
    // 1 gives minus infinity, which RowValuesFinite can turn into a refusal before the value
    // reaches a template.
    return std::log1p(-v.P(1));
}
double InverseLnFailure(const RepValues& v) {
    return 1.0 / std::log1p(-v.P(1));
}
double RateOfFailure(const RepValues& v) {
    return -std::log1p(-v.P(1));
}
double InverseRateOfFailure(const RepValues& v) {
    return -1.0 / std::log1p(-v.P(1));
}
double InverseScale(const RepValues& v) {
    return 1.0 / v.P(2);
}
double LnLocation(const RepValues& v) {
    return std::log(v.P(1));
}
double ExpLocation(const RepValues& v) {
    return std::exp(v.P(1));
}
double ExpNegLocation(const RepValues& v) {
    return std::exp(-v.P(1));
}
double LognormalMean(const RepValues& v) {
    double m = 0, s = 0;
    // The 0 returned on failure is only a placeholder, not a mean. Rows that read this value or
    // LognormalSd pair it with RepCheck::Lognormal, which runs the same computation first and
    // refuses the model.
    return LognormalMeanSd(v.P(2), v.P(3), m, s) ? m : 0.0;
}
double LognormalSd(const RepValues& v) {
    double m = 0, s = 0;
    return LognormalMeanSd(v.P(2), v.P(3), m, s) ? s : 0.0;
}
double WeibullScalePower(const RepValues& v) {
    return WeibullPowerOrOne(v.P(2), v.P(3));
}
double GammaMean(const RepValues& v) {
    return GammaMeanOrShape(v.P(2), v.P(3));
}
double LnScale(const RepValues& v) {
    return std::log(v.P(2));
}
double ShapeOverScale(const RepValues& v) {
    return v.P(3) / v.P(2);
}
double ExpScale(const RepValues& v) {
    return std::exp(v.P(2));
}
} // namespace RepVal

namespace RepWhen {
bool GammaMeanFits(const RepValues& v) {
    // This condition and the next are exact opposites, so two rows for the same family can split
    // the cases between them with none left over and none claimed twice. The Pearson V, Weibull
    // and failure-logarithm pairs work the same way.
    return !kv::GammaMeanOverflows(v.P(2), v.P(3));
}
bool GammaMeanOverflows(const RepValues& v) {
    return kv::GammaMeanOverflows(v.P(2), v.P(3));
}
bool PearsonVFits(const RepValues& v) {
    // The difference of the logarithms is the logarithm of shape / scale, so the quotient is
    // bounded in both directions without ever being formed. If a logarithm is not a number the
    // comparison is false, and the model counts as overflowing.
    return std::fabs(std::log(v.P(3)) - std::log(v.P(2))) <= kExpOverflowBound;
}
bool PearsonVOverflows(const RepValues& v) {
    return !PearsonVFits(v);
}
} // namespace RepWhen

// The location of the category 3 families and the bounds of the beta are left out, so a row that
// uses these figures must add them itself, as the Erlang row does with its shift. For a beta with
// shapes 2 and 3 the result is on the unit interval: mean 2 / 5 = 0.4 and deviation sqrt(6 / 6) /
// 5 = 0.2. Families without a case get the default pair.
RepMeanSd FamilyMeanSd(const RepValues& v) {
    namespace fc = FamilyCode;
    const double scale = v.P(2);
    const double shape = v.P(3);
    switch (v.code) {
    case fc::Geometric: {
        const double p = v.P(1);
        // These are the moments of the number of failures before the first success, so the
        // smallest value is 0, not 1. With p = 0.25 the mean is 0.75 / 0.25 = 3.
        return {(1.0 - p) / p, std::sqrt(1.0 - p) / p};
    }
    case fc::Beta:
    case fc::PowerFunction: {
        const double a = v.P(3), b = v.P(4), ab = a + b;
        return {a / ab, std::sqrt(a * b / (ab + 1.0)) / ab};
    }
    case fc::Erlang:
    case fc::Gamma:
    case fc::ChiSquare:
        return {scale * shape, std::sqrt(shape) * scale};
    case fc::Exponential:
        return {scale, scale};
    case fc::InverseGaussian:
    case fc::Wald:
        // Equal to sqrt(scale^3 / shape), but without forming the cube, which could overflow
        // first. Scale 4 and shape 1 give sqrt(4) * 4 = 8.
        return {scale, std::sqrt(scale / shape) * scale};
    case fc::Lognormal: {
        RepMeanSd out;
        if (!LognormalMeanSd(scale, shape, out.mean, out.sd)) return {};
        return out;
    }
    case fc::ExtremeValueA:
        // The two extreme value types are mirror images: Euler's constant times the scale lies
        // below the location for type A and above it for type B, while the deviation is the same.
        return {v.P(1) - std::numbers::egamma * scale, std::numbers::pi * scale / std::sqrt(6.0)};
    case fc::ExtremeValueB:
        return {v.P(1) + std::numbers::egamma * scale, std::numbers::pi * scale / std::sqrt(6.0)};
    case fc::Logistic:
        return {v.P(1), std::numbers::pi * scale / std::sqrt(3.0)};
    case fc::Normal:
    case fc::Error:
        return {v.P(1), scale};
    default:
        return {};
    }
}

namespace RepVal {
double Mean(const RepValues& v) {
    return FamilyMeanSd(v).mean;
}
double Sd(const RepValues& v) {
    return FamilyMeanSd(v).sd;
}
} // namespace RepVal

namespace RepWhen {
bool WritesInverseLnFailure(const RepValues& v) {
    // Picks the form with the larger magnitude, which keeps more significant digits when written
    // with a fixed number of decimals. For p = 0.01 the logarithm is about -0.01005 but its
    // inverse about -99.5. At p = 0.5 the inverse is still about -1.44, and above that the
    // logarithm itself exceeds 0.69 in size.
    return v.P(1) <= 0.5;
}
bool WritesLnFailure(const RepValues& v) {
    return !WritesInverseLnFailure(v);
}
bool WeibullPowerFits(const RepValues& v) {
    return !WeibullPowerOverflows(v.P(2), v.P(3));
}
bool WeibullPowerOverflow(const RepValues& v) {
    return WeibullPowerOverflows(v.P(2), v.P(3));
}
} // namespace RepWhen

namespace RepCheck {
int Lognormal(const RepValues& v) {
    double m = 0, s = 0;
    return LognormalMeanSd(v.P(2), v.P(3), m, s) ? RepResult::Built : RepResult::NotFeasible;
}
} // namespace RepCheck

// ---------------------------------------------------------------- family rows

const FamilyRow* FindFamilyRow(std::span<const FamilyRow> rows, const RepValues& values) {
    // The first row that fits wins, so order matters where a family has several rows: one without
    // a condition accepts every model of its codes and must stand after the conditional ones. The
    // pointer returned points into the caller's table and lives only as long as that table.
    for (const FamilyRow& row : rows)
        if (row.Covers(values.code) && (!row.when || row.when(values))) return &row;
    return nullptr;
}

bool RowValuesFinite(const FamilyRow& row, const RepValues& values) {
    // The list of value functions ends at its first null entry; anything after a gap would be
    // ignored here and in ApplyFamilyRow alike. The shift and scale are tested too, since they are
    // written as numbers just like the parameters.
    for (RepValueFn fn : row.reads) {
        if (!fn) break;
        if (!std::isfinite(fn(values))) return false;
    }
    for (RepValueFn fn : {row.shift, row.scale})
        if (fn && !std::isfinite(fn(values))) return false;
    return true;
}

void ApplyFamilyRow(uCSimulation& sim, const FamilyRow& row, const RepValues& values,
                    const PackagePolicy& policy) {
    // Every field a row can set is overwritten, with an empty text or a neutral value (shift 0,
    // scale 1) where the row has none, so nothing of a previously represented model remains.
    sim.m_setupTemplate = row.setup ? row.setup : "";
    sim.m_expressionTemplate = row.expression ? row.expression : "";
    sim.m_whereTemplate = row.where ? row.where : "";
    std::vector<double> read;
    // The order of the reads is the order of the arguments in the package's syntax, not that of
    // the model's own parameters. A triangular row reads P1, P3, P2 to give minimum, mode,
    // maximum.
    for (RepValueFn fn : row.reads) {
        if (!fn) break;
        read.push_back(fn(values));
    }
    sim.SetParams(read);
    // The flag says that the row has a shift, not that the shift differs from 0. Callers that move
    // the location elsewhere, as the ProModel classes do, test both the flag and the value and
    // then clear the flag.
    sim.m_useShift = row.shift != nullptr;
    sim.m_shift = row.shift ? row.shift(values) : 0.0;
    sim.m_useScale = row.scale != nullptr;
    sim.m_scale = row.scale ? row.scale(values) : 1.0;
    sim.m_hasNote = row.note;
    sim.m_note = row.note && policy.note ? policy.note : "";
}

int RefuseUnusableModel(const RepModelView& model) {
    double v[kMaxParameters] = {};
    const int n = model.Parameters(kStoredForm, v);
    // The stored form is tested whatever form the package reads. The second bound keeps the loop
    // inside the buffer even if the model reports more parameters than it holds.
    for (int i = 0; i < n && i < kMaxParameters; ++i)
        if (!std::isfinite(v[i])) return RepResult::NotFeasible;
    // Finite values may still describe no spread (a zero scale).
    if (model.WithoutSpread()) return RepResult::NotFeasible;
    return RepResult::Built;
}

int RefuseUnusablePoints(const RepModelView& model) {
    const std::span<const double> x = model.PointValues(), p = model.PointProbabilities();
    const size_t held = std::min(x.size(), p.size());
    // The count the model reports is cut to what both arrays really hold, and a negative count
    // becomes 0. An empty list is therefore accepted here, and the order of the probabilities is
    // not tested, only that each is finite and within [0, 1].
    const size_t n = std::min(static_cast<size_t>(std::max(model.EstimatedParameterCount(), 0)), held);
    for (size_t i = 0; i < n; ++i) {
        if (!std::isfinite(x[i]) || !std::isfinite(p[i]) || p[i] < 0.0 || p[i] > 1.0)
            return RepResult::NotFeasible;
    }
    return RepResult::Built;
}

int RepresentFromRows(uCSimulation& sim, const RepModelView& model, std::span<const FamilyRow> rows,
                      const PackagePolicy& policy) {
    // The order of the steps decides which refusal the user sees: unusable values, no row for the
    // family, the row's own check, a location other than 0, then a computed value that is not
    // finite. The object is first written to in ApplyFamilyRow, so a refused model leaves it as it
    // was.
    if (const int refused = RefuseUnusableModel(model); refused != RepResult::Built) return refused;
    const RepValues values = RepValues::Of(model, policy.form);
    const FamilyRow* row = FindFamilyRow(rows, values);
    if (!row) return policy.noRowResult;
    if (row->check) {
        const int code = row->check(values);
        if (code != RepResult::Built) return code;
    }
    if (policy.refuseCategory3Location) {
        const int code = CheckLocationZero(values);
        if (code != RepResult::Built) return code;
    }
    if (policy.refuseNonFinite && !RowValuesFinite(*row, values)) return RepResult::NotFeasible;
    ApplyFamilyRow(sim, *row, values, policy);
    sim.m_modelName = model.DisplayName();
    sim.m_operatorStyle = policy.operatorStyle;
    return RepResult::Built;
}

// ---------------------------------------------------------------- breakdown pairs

int RepresentBreakdownPair(uCSimulation& sim, const RepModelView& downtime, const RepModelView& busy,
                           const std::string& text, const BreakdownPairRecipe& recipe) {
    const RepValues b = RepValues::Of(busy, kStoredForm);
    const RepValues d = RepValues::Of(downtime, kStoredForm);
    sim.m_setupTemplate = recipe.setup ? recipe.setup : "";
    sim.m_expressionTemplate = recipe.expression ? recipe.expression : "";
    std::vector<double> read;
    // Busy time comes before downtime, although the arguments arrive the other way round. A recipe
    // that reads P3 and P2 fills four parameters: busy shape, busy scale, downtime shape, downtime
    // scale. The template's placeholders must follow that order, as do the shifts, with m_shift
    // for busy and m_shift2 for downtime.
    for (const RepValues* v : {&b, &d})
        for (RepValueFn fn : recipe.reads) {
            if (!fn) break;
            read.push_back(fn(*v));
        }
    sim.SetParams(read);
    sim.m_useShift = sim.m_useShift2 = recipe.shifts;
    sim.m_shift = recipe.shifts ? b.P(1) : 0.0;
    sim.m_shift2 = recipe.shifts ? d.P(1) : 0.0;
    sim.m_operatorStyle = recipe.operatorStyle;
    sim.m_hasNote = recipe.note != nullptr;
    sim.m_note = recipe.note ? recipe.note : "";
    sim.m_modelName = text;
    return RepResult::Built;
}

namespace {
// "K, S, <stream>" of a gamma model, with ", L" when its location is not 0.
std::string GammaCallArguments(const uCSimulation& sim, const RepModelView& model) {
    const auto v = model.ParameterArray(kStoredForm); // Location, Scale, Shape
    std::string text = sim.RealText(v[2]) + ", " + sim.RealText(v[1]) + ", <stream>";
    if (v[0] != 0.0) text += ", " + sim.RealText(v[0]);
    return text;
}
} // namespace

int RepresentUsageDowntime(uCSimulation& sim, const RepModelView& downtime, const RepModelView& busy,
                           const std::string& text) {
    // The numbers are put into the template as finished text rather than through placeholders,
    // because a location other than 0 adds an argument and the count is not fixed. The parameter
    // list is therefore emptied at the end. The busy time gives the frequency, and the downtime
    // gives the logic line.
    sim.m_setupTemplate = "Downtime Type\tUSAGE\\"
                          "Frequency\tG(" +
                          GammaCallArguments(sim, busy) + ")\\" +
                          "First Time\\"
                          "Priority\t100\\"
                          "Logic\tG(" +
                          GammaCallArguments(sim, downtime) + ")\\" + "Disable\tNO\\";
    sim.m_expressionTemplate.clear();
    sim.m_whereTemplate.clear();
    sim.SetParams({});
    sim.m_modelName = text;
    return RepResult::Built;
}

// ---------------------------------------------------------------- parameter formulas

bool LognormalMeanSd(double scale, double shape, double& mean, double& sd) {
    if (!std::isfinite(scale) || !std::isfinite(shape)) return false;
    // Scale and shape are the mean and deviation of the logarithm, so the mean is exp(scale +
    // shape^2 / 2) and the deviation is the mean times sqrt(exp(shape^2) - 1). Scale 0 and shape 1
    // give about 1.649 and 2.161. Both exponents are tested before use, and on failure the outputs
    // are left untouched.
    const double s2 = shape * shape;
    const double m = scale + s2 / 2.0;
    if (std::max(std::fabs(s2), std::fabs(m)) > kExpOverflowBound) return false;
    mean = std::exp(m);
    // expm1 keeps the deviation of a very small shape, where exp(s2) - 1 would round to 0.
    const double g = std::expm1(s2);
    sd = g > 0 ? mean * std::sqrt(g) : 0.0;
    return true;
}

bool WeibullPowerOverflows(double scale, double shape) {
    // Written as a negated comparison so that a logarithm that is not a number counts as overflow.
    // The absolute value also catches powers too small to represent. Scale 10 and shape 2 give 2 *
    // 2.303 = 4.605, well inside the bound, and the power is 100.
    return !(std::fabs(shape * std::log(scale)) <= kExpOverflowBound);
}
double WeibullPowerOrOne(double scale, double shape) {
    return WeibullPowerOverflows(scale, shape) ? 1.0 : std::pow(scale, shape);
}

bool GammaMeanOverflows(double scale, double shape) {
    return std::log(scale) + std::log(shape) > kExpOverflowBound;
}
double GammaMeanOrShape(double scale, double shape) {
    // When the product is too large the shape alone is returned, which is no longer a mean.
    // RepWhen::GammaMeanOverflows lets a row recognise that case.
    return GammaMeanOverflows(scale, shape) ? shape : scale * shape;
}

// ---------------------------------------------------------------- empirical points

std::vector<double> PointProbabilities(std::span<const double> cumulative) {
    std::vector<double> out(cumulative.size());
    double previous = 0.0;
    // Turns levels into steps: 0.2, 0.5, 1.0 become 0.2, 0.3, 0.5. A level below its predecessor
    // gives a negative step, which callers must handle if they cannot write one.
    for (size_t j = 0; j < cumulative.size(); ++j) {
        out[j] = cumulative[j] - previous;
        previous = cumulative[j];
    }
    return out;
}

std::vector<double> Percentages(std::span<const double> probabilities) {
    std::vector<double> out(probabilities.begin(), probabilities.end());
    for (double& p : out)
        p *= 100.0;
    return out;
}

std::vector<double> CondensedQTransform(std::span<const double> cumulative) {
    constexpr double kTiny = 1e-99;
    constexpr double kStep = 1e-6;
    std::vector<double> q(cumulative.begin(), cumulative.end());
    const size_t n = q.size();
    const auto z = std::count_if(cumulative.begin(), cumulative.end(), [](double p) { return p < kTiny; });
    if (z == 0 || n == 0) return q;
    // Repeated zeros at the start are spread one step apart so that the levels rise strictly, and
    // the others are shrunk to make room. For 0, 0, 0.5, 1 there are two zeros: the second becomes
    // 0.000001 and 0.5 becomes 0.999998 * 0.5 + 0.000001 = 0.5. Input without zeros is returned
    // unchanged.
    q[0] = 0.0;
    int zj = 0;
    for (size_t j = 1; j < n; ++j) {
        if (cumulative[j] < kTiny) ++zj;
        q[j] = (1.0 - static_cast<double>(z) * kStep) * cumulative[j] + zj * kStep;
    }
    // Shrinking would leave the last level one step short of 1, at 0.999999 in the example, so the
    // full probability is put back.
    q[n - 1] = 1.0;
    return q;
}

EmpiricalPointList DropNonIncreasingPoints(std::span<const double> values, std::span<const double> probs) {
    EmpiricalPointList out;
    const size_t n = std::min(values.size(), probs.size());
    out.values.assign(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(n));
    out.probs.assign(probs.begin(), probs.begin() + static_cast<std::ptrdiff_t>(n));
    if (n <= 2) return out;
    // l is the last point kept, and points are moved down in place, which works because l never
    // passes k. The first two points are kept untested. Levels 0, 0.2, 0.2, 0.5 with values 1, 2,
    // 3, 4 become 0, 0.2, 0.5 with values 1, 2, 4.
    size_t l = 1;
    for (size_t k = 2; k < n; ++k) {
        if (out.probs[k] > out.probs[l]) {
            ++l;
            out.values[l] = out.values[k];
            out.probs[l] = out.probs[k];
        }
    }
    out.values.resize(l + 1);
    out.probs.resize(l + 1);
    return out;
}

std::string EmpiricalValueText(const uCSimulation& sim, int j) {
    const std::span<const double> values = sim.m_empiricalValues;
    const auto k = static_cast<size_t>(j);
    const double v = values[k];
    if (!sim.m_empiricalContinuous) return sim.RoundedText(v);
    RepNumberFormat format = sim.Format();
    if (!format.fullPrecision) return sim.RealText(v);
    // Six decimals tell neighbouring levels apart unless they lie closer than
    // that (values far from zero, many of them); a level that would read as
    // its neighbour is written with the shortest text that reads back as
    // itself, up to 17 significant digits.  Those texts are exact, and a
    // six-decimal neighbour stays on its own side of the rounding that told
    // it apart, so the levels still read in their order.
    std::vector<RepWrittenNumber>* written = format.written;
    // The texts made for comparison must not enter the list of written numbers, so recording is
    // switched off in this copy of the format. The original pointer is kept for the text finally
    // chosen.
    format.written = nullptr;
    const auto six = [&](size_t i) { return RepTextValue(RepRealText(values[i], -1, format)); };
    const size_t n = std::min(values.size(), static_cast<size_t>(std::max(sim.m_nEmpiricalPoints, 0)));
    const double mine = six(k);
    // Only neighbours whose values truly rise are compared, so equal values do not force the long
    // form. The levels 1000.0000001 and 1000.0000002 would read the same with six decimals, and
    // both are then written in full.
    const bool alike = (k > 0 && values[k - 1] < v && !(six(k - 1) < mine)) ||
                       (k + 1 < n && v < values[k + 1] && !(mine < six(k + 1)));
    if (!alike) return sim.RealText(v);
    std::string text = fmt::format("{}", v);
    if (written) written->push_back({v, text, false});
    return text;
}

std::vector<std::string> EmpiricalValueTexts(const uCSimulation& sim) {
    std::vector<std::string> texts;
    sim.m_pace.Pass(static_cast<size_t>(std::max(sim.m_nEmpiricalPoints, 0)));
    for (int j = 0; j < sim.m_nEmpiricalPoints && sim.m_pace.Point(); ++j)
        texts.push_back(EmpiricalValueText(sim, j));
    // After a cancel the missing texts are filled in as empty ones, so callers can still index the
    // list by point number.
    texts.resize(static_cast<size_t>(std::max(sim.m_nEmpiricalPoints, 0)));
    return texts;
}

double EmpiricalPointProbability(const uCSimulation& sim, int j) {
    const auto k = static_cast<size_t>(j);
    return sim.m_empiricalProbs[k] - (k > 0 ? sim.m_empiricalProbs[k - 1] : 0.0);
}

// ---------------------------------------------------------------- probabilities handed on

namespace {

constexpr int kMostDecimals = 40;      // beyond a double's digits at every magnitude used
constexpr int kMostExtraDecimals = 20; // the weights' sum: at most this many more
// Inside the 5e-6 asked, so that a reading back holds however it is computed.
constexpr double kProbabilityAccuracy = 4.5e-6;
constexpr double kWeightSumAccuracy = 1e-6;

// The value with d decimals; below 1e-6 in the exponent form with the
// significant digits d decimals would give, at least six.
std::string DecimalsText(double value, int d) {
    const double size = std::fabs(value);
    if (value != 0.0 && size < 1e-6) {
        // A fixed count of decimals would turn such a value into zeros. For 3e-8 the exponent is
        // -8, so 14 decimals correspond to 14 - 8 + 1 = 7 significant digits, while 10 decimals
        // would give 3 and are raised to 6.
        const int exponent = static_cast<int>(std::floor(std::log10(size)));
        return fmt::format("{:.{}g}", value, std::clamp(d + exponent + 1, 6, kMostDecimals));
    }
    return fmt::format("{:.{}f}", value, std::min(d, kMostDecimals));
}

bool ReadsAs(const std::string& text, double value) {
    const double back = RepTextValue(text);
    // The tolerance is relative, so small probabilities keep as many good digits as large ones.
    // Zero has no relative error and must read back as exactly 0.
    return value == 0.0 ? back == 0.0 : std::fabs(back - value) <= kProbabilityAccuracy * std::fabs(value);
}

// Raises two neighbouring levels to one count of decimals, more until the
// later reads above the earlier.  True when they do.
bool SeparateLevels(std::span<const double> values, std::vector<std::string>& texts, std::vector<int>& d,
                    size_t a, size_t b) {
    // Both texts get the same number of decimals, so their rounding is comparable. 0.3333331 and
    // 0.3333334 read alike with six decimals and are told apart with seven.
    for (int common = std::max(d[a], d[b]); common <= kMostDecimals; ++common) {
        texts[a] = DecimalsText(values[a], common);
        texts[b] = DecimalsText(values[b], common);
        d[a] = d[b] = common;
        if (RepTextValue(texts[b]) > RepTextValue(texts[a])) return true;
    }
    return false;
}

} // namespace

std::vector<std::string> ProbabilityTexts(const uCSimulation& sim, std::span<const double> values,
                                          int decimals, RepNumberRole role) {
    const size_t n = values.size();
    std::vector<std::string> texts(n);
    std::vector<size_t> at; // the points written
    // A value that is not a number marks a point that is not written: its text stays empty, and it
    // takes no part in the level comparison or the sum.
    for (size_t i = 0; i < n; ++i)
        if (!std::isnan(values[i])) at.push_back(i);
    RepNumberFormat format = sim.Format();
    std::vector<RepWrittenNumber>* written = format.written;
    format.written = nullptr;
    // Each pass over the points goes at the writer's pace; once Cancel is
    // heard the texts are left as they stand (the table is thrown away).
    RepPace& pace = sim.m_pace;
    if (!format.fullPrecision) {
        pace.Pass(at.size());
        for (size_t i : at) {
            if (!pace.Point()) break;
            texts[i] = RepRealText(values[i], decimals, format);
        }
    } else {
        std::vector<int> d(n, decimals);
        pace.Pass(at.size());
        for (size_t i : at) {
            if (!pace.Point()) break;
            texts[i] = DecimalsText(values[i], d[i]);
            // Adds decimals to each value until it reads back closely enough. One third starting
            // from 2 decimals ends at 0.333333, since 0.33333 is still off by a relative 1e-5.
            while (!ReadsAs(texts[i], values[i]) && d[i] < kMostDecimals)
                texts[i] = DecimalsText(values[i], ++d[i]);
        }
        if (role == RepNumberRole::Level && pace.Pass(at.size())) {
            for (size_t k = 1; k < at.size() && pace.Point();) {
                const size_t a = at[k - 1], b = at[k];
                // Equal or falling levels are left as they are; only values that rise but read as
                // if they did not are separated.
                if (values[b] > values[a] && !(RepTextValue(texts[b]) > RepTextValue(texts[a])) &&
                    SeparateLevels(values, texts, d, a, b))
                    k = std::max<size_t>(k - 1, 1); // the earlier level moved: check it again
                else
                    ++k;
            }
        } else if (role == RepNumberRole::Weight) {
            double sum = 0.0;
            for (size_t i : at)
                sum += values[i];
            // Relative for sums above 1 and absolute below: percentages that add up to 100 may be
            // off by 0.0001. Six weights of 1/6 written as 0.166667 read as 1.000002, which is too
            // far off, so the first extra decimal is added and 0.1666667 brings the sum to
            // 1.0000002.
            const double tolerance = kWeightSumAccuracy * std::max(1.0, std::fabs(sum));
            for (int extra = 1; extra <= kMostExtraDecimals && pace.Pass(at.size()); ++extra) {
                double read = 0.0;
                for (size_t i : at) {
                    if (!pace.Point()) break;
                    read += RepTextValue(texts[i]);
                }
                if (pace.Stopped() || std::fabs(read - sum) <= tolerance) break;
                pace.Pass(at.size());
                for (size_t i : at) {
                    if (!pace.Point()) break;
                    texts[i] = DecimalsText(values[i], d[i] + extra);
                }
            }
        }
    }
    // Only the final texts are recorded, once per point and with their role, and nothing is
    // recorded for a list cut short by a cancel.
    if (written && !pace.Stopped())
        for (size_t i : at)
            written->push_back({values[i], texts[i], false, role});
    return texts;
}

std::vector<double> EmpiricalProbabilityValues(const uCSimulation& sim, RepNumberRole role, double factor) {
    const size_t n = static_cast<size_t>(std::max(sim.m_nEmpiricalPoints, 0));
    std::vector<double> values(n);
    double previous = 0.0;
    for (size_t j = 0; j < n; ++j) {
        const double p = sim.m_empiricalProbs[j];
        // A weight is the point's own share and a level the running total. With factor 100 the
        // levels 0.2, 0.5, 1.0 give 20, 30, 50 as weights and 20, 50, 100 as levels.
        values[j] = factor * (role == RepNumberRole::Weight ? p - previous : p);
        previous = p;
    }
    return values;
}

std::vector<std::string> EmpiricalProbabilityTexts(const uCSimulation& sim, RepNumberRole role, int decimals,
                                                   double factor) {
    return ProbabilityTexts(sim, EmpiricalProbabilityValues(sim, role, factor), decimals, role);
}

std::vector<std::string> ListItems(const std::vector<std::string>& texts, const std::string& separator,
                                   const std::string& last) {
    std::vector<std::string> items;
    items.reserve(texts.size());
    for (size_t i = 0; i < texts.size(); ++i)
        items.push_back(texts[i] + (i + 1 == texts.size() ? last : separator));
    return items;
}

void WriteWrappedList(uCSimulation& sim, RepTable& table, const std::string& head,
                      const std::vector<std::string>& items, size_t limit) {
    std::string line = head;
    sim.m_pace.Pass(items.size());
    for (const std::string& item : items) {
        if (!sim.m_pace.Point()) return;
        // Items are never split, so one longer than the limit still gets a row of its own. With
        // limit 12, the head "D(" and the items "0.25,", "0.50," and "1.00)" give the rows
        // "D(0.25,0.50," and "1.00)".
        if (line.size() + item.size() > limit) {
            sim.WriteRow(table, line);
            line.clear();
        }
        line += item;
    }
    sim.WriteRow(table, line);
}

size_t WriteWrappedStatement(uCSimulation& sim, RepTable& table, const std::string& head,
                             const std::vector<std::string>& texts, const std::string& separator,
                             const std::string& last, size_t limit) {
    const std::vector<std::string> items = ListItems(texts, separator, last);
    // The length is that of the whole statement without its row breaks, so a caller can compare it
    // with a limit on statement size whatever the wrapping.
    size_t length = head.size();
    for (const std::string& item : items)
        length += item.size();
    WriteWrappedList(sim, table, head, items, limit);
    return length;
}

void WriteStandardEmpirical(uCSimulation& sim, RepTable& table, const std::string& prefix,
                            const std::string& valueSeparator, const std::string& itemSeparator,
                            const std::string& lastSeparator, int flags) {
    // The title must come first, because the label is placed on the row where it leaves the
    // cursor. Writing the points moves the cursor on, and the table is then cut to the row before
    // it.
    sim.WriteEmpiricalTitle(table);
    table.SetPrefCell(sim.m_row, 2, 4);
    sim.WriteEmpiricalPoints(table, prefix, valueSeparator, itemSeparator, lastSeparator, flags);
    table.Table().SetRows(sim.m_row - 1);
}

void WriteRandomVariableTable(uCSimulation& sim, RepTable& table, const std::string& titlePrefix) {
    static constexpr double kWidths[] = {1.0, 1.0, 15.0, 45.0, 1.0, 1.0};
    sim.ResetParamCursor();
    sim.PrepareTable(table, sim.m_nEmpiricalPoints + 100, kWidths);
    sim.WriteTitleRows(table, titlePrefix + table.Pref(1));
    ReportTable& t = table.Table();
    const bool continuous = sim.m_empiricalContinuous != 0;
    table.SetPrefCell(4, 2, 4);
    t.SetText(7, 3,
              std::string("THE SYSTEM HAS A <x> RANDOM ") + (continuous ? "LINEAR" : "STEP") + " VARIABLE");
    sim.FrameRowBlock(table, 5, 9);
    table.SetPrefCell(10, 2, 5);
    t.SetText(13, 3,
              std::string(continuous ? "<x> is a real" : "<x> is an integer") +
                  " variable and the following");
    t.SetText(14, 3, "values are read from a file into <x>");
    sim.FrameRowBlock(table, 11, 16);
    table.SetPrefCell(17, 2, 7);
    // The fixed rows above are addressed by number, so the cursor is set by hand to put the first
    // point beside its label in row 17. The 100 spare rows requested earlier are cut off again at
    // the end.
    sim.m_row = 17;
    sim.WriteEmpiricalPoints(table, "", " ", " ", " *", PointFlag::ProbabilityFirst);
    t.SetRows(sim.m_row - 1);
}

bool ProbabilityThenValueRow(const uCSimulation& sim, int j, std::span<const std::string> probs,
                             std::vector<std::string>& cells) {
    cells = {probs[static_cast<size_t>(j)], EmpiricalValueText(sim, j)};
    return true;
}

bool ValueThenProbabilityRow(const uCSimulation& sim, int j, std::span<const std::string> probs,
                             std::vector<std::string>& cells) {
    cells = {EmpiricalValueText(sim, j), probs[static_cast<size_t>(j)]};
    return true;
}

int WriteColumnTable(uCSimulation& sim, RepTable& table, const ColumnTableLayout& layout, PointRowFn row,
                     std::span<const std::string> probs) {
    sim.ResetParamCursor();
    ReportTable& t = table.Table();
    const int n = sim.m_nEmpiricalPoints;
    const std::string prefix = layout.titlePrefix ? layout.titlePrefix : sim.m_softwareName + " ";
    // Without widths the table is used as it stands: it is not resized, and only the title cell is
    // written.
    if (!layout.widths.empty()) {
        sim.PrepareTable(table, n * std::max(layout.rowsPerPoint, 1) + layout.extraRows, layout.widths);
        sim.WriteTitleRows(table, prefix + table.Pref(1));
    } else {
        t.SetText(2, 2, prefix + table.Pref(1));
    }
    if (layout.labelPref > 0)
        table.SetPrefCell(4, 2, layout.labelPref);
    else
        t.SetText(4, 2, layout.labelText ? layout.labelText : "");
    for (const RepFixedCell& cell : layout.header)
        t.SetText(cell.row, cell.col, cell.text);
    int r = layout.firstDataRow;
    std::vector<std::string> cells;
    sim.m_pace.Pass(static_cast<size_t>(std::max(n, 0)));
    for (int j = 0; j < n && sim.m_pace.Point(); ++j) {
        cells.clear();
        // A row function may skip a point by returning false; the target row is then not used up,
        // so no gap appears. Cells go into columns from 3 on, and an empty text leaves its cell
        // unwritten.
        if (!row(sim, j, probs, cells)) continue;
        for (size_t c = 0; c < cells.size(); ++c)
            if (!cells[c].empty()) t.SetText(r, 3 + static_cast<int>(c), cells[c]);
        ++r;
    }
    const int first = 5;
    // With data from row 10 and three points, r ends at 13: rows 10 to 12 hold the points, 13 is
    // the spacer, 14 closes the frame, and the cursor moves to 15.
    const int last = r + 1; // a spacer row, then the closing row
    sim.FrameRowBlock(table, first, last);
    sim.m_row = last + 1;
    if (layout.rowCount == RepRowCount::ToFrame) t.SetRows(last);
    return last;
}

// ---------------------------------------------------------------- spreadsheet formulas

std::string LocationPlusText(const uCSimulation& sim, double location) {
    return location != 0.0 ? sim.RealText(location) + "+" : std::string();
}

std::string FactorTimesText(const uCSimulation& sim, double factor) {
    return factor != 1.0 ? sim.RealText(factor) + "*" : std::string();
}

std::string LaplaceFormula(const uCSimulation& sim, double scale, const char* rowBreak) {
    // Z has to lie between 0 and 2 for both logarithms to exist. Values up to 1 give the lower
    // half and the rest the mirrored upper half, meeting at 0 when Z is 1. With scale 3, Z = 0.5
    // gives about -2.08 and Z = 1.5 about +2.08. The location is not included.
    return "@IF(Z<=1," + std::string(rowBreak) + sim.RealText(scale) + "*@LN(Z)," + rowBreak +
           sim.RealText(-scale) + "*@LN(2.-Z))";
}

std::string LogLaplaceFormula(const uCSimulation& sim, double scale, double shape, const char* rowBreak) {
    // The exponential of a Laplace value with location ln(scale) and scale 1 / shape, so Z = 1
    // returns the scale itself. Scale 10, shape 2 and Z = 0.5 give 10 * sqrt(0.5), about 7.07. The
    // scale must be positive and the shape not 0.
    return "@EXP(" + sim.RealText(std::log(scale)) + "+@IF(Z<=1," + rowBreak + sim.RealText(1.0 / shape) +
           "*@LN(Z)," + rowBreak + sim.RealText(-1.0 / shape) + "*@LN(2.-Z)))";
}

// ---------------------------------------------------------------- refusals

int RefuseEmpirical(const std::string& message, int code) {
    RepNotifier& n = GetRepNotifier();
    n.ClearStatusText();
    n.Warning(message);
    return code;
}

int CheckLocationZero(const RepValues& values) {
    // Only category 3 is tested, since elsewhere the first parameter has another role, such as the
    // mean of a normal. The stored form is used even if the package reads the natural one.
    return values.category == 3 && values.stored[0] != 0.0 ? RepResult::LocationNotZero : RepResult::Built;
}

int CheckBreakdownLocations(const RepModelView& downtime, const RepModelView& busy) {
    const auto b = busy.ParameterArray(kStoredForm);
    const auto d = downtime.ParameterArray(kStoredForm);
    return b[0] != 0.0 || d[0] != 0.0 ? RepResult::BreakdownMinimumsNotZero : RepResult::Built;
}

// ---------------------------------------------------------------- consumption

RepConsumption MeasureConsumption(uCSimulation& sim, RepWriter writer) {
    // The writer runs for real, but into a scratch table that is dropped on return; what counts is
    // how far it moved the parameter counters in sim. A template with fewer placeholders than its
    // row has reads shows up as a read count below the filled count. The cursor and other writing
    // state of sim do change.
    ReportTable scratch;
    RepTable table(scratch, RepTable::DefaultTexts(writer == RepWriter::Breakdown ? 54510_sid : 50950_sid));
    ReportGridSink grid(scratch, 1);
    switch (writer) {
    case RepWriter::Table:
        sim.WriteToTable(table);
        break;
    case RepWriter::Grid:
        sim.WriteToGrid(grid);
        break;
    case RepWriter::Breakdown:
        sim.WriteBreakdownTable(table);
        break;
    }
    return {sim.FilledParamCount(), sim.ReadParamCount(), sim.ParamOverruns()};
}

} // namespace kv
