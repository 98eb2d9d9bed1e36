#pragma once
// Collects the four page margins of a printed table, shown in inches or in
// centimetres but always kept in inches.  A click on a margin's value opens
// CEnterValueDlg with the range the page allows.

#include "output/PrintMargins.h"
#include "platform/StringTable.h"
#include "platform/ui/DialogKit.h"

#include <QRadioButton>

class QPrinter;

namespace kv {

class GridCtrl;

class CTablePrintMarginsDlg : public CDialog {
    Q_OBJECT
public:
    enum : int {
        IDD = 630,
        IDC_METRIC = 1579,  // radio: centimetres (index 0)
        IDC_ENGLISH = 1580, // radio: inches (index 1)
        IDC_MARGINS = 1187, // grid of the four margins, rows 2 to 5
    };

    explicit CTablePrintMarginsDlg(QWidget* parent = nullptr);

    double m_left = 1.0, m_top = 1.0, m_right = 1.0, m_bottom = 1.0; // inches
    double m_unitFactor = 1.0;                                       // 2.54 while centimetres are shown
    int m_nMeasure = 1; // 0 centimetres, 1 inches (from the measurement setting; the creator may change it)
    // The page the margins must leave room on, in inches (set by the caller
    // from the printer that will print; US Letter otherwise).
    double m_pageWidth = kDefaultPageWidthInches;
    double m_pageHeight = kDefaultPageHeightInches;

    bool OnInitDialog() override;
    // Opens the value-entry dialog on the margin of grid row 2 to 5.
    void EditMargin(int row);

    GridCtrl* Grid() const { return m_grid; }
    QRadioButton* Metric() const { return GetDlgItem<QRadioButton>(IDC_METRIC); }
    QRadioButton* English() const { return GetDlgItem<QRadioButton>(IDC_ENGLISH); }
    PageMargins Margins() const { return {m_left, m_top, m_right, m_bottom}; }

protected:
    void DoDataExchange(CDataExchange& dx) override;
    // A margin's text in the unit shown, as its grid cell shows it.
    QString MarginText(double inches) const;

private:
    GridCtrl* m_grid = nullptr;
};

// The unit the print dialogs of tables and charts start in: the measurement
// system of the desktop's locale, as the application reads it at start-up
// (0 metric, 1 U.S.).
int MeasurementSetting();

// What a print whose output was not written whole says (the older file of
// that name is kept).
inline constexpr StringId kPrintNotWholeMessage = 90202_sid;

// Prints a grid as a table window does: the margins dialog, told the
// printer's page, then the printer choice, then the pages.  A printer that
// cannot be used, margins that leave no room and output not written whole
// are each said in a warning.
// The margins are taken as typed, fractions of an inch included.  True when
// pages were printed.
bool PrintGridWithMargins(QWidget* owner, GridCtrl& grid, QPrinter& printer);
// Prints the grid (GridCtrl::Print) on a worker thread behind a progress
// window with Cancel over owner, the windows kept painting; what
// GridCtrl::Print returns (kPrintCancelled when the user cancelled, and then
// no file is left), or kPrintNotWhole when the output was not written
// whole.  A print to a file is written whole or not at all: an older file
// of its name stays as it was unless the new one is whole.
int PrintGridOnRunner(QWidget* owner, GridCtrl& grid, QPrinter& printer);

} // namespace kv
