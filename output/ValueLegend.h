#pragma once
// The legend of a plotted model or data set that carries one figure of its
// own ("%1 (discrepancy = %2)", "%1 (mean diff. = %2)"): the model
// comparisons and the data-set comparisons write their legends alike.

#include <string>

namespace kv {

// A model's legend from a pattern with %1 (the model's name) and %2 (the
// value with 5 decimals in the given width, "-" when it is not finite).
std::string ModelValueLegend(std::string pattern, const std::string& name, double value, int width);

} // namespace kv
