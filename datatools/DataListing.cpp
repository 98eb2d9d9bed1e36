#include "datatools/DataListing.h"

#include <cstdlib>

#include "core/Sample.h"

namespace kv {

ReportTable BuildDataListing(const uCSample& sample, bool sortByValue) {
    ReportTable t;
    if (!sample.HasObservations()) return t;
    const int n = sample.m_nCount;
    const int h = (n + 1) / 2;
    t.Resize(h + 2, 9);
    const char* heading = sortByValue ? "Index" : "Position";
    for (int col : {1, 6})
        t.SetPaddedText(1, col, heading, 2, 3);
    for (int k = 1; k <= n; ++k) {
        const int row = k <= h ? k + 2 : k - h + 2;
        const int col = k <= h ? 1 : 6;
        // The k-th smallest value, or the value entered k-th.
        const int at = sortByValue ? k : std::abs(sample.m_pRanks[k - 1]);
        const double v = sample.m_pValues[at - 1];
        t.SetInteger(row, col, k);
        t.PadCell(row, col, 0, 3);
        if (sample.m_bIntegerValued)
            t.SetRounded(row, col + 1, v);
        else
            t.SetRealParts(row, col + 1, v);
    }
    for (int row = 3; row <= h + 2; ++row)
        t.SetRowHeight(row, 14);
    // Both blocks in view side by side: number, mantissa, marker, exponent,
    // and a narrow gap between the blocks.
    constexpr double kWidths[9] = {10, 12, 2, 4, 3, 10, 12, 2, 4};
    for (int col = 1; col <= 9; ++col)
        t.SetColWidth(col, kWidths[col - 1]);
    return t;
}

bool ReplacementAsksWholeNumbers(const DataKindFlags& old, bool newIntegerValued, int kindChange) {
    return newIntegerValued && kindChange == 0 && old.integerValued != 0;
}

DataKindFlags ReplacementFlags(const DataKindFlags& old, bool newIntegerValued, int kindChange,
                               bool answerReal) {
    constexpr DataKindFlags kDiscrete{1, 0}, kReal{0, 1};
    if (!newIntegerValued) return kReal;
    if (kindChange == 2) return kDiscrete;
    if (kindChange == 1) return kReal;
    if (ReplacementAsksWholeNumbers(old, newIntegerValued, kindChange)) return answerReal ? kReal : kDiscrete;
    // Real-valued data stay real valued even when the new values happen to be whole.
    return kReal;
}

} // namespace kv
