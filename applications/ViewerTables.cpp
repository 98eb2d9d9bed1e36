/*
 * Turns one model into two report tables, one of moments and one of percentiles. Both keep their
 * headings in row 1 and start their data in row 3, so a zero-based index k lands in row k + 3. The
 * numbers come from the model and the characteristics helpers; the code here arranges them into
 * cells, which are counted from 1.
 */
#include "applications/ViewerTables.h"

#include <span>
#include <string>

#include "applications/ModelCharacteristics.h"
#include "applications/RandomSamples.h"
#include "core/Model.h"
#include "platform/NumberText.h"

namespace kv {

namespace {

const std::string kBlanks = "  ";

std::string NameWithoutNumber(const uCModel& model) {
    return WithoutModelNumber(model.DisplayName());
}

} // namespace

ReportTable BuildViewerMomentTable(const uCModel& model) {
    ReportTable t(6, 4);
    t.SetText(1, 1, kBlanks + "Moment");
    t.SetText(1, 2, kBlanks + NameWithoutNumber(model));
    const ModelMoments m = ReadMoments(model);
    const char* names[4] = {"Mean", "Variance", "Skewness", "Kurtosis"};
    for (int k = 0; k < 4; ++k) {
        const int row = k + 3;
        t.SetText(row, 1, kBlanks + names[k]);
        // Only a moment flagged as given is shown from m.values; the other flags choose between
        // the two texts.
        if (m.flags[k] == kMomentGiven)
            t.SetRealParts(row, 2, m.values[k]);
        else
            t.SetText(row, 2,
                      kBlanks + (m.flags[k] == kMomentNone ? "<doesn't exist>" : "<can't calculate>"));
    }
    return t;
}

ReportTable BuildViewerPercentileTable(const uCModel& model) {
    const std::span<const double> p = PercentileTableProbabilities();
    const int n = int(p.size());
    // Two rows come before the n percentiles, so 17 probabilities make 19 rows.
    ReportTable t(n + 2, 4);
    t.SetText(1, 1, "Percent");
    t.SetText(1, 2, kBlanks + NameWithoutNumber(model));
    std::vector<double> q(size_t(n), 0.0);
    // A result other than 0 means the vector call's q is not used: each percentile is then
    // computed singly and overwrites its entry.
    if (model.QuantileVector(p.data(), q.data(), n) != 0.0)
        for (int i = 0; i < n; ++i)
            q[size_t(i)] = model.Quantile(p[size_t(i)]);
    // The digits depend on the final q, so this has to follow the fallback above.
    const std::vector<int> digits = ModelPercentileDigits(model, p, q);
    for (int i = 0; i < n; ++i) {
        const int row = i + 3;
        t.SetText(row, 1, RealText(100.0 * p[size_t(i)], 3) + "     ");
        SetPercentileCells(t, row, 2, model, p[size_t(i)], q[size_t(i)], digits[size_t(i)]);
        t.SetAlign(row, 2, ReportAlign::Right);
        t.SetAlign(row, 3, ReportAlign::Center);
        t.SetAlign(row, 4, ReportAlign::Left);
        t.SetBorder(row, 2, kBorderLeft);
    }
    t.SetBorder(1, 2, kBorderLeft | kBorderBottom);
    t.SetBorder(2, 2, kBorderLeft | kBorderBottom);
    // The three cells of a quantile line up as one number: the mantissa, the
    // exponent mark and the exponent.
    t.SetColWidth(2, 16.0);
    t.SetColWidth(3, 1.25);
    t.SetColWidth(4, 2.75);
    return t;
}

} // namespace kv
