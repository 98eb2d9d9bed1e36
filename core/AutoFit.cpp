#include "core/AutoFit.h"

#include <algorithm>
#include <limits>
#include <sstream>

#include "core/FitStatistics.h"
#include "core/LocationSearch.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Ranking.h"
#include "core/Sample.h"
#include "core/SpecialFunctions.h"
#include "core/WorkBuffer.h"
#include "core/fast/OrderedTasks.h"

namespace kv {

namespace {

namespace FC = FamilyCode;

constexpr int kDiscreteCandidates[] = {FC::Bernoulli,         FC::Binomial,         FC::Geometric,
                                       FC::LogarithmicSeries, FC::NegativeBinomial, FC::Poisson,
                                       FC::DiscreteUniform};
constexpr int kBoundedCandidates[] = {FC::Beta, FC::JohnsonSB, FC::PowerFunction, FC::Uniform};
constexpr int kBoundedEstimatedCandidates[] = {FC::Beta, FC::JohnsonSB, FC::Uniform};
constexpr int kLocationCandidates[] = {
    FC::ChiSquare,  FC::Erlang,     FC::Exponential, FC::Gamma,  FC::InverseGaussian, FC::InvertedWeibull,
    FC::Lognormal,  FC::LogLaplace, FC::LogLogistic, FC::Pareto, FC::PearsonV,        FC::PearsonVI,
    FC::RandomWalk, FC::Rayleigh,   FC::Wald,        FC::Weibull};
constexpr int kUnboundedCandidates[] = {FC::Cauchy,    FC::Error,   FC::ExtremeValueA, FC::ExtremeValueB,
                                        FC::JohnsonSU, FC::Laplace, FC::Logistic,      FC::Normal};

// The kind a run really fits: given end points 0 and 1 are the defaults of
// kind 1, a given location 0 the default of kind 4.
int FittedKind(int kind, double lower, double upper) {
    if (kind == FIT_BOUNDED_KNOWN && lower == 0.0 && upper == 1.0) return FIT_BOUNDED_UNIT;
    if (kind == FIT_NONNEGATIVE_KNOWN && lower == 0.0) return FIT_NONNEGATIVE_ZERO;
    return kind;
}

int CountedKind(int kind, double lower, double upper) {
    if (kind == FIT_BOUNDED_UNIT && lower == 0.0 && upper == 1.0) return FIT_BOUNDED_KNOWN;
    if (kind == FIT_NONNEGATIVE_KNOWN && lower == 0.0) return FIT_NONNEGATIVE_ZERO;
    return kind;
}

void SetEndPoints(int kind, double lower, double upper, int status[], double values[]) {
    switch (kind) {
    case FIT_BOUNDED_UNIT:
        status[0] = kStatusDefault;
        values[0] = 0.0;
        status[1] = kStatusDefault2;
        values[1] = 1.0;
        break;
    case FIT_BOUNDED_KNOWN:
        status[0] = status[1] = kStatusKnown;
        values[0] = lower;
        values[1] = upper;
        break;
    default:
        status[0] = status[1] = kStatusEstimate;
        break;
    }
}

void SetLocation(int kind, double lower, int status[], double values[]) {
    switch (kind) {
    case FIT_NONNEGATIVE_ZERO:
        status[0] = kStatusDefault;
        values[0] = 0.0;
        break;
    case FIT_NONNEGATIVE_KNOWN:
        status[0] = kStatusKnown;
        values[0] = lower;
        break;
    default:
        status[0] = kStatusEstimate;
        break;
    }
}

} // namespace

double TailAllowanceProbability(int tailAllowance) {
    static constexpr double allowance[] = {0.0, 0.0001, 0.005, 0.01};
    if (tailAllowance < 0 || tailAllowance >= kNoTailCheck) return 1.0;
    return allowance[tailAllowance];
}

std::span<const int> CandidateFamilies(int kind) {
    switch (kind) {
    case FIT_DISCRETE:
        return kDiscreteCandidates;
    case FIT_BOUNDED_UNIT:
    case FIT_BOUNDED_KNOWN:
        return kBoundedCandidates;
    case FIT_BOUNDED_ESTIMATED:
        return kBoundedEstimatedCandidates;
    case FIT_NONNEGATIVE_ZERO:
    case FIT_NONNEGATIVE_KNOWN:
    case FIT_NONNEGATIVE_ESTIMATED:
        return kLocationCandidates;
    case FIT_UNBOUNDED:
        return kUnboundedCandidates;
    default:
        return {};
    }
}

void PrepareCandidateParameters(int kind, int familyCode, double lower, double upper, int status[],
                                double values[]) {
    switch (kind) {
    case FIT_DISCRETE:
        status[0] = kStatusEstimate;
        if (familyCode == FC::Binomial || familyCode == FC::NegativeBinomial ||
            familyCode == FC::DiscreteUniform)
            status[1] = kStatusEstimate;
        break;
    case FIT_BOUNDED_UNIT:
    case FIT_BOUNDED_KNOWN:
    case FIT_BOUNDED_ESTIMATED:
        if (familyCode == FC::Beta || familyCode == FC::JohnsonSB) status[2] = status[3] = kStatusEstimate;
        if (familyCode == FC::PowerFunction) status[2] = kStatusEstimate;
        SetEndPoints(kind, lower, upper, status, values);
        break;
    case FIT_NONNEGATIVE_ZERO:
    case FIT_NONNEGATIVE_KNOWN:
    case FIT_NONNEGATIVE_ESTIMATED:
        switch (familyCode) {
        case FC::Exponential:
        case FC::Pareto:
        case FC::Rayleigh:
        case FC::Wald:
            status[1] = kStatusEstimate;
            break;
        case FC::PearsonVI:
            if (GetEngineSettings().highPrecision) {
                status[1] = kStatusEstimate;
            } else {
                // Without the search the scale cannot be estimated: fixed at 1.
                status[1] = kStatusDefault2;
                values[1] = 1.0;
            }
            status[2] = status[3] = kStatusEstimate;
            break;
        case FC::ChiSquare:
            status[0] = status[1] = kStatusEstimate;
            break;
        default:
            status[1] = status[2] = kStatusEstimate;
            break;
        }
        SetLocation(kind, lower, status, values);
        break;
    case FIT_UNBOUNDED:
        if (familyCode == FC::JohnsonSU)
            status[0] = status[1] = status[2] = status[3] = kStatusEstimate;
        else if (familyCode == FC::Error)
            status[0] = kStatusEstimate;
        else
            status[0] = status[1] = kStatusEstimate;
        break;
    default:
        break;
    }
}

int HasEquivalentModel(ModelSpan models, int familyCode, const int /*status*/[], const double values[]) {
    for (const auto& model : models) {
        if (!model || model->GetFamilyCode() != familyCode) continue;
        int count = 0;
        int st[kMaxParameters] = {};
        double v[kMaxParameters] = {};
        model->GetParameters(&count, st, v, 1);
        count = std::clamp(count, 0, kMaxParameters);
        bool equal = true;
        for (int i = 0; i < count && equal; ++i)
            equal = RelativeDiffers(values[i], v[i]) == 0;
        if (equal) return 1;
    }
    return 0;
}

int CountCandidateFamilies(int kind, ModelSpan elementModels, double lower, double upper) {
    const int counted = CountedKind(kind, lower, upper);
    int count = 0;
    for (int code : CandidateFamilies(counted)) {
        if (!CreateModel(code)) continue; // not a family this program has
        // An estimated entry keeps NaN, which no model's value equals, so only
        // a candidate whose parameters are all given can be a duplicate.
        int status[kMaxParameters] = {};
        double values[kMaxParameters];
        std::fill_n(values, kMaxParameters, std::numeric_limits<double>::quiet_NaN());
        PrepareCandidateParameters(counted, code, lower, upper, status, values);
        if (!HasEquivalentModel(elementModels, code, status, values)) ++count;
    }
    return count;
}

namespace {

// One candidate of a run: what a worker thread computes for it (the model,
// estimated and measured, or the reason it was dropped before the checks
// that need the other candidates' results).
struct Candidate {
    int pass = 0;
    int fitted = 0; // the kind it is fitted as
    int code = 0;
    int tailAllowance = kNoTailCheck;
    std::unique_ptr<uCModel> model;
    int status[kMaxParameters] = {};
    double values[kMaxParameters] = {};
    bool estimated = false; // Estimate ran and fitted
    bool rejected = true;   // dropped before the duplicate checks
    StringId reason;        // why, when rejected
    std::vector<std::string> args;
    // Visited whatever the candidates before it give: the pass's budget
    // cannot run out before it.  Only these run ahead on other threads; the
    // others are fitted when their turn comes, if it does.
    bool certain = false;
    bool done = false;
};

// The candidates whose fits take longest, longest first (as measured on
// large data sets in High precision), started first so that the threads
// finish together.
constexpr int kSlowCandidates[] = {
    FC::JohnsonSU, FC::Erlang,    FC::PearsonVI,  FC::LogLogistic,     FC::Beta,
    FC::JohnsonSB, FC::PearsonV,  FC::Gamma,      FC::InverseGaussian, FC::RandomWalk,
    FC::Wald,      FC::ChiSquare, FC::LogLaplace, FC::InvertedWeibull, FC::Lognormal};

int SlowRank(int code) {
    const auto* it = std::find(std::begin(kSlowCandidates), std::end(kSlowCandidates), code);
    return static_cast<int>(it - std::begin(kSlowCandidates));
}

// The fitting limits' allowance as the results state it ("0.0001", "0.005").
std::string ProbabilityText(double p) {
    std::ostringstream s;
    s << p;
    return s.str();
}

// Everything about one candidate that depends on it alone: made, prepared,
// estimated, checked against the moment and the fitting limits, and measured.
void FitOneCandidate(Candidate& c, const uCSample& sample, int requiredMoment, double lower, double upper) {
    c.done = true;
    c.model = CreateModel(c.code);
    if (!c.model) return;
    PrepareCandidateParameters(c.fitted, c.code, lower, upper, c.status, c.values);
    const auto reject = [&](StringId why) {
        c.rejected = true;
        c.reason = why;
    };
    if (!sample.HasObservations()) return reject(50212_sid);
    if (requiredMoment > 0 && c.model->MomentExists(0) == 0) return reject(90713_sid);
    if (c.fitted == FIT_NONNEGATIVE_ZERO && c.code == FC::ChiSquare) return reject(90715_sid);
    const int result = c.model->Estimate(sample, c.status, c.values);
    c.estimated = result == FitResult::Fitted;
    if (!c.estimated) {
        const StringId why = FitRefusalReason(*c.model, result);
        return reject(why.value != 0 ? why : FitResultText(result));
    }
    if (requiredMoment > 0 && c.model->MomentExists(requiredMoment) == 0)
        return reject(requiredMoment == 1 ? 90711_sid : 90712_sid);
    const bool checkLimits = c.fitted >= FIT_BOUNDED_ESTIMATED && c.tailAllowance != kNoTailCheck;
    if (checkLimits) {
        double outside = c.model->Distribution(lower);
        if (upper < kUnbounded) outside += c.model->Survival(upper);
        const double allowance = TailAllowanceProbability(c.tailAllowance);
        if (!(outside <= allowance)) {
            if (allowance > 0.0) c.args.push_back(ProbabilityText(allowance));
            return reject(allowance > 0.0 ? 90714_sid : 90719_sid);
        }
    }
    c.rejected = false;
    // D and A² from one evaluation of F over the data, and with them what the
    // ranking takes from the same F (the same values it would compute), so
    // that the ranking need not evaluate F again.
    if (!c.model->HasADStatistic()) ComputeRankingMeasures(*c.model, sample, true);
}

// The name the candidate's model would have: the family's, with the mark of
// how its location is obtained where the family marks it.
std::string CandidateFitName(const Candidate& c) {
    std::string name = FamilyName(c.code);
    if (c.model && c.model->MarksLocation())
        name += LocationMark(c.status[0] == kStatusEstimate ? kStatusML : c.status[0], c.values[0]);
    return name;
}

// Fits the passes that have a budget: the candidates run on the engine's
// threads, and their results are taken up in candidate order here, with the
// progress, the budgets, the duplicate checks and *smallestAD exactly as one
// candidate after another would give them.
void FitPasses(std::span<const AutoFitPass> passes, std::span<const int> budgets, ModelSpan elementModels,
               const uCSample& sample, ProgressSink& progress, ModelList& newModels, int requiredMoment,
               double* smallestAD, double lower, double upper, LeftOutFamilies* leftOut) {
    std::vector<Candidate> candidates;
    for (std::size_t p = 0; p < passes.size(); ++p) {
        if (budgets[p] <= 0) continue;
        const int fitted = FittedKind(passes[p].kind, lower, upper);
        // Each candidate the program can make spends at most one unit.
        int makeable = 0;
        for (int code : CandidateFamilies(fitted)) {
            bool replaced = false;
            const bool canMake = EffectiveCreator(code, &replaced) != nullptr;
            Candidate c;
            c.certain = makeable < budgets[p];
            if (canMake) ++makeable;
            c.pass = static_cast<int>(p);
            c.fitted = fitted;
            c.code = code;
            c.tailAllowance = passes[p].tailAllowance;
            candidates.push_back(std::move(c));
        }
    }
    const int count = static_cast<int>(candidates.size());
    std::vector<int> order(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        order[static_cast<std::size_t>(i)] = i;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return SlowRank(candidates[static_cast<std::size_t>(a)].code) <
               SlowRank(candidates[static_cast<std::size_t>(b)].code);
    });

    int pass = -1;
    int budget = 0;
    const auto work = [&](int i) {
        Candidate& c = candidates[static_cast<std::size_t>(i)];
        if (c.certain) FitOneCandidate(c, sample, requiredMoment, lower, upper);
    };
    const auto take = [&](int i) {
        Candidate& c = candidates[static_cast<std::size_t>(i)];
        if (c.pass != pass) {
            pass = c.pass;
            budget = budgets[static_cast<std::size_t>(pass)];
            progress.SetTask(kFittingTaskText);
        }
        // A pass whose budget is spent visits no more of its candidates.
        if (budget <= 0) return true;
        if (!c.done) FitOneCandidate(c, sample, requiredMoment, lower, upper);
        if (!c.model) return true; // not a family this program has
        if (c.estimated) --budget;
        progress.Step();
        const auto leaveOut = [&](StringId why) {
            if (leftOut)
                leftOut->push_back(LeftOutFamily{c.code, why, std::move(c.args), CandidateFitName(c)});
            return true;
        };
        if (c.rejected) return leaveOut(c.reason);
        // An equivalent model is in the list already: nothing left out.
        if (HasEquivalentModel(newModels, c.code, c.status, c.values) ||
            HasEquivalentModel(elementModels, c.code, c.status, c.values))
            return true;
        if (smallestAD && c.model->GetADStatistic() < *smallestAD) *smallestAD = c.model->GetADStatistic();
        newModels.push_back(std::move(c.model));
        return true;
    };
    // A search some candidates share (the Gamma's location, which the
    // Erlang's whole-shape search needs too) is made once in a run.
    const ScopedLocationSearchMemo searches(sample);
    const int threads = EngineThreadsFor(sample.m_nCount);
    // On one thread every candidate's work memory comes from this thread's
    // allocator: made ready at once for the data set's size rather than
    // faulted in page by page while the first run writes it.  Runs of the
    // location-estimated and unbounded kinds on one thread took about 7
    // doubles a value of the allocator's memory in either precision, a little
    // more in High (at 10,000 and 100,000 values): a little less is made
    // ready, so that all of it is used and the run's peak memory stays what
    // it was.
    const bool high = GetEngineSettings().highPrecision;
    const std::size_t workValuesPerValue = high ? 7 : 6;
    if (threads <= 1 && sample.m_nCount > 0)
        PrepareWorkMemory(workValuesPerValue * sizeof(double) * static_cast<std::size_t>(sample.m_nCount));
    // The user's Cancel is heard inside the candidates' searches too, which
    // then end without a result: a candidate that finished after Cancel may
    // have been cut short, so it is not taken.  The pieces not yet started
    // are skipped, and what was taken before stays in newModels.
    const ScopedCancelSource cancel(progress);
    const auto takeUnlessCancelled = [&](int i) {
        if (progress.Cancelled()) return false;
        return take(i) && !progress.Cancelled();
    };
    RunOrderedTasks(count, threads, order, work, takeUnlessCancelled);
}

} // namespace

void FitCandidateFamilies(int fitBudget, int kind, ModelSpan elementModels, const uCSample& sample,
                          ProgressSink& progress, ModelList& newModels, int requiredMoment, int tailAllowance,
                          double* smallestAD, double lower, double upper, LeftOutFamilies* leftOut) {
    const AutoFitPass passes[] = {{kind, tailAllowance}};
    const int budgets[] = {fitBudget};
    if (fitBudget <= 0) {
        progress.SetTask(kFittingTaskText);
        return;
    }
    FitPasses(passes, budgets, elementModels, sample, progress, newModels, requiredMoment, smallestAD, lower,
              upper, leftOut);
}

void FitCandidateFamiliesBatch(int fitBudget, int kind, ModelSpan elementModels, const uCSample& sample,
                               ModelList& newModels, int requiredMoment, int tailAllowance,
                               double* smallestAD, double lower, double upper, LeftOutFamilies* leftOut) {
    NullProgress none;
    FitCandidateFamilies(fitBudget, kind, elementModels, sample, none, newModels, requiredMoment,
                         tailAllowance, smallestAD, lower, upper, leftOut);
}

std::string LeftOutReasonText(const LeftOutFamily& f) {
    return SubstitutePlaceholders(LoadString(f.reason), f.args);
}

std::string LeftOutName(const LeftOutFamily& f) {
    return f.fitName.empty() ? FamilyName(f.familyCode) : f.fitName;
}

std::string LeftOutLine(const LeftOutFamily& f) {
    return LeftOutName(f) + ": " + LeftOutReasonText(f);
}

void DropLeftOutFits(LeftOutFamilies& leftOut, ModelSpan models) {
    LeftOutFamilies kept;
    for (LeftOutFamily& f : leftOut) {
        const std::string name = LeftOutName(f);
        const bool made = std::any_of(models.begin(), models.end(), [&](const auto& m) {
            return m && m->GetFamilyCode() == f.familyCode && m->FitName() == name;
        });
        const bool repeated = std::any_of(kept.begin(), kept.end(), [&](const LeftOutFamily& k) {
            return k.familyCode == f.familyCode && LeftOutName(k) == name && LeftOutLine(k) == LeftOutLine(f);
        });
        if (!made && !repeated) kept.push_back(std::move(f));
    }
    leftOut = std::move(kept);
}

void CountEstimatedParameters(const uCModel& model, int* count, int* nonML) {
    int n = 0;
    int status[kMaxParameters] = {};
    double values[kMaxParameters] = {};
    model.GetParameters(&n, status, values, 0);
    n = std::clamp(n, 0, kMaxParameters);
    *count = 0;
    *nonML = 0;
    for (int i = 0; i < n; ++i) {
        if (status[i] < 0) ++*count;
        if (status[i] < kStatusML) *nonML = 1;
    }
}

int FitCandidatePasses(std::span<const AutoFitPass> passes, ModelSpan elementModels, const uCSample& sample,
                       ProgressSink& progress, ModelList& newModels, int requiredMoment, double lower,
                       double upper, double* smallestAD, LeftOutFamilies* leftOut) {
    std::vector<int> counts;
    int total = 0;
    for (const AutoFitPass& pass : passes) {
        counts.push_back(CountCandidateFamilies(pass.kind, elementModels, lower, upper));
        total += counts.back();
    }
    if (total == 0) return 0;
    progress.Start(total);
    FitPasses(passes, counts, elementModels, sample, progress, newModels, requiredMoment, smallestAD, lower,
              upper, leftOut);
    return total;
}

bool AdoptRankAndEvaluate(uCSample& sample, ModelList& models, ModelList& newModels, double lower,
                          double upper, ProgressSink& progress, AutoFitRanking* ranking) {
    const int keptFlag = sample.m_bFitLimitsSet;
    const double keptLower = sample.m_fitLowerLimit, keptUpper = sample.m_fitUpperLimit;
    sample.m_bFitLimitsSet = 1;
    sample.m_fitLowerLimit = lower;
    sample.m_fitUpperLimit = upper;
    const std::size_t before = models.size();
    std::vector<uCModel::CachedStatistics> caches;
    for (const auto& model : models)
        caches.push_back(model->GetCachedStatistics());
    for (auto& model : newModels) {
        model->SetNumber(static_cast<int>(models.size()) + 1);
        models.push_back(std::move(model));
    }
    newModels.clear();

    const int m = static_cast<int>(models.size());
    AutoFitRanking result;
    progress.Start(2 * m + 2);
    if (!RankModels(progress, sample, models, result.scores, &result.measureCount)) {
        // Cancelled: the new models go back to the caller; the list, the
        // measures its models had cached and the limits are as they were.
        for (std::size_t k = before; k < models.size(); ++k)
            newModels.push_back(std::move(models[k]));
        models.resize(before);
        for (std::size_t k = 0; k < before; ++k)
            models[k]->SetCachedStatistics(caches[k]);
        sample.m_bFitLimitsSet = keptFlag;
        sample.m_fitLowerLimit = keptLower;
        sample.m_fitUpperLimit = keptUpper;
        return false;
    }
    std::vector<int> selected(static_cast<std::size_t>(m), 1);
    SortModelsByScore(models, result.scores, result.measureCount, selected, m, 0);
    progress.Step();
    if (m > 0) {
        result.selectedModel = 0;
        EvaluateModel(*models[0], sample, result.evaluation, result.suggestion);
    }
    if (ranking) *ranking = std::move(result);
    return true;
}

} // namespace kv
