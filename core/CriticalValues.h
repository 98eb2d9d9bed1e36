#pragma once
// Critical values of the Anderson-Darling and Kolmogorov-Smirnov tests.
//
// The tables depend on which of a model's parameters were estimated from the
// data.  A family turns its parameter statuses into a case code (a bit mask of
// the estimated parameters) and asks the table operation of its distribution
// type; where no table covers the case it falls back to the values for every
// parameter known, which are then conservative (status -1).
//
// The Anderson-Darling values are for A-squared as the model caches it; the
// Kolmogorov-Smirnov values for sqrt(n) * D.  Every correction by the sample
// size is built into the values.

#include <span>
#include <string_view>
#include <vector>

#include "core/Model.h"

namespace kv {

// A cell of a stored row whose published value cannot be trusted: shown as
// unavailable rather than as a critical value.  Larger than any statistic, so
// a statistic is never judged significant by it.
inline constexpr double kCriticalValueUnavailable = kUnbounded;
inline bool IsCriticalValueAvailable(double value) {
    return value < kCriticalValueUnavailable;
}

// Copies a row template into a row: value[i] = templ[i] / divisor + addend for
// i = 0..5, stopping at the first template value that is not above 0 (the end
// marker of a set with fewer than six levels).  Later slots stay untouched.
void FillCriticalValueRow(double addend, double divisor, const double templ[6], double values[6]);

// The table operations.  n is the number of observations; each returns the
// status it stored, or -1 without writing anything when its case is not
// covered (n below 1 is never covered).  Case codes: bit 0 the first
// parameter of the pair estimated, bit 1 the second (see each family).
int ADCriticalValuesAllKnown(int n, int allKnown, CriticalValueTable* table);
int KSCriticalValuesAllKnown(int n, int allKnown, CriticalValueTable* table);
int ADCriticalValuesCauchy(int n, int caseCode, CriticalValueTable* table);
int ADCriticalValuesExponential(int n, int caseCode, CriticalValueTable* table);
int KSCriticalValuesExponential(int n, int caseCode, CriticalValueTable* table);
int ADCriticalValuesExtremeValue(int n, int caseCode, CriticalValueTable* table);
int KSCriticalValuesExtremeValue(int n, int caseCode, CriticalValueTable* table);
// mask: the whole location/scale/shape mask; only 6 (scale and shape
// estimated, location not) with shape >= 1 is covered.
int ADCriticalValuesGamma(int n, int mask, double shape, CriticalValueTable* table);
int ADCriticalValuesLaplace(int n, int caseCode, CriticalValueTable* table);
int ADCriticalValuesLogistic(int n, int caseCode, CriticalValueTable* table);
int KSCriticalValuesLogistic(int n, int caseCode, CriticalValueTable* table);
int ADCriticalValuesNormal(int n, int caseCode, CriticalValueTable* table);
int KSCriticalValuesNormal(int n, int caseCode, CriticalValueTable* table);

// ---------------------------------------------------------------- per family
enum class GoodnessOfFitTest { AndersonDarling, KolmogorovSmirnov };

// The distribution type whose table a family uses for one test.
enum class CriticalValueKind {
    AllKnown,
    Normal,
    ExtremeValue,
    Exponential,
    Gamma,
    Laplace,
    Logistic,
    Cauchy
};

// How a family turns its estimated-parameter mask into a case.
enum class CriticalValuePattern {
    LocationScale,      // parameters (location, scale): case = the mask
    LocationScaleShape, // (location, scale, shape): case = mask / 2 when the location was not estimated
    GammaType,          // as LocationScaleShape, but the whole mask and the shape go to the gamma table
    AllKnownOnly,       // only the all-known values; exact when nothing was estimated
    AlwaysExact,        // only the all-known values, always exact (Student's t)
    NoTable,            // discrete families: rowCount -1 and nothing else
    Nothing,            // empirical distributions: nothing filled
};

struct CriticalValueFamily {
    int familyCode;
    CriticalValuePattern pattern;
    CriticalValueKind anderson;
    CriticalValueKind kolmogorov;
};

// Every family code with its rule (codes ascending).
std::span<const CriticalValueFamily> CriticalValueFamilies();
// The rule of a family code, or null for a code without one.
const CriticalValueFamily* FindCriticalValueFamily(int familyCode);

// One table operation by kind, with the case code as that operation takes it
// (the whole mask for Gamma; shape is read only there).
int CriticalValuesOfKind(CriticalValueKind kind, GoodnessOfFitTest test, int n, int caseCode, double shape,
                         CriticalValueTable* table);

// What a family's AndersonDarlingCriticalValues / KolmogorovSmirnovCriticalValues
// return: its rule applied to mask (EstimatedParameterMask of its statuses, in
// its parameter order) and, for the gamma type, its current shape.  Returns the
// table's status; -1 with nothing written for a code without a rule and for
// the empirical distributions; -1 with only rowCount = -1 for discrete ones.
int FamilyCriticalValues(int familyCode, GoodnessOfFitTest test, int mask, double shape, int n,
                         CriticalValueTable* table);

// ---------------------------------------------------------------- stored rows
// Every stored template row, for checks that walk the tables.  values holds
// the row up to its end marker; sampleSize is 0 for a single-row template
// (turned into a row for n by a formula).
struct StoredCriticalValueRow {
    std::string_view table;
    int levelSet;
    int sampleSize;
    std::span<const double> values;
};
std::vector<StoredCriticalValueRow> StoredCriticalValueRows();

} // namespace kv
