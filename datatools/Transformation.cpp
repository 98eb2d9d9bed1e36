/*
 * Applies elementary transformations to a data set while keeping the values within the limit of
 * the current mode. Apply asks IsAvailable, then checks the operand against the bounds from
 * Operand, computes into a separate vector and commits it only once every result has passed the
 * limit check. Availability and bounds both rest on m_min and m_max, so Rescan must follow every
 * change of the values.
 */
#include "datatools/Transformation.h"

#include <algorithm>
#include <cmath>

namespace kv {

// Negative halves go up as well: 2.5 gives 3 and -2.5 gives -2, where std::round would give -3.
double NearestWhole(double x) {
    return std::floor(x + 0.5);
}

bool OperandRequest::Accepts(double x) const {
    // Rejects NaN and infinities before the bounds are compared.
    if (!std::isfinite(x)) return false;
    return inclusive ? x >= lower && x <= upper : x > lower && x < upper;
}

TransformationEngine::TransformationEngine(std::vector<double> values, bool integerMode, double min,
                                           double max)
    : m_values(std::move(values)), m_integerMode(integerMode), m_min(min), m_max(max) {}

// The floor of 1 avoids a division by zero for all-zero data and keeps a multiplier from exceeding
// L when all values are small.
double TransformationEngine::Magnitude() const {
    const double m = std::max(std::fabs(m_min), std::fabs(m_max));
    return m >= 1.0 ? m : 1.0;
}

void TransformationEngine::Rescan() {
    // An empty range has no extremes to dereference, so the old ones stay.
    if (m_values.empty()) return;
    const auto [lo, hi] = std::minmax_element(m_values.begin(), m_values.end());
    m_min = *lo;
    m_max = *hi;
}

bool TransformationEngine::IsAvailable(Transform t) const {
    const bool real = !m_integerMode;
    const double big = std::max(std::fabs(m_min), std::fabs(m_max));
    switch (t) {
    case Transform::Add:
    case Transform::Subtract:
    case Transform::Multiply:
        return true;
    case Transform::Divide:
    // Square root and UNIT are offered even for negative data; Apply then refuses with a status of
    // its own for each.
    case Transform::Sqrt:
    case Transform::Unit:
    case Transform::Min:
        return real;
    case Transform::Reciprocal:
    case Transform::Ln:
    case Transform::Log10:
        // A minimum above 1e-99 keeps the logarithms defined and 1 / x below 1e99.
        return real && m_min > kTransformTiny;
    case Transform::Square:
        if (real) return big * big < kTransformRealLimit;
        // The largest magnitude that passes is 46340, with square 2,147,395,600; 46341 gives
        // 2,147,488,281, which is over the limit.
        return NearestWhole(big) * NearestWhole(big) <= kTransformIntegerLimit;
    case Transform::Exp:
        return real && m_min > -kTransformMaxLn && m_max < kTransformMaxLn;
    case Transform::Pow10:
        return real && m_min > -kTransformMaxLog && m_max < kTransformMaxLog;
    case Transform::Int: {
        // Rounding keeps order, so the extremes decide for all values. Data from 1.6 to 2.4 would
        // all become 2, and INT is not offered.
        const double lo = NearestWhole(m_min), hi = NearestWhole(m_max);
        return real && lo >= -kTransformIntegerLimit && hi <= kTransformIntegerLimit && lo != hi;
    }
    case Transform::Real:
        return !real;
    case Transform::Diff: {
        // Every difference lies within max - min of zero.
        const double spread = m_max - m_min;
        // Differencing loses one value, so 11 are needed to leave 10.
        if (Count() <= 10) return false;
        return real ? spread < kTransformRealLimit : spread <= kTransformIntegerLimit;
    }
    }
    return false;
}

std::array<bool, kTransformCount> TransformationEngine::Availability() const {
    std::array<bool, kTransformCount> on{};
    for (int i = 0; i < kTransformCount; ++i)
        on[static_cast<size_t>(i)] = IsAvailable(static_cast<Transform>(i));
    return on;
}

OperandRequest TransformationEngine::Operand(Transform t) const {
    OperandRequest r;
    const double L = Limit();
    switch (t) {
    case Transform::Add:
        // The sums must stay within +-L: with minimum -5 the lower bound is 5 - L, and with
        // maximum 20 the upper is L - 20. Comparing with 0 keeps the operand itself within +-L, so
        // a minimum of 3 gives -L, not -3 - L.
        r = {true, "Value to add", 0.0, std::max(-m_min, 0.0) - L, L + std::min(-m_max, 0.0), false};
        break;
    case Transform::Subtract:
        // Mirrors "+": the maximum now sets the lower bound and the minimum the upper.
        r = {true, "Value to subtract", 0.0, std::max(m_max, 0.0) - L, L + std::min(m_min, 0.0), false};
        break;
    case Transform::Multiply:
        // Integer mode multiplies by whole numbers from 1 up.
        if (m_integerMode)
            r = {true, "Value to multiply by", 1.0, 1.0, L / Magnitude(), false};
        else
            r = {true, "Value to multiply by", 1.0, -L / Magnitude(), L / Magnitude(), false};
        break;
    case Transform::Divide:
        // The lower bound keeps quotients below 1e99: for magnitude 200 it is 2e-97, and 200 /
        // 2e-97 is 1e99. Divisors are positive only.
        r = {true, "Value to divide by", 1.0, Magnitude() * kTransformTiny, L, false};
        break;
    case Transform::Min: {
        // Strictly between the minimum and the next larger value.
        double next = m_max;
        // For 1, 1, 4, 7 this finds 4. With only two distinct values it stays at the maximum.
        for (double v : m_values)
            if (v > m_min && v < next) next = v;
        r = {true, "New minimum value", m_min, m_min, next, false};
        break;
    }
    default:
        return r;
    }
    if (m_integerMode) {
        // Whole bounds, both taken: a quotient bound is cut down, never rounded up.
        r.lower = std::ceil(r.lower);
        // For extremes -50 and 20 the multiplier bound L / 50 = 42949672.92 becomes 42949672;
        // rounding up would let a product pass L.
        r.upper = std::floor(r.upper);
        r.start = NearestWhole(r.start);
        r.inclusive = true;
    }
    return r;
}

TransformStatus TransformationEngine::Apply(Transform t, double operand) {
    if (!IsAvailable(t)) return TransformStatus::NotAvailable;
    const OperandRequest op = Operand(t);
    if (op.needed && !op.Accepts(operand)) return TransformStatus::BadOperand;
    if (t == Transform::Sqrt && m_min < 0.0) return TransformStatus::NegativeForSqrt;
    if (t == Transform::Unit && m_min < 0.0) return TransformStatus::NegativeForUnit;
    // Only the mode changes; whole numbers are already valid real values, so no scan is needed.
    if (t == Transform::Real) {
        m_integerMode = false;
        m_kindChange = KindChange::Real;
        return TransformStatus::Done;
    }

    std::vector<double> out;
    if (t == Transform::Diff) {
        // DIFF is available only above 10 values, so the size cannot wrap below zero.
        out.resize(m_values.size() - 1);
        for (size_t i = 0; i + 1 < m_values.size(); ++i)
            out[i] = m_values[i + 1] - m_values[i];
    } else {
        out = m_values;
        const double a = operand;
        const auto each = [&out](auto f) {
            for (double& v : out)
                v = f(v);
        };
        switch (t) {
        case Transform::Add:
            each([a](double v) { return v + a; });
            break;
        case Transform::Subtract:
            each([a](double v) { return v - a; });
            break;
        case Transform::Multiply:
            each([a](double v) { return v * a; });
            break;
        case Transform::Divide:
            each([a](double v) { return v / a; });
            break;
        case Transform::Reciprocal:
            each([](double v) { return 1.0 / v; });
            break;
        case Transform::Square:
            each([](double v) { return v * v; });
            break;
        case Transform::Exp:
            each([](double v) { return std::exp(v); });
            break;
        case Transform::Pow10:
            each([](double v) { return std::pow(10.0, v); });
            break;
        case Transform::Ln:
            each([](double v) { return std::log(v); });
            break;
        case Transform::Log10:
            each([](double v) { return std::log10(v); });
            break;
        case Transform::Sqrt:
            each([](double v) { return std::sqrt(v); });
            break;
        case Transform::Unit:
            // The check for negatives above keeps the divisor at 1 or more; 3 becomes 0.75.
            each([](double v) { return v / (v + 1.0); });
            break;
        case Transform::Int:
            each([](double v) { return NearestWhole(v); });
            break;
        case Transform::Min:
            // The operand lies below the next larger value, so only copies of the minimum are
            // raised.
            each([a](double v) { return v < a ? a : v; });
            break;
        default:
            break;
        }
    }
    // INT results are judged by the integer limit before the mode itself switches, so a failure
    // leaves the mode alone.
    const bool integerAfter = m_integerMode || t == Transform::Int;
    // The bounds keep every result inside the limit; a rounding at the very
    // edge of a bound must still not let a value out.
    const double L = integerAfter ? kTransformIntegerLimit : kTransformRealLimit;
    // The integer limit is itself a permitted value, while the real limit is excluded.
    for (double v : out)
        if (!std::isfinite(v) || (integerAfter ? std::fabs(v) > L : std::fabs(v) >= L))
            return TransformStatus::OutOfRange;

    // No failure can occur from here on, so values, mode and extremes change together.
    m_values = std::move(out);
    if (t == Transform::Int) {
        m_integerMode = true;
        m_kindChange = KindChange::Int;
    }
    // One pass over the results: for the monotone transformations this is
    // the old extremes transformed, for the others it is the only way.
    Rescan();
    return TransformStatus::Done;
}

} // namespace kv
