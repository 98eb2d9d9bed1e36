/*
 * Carries out the changes to a data element: its data set, models, choices, fit limits, histogram
 * grid, empirical models and name. The usual path is to test the arguments first, return a refused
 * ActionResult while nothing is changed yet, then alter the element and end in Changed, which sets
 * the modified flag and tells the document. The model list, m_nChildCount, the model numbers, the
 * selected model and the comparison list depend on one another and have to be in step before the
 * notice goes out. ElementCheckpoint keeps the state before a run of such changes for Restore.
 */
#include "app/ElementActions.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "app/DataValues.h"
#include "app/ProjectElement.h"
#include "core/Model.h"
#include "core/Ranking.h"
#include "core/Sample.h"
#include "families/Empirical.h"
#include "platform/Sentinels.h"

namespace kv {

namespace {

ActionResult Refused(ActionStatus status, int index = -1) {
    return {status, index};
}

ActionResult FromDataCheck(const DataCheckResult& check) {
    switch (check.status) {
    case DataCheck::Ok:
        return {};
    case DataCheck::BadValue:
        return Refused(ActionStatus::BadValue, check.badIndex);
    case DataCheck::TooFew:
        return Refused(ActionStatus::TooFew);
    case DataCheck::TooMany:
        return Refused(ActionStatus::TooMany);
    case DataCheck::OneDistinct:
        return Refused(ActionStatus::OneDistinct);
    }
    return Refused(ActionStatus::BadValue);
}

// A sample object may exist without observations, so both are tested. DeleteDataSet looks at the
// pointer alone and can therefore remove such an empty sample too.
bool HasData(const CDataFullElement& e) {
    return e.m_pSample && e.m_pSample->HasObservations();
}

// Every change ends here: the window open on the element shows it.
ActionResult Changed(CDataFullElement& e, ElementChange what) {
    // Set before the notice, so whoever handles it finds the element already marked. An element
    // without a document is only marked.
    e.m_bModified = 1;
    if (e.m_pDocument) e.m_pDocument->ElementChanged(what);
    return {};
}

} // namespace

// ---------------------------------------------------------------- data set

NewDataSet::NewDataSet() = default;
// A move empties m_sample but may leave m_check as it was, so a moved-from object can still look
// accepted; ReplaceDataSet therefore tests the sample as well as the check.
NewDataSet::NewDataSet(NewDataSet&&) noexcept = default;
NewDataSet& NewDataSet::operator=(NewDataSet&&) noexcept = default;
NewDataSet::~NewDataSet() = default;

bool NewDataSet::IntegerValued() const {
    return m_sample && m_sample->m_bIntegerValued != 0;
}

NewDataSet PrepareDataSet(std::span<const double> values, std::string name) {
    NewDataSet data;
    data.m_check = FromDataCheck(CheckDataValues(values));
    if (!data.m_check) return data;
    // Only reached with an accepted count, at most kDataMaxCount, so the size fits an int. A
    // refused object keeps the reason and has no sample.
    data.m_sample = std::make_unique<uCSample>(values.data(), static_cast<int>(values.size()));
    data.m_sample->m_strName = std::move(name);
    return data;
}

ActionResult ReplaceDataSet(CDataFullElement& element, NewDataSet&& data, WholeNumbers whole) {
    // A moved-from or refused data set has nothing to give.
    if (!data.m_check) return data.m_check;
    if (!data.m_sample) return Refused(ActionStatus::NoDataSet);
    std::unique_ptr<uCSample> sample = std::move(data.m_sample);
    // Only samples marked integer-valued are affected. Discrete leaves the flags as built; the
    // other choices make the sample continuous, and Real also clears the integer mark.
    if (sample->m_bIntegerValued && whole != WholeNumbers::Discrete) {
        sample->m_bContinuous = 1;
        if (whole == WholeNumbers::Real) sample->m_bIntegerValued = 0;
    }
    // Clears the old data together with the models, so it has to run before the new sample is put
    // in.
    element.DeleteDataAndModels();
    element.m_pSample = std::move(sample);
    return Changed(element, ElementChange::DataSet);
}

ActionResult ReplaceDataSet(CDataFullElement& element, std::span<const double> values, std::string name,
                            WholeNumbers whole) {
    return ReplaceDataSet(element, PrepareDataSet(values, std::move(name)), whole);
}

namespace {

// The measures a model keeps (A², K-S, discrepancies, likelihood) describe
// the values they were computed on; once those change they are computed again.
void ForgetModelMeasures(CDataFullElement& element) {
    for (auto& m : element.m_children)
        m->SetCachedStatistics({});
}

} // namespace

ActionResult MarkRealValued(CDataFullElement& element) {
    if (!HasData(element)) return Refused(ActionStatus::NoDataSet);
    element.m_pSample->ComputeStatistics();
    element.m_pSample->m_bContinuous = 1;
    ForgetModelMeasures(element);
    return Changed(element, ElementChange::DataSet);
}

// ---------------------------------------------------------------- ties at a lower limit

LowerLimitTies CountLowerLimitTies(const uCSample& sample, double lower) {
    LowerLimitTies t;
    if (!sample.HasObservations()) return t;
    const int n = sample.m_nCount;
    // The values are sorted, so ties at the limit form a run at the front; a smallest value other
    // than the limit gives a count of 0. With 0, 0, 1.5 and a limit of 0, count is 2 and nextValue
    // 1.5. Of 12 values with 3 tied, 9 would remain, too few for removable.
    while (t.count < n && sample.m_pValues[t.count] == lower)
        ++t.count;
    // The upper sentinel when every value is tied.
    t.nextValue = sample.m_pValues[t.count];
    // What remains must still be a data set: ten values, two of them distinct
    // (the tied values are one distinct value).
    t.removable = n - t.count >= kMinimumSampleSize && sample.m_nDistinct - 1 >= 2;
    return t;
}

ActionResult SettleLowerLimitTies(CDataFullElement& element, const LowerLimitTies& ties, TieSettling how,
                                  double replacement, OldModels models) {
    if (!HasData(element)) return Refused(ActionStatus::NoDataSet);
    const uCSample& old = *element.m_pSample;
    const double tied = old.m_pValues[0];
    // The ties must be those of this data set: its smallest values, all of them.
    const LowerLimitTies own = CountLowerLimitTies(old, tied);
    // The count may have been taken from an earlier state of the data, so it is compared with a
    // new count at the present smallest value.
    if (ties.count < 1 || ties.count != own.count) return Refused(ActionStatus::BadTies);
    const bool remove = how == TieSettling::Remove;
    if (!remove && !(std::isfinite(replacement) && replacement > tied && std::fabs(replacement) < kUnbounded))
        return Refused(ActionStatus::BadTies);

    // The new sample is completed apart from the element, so a refusal further down leaves the
    // element as it was.
    auto fresh = std::make_unique<uCSample>();
    // Moving the ties mostly keeps the order, and then the sorted values are
    // reused instead of sorted again.
    if (remove || !fresh->TakeValuesMovingTies(old, tied, replacement)) {
        const int n = old.m_nCount;
        std::vector<double> values;
        values.reserve(size_t(n));
        // In entry order, so the data set keeps the order it was entered in.
        for (int i = 0; i < n; ++i) {
            // A rank's magnitude is the position in the sorted values, from 1. Entries 3, 0, 5, 0
            // with 0 tied become 3, 5 on removal and 3, 0.1, 5, 0.1 with a replacement of 0.1.
            const double v = old.m_pValues[std::abs(old.m_pRanks[i]) - 1];
            if (v != tied)
                values.push_back(v);
            else if (!remove)
                values.push_back(replacement);
        }
        // A removal is checked as any new data set.
        NewDataSet checked = PrepareDataSet(values, std::string());
        if (!checked.Check()) return checked.Check();
        *fresh = *checked.Sample();
    }
    // A sample made from values alone lacks these settings, so they are carried over. This has to
    // happen before m_pSample is assigned below, because old refers to the sample that the
    // assignment destroys.
    fresh->m_strName = old.m_strName;
    fresh->m_fileVersion = old.m_fileVersion;
    fresh->m_bFitLimitsSet = old.m_bFitLimitsSet;
    fresh->m_fitLowerLimit = old.m_fitLowerLimit;
    fresh->m_fitUpperLimit = old.m_fitUpperLimit;
    fresh->m_bContinuous = 1;
    // The empirical models describe the old values.
    element.m_pExtraModel1.reset();
    element.m_pExtraModel2.reset();
    if (models == OldModels::Delete) {
        element.DeleteChildren();
        element.m_nSelectedModel = -1;
        element.ClearComparisonList();
    } else {
        ForgetModelMeasures(element);
    }
    element.m_pSample = std::move(fresh);
    return Changed(element, ElementChange::DataSet);
}

// ---------------------------------------------------------------- models

namespace {

// Whether the element may take the models.
ActionResult CheckModelsToAdd(const CDataFullElement& element, const ModelList& models) {
    if (!HasData(element)) return Refused(ActionStatus::NoDataSet);
    // A null model is refused by its position. AddAndRankModels removes null entries before it
    // calls this, so there this refusal does not arise.
    for (size_t i = 0; i < models.size(); ++i)
        if (!models[i]) return Refused(ActionStatus::NoModel, static_cast<int>(i));
    if (models.size() > static_cast<size_t>(kMaxElementModels) - element.m_children.size())
        return Refused(ActionStatus::TooManyModels);
    return {};
}

void AppendModels(CDataFullElement& element, ModelList& models) {
    for (auto& m : models)
        element.AddModel(std::move(m));
    models.clear();
}

} // namespace

// All the models join or none does. After success the caller's vector is empty; after a refusal it
// still owns its models. An empty vector changes nothing and sends no notice.
ActionResult AddModels(CDataFullElement& element, std::vector<std::unique_ptr<uCModel>>& models) {
    if (const ActionResult r = CheckModelsToAdd(element, models); !r) return r;
    if (models.empty()) return {};
    AppendModels(element, models);
    return Changed(element, ElementChange::Models);
}

ActionResult AddModels(CDataFullElement& element, std::unique_ptr<uCModel> model) {
    std::vector<std::unique_ptr<uCModel>> one;
    // The local vector owns the model, so a refused model is destroyed on return.
    one.push_back(std::move(model));
    return AddModels(element, one);
}

// Positions must be strictly ascending, which rules out duplicates and is what the binary searches
// and the backward erasing rely on. Deleting 1 and 3 of five models turns a comparison list of 0,
// 3, 4 into 0, 2, and a selection of 4 into 2.
ActionResult DeleteModels(CDataFullElement& e, std::span<const int> indices, ModelList* taken) {
    const int n = static_cast<int>(e.m_children.size());
    for (size_t k = 0; k < indices.size(); ++k) {
        const int i = indices[k];
        if (i < 0 || i >= n || (k > 0 && i <= indices[k - 1]))
            return Refused(ActionStatus::BadIndex, static_cast<int>(k));
    }
    if (indices.empty()) return {};
    // The number of deleted models below an index, and whether it went.
    auto below = [&](int i) {
        return static_cast<int>(std::lower_bound(indices.begin(), indices.end(), i) - indices.begin());
    };
    auto deleted = [&](int i) { return std::binary_search(indices.begin(), indices.end(), i); };

    std::vector<int> kept;
    for (int c : e.m_comparisonList)
        if (c >= 0 && c < n && !deleted(c)) kept.push_back(c - below(c));
    // Moving leaves null pointers in the list, which the erasing below removes. Models are
    // appended to what taken already holds; without taken they are destroyed.
    if (taken)
        for (const int i : indices)
            taken->push_back(std::move(e.m_children[static_cast<size_t>(i)]));
    // From the highest position down, so the positions still to be erased stay valid.
    for (auto it = indices.rbegin(); it != indices.rend(); ++it)
        e.m_children.erase(e.m_children.begin() + *it);
    e.m_children.shrink_to_fit();
    e.m_nChildCount = static_cast<int>(e.m_children.size());
    for (int i = 0; i < e.m_nChildCount; ++i)
        e.m_children[static_cast<size_t>(i)]->SetNumber(i + 1);
    e.m_comparisonList = std::move(kept);

    // sel is still an old position here, hence the comparison with the old count n. A deleted or
    // too large selection goes to the first model, and -1 stays as it is.
    int& sel = e.m_nSelectedModel;
    if (e.m_nChildCount == 0)
        sel = -1;
    else if (sel >= n || (sel >= 0 && deleted(sel)))
        sel = 0;
    else if (sel >= 0)
        sel -= below(sel);
    return Changed(e, ElementChange::Models);
}

// order[k] is the old position of the model that goes to place k: 2, 0, 1 turns A, B, C into C, A,
// B.
ActionResult ReorderModels(CDataFullElement& e, std::span<const int> order) {
    const size_t n = e.m_children.size();
    if (order.size() != n) return Refused(ActionStatus::BadIndex);
    // With the size equal to n, refusing repeats makes order a full permutation. A repeat would
    // move one model twice and leave a null pointer in the list.
    std::vector<char> seen(n, 0);
    for (size_t k = 0; k < n; ++k) {
        const int i = order[k];
        if (i < 0 || size_t(i) >= n || seen[size_t(i)])
            return Refused(ActionStatus::BadIndex, static_cast<int>(k));
        seen[size_t(i)] = 1;
    }
    // The numbers are compared too, so a call with the models already in order still renumbers
    // them when their numbers do not match.
    bool same = true;
    for (size_t k = 0; k < n && same; ++k)
        same = order[k] == static_cast<int>(k) && e.m_children[k]->GetNumber() == static_cast<int>(k) + 1;
    if (same) return {};
    // Taken while the models stand in their old places and put back once the new list is complete
    // and numbered; in between, m_children holds null pointers.
    const CDataFullElement::ModelReferences refs = e.HoldModelReferences();
    std::vector<std::unique_ptr<uCModel>> sorted;
    sorted.reserve(n);
    for (const int i : order)
        sorted.push_back(std::move(e.m_children[size_t(i)]));
    e.m_children = std::move(sorted);
    for (size_t i = 0; i < n; ++i)
        e.m_children[i]->SetNumber(static_cast<int>(i) + 1);
    e.RestoreModelReferences(refs);
    return Changed(e, ElementChange::Models);
}

ActionResult ResetModelChoice(CDataFullElement& e, int selected) {
    const int n = static_cast<int>(e.m_children.size());
    // -1 is accepted only without models; with models the selection has to be one of them.
    // SelectModel keeps the same rule.
    if (n > 0 ? selected < 0 || selected >= n : selected != -1) return Refused(ActionStatus::BadIndex);
    e.m_nSelectedModel = selected;
    e.ResetComparisonList();
    // For the first model the list stays as ResetComparisonList leaves it. Unlike SelectModel,
    // this function sets the modified flag and sends a notice even when nothing differs.
    if (selected > 0) e.m_comparisonList = {selected}; // the comparisons start from it too
    return Changed(e, ElementChange::Models);
}

// ---------------------------------------------------------------- undoing a run of changes

struct ElementCheckpoint::Held {
    std::unique_ptr<uCSample> sample;
    // Pointers that do not own: Restore uses them only to recognise models by address, so an entry
    // may outlive its model. caches runs parallel to this vector.
    std::vector<const uCModel*> models;
    std::vector<uCModel::CachedStatistics> caches;
    int selected = -1;
    std::vector<int> comparison;
    int modified = 0;
    // Tells two empty slots that were held from slots that were not held at all; the pointers
    // alone could not.
    bool holdsEmpirical = false;
    std::unique_ptr<uCModel> empirical1, empirical2;
};

namespace {

std::unique_ptr<ElementCheckpoint::Held> TakeCheckpoint(const CDataFullElement& element) {
    auto h = std::make_unique<ElementCheckpoint::Held>();
    // A copy, because actions such as StoreFitLimits alter the sample in place. The empirical
    // models are not taken here; HoldEmpiricalModels moves them over on request.
    if (element.m_pSample) h->sample = std::make_unique<uCSample>(*element.m_pSample);
    for (const auto& m : element.m_children) {
        h->models.push_back(m.get());
        h->caches.push_back(m->GetCachedStatistics());
    }
    h->selected = element.m_nSelectedModel;
    h->comparison = element.m_comparisonList;
    h->modified = element.m_bModified;
    return h;
}

} // namespace

// Refers to the element rather than copying it, so the element has to outlive the checkpoint.
ElementCheckpoint::ElementCheckpoint(CDataFullElement& element)
    : m_element(element), m_held(TakeCheckpoint(element)) {}

// Defined here, where Held is a complete type, as std::unique_ptr needs for its deletion. Nothing
// is restored: the changes stay, and empirical models still held are destroyed.
ElementCheckpoint::~ElementCheckpoint() = default;

void ElementCheckpoint::HoldEmpiricalModels() {
    Held& h = *m_held;
    // A second call must not replace the held originals by whatever the slots have received since.
    if (h.holdsEmpirical) return;
    h.holdsEmpirical = true;
    h.empirical1 = std::move(m_element.m_pExtraModel1);
    h.empirical2 = std::move(m_element.m_pExtraModel2);
}

void ElementCheckpoint::ReturnEmpiricalModels() {
    Held& h = *m_held;
    if (!h.holdsEmpirical) return;
    h.holdsEmpirical = false;
    m_element.m_pExtraModel1 = std::move(h.empirical1);
    m_element.m_pExtraModel2 = std::move(h.empirical2);
}

// Rebuilds the old list in its old order from a pool of the present models and those in m_taken.
// With A, B, C recorded, A and D present, B in m_taken and C destroyed, the element ends with A
// and B, numbered 1 and 2. Models added since, like D, stay in the pool and are destroyed at the
// end.
void ElementCheckpoint::Restore() {
    Held& h = *m_held;
    CDataFullElement& e = m_element;
    ModelList pool = std::move(e.m_children);
    for (auto& m : m_taken)
        pool.push_back(std::move(m));
    m_taken.clear();
    e.m_children.clear();
    for (size_t k = 0; k < h.models.size(); ++k) {
        const auto it =
            std::find_if(pool.begin(), pool.end(), [&](const auto& m) { return m.get() == h.models[k]; });
        if (it == pool.end()) continue; // deleted without being handed over: it cannot come back
        (*it)->SetCachedStatistics(h.caches[k]);
        (*it)->SetNumber(static_cast<int>(e.m_children.size()) + 1);
        e.m_children.push_back(std::move(*it));
    }
    e.m_nChildCount = static_cast<int>(e.m_children.size());
    e.m_pSample = std::move(h.sample);
    if (h.holdsEmpirical) {
        e.m_pExtraModel1 = std::move(h.empirical1);
        e.m_pExtraModel2 = std::move(h.empirical2);
    }
    e.m_nSelectedModel = h.selected;
    e.m_comparisonList = h.comparison;
    (void)Changed(e, ElementChange::DataSet);
    // Comes after Changed, which has just set the flag to 1; in the other order an undone element
    // would stay marked as modified.
    e.m_bModified = h.modified;
    // What it held is the element's again; a second Restore puts back the same.
    m_held = TakeCheckpoint(e);
}

// ---------------------------------------------------------------- limits of a fit

ActionResult CheckFitLimits(double lower, double upper) {
    // A limit between 1e99 and the mark means no limit as well: the entry
    // dialogs take values up to the mark.
    auto inRange = [](double x) { return x >= -kUnbounded && x <= kUnbounded; };
    // Equal limits are refused as well as reversed ones. A NaN fails the range test because its
    // comparisons are false.
    if (!inRange(lower) || !inRange(upper) || !(lower < upper)) return Refused(ActionStatus::BadLimits);
    return {};
}

namespace {

void PutFitLimits(uCSample& s, double lower, double upper) {
    s.m_bFitLimitsSet = 1;
    s.m_fitLowerLimit = lower;
    s.m_fitUpperLimit = upper;
}

} // namespace

ActionResult StoreFitLimits(CDataFullElement& element, double lower, double upper) {
    if (!HasData(element)) return Refused(ActionStatus::NoDataSet);
    if (const ActionResult r = CheckFitLimits(lower, upper); !r) return r;
    PutFitLimits(*element.m_pSample, lower, upper);
    return Changed(element, ElementChange::DataSet);
}

// ---------------------------------------------------------------- what the windows keep with the element

ActionResult SelectModel(CDataFullElement& element, int index) {
    const int n = static_cast<int>(element.m_children.size());
    if (n > 0 ? index < 0 || index >= n : index != -1) return Refused(ActionStatus::BadIndex);
    if (element.m_nSelectedModel == index) return {};
    element.m_nSelectedModel = index;
    // Does not go through Changed: a new selection is announced but does not mark the element as
    // modified. ChooseComparisonModels does the same.
    if (element.m_pDocument) element.m_pDocument->ElementChanged(ElementChange::Selection);
    return {};
}

ActionResult ChooseComparisonModels(CDataFullElement& element, std::span<const int> indices) {
    const int n = static_cast<int>(element.m_children.size());
    for (size_t i = 0; i < indices.size(); ++i)
        if (indices[i] < 0 || indices[i] >= n) return Refused(ActionStatus::BadIndex, static_cast<int>(i));
    // Compared in sequence, so the same models in another order count as a new choice.
    if (std::equal(indices.begin(), indices.end(), element.m_comparisonList.begin(),
                   element.m_comparisonList.end()))
        return {};
    element.StoreComparisonList(std::vector<int>(indices.begin(), indices.end()));
    if (element.m_pDocument) element.m_pDocument->ElementChanged(ElementChange::Selection);
    return {};
}

ActionResult StoreHistogramSettings(CDataFullElement& element, const HistogramGrid& grid) {
    if (!HasData(element)) return Refused(ActionStatus::NoDataSet);
    // The whole grid is tested before the first field is written, so a refusal leaves the stored
    // grid as it was.
    if (!std::isfinite(grid.first) || !std::isfinite(grid.width) || !(grid.width > 0.0) ||
        grid.intervals < 1 || grid.intervals > kHistogramMaxIntervals)
        return Refused(ActionStatus::BadGrid);
    uCSample& s = *element.m_pSample;
    s.m_histFirst = grid.first;
    s.m_histWidth = grid.width;
    s.m_histIntervals = grid.intervals;
    return Changed(element, ElementChange::DataSettings);
}

ActionResult DeleteDataSet(CDataFullElement& element) {
    if (!element.m_pSample) return Refused(ActionStatus::NoDataSet);
    element.DeleteDataAndModels();
    return Changed(element, ElementChange::DataSet);
}

// ---------------------------------------------------------------- empirical models

namespace {

// What the element's two empirical slots hold: the family and every
// parameter of each (-1 for an empty slot).
std::vector<double> EmpiricalStamp(const CDataFullElement& e) {
    std::vector<double> stamp;
    // Two empty slots give -1, -1. A model that is not a uCF_Empirical adds its family code alone.
    for (const std::unique_ptr<uCModel>* slot : {&e.m_pExtraModel1, &e.m_pExtraModel2}) {
        if (!*slot) {
            stamp.push_back(-1.0);
            continue;
        }
        stamp.push_back(static_cast<double>((*slot)->GetFamilyCode()));
        if (const auto* m = dynamic_cast<const uCF_Empirical*>(slot->get())) {
            int count = 0;
            int status[kEmpiricalParameterCount] = {};
            double v[kEmpiricalParameterCount] = {};
            m->GetAllParameters(&count, status, v);
            stamp.insert(stamp.end(), v, v + kEmpiricalParameterCount);
        }
    }
    return stamp;
}

} // namespace

// The caller's function gets the slots themselves and reports nothing back; comparing stamps from
// before and after decides whether a notice is sent.
ActionResult ChangeEmpiricalModels(CDataFullElement& element, const EmpiricalModelsChange& change) {
    const std::vector<double> before = EmpiricalStamp(element);
    const auto tellIfChanged = [&] {
        if (EmpiricalStamp(element) != before) (void)Changed(element, ElementChange::Empirical);
    };
    try {
        change(element.m_pExtraModel1, element.m_pExtraModel2);
    } catch (...) {
        // The function may have altered a slot before it threw, so a change is announced before
        // the exception goes on.
        tellIfChanged();
        throw;
    }
    tellIfChanged();
    return {};
}

// ---------------------------------------------------------------- name and comments

std::unique_ptr<CProjectElement> CreateNamedElement(int type, std::string name, std::string comments) {
    std::unique_ptr<CProjectElement> e = CreateElement(type);
    e->m_strName = std::move(name);
    e->m_strComments = std::move(comments);
    return e;
}

ActionResult RenameElement(CProjectElement& element, std::string name, std::string comments) {
    if (name == element.m_strName && comments == element.m_strComments) return {};
    element.m_strName = std::move(name);
    element.m_strComments = std::move(comments);
    // The two steps of Changed, written out because that function takes a CDataFullElement.
    element.m_bModified = 1;
    if (element.m_pDocument) element.m_pDocument->ElementChanged(ElementChange::Name);
    return {};
}

// ---------------------------------------------------------------- ranking

ActionResult AddAndRankModels(CDataFullElement& element, ModelList& newModels, StoredLimits limits,
                              double lower, double upper, ProgressSink& progress, FitOutcome* outcome) {
    if (limits == StoredLimits::Set)
        if (const ActionResult r = CheckFitLimits(lower, upper); !r) return r;
    // The caller's list loses its null entries even if the call is refused afterwards; added
    // counts what is left.
    std::erase_if(newModels, [](const std::unique_ptr<uCModel>& m) { return !m; });
    if (const ActionResult r = CheckModelsToAdd(element, newModels); !r) return r;
    FitOutcome result;
    result.added = static_cast<int>(newModels.size());
    uCSample& sample = *element.m_pSample;
    const int flag = sample.m_bFitLimitsSet;
    const double keptLower = sample.m_fitLowerLimit, keptUpper = sample.m_fitUpperLimit;
    // The new models join the list numbered by position, as AppendModels numbers them.
    if (!AdoptRankAndEvaluate(sample, element.m_children, newModels, lower, upper, progress,
                              &result.ranking)) {
        // The count is read again in case the ranking has altered the list. A cancelled run sends
        // no notice and leaves outcome unwritten.
        element.m_nChildCount = static_cast<int>(element.m_children.size());
        return Refused(ActionStatus::Cancelled);
    }
    // The ranking leaves the limits it ranked with in the data set; what the
    // data set keeps is the fit's choice.
    sample.m_bFitLimitsSet = limits == StoredLimits::FlagOnly ? 1 : flag;
    // With a flag of 0 before and a ranking from 0 to 10, Keep leaves flag and limits as they
    // were, FlagOnly sets the flag but keeps the old limits, and Set stores the flag with 0 and
    // 10.
    sample.m_fitLowerLimit = keptLower;
    sample.m_fitUpperLimit = keptUpper;
    if (limits == StoredLimits::Set) PutFitLimits(sample, lower, upper);
    element.m_nChildCount = static_cast<int>(element.m_children.size());
    element.m_nSelectedModel = result.ranking.selectedModel;
    element.ResetComparisonList();
    if (outcome) *outcome = std::move(result);
    // Last: a window on another thread may look at the element from here on.
    return Changed(element, limits == StoredLimits::Keep ? ElementChange::Models : ElementChange::DataSet);
}

void RankElementModels(CDataFullElement& element, ProgressSink& progress, std::vector<double>& scores,
                       int* measureCount) {
    // Cleared first, so the early return without a sample or models leaves defined results.
    scores.clear();
    if (measureCount) *measureCount = 0;
    const int m = static_cast<int>(element.m_children.size());
    if (!element.m_pSample || m == 0) return;
    int measures = 0;
    RankModels(progress, *element.m_pSample, element.m_children, scores, &measures);
    // Taken after the ranking and before the sort moves the models. AddAndRankModels selects anew
    // and resets the comparison list; here both are carried over through these references.
    const CDataFullElement::ModelReferences refs = element.HoldModelReferences();
    std::vector<int> selected(static_cast<size_t>(m), 1);
    SortModelsByScore(element.m_children, scores, measures, selected, m, 0);
    element.RestoreModelReferences(refs);
    if (measureCount) *measureCount = measures;
    (void)Changed(element, ElementChange::Models);
}

} // namespace kv
