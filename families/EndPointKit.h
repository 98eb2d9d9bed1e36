#pragma once
// What the families bounded by two end points a < b share, for Uniform and
// Triangular (and any family on [a, b]): the checks of given end points, the
// support, the zero pieces of the density outside [a, b] and the standard
// position u = (x - a)/(b - a).

#include <cmath>

#include "core/Model.h"
#include "core/Sample.h"

namespace kv {

// An end point: a finite value strictly inside the sentinels.
inline bool IsValidEndPoint(double v) {
    return std::isfinite(v) && std::fabs(v) < kUnbounded;
}

// Two end points that bound an interval of positive, finite width: at least
// the smallest accepted scale, so that a density over it (2/(b - a) at most
// for the triangle) stays finite.
inline bool AreValidEndPoints(double a, double b) {
    return IsValidEndPoint(a) && IsValidEndPoint(b) && a < b && b - a >= kTinyPositive &&
           std::isfinite(b - a);
}

// Whether end points enclose the data set: a <= smallest and b >= largest
// observation.  A data set without observations (the task-time models hand
// one over) is enclosed by any end points.
inline bool EndPointsEncloseData(const uCSample& sample, double a, double b) {
    if (sample.m_nCount < 1) return true;
    return a <= sample.m_min && b >= sample.m_max;
}

// The support [a, b]; neither end flagged as a value that occurs.
inline SupportRange EndPointSupport(double a, double b) {
    return SupportRange{a, b, 0, 0};
}

// The zero pieces of a density on [a, b]: from -1.1e99 up to a (a included)
// and from b (included) on.
inline DensityPiece ZeroPieceBelow(double a) {
    return DensityPiece{-kUnbounded, a, 0.0, 0, 1, kPieceZero};
}
inline DensityPiece ZeroPieceAbove(double b) {
    return DensityPiece{b, kUnbounded, 0.0, 1, 0, kPieceZero};
}

// The standard position of x in [a, a + width].
inline double StandardPosition(double x, double a, double width) {
    return (x - a) / width;
}

} // namespace kv
