/*
 * Shows composed text in read-only edits, once as a report and repeatedly as a log. In both
 * dialogs the text passes from TextComposer through ToQ into m_shown, and the data exchange puts
 * m_shown into the edit. The two share the edit's setup and the copying of its whole text. Text
 * composed later stays out of the log's edit until Show is called.
 */
#include "output/ui/TextReportDlg.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextOption>
#include <QVBoxLayout>

#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogBuilder.h"
#include "platform/ui/UiServices.h"

namespace kv {
namespace {

// The composed text ends its lines with CR LF; the edit wants bare line feeds.
QString ToQ(const std::string& s) {
    QString text = QString::fromUtf8(s.data(), qsizetype(s.size()));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

} // namespace

void SetupReportEdit(QPlainTextEdit* edit) {
    edit->setReadOnly(true);
    edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A horizontal dialog unit is a quarter of the font's average character width.
    const qreal unit = QFontMetrics(edit->font()).averageCharWidth() / 4.0;
    // This is a copy, so it has to be set on the document again once the tabs are in it.
    QTextOption option = edit->document()->defaultTextOption();
    QList<QTextOption::Tab> tabs;
    for (int du = 100; du <= 450; du += 50)
        tabs.append(QTextOption::Tab(du * unit, QTextOption::LeftTab));
    option.setTabs(tabs);
    edit->document()->setDefaultTextOption(option);
}

// Copies what the edit holds, and any selection the user had is lost. Qt separates paragraphs in
// selectedText with U+2029, which other programs may not take as a line end, so it becomes a line
// feed.
void CopyAllOfEdit(QPlainTextEdit* edit) {
    edit->selectAll();
    Ui().SetClipboardText(edit->textCursor().selectedText().replace(QChar::ParagraphSeparator, QChar(u'\n')));
    QTextCursor cursor = edit->textCursor();
    cursor.movePosition(QTextCursor::Start);
    edit->setTextCursor(cursor);
}

// ------------------------------------------------------------ CTextReportDlg

CTextReportDlg::CTextReportDlg(QWidget* parent) : CDialog(parent, IDD) {
    setWindowTitle(QStringLiteral("Dialog"));
    auto* top = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(AddButton(IDC_COPY, QStringLiteral("Copy")));
    buttons->addStretch();
    QPushButton* ok = AddButton(IDOK, QStringLiteral("OK"));
    ok->setDefault(true);
    buttons->addWidget(ok);
    top->addLayout(buttons);
    m_edit = new QPlainTextEdit(this);
    // The exchange finds the edit by this id.
    SetControlId(m_edit, IDC_REPORT);
    top->addWidget(m_edit, 1);
    OnCommandId(IDC_COPY, [this] { OnCopy(); });
    resize(620, 480);
}

bool CTextReportDlg::OnInitDialog() {
    SetupReportEdit(m_edit);
    // Has to be filled before the base call, as nothing later in this method sends the text to the
    // edit.
    m_shown = ToQ(Text());
    CDialog::OnInitDialog();
    return true;
}

void CTextReportDlg::DoDataExchange(CDataExchange& dx) {
    dx.Text(IDC_REPORT, m_shown);
}

void CTextReportDlg::OnCopy() {
    CopyAllOfEdit(m_edit);
}

// ------------------------------------------------------------ COutputDlgBase / CTextLogDlg

COutputDlgBase::COutputDlgBase(QWidget* parent, int templateId) : CDialog(parent, templateId) {}

void COutputDlgBase::ApplyFrame() {
    // Only the value 1 hides the frame. Qt hides a window whose flags change, so one already on
    // screen must be shown again.
    setWindowFlag(Qt::FramelessWindowHint, m_bFrameHidden == 1);
}

CTextLogDlg::CTextLogDlg(QWidget* parent) : COutputDlgBase(parent, IDD) {
    auto* top = new QVBoxLayout(this);
    m_edit = new QPlainTextEdit(this);
    SetControlId(m_edit, IDC_LOG);
    top->addWidget(m_edit, 1);
    resize(620, 480);
}

bool CTextLogDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetupReportEdit(m_edit);
    // Comes after the base call and discards text composed before the dialog opened, so the log
    // starts blank.
    Clear();
    return true;
}

void CTextLogDlg::DoDataExchange(CDataExchange& dx) {
    dx.Text(IDC_LOG, m_shown);
}

void CTextLogDlg::Show() {
    // The whole text is converted and set again on each call, so the cost grows with the log.
    m_shown = ToQ(Text());
    UpdateData(false);
}

void CTextLogDlg::Clear() {
    // Qualified, because a plain Clear() here would call this method again.
    TextComposer::Clear();
    m_shown = QStringLiteral(" ");
    UpdateData(false);
}

void CTextLogDlg::CopyAll() {
    CopyAllOfEdit(m_edit);
}

} // namespace kv
