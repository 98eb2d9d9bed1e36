#pragma once
// The legend of a plotted model or data set that carries one figure of its
// own ("%1 (discrepancy = %2)", "%1 (mean diff. = %2)"): the model
// comparisons and the data-set comparisons write their legends alike.

#include <string>

namespace kv {

// The longest name, in characters, a value legend carries whole.
inline constexpr int kLegendNameChars = 40;

// A model's legend from a pattern with %1 (the model's name) and %2 (the
// value with 5 decimals in the given width, "-" when it is not finite).  A
// name longer than kLegendNameChars (a data set named by its file's path)
// is shortened in its middle (LegendName); the value is always written whole.
std::string ModelValueLegend(std::string pattern, const std::string& name, double value, int width);

// name itself when it has at most maxChars characters (UTF-8 code points);
// else its start, an ellipsis and its end, maxChars characters in all, the
// end the longer part (a path's file name, a name's distinguishing tail).
std::string LegendName(const std::string& name, int maxChars = kLegendNameChars);

} // namespace kv
