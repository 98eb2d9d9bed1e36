#include "output/ui/TableCopyDlg.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "output/ui/HelpTopic.h"
#include "platform/ui/UiServices.h"

namespace kv {

CTableCopyDlg::CTableCopyDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Chart Copy Dialog"));
    setProperty("templateId", 148);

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

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("2"));
    cancel->setAutoDefault(false);
    auto* help = new QPushButton(QStringLiteral("Help"), this);
    help->setObjectName(QStringLiteral("1587"));
    help->setAutoDefault(false);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    buttons->addStretch(1);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(group, 1);
    layout->addLayout(buttons);

    // Tabs only make sense for a block: the entire table is always copied with them.
    connect(m_entire, &QRadioButton::toggled, this, [this](bool on) { m_tabs->setEnabled(!on); });
    connect(ok, &QPushButton::clicked, this, &CTableCopyDlg::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [] { ShowHelpTopic(5584); });
}

int CTableCopyDlg::DoModal() {
    OnInitDialog();
    return Ui().RunModal(this);
}

void CTableCopyDlg::OnInitDialog() {
    if (m_bEntireTable == 1) {
        m_tabs->setChecked(false);
        m_entire->setChecked(true);
        m_tabs->setEnabled(false);
    } else {
        m_selected->setChecked(true);
        m_tabs->setChecked(true);
        m_tabs->setEnabled(true);
    }
}

void CTableCopyDlg::OnOK() {
    const bool entire = m_entire->isChecked();
    m_bEntireTable = entire ? 1 : 0;
    m_bTabDelimiters = (!entire && m_tabs->isChecked()) ? 1 : 0;
    accept();
}

} // namespace kv
