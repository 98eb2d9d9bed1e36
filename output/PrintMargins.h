#pragma once
// Page margins of a printed table, kept in inches, and the range a margin
// may take: at least half an inch, and strictly less than what the page
// leaves beside the opposite margin.

namespace kv {

enum class MarginSide { Left = 0, Top = 1, Right = 2, Bottom = 3 };

struct PageMargins {
    double left = 1.0, top = 1.0, right = 1.0, bottom = 1.0; // inches
    double& operator[](MarginSide s);
    double operator[](MarginSide s) const;
};

// US Letter, the page the margins are checked against when no printer says otherwise.
constexpr double kDefaultPageWidthInches = 8.5;
constexpr double kDefaultPageHeightInches = 11.0;
constexpr double kMinimumMarginInches = 0.5;

struct MarginRange {
    double lower = kMinimumMarginInches; // the margin may equal it
    double upper = 0;                    // the margin must stay below it
};

// The range of one margin given the others, for a page of the given size in inches.
MarginRange MarginEntryRange(MarginSide side, const PageMargins& margins, double pageWidth,
                             double pageHeight);

} // namespace kv
