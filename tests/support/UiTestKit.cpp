/*
 * Drives the program's windows from test code and checks what they draw. A dialog blocks the
 * command that opens it, so its answer is queued on ScriptedUiServices before that command runs,
 * and the queued function works the dialog's controls and returns its result. Other helpers build
 * elements without any window, or compare grid texts, chart labels and pixels with what is
 * expected. The picture helpers pass each window through CheckChartsIn and CheckChartLabels before
 * they save anything. The void checks report through QVERIFY, which returns just from the function
 * it stands in, so callers here look at QTest::currentTestFailed() before going on.
 */
#include "tests/support/UiTestKit.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>

#include "app/DataAnalysisRules.h"
#include "app/ProjectElement.h"
#include "app/ui/App.h"
#include "app/ui/CommandIds.h"
#include "app/ui/DataFullDoc.h"
#include "app/ui/ProjectDoc.h"
#include "app/ui/ProjectElementDlg.h"
#include "app/ui/ProjectForm.h"
#include "core/EngineContext.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "datatools/ui/EnterDataDlg.h"
#include "fitting/ModelListRules.h"
#include "fitting/ui/AutoFitDlg.h"
#include "output/ui/ChartCtrl.h"
#include "output/ui/EnterValueDlg.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/TableDlg.h"
#include "platform/NumberText.h"
#include "platform/Profile.h"
#include "platform/ui/MDIFrameWnd.h"
#include "platform/ui/ScriptedUiServices.h"
#include "tests/support/SpecifiedModels.h"

namespace kv::uitest {

// The profile path points into dir, so dir must outlive the code that reads settings: a
// QTemporaryDir by default deletes its folder when destroyed. Truncating empties an ini left there
// by an earlier call.
bool UseEmptyProfile(const QTemporaryDir& dir) {
    if (!dir.isValid()) return false;
    const QString ini = dir.filePath(QStringLiteral("Kestrovan.ini"));
    QFile f(ini);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    f.close();
    SetAppProfilePath(ini.toStdString());
    return true;
}

// The dialog function takes name by value because it runs later, inside the click on New. If
// another kind of dialog turns up, it answers IDCANCEL.
CDataFullElement* NewDataElement(ScriptedUiServices& ui, const QString& name) {
    auto* form = qobject_cast<CProjectForm*>(CKvanApp::Instance()->m_pProjectForm);
    if (!form || !ProjectDoc()) return nullptr;
    ui.QueueModal([name](QDialog* d) {
        auto* dlg = dynamic_cast<CProjectElementDlg*>(d);
        if (!dlg) return IDCANCEL;
        dlg->GetDlgItem<QLineEdit>(CProjectElementDlg::IDC_NAME)->setText(name);
        dlg->SendDlgCommand(IDOK);
        return dlg->result();
    });
    form->Button(CProjectForm::IDC_NEW)->click();
    // The new element is taken to be the last one. Grid rows count from 1 and elements from 0, so
    // with three elements the row is 3 and the element is Element(2).
    const int count = ProjectDoc()->m_nElementCount;
    if (count < 1) return nullptr;
    form->Grid()->SetActiveCell(count, 1);
    form->Button(CProjectForm::IDC_ANALYZE)->click();
    auto* e = dynamic_cast<CDataFullElement*>(ProjectDoc()->Element(count - 1));
    return e && dynamic_cast<CDataFullDoc*>(e->m_pDocument) ? e : nullptr;
}

// Two answers are nested here: the file name is queued while the Enter Data dialog is already
// running, just before the Apply that asks for it. The function holds ui by reference, so ui must
// still exist when the dialog opens.
bool EnterDataFromFile(ScriptedUiServices& ui, CDataFullDoc& doc, const QString& path) {
    ui.QueueModal([&ui, path](QDialog* d) {
        auto* dlg = dynamic_cast<CEnterDataDlg*>(d);
        if (!dlg) return IDCANCEL;
        ui.QueueOpenFileName(path);
        dlg->SendDlgCommand(kv::IDC_APPLY);
        // The table exists only if Apply got as far as showing one; it is closed before the
        // dialog's result is read.
        if (dlg->m_pTable) dlg->m_pTable->Dismiss();
        return dlg->result();
    });
    return doc.OnCommand(DataCmd::EnterData);
}

std::unique_ptr<CDataFullElement> DataElement(const std::vector<double>& data, bool continuous) {
    auto e = std::make_unique<CDataFullElement>();
    e->m_pSample = std::make_unique<uCSample>(data.data(), static_cast<int>(data.size()));
    // Set explicitly, so the kind of data does not depend on what the sample makes of the values.
    e->m_pSample->m_bContinuous = continuous ? 1 : 0;
    return e;
}

// The element must already hold a sample, as DataElement gives it. The engine settings stay in
// force until the function returns, so the ranking runs under the same precision as the fits. A
// family that cannot be fitted yields null and is skipped, so there may be fewer models than
// codes.
void AddRankedModels(CDataFullElement& e, std::initializer_list<int> codes) {
    const ScopedEngineSettings normal({false});
    for (int code : codes)
        if (auto m = testmodels::FittedModel(code, *e.m_pSample)) e.AddModel(std::move(m));
    NullProgress progress;
    std::vector<double> scores;
    int measures = 0;
    RankElementModels(e, progress, scores, &measures);
    // Index 0 is the best model only once the ranking has ordered the list, so the selection
    // follows it. The modified flag is cleared last, so that nothing set by the steps before it
    // remains.
    e.m_nSelectedModel = 0;
    e.ResetComparisonList();
    e.m_bModified = 0; // as if just loaded
}

// Widths are measured in the grid's own font and style, so the result depends on the platform
// style the test runs under. With a focus margin of 2 pixels, an item needs its text width plus 2
// * (2 + 1) = 6, so a 50-pixel text is reported in a 55-pixel column but not in one of 56.
QStringList CutCellTexts(const GridCtrl& grid) {
    QStringList cut;
    const QFontMetrics fm = grid.fontMetrics();
    QStyle* style = grid.style();
    // An item's text stands one pixel inside the focus frame's margin on
    // either side; a button's caption inside its frame and margins.
    const int itemMargin = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1);
    const int buttonMargin = 2 + 2 * (style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &grid) +
                                      style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &grid));
    for (int r = 1; r <= grid.Rows(); ++r) {
        if (grid.RowHidden(r)) continue;
        for (int c = 1; c <= grid.Cols(); ++c) {
            // A spanned area is measured once, at its anchor; the cells it covers are passed over.
            if (grid.ColHidden(c) || grid.SpanAnchor(r, c) != std::pair{r, c}) continue;
            const QString text = grid.CellText(r, c);
            const QModelIndex at = grid.model()->index(r - 1, c - 1);
            if (text.isEmpty() || at.data(GridModel::WrapRole).toBool()) continue;
            // Adds up the visible columns under the span. GridCtrl's own calls count from 1 and
            // the Qt view's from 0, hence c + k beside c - 1 + k.
            int has = 0;
            for (int k = 0; k < grid.columnSpan(r - 1, c - 1); ++k)
                if (!grid.ColHidden(c + k)) has += grid.columnWidth(c - 1 + k);
            const int needs =
                fm.horizontalAdvance(text) + (grid.IsCellButton(r, c) ? buttonMargin : itemMargin);
            if (needs > has)
                cut << QStringLiteral("%1,%2: %3 (needs %4 px, has %5)")
                           .arg(r)
                           .arg(c)
                           .arg(text)
                           .arg(needs)
                           .arg(has);
        }
    }
    return cut;
}

QStringList Texts(std::initializer_list<const char*> texts) {
    QStringList out;
    for (const char* t : texts)
        out << QString::fromUtf8(t);
    return out;
}

QStringList MismatchedNumberTexts(const QStringList& shown, const QStringList& expected) {
    // A number in the three-cell or exponent form: "-1,234.56789", "2.5e-7".
    static const QRegularExpression number(QStringLiteral("^-?[0-9,]+(\\.([0-9]*))?(e(-?[0-9]+))?$"));
    QStringList out;
    // Runs to the end of the longer list. A missing entry reads "(none)", which is not a number,
    // so a difference in length is reported rather than ignored.
    for (qsizetype i = 0; i < std::max(shown.size(), expected.size()); ++i) {
        const QString a = i < shown.size() ? shown[i] : QStringLiteral("(none)");
        const QString b = i < expected.size() ? expected[i] : QStringLiteral("(none)");
        if (a == b) continue;
        const QRegularExpressionMatch ma = number.match(a), mb = number.match(b);
        if (ma.hasMatch() && mb.hasMatch()) {
            double x = 0, y = 0;
            ParseReal(StdStr(a), x);
            ParseReal(StdStr(b), y);
            // The unit is that of the last digit written in the expected text: group 4 is the
            // exponent and group 2 the decimals. "1,234.57" gives 10^(0-2) = 0.01, so 1,234.56789
            // matches, being 0.00211 away with 0.005 allowed. "2.5e-7" gives 10^(-7-1) = 1e-8.
            // Without an exponent group 4 is empty and converts to 0.
            const double unit = std::pow(10.0, mb.captured(4).toDouble() - double(mb.captured(2).size()));
            // The small factor admits a value exactly half a unit away, such as 0.125 against
            // 0.13, whose difference may come out just above 0.005 in binary.
            if (std::fabs(x - y) <= 0.5 * unit * (1 + 1e-9)) continue;
        }
        out << QStringLiteral("%1: %2 vs %3").arg(i).arg(a, b);
    }
    return out;
}

// The results table is ended with its own Done command before the limits dialog's result is read,
// and it is skipped when Apply produced none.
bool RunAutomatedFitting(ScriptedUiServices& ui, CDataFullDoc& doc) {
    ui.QueueModal([](QDialog* d) {
        auto* dlg = dynamic_cast<CAutoFitLimitsDlg*>(d);
        if (!dlg) return IDCANCEL;
        dlg->SendDlgCommand(IDC_APPLY);
        if (dlg->m_pTable) dlg->m_pTable->SendDlgCommand(IDC_RESULT_DONE);
        return dlg->result();
    });
    return doc.OnCommand(DataCmd::AutomatedFitting);
}

// Columns 4, 5 and 6 of row 6 take the mantissa, marker and exponent. The blanks overwrite
// whatever marker and exponent the dialog proposed, which would otherwise scale the typed number.
void QueueRealEntry(ScriptedUiServices& ui, const QString& mantissa) {
    ui.QueueModal([mantissa](QDialog* d) {
        auto* dlg = dynamic_cast<CEnterValueDlg*>(d);
        if (!dlg) return IDCANCEL;
        dlg->Grid()->SetCellText(6, 4, mantissa);
        dlg->Grid()->SetCellText(6, 5, QStringLiteral(" "));
        dlg->Grid()->SetCellText(6, 6, QStringLiteral(" "));
        dlg->findChild<QPushButton*>(QStringLiteral("1"))->click();
        // A refused value leaves the dialog without an IDOK result; Cancel then ends it, so the
        // command under test can return.
        if (dlg->result() != IDOK) dlg->findChild<QPushButton*>(QStringLiteral("2"))->click();
        return dlg->result();
    });
}

// Differs from QueueRealEntry in that an integer has a single entry cell, so no marker or exponent
// needs blanking.
void QueueIntegerEntry(ScriptedUiServices& ui, const QString& text) {
    ui.QueueModal([text](QDialog* d) {
        auto* dlg = dynamic_cast<CEnterIntegerDlg*>(d);
        if (!dlg) return IDCANCEL;
        dlg->Grid()->SetCellText(6, 4, text);
        dlg->findChild<QPushButton*>(QStringLiteral("1"))->click();
        if (dlg->result() != IDOK) dlg->findChild<QPushButton*>(QStringLiteral("2"))->click();
        return dlg->result();
    });
}

// A failed check returns from Click alone; the calling test runs on unless it looks at
// QTest::currentTestFailed().
void Click(QWidget* dlg, int id) {
    auto* b = dlg->findChild<QAbstractButton*>(QString::number(id));
    QVERIFY2(b, qPrintable(QString::number(id)));
    QVERIFY2(b->isEnabled(), qPrintable(QString::number(id)));
    b->click();
}

// Each row must exist, since the item is used without a check. Selecting several rows needs a list
// whose selection mode allows it.
void SelectRows(QListWidget* list, std::initializer_list<int> rows) {
    list->clearSelection();
    for (int r : rows)
        list->item(r)->setSelected(true);
}

namespace {
// "-0", "-0.00", "-0.0e3": a zero written with a sign.
bool NegativeZero(const QString& text) {
    // Digits before the exponent must all be zeros, so "-0.05" does not match. Every part after
    // the sign is optional, so a lone "-" would match too and is excluded separately.
    static const QRegularExpression re(QStringLiteral("^-0*([.,]0*)?([eE].*)?$"));
    return re.match(text.trimmed()).hasMatch() && text.trimmed() != QStringLiteral("-");
}
} // namespace

void CheckChartLabels(ChartCtrl& chart, const char* name) {
    const QString where = QString::fromLatin1(name);
    for (int axis : {kAxisX, kAxisY, kAxisY2}) {
        const QStringList given = chart.AxisLabelsGiven(axis);
        const std::vector<ChartAxisLabel> drawn = chart.AxisLabelsDrawn(axis);
        const QString at = QStringLiteral("%1, axis %2: ").arg(where).arg(axis);
        if (given.isEmpty()) {
            QVERIFY2(drawn.empty(), qPrintable(at + QStringLiteral("labels nobody gave")));
            continue;
        }
        // Must come before the first label is read, as front() on an empty list is undefined.
        QVERIFY2(!drawn.empty(), qPrintable(at + QStringLiteral("no label written")));
        QVERIFY2(drawn.front().text == given.front(),
                 qPrintable(at + QStringLiteral("first label %1 not written").arg(given.front())));
        for (qsizetype i = 1; i < given.size(); ++i)
            QVERIFY2(given[i] != given[i - 1], qPrintable(at + QStringLiteral("%1 twice").arg(given[i])));
        // Thinned evenly: given[0], given[k], given[2k], ... and nothing
        // past the last of them left out.
        const qsizetype k = drawn.size() > 1 ? given.indexOf(drawn[1].text) : given.size();
        // k is the stride, read from where the second drawn label stands among the given ones. It
        // is -1 if that label was not given and 0 if it repeats the first. When a single label is
        // drawn, k is the number given.
        QVERIFY2(k > 0, qPrintable(at + QStringLiteral("a label not given")));
        for (size_t i = 0; i < drawn.size(); ++i)
            QVERIFY2(qsizetype(i) * k < given.size() && drawn[i].text == given[qsizetype(i) * k],
                     qPrintable(at + QStringLiteral("label %1 not at an even stride of %2").arg(i).arg(k)));
        // With 11 labels given and 0, 3, 6 and 9 drawn, k is 3 and 10 - 3 * 3 = 1 label follows
        // the last, which passes. Had drawing stopped at 6, 4 would follow and the check would
        // fail. A single drawn label passes, whatever the number given.
        QVERIFY2(given.size() - 1 - qsizetype(drawn.size() - 1) * k < k,
                 qPrintable(at + QStringLiteral("labels left out after %1").arg(drawn.back().text)));
        for (size_t i = 0; i < drawn.size(); ++i) {
            QVERIFY2(!NegativeZero(drawn[i].text), qPrintable(at + drawn[i].text));
            QVERIFY2(!drawn[i].text.trimmed().isEmpty(), qPrintable(at + QStringLiteral("a blank label")));
            if (i > 0)
                QVERIFY2(!LabelsOverlap(drawn[i - 1].rect, drawn[i].rect, axis == kAxisX),
                         qPrintable(at + drawn[i - 1].text + QStringLiteral(" touches ") + drawn[i].text));
        }
    }
    // However long the legend, the plot keeps most of the chart's width.
    const QRectF plot = chart.PlotArea();
    QVERIFY2(plot.width() >= 0.6 * chart.width(), qPrintable(QStringLiteral("%1: a plot %2 of %3 pixels wide")
                                                                 .arg(where)
                                                                 .arg(plot.width())
                                                                 .arg(chart.width())));
}

// findChildren returns descendants but not the window itself, so a window that is a chart is added
// separately, whatever its width. isVisibleTo leaves out charts on hidden pages yet works while
// the window itself is not shown. Child charts 100 pixels wide or less are not checked.
void CheckChartsIn(QWidget& w, const char* name) {
    std::vector<ChartCtrl*> charts;
    if (auto* c = qobject_cast<ChartCtrl*>(&w)) charts.push_back(c);
    for (ChartCtrl* c : w.findChildren<ChartCtrl*>())
        if (c->isVisibleTo(&w) && c->width() > 100) charts.push_back(c);
    for (ChartCtrl* c : charts) {
        CheckChartLabels(*c, name);
        if (QTest::currentTestFailed()) return;
    }
}

// No file is written when a chart check fails. The image format follows the suffix of name, and
// the folder must already exist, or the save fails the test.
void GrabWindow(QWidget& w, const char* name) {
    const QPixmap shot = w.grab();
    QVERIFY(!shot.isNull());
    CheckChartsIn(w, name);
    if (QTest::currentTestFailed()) return;
    const QByteArray dir = qgetenv("KV_SCREENSHOT_DIR");
    if (!dir.isEmpty()) QVERIFY(shot.save(QDir(QString::fromLocal8Bit(dir)).filePath(QLatin1String(name))));
}

void SaveDialogPicture(QDialog& d, const char* name) {
    // The charts are checked on every run, not only when pictures are kept:
    // a label lost at the window's size fails ctest too.
    const bool wasVisible = d.isVisible();
    // The dialog is shown and exposed first, so that its charts are checked at the size the layout
    // gives them.
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    CheckChartsIn(d, name);
    if (QTest::currentTestFailed()) return;
    const QByteArray dir = qgetenv("KV_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        QVERIFY(d.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QLatin1String(name))));
    if (!wasVisible) d.hide();
}

// The bounds come from a, so b must be at least as large. Channel differences are summed: 40 + 40
// + 16 = 96 is not counted, 97 is. Alpha is ignored.
int DifferentPixels(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                    std::abs(qBlue(p) - qBlue(q)) >
                96)
                ++n;
        }
    return n;
}

} // namespace kv::uitest
