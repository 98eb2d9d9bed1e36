/*
 * Picks a page margin by its side and limits each margin by the one opposite.
 */
#include "output/PrintMargins.h"

namespace kv {

double& PageMargins::operator[](MarginSide s) {
    switch (s) {
    case MarginSide::Left:
        return left;
    case MarginSide::Top:
        return top;
    case MarginSide::Right:
        return right;
    // Leaves the switch for the final return, which also covers values outside the enumeration.
    case MarginSide::Bottom:
        break;
    }
    return bottom;
}

double PageMargins::operator[](MarginSide s) const {
    return const_cast<PageMargins&>(*this)[s];
}

MarginRange MarginEntryRange(MarginSide side, const PageMargins& m, double pageWidth, double pageHeight) {
    // The lower limit stays at its default. With a right margin of 1 on 8.5 inches, left must stay
    // below 7.5.
    MarginRange r;
    switch (side) {
    case MarginSide::Left:
        r.upper = pageWidth - m.right;
        break;
    case MarginSide::Right:
        r.upper = pageWidth - m.left;
        break;
    case MarginSide::Top:
        r.upper = pageHeight - m.bottom;
        break;
    case MarginSide::Bottom:
        r.upper = pageHeight - m.top;
        break;
    }
    return r;
}

} // namespace kv
