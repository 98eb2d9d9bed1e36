/*
 * Checks the conversion of a model's density, described as monotone pieces, into drawable curve
 * records over an evenly spaced grid, and the percentage lists with their probabilities. A fake
 * model supplies the density function and the pieces and counts evaluations. DensityCurve returns
 * structured records, while ModelDensityPieces writes the same kind of records as one flat run of
 * reals, which a helper walks to check its layout. Expected densities come from the oracle
 * distributions or from closed forms. The largest density is an in-out argument that is only
 * raised, so a test sets it again before each new request.
 */
#include <gtest/gtest.h>

#include "tests/support/BoostOracles.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/DensityCurves.h"
#include "core/Model.h"

using namespace kv;

namespace {

// Plays the part of infinity while staying finite: it marks open piece ends and also the height of
// an unbounded density.
constexpr double kTop = 1.1e99;

// A model given by its density and its monotone pieces.
class ShapedModel : public uCModel {
public:
    ShapedModel(std::function<double(double)> density, std::vector<DensityPiece> pieces)
        : density_(std::move(density)), pieces_(std::move(pieces)) {}
    double Density(double x) const override {
        ++scalarCalls;
        return density_(x);
    }
    // Calls the stored function directly rather than Density, so the two counters stay separate.
    // Returning 0 reports that out has been filled; the point-by-point test below returns 1 to
    // refuse.
    double DensityVector(const double x[], double out[], int n) const override {
        ++vectorCalls;
        for (int i = 0; i < n; ++i)
            out[i] = density_(x[i]);
        return 0.0;
    }
    // The caller's array has kMaxDensityPieces slots and the copy has no bound of its own, so a
    // test must not pass a longer list to the constructor.
    void DensityShape(int* count, DensityPiece pieces[kMaxDensityPieces]) const override {
        *count = static_cast<int>(pieces_.size());
        for (size_t i = 0; i < pieces_.size(); ++i)
            pieces[i] = pieces_[i];
    }
    // Mutable because the overrides that count are const.
    mutable int scalarCalls = 0;
    mutable int vectorCalls = 0;

private:
    std::function<double(double)> density_;
    std::vector<DensityPiece> pieces_;
};

// A largest of 0 leaves the peak unstated: the normal test does so and still expects the true peak
// to be found.
DensityPiece Piece(double from, double to, int kind, double largest = 0.0) {
    DensityPiece p;
    p.from = from;
    p.to = to;
    p.kind = kind;
    p.largest = largest;
    return p;
}

// Reads a flat curve the way the drawing does and checks that every record is
// whole: codes 0 to 2, first < last, the records joined end to start from
// point 0 to point `steps`, and exactly as many reals as the records declare.
void ExpectWellFormed(const std::vector<double>& flat, int steps) {
    size_t at = 0;
    int expectedFirst = 0;
    while (at < flat.size()) {
        // The shortest record has four reals: code, first, last and a single value.
        ASSERT_LE(at + 4, flat.size()) << "record cut short at " << at;
        const int code = static_cast<int>(std::lround(flat[at]));
        const int first = static_cast<int>(std::lround(flat[at + 1]));
        const int last = static_cast<int>(std::lround(flat[at + 2]));
        ASSERT_TRUE(code >= 0 && code <= 2) << "code at " << at;
        // Must hold before the size below is formed, since last - first + 1 is converted to an
        // unsigned count. It also rejects a record that covers no step.
        ASSERT_LT(first, last) << "record at " << at;
        EXPECT_EQ(first, expectedFirst) << "record at " << at;
        expectedFirst = last;
        // A zero record carries one value whatever its length; the others carry one per point,
        // both ends included. A rising record from 0 to 499 thus takes 3 + 500 = 503 reals.
        at += 3 + (code == 0 ? 1 : static_cast<size_t>(last - first + 1));
    }
    // A last record that declares more reals than are present carries the position past the end,
    // which shows here.
    EXPECT_EQ(at, flat.size());
    EXPECT_EQ(expectedFirst, steps);
    EXPECT_LE(static_cast<int>(flat.size()), DensityCurveCapacity(steps));
}

TEST(DensityCurve, NormalGivesTwoPiecesMeetingAtTheMean) {
    const double mu = 3.0, sigma = 0.5;
    const kvtest::oracle::normal d(mu, sigma);
    // The lambda holds the distribution by reference, so the distribution has to be declared first
    // and outlive the model.
    ShapedModel model([&](double x) { return kvtest::oracle::pdf(d, x); },
                      {Piece(-kTop, mu, kPieceIncreasing), Piece(mu, kTop, kPieceDecreasing)});
    const int steps = 999;
    const double from = mu - 4 * sigma, to = mu + 4 * sigma;
    double largest = 0.0;
    const auto curve = DensityCurve(model, steps, from, to, &largest);

    ASSERT_EQ(curve.size(), 2u);
    // The exact position is 499.5, so the mean lies between two grid points. Point 499 closes one
    // record and opens the next, and in both it holds the density at the mean, not at its own x of
    // about 2.998.
    const int meanIndex = 499; // floor(999 * 4 sigma / 8 sigma)
    EXPECT_EQ(curve[0].code, kCurveRising);
    EXPECT_EQ(curve[0].first, 0);
    EXPECT_EQ(curve[0].last, meanIndex);
    EXPECT_EQ(curve[1].code, kCurveFalling);
    EXPECT_EQ(curve[1].first, meanIndex);
    EXPECT_EQ(curve[1].last, steps);
    const double peak = 1.0 / (std::sqrt(2.0 * M_PI) * sigma);
    EXPECT_NEAR(largest, peak, 1e-15);
    // The pieces' ends are the range ends and the mean itself; inside, the
    // grid points.
    EXPECT_NEAR(curve[0].values.front(), kvtest::oracle::pdf(d, from), 1e-15);
    EXPECT_NEAR(curve[0].values.back(), peak, 1e-15);
    EXPECT_NEAR(curve[1].values.front(), peak, 1e-15);
    const double step = (to - from) / steps;
    for (int i : {1, 250, 498})
        EXPECT_NEAR(curve[0].values[i], kvtest::oracle::pdf(d, from + i * step), 1e-14) << i;
    // Values are indexed from the record's own first point, hence the subtraction. Point 499 is
    // left out because it holds the mean's density.
    for (int i : {500, 700, 998})
        EXPECT_NEAR(curve[1].values[i - meanIndex], kvtest::oracle::pdf(d, from + i * step), 1e-14) << i;
    // The interior of each piece in one vector evaluation.
    EXPECT_EQ(model.vectorCalls, 2);

    std::vector<double> flat;
    largest = 0.0;
    ModelDensityPieces(model, flat, steps, from, to, &largest);
    ExpectWellFormed(flat, steps);
    // Point 499 is stored twice, giving 500 and 501 values. With three leading reals each, the
    // second record starts at 503.
    EXPECT_EQ(flat.size(), (3u + 500u) + (3u + 501u));
    EXPECT_EQ(flat[0], 1.0);
    EXPECT_EQ(flat[503], 2.0);
}

TEST(DensityCurve, ExponentialStartsWithAZeroRecord) {
    const double g = 1.0, beta = 2.0;
    const kvtest::oracle::exponential e(1.0 / beta);
    ShapedModel model([&](double x) { return x < g ? 0.0 : kvtest::oracle::pdf(e, x - g); },
                      {Piece(-kTop, g, kPieceZero), Piece(g, kTop, kPieceDecreasing, 1.0 / beta)});
    std::vector<double> flat;
    double largest = 0.0;
    ModelDensityPieces(model, flat, 999, 0.0, 5.0, &largest);
    ExpectWellFormed(flat, 999);
    // The position is 199.8, cut down to 199. The falling record therefore starts there with the
    // density at g, 0.5, although the grid point itself, x = 0.996, still has density 0.
    const int gIndex = 199; // floor(999 / 5)
    ASSERT_GE(flat.size(), 8u);
    EXPECT_EQ((std::vector<double>(flat.begin(), flat.begin() + 4)), (std::vector<double>{0, 0, gIndex, 0}));
    EXPECT_EQ(flat[4], 2.0);
    EXPECT_EQ(flat[5], gIndex);
    EXPECT_EQ(flat[6], 999);
    EXPECT_DOUBLE_EQ(flat[7], 0.5); // 1/beta
    EXPECT_DOUBLE_EQ(largest, 0.5);
}

TEST(DensityCurve, InfiniteDensityAtAnEndInsideTheRange) {
    // Weibull with shape 0.5 at location 0: the density grows without bound at 0.
    const kvtest::oracle::weibull w(0.5, 1.0);
    ShapedModel model([&](double x) { return x <= 0 ? 0.0 : kvtest::oracle::pdf(w, x); },
                      {Piece(-kTop, 0, kPieceZero), Piece(0, kTop, kPieceDecreasingFromInfinity, kTop)});
    double largest = 0.0;
    auto curve = DensityCurve(model, 999, 0.0, 3.0, &largest);
    // The zero piece ends exactly where the range starts, covers no step and leaves no record.
    ASSERT_EQ(curve.size(), 1u);
    EXPECT_EQ(curve[0].code, kCurveFalling);
    // The density function returns 0 at x = 0, so this value has to come from the piece's kind and
    // not from an evaluation.
    EXPECT_EQ(curve[0].values.front(), kTop);
    EXPECT_EQ(largest, kTop);

    // Starting right of the pole, the density at the start is finite.
    largest = 0.0;
    curve = DensityCurve(model, 999, 0.5, 3.0, &largest);
    ASSERT_EQ(curve.size(), 1u);
    EXPECT_NEAR(curve[0].values.front(), kvtest::oracle::pdf(w, 0.5), 1e-15);
    EXPECT_NEAR(largest, kvtest::oracle::pdf(w, 0.5), 1e-15);

    // A rising piece to an infinite density at its right end, inside the range.
    ShapedModel mirror([&](double x) { return x >= 0 ? 0.0 : kvtest::oracle::pdf(w, -x); },
                       {Piece(-kTop, 0, kPieceIncreasingToInfinity, kTop), Piece(0, kTop, kPieceZero)});
    largest = 0.0;
    // With 10 steps over [-1, 1] the pole falls on point 5, the joint of the two records.
    curve = DensityCurve(mirror, 10, -1.0, 1.0, &largest);
    ASSERT_EQ(curve.size(), 2u);
    EXPECT_EQ(curve[0].values.back(), kTop);
    EXPECT_EQ(largest, kTop);
    EXPECT_EQ(curve[1].code, kCurveZero);
}

TEST(DensityCurve, PieceNarrowerThanOneStepLeavesNoBrokenRecord) {
    // A sharp peak at 0.0005 between two grid points of a 10-step grid over [0, 1].
    const double peakAt = 0.0005;
    auto tent = [&](double x) {
        if (x < 0 || x > 1) return 0.0;
        return x < peakAt ? x / peakAt * 7.0 : 7.0 * (1 - x) / (1 - peakAt);
    };
    // The peak's position is 10 * 0.0005 = 0.005, cut down to 0, so the rising piece would run
    // from point 0 to point 0.
    ShapedModel model(tent, {Piece(-kTop, 0, kPieceZero), Piece(0, peakAt, kPieceIncreasing, 7.0),
                             Piece(peakAt, 1, kPieceDecreasing, 7.0), Piece(1, kTop, kPieceZero)});
    double largest = 0.0;
    std::vector<double> flat;
    ModelDensityPieces(model, flat, 10, 0.0, 1.0, &largest);
    ExpectWellFormed(flat, 10);
    EXPECT_DOUBLE_EQ(largest, 7.0); // the narrow piece still counts
    ASSERT_FALSE(flat.empty());
    EXPECT_EQ(flat[0], 2.0); // only the falling piece is drawn
}

TEST(DensityCurve, LargestIsOnlyRaised) {
    const kvtest::oracle::normal d(0, 1);
    ShapedModel model([&](double x) { return kvtest::oracle::pdf(d, x); },
                      {Piece(-kTop, 0, kPieceIncreasing), Piece(0, kTop, kPieceDecreasing)});
    // Starts above the normal peak of about 0.399, so any overwriting would show.
    double largest = 5.0;
    DensityCurve(model, 999, -1, 1, &largest);
    EXPECT_EQ(largest, 5.0);
}

TEST(DensityCurve, RangeOutsideEveryNonZeroPiece) {
    ShapedModel model(
        [](double x) { return x >= 0 && x <= 1 ? 1.0 : 0.0; },
        {Piece(-kTop, 0, kPieceZero), Piece(0, 1, kPieceIncreasing, 1.0), Piece(1, kTop, kPieceZero)});
    double largest = 0.0;
    std::vector<double> flat;
    ModelDensityPieces(model, flat, 999, 2.0, 3.0, &largest);
    // One zero record spans the whole range, and the piece on [0, 1] does not lend its largest of
    // 1 to a range it never touches.
    EXPECT_EQ(flat, (std::vector<double>{0, 0, 999, 0}));
    EXPECT_EQ(largest, 0.0);
}

TEST(DensityCurve, DegenerateRequestsGiveNothing) {
    const kvtest::oracle::normal d(0, 1);
    ShapedModel model([&](double x) { return kvtest::oracle::pdf(d, x); },
                      {Piece(-kTop, 0, kPieceIncreasing), Piece(0, kTop, kPieceDecreasing)});
    struct Case {
        int steps;
        double from, to;
    };
    // Covers empty and reversed ranges, step counts of zero or less, and ends that are infinite or
    // NaN. For the overflow, 999 / 1e-306 is about 1e309, beyond the double limit near 1.8e308; 2
    // / 1e-308 passes it with just two steps.
    for (const Case& c : {Case{999, 1, 1}, Case{999, 2, 1}, Case{0, -1, 1}, Case{-5, -1, 1},
                          Case{999, -INFINITY, 1}, Case{999, NAN, 1}, Case{999, 0, NAN},
                          // 999 / (to - from) overflows: no point index can be formed.
                          Case{999, 0, 1e-306}, Case{999, -1e-307, 1e-307}, Case{2, 0, 1e-308},
                          // to - from overflows.
                          Case{999, -1e308, 1e308}}) {
        double largest = 0.0;
        // The old entry shows that a refused request still clears the output.
        std::vector<double> flat = {42};
        ModelDensityPieces(model, flat, c.steps, c.from, c.to, &largest);
        EXPECT_TRUE(flat.empty()) << c.steps << " " << c.from << " " << c.to;
        EXPECT_EQ(largest, 0.0);
    }
    // A model that reports no pieces has no curve.
    ShapedModel shapeless([](double) { return 1.0; }, {});
    double largest = 0.0;
    EXPECT_TRUE(DensityCurve(shapeless, 999, 0, 1, &largest).empty());
}

TEST(DensityCurve, ModelWithoutVectorFormIsEvaluatedPointByPoint) {
    class PointOnly : public ShapedModel {
    public:
        using ShapedModel::ShapedModel;
        double DensityVector(const double[], double[], int) const override { return 1.0; } // writes nothing
    };
    PointOnly model([](double x) { return 1.0 - x; }, {Piece(0, 1, kPieceDecreasing, 1.0)});
    double largest = 0.0;
    const auto curve = DensityCurve(model, 4, 0.0, 1.0, &largest);
    ASSERT_EQ(curve.size(), 1u);
    // Quarters are exact in binary, so equality is fair. The three inner values can come only from
    // Density, since the vector form writes nothing.
    EXPECT_EQ(curve[0].values, (std::vector<double>{1.0, 0.75, 0.5, 0.25, 0.0}));
}

TEST(TailPercentages, ListsAndProbabilities) {
    std::vector<std::string> lower, upper;
    FillLowerPercentileCombo(lower);
    FillUpperPercentileCombo(upper);
    // Order matters as well as content, because the probabilities below are looked up by position
    // in these lists.
    EXPECT_EQ(lower, (std::vector<std::string>{"0.1%", "0.25%", "0.5%", "1%", "2.5%", "5%", "10%", "25%"}));
    EXPECT_EQ(upper,
              (std::vector<std::string>{"75%", "90%", "95%", "97.5%", "99%", "99.5%", "99.75%", "99.9%"}));
    EXPECT_DOUBLE_EQ(LowerPercentileProbability(0), 0.001);
    EXPECT_DOUBLE_EQ(LowerPercentileProbability(7), 0.25);
    EXPECT_DOUBLE_EQ(UpperPercentileProbability(0), 0.75);
    EXPECT_DOUBLE_EQ(UpperPercentileProbability(7), 0.999);
    // No selection reads as the first entry, an index past the end as the last.
    EXPECT_DOUBLE_EQ(LowerPercentileProbability(-1), 0.001);
    EXPECT_DOUBLE_EQ(UpperPercentileProbability(8), 0.999);
}

} // namespace
