/*
 * Lets the user set four page margins in a small grid, then prints another grid with them. The
 * dialog keeps the margins in inches; the unit factor is applied when a value is shown or offered
 * for entry and taken out again when an entry is accepted. PrintGridWithMargins hands the dialog
 * the paper size, copies the accepted margins to the grid in twips and lets the user choose the
 * printer. PrintGridOnRunner then prints on a worker thread and commits the output only when pages
 * came out.
 */
#include "output/ui/TablePrintMarginsDlg.h"

#include <memory>

#include <QLocale>
#include <QPageLayout>
#include <QPrinter>
#include <QRadioButton>
#include <QSignalBlocker>

#include "output/ui/EnterValueDlg.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/PrintFile.h"
#include "output/ui/ProgressDlg.h"
#include "output/ui/WorkRunner.h"
#include "platform/HelpTopic.h"
#include "platform/NumberText.h"
#include "platform/ui/UiServices.h"

namespace kv {

namespace {
// Grid rows 2 to 5 in this order.
constexpr MarginSide kRowSide[] = {MarginSide::Left, MarginSide::Top, MarginSide::Right, MarginSide::Bottom};
// Indexed like kRowSide, so both arrays must keep the same order: grid row 4 gives index 2, the
// right margin.
const char* const kRowLabel[] = {"Left margin  ", "Top margin  ", "Right margin  ", "Bottom margin  "};
} // namespace

int MeasurementSetting() {
    return QLocale::system().measurementSystem() == QLocale::MetricSystem ? 0 : 1;
}

CTablePrintMarginsDlg::CTablePrintMarginsDlg(QWidget* parent) : CDialog(parent, IDD) {
    // Margins start in inches, 1.0 each, whatever the desktop's measurement
    // setting (its page says so); Metric shows them in centimetres.
    m_nMeasure = 1;
    setWindowTitle(QStringLiteral("Table Print Dialog"));
    SetHelpTopic(HelpTopic::TablePrintMargins);

    CDialogBuilder b(this);
    b.BeginGroup(0, QStringLiteral("Page Margins/Image Size"));
    b.Radio(IDC_METRIC, QStringLiteral("Metric - measurement in centimeters"));
    b.Radio(IDC_ENGLISH, QStringLiteral("English - measurement in inches"));
    m_grid = b.Add(IDC_MARGINS, new GridCtrl);
    b.End();
    b.Buttons({IDOK, IDCANCEL, IDHELP});

    m_grid->SetRows(5);
    m_grid->SetCols(3);
    m_grid->SetReadOnly(true);
    m_grid->SetBorder(false);
    m_grid->SetArrowPointer(true);
    m_grid->SetGridLines(false);
    m_grid->SetColWidth(1, 1);
    m_grid->SetColWidth(2, 15);
    m_grid->SetColWidth(3, 8);
    for (int r = 2; r <= 5; ++r) {
        m_grid->SetCellCaption(r, 2, QString::fromLatin1(kRowLabel[r - 2]));
        m_grid->SetCellAlignment(r, 2, Qt::AlignRight | Qt::AlignVCenter);
        m_grid->SetCellAlignment(r, 3, Qt::AlignRight | Qt::AlignVCenter);
        m_grid->SetCellBorder(r, 3, BorderAll);
    }
    // The widths must be final before FullSize is taken, because the grid is fixed at that size
    // and has no scroll bars to reach a clipped part.
    m_grid->FitColWidth(2);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setFixedSize(m_grid->FullSize());

    // Listening to one radio is enough, since toggled fires both when Metric is checked and when
    // it is unchecked. The choice is read first, which also renews m_unitFactor, and only then are
    // the cells rewritten in the new unit.
    connect(Metric(), &QRadioButton::toggled, this, [this] {
        if (UpdateData(true, {IDC_METRIC})) UpdateData(false, {IDC_MARGINS});
    });
    connect(m_grid, &GridCtrl::CellClicked, this, [this](int row, int col) {
        if (col == 3) EditMargin(row);
    });
    connect(m_grid, &GridCtrl::KeyPressed, this, [this](int key) {
        if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) &&
            m_grid->ActiveCol() == 3)
            EditMargin(m_grid->ActiveRow());
    });
}

void CTablePrintMarginsDlg::DoDataExchange(CDataExchange& dx) {
    dx.Radio(IDC_METRIC, m_nMeasure);
    // Worked out on every exchange, in either direction, so it is current before the margin texts
    // below are formed.
    m_unitFactor = m_nMeasure == 0 ? 2.54 : 1.0;
    // The margins, in the unit chosen, only show: the entry dialog changes them.
    const PageMargins margins = Margins();
    for (int r = 2; r <= 5; ++r)
        dx.ShowGridText(IDC_MARGINS, r, 3, MarginText(margins[kRowSide[r - 2]]));
}

QString CTablePrintMarginsDlg::MarginText(double inches) const {
    return QStr(RealText(m_unitFactor * inches, 2));
}

// Each opening starts again from one inch, so margins set by the caller beforehand do not last;
// m_nMeasure and the page size are left as the caller set them.
bool CTablePrintMarginsDlg::OnInitDialog() {
    m_left = m_top = m_right = m_bottom = 1.0;
    // Setting the radio during the first exchange could fire toggled and start a second exchange
    // inside it.
    const QSignalBlocker block(Metric());
    m_grid->SetRedraw(false);
    CDialog::OnInitDialog();
    m_grid->SetRedraw(true);
    return true;
}

// Rows outside 2 to 5 are ignored, so the handlers may pass whatever row was clicked or is active.
// Cancel leaves the margins untouched.
void CTablePrintMarginsDlg::EditMargin(int row) {
    if (row < 2 || row > 5) return;
    const MarginSide side = kRowSide[row - 2];
    PageMargins margins = Margins();
    // The range is worked out in inches from the current margins and page, and scaled to the shown
    // unit below.
    const MarginRange range = MarginEntryRange(side, margins, m_pageWidth, m_pageHeight);

    CEnterValueDlg dlg(this);
    dlg.m_strLabel = QString::fromLatin1(kRowLabel[row - 2]);
    dlg.m_strMantissa = MarginText(margins[side]);
    // A margin is shown as one plain number, so the exponent parts are blank.
    dlg.m_strExpMark = QStringLiteral(" ");
    dlg.m_strExponent = QStringLiteral(" ");
    dlg.m_value = margins[side] * m_unitFactor;
    dlg.m_lower = range.lower * m_unitFactor;
    dlg.m_bLowerStrict = 0;
    dlg.m_upper = range.upper * m_unitFactor;
    dlg.m_bUpperStrict = 1;
    if (dlg.DoModal() != IDOK) return;
    // Back to inches: with centimetres shown, an entry of 5.08 is stored as 5.08 / 2.54 = 2.0.
    margins[side] = dlg.m_value / m_unitFactor;
    m_left = margins.left;
    m_top = margins.top;
    m_right = margins.right;
    m_bottom = margins.bottom;
    UpdateData(false, {IDC_MARGINS});
}

int PrintGridOnRunner(QWidget* owner, GridCtrl& grid, QPrinter& printer) {
    // A file takes the name asked for only when whole (PrintToWholeFile).
    PrintToWholeFile file(printer);
    if (!file.Ready()) return GridCtrl::kPrintFailed;
    // Stays a failure unless the worker stores a result. RunInWorker joins the worker before it
    // returns, so reading this afterwards needs no lock.
    int pages = GridCtrl::kPrintFailed;
    {
        CCancelProgressDlg progress(owner);
        progress.Start(owner, 0);
        progress.SetTask(QStringLiteral("Printing..."));
        RunInWorker(progress, &progress,
                    [&](ProgressSink& sink) { pages = grid.Print(file.Printer(), sink); });
        progress.Close();
    }
    // A cancelled or failed print skips Commit, and an exception from the work leaves before
    // reaching it.
    if (pages > 0 && !file.Commit()) return GridCtrl::kPrintNotWhole;
    return pages;
}

bool PrintGridWithMargins(QWidget* owner, GridCtrl& grid, QPrinter& printer) {
    CTablePrintMarginsDlg dlg(owner);
    const QSizeF page = printer.pageLayout().fullRect(QPageLayout::Inch).size();
    // An empty page size keeps the dialog's default page, so the entry ranges still have a page to
    // work from.
    if (page.width() > 0 && page.height() > 0) {
        dlg.m_pageWidth = page.width();
        dlg.m_pageHeight = page.height();
    }
    if (dlg.DoModal() != IDOK) return false;
    grid.SetPrintMargins(InchesToTwips(dlg.m_left), InchesToTwips(dlg.m_top), InchesToTwips(dlg.m_right),
                         InchesToTwips(dlg.m_bottom));
    grid.SetPrintUsedAreaOnly(false);
    if (!Ui().ChoosePrinter(owner, &printer)) return false;
    const int pages = PrintGridOnRunner(owner, grid, printer);
    if (pages == GridCtrl::kPrintCancelled) return false;
    // The particular codes are tested before the general negative case, so each keeps its own
    // message; a cancel has already returned without one.
    if (pages == GridCtrl::kPrintNoRoom)
        MessageBoxId(owner, 90200_sid, MsgIcon::Warning);
    else if (pages == GridCtrl::kPrintNotWhole)
        MessageBoxId(owner, kPrintNotWholeMessage, MsgIcon::Warning);
    else if (pages < 0)
        MessageBoxId(owner, 90201_sid, MsgIcon::Warning);
    return pages > 0;
}

} // namespace kv
