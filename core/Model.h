#pragma once
// uCModel: a fitted or specified member of one distribution family.  Every
// family class derives from it and answers through its virtual operations;
// nothing outside a family depends on the family class.  The model also keeps
// the goodness-of-fit and comparison statistics computed for it against its
// data set, so that they survive sorting, saving and loading.

#include <span>
#include <string>

#include "core/ModelCodes.h"
#include "platform/Sentinels.h"
#include "platform/StringTable.h"

namespace kv {

class Archive;
class uCSample;

// ---------------------------------------------------------------- parameter statuses
// A status of 0 or below counts as estimated; 0 itself only asks Estimate for
// an estimate and never stays in a model.
using ParameterStatus = int;
enum : int {
    kStatusKnown = 3,     // given by the user
    kStatusDefault2 = 2,  // fixed default value of the family
    kStatusDefault = 1,   // fixed default value of the family
    kStatusEstimate = 0,  // to be estimated (input to Estimate only)
    kStatusML = -1,       // maximum-likelihood estimate
    kStatusQuantile = -2, // quantile (order-statistic) estimate
    kStatusMOM = -3,      // method-of-moments estimate
    kStatusOPT = -4,      // estimate by the optimising search
};
inline constexpr int kMinStatus = kStatusOPT;
inline constexpr int kMaxStatus = kStatusKnown;
inline bool IsEstimatedStatus(int status) {
    return status <= 0;
}

// The text of a status in model tables ("Known", "ML estimate", ...); empty
// for 0 and for codes that are not statuses.
std::string ParameterStatusText(int status);

// ---------------------------------------------------------------- parameter names
// String ids of the parameter names (the long form; the short form used in
// lists has the id ParameterShortNameId(id)).
enum : int {
    kNameLocation = 10500,
    kNameScale = 10501,
    kNameShape = 10502,
    kNameShape1 = 10503,
    kNameShape2 = 10504,
    kNameLowerEndpoint = 10505,
    kNameUpperEndpoint = 10506,
    kNameMode = 10507,
    kNameProbability = 10508,
    kNameTrial = 10509,
    kNameSuccess = 10510,
    kNameLambda = 10511,
    kNameDegreesOfFreedom = 10512,
    kNameDegreesOfFreedom1 = 10513,
    kNameDegreesOfFreedom2 = 10514,
    kNamePrecision = 10515,
    kNameMean1 = 10516,
    kNameMean2 = 10517,
    kNamePopulationSize = 10518,
    kNameSampleSize = 10519,
};
inline constexpr int kFirstParameterNameId = kNameLocation;
inline constexpr int kLastParameterNameId = kNameSampleSize;
// The id of the short (list) form of a parameter name; 0 for an id that is not a parameter name.
int ParameterShortNameId(int nameId);
std::string ParameterName(int nameId);
std::string ParameterShortName(int nameId);

// ---------------------------------------------------------------- exchanged records
inline constexpr int kMaxParameters = 4;

struct ParameterDescriptor {
    int nameId = 0;  // string id of the parameter's name
    int domain = 0;  // below 1: an integer parameter; positive codes tell the entry dialogs how to validate
    int options = 0; // choices the entry dialogs offer
};
inline bool IsIntegerDomain(int domain) {
    return domain < 1;
}

struct ParameterInterval {
    double lower = -kUnbounded;
    double estimate = 0.0;
    double upper = kUnbounded;
};

enum ParameterIntervalKind : int {
    kIntervalNone = 0,
    kIntervalDefault = 1, // a default value
    kIntervalKnown = 2,   // a known value
    kIntervalAssumed = 3, // an estimated location treated as given
    kIntervalExact = 4,
    kIntervalApproximate = 5,
    kIntervalAsymptotic = 6,
};
// "Default value", "Known value", ... for kinds 1 to 6; empty otherwise.
std::string IntervalKindText(int kind);

enum IntervalMethod : int {
    kMethodNone = 0,
    kMethodNormal = 1,            // normal approximation
    kMethodNormalNonNegative = 2, // normal approximation, lower end clipped at 0
    kMethodNormalUnit = 3,        // normal approximation clipped to [0, 1]
    kMethodLognormal = 4,         // lognormal approximation
};

// Asymptotic variances and covariances of the estimates, in parameter order.
struct CovarianceMatrix {
    double v[kMaxParameters][kMaxParameters] = {};
};

enum DensityPieceKind : int {
    kPieceZero = 0,
    kPieceIncreasing = 1,
    kPieceDecreasing = -1,
    kPieceIncreasingToInfinity = 2,    // infinite density at the right end
    kPieceDecreasingFromInfinity = -2, // infinite density at the left end
};

// One monotone piece of a density.  Pieces are ascending and cover the line.
struct DensityPiece {
    double from = -kUnbounded;
    double to = kUnbounded;
    double largest = 0.0; // largest density on the piece; kUnbounded for an infinite one
    int leftClosed = 0;
    int rightClosed = 0;
    int kind = kPieceZero;
};
inline constexpr int kMaxDensityPieces = 6;

struct SupportRange {
    double lower = -kUnbounded;
    double upper = kUnbounded;
    int lowerIncluded = 0;
    int upperIncluded = 0;
};

// Moment flags, per moment (mean, variance, skewness, excess kurtosis).
enum MomentFlag : int {
    kMomentGiven = 0,       // the value is given
    kMomentUnavailable = 1, // the moment exists but cannot be given
    kMomentNone = 2,        // the moment does not exist
};

// The share of the probability a model of an unbounded discrete family may put
// beyond the largest count held (kInfiniteCount - 1): past it the model's
// quantiles up to 1 - this share, and so its random values, would not be
// counts the program holds.
inline constexpr double kMassBeyondCountsShare = 1e-10;

// ---------------------------------------------------------------- critical values
inline constexpr int kInfiniteSampleSize = kInfiniteCount;

struct CriticalValueRow {
    int sampleSize = 0;    // the tabled sample size, or kInfiniteSampleSize for the asymptotic row
    double values[6] = {}; // in the order of the level set's levels
};

struct CriticalValueTable {
    int status = 0;   // -1 none exist (the all-known values, conservative); 0 exact; 1 approximate
    int levelSet = 0; // SignificanceLevelSet code 1 to 5
    int rowCount = 0; // 1 or 2; -1 (and nothing else set): no table
    CriticalValueRow rows[2];
};

enum CriticalValueStatus : int {
    kCriticalNone = -1,
    kCriticalExact = 0,
    kCriticalApproximate = 1,
};

// The significance levels (alpha) of a level set, in the order of the values;
// empty for a code outside 1 to 5.
std::span<const double> SignificanceLevels(int levelSet);

// ---------------------------------------------------------------- uCModel
class uCModel {
public:
    uCModel() = default;
    virtual ~uCModel() = default;
    uCModel(const uCModel&) = delete;
    uCModel& operator=(const uCModel&) = delete;

    // ---- identity
    void SetNumber(int number) { m_number = number; }
    int GetNumber() const { return m_number; }
    int GetFamilyCode() const { return m_familyCode; }
    int GetCategory() const { return m_familyCode / 100; }

    // ---- statistics cache (filled by the fit statistics, ranking and LogLikelihood)
    double GetADStatistic() const { return m_adStatistic; }
    double GetKSStatistic() const { return m_ksStatistic; }
    double GetMaxDFDifference() const { return m_maxDFDifference; }
    double GetMinDFDifference() const { return m_minDFDifference; }
    double GetMeanDFDifference() const { return m_meanDFDifference; }
    double GetPPDiscrepancy() const { return m_ppDiscrepancy; }
    double GetQQDiscrepancy() const { return m_qqDiscrepancy; }
    double GetMeanLogLikelihood() const { return m_meanLogLikelihood; }
    double GetRelativeDFDifference() const { return m_relativeDFDifference; }
    int HasADStatistic() const { return m_bHasADStatistic; }
    int HasKSStatistic() const { return m_bHasKSStatistic; }
    int HasDFDifferences() const { return m_bHasDFDifferences; }
    int HasPPDiscrepancy() const { return m_bHasPPDiscrepancy; }
    int HasQQDiscrepancy() const { return m_bHasQQDiscrepancy; }
    int HasMeanLogLikelihood() const { return m_bHasMeanLogLikelihood; }
    int HasRelativeDFDifference() const { return m_bHasRelativeDFDifference; }

    void SetADStatistic(double a2);
    void SetKSStatistic(double d);
    void SetDFDifferences(double meanAbsolute, double largest, double mostNegative);
    void SetPPDiscrepancy(double v);
    void SetQQDiscrepancy(double v);
    void SetRelativeDFDifference(double v);
    // The whole cache, with what is not cached, so that a change undone can
    // give a model back what it had cached before.
    struct CachedStatistics {
        double values[9] = {};
        int has[7] = {};
    };
    CachedStatistics GetCachedStatistics() const;
    void SetCachedStatistics(const CachedStatistics& c);

    // ---- shared steps of the ParameterIntervals overrides
    // Kinds from the stored statuses, every interval (-inf, value, +inf),
    // methods 0, and the two probabilities of a two-sided level (per cent).
    void PrepareParameterIntervals(int* count, int kinds[], ParameterInterval intervals[], int methods[],
                                   double level, double* pLow, double* pHigh) const;
    // Ends of every interval whose method is above 0 from the normal or
    // lognormal approximation with the covariance's variance.  Returns 0, or 1
    // when an auxiliary model cannot be created.
    int ComputeAsymptoticIntervals(int count, const int kinds[], ParameterInterval intervals[],
                                   const int methods[], const CovarianceMatrix& covariance, double pLow,
                                   double pHigh) const;

    // ---- virtual operations
    // The class name of the object ("uCF_Normal"); stands in for the runtime class.
    virtual const char* ClassName() const { return "uCModel"; }

    // The common record below, then (in a family) the family's parameters.
    virtual void Serialize(Archive& ar);

    // Point operations.  The vector forms return 0.0 when they wrote their
    // results; any other value means nothing was written.  Base: -1.0.
    virtual double Density(double x) const;
    virtual double DensityVector(const double x[], double out[], int n) const;
    // F at the sample's sorted values; with distinctOnly non-zero only at the
    // last member of each tie group (m_nDistinct values).
    virtual double DistributionAtSample(const uCSample& sample, double out[], int distinctOnly) const;
    virtual double DistributionVector(const double x[], double out[], int n) const;
    virtual double Distribution(double x) const;
    virtual double QuantileVector(const double p[], double out[], int n) const;
    // The quantile at (j - 0.5)/n for each sorted position j (1-based), with the
    // selection of DistributionAtSample.
    virtual double QuantilesAtPlottingPositions(const uCSample& sample, double out[], int distinctOnly) const;
    virtual double Quantile(double p) const;
    virtual double SurvivalVector(const double x[], double out[], int n) const;
    virtual double SurvivalAtSample(const uCSample& sample, double out[], int distinctOnly) const;
    virtual double Survival(double x) const;
    virtual double UpperQuantileVector(const double p[], double out[], int n) const;
    virtual double UpperQuantile(double p) const;

    // Confidence intervals at level per cent.  0 done, 1 nothing estimated,
    // 2 not available for this family or case, 3 out of memory.  Base: 2.
    virtual int ParameterIntervals(const uCSample& sample, int* count, int kinds[],
                                   ParameterInterval intervals[], int methods[], CovarianceMatrix* covariance,
                                   double level) const;
    virtual void DensityShape(int* count, DensityPiece pieces[kMaxDensityPieces]) const;
    virtual void Support(SupportRange* out) const;
    virtual void Moments(int flags[4], double values[4]) const;
    // 1 when the moment of order k exists.  Base: k >= 0.
    virtual int MomentExists(int k) const;
    virtual void PrepareVariates(double* buffer);
    // n variates from random-number stream 1..100.  Every value written is
    // finite, also for parameters the family cannot draw from (see below).
    virtual void GenerateVariates(int n, double out[], int stream) const;
    // GenerateVariates with its result: VariateResult::Drawn, or CannotDraw
    // when a variate's redraws reached their cap (parameters that put almost
    // all of the mass beyond 1e99, such as a Pearson Type V shape of 1e-99, or
    // next to a Johnson SB's ends); the values written are then finite but no
    // sample of the model.
    int GenerateVariatesChecked(int n, double out[], int stream) const;
    virtual void ParameterInfo(int* count, ParameterDescriptor descriptors[kMaxParameters]) const;

    // Fits the model in the user form: a status of 0 asks for an estimate.
    // 0 fitted, 1 or 2 not estimable from the data set, 3 rejected as
    // numerically difficult, 4 out of memory, 6 given parameters inconsistent
    // with the data set.  Base: -1.
    virtual int Estimate(const uCSample& sample, int status[kMaxParameters], double values[kMaxParameters]);
    virtual int EstimateGivenLocation(const uCSample& sample, int status[kMaxParameters],
                                      double values[kMaxParameters]);
    // The family's check of the model's parameters against a data set: 0, or
    // the result Estimate gives for them (3 numerically difficult, 6
    // inconsistent with the data, 1 or 2 refused).  With an empty data set
    // only what the parameters alone decide.  Every road that makes a model
    // from given values runs it, so a model that loads is one that could have
    // been entered.  Base: 0.
    virtual int CheckFit(const uCSample& sample) const;
    // Why CheckFit refuses the model for sample, where its family can say more
    // than the result code: a string-table text naming the cause; StringId{}
    // otherwise (the base) and for a model CheckFit passes.
    virtual StringId CheckFitCause(const uCSample& sample) const;
    // Stored form in, derived constants recomputed.
    virtual void SetParameters(const int status[kMaxParameters], const double values[kMaxParameters]);
    // userForm 1: the user form (tables, duplicate detection); 0: the stored form.
    virtual void GetParameters(int* count, int status[kMaxParameters], double values[kMaxParameters],
                               int userForm) const;
    // Parameters whose status is 0 or below.  Base: -1.
    virtual int EstimatedParameterCount() const;
    virtual int AndersonDarlingCriticalValues(int n, CriticalValueTable* table) const;
    virtual int KolmogorovSmirnovCriticalValues(int n, CriticalValueTable* table) const;
    // Computes and caches the mean log-likelihood of the sample.
    virtual void LogLikelihood(const uCSample& sample);
    // "  3 - Weibull" (two blanks up to number 9) and "3 - Weibull".
    virtual void ListName(std::string& out) const;
    virtual void DisplayName(std::string& out) const;
    // The name of the fit without its number: the family's name, with "(E)"
    // or "(K)" where the family marks how its location was obtained
    // ("Inverted Weibull(E)").
    virtual std::string FitName() const;
    // Whether the family marks its location (the first stored parameter) in
    // its names.
    virtual bool MarksLocation() const { return false; }

    // Convenience forms of the two names.
    std::string ListName() const;
    std::string DisplayName() const;

    // Why the last Estimate refused the data set, where the family can say
    // more than its result code: a string-table text naming the cause;
    // StringId{} otherwise.
    StringId RefusalReason() const { return m_refusalReason; }

protected:
    // The common record as read, adopted only once the whole model record
    // proved sound (a refused record leaves the model as it was).
    struct CommonRecord {
        int number = 0;
        int flags[7] = {};
        double values[9] = {};
    };
    CommonRecord ReadCommonRecord(Archive& ar) const;
    void AdoptCommonRecord(const CommonRecord& r);

    void SetFamilyCode(int code) { m_familyCode = code; }
    void SetMeanLogLikelihood(double v);
    // Called by GenerateVariates when a variate could not be drawn.
    void ReportVariateFailure() const { m_variateFailed = true; }
    // Estimate's refusal with its cause (RefusalReason): returns result.
    int Refuse(int result, StringId why) {
        m_refusalReason = why;
        return result;
    }
    // At the start of an Estimate that gives causes.
    void ClearRefusal() { m_refusalReason = StringId{}; }

private:
    mutable bool m_variateFailed = false; // set during one GenerateVariatesChecked
    StringId m_refusalReason;             // of the last Estimate, when its family gives one
    int m_number = 0;
    int m_familyCode = 0;
    double m_adStatistic = 0.0;
    double m_maxDFDifference = 0.0;
    double m_minDFDifference = 0.0;
    double m_meanDFDifference = 0.0;
    double m_ksStatistic = 0.0;
    double m_meanLogLikelihood = 0.0;
    double m_ppDiscrepancy = 0.0;
    double m_qqDiscrepancy = 0.0;
    double m_relativeDFDifference = 0.0;
    int m_bHasADStatistic = 0;
    int m_bHasDFDifferences = 0;
    int m_bHasKSStatistic = 0;
    int m_bHasMeanLogLikelihood = 0;
    int m_bHasPPDiscrepancy = 0;
    int m_bHasQQDiscrepancy = 0;
    int m_bHasRelativeDFDifference = 0;
};

// The family name of a code ("Weibull"): string 10000 + code - 1; empty for
// the empirical codes and for codes without a name.
std::string FamilyName(int familyCode);
// "(E)" when the status of a location (or lower end point) is negative, "(K)"
// when it is given (3) and not 0, else nothing.
std::string LocationMark(int status, double value);

} // namespace kv
