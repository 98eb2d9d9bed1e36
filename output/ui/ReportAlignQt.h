#pragma once
// A report cell's alignment as a grid cell takes it: left, centred or right,
// vertically centred; none for the default.

#include <Qt>

#include "platform/ReportTable.h"

namespace kv {

inline Qt::Alignment ToQtAlignment(ReportAlign a) {
    switch (a) {
    case ReportAlign::Left:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case ReportAlign::Center:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case ReportAlign::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case ReportAlign::Default:
        break;
    }
    return {};
}

} // namespace kv
