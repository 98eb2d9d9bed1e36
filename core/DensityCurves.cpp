/*
 * Samples a model's density for plotting as a list of monotone or zero pieces, and turns that list
 * into the flat run of reals a chart takes. The model first reports its shape; each piece is then
 * cut to the plotted range, its ends are mapped to point indices and the points between them are
 * evaluated in one batch. Flattening appends to its output, so the wrapper that replaces a buffer
 * clears it first. Separately, two fixed percentage tables supply both the list texts and the
 * probabilities, which keeps a list index and its probability in step.
 */
#include "core/DensityCurves.h"

#include <algorithm>
#include <cmath>

#include "core/Model.h"
#include "core/ModelVectors.h"
#include "platform/NumberText.h"

namespace kv {

std::vector<DensityCurvePiece> DensityCurve(const uCModel& model, int steps, double from, double to,
                                            double* largest) {
    std::vector<DensityCurvePiece> curve;
    if (steps < 1 || !std::isfinite(from) || !std::isfinite(to) || !(from < to)) return curve;
    // The point indices come from scale (x - from): a range so narrow that
    // steps / (to - from) overflows (below about 5.6e-306 for 999 steps), or
    // so wide that to - from does, has no points to index.
    const double width = to - from;
    const double scale = steps / width;
    const double step = width / steps;
    // The step can underflow to zero even when the width is positive, which would put all the
    // points on one spot.
    if (!std::isfinite(width) || !std::isfinite(scale) || !(step > 0.0)) return curve;

    int count = 0;
    DensityPiece shape[kMaxDensityPieces];
    model.DensityShape(&count, shape);
    count = std::clamp(count, 0, kMaxDensityPieces);

    // Maps x to the point at or left of it: with 999 steps over 0 to 1, x = 0.5 gives 499.5 and so
    // 499. The limits are tested while the value is still a double, because casting one outside
    // int's range is undefined.
    auto pointIndex = [&](double x) {
        const double i = std::floor(scale * (x - from));
        if (!(i > 0.0)) return 0; // NaN included
        return i >= steps ? steps : static_cast<int>(i);
    };
    double top = largest ? *largest : 0.0;

    for (int k = 0; k < count; ++k) {
        const DensityPiece& piece = shape[k];
        if (piece.to <= from) continue;
        // Stopping here relies on the model listing its pieces in ascending order.
        if (piece.from >= to) break;
        const bool rising = piece.kind == kPieceIncreasing || piece.kind == kPieceIncreasingToInfinity;
        const bool falling = piece.kind == kPieceDecreasing || piece.kind == kPieceDecreasingFromInfinity;
        if (piece.kind != kPieceZero && !rising && !falling) continue; // not a shape the curve knows

        const double a = std::max(from, piece.from);
        const double b = std::min(to, piece.to);
        if (!(a < b)) continue;
        const int i0 = pointIndex(a);
        // At the right edge the product can round to just under steps, and the floor would then
        // lose the last point. Elsewhere a shared boundary gives both neighbours the same index,
        // so the pieces join.
        const int i1 = b == to ? steps : pointIndex(b);

        if (piece.kind == kPieceZero) {
            if (i1 > i0) curve.push_back({kCurveZero, i0, i1, {}});
            continue;
        }

        // An end counts as infinite only if the range reaches it; a piece cut off before that has
        // a finite density at the cut.
        const bool infiniteAtA = piece.kind == kPieceDecreasingFromInfinity && from <= piece.from;
        const bool infiniteAtB = piece.kind == kPieceIncreasingToInfinity && to >= piece.to;
        const double fa = infiniteAtA ? kUnbounded : model.Density(a);
        const double fb = infiniteAtB ? kUnbounded : model.Density(b);
        // A monotone piece peaks at one end, so the interior values need no check.
        if (infiniteAtA || infiniteAtB)
            top = kUnbounded;
        else
            top = std::max(top, rising ? fb : fa);

        // Narrower than one step: both ends fall on one point, so nothing of
        // it can be drawn; a record for it would hold one point index and two
        // values.
        if (i1 <= i0) continue;

        DensityCurvePiece out{rising ? kCurveRising : kCurveFalling, i0, i1, {}};
        out.values.resize(static_cast<std::size_t>(i1 - i0 + 1));
        // The end values belong to the exact cut positions a and b, not to the grid points i0 and
        // i1, so a jump between two points keeps its true heights.
        out.values.front() = fa;
        out.values.back() = fb;
        // For i0 = 3 and i1 = 7 there are five values, of which three, at points 4, 5 and 6, are
        // interior.
        const int interior = i1 - i0 - 1;
        if (interior > 0) {
            std::vector<double> x(static_cast<std::size_t>(interior));
            for (int i = 0; i < interior; ++i)
                x[i] = from + (i0 + 1 + i) * step;
            DensityValues(model, x, std::span<double>(out.values).subspan(1, interior));
        }
        curve.push_back(std::move(out));
    }
    if (largest) *largest = top;
    return curve;
}

void FlattenDensityCurve(const std::vector<DensityCurvePiece>& pieces, std::vector<double>& out) {
    for (const DensityCurvePiece& piece : pieces) {
        out.push_back(piece.code);
        out.push_back(piece.first);
        out.push_back(piece.last);
        if (piece.code == kCurveZero)
            out.push_back(0.0);
        else
            out.insert(out.end(), piece.values.begin(), piece.values.end());
    }
}

void ModelDensityPieces(const uCModel& model, std::vector<double>& out, int steps, double from, double to,
                        double* largest) {
    out.clear();
    FlattenDensityCurve(DensityCurve(model, steps, from, to, largest), out);
}

int DensityCurveCapacity(int steps) {
    // The pieces share their end points, so their values number at most
    // steps + 1 + (pieces - 1); each piece adds three reals in front.
    return std::max(steps, 0) + 4 * kMaxDensityPieces;
}

// ---------------------------------------------------------------- tail percentages

namespace {

// Entry i here and entry 7 - i of the upper table add up to 100, as 2.5 and 97.5 do.
constexpr double kLowerPercentages[] = {0.1, 0.25, 0.5, 1.0, 2.5, 5.0, 10.0, 25.0};
constexpr double kUpperPercentages[] = {75.0, 90.0, 95.0, 97.5, 99.0, 99.5, 99.75, 99.9};
constexpr int kPercentageCount = 8;

void FillPercentages(const double (&percentages)[kPercentageCount], std::vector<std::string>& items) {
    for (double p : percentages) {
        std::string text;
        FormatReal(p, text, 0, 0);
        items.push_back(text + "%");
    }
}

// An index of -1 gives the first entry, 0.001 from the lower table and 0.75 from the upper one.
double PercentageProbability(const double (&percentages)[kPercentageCount], int index) {
    return percentages[std::clamp(index, 0, kPercentageCount - 1)] / 100.0;
}

} // namespace

void FillLowerPercentileCombo(std::vector<std::string>& items) {
    FillPercentages(kLowerPercentages, items);
}
void FillUpperPercentileCombo(std::vector<std::string>& items) {
    FillPercentages(kUpperPercentages, items);
}
double LowerPercentileProbability(int index) {
    return PercentageProbability(kLowerPercentages, index);
}
double UpperPercentileProbability(int index) {
    return PercentageProbability(kUpperPercentages, index);
}

} // namespace kv
