#pragma once
// Values the statistical engine uses in place of infinities and failures,
// shared by the numerical library, the families and the number texts.

namespace kv {

inline constexpr double kUnbounded = 1.1e99;      // "not available", or an unbounded end (negated below)
inline constexpr double kOverflow = 1e99;         // an infinite or overflowing value
inline constexpr double kTinyPositive = 1e-99;    // the smallest divisor, scale or probability accepted
inline constexpr double kExpLimit = 227.95592;    // ln(1e99): bound on every exponent before exp()
inline constexpr int kInfiniteCount = 2147483646; // unbounded discrete support; the asymptotic sample size

} // namespace kv
