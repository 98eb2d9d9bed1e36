#pragma once
// The bracket of a golden-section search and its two ways of shrinking,
// shared by the search (core/LocationSearch.cpp) and the evaluations it
// starts ahead on other threads (core/fast/GoldenSectionAhead.h), which
// must foresee the very points the search will place.

namespace kv {

// The state of a golden-section search: the bracket and its two inner points.
struct GoldenBracket {
    double lo, hi, x1, x2;
};

// f(x1) > f(x2): [lo, x1] is dropped and x2 is the new point.
inline GoldenBracket DropLeft(const GoldenBracket& b, double R, double C) {
    return {b.x1, b.hi, b.x2, R * b.hi + C * b.x2};
}
// Otherwise [x2, hi] is dropped and x1 is the new point.
inline GoldenBracket DropRight(const GoldenBracket& b, double R, double C) {
    return {b.lo, b.x2, R * b.lo + C * b.x1, b.x1};
}

} // namespace kv
