#include "app/ElementActions.h"

#include <algorithm>

#include "app/ProjectElement.h"
#include "core/Model.h"
#include "core/Sample.h"
#include "platform/Sentinels.h"
#include "app/DataValues.h"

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

bool HasData(const CDataFullElement& e) {
    return e.m_pSample && e.m_pSample->HasObservations();
}

} // namespace

// ---------------------------------------------------------------- data set

NewDataSet::NewDataSet() = default;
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
    data.m_sample = std::make_unique<uCSample>(values.data(), static_cast<int>(values.size()));
    data.m_sample->m_strName = std::move(name);
    return data;
}

ActionResult ReplaceDataSet(CDataFullElement& element, NewDataSet&& data, WholeNumbers whole) {
    // A moved-from or refused data set has nothing to give.
    if (!data.m_check) return data.m_check;
    if (!data.m_sample) return Refused(ActionStatus::NoDataSet);
    std::unique_ptr<uCSample> sample = std::move(data.m_sample);
    if (sample->m_bIntegerValued && whole != WholeNumbers::Discrete) {
        sample->m_bContinuous = 1;
        if (whole == WholeNumbers::Real) sample->m_bIntegerValued = 0;
    }
    element.DeleteDataAndModels();
    element.m_pSample = std::move(sample);
    element.m_bModified = 1;
    return {};
}

ActionResult ReplaceDataSet(CDataFullElement& element, std::span<const double> values, std::string name,
                            WholeNumbers whole) {
    return ReplaceDataSet(element, PrepareDataSet(values, std::move(name)), whole);
}

// ---------------------------------------------------------------- models

ActionResult AddModels(CDataFullElement& element, std::vector<std::unique_ptr<uCModel>>& models) {
    if (!HasData(element)) return Refused(ActionStatus::NoDataSet);
    for (size_t i = 0; i < models.size(); ++i)
        if (!models[i]) return Refused(ActionStatus::NoModel, static_cast<int>(i));
    if (models.size() > static_cast<size_t>(kMaxElementModels) - element.m_children.size())
        return Refused(ActionStatus::TooManyModels);
    if (models.empty()) return {};
    for (auto& m : models)
        element.AddModel(std::move(m));
    models.clear();
    element.m_bModified = 1;
    return {};
}

ActionResult AddModels(CDataFullElement& element, std::unique_ptr<uCModel> model) {
    std::vector<std::unique_ptr<uCModel>> one;
    one.push_back(std::move(model));
    return AddModels(element, one);
}

ActionResult DeleteModels(CDataFullElement& e, std::span<const int> indices) {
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
    for (auto it = indices.rbegin(); it != indices.rend(); ++it)
        e.m_children.erase(e.m_children.begin() + *it);
    e.m_children.shrink_to_fit();
    e.m_nChildCount = static_cast<int>(e.m_children.size());
    for (int i = 0; i < e.m_nChildCount; ++i)
        e.m_children[static_cast<size_t>(i)]->SetNumber(i + 1);
    e.m_comparisonList = std::move(kept);

    int& sel = e.m_nSelectedModel;
    if (e.m_nChildCount == 0)
        sel = -1;
    else if (sel >= n || (sel >= 0 && deleted(sel)))
        sel = 0;
    else if (sel >= 0)
        sel -= below(sel);
    e.m_bModified = 1;
    return {};
}

// ---------------------------------------------------------------- limits of a fit

ActionResult CheckFitLimits(double lower, double upper) {
    // A limit between 1e99 and the mark means no limit as well: the entry
    // dialogs take values up to the mark.
    auto inRange = [](double x) { return x >= -kUnbounded && x <= kUnbounded; };
    if (!inRange(lower) || !inRange(upper) || !(lower < upper)) return Refused(ActionStatus::BadLimits);
    return {};
}

ActionResult StoreFitLimits(CDataFullElement& element, double lower, double upper) {
    if (!HasData(element)) return Refused(ActionStatus::NoDataSet);
    if (const ActionResult r = CheckFitLimits(lower, upper); !r) return r;
    uCSample& s = *element.m_pSample;
    s.m_bFitLimitsSet = 1;
    s.m_fitLowerLimit = lower;
    s.m_fitUpperLimit = upper;
    element.m_bModified = 1;
    return {};
}

} // namespace kv
