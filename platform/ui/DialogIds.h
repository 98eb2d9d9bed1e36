#pragma once
// Control ids that many dialogs share.  A dialog's own enum lists only the
// controls it alone has; these keep their ids everywhere.

namespace kv {

inline constexpr int IDC_APPLY = 1818; // "Apply": builds or refreshes the dialog's result
inline constexpr int IDC_DONE = 1820;  // "Done": closes an options dialog and its result windows

} // namespace kv
