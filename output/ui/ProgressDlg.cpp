/*
 * Builds the progress windows and turns the engine's step calls into bar movement. In
 * CTaskProgressDlg, Start or Reset sets the total, Step counts towards it, and Position gives the
 * percentage. Text and position are kept in members and reach the widgets through UpdateData and
 * DoDataExchange. CCancelProgressDlg adds a button to the same layout and handles events whenever
 * the work polls it.
 */
#include "output/ui/ProgressDlg.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "platform/ui/DataExchange.h"
#include "platform/ui/WindowPlacement.h"

namespace kv {
namespace {

constexpr int kTaskEdit = 1453;
constexpr int kBar = 2700;
constexpr int kCancelButton = 1577;

} // namespace

CTaskProgressDlg::CTaskProgressDlg(QWidget* parent) : CTaskProgressDlg(parent, 278) {}

CTaskProgressDlg::CTaskProgressDlg(QWidget* parent, int templateId) : CProgressWindow(parent, templateId) {
    setWindowTitle(QStringLiteral("Progress"));
    setProperty(kGoesWithItsWork, true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Current Task:"), this));
    m_pTask = new QLineEdit(this);
    SetControlId(m_pTask, kTaskEdit);
    m_pTask->setReadOnly(true);
    m_pTask->setMinimumWidth(260);
    layout->addWidget(m_pTask);
    layout->addWidget(new QLabel(QStringLiteral("Overall Completed:"), this));
    m_pBar = new QProgressBar(this);
    SetControlId(m_pBar, kBar);
    m_pBar->setRange(0, 100);
    layout->addWidget(m_pBar);
    UpdateData(false, {kBar});
}

// Needed besides setVisible: while the base classes are being destroyed, a hide no longer reaches
// that override.
CProgressWindow::~CProgressWindow() {
    WaitUntilShown(this);
}

void CProgressWindow::setVisible(bool visible) {
    if (!visible) WaitUntilShown(this);
    CDialog::setVisible(visible);
}

// m_bOpened is set whatever Create returns, so a later Start(int) goes to Reset even after a
// failure here.
bool CTaskProgressDlg::Start(QWidget* parent, int total) {
    m_nTotal = total;
    m_nCount = 0;
    m_nPosition = 0;
    m_bOpened = true;
    return Create(parent);
}

void CTaskProgressDlg::Start(int total) {
    if (m_bOpened)
        Reset(total);
    else
        Start(parentWidget(), total);
}

// m_bStartText is left alone: if no task has been set since the window opened, the next Step still
// replaces the initial text.
void CTaskProgressDlg::Reset(int total) {
    m_nTotal = total;
    m_nCount = 0;
    m_nPosition = 0;
    UpdateData(false, {kBar});
}

bool CTaskProgressDlg::OnInitDialog() {
    CenterWindow();
    SetTask(QStringLiteral("Initializing"));
    // Must follow SetTask, which clears the flag. It marks the text as a placeholder that the
    // first Step may replace.
    m_bStartText = 1;
    GetStatusTextSink().SetStatusText(56022_sid);
    return true;
}

void CTaskProgressDlg::DoDataExchange(CDataExchange& dx) {
    dx.Text(kTaskEdit, m_strTask);
    dx.Position(kBar, m_nPosition);
}

void CTaskProgressDlg::SetTask(const QString& text) {
    m_bStartText = 0;
    m_strTask = text + QStringLiteral("  ");
    UpdateData(false, {kTaskEdit});
    // Between the two blanks, so the end of the text is in view.
    m_pTask->setCursorPosition(int(m_strTask.size()) - 1);
    // The computation keeps the event loop busy: paint now.
    if (isVisible()) m_pTask->repaint();
}

// Rounds halves up: 1 of 8 is 12.5 and gives 13. A count past the total, such as 12 of 10, stays
// at 100, and a total of zero or less gives 0. Starting with 100.0 makes the product a double, so
// large counts cannot overflow an int.
int CTaskProgressDlg::Position(int count, int total) {
    if (total <= 0) return 0;
    const double p = std::floor(100.0 * count / total + 0.5);
    return int(std::clamp(p, 0.0, 100.0));
}

void CTaskProgressDlg::Step() {
    if (m_nCount == 0 && m_bStartText == 1) SetTask(QStringLiteral("Calculating..."));
    // Painted where it moves: a run of thousands of steps (a print of
    // thousands of pages) painted the same bar at every one of them.
    ++m_nCount;
    // With a total of 1000, steps 1 to 4 leave the bar at 0 and the fifth moves it to 1.
    const int now = Position(m_nCount, m_nTotal);
    if (now == m_nPosition) return;
    m_nPosition = now;
    UpdateData(false, {kBar});
    if (isVisible()) m_pBar->repaint();
}

// The counters stay as they are, so steps that follow keep counting while the isVisible tests skip
// the painting.
void CTaskProgressDlg::Close() {
    GetStatusTextSink().ClearStatusText();
    DestroyWindow();
}

CCancelProgressDlg::CCancelProgressDlg(QWidget* parent) : CTaskProgressDlg(parent, 416) {
    Bar()->setMinimumWidth(340);
    QPushButton* cancel = AddButton(kCancelButton, QStringLiteral("Cancel"));
    layout()->addWidget(cancel);
    // The cast relies on the base constructor having installed a QVBoxLayout; change both
    // together.
    static_cast<QVBoxLayout*>(layout())->setAlignment(cancel, Qt::AlignHCenter);
    OnCommandId(kCancelButton, [this] { OnCancelButton(); });
}

// Handlers of pending events run inside this call, so the polling code must be ready for them. The
// flag is read afterwards, so a press handled just now counts at once.
bool CCancelProgressDlg::Cancelled() const {
    QCoreApplication::processEvents();
    return ShouldContinue() == 0;
}

CProgressDlg::CProgressDlg(QWidget* parent) : CProgressWindow(parent, 487) {
    setWindowTitle(QStringLiteral("Progress"));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral("Fitting distribution -- please wait"), this);
    text->setAlignment(Qt::AlignCenter);
    text->setMargin(12);
    layout->addWidget(text);
}

bool CProgressDlg::Start(QWidget* parent) {
    m_bOpened = true;
    return Create(parent);
}

// m_bOpened outlives the window, so a window closed by the user stays closed when the next fit
// starts.
void CProgressDlg::Start(int) {
    if (!m_bOpened) Start(parentWidget());
}

bool CProgressDlg::OnInitDialog() {
    CenterWindow();
    return true;
}

} // namespace kv
