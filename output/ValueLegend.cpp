#include "output/ValueLegend.h"

#include <cmath>
#include <vector>

#include "output/ReportTexts.h"
#include "platform/NumberText.h"

namespace kv {

std::string ModelValueLegend(std::string pattern, const std::string& name, double value, int width) {
    FillPlaceholder(pattern, 1, LegendName(name));
    std::string text = "-";
    if (std::isfinite(value)) FormatReal(value, text, 5, width);
    FillPlaceholder(pattern, 2, text);
    return pattern;
}

std::string LegendName(const std::string& name, int maxChars) {
    // Where each character starts: a cut never splits one.
    std::vector<size_t> starts;
    for (size_t i = 0; i < name.size(); ++i)
        if ((static_cast<unsigned char>(name[i]) & 0xC0) != 0x80) starts.push_back(i);
    const int count = int(starts.size());
    if (maxChars < 3 || count <= maxChars) return name;
    // A third of the room for the start, the rest (less the ellipsis) for the end.
    const int head = (maxChars - 1) / 3;
    const int tail = maxChars - 1 - head;
    return name.substr(0, starts[size_t(head)]) + "\xE2\x80\xA6" + name.substr(starts[size_t(count - tail)]);
}

} // namespace kv
