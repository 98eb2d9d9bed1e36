#pragma once
// Collects the four page margins of a printed table, shown in inches or in
// centimetres but always kept in inches.  A click on a margin's value opens
// CEnterValueDlg with the range the page allows.

#include "output/PrintMargins.h"
#include "platform/ui/Dialog.h"

class QRadioButton;

namespace kv {

class GridCtrl;

class CTablePrintMarginsDlg : public CDialog {
    Q_OBJECT
public:
    explicit CTablePrintMarginsDlg(QWidget* parent = nullptr);

    double m_left = 1.0, m_top = 1.0, m_right = 1.0, m_bottom = 1.0;  // inches
    double m_unitFactor = 1.0;  // 2.54 while centimetres are shown
    // The page the margins must leave room on, in inches (set by the caller
    // from the printer that will print; US Letter otherwise).
    double m_pageWidth = kDefaultPageWidthInches;
    double m_pageHeight = kDefaultPageHeightInches;

    bool OnInitDialog() override;
    void FillGrid();
    // Opens the value-entry dialog on the margin of grid row 2 to 5.
    void EditMargin(int row);

    GridCtrl* Grid() const { return m_grid; }
    QRadioButton* Metric() const { return m_metric; }
    QRadioButton* English() const { return m_english; }
    PageMargins Margins() const { return {m_left, m_top, m_right, m_bottom}; }

protected:
    // Cancel and Escape end with QDialog::Rejected: callers compare with the Qt codes.
    void OnCancel() override { EndDialog(QDialog::Rejected); }

private:
    GridCtrl* m_grid = nullptr;
    QRadioButton* m_metric = nullptr;
    QRadioButton* m_english = nullptr;
};

} // namespace kv
