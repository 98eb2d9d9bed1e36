#pragma once
// What the package classes share, written once so that a package is a table
// of family rows over one generic writer plus a small policy, and a class
// holds only what its table cannot say.
//  - Family rows: which codes a row covers (and when), its templates, the
//    values its templates read (small formulas over the model's parameters),
//    the location written in front, the factor, the note, a check.
//  - Parameter formulas that recur: the lognormal (mean, sd) with its
//    overflow guard, the Weibull Scale^Shape and the gamma mean with their
//    fallbacks.
//  - Empirical helpers: point probabilities, per cent, the condensed
//    Q-transform, dropping non-increasing points, the wrapped-list writer and
//    the column-table writer.
//  - Refusals: empirical refusal with its message, fixed breakdown refusals,
//    location not 0.
//  - The consumption check: a representation's templates read exactly the
//    values it filled.

#include <array>
#include <span>
#include <string>
#include <vector>

#include "simrep/Simulation.h"

namespace kv {

// ---------------------------------------------------------------- values of a model
// The parameters of the model being represented, in both forms, and the form
// the class reads (P1..P4).
struct RepValues {
    int code = 0;
    int category = 0;
    std::array<double, kMaxParameters> p{};       // the class's form
    std::array<double, kMaxParameters> stored{};  // flag 0
    std::array<double, kMaxParameters> natural{}; // flag 1
    int count = 0;                                // values the class's form holds
    // Value i (1 to 4) of the class's form.
    constexpr double P(int i) const { return i >= 1 && i <= kMaxParameters ? p[size_t(i - 1)] : 0.0; }

    static RepValues Of(const RepModelView& model, RepParameterForm form);
};

using RepValueFn = double (*)(const RepValues&);
using RepCheckFn = int (*)(const RepValues&);
using RepWhenFn = bool (*)(const RepValues&);

// Value formulas most tables use.
namespace RepVal {
constexpr double P1(const RepValues& v) {
    return v.P(1);
}
constexpr double P2(const RepValues& v) {
    return v.P(2);
}
constexpr double P3(const RepValues& v) {
    return v.P(3);
}
constexpr double P4(const RepValues& v) {
    return v.P(4);
}
constexpr double Zero(const RepValues&) {
    return 0.0;
}
constexpr double One(const RepValues&) {
    return 1.0;
}
// Upper - Lower of a bounded family (P2 - P1).
constexpr double Range(const RepValues& v) {
    return v.P(2) - v.P(1);
}
// The centre and half the width of a bounded family, for generators that take
// a uniform as mean and half range.
constexpr double Midpoint(const RepValues& v) {
    return (v.P(1) + v.P(2)) / 2.0;
}
constexpr double HalfRange(const RepValues& v) {
    return (v.P(2) - v.P(1)) / 2.0;
}
// How many values a discrete uniform (Lower, Upper) takes.
constexpr double DiscreteCount(const RepValues& v) {
    return v.P(2) - v.P(1) + 1.0;
}
// Forms that recur over the category 3 list (Location, Scale, Shape):
// 1 / Scale, ln(Location), e^Location, e^-Location, the degrees of freedom 2 Shape.
double InverseScale(const RepValues& v);
double LnLocation(const RepValues& v);
double ExpLocation(const RepValues& v);
double ExpNegLocation(const RepValues& v);
constexpr double TwiceShape(const RepValues& v) {
    return 2.0 * v.P(3);
}
double LognormalMean(const RepValues& v); // category 3 lognormal (Location, Scale, Shape)
double LognormalSd(const RepValues& v);
double WeibullScalePower(const RepValues& v); // Scale^Shape, or 1 when it overflows
double GammaMean(const RepValues& v);         // Scale x Shape, or Shape when it overflows
double LnScale(const RepValues& v);           // ln(Scale) of the category 3 list
double ShapeOverScale(const RepValues& v);    // Shape / Scale of the category 3 list
double ExpScale(const RepValues& v);          // e^Scale of the category 3 list
// Scale x Shape of the category 3 list as it stands (GammaMean guards its overflow).
constexpr double ScaleTimesShape(const RepValues& v) {
    return v.P(2) * v.P(3);
}
constexpr double InverseShape(const RepValues& v) {
    return 1.0 / v.P(3);
}
constexpr double HalfShape(const RepValues& v) {
    return v.P(3) / 2.0;
}
// The two shapes of a four-value list (Location, Scale, Shape, Shape 2).
constexpr double InverseShape2(const RepValues& v) {
    return 1.0 / v.P(4);
}
constexpr double NegShapeRatio(const RepValues& v) {
    return -v.P(3) / v.P(4);
}
// The first value (a probability) as a per cent.
constexpr double Percent(const RepValues& v) {
    return 100.0 * v.P(1);
}
} // namespace RepVal

// Conditions of rows that switch form when a generator's argument would
// overflow (category 3 list: Location, Scale, Shape).
namespace RepWhen {
bool GammaMeanFits(const RepValues& v);      // Scale x Shape stays in range
bool GammaMeanOverflows(const RepValues& v); // it does not
// Shape / Scale as a gamma's mean (a Pearson Type V as 1/GAMMA.F) stays in
// range; else the row divides Scale by a gamma of scale 1.
bool PearsonVFits(const RepValues& v);
bool PearsonVOverflows(const RepValues& v);
} // namespace RepWhen

// ---------------------------------------------------------------- mean and standard deviation
// Generators that take a distribution's mean and standard deviation rather
// than its shape and scale read them from this one helper, over the model's
// parameter list (the stored form: a derived family gives its base family's
// list).  The mean of a category 3 family leaves out the location (the
// package writes it in front); a category 4 family's includes it.  Beta and
// Power Function: the beta on [0, 1].  Families this helper does not know
// give {0, 0}.
// Accuracy: a few library calls, within a few units in the last place.
struct RepMeanSd {
    double mean = 0.0;
    double sd = 0.0;
};
RepMeanSd FamilyMeanSd(const RepValues& v);
namespace RepVal {
double Mean(const RepValues& v);
double Sd(const RepValues& v);
} // namespace RepVal

// The geometric draw floor(ln U / ln(1 - p)) of a probability p (P1):
// ln(1 - p) and its reciprocal, formed without the rounding of 1 - p, and
// which of the two a row writes so that its mean (1 - p)/p reads back within
// 5e-6 of itself from six decimals: the reciprocal (at least 1.44 in size)
// for p up to 1/2, ln(1 - p) itself (at least 0.69) above.  A written 1 - p
// keeps no digit of a tiny p (0.999999 for any p near 1e-6, 1.000000 below
// 5e-7).
namespace RepVal {
double LnFailure(const RepValues& v);        // ln(1 - p)
double InverseLnFailure(const RepValues& v); // 1/ln(1 - p)
// Their negatives, for a row that writes -ln U with a positive number.
double RateOfFailure(const RepValues& v);        // -ln(1 - p)
double InverseRateOfFailure(const RepValues& v); // -1/ln(1 - p)
} // namespace RepVal
namespace RepWhen {
bool WritesInverseLnFailure(const RepValues& v); // p <= 1/2
bool WritesLnFailure(const RepValues& v);        // p > 1/2
} // namespace RepWhen

// Row conditions that recur: a Weibull row whose Scale^Shape fits (written as
// the package's scale term) or overflows (1 written there, Scale as a factor).
namespace RepWhen {
bool WeibullPowerFits(const RepValues& v);
bool WeibullPowerOverflow(const RepValues& v);
} // namespace RepWhen

// Checks most tables use.
namespace RepCheck {
// The category 3 lognormal (Location, Scale, Shape): NotFeasible when its
// mean would overflow (LognormalMeanSd's guard), else Built.
int Lognormal(const RepValues& v);
} // namespace RepCheck

// ---------------------------------------------------------------- family rows
inline constexpr int kMaxRowCodes = 4;
inline constexpr int kMaxRowReads = 10;

struct FamilyRow {
    std::array<int, kMaxRowCodes> codes{}; // the family codes of the row; 0 ends
    const char* setup = "";
    const char* expression = "";
    const char* where = "";
    std::array<RepValueFn, kMaxRowReads> reads{}; // in template order; null ends
    RepValueFn shift = nullptr;                   // written in front of the expression (m_useShift)
    RepValueFn scale = nullptr;                   // written as a factor (m_useScale)
    bool note = false;                            // the class's note follows
    RepCheckFn check = nullptr;                   // a result other than 0 refuses the model
    RepWhenFn when = nullptr; // the row applies only when this holds; the first row that applies wins

    constexpr bool Covers(int code) const {
        for (int c : codes)
            if (c == code) return code != 0;
        return false;
    }
};

// What a package decides once for all its rows.
struct PackagePolicy {
    RepParameterForm form = kStoredForm;       // the list the rows read as P1..P4
    int operatorStyle = 0;                     // set when a model is accepted
    const char* note = "";                     // the text of the "Note:" block
    bool refuseCategory3Location = false;      // category 3 with a location other than 0: LocationNotZero
    int noRowResult = RepResult::NotAvailable; // a family without a row
    // A value, shift or factor that is no finite number (e^Location beyond the
    // range of a double, 1 / a zero scale) is never written: NotFeasible.
    bool refuseNonFinite = true;
};

// The refusal every package applies before its own rules (uCSimulation::
// Represent and RepresentFromRows call it): NotFeasible for a model whose
// stored values are not all finite numbers, or (a real model of a continuous
// family) whose quartiles are not finite and increasing, which a zero or
// negative scale gives (RepModelView::WithoutSpread), since no meaningful
// generator can be written for it; else Built.
int RefuseUnusableModel(const RepModelView& model);
// The same for an empirical model's point list (uCSimulation::
// RepresentEmpirical calls it): NotFeasible when any of the points a
// representation writes (as many as the estimated-parameter count says and
// both lists hold) has a value or a probability that is not a finite number,
// or a probability outside [0, 1]; else Built.  (Points out of order are the
// package's to handle: the writers show falling probabilities as 0.)
int RefuseUnusablePoints(const RepModelView& model);

// The row for a model, or null.
const FamilyRow* FindFamilyRow(std::span<const FamilyRow> rows, const RepValues& values);
// RepresentModel over a table: picks the row, runs its check, fills the
// templates, the values read, shift, factor and note, the model name and the
// operator style.  Returns the result code; on a refusal the templates stay empty.
int RepresentFromRows(uCSimulation& sim, const RepModelView& model, std::span<const FamilyRow> rows,
                      const PackagePolicy& policy);
// True when every value the row reads, its shift and its factor are finite.
bool RowValuesFinite(const FamilyRow& row, const RepValues& values);
// Fills sim from one row and the model's values (no checks).
void ApplyFamilyRow(uCSimulation& sim, const FamilyRow& row, const RepValues& values,
                    const PackagePolicy& policy);

// ---------------------------------------------------------------- machine-breakdown pairs
// A gamma pair written with the expression writer: each model's values go to
// the parameters in the order of `reads` (busy time first), its location to
// the shift when `shifts` is set.
struct BreakdownPairRecipe {
    const char* setup = "";
    const char* expression = "";
    std::array<RepValueFn, 4> reads{}; // per model, over its stored form (Location, Scale, Shape)
    bool shifts = true;
    int operatorStyle = 0;
    const char* note = nullptr; // null: no note block
};
int RepresentBreakdownPair(uCSimulation& sim, const RepModelView& downtime, const RepModelView& busy,
                           const std::string& text, const BreakdownPairRecipe& recipe);

// A breakdown pair as the six-row tabbed downtime definition of the packages
// with a usage-based downtime (ProModel, ProcessModel): "Frequency" holds the
// busy time's and "Logic" the downtime's "G(Shape, Scale, <stream>[, Location])",
// the location only when it is not 0.  The numbers are written into the body,
// so m_params stays empty.  Never refuses.
int RepresentUsageDowntime(uCSimulation& sim, const RepModelView& downtime, const RepModelView& busy,
                           const std::string& text);

// ---------------------------------------------------------------- parameter formulas
// Accuracy: each formula is a few library calls (exp, expm1, log, pow, sqrt)
// in double precision, within a few units in the last place of the exact value
// of its inputs; the guards compare the exact logarithms named below.
// Beyond this bound on its logarithm a power of e is taken to overflow the package.
inline constexpr double kExpOverflowBound = 69.0;

// The lognormal's mean and standard deviation from the mean (scale) and the
// standard deviation (shape) of the log: m = e^(scale + shape^2/2),
// s = m sqrt(e^(shape^2) - 1) (0 when that root has no positive argument).
// False, and nothing written, when max(|shape^2|, |scale + shape^2/2|) > 69.
bool LognormalMeanSd(double scale, double shape, double& mean, double& sd);
// Scale^Shape, or 1 when |Shape ln Scale| > 69 (the class then writes the
// Scale as a factor).  WeibullPowerOverflows tells which.
bool WeibullPowerOverflows(double scale, double shape);
double WeibullPowerOrOne(double scale, double shape);
// Scale x Shape, or Shape when ln Scale + ln Shape > 69 (then Scale as a factor).
bool GammaMeanOverflows(double scale, double shape);
double GammaMeanOrShape(double scale, double shape);

// ---------------------------------------------------------------- empirical points
// The helpers below that go over every point (the value and probability
// texts, the wrapped lists, the column table) and the package writers' own
// point loops go at the object's pace (uCSimulation::m_pace): once Cancel is
// heard they stop at their next point and leave the rest unwritten (texts
// empty), since the caller throws the table away.
// Each point's own probability: the differences of the cumulative ones (the
// first point's is its cumulative probability).
std::vector<double> PointProbabilities(std::span<const double> cumulative);
std::vector<double> Percentages(std::span<const double> probabilities);
// A histogram-based model's cumulative probabilities with its leading
// zero-probability points spread 1e-6 apart: with z the number of points whose
// probability is below 1e-99 and z_j that number among points 1..j,
// Q_0 = 0, Q_j = (1 - z 1e-6) P_j + z_j 1e-6, Q_(n-1) = 1.  Unchanged when z = 0.
std::vector<double> CondensedQTransform(std::span<const double> cumulative);
// The points whose probability rises above the last kept one (the first two
// are always kept).
struct EmpiricalPointList {
    std::vector<double> values;
    std::vector<double> probs;
};
EmpiricalPointList DropNonIncreasingPoints(std::span<const double> values, std::span<const double> probs);

// Point j (from 0) of the empirical model a representation has prepared: its
// value as the tables show it (a real with six decimals for a continuous
// model, or the shortest text that reads back as the value where six
// decimals would read as a neighbour's; a rounded whole number for a
// discrete one) and its own probability
// P_j - P_(j-1), with P_(-1) = 0.
std::string EmpiricalValueText(const uCSimulation& sim, int j);
double EmpiricalPointProbability(const uCSimulation& sim, int j);
// EmpiricalValueText of every point.
std::vector<std::string> EmpiricalValueTexts(const uCSimulation& sim);

// ---------------------------------------------------------------- probabilities handed on
// The texts of the probabilities a package reads as one distribution, in the
// order given: cumulative probabilities (role Level) or each point's own
// (Weight), or per cents of them.  A text has at least `decimals` decimals
// (the package's usual count) and more where those do not hold the value
// within 5e-6 of it, relative (below 1e-6 the exponent form, as parameters
// are written), so that no probability above 0 reads as 0.  Levels: two
// neighbours whose values differ never share a text, and a rising value reads
// rising (both get more decimals until they do).  Weights: what the texts
// read sums to what the values sum to within 1e-6 of it (relative to a sum
// above 1, for per cents); else every weight gets one more decimal, up to 20.
// A value that is no number (NaN) stands for a point the writer leaves out:
// its text is empty.  Each text goes once to the object's list of written
// numbers, with its role.
// Accuracy: as stated; each text is read back and checked, never assumed.
std::vector<std::string> ProbabilityTexts(const uCSimulation& sim, std::span<const double> values,
                                          int decimals, RepNumberRole role);
// The same over the prepared empirical model's points: factor x P_j for
// Level, factor x (P_j - P_(j-1)) for Weight (P_(-1) = 0).
std::vector<double> EmpiricalProbabilityValues(const uCSimulation& sim, RepNumberRole role,
                                               double factor = 1.0);
std::vector<std::string> EmpiricalProbabilityTexts(const uCSimulation& sim, RepNumberRole role, int decimals,
                                                   double factor = 1.0);

// Items with a separator after each and `last` after the last.
std::vector<std::string> ListItems(const std::vector<std::string>& texts, const std::string& separator,
                                   const std::string& last);
// Writes `head` and the items as rows of at most `limit` characters into
// column 3 from m_row: a line is written before an item that would take it
// beyond the limit, the last line always.
void WriteWrappedList(uCSimulation& sim, RepTable& table, const std::string& head,
                      const std::vector<std::string>& items, size_t limit = 60);
// A statement over the texts: `head`, each text followed by `separator` (the
// last by `last`), written as by WriteWrappedList.  Returns the statement's
// whole length in characters, for packages that limit it.
size_t WriteWrappedStatement(uCSimulation& sim, RepTable& table, const std::string& head,
                             const std::vector<std::string>& texts, const std::string& separator,
                             const std::string& last, size_t limit = 60);

// The usual empirical table: title, preference text 4 ("Use:") as the label,
// the points as one block, the row count cut to the rows written.
void WriteStandardEmpirical(uCSimulation& sim, RepTable& table, const std::string& prefix,
                            const std::string& valueSeparator, const std::string& itemSeparator,
                            const std::string& lastSeparator, int flags);

// The empirical table of the SIMSCRIPT-like packages (SIMSCRIPT II.5, WAM): a
// "RANDOM LINEAR" or "RANDOM STEP" variable declaration, the "Where:" rows
// for a real or an integer variable, and the points as "File Data:" (each
// cumulative probability, a blank and its value, " *" after the last).  The
// table is sized for its points; the title is titlePrefix + preference text 1.
void WriteRandomVariableTable(uCSimulation& sim, RepTable& table, const std::string& titlePrefix);

// A table of points with a row per point.
struct RepFixedCell {
    int row;
    int col;
    const char* text;
};
enum class RepRowCount { Keep, ToFrame };
struct ColumnTableLayout {
    // Column widths; empty keeps the caller's table as it is (size, widths, heights).
    std::span<const double> widths;
    int rowsPerPoint = 1; // rows: n x rowsPerPoint + extraRows
    int extraRows = 100;
    const char* titlePrefix = nullptr; // null: the package name and a blank
    int labelPref = 4;                 // preference text of the label in row 4; 0: labelText
    const char* labelText = "";
    std::span<const RepFixedCell> header; // fixed texts above the points
    int firstDataRow = 0;
    RepRowCount rowCount = RepRowCount::ToFrame;
};
// Cells of point j from column 3 on, given the texts of the probabilities the
// table writes (one per point, ProbabilityTexts); false: the point writes no row.
using PointRowFn = bool (*)(const uCSimulation& sim, int j, std::span<const std::string> probs,
                            std::vector<std::string>& cells);
// The rows most tables write: the point's probability text, then its value
// as EmpiricalValueText writes it, or the value first.
bool ProbabilityThenValueRow(const uCSimulation& sim, int j, std::span<const std::string> probs,
                             std::vector<std::string>& cells);
bool ValueThenProbabilityRow(const uCSimulation& sim, int j, std::span<const std::string> probs,
                             std::vector<std::string>& cells);
// Writes title, label, header and one row per point, frames rows 5 to two
// below the last point row and leaves m_row on the row after the frame.
// Returns the last row of the frame.
int WriteColumnTable(uCSimulation& sim, RepTable& table, const ColumnTableLayout& layout, PointRowFn row,
                     std::span<const std::string> probs);

// ---------------------------------------------------------------- spreadsheet formulas
// Pieces of the cell formulas the spreadsheet packages build when a model is
// represented (numbers written then, not by the writers): a location followed
// by "+" when it is not 0, a factor followed by "*" when it is not exactly 1;
// empty otherwise.
std::string LocationPlusText(const uCSimulation& sim, double location);
std::string FactorTimesText(const uCSimulation& sim, double factor);
// The Laplace and log-Laplace variates over a uniform Z on [0, 2] (the
// package's "first-do" or assumption cell), as three rows joined by
// `rowBreak`: "@IF(Z<=1," b "*@LN(Z)," -b "*@LN(2.-Z))" with b the Laplace
// scale, and "@EXP(" ln(Scale) "+@IF(Z<=1," 1/Shape "*@LN(Z)," -1/Shape
// "*@LN(2.-Z)))" for the log-Laplace.
std::string LaplaceFormula(const uCSimulation& sim, double scale, const char* rowBreak);
std::string LogLaplaceFormula(const uCSimulation& sim, double scale, double shape, const char* rowBreak);

// ---------------------------------------------------------------- refusals
// An empirical distribution the package cannot take: the status text is
// cleared and the message shown with a warning icon; callers show nothing more.
int RefuseEmpirical(const std::string& message, int code = RepResult::EmpiricalRefused);
// Category 3 with a location other than 0: LocationNotZero, else Built.
int CheckLocationZero(const RepValues& values);
// A breakdown pair whose minimum busy time or downtime is not 0.
int CheckBreakdownLocations(const RepModelView& downtime, const RepModelView& busy);
// Packages that take no breakdown models at all.
inline int RefuseBreakdownCommunication() {
    return RepResult::BreakdownCommunication;
}
inline int RefuseBreakdownSpreadsheet() {
    return RepResult::BreakdownSpreadsheet;
}

// ---------------------------------------------------------------- consumption check
enum class RepWriter { Table, Grid, Breakdown };
struct RepConsumption {
    int filled = 0;   // values the check operation filled
    int read = 0;     // values the writer read
    int overruns = 0; // reads beyond m_params
    bool Exact() const { return read == filled && overruns == 0; }
};
// Writes the representation into a scratch table (or grid) and counts.
RepConsumption MeasureConsumption(uCSimulation& sim, RepWriter writer);

} // namespace kv
