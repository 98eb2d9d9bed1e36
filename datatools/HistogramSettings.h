#pragma once
// A histogram grid kept with an element's data set: the one place where a
// histogram dialog's grid becomes the data set's current settings (the grid
// rules themselves are core/HistogramConfig.h).

#include "core/HistogramConfig.h"

namespace kv {

class CDataFullElement;

// Keeps a grid as the element's data set's current histogram settings and
// marks the element changed (it is saved with the data set).  False, with
// nothing changed, when the element has no data set or the grid is not a
// finite one of positive width and 1 .. 100 intervals.
bool StoreHistogramSettings(CDataFullElement& element, const HistogramGrid& grid);

} // namespace kv
