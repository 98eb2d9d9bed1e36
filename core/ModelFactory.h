#pragma once
// Family codes and CreateModel, the one way models are made from a code
// (automated fitting, the fitting dialogs, loading a project, the batch mode).
//
// Family code = 100 x category + index.  Categories: 1 discrete, 2 continuous
// with both ends bounded, 3 continuous bounded below by a location, 4
// continuous unbounded, 5 empirical.

#include <memory>
#include <span>

#include "core/Model.h"

namespace kv {

namespace FamilyCode {
inline constexpr int Binomial = 101;
inline constexpr int Geometric = 102;
inline constexpr int NegativeBinomial = 103;
inline constexpr int Poisson = 104;
inline constexpr int DiscreteUniform = 105;
inline constexpr int Bernoulli = 106;
inline constexpr int LogarithmicSeries = 107;
inline constexpr int Hypergeometric = 108;
inline constexpr int Beta = 201;
inline constexpr int JohnsonSB = 202;
inline constexpr int PowerFunction = 203;
inline constexpr int Uniform = 204;
inline constexpr int Triangular = 205;
inline constexpr int Erlang = 301;
inline constexpr int Exponential = 302;
inline constexpr int Gamma = 303;
inline constexpr int InverseGaussian = 304;
inline constexpr int InvertedWeibull = 305;
inline constexpr int Lognormal = 306;
inline constexpr int LogLaplace = 307;
inline constexpr int LogLogistic = 308;
inline constexpr int Pareto = 309;
inline constexpr int PearsonV = 310;
inline constexpr int PearsonVI = 311;
inline constexpr int RandomWalk = 312;
inline constexpr int Rayleigh = 313;
inline constexpr int Wald = 314;
inline constexpr int Weibull = 315;
inline constexpr int ChiSquare = 316;
inline constexpr int F = 317;
inline constexpr int Hyperexponential = 318; // named in the string table, no class
inline constexpr int ExtremeValueA = 401;
inline constexpr int ExtremeValueB = 402;
inline constexpr int JohnsonSU = 403;
inline constexpr int Laplace = 404;
inline constexpr int Logistic = 405;
inline constexpr int Normal = 406;
inline constexpr int ExponentialPower = 407; // class uCF_General_Error
inline constexpr int StudentT = 408;
inline constexpr int Error = 409; // class uCF_Error, derived from the Normal
inline constexpr int Cauchy = 410;
inline constexpr int EmpiricalDiscrete = 501;
inline constexpr int EmpiricalContinuous = 502;
inline constexpr int EmpiricalCondensed = 503;
} // namespace FamilyCode

using ModelCreator = std::unique_ptr<uCModel> (*)();

struct FamilyInfo {
    int code;
    const char* className; // the family's class
    int baseCode;          // the family whose class it derives from; 0 when it derives from uCModel
    ModelCreator create;   // null until the family's class exists
};

// Every family code with a class, in code order (43 entries: 318 has none).
std::span<const FamilyInfo> FamilyTable();
// The table entry of a code, or null.
const FamilyInfo* FindFamily(int code);

// A new model of the family, as its constructor leaves it (no parameters yet),
// or null for a code outside the table or whose class is not available.
std::unique_ptr<uCModel> CreateModel(int code);

// Loads one model record (the owner has read the family code in front of it)
// into a new model of the family, which the caller gets only when the whole
// record proved sound; throws ArchiveError otherwise (also for a code without
// a class), so nothing the caller holds is ever half-loaded.
// The model must also pass ModelDataRefusal against `data`, the data set it
// belongs to (an empty one for a model without data): loading takes only
// what entering the values would have taken.  A record read whole whose
// values are refused throws RecordRefused.
std::unique_ptr<uCModel> LoadModel(Archive& ar, int code, const uCSample& data);
// True when the model is of an unbounded discrete family and its mean lies at
// or beyond the largest count held, or it puts more than
// kMassBeyondCountsShare (1e-10) of the probability beyond that count.
bool PutsMassBeyondCounts(const uCModel& model);
// The cause of a refused fit (Estimate's result, not 0) in words, as far as
// more than the result code is known: the family's own
// (uCModel::RefusalReason), else for a refusal of a count model whose
// fitted parameters put probability beyond the largest count held that;
// StringId{} when only the result code speaks.
StringId FitRefusalReason(const uCModel& model, int result);
inline constexpr StringId kMassBeyondCountsReason = 90700_sid;
// The causes of the gamma types' numerically difficult fits.
inline constexpr StringId kLargestValueBeyondTailReason = 90730_sid;
inline constexpr StringId kShapeBeyondDigitsReason = 90731_sid;
inline constexpr StringId kTinyScaleReason = 90732_sid;
inline constexpr StringId kSmallestValueBeyondTailReason = 90733_sid;
inline constexpr StringId kValueAtLocationReason = 90734_sid;
// What a result of Estimate means where nothing more is known: the data set
// does not allow the estimate (1, 2 and any other), numerical difficulties
// (3), no memory (4), parameters inconsistent with the data set (6).
StringId FitResultText(int result);
// The causes of count families' refusals that speak of the largest count
// held: a value of the data set beyond it, a number of trials beyond it.
inline constexpr StringId kDataBeyondCountsReason = 90701_sid;
inline constexpr StringId kTrialsBeyondCountsReason = 90704_sid;
// A Pareto given a lower end of 0.
inline constexpr StringId kParetoLowerEndReason = 90716_sid;
// A model of given counts whose range misses a value of the data set: above
// its largest value, below its smallest.
inline constexpr StringId kDataAboveModelEndReason = 90740_sid;
inline constexpr StringId kDataBelowModelEndReason = 90741_sid;

// Why a family's CheckFit result refuses a model of familyCode ("the
// parameters of a Beta model cause numerical difficulties"); empty for 0.
std::string FitCheckRefusal(int familyCode, int result);
// The check a model must pass against the data set it belongs to, to be
// kept with it and opened again: its family's CheckFit.  Empty when the
// model passes, else why not (FitCheckRefusal), with the family's own cause
// after a colon where it names one (uCModel::CheckFitCause).  Everything that
// keeps a model for a data set that changed under it asks here, as loading
// does.
std::string ModelDataRefusal(const uCModel& model, const uCSample& data);

// The function CreateModel(code) makes its model with (null when it makes
// none); *replaced tells whether a test's ScopedModelCreator stands in for
// the table's.
ModelCreator EffectiveCreator(int code, bool* replaced);

// For tests: while alive, CreateModel(code) uses `creator` instead of the
// table's (null makes the code yield no model).  Scopes nest.
class ScopedModelCreator {
public:
    ScopedModelCreator(int code, ModelCreator creator);
    ~ScopedModelCreator();
    ScopedModelCreator(const ScopedModelCreator&) = delete;
    ScopedModelCreator& operator=(const ScopedModelCreator&) = delete;

private:
    int code_;
    bool hadOverride_;
    ModelCreator saved_;
};

} // namespace kv
