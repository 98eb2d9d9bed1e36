#pragma once
// Density curves for plots, and the tail percentages the plotting dialogs
// offer.
//
// A curve over [from, to] is evaluated at the points from + i (to - from) /
// steps, i = 0..steps, split into the monotone pieces the model reports
// (uCModel::DensityShape), so that a jump, a stretch of zero density or an
// infinite density at an end is drawn as such.  Callers pass 999 steps.

#include <string>
#include <vector>

namespace kv {

class uCModel;

// What a curve piece is, as the drawing reads it.
enum DensityCurveCode : int {
    kCurveZero = 0,    // zero density
    kCurveRising = 1,  // increasing (possibly to an infinite density at its right end)
    kCurveFalling = 2, // decreasing (possibly from an infinite density at its left end)
};

// One piece of a curve between the point indices first and last (first <
// last).  A zero piece carries no values; another piece carries the densities
// at first, at every point strictly between, and at last (last - first + 1
// values); 1.1e99 stands for an infinite density at an end inside the range.
struct DensityCurvePiece {
    int code = kCurveZero;
    int first = 0;
    int last = 0;
    std::vector<double> values;
};

// The pieces of the model's density over [from, to] in ascending order.
// *largest is raised to the largest density met (the caller starts it at 0),
// or set to 1.1e99 when the density is infinite at a piece end inside the
// range.  A piece that falls between two neighbouring points adds no piece
// (nothing of it could be drawn) but still counts towards *largest.  Nothing
// is produced unless steps >= 1 and from < to, both finite, with the
// points from + i (to - from) / steps representable (a range narrower than
// about 5.6e-306 for 999 steps is not): *largest is then left as it was.
std::vector<DensityCurvePiece> DensityCurve(const uCModel& model, int steps, double from, double to,
                                            double* largest);

// The same curve as the flat record that the chart buffers hold: per piece
// the code, first and last as reals, then a zero piece one 0.0, another
// piece its values; no count in front.  out is replaced.
void ModelDensityPieces(const uCModel& model, std::vector<double>& out, int steps, double from, double to,
                        double* largest);
// Appends the flat record of the pieces to out.
void FlattenDensityCurve(const std::vector<DensityCurvePiece>& pieces, std::vector<double>& out);
// The most reals a flat curve of `steps` steps can take (1024 for 999).
int DensityCurveCapacity(int steps);

// The eight lower-tail percentages 0.1% .. 25% and the eight upper-tail ones
// 75% .. 99.9%, as the lists show them ("0.25%"); appended to items.
void FillLowerPercentileCombo(std::vector<std::string>& items);
void FillUpperPercentileCombo(std::vector<std::string>& items);
// The probability of list entry index (0..7): its percentage / 100.  An
// index outside the list (no selection) is taken as the nearest entry.
double LowerPercentileProbability(int index);
double UpperPercentileProbability(int index);

} // namespace kv
