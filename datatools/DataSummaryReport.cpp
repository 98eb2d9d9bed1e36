#include "datatools/DataSummaryReport.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/DistributionFunctions.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "platform/NumberText.h"
#include "platform/Sentinels.h"

namespace kv {
namespace {

// Sorted position i (0-based) is the last member of its group of equal values.
bool IsGroupEnd(const uCSample& s, int i) {
    return i >= s.m_nCount - 1 || s.m_pRanks[i] >= 0;
}

// Coefficient of variation (continuous) or Lexis ratio (discrete); shown as
// "infinity" when it cannot be formed.  A mean of 0 makes either ratio
// unbounded, so it is shown as "infinity" rather than as 0.
double DispersionRatio(const uCSample& s) {
    const double absMean = std::fabs(s.m_mean);
    if (!(absMean >= 1e-99)) return kUnbounded;
    const double signedInfinity = s.m_mean > 0 ? kUnbounded : -kUnbounded;
    if (s.m_variance < 1e-99) return signedInfinity;
    const double numerator = s.m_bContinuous ? std::sqrt(s.m_variance) : s.m_variance;
    const double logRatio = std::log10(numerator) - std::log10(absMean);
    if (!(logRatio >= -99.0 && logRatio <= 99.0)) return signedInfinity;
    return numerator / s.m_mean;
}

// The program's t quantile stops its search at a relative 1e-8 in F; the
// half-length is polished by Newton steps on the Student's t model's own
// distribution function and density, so that the interval does not depend
// on where that search stopped.  For p > 0.5 only (the upper quantile of a
// two-sided interval).
double PolishedTQuantile(double p, int nu) {
    double x = StudentTQuantile(p, nu);
    if (!std::isfinite(x) || std::fabs(x) >= kUnbounded || nu < 1) return x;
    std::unique_ptr<uCModel> t = CreateModel(FamilyCode::StudentT);
    if (!t) return x;
    const int status[kMaxParameters] = {kStatusKnown};
    const double degrees[kMaxParameters] = {double(nu)};
    t->SetParameters(status, degrees);
    constexpr int kNewtonSteps = 4;
    for (int i = 0; i < kNewtonSteps; ++i) {
        const double density = t->Density(x);
        const double dx = (t->Distribution(x) - p) / density;
        if (!std::isfinite(dx) || !(density > 0.0)) break;
        x -= dx;
        if (std::fabs(dx) <= 1e-15 * std::fabs(x)) break;
    }
    return x;
}

} // namespace

double SamplePercentile(const uCSample& s, double p) {
    const int n = s.m_nCount;
    if (n < 1 || s.m_pValues == nullptr || s.m_pRanks == nullptr) return 0.0;
    const double* x = s.m_pValues;
    if (n == 1) return x[0];
    p = std::isnan(p) ? 0.0 : std::clamp(p, 0.0, 1.0);
    const double b = double(n - 1) * p;
    const int start = std::clamp(int(std::ceil(b)), 0, n - 1);
    int j = start;
    while (!IsGroupEnd(s, j))
        ++j; // ends at n - 1 at the latest
    int k = start - 1;
    while (k >= 0 && !IsGroupEnd(s, k))
        --k;
    if (k < 0) return x[0];
    const double d = (b - double(k)) / double(j - k);
    return (1.0 - d) * x[k] + d * x[j];
}

double MeanHalfLength(const uCSample& s, double level) {
    if (s.m_nCount < 2 || !(level > 0.0 && level < 100.0) || !std::isfinite(s.m_variance)) return kUnbounded;
    const double t = PolishedTQuantile(1.0 - (1.0 - level / 100.0) / 2.0, s.m_nCount - 1);
    if (!std::isfinite(t) || t >= kUnbounded) return kUnbounded;
    return t * std::sqrt(s.m_variance / s.m_realCount);
}

namespace {

// The digits the half-length holds: the t quantile polished to 1e-15 of
// itself, then a square root and a product.
constexpr int kHalfLengthDigits = 14;

// The observations are given values and written as given; the mean and the
// variance are within an ulp of the exact ones (core/Sample.cpp), the median
// and the percentiles one interpolation from the observations: the digits a
// double holds.  The ratio, skewness and kurtosis are statistics without a
// unit and read as a statistician's table gives them.
ReportShowHints FillDataSummary(ReportTable& table, const ReportTexts& texts, const uCSample& s, int extended,
                                double level) {
    const bool ext = extended != 0;
    const bool continuous = s.m_bContinuous != 0;
    const int rows = !ext ? 12 : continuous ? 20 : 14;
    RestartReportTable(table, rows, 4);
    if (ext)
        for (int r = 12; r <= rows; ++r)
            table.SetRowHeight(r, 14.0);

    PutReportText(table, 1, 1, texts, 1, 2);
    PutReportText(table, 1, 2, texts, 2, 2);
    PutReportText(table, 3, 1, texts, 3, 2);
    table.SetText(3, 2, s.m_strName);
    PutReportText(table, 4, 1, texts, 4, 2);
    PutReportText(table, 4, 2, texts, continuous ? 6 : 5);
    PutReportText(table, 5, 1, texts, 7, 2);
    table.SetInteger(5, 2, s.m_nCount);
    PutReportText(table, 6, 1, texts, 8, 2);
    PutReportText(table, 7, 1, texts, 9, 2);
    if (s.m_bIntegerValued) {
        table.SetRounded(6, 2, s.m_min);
        table.SetRounded(7, 2, s.m_max);
    } else {
        table.SetRealParts(6, 2, s.m_min, kGivenValue);
        table.SetRealParts(7, 2, s.m_max, kGivenValue);
    }
    PutReportText(table, 8, 1, texts, 10, 2);
    // The mean, the median and the percentiles are the doubles nearest
    // their exact values: written with the digits that tell them apart at
    // the data's spread.
    const double spread = s.m_variance > 0.0 ? std::sqrt(s.m_variance) : 0.0;
    table.SetRealParts(8, 2, s.m_mean, RoundedValueKind(s.m_mean, spread));

    int row = 9;
    if (ext) {
        table.SetText(row, 1, ReportBlanks(2) + RealText(level, 1) + "% c.i. half-length");
        table.SetRealParts(row, 2, MeanHalfLength(s, level), ComputedTo(kHalfLengthDigits));
        ++row;
    }
    PutReportText(table, row, 1, texts, 11, 2);
    table.SetRealParts(row++, 2, s.m_median, RoundedValueKind(s.m_median, spread));
    PutReportText(table, row, 1, texts, 12, 2);
    table.SetRealParts(row++, 2, s.m_variance, kComputedValue);
    PutReportText(table, row, 1, texts, continuous ? 13 : 14, 2);
    table.SetRealParts(row++, 2, DispersionRatio(s), kStatisticValue);
    PutReportText(table, row, 1, texts, 15, 2);
    table.SetRealParts(row++, 2, s.m_skewness, kStatisticValue);
    if (ext) {
        PutReportText(table, row, 1, texts, 16, 2);
        table.SetRealParts(row++, 2, s.m_kurtosis, kStatisticValue);
        if (continuous) {
            constexpr double kProbabilities[6] = {0.01, 0.05, 0.1, 0.9, 0.95, 0.99};
            for (int i = 0; i < 6; ++i, ++row) {
                PutReportText(table, row, 1, texts, 17 + i, 2);
                const double x = SamplePercentile(s, kProbabilities[i]);
                table.SetRealParts(row, 2, x, RoundedValueKind(x, spread));
            }
        }
    }
    table.SetColWidth(2, 21.0);
    ReportShowHints hints;
    hints.verticalScrollBar = ext;
    return hints;
}

} // namespace

ReportTable BuildDataSummaryTable(const uCSample& sample, int extended, double level,
                                  const ReportTexts& texts) {
    return BuildReport([&](ReportTable& t) { return FillDataSummary(t, texts, sample, extended, level); });
}

} // namespace kv
