#include "output/ui/TableCopyDlg.h"
#include "platform/HelpTopic.h"

#include <QCheckBox>
#include <QRadioButton>

namespace kv {

CTableCopyDlg::CTableCopyDlg(QWidget* parent) : CDialog(parent, IDD) {
    setWindowTitle(QStringLiteral("Chart Copy Dialog"));
    SetHelpTopic(HelpTopic::TableCopy);

    CDialogBuilder b(this);
    b.BeginGroup(IDC_WHAT, QStringLiteral("What to Copy"));
    b.Radio(IDC_SELECTED, QStringLiteral("Copy selected portion"));
    b.BeginRow();
    b.Spacing(20);
    b.Check(IDC_TABS, QStringLiteral("Add tab delimiters"));
    b.End();
    b.Radio(IDC_ENTIRE, QStringLiteral("Copy entire table"));
    b.End();
    b.Buttons({IDOK, IDCANCEL, IDHELP});

    // Tabs only make sense for a block: the entire table is always copied with them.
    connect(EntireTable(), &QRadioButton::toggled, this,
            [this](bool on) { TabDelimiters()->setEnabled(!on); });
}

void CTableCopyDlg::DoDataExchange(CDataExchange& dx) {
    dx.Radio(IDC_SELECTED, m_bEntireTable);
    if (dx.m_bSaveAndValidate) {
        dx.Check(IDC_TABS, m_bTabDelimiters);
        if (m_bEntireTable != 0) m_bTabDelimiters = 0;
    } else {
        // A block is offered with tabs; the entire table has no choice to make.
        int tabs = m_bEntireTable == 1 ? 0 : 1;
        dx.Check(IDC_TABS, tabs);
    }
}

bool CTableCopyDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    TabDelimiters()->setEnabled(m_bEntireTable != 1);
    return true;
}

} // namespace kv
