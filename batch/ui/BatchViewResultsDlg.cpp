#include "batch/ui/BatchViewResultsDlg.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QPrinter>

#include <algorithm>
#include <cmath>

#include "app/ProjectElement.h"
#include "app/ui/ProjectDoc.h"
#include "batch/BatchAnalysis.h"
#include "batch/BatchSettings.h"
#include "core/Model.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/ProgressDlg.h"
#include "output/ui/TableCopyDlg.h"
#include "output/ui/TablePrintMarginsDlg.h"
#include "output/ui/WorkRunner.h"
#include "platform/Profile.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/UiServices.h"
#include "simrep/SoftwareList.h"

namespace kv {
namespace {

QColor FromRgb(unsigned rgb) {
    return QColor(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
}

} // namespace

CBatchViewResultsDlg::CBatchViewResultsDlg(BatchResults results, QWidget* parent)
    : CDialog(parent, IDD), m_results(std::move(results)) {
    setObjectName(QStringLiteral("CBatchViewResultsDlg"));
    setWindowTitle(QStringLiteral("Batch Mode - View Results"));
    SetHelpTopic(kHelpTopic);
    CDialogBuilder b(this);
    m_note = b.Label(QString());
    m_note->setWordWrap(true);
    m_note->setVisible(false);
    m_grid = b.Add(IDC_GRID, new GridCtrl(this), 1);
    b.Buttons({{IDC_COPY, QStringLiteral("Copy")},
               {IDC_PRINT, QStringLiteral("Print")},
               {IDC_HELP, QStringLiteral("Help")},
               {IDOK, QStringLiteral("Done")}});
    OnCommandId(IDC_COPY, [this] { OnCopy(); });
    OnCommandId(IDC_PRINT, [this] { OnPrint(); });
    OnCommandId(IDC_HELP, [] { ShowHelpTopic(kHelpTopic); });
    resize(970, 430);
    ShowResults();
}

CBatchViewResultsDlg::~CBatchViewResultsDlg() = default;

void CBatchViewResultsDlg::SetNote(const QString& text) {
    m_note->setText(text);
    m_note->setVisible(!text.isEmpty());
}

void CBatchViewResultsDlg::DoDataExchange(CDataExchange& dx) {
    dx.ShowReport(IDC_GRID, m_results.table);
}

void CBatchViewResultsDlg::ShowResults() {
    m_grid->SetRedraw(false);
    UpdateData(false);
    for (const BatchCellColor& c : m_results.colors)
        m_grid->SetCellTextColor(c.row, c.col, FromRgb(c.rgb));
    m_grid->SetColWidth(1, 9);
    m_grid->SetColWidth(2, 2);
    m_grid->SetColWidth(3, kTextColumnChars);
    m_grid->SetColWidth(4, 12);
    m_grid->SetColWidth(5, 16);
    WidenTextColumn();
    m_grid->SetRedraw(true);
}

void CBatchViewResultsDlg::WidenTextColumn() {
    // The third column holds the headings and the model names: it takes the
    // width of its longest text (up to kTextColumnMaxChars), so no name is
    // cut and the scores and evaluations stay beside them in view.  A text
    // that runs over the rest of its row (a representation line, a model the
    // run removed or a family it left out) widens only the last column where
    // it lacks room, so that it never pushes the models' columns apart.
    // Measured on the table the grid shows.
    const QFontMetrics metrics(m_grid->font());
    const ReportTable& t = m_results.table;
    int widest = 0;
    for (int r = 1; r <= t.Rows(); ++r)
        if (t.Cell(r, 3).colSpan <= 1)
            widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(t.Cell(r, 3).text)));
    if (const int shown = m_grid->columnWidth(2) - kCellPaddingPixels; shown > 0 && widest > shown) {
        const double chars = kTextColumnChars * double(widest + kCellPaddingPixels) / double(shown);
        m_grid->SetColWidth(3, std::min(chars, kTextColumnMaxChars));
    }
    const int lastCol = t.Cols();
    int lacking = 0;
    for (int r = 1; r <= t.Rows(); ++r)
        for (int c = 1; c <= lastCol; ++c) {
            const ReportCell& cell = t.Cell(r, c);
            if (cell.colSpan <= 1 || cell.text.empty()) continue;
            int spanned = 0;
            for (int k = c; k < c + cell.colSpan && k <= lastCol; ++k)
                spanned += m_grid->columnWidth(k - 1);
            lacking = std::max(lacking, metrics.horizontalAdvance(QString::fromStdString(cell.text)) +
                                            kCellPaddingPixels - spanned);
        }
    if (lacking <= 0 || lastCol < 1) return;
    const double digit = std::max(1, metrics.horizontalAdvance(QLatin1Char('0')));
    m_grid->SetColWidth(lastCol, m_grid->ColWidth(lastCol) + std::ceil(lacking / digit));
}

void CBatchViewResultsDlg::OnCopy() {
    // As every table window copies: numbers a spreadsheet reads as numbers.
    CopyShownTable(this, *m_grid, m_results.table, true);
}

QPrinter& CBatchViewResultsDlg::Printer() {
    if (!m_printer) m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void CBatchViewResultsDlg::OnPrint() {
    // The margins as typed, fractions of an inch included.
    PrintGridWithMargins(this, *m_grid, Printer());
}

// ---------------------------------------------------------------- the commands

namespace {

// The long work of each element runs on the worker thread while the windows
// repaint; the changes to the elements, which the windows open on them show
// at once, are made here on the thread of the windows.
BatchWorkRunner InWorker(CTaskProgressDlg& progress) {
    return [&progress](const BatchWork& work) { RunInWorker(progress, &progress, work); };
}

// The models the last Perform Analyses removed, with the project it ran on
// (gone with the project).
struct LastPerform {
    QPointer<CProjectDoc> doc;
    std::vector<BatchModelRemoval> removed;
};
LastPerform& TheLastPerform() {
    static LastPerform last;
    return last;
}

} // namespace

std::span<const BatchModelRemoval> LastPerformRemovals(const CProjectDoc& doc) {
    const LastPerform& last = TheLastPerform();
    if (last.doc.data() != &doc) return {};
    return last.removed;
}

void RunBatchPerform(CProjectDoc& doc, BatchSettings& settings, QWidget* parent) {
    if (BatchUserLimitsInvalid(doc.m_elements, settings)) {
        MessageBoxText(parent, QString::fromUtf8(kBatchLimitsInvalidText), MsgIcon::Information);
        return;
    }
    // Whole numbers are fitted as real values only when the user says so,
    // asked once per run: Yes makes those data sets real valued for good
    // (so No is the default answer), while the option itself stays as it was.
    BatchSettings run = settings;
    if (const std::vector<std::string> whole = BatchWholeNumberDataSets(doc.m_elements, settings);
        !whole.empty())
        if (MessageBoxText(parent, QString::fromStdString(BatchWholeNumberQuestion(whole)), MsgIcon::Question,
                           MsgButtons::YesNo, 1) == MsgAnswer::Yes)
            run.m_bBatchTreatAsReal = 1;
    std::vector<BatchModelRemoval> removed;
    int finished = 0;
    {
        CCancelProgressDlg progress(parent);
        PerformBatchAnalyses(doc.m_elements, run, progress, InWorker(progress), &removed, &finished);
        progress.Close();
    }
    const int total = static_cast<int>(doc.m_elements.size());
    const bool cancelled = finished < total;
    std::string note = cancelled ? BatchCancelledText(finished, total) : std::string();
    // The results file holds a line per set as if every one had been gone
    // through: after a cancelled run it is left as it was.
    if (cancelled && settings.m_bBatchWriteFile)
        note += "\n" + BatchResultsFileKeptText(settings.ResultsPath());
    // The working values of the run are the application's, the options stay.
    run.m_bBatchTreatAsReal = settings.m_bBatchTreatAsReal;
    settings = run;
    // The data sets and model lists changed: closing must ask to save.
    doc.MarkModified();
    TheLastPerform() = {&doc, std::move(removed)};
    RunBatchReview(doc, settings, parent, LastPerformRemovals(doc), note, !cancelled);
}

void RunBatchReview(CProjectDoc& doc, const BatchSettings& settings, QWidget* parent,
                    std::span<const BatchModelRemoval> removed, const std::string& note, bool writeFile) {
    const int software = StoredDefaultSoftware(AppProfile(), -1);
    if (software < 0 && settings.m_bBatchShowRepresentation) {
        // The run's removals are still told.
        std::string text =
            note.empty() ? std::string(kBatchNoPackageText) : note + "\n\n" + kBatchNoPackageText;
        for (const BatchModelRemoval& gone : removed)
            text += "\n" + gone.element + ": " + BatchRemovalText(gone);
        MessageBoxText(parent, QString::fromStdString(text), MsgIcon::Information);
        return;
    }
    // The order of every list before ranking, to see whether one changed.
    std::vector<std::vector<const uCModel*>> before;
    for (const auto& e : doc.m_elements) {
        std::vector<const uCModel*> order;
        if (e && e->m_nType == ElementType::DataAnalysis)
            for (const auto& m : static_cast<const CDataFullElement&>(*e).m_children)
                order.push_back(m.get());
        before.push_back(std::move(order));
    }
    BatchResults results;
    {
        CCancelProgressDlg progress(parent);
        results =
            BuildBatchResults(doc.m_elements, settings, software, progress, InWorker(progress), removed);
        progress.Close();
    }
    if (results.cancelled) {
        // Every list is in its order before; nothing is written or shown.
        std::string text = note.empty() ? std::string() : note + "\n\n";
        text += kBatchReviewCancelledText;
        MessageBoxText(parent, QString::fromStdString(text), MsgIcon::Information);
        return;
    }
    for (size_t i = 0; i < doc.m_elements.size(); ++i) {
        const auto& e = doc.m_elements[i];
        if (!e || e->m_nType != ElementType::DataAnalysis) continue;
        const auto& children = static_cast<const CDataFullElement&>(*e).m_children;
        for (size_t k = 0; k < children.size(); ++k)
            if (k >= before[i].size() || children[k].get() != before[i][k]) {
                doc.MarkModified();
                break;
            }
    }
    if (settings.m_bBatchWriteFile && writeFile) {
        const std::string path = settings.ResultsPath();
        if (const std::string why = WriteBatchResultsFile(path, results.lines); !why.empty())
            MessageBoxText(parent, QString::fromStdString(BatchFileOpenFailedText(path, why)),
                           MsgIcon::Warning);
    }
    CBatchViewResultsDlg dlg(std::move(results), parent);
    dlg.SetNote(QString::fromStdString(note));
    dlg.DoModal();
}

} // namespace kv
