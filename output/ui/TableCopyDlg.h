#pragma once
// Asks whether the Copy of a table takes the entire table or the selected
// block (and, for a block, whether its columns are separated by tabs).

#include "platform/ui/DialogKit.h"

#include <QCheckBox>
#include <QRadioButton>

namespace kv {

class CTableCopyDlg : public CDialog {
    Q_OBJECT
public:
    enum : int {
        IDD = 148,
        IDC_WHAT = 1595,     // group "What to Copy"
        IDC_SELECTED = 1593, // radio: selected portion (index 0)
        IDC_ENTIRE = 1594,   // radio: entire table (index 1)
        IDC_TABS = 1601,     // check: add tab delimiters
    };

    explicit CTableCopyDlg(QWidget* parent = nullptr);

    // In: the choice to preselect (1 entire table, 0 selected portion); out: the choice made.
    int m_bEntireTable = 1;
    // Out: "Add tab delimiters" when the selected portion was chosen, else 0.
    int m_bTabDelimiters = 0;

    bool OnInitDialog() override;

    QRadioButton* SelectedPortion() const { return GetDlgItem<QRadioButton>(IDC_SELECTED); }
    QRadioButton* EntireTable() const { return GetDlgItem<QRadioButton>(IDC_ENTIRE); }
    QCheckBox* TabDelimiters() const { return GetDlgItem<QCheckBox>(IDC_TABS); }

protected:
    void DoDataExchange(CDataExchange& dx) override;
};

} // namespace kv
