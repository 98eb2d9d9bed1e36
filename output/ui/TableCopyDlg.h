#pragma once
// Asks whether the Copy of a table takes the entire table or the selected
// block (and, for a block, whether its columns are separated by tabs).

#include "platform/ui/Dialog.h"

class QCheckBox;
class QRadioButton;

namespace kv {

class CTableCopyDlg : public CDialog {
    Q_OBJECT
public:
    explicit CTableCopyDlg(QWidget* parent = nullptr);

    // In: the choice to preselect (1 entire table, 0 selected portion); out: the choice made.
    int m_bEntireTable = 1;
    // Out: "Add tab delimiters" when the selected portion was chosen, else 0.
    int m_bTabDelimiters = 0;

    bool OnInitDialog() override;
    void OnOK() override;

    QRadioButton* SelectedPortion() const { return m_selected; }
    QRadioButton* EntireTable() const { return m_entire; }
    QCheckBox* TabDelimiters() const { return m_tabs; }

protected:
    // Cancel and Escape end with QDialog::Rejected: callers compare with the Qt codes.
    void OnCancel() override { EndDialog(QDialog::Rejected); }

private:
    QRadioButton* m_selected = nullptr;
    QRadioButton* m_entire = nullptr;
    QCheckBox* m_tabs = nullptr;
};

} // namespace kv
