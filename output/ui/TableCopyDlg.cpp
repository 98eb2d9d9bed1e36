#include "output/ui/TableCopyDlg.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kv {

CTableCopyDlg::CTableCopyDlg(QWidget* parent) : CDialog(parent, 148) {
    setWindowTitle(QStringLiteral("Chart Copy Dialog"));
    SetHelpTopic(5584);

    auto* group = new QGroupBox(QStringLiteral("What to Copy"), this);
    group->setObjectName(QStringLiteral("1595"));
    m_selected = new QRadioButton(QStringLiteral("Copy selected portion"), group);
    m_selected->setObjectName(QStringLiteral("1593"));
    m_tabs = new QCheckBox(QStringLiteral("Add tab delimiters"), group);
    m_tabs->setObjectName(QStringLiteral("1601"));
    m_entire = new QRadioButton(QStringLiteral("Copy entire table"), group);
    m_entire->setObjectName(QStringLiteral("1594"));
    auto* g = new QVBoxLayout(group);
    g->addWidget(m_selected);
    auto* indent = new QHBoxLayout;
    indent->addSpacing(20);
    indent->addWidget(m_tabs);
    g->addLayout(indent);
    g->addWidget(m_entire);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(group, 1);
    layout->addLayout(AddButtonColumn({IDOK, IDCANCEL, IDHELP}));

    // Tabs only make sense for a block: the entire table is always copied with them.
    connect(m_entire, &QRadioButton::toggled, this, [this](bool on) { m_tabs->setEnabled(!on); });
}

bool CTableCopyDlg::OnInitDialog() {
    if (m_bEntireTable == 1) {
        m_tabs->setChecked(false);
        m_entire->setChecked(true);
        m_tabs->setEnabled(false);
    } else {
        m_selected->setChecked(true);
        m_tabs->setChecked(true);
        m_tabs->setEnabled(true);
    }
    return true;
}

void CTableCopyDlg::OnOK() {
    const bool entire = m_entire->isChecked();
    m_bEntireTable = entire ? 1 : 0;
    m_bTabDelimiters = (!entire && m_tabs->isChecked()) ? 1 : 0;
    EndDialog(IDOK);
}

} // namespace kv
