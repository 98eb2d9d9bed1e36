#pragma once
// The sixteen elementary transformations of a data set's values, applied one
// at a time to the values in the order of entry: which of them is offered for
// the current values, the range an operand may take, the operation itself
// with the new minimum and maximum, and the integer/real mode they switch.
//
// The rules keep every value a data set may hold: in real mode every result
// stays of magnitude below L = 1e99, in integer mode every result is a whole
// number within +-L = +-2,147,483,646.  The operand ranges of "*" and "/"
// look at the larger magnitude of both extremes (the minimum of data that
// reach far below zero matters as much as the maximum), and "DIFF" is offered
// only while the spread max - min keeps every difference inside the limit.
//
// Whether the result is still a valid data set (two distinct values at least)
// is not for the buttons to decide: "DIFF" of an evenly spaced sequence or
// "x^2" of data symmetric about zero leave one value, and the dialog checks
// the values with CheckDataValues before it hands them back.

#include <array>
#include <vector>

#include "app/DataValues.h"

namespace kv {

// The buttons, in the order of their table.
enum class Transform : int {
    Add,        // "+"
    Subtract,   // "-"
    Multiply,   // "*"
    Divide,     // "/"
    Reciprocal, // "1 / x"
    Square,     // "x^2"
    Exp,        // "e^x"
    Pow10,      // "10^x"
    Ln,         // "ln x"
    Log10,      // "log x"
    Sqrt,       // "SQRT"
    Unit,       // "UNIT"
    Int,        // "INT"
    Real,       // "REAL"
    Diff,       // "DIFF"
    Min,        // "MIN"
};
inline constexpr int kTransformCount = 16;

// What "INT" and "REAL" left behind: none pressed, "REAL" last, "INT" last.
enum class KindChange : int { None = 0, Real = 1, Int = 2 };

// The largest magnitude of a value in each mode.
inline constexpr double kTransformRealLimit = 1e99;
inline constexpr double kTransformIntegerLimit = 2147483646.0;
// The smallest value treated as positive.
inline constexpr double kTransformTiny = 1e-99;
// ln 1e99 and log10 1e99, cut to below the true values so that e^x and 10^x
// stay below 1e99.
inline constexpr double kTransformMaxLn = 227.95592;
inline constexpr double kTransformMaxLog = 99.0;

// N(x): the nearest whole number, halves going up.
double NearestWhole(double x);

// The operand a transformation asks for.  In real mode both bounds are
// excluded; in integer mode both are whole numbers and included.
struct OperandRequest {
    bool needed = false;
    const char* label = ""; // "Value to add", ...
    double start = 0.0;     // the value the entry starts at
    double lower = 0.0;
    double upper = 0.0;
    bool inclusive = false;
    // Whether x lies within the bounds as the mode takes them.
    bool Accepts(double x) const;
};

// What Apply did.
enum class TransformStatus {
    Done,
    NotAvailable,    // the button is not offered for these values
    BadOperand,      // the operand lies outside its bounds
    NegativeForSqrt, // "It is not possible to take the square root of a negative number."
    NegativeForUnit, // "This transformation requires the data to be non-negative."
    OutOfRange,      // a result would not be a value of the mode (a rounding at a bound's edge)
};

class TransformationEngine {
public:
    // The values in the order of entry, the mode, and the extremes the caller
    // knows (they are used as given until a transformation rescans).
    TransformationEngine(std::vector<double> values, bool integerMode, double min, double max);

    bool IsAvailable(Transform t) const;
    // The availability of all sixteen, in the order of Transform.
    std::array<bool, kTransformCount> Availability() const;
    // The operand of "+", "-", "*", "/" and "MIN"; not needed for the others.
    OperandRequest Operand(Transform t) const;
    // Applies t (with its operand, when it takes one).  Anything but Done
    // leaves the values, the mode and the extremes as they were.
    TransformStatus Apply(Transform t, double operand = 0.0);

    // The values checked as a data set (what OK requires): a transformation
    // may leave one distinct value.
    DataCheckResult Check() const { return CheckDataValues(m_values); }

    const std::vector<double>& Values() const { return m_values; }
    int Count() const { return static_cast<int>(m_values.size()); }
    bool IntegerMode() const { return m_integerMode; }
    KindChange LastKindChange() const { return m_kindChange; }
    double Min() const { return m_min; }
    double Max() const { return m_max; }
    // The limit L of the current mode.
    double Limit() const { return m_integerMode ? kTransformIntegerLimit : kTransformRealLimit; }

private:
    void Rescan();
    // The larger magnitude of the extremes, or 1 when below 1.
    double Magnitude() const;

    std::vector<double> m_values;
    bool m_integerMode = false;
    KindChange m_kindChange = KindChange::None;
    double m_min = 0.0;
    double m_max = 0.0;
};

} // namespace kv
