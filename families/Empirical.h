#pragma once
// The empirical distributions of a data set: a list of points (values in
// ascending order with the cumulative probability at each) built from the
// data set on demand.
//  - uCF_Empirical_Discrete (FamilyCode::EmpiricalDiscrete): a step function with one point per
//    distinct observation carrying the share of observations at or below it;
//  - uCF_Empirical_Continuous (FamilyCode::EmpiricalContinuous): the polygon through the distinct
//    observations, optionally stretched to a lower limit L (probability 0)
//    and an upper limit U (probability 1);
//  - uCF_Empirical_Condensed (FamilyCode::EmpiricalCondensed): the polygon over k equal-width intervals
//    from a to b, each end point carrying the share of observations below it.
//
// A model stores only what defines it (a point count and a few end values).
// Its data set comes from an explicit provider that the owner hands to
// BuildPoints, never from the application.  For the discrete and continuous ones the point count
// is always rebuilt from the data set when the points are built; a count
// read from a file is never used to size anything.  The condensed model's
// count is its own setting (k + 1 for k intervals) and is bounded on entry.
//
// The three share one base without the parameter block of the parametric
// families.  Their parameter operations exchange, every status 0:
//   discrete    (point count, smallest observation, largest observation)
//   continuous  (point count, smallest, largest, L, U)              five values
//   condensed   (k, smallest, largest, a, b)                        five values
// the condensed model in the same convention (k intervals) both ways; its
// file record keeps the point count k + 1.  The five-value forms are
// GetAllParameters and SetAllParameters; the model interface's forms carry
// at most four.
//
// The evaluations are closed forms over the points, exact to rounding.  The
// vector forms accept their arguments in any order.

#include <memory>
#include <vector>

#include "core/Model.h"

namespace kv {

// What an empirical model's points are built from: the data set of the
// element that owns the model.  The provider must outlive the model's use of
// it (the element owns both).
class EmpiricalDataProvider {
public:
    virtual ~EmpiricalDataProvider() = default;
    // The data set with its statistics computed; null when there is none.
    virtual const uCSample* EmpiricalDataSet() const = 0;
};

// A provider over one data set that the caller keeps alive.
class FixedDataSetProvider : public EmpiricalDataProvider {
public:
    explicit FixedDataSetProvider(const uCSample* sample) : m_sample(sample) {}
    const uCSample* EmpiricalDataSet() const override { return m_sample; }

private:
    const uCSample* m_sample;
};

inline constexpr int kEmpiricalParameterCount = 5;
// The most intervals the condensed model accepts (its own check asks 4 to 99).
inline constexpr int kMaxCondensedIntervals = 100000;

class uCF_Empirical : public uCModel {
public:
    ~uCF_Empirical() override;
    const char* ClassName() const override { return "uCF_Empirical"; }

    // ---- the point operations the dialogs and representations call
    // Builds the points from the provider's data set.  When they are already
    // built returns 1 at once, whatever provider is named (a rebuild needs
    // FreePoints or a new Estimate first).  A non-null provider replaces the
    // stored one.  0, with nothing kept, when no provider or data set is
    // known, the model's settings give no points, or memory runs out.
    int BuildPoints(const EmpiricalDataProvider* provider);
    // Releases the points; the next use rebuilds them.  The settings stay.
    void FreePoints();
    // Builds the points if needed and copies all PointCount() of them into
    // the caller's arrays (each of EstimatedParameterCount() entries).
    // Returns the number copied: 0 when the points cannot be built.
    int GetPoints(double values[], double probabilities[]) const;
    // The owned arrays after building (null when the points cannot be
    // built); valid until the points are freed or rebuilt.
    const double* GetPointValues() const;
    const double* GetPointProbabilities() const;

    // The number of points: of the built points, else the stored setting.
    int PointCount() const;
    bool PointsBuilt() const { return m_built; }
    const EmpiricalDataProvider* DataProvider() const { return m_provider; }

    // The count (or k) and the end values, every status 0, in arrays of
    // kEmpiricalParameterCount entries; setting them frees the points.  See
    // the table at the top for the five-value forms.
    void GetAllParameters(int* count, int status[kEmpiricalParameterCount],
                          double values[kEmpiricalParameterCount]) const;
    void SetAllParameters(const int status[kEmpiricalParameterCount],
                          const double values[kEmpiricalParameterCount]);
    // The model interface's forms, whose callers pass arrays of kMaxParameters
    // entries: the first kMaxParameters values only (the count says how many
    // were written), so a generic caller never has its arrays overrun; a set
    // keeps the values beyond them.
    void GetParameters(int* count, int status[kMaxParameters], double values[kMaxParameters],
                       int userForm) const override;
    void SetParameters(const int status[kMaxParameters], const double values[kMaxParameters]) override;

    // The point count (after building the points when a provider is known,
    // so that it always sizes the arrays GetPoints fills).
    int EstimatedParameterCount() const override;

    // The common record, the point count (a WORD; 0xFFFF escapes to a DWORD
    // for counts above 32,767) and the class's end values.  Loading checks
    // every field (a count or end values from which no points could be
    // built are refused) and builds nothing.
    void Serialize(Archive& ar) override;

    // What evaluations answer when the points cannot be built: "not
    // available", and nothing written by the vector forms.
    static constexpr double kNotAvailable = -1.0;

protected:
    explicit uCF_Empirical(int familyCode);

    // The class's rule: appends the points for the data set.  False when the
    // settings give no points.
    virtual bool FillPoints(const uCSample& sample, std::vector<double>& values,
                            std::vector<double>& probabilities) const = 0;
    // The end values after the point count in the record and in the
    // parameter arrays (X(1), X(n)[, lower, upper]).
    virtual int EndValueCount() const = 0;
    virtual double* EndValues() = 0;
    const double* EndValues() const { return const_cast<uCF_Empirical*>(this)->EndValues(); }
    // Whether a count read from a file is acceptable.
    virtual bool AcceptsStoredCount(int count) const;
    // Whether the end values read from a file (EndValueCount() of them, each
    // finite and within the sentinels) let the points be built.
    virtual bool AcceptsStoredEnds(const double end[]) const;

    // The data set of the provider, or null.
    const uCSample* DataSet() const;
    // Builds the points if needed (the evaluations' first step); false when
    // they cannot be built.
    bool EnsurePoints() const;
    const std::vector<double>& Values() const { return m_values; }
    const std::vector<double>& Probabilities() const { return m_probabilities; }
    // The number of observations of the data set the points were last built from.
    int BuiltObservationCount() const { return m_builtFrom; }

    // The polygon through the points: 0 below the first point, linear
    // between neighbours, 1 beyond the last.
    double PolygonDistribution(double x) const;
    // Its inverse: linear between neighbours (a probability below the first
    // point's extrapolates the first segment), the last value beyond the
    // last point.
    double PolygonQuantile(double q) const;

    // The count value of the parameter arrays: the point count (discrete, continuous) or k (condensed).
    virtual double CountParameter() const { return PointCount(); }
    virtual void SetCountParameter(double v);

    int m_pointCount = 0; // the setting: kept from Estimate, SetParameters or loading

private:
    bool BuildFrom(const uCSample& sample) const;

    const EmpiricalDataProvider* m_provider = nullptr;
    // The points are a cache of the data set: built lazily by the const
    // evaluations.
    mutable std::vector<double> m_values;
    mutable std::vector<double> m_probabilities;
    mutable bool m_built = false;
    mutable int m_builtFrom = 0;
};

// ---------------------------------------------------------------- uCEmpiricalPolygon
// What the continuous and the condensed models share: F, S and the
// quantiles of the polygon through their points.
class uCEmpiricalPolygon : public uCF_Empirical {
public:
    double DistributionVector(const double x[], double out[], int n) const override;
    double Distribution(double x) const override;
    double SurvivalVector(const double x[], double out[], int n) const override;
    double Survival(double x) const override;
    double DistributionAtSample(const uCSample& sample, double out[], int distinctOnly) const override;
    double SurvivalAtSample(const uCSample& sample, double out[], int distinctOnly) const override;
    double QuantileVector(const double p[], double out[], int n) const override;
    double Quantile(double p) const override;

protected:
    using uCF_Empirical::uCF_Empirical;
};

// ---------------------------------------------------------------- uCF_Empirical_Continuous
class uCF_Empirical_Continuous : public uCEmpiricalPolygon {
public:
    uCF_Empirical_Continuous();
    static std::unique_ptr<uCModel> NewModel();
    const char* ClassName() const override { return "uCF_Empirical_Continuous"; }

    // The mean of the polygon; the other moments are not given (flag 1).
    void Moments(int flags[4], double values[4]) const override;
    // [L, U] as stored, both ends included.
    void Support(SupportRange* out) const override;
    // values[0] = L, values[1] = U; the statuses are not used.  Sets the
    // count (distinct observations, plus one for L below the smallest and
    // one for U above the largest) and the extremes, and frees the points.
    // NotEstimable when the limits do not enclose the data or the data are all equal
    // (the model is set up all the same), or when a limit is not a finite
    // number or the data set is empty (nothing changes); else Fitted.
    int Estimate(const uCSample& sample, int status[kMaxParameters], double values[kMaxParameters]) override;

    double LowerLimit() const { return m_end[2]; }
    double UpperLimit() const { return m_end[3]; }

protected:
    bool FillPoints(const uCSample& sample, std::vector<double>& values,
                    std::vector<double>& probabilities) const override;
    int EndValueCount() const override { return 4; }
    double* EndValues() override { return m_end; }

private:
    double m_end[4] = {}; // X(1), X(n), L, U
};

// ---------------------------------------------------------------- uCF_Empirical_Discrete
class uCF_Empirical_Discrete : public uCF_Empirical {
public:
    uCF_Empirical_Discrete();
    static std::unique_ptr<uCModel> NewModel();
    const char* ClassName() const override { return "uCF_Empirical_Discrete"; }

    // The share of the data set's observations at or below x.
    double Distribution(double x) const override;
    double DistributionVector(const double x[], double out[], int n) const override;
    double Survival(double x) const override;
    double SurvivalVector(const double x[], double out[], int n) const override;
    double DistributionAtSample(const uCSample& sample, double out[], int distinctOnly) const override;
    double SurvivalAtSample(const uCSample& sample, double out[], int distinctOnly) const override;
    // The mean of the steps (the sample mean); the others not given.
    void Moments(int flags[4], double values[4]) const override;
    // [X(1), X(n)], both ends included.
    void Support(SupportRange* out) const override;
    // Writes the number of observations the points were last built from as
    // the count, and no descriptor (the representations read it so).
    void ParameterInfo(int* count, ParameterDescriptor descriptors[kMaxParameters]) const override;
    // The values are not used: count = distinct observations, the extremes
    // from the data set.  NotEstimable for an empty data set (nothing
    // changes), else Fitted.
    int Estimate(const uCSample& sample, int status[kMaxParameters], double values[kMaxParameters]) override;

protected:
    bool FillPoints(const uCSample& sample, std::vector<double>& values,
                    std::vector<double>& probabilities) const override;
    int EndValueCount() const override { return 2; }
    double* EndValues() override { return m_end; }

private:
    // p_j of the last point with v_j <= x, 0 below the first point.
    double StepDistribution(double x) const;

    double m_end[2] = {}; // X(1), X(n)
};

// ---------------------------------------------------------------- uCF_Empirical_Condensed
class uCF_Empirical_Condensed : public uCEmpiricalPolygon {
public:
    uCF_Empirical_Condensed();
    static std::unique_ptr<uCModel> NewModel();
    const char* ClassName() const override { return "uCF_Empirical_Condensed"; }

    // The mean with each interval's share at its midpoint; the others not given.
    void Moments(int flags[4], double values[4]) const override;
    // [a, b], both ends included.
    void Support(SupportRange* out) const override;
    // values[0] = k (taken to the nearest whole number), values[1] = a,
    // values[2] = b.  Count k + 1, extremes from the data set, points freed.
    // NotEstimable when a > X(1), X(1) >= X(n), X(n) > b, or k is outside 4
    // to 99 (the model is set up all the same); NotEstimable with nothing
    // changed when k is below
    // 1 or above kMaxCondensedIntervals, a > b, a value is not a finite
    // number, or the data set is empty.  Else Fitted.
    int Estimate(const uCSample& sample, int status[kMaxParameters], double values[kMaxParameters]) override;

    int Intervals() const { return PointCount() - 1; }
    double FirstEnd() const { return m_end[2]; }
    double LastEnd() const { return m_end[3]; }

protected:
    bool FillPoints(const uCSample& sample, std::vector<double>& values,
                    std::vector<double>& probabilities) const override;
    int EndValueCount() const override { return 4; }
    double* EndValues() override { return m_end; }
    // k in the parameter arrays; k + 1 in the record.
    double CountParameter() const override { return PointCount() - 1; }
    void SetCountParameter(double v) override;
    bool AcceptsStoredCount(int count) const override;
    // a <= b.
    bool AcceptsStoredEnds(const double end[]) const override;

private:
    double m_end[4] = {}; // X(1), X(n), a, b
};

} // namespace kv
