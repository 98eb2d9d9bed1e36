#pragma once
// The menu descriptions of the main frame (2), the project window (3) and of
// the three element kinds:
// data analysis (286), task time (285) and machine breakdown (287).

#include "platform/ui/MenuSet.h"

namespace kv {

// The File menu's recent projects: this many items, command ids from
// cmd::FileMruFirst on.
inline constexpr int kRecentFileItems = 4;

MenuDesc MainFrameMenu();
MenuDesc ProjectMenu();
MenuDesc DataFullMenu();
MenuDesc ActivityMenu();
MenuDesc MachineMenu();

} // namespace kv
