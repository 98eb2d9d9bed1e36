/*
 * Keeps up to two empirical models, one on the unique values and one on histogram intervals, in
 * step with a sample and builds their points on demand. ReconcileEmpiricalModels repairs models
 * that already exist and reports their range and interval count; PrepareEmpiricalModel creates
 * what is missing, estimates it with given settings and then builds it, in that order. Both work
 * on slots owned by the caller. The element versions run them on the element's own slots inside
 * ChangeEmpiricalModels.
 */
#include "fitting/EmpiricalModels.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "app/ElementActions.h"
#include "app/ProjectElement.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "families/Empirical.h"

namespace kv {

namespace {

uCF_Empirical* AsEmpirical(uCModel* m) {
    return dynamic_cast<uCF_Empirical*>(m);
}

bool IsFamily(const std::unique_ptr<uCModel>& m, int code) {
    return m && m->GetFamilyCode() == code;
}

// The five parameters of an empirical model (count or k, data minimum and
// maximum, range ends).
struct EmpiricalParameters {
    double count = 0.0, dataMin = 0.0, dataMax = 0.0, low = 0.0, high = 0.0;
};
EmpiricalParameters ReadParameters(const uCModel& m) {
    EmpiricalParameters p;
    const auto* e = dynamic_cast<const uCF_Empirical*>(&m);
    // A model of another class yields zeros, not an error.
    if (!e) return p;
    int count = 0;
    int status[kEmpiricalParameterCount] = {};
    double v[kEmpiricalParameterCount] = {};
    e->GetAllParameters(&count, status, v);
    // The order of the array fixes the meaning: v[0] is the observation count or, for the interval
    // model, k.
    return {v[0], v[1], v[2], v[3], v[4]};
}

// Whether a model's stored data ends are the data set's and its range covers them.
bool FitsData(const EmpiricalParameters& p, const uCSample& s) {
    // The data ends are compared exactly, so any change of the smallest or largest observation
    // makes the stored model stale. The range may be wider than the data.
    return p.dataMin == s.m_min && p.dataMax == s.m_max && p.low <= s.m_min && p.high >= s.m_max;
}

// Estimates with up to three values (the statuses are not used).
void EstimateWith(uCModel& m, const uCSample& s, std::initializer_list<double> values) {
    int status[kMaxParameters] = {};
    double v[kMaxParameters] = {};
    std::copy(values.begin(), values.end(), v);
    m.Estimate(s, status, v);
}

// The model of family code in slot, created (or replacing one of another
// family); null when it cannot be created.
uCModel* EnsureFamily(std::unique_ptr<uCModel>& slot, int code) {
    // A model of the right family is kept and only estimated again by the caller. Otherwise the
    // old one is destroyed by the assignment, even when the creation then yields null.
    if (!IsFamily(slot, code)) slot = CreateModel(code);
    return slot.get();
}

int RoundedCount(double v) {
    // Written as a negated test so that NaN fails it too. The result 0 lies below the smallest
    // interval count, which makes the caller estimate again; the bounds also keep the conversion
    // to int in range.
    if (!(v > -2147483646.0 && v < 2147483646.0)) return 0;
    return int(std::floor(v + 0.5));
}

} // namespace

EmpiricalSettings ReconcileEmpiricalModels(const uCSample& s, bool continuous,
                                           std::unique_ptr<uCModel>& unique,
                                           std::unique_ptr<uCModel>& intervals) {
    EmpiricalSettings out{s.m_min, s.m_max, kEmpiricalDefaultIntervals};
    if (!continuous) {
        // A 502 left from continuous use of the data set is of no use to the staircase.
        if (unique && unique->GetFamilyCode() != FamilyCode::EmpiricalDiscrete) {
            unique = CreateModel(FamilyCode::EmpiricalDiscrete);
            if (unique) EstimateWith(*unique, s, {});
        }
        return out;
    }
    // Discrete data returned above, so the interval model is looked at only for continuous data
    // with a unique-values model.
    if (!unique) return out;
    if (unique->GetFamilyCode() != FamilyCode::EmpiricalContinuous) {
        unique = CreateModel(FamilyCode::EmpiricalContinuous);
        if (!unique) return out;
        EstimateWith(*unique, s, {s.m_min, s.m_max});
    }
    EmpiricalParameters p = ReadParameters(*unique);
    // The parameters are read again after estimating, because the settings below come from p. A
    // stored range of 0 to 10 around data from 2 to 9 passes the test and is kept.
    if (!FitsData(p, s)) {
        EstimateWith(*unique, s, {s.m_min, s.m_max});
        p = ReadParameters(*unique);
    }
    out.low = p.low;
    out.high = p.high;
    if (!intervals) return out;
    if (intervals->GetFamilyCode() != FamilyCode::EmpiricalCondensed) {
        intervals = CreateModel(FamilyCode::EmpiricalCondensed);
        if (!intervals) return out;
        EstimateWith(*intervals, s, {double(kEmpiricalDefaultIntervals), out.low, out.high});
    }
    EmpiricalParameters q = ReadParameters(*intervals);
    int k = RoundedCount(q.count);
    // A stored k of 30 with matching data ends survives, while 150 is replaced by 20. The range is
    // checked against the data only, not against the range of the unique-values model.
    if (k < kEmpiricalMinIntervals || k > kEmpiricalMaxIntervals || !FitsData(q, s)) {
        EstimateWith(*intervals, s, {double(kEmpiricalDefaultIntervals), out.low, out.high});
        q = ReadParameters(*intervals);
        k = RoundedCount(q.count);
    }
    out.intervals = k;
    return out;
}

// The returned pointer is owned by unique or intervals and stays valid only as long as that slot
// keeps its model. An existing model is estimated anew on every call, so the settings passed in
// replace its earlier range.
uCF_Empirical* PrepareEmpiricalModel(const uCSample& s, const EmpiricalDataProvider& provider,
                                     bool continuous, bool histogram, const EmpiricalSettings& settings,
                                     std::unique_ptr<uCModel>& unique, std::unique_ptr<uCModel>& intervals) {
    if (!continuous) {
        uCF_Empirical* m = AsEmpirical(EnsureFamily(unique, FamilyCode::EmpiricalDiscrete));
        if (!m) return nullptr;
        EstimateWith(*m, s, {});
        return m->BuildPoints(&provider) != 0 ? m : nullptr;
    }
    uCF_Empirical* m1 = AsEmpirical(EnsureFamily(unique, FamilyCode::EmpiricalContinuous));
    if (!m1) return nullptr;
    EstimateWith(*m1, s, {settings.low, settings.high});
    // The unique-values model is built even when the histogram is wanted; if that fails, the
    // interval model is not touched.
    if (m1->BuildPoints(&provider) == 0) return nullptr;
    if (!histogram) return m1;
    uCF_Empirical* m2 = AsEmpirical(EnsureFamily(intervals, FamilyCode::EmpiricalCondensed));
    if (!m2) return nullptr;
    // The interval family takes k ahead of the range ends, whereas the unique-values family starts
    // with the range.
    EstimateWith(*m2, s, {double(settings.intervals), settings.low, settings.high});
    return m2->BuildPoints(&provider) != 0 ? m2 : nullptr;
}

EmpiricalSettings ReconcileElementEmpiricalModels(CDataFullElement& element, bool continuous) {
    // Without a sample these defaults are returned: a range of 0 to 0 and 20 intervals.
    EmpiricalSettings settings;
    if (!element.m_pSample) return settings;
    (void)ChangeEmpiricalModels(
        element, [&](std::unique_ptr<uCModel>& unique, std::unique_ptr<uCModel>& intervals) {
            settings = ReconcileEmpiricalModels(*element.m_pSample, continuous, unique, intervals);
        });
    return settings;
}

uCF_Empirical* PrepareElementEmpiricalModel(CDataFullElement& element, bool continuous, bool histogram,
                                            const EmpiricalSettings& settings) {
    uCF_Empirical* model = nullptr;
    if (!element.m_pSample) return model;
    (void)ChangeEmpiricalModels(element,
                                [&](std::unique_ptr<uCModel>& unique, std::unique_ptr<uCModel>& intervals) {
                                    // The element is passed twice, as the source of the sample and
                                    // as the data provider for the points.
                                    model = PrepareEmpiricalModel(*element.m_pSample, element, continuous,
                                                                  histogram, settings, unique, intervals);
                                });
    return model;
}

void FreeElementEmpiricalPoints(CDataFullElement& element) {
    // The cast gives null for an empty slot or a model of another class, so both are passed over.
    for (const std::unique_ptr<uCModel>* slot : {&element.m_pExtraModel1, &element.m_pExtraModel2})
        if (auto* e = dynamic_cast<uCF_Empirical*>(slot->get())) e->FreePoints();
}

} // namespace kv
