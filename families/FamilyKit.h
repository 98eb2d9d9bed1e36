#pragma once
// What every parametric family shares, written once so that a family class
// holds only its own formulas:
//  - the parameter block (value, status and name id per stored parameter),
//    with SetParameters, GetParameters, EstimatedParameterCount and the
//    parameter part of the archive record;
//  - the user form versus the stored form of the parameters, declared as a
//    small table for the derived families;
//  - the walkers over a data set's sorted values that skip tied positions,
//    and the vector forms built from the scalar point operations;
//  - "(E)"/"(K)" on the names of families with a location.
//
// A family class derives from uCFamilyModel, declares a ParameterLayout,
// overrides the scalar point operations and UpdateConstants, and whatever
// else its formulas need (a vector form where a tight loop pays).

#include <memory>
#include <span>
#include <string>

#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "core/WorkBuffer.h"

namespace kv {

// ---------------------------------------------------------------- layouts
struct StoredParameterDef {
    int nameId;
    bool integer = false; // held and archived as a whole number
};

// One user-form parameter: its descriptor and the stored parameter it shows.
// The conversions are identities when null.
struct UserParameterDef {
    ParameterDescriptor descriptor;
    int stored;
    double (*toUser)(double stored) = nullptr;
    double (*toStored)(double user) = nullptr;
};

// A stored parameter that the user form leaves out: always this value and status.
struct FixedParameterDef {
    int stored;
    int status;
    double value;
};

struct ParameterLayout {
    std::span<const StoredParameterDef> stored;
    std::span<const UserParameterDef> user;
    std::span<const FixedParameterDef> fixed; // empty when the two forms coincide
};

// ---------------------------------------------------------------- walkers
// Calls fn(j, x) for the sorted positions j = 1..n (1-based) with value x; with
// distinctOnly only at the last member of each tie group.  j advances over the
// skipped positions.  Returns the number of calls.
template <class Fn> int ForEachSampleValue(const uCSample& sample, int distinctOnly, Fn&& fn) {
    const int n = sample.m_nCount;
    int written = 0;
    for (int k = 0; k < n; ++k) {
        if (distinctOnly && sample.m_pRanks[k] < 0) continue;
        fn(k + 1, sample.m_pValues[k]);
        ++written;
    }
    return written;
}

// The first count values ForEachSampleValue visits, side by side: the data
// set's own sorted values where it visits every one, else those it visits
// copied into kept (room for count).
inline const double* VisitedValues(const uCSample& sample, int distinctOnly, int count,
                                   WorkBuffer<double>& kept) {
    if (!distinctOnly) return sample.m_pValues;
    int k = 0;
    ForEachSampleValue(sample, distinctOnly, [&](int, double x) {
        if (k < count) kept[static_cast<std::size_t>(k++)] = x;
    });
    return kept.data();
}

// The plotting position (j - 0.5)/n of sorted position j, formed as the
// quantile walkers of the families form it.
inline double PlottingPosition(int j, double reciprocalN) {
    return (j - 0.5) * reciprocalN;
}

// ---------------------------------------------------------------- uCFamilyModel
class uCFamilyModel : public uCModel {
public:
    // ---- parameter block
    void SetParameters(const int status[kMaxParameters], const double values[kMaxParameters]) override;
    void GetParameters(int* count, int status[kMaxParameters], double values[kMaxParameters],
                       int userForm) const override;
    int EstimatedParameterCount() const override;
    void ParameterInfo(int* count, ParameterDescriptor descriptors[kMaxParameters]) const override;

    // The common record, then per stored parameter a WORD status (sign-extended
    // on loading) and the value: a double, or for a whole-number parameter a
    // WORD (0x8000 escapes to a 32-bit int that follows).  Loading checks the
    // statuses and values and hands them to SetParameters.
    void Serialize(Archive& ar) override;

    // The one check of given parameters (stored form) that loading a model
    // record, the task-time and machine-breakdown models and every model
    // made from values the user typed share: each status in range, each real
    // value finite, and the family's own domain (end points that bound an
    // interval, scales of at least 1e-99, the shapes the formulas take).
    // Once the values are set, the family's CheckFit follows on every one of
    // those roads (LoadModel, MakeKnownModel, Estimate).
    bool AcceptsParameters(const int status[kMaxParameters], const double values[kMaxParameters]) const;

    // ---- vector and sample forms from the scalar operations
    double DensityVector(const double x[], double out[], int n) const override;
    double DistributionVector(const double x[], double out[], int n) const override;
    double SurvivalVector(const double x[], double out[], int n) const override;
    double QuantileVector(const double p[], double out[], int n) const override;
    double UpperQuantileVector(const double p[], double out[], int n) const override;
    double DistributionAtSample(const uCSample& sample, double out[], int distinctOnly) const override;
    double SurvivalAtSample(const uCSample& sample, double out[], int distinctOnly) const override;
    double QuantilesAtPlottingPositions(const uCSample& sample, double out[],
                                        int distinctOnly) const override;

    // ---- names: "(E)"/"(K)" from the first stored parameter when marked
    std::string FitName() const override;
    bool MarksLocation() const override { return m_bMarkLocation; }

    // ---- stored parameters, for the family's formulas
    int StoredCount() const { return m_storedCount; }
    double Value(int i) const { return m_values[i]; }
    int Status(int i) const { return m_status[i]; }
    int NameId(int i) const { return m_nameIds[i]; }
    // A whole-number parameter as an int (clamped to the int range).
    int IntValue(int i) const;

protected:
    // Sets the family code and the parameter layout; the parameters keep
    // status 0 and value 0 until SetParameters, Estimate or loading.  A
    // derived family calls it again to replace code and layout.
    uCFamilyModel(int familyCode, const ParameterLayout& layout);
    void SetFamily(int familyCode, const ParameterLayout& layout);

    // Recomputes the derived constants after every change of the parameters.
    virtual void UpdateConstants() {}
    // A loaded record is refused (as damaged) when this says no.  The statuses
    // and values are already known to be in range and finite.
    virtual bool AcceptsStoredParameters(const int status[], const double values[]) const;

    // Stores one parameter without recomputing the constants (for Estimate).
    void StoreParameter(int i, int status, double value);
    // Converts between the forms with the layout's table.  UserToStored also
    // writes the fixed entries.
    void UserToStored(const int userStatus[], const double userValues[], int storedStatus[],
                      double storedValues[]) const;
    void StoredToUser(const int storedStatus[], const double storedValues[], int* userCount, int userStatus[],
                      double userValues[]) const;
    // Writes the user-form values of the model's parameters (the end of a
    // successful Estimate).
    void FittedUserValues(double userValues[]) const;
    const ParameterLayout& Layout() const { return m_layout; }
    int UserCount() const;

    // Whether the names carry "(E)"/"(K)" for the first stored parameter;
    // set for category 3 by SetFamily, a family may change it afterwards.
    bool m_bMarkLocation = false;

private:
    ParameterLayout m_layout{};
    int m_storedCount = 0;
    double m_values[kMaxParameters] = {};
    int m_status[kMaxParameters] = {};
    int m_nameIds[kMaxParameters] = {};
};

// A model of the family with every stored parameter given (status 3) as
// values, when AcceptsParameters takes them and the family's CheckFit passes
// them without data; null otherwise, or for a family without parameters of
// its own (the empirical ones).
std::unique_ptr<uCModel> MakeKnownModel(int familyCode, const double values[kMaxParameters]);
// The refusal of those values, as loading and the model records say it: "the
// parameters of a Weibull model are out of range".
std::string ParameterRefusal(int familyCode);

// Counts the statuses that are 0 or below.
int CountEstimated(std::span<const int> status);

} // namespace kv
