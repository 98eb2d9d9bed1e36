#pragma once
// Named values of the model interfaces: results of the fits and of the
// parameter intervals, bits of the estimated-parameter masks, and the domain
// and option codes of the parameter descriptors.  The interfaces themselves
// stay `int` (stored files, dialogs and the batch mode exchange the numbers);
// code compares and returns these names.

namespace kv {

// ---------------------------------------------------------------- fit results
// What uCModel::Estimate and EstimateGivenLocation return.  The fitting
// dialogs turn each into its message; 1 and 2 share one.
namespace FitResult {
inline constexpr int Unsupported = -1; // the base: this model does not fit
inline constexpr int Fitted = 0;
inline constexpr int NotEstimable = 1;         // the data set does not allow an estimate
inline constexpr int NotEstimableData = 2;     // the same, found while fitting at a location
inline constexpr int NumericallyDifficult = 3; // rejected (or, from a family's check, a tail warning)
inline constexpr int OutOfMemory = 4;
inline constexpr int Inconsistent = 6; // given parameters inconsistent with the data set
} // namespace FitResult

// ---------------------------------------------------------------- interval results
// What uCModel::ParameterIntervals returns.
namespace IntervalResult {
inline constexpr int Done = 0;
inline constexpr int NothingEstimated = 1;
inline constexpr int NotAvailable = 2; // not for this family or this case
inline constexpr int OutOfMemory = 3;  // also an auxiliary model that could not be made
} // namespace IntervalResult

// ---------------------------------------------------------------- variate results
// What uCModel::GenerateVariatesChecked returns.
namespace VariateResult {
inline constexpr int Drawn = 0;
inline constexpr int CannotDraw = 1; // the model's mass lies (almost) all beyond the number range
} // namespace VariateResult

// ---------------------------------------------------------------- parameter bits
// Bit i of a mask stands for stored parameter i (estimated, for the masks the
// critical values and intervals read).
namespace ParamBit {
inline constexpr int First = 1 << 0; // the location or lower end point in the families that have one
inline constexpr int Second = 1 << 1;
inline constexpr int Third = 1 << 2;
inline constexpr int Fourth = 1 << 3;
inline constexpr int AfterFirst = Second | Third | Fourth;
constexpr int Of(int i) {
    return 1 << i;
}
} // namespace ParamBit

// ---------------------------------------------------------------- descriptor codes
// Domain codes: which values of a parameter the entry dialogs accept ("min"
// and "max" are the smallest and largest observation).  Codes below 1 are
// whole-number parameters.
namespace Domain {
inline constexpr int AnyReal = 1;
inline constexpr int Positive = 2;               // (0, inf)
inline constexpr int AboveMin = 3;               // (min, inf)
inline constexpr int AboveMax = 4;               // (max, inf)
inline constexpr int AtLeastMax = 5;             // [max, inf)
inline constexpr int Probability = 6;            // (0, 1)
inline constexpr int BetweenZeroAndMin = 7;      // (0, min)
inline constexpr int BelowMin = 8;               // (-inf, min)
inline constexpr int AtMostMin = 9;              // (-inf, min]
inline constexpr int WithinData = 10;            // [min, max]
inline constexpr int IntegerAtMostMin = -1;      // whole numbers up to nint(min)
inline constexpr int IntegerAtLeastMax = -2;     // whole numbers from nint(max)
inline constexpr int IntegerAtLeastMin = -3;     // whole numbers from nint(min)
inline constexpr int IntegerPositive = -4;       // 1, 2, ...
inline constexpr int IntegerNonNegative = -5;    // 0, 1, ...
inline constexpr int IntegerHypergeometric = -6; // bounds from the other hypergeometric parameters
} // namespace Domain

// Option bits: what the entry dialogs offer for a parameter.
namespace Option {
inline constexpr int Given = 1;                                         // a value may be entered
inline constexpr int Estimable = 2;                                     // may be estimated from the data
inline constexpr int DefaultZero = 4;                                   // 0 is offered as the default
inline constexpr int DefaultOne = 8;                                    // 1 is offered as the default
inline constexpr int GivenOrEstimated = Given | Estimable;              // 3
inline constexpr int LocationOptions = Given | Estimable | DefaultZero; // 7
} // namespace Option

} // namespace kv
