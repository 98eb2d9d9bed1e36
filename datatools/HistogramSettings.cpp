/*
 * Copies a histogram grid into the data set and flags the element as modified. All tests run
 * before the first write, so a refused grid cannot leave the settings half replaced.
 */
#include "datatools/HistogramSettings.h"

#include <cmath>

#include "app/ProjectElement.h"
#include "core/Sample.h"

namespace kv {

bool StoreHistogramSettings(CDataFullElement& element, const HistogramGrid& grid) {
    uCSample* s = element.m_pSample.get();
    if (!s || !s->HasObservations()) return false;
    if (!std::isfinite(grid.first) || !std::isfinite(grid.width) || !(grid.width > 0.0) ||
        grid.intervals < 1 || grid.intervals > kHistogramMaxIntervals)
        return false;
    s->m_histFirst = grid.first;
    s->m_histWidth = grid.width;
    s->m_histIntervals = grid.intervals;
    element.m_bModified = 1;
    return true;
}

} // namespace kv
