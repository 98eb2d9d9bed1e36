#pragma once
// The frame of an element window (data analysis, task time, machine
// breakdown): an MDI child whose caption the form sets itself.

#include "platform/ui/MDIChildWnd.h"

namespace kv {

class CMDIFormFrame : public CMDIChildWnd {
    Q_OBJECT
public:
    explicit CMDIFormFrame(QWidget* parent = nullptr) : CMDIChildWnd(parent) { SetAddToTitle(false); }
};

} // namespace kv
