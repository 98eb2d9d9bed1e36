#include "output/ValueLegend.h"

#include <cmath>

#include "output/ReportTexts.h"
#include "platform/NumberText.h"

namespace kv {

std::string ModelValueLegend(std::string pattern, const std::string& name, double value, int width) {
    FillPlaceholder(pattern, 1, name);
    std::string text = "-";
    if (std::isfinite(value)) FormatReal(value, text, 5, width);
    FillPlaceholder(pattern, 2, text);
    return pattern;
}

} // namespace kv
