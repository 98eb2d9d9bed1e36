#include "applications/ViewerPlot.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <new>

#include "core/DensityCurves.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "platform/NumberText.h"
#include "platform/Sentinels.h"

namespace kv {

namespace {

constexpr uint32_t kRed = ChartRgb(255, 0, 0);

std::string MomentText(int flag, double value) {
    if (flag != kMomentGiven) return "NA";
    std::string s;
    // Below 1e-99 the formatter writes 0; a moment keeps its exponent there,
    // as the parameter boxes do.  The value is written scaled up into the
    // formatter's exponent range (each step exact to a rounding) and the
    // scale taken back out of the exponent.
    double x = value;
    int shift = 0;
    for (int step = 0; step < 8 && x != 0.0 && std::fabs(x) < 1e-60; ++step) {
        x *= 1e50;
        shift += 50;
    }
    FormatReal(x, s, 0, 0);
    if (shift == 0) return s;
    const size_t e = s.rfind('e');
    int power = 0;
    if (e == std::string::npos ||
        std::from_chars(s.data() + e + 1, s.data() + s.size(), power).ec != std::errc())
        return s;
    return s.substr(0, e + 1) + std::to_string(power - shift);
}

// Y from 0 to the largest value in six steps.
void ValueAxis(ChartData& chart, double largest) {
    ChartAxis& y = chart.Axis(kAxisY);
    y.userRange = true;
    y.min = 0.0;
    y.max = largest;
    y.step = largest / 6.0001;
    SetAxisDecimals(chart, kAxisY);
}

ChartData DensityChart(const uCModel& model, double lo, double hi, double largest) {
    ChartData chart;
    chart.OpenXYData(1, kViewerCurvePoints);
    chart.SetChartType(ChartType::Lines);
    chart.SetSeriesColor(0, kRed);
    ValueAxis(chart, largest);
    ChartAxis& x = chart.Axis(kAxisX);
    x.userRange = true;
    x.min = lo;
    x.max = hi;
    const double s = (hi - lo) / 7.0001;
    x.step = s;
    x.decimals = 2;
    int e = CommonExponent(lo, hi);
    std::vector<double> at;
    for (int i = 0; i <= 7; ++i)
        at.push_back(lo + double(i) * s);
    const std::vector<std::string> labels = DistinctRealLabels(at, e);
    for (int i = 0; i <= 7; ++i)
        x.stepLabels[i] = labels[size_t(i)];
    chart.SetTitle(kTitleTop, "Density Function Plot");
    chart.SetTitle(kTitleBottom, "x");
    chart.SetTitle(kTitleLeft, "f(x)");
    for (int i = 0; i < kViewerCurvePoints; ++i) {
        const double xi = lo + double(i) * (hi - lo) / double(kViewerCurvePoints);
        chart.SetXValue(0, i, xi);
        chart.SetValue(0, i, model.Density(xi));
    }
    return chart;
}

// The bars of first, first + 1, ... at the probabilities p (one a bar), or,
// where `at` is not empty, of the whole numbers at (ascending) only, each
// standing where its bar stands among all of them.
ChartData MassChart(const std::vector<double>& p, const std::vector<double>& at, double first, int bars,
                    double largest) {
    ChartData chart;
    chart.SetTitle(kTitleTop, "Mass Function Plot");
    chart.SetTitle(kTitleBottom, "x");
    chart.SetTitle(kTitleLeft, "p(x)");
    if (at.empty())
        chart.OpenValueData(1, bars);
    else
        chart.OpenXYData(1, int(at.size()));
    chart.SetChartType(ChartType::Bars);
    chart.SetSeriesColor(0, kRed);
    ValueAxis(chart, largest);
    // The labels of a bar chart of bars 1 wide from `first`: every k-th whole
    // number labelled, with the common exponent, a smaller one where that
    // would cut a label more than half a step from its bar.
    const BinAxisLayout texts = BinAxisLabels(bars, first, first, 1.0, 0);
    ChartAxis& x = chart.Axis(kAxisX);
    x.step = double(texts.step);
    x.decimals = 0;
    for (const BinLabel& l : texts.labels) {
        // A label stands at the X of its point (the labelled bars are kept).
        const auto it = std::lower_bound(at.begin(), at.end(), first + double(l.bar));
        chart.SetPointLabel(at.empty() ? l.bar : int(it - at.begin()), l.text);
    }
    for (size_t i = 0; i < p.size(); ++i) {
        if (!at.empty()) chart.SetXValue(0, int(i), at[i] - first);
        chart.SetValue(0, int(i), p[i]);
    }
    return chart;
}

} // namespace

ViewerMoments ViewerMomentTexts(const uCModel& model) {
    const ModelMoments m = ReadMoments(model);
    return {MomentText(m.flags[0], m.values[0]), MomentText(m.flags[1], m.values[1])};
}

int ViewerRangeFlags(const uCModel& model, bool discrete) {
    if (!discrete) return RangeFlags(model, false);
    switch (model.GetFamilyCode()) {
    case FamilyCode::Geometric:
    case FamilyCode::NegativeBinomial:
    case FamilyCode::Poisson:
    case FamilyCode::LogarithmicSeries:
        return kRangeUpperUnbounded;
    default:
        return 0;
    }
}

void AllocateViewerBuffer(std::vector<double>& buffer, std::size_t count) {
    buffer.assign(count, 0.0);
}

ViewerPlot BuildViewerPlot(const uCModel& model, bool discrete, double p0, double p1,
                           ViewerBufferAllocator allocate) {
    ViewerPlot plot;
    double q0 = 0.0, q1 = 0.0;
    if (discrete) {
        if (DiscretePlotRange(model, p0, p1, &q0, &q1) != PlotStatus::Ok) {
            plot.status = ViewerPlotStatus::TooManyBars;
            plot.low = q0;
            plot.high = q1;
            return plot;
        }
    } else {
        const double p[2] = {p0, p1};
        double q[2] = {0.0, 0.0};
        if (model.QuantileVector(p, q, 2) != 0.0) {
            q[0] = model.Quantile(p0);
            q[1] = model.Quantile(p1);
        }
        q0 = q[0];
        q1 = q[1];
    }
    const double lo = std::max(q0, -kUnbounded);
    const double hi = std::min(q1, kUnbounded);
    // A range that is not a number, or that holds more values than a plot
    // range may count, is refused before anything is had.
    const double values = std::floor(hi - lo + 1.0 + 0.5);
    if (discrete && !(values >= 0.0 && values <= double(kMaxDiscreteBars) + 2.0)) {
        plot.status = std::isnan(values) ? ViewerPlotStatus::NotPossible : ViewerPlotStatus::TooManyBars;
        plot.low = lo;
        plot.high = hi;
        return plot;
    }
    if (discrete && values < 3.0) {
        plot.status = ViewerPlotStatus::NotPossible;
        return plot;
    }
    // The bars of lo + 1 .. hi - 1; over more of them than the widest chart
    // has pixel columns, those each column shows (its ends and its largest,
    // the masses rising to one peak and falling) and the labelled ones.
    const int bars = discrete ? int(values - 2.0) : 0;
    std::vector<double> at;
    if (discrete && double(bars) > 2.0 * double(kChartMostColumns)) {
        at = PeakColumnPoints(
            lo + 1.0, hi - 1.0, [&model](double x) { return model.Density(x); }, model.Quantile(0.5));
        for (const BinLabel& l : BinAxisLabels(bars, lo + 1.0, lo + 1.0, 1.0, 0).labels) {
            const double x = lo + 1.0 + double(l.bar);
            const auto it = std::lower_bound(at.begin(), at.end(), x);
            if (it == at.end() || *it != x) at.insert(it, x);
        }
    }
    const std::size_t n = !discrete    ? std::size_t(kViewerDensityBuffer)
                          : at.empty() ? std::size_t(bars)
                                       : at.size();
    std::vector<double> buffer;
    try {
        allocate(buffer, n);
    } catch (const std::bad_alloc&) {
        plot.status = ViewerPlotStatus::NoMemory;
        return plot;
    }
    if (buffer.size() < n) {
        plot.status = ViewerPlotStatus::NoMemory;
        return plot;
    }
    if (!discrete) {
        double largest = 0.0;
        DensityCurve(model, 999, lo, hi, &largest);
        if (!DensityPlottable(largest)) {
            plot.status = ViewerPlotStatus::NotPossible;
            return plot;
        }
        plot.low = lo;
        plot.high = hi;
        plot.largest = largest;
        plot.chart = DensityChart(model, lo, hi, largest);
        return plot;
    }
    // The probabilities of the bars; the largest scales the axis.
    double largest = 0.0;
    buffer.resize(n);
    for (size_t j = 0; j < n; ++j) {
        buffer[j] = model.Density(at.empty() ? lo + 1.0 + double(j) : at[j]);
        largest = std::max(largest, buffer[j]);
    }
    plot.low = lo + 1.0;
    plot.high = hi - 1.0;
    plot.largest = largest;
    plot.chart = MassChart(buffer, at, plot.low, bars, largest);
    return plot;
}

} // namespace kv
