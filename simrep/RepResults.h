#pragma once
// What a representation's check operations answer, and the messages the
// callers show for the answers.  A package class that refuses a model returns
// one of the codes; the caller shows message 50310 + code with a warning
// icon.  Empirical refusals show their own message inside the class and return
// EmpiricalRefused (or NotAvailable in some classes); callers then stay silent.

#include <string>

#include "platform/StringTable.h"

namespace kv {

namespace RepResult {
inline constexpr int Built = 0;
inline constexpr int NotFeasible = 1;  // the generator exists, the parameters do not suit it
inline constexpr int NotAvailable = 2; // the package has no generator for this distribution
inline constexpr int LocationNotZero = 3;
inline constexpr int BreakdownCommunication = 4;   // breakdown models do not suit communication systems
inline constexpr int BreakdownMinimumsNotZero = 5; // minimum downtime and busy time must be zero
inline constexpr int BreakdownSpreadsheet = 6;     // breakdown models do not suit spreadsheet simulation
inline constexpr int ScaleNotOne = 7;
inline constexpr int ScaleOneOnly = 8;      // the generator is valid only for scale one
inline constexpr int EmpiricalRefused = 10; // the class has shown its own message
// The user pressed Cancel while the representation was written: the table is
// unfinished, no window shows it and no message is shown.
inline constexpr int Cancelled = 11;
inline constexpr int FirstWithMessage = NotFeasible;
inline constexpr int LastWithMessage = ScaleOneOnly;
} // namespace RepResult

// Shown with an information icon when no package is selected.
inline constexpr StringId kNoPackageMessageId = 50310_sid;

// The message of a refusal code: 50310 + code for codes 1 to 8; StringId{0}
// for any other code (0 and the empirical refusals have none).
StringId RepResultMessageId(int code);
// Its text; empty when the code has no message.
std::string RepResultMessage(int code);

// The distribution viewer's own messages (information icon).
inline constexpr const char* kViewerNoPackageText =
    "You must first select a default simulation software package.";
inline constexpr const char* kViewerNotAvailableText =
    "This distribution is not available in the current version of your software.";
// What the batch results grid shows in place of a refused representation.
inline constexpr const char* kBatchNotAvailableText =
    "Model 1 is not available in the current version of your software.";

} // namespace kv
