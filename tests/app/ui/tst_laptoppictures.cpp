// Pictures of the program's windows as a user sees them on a laptop's
// screen, for a person to look at: the data-analysis window on every page in
// both modes for a data set of a few thousand values and one of 100,000
// large values, tiled and narrowed; the project list after a click; the
// moment, moment-comparison and Kruskal-Wallis tables beside their dialogs;
// the data summary, listing and fitted models of 100,000 values near 1e9.
// Taken only in a real X server with KV_LAPTOP_PICTURES naming the folder
// the pictures go to (tools/laptop-pictures.sh runs it under twm at each
// size); skipped otherwise.  Beside the pictures, notes.txt says for each
// what the window held (scroll offsets and the texts that must read whole).

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QTextStream>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "app/DataAnalysisRules.h"
#include "app/ProjectElement.h"
#include "app/ui/App.h"
#include "app/ui/CommandIds.h"
#include "app/ui/DataFullDoc.h"
#include "app/ui/DataFullForm.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ProgramDialogs.h"
#include "app/ui/ProjectDoc.h"
#include "app/ui/ProjectForm.h"
#include "applications/ui/ApplicationDialogs.h"
#include "applications/ui/ModelCharOptionsDlg.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "datatools/ui/DataSummaryDlgs.h"
#include "datatools/ui/DataToolDialogs.h"
#include "datatools/ui/HomogeneityTestsDlg.h"
#include "datatools/ui/ViewModifyDataDlgs.h"
#include "fitting/ui/ComparisonDialogs.h"
#include "fitting/ui/DistributionComparisonDlgs.h"
#include "fitting/ui/FittingDialogs.h"
#include "fitting/ui/ModelComparisonDlgs.h"
#include "fitting/ui/ModelDialogs.h"
#include "fitting/ui/ViewDeleteModelsDlg.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/TableDlg.h"
#include "platform/ui/Document.h"
#include "platform/ui/MDIChildWnd.h"
#include "platform/ui/ScriptedUiServices.h"
#include "simrep/ui/SimRepDialogs.h"
#include "tests/support/HangGuard.h"
#include "tests/support/UiTestKit.h"

using namespace kv;

namespace {

QString PictureDir() {
    return qEnvironmentVariable("KV_LAPTOP_PICTURES");
}

// n values of a right-skewed law (a gamma of shape 2) scaled to [low, high),
// the same every run.
std::unique_ptr<uCSample> MadeSample(int n, double low, double high, const char* name, unsigned seed) {
    std::mt19937_64 rng(seed);
    std::gamma_distribution<double> g(2.0, 1.0);
    std::vector<double> x(static_cast<size_t>(n));
    for (double& v : x)
        v = low + (high - low) * (1.0 - std::exp(-g(rng) / 4.0));
    auto s = std::make_unique<uCSample>(x.data(), n);
    s->m_strName = name;
    return s;
}

// n values of center + spread * N(0, 1), the same every run.
std::unique_ptr<uCSample> NormalSample(int n, double center, double spread, const char* name, unsigned seed) {
    std::mt19937_64 rng(seed);
    std::normal_distribution<double> z(0.0, 1.0);
    std::vector<double> x(static_cast<size_t>(n));
    for (double& v : x)
        v = center + spread * z(rng);
    auto s = std::make_unique<uCSample>(x.data(), n);
    s->m_strName = name;
    return s;
}

// Whether every column of a table window's grid holds its texts whole: the
// columns whose widest number text is cut, as "column: widest > width".
QString CutColumns(GridCtrl* g) {
    QString out;
    const int margin = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
    for (int c = 1; c <= g->Cols(); ++c) {
        int widest = 0;
        for (int r = 1; r <= std::min(g->Rows(), 2000); ++r)
            if (g->columnSpan(r - 1, c - 1) <= 1 && !g->CellText(r, c).trimmed().isEmpty() &&
                g->CellText(r, c).trimmed().front().isDigit())
                widest = std::max(widest, g->fontMetrics().horizontalAdvance(g->CellText(r, c)) + margin);
        if (widest > g->columnWidth(c - 1))
            out += QStringLiteral(" %1: %2 > %3").arg(c).arg(widest).arg(g->columnWidth(c - 1));
    }
    return out.isEmpty() ? QStringLiteral(" none") : out;
}

} // namespace

class TestLaptopPictures : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedUiServices> m_ui;
    QString m_dir;

    CKvanApp* app() { return CKvanApp::Instance(); }
    CMainFrame* frame() { return app()->MainFrame(); }
    CProjectForm* projectForm() { return qobject_cast<CProjectForm*>(app()->m_pProjectForm); }

    // A new element `name` holding sample, opened with Analyze, with
    // fitted models of the families given.
    CDataFullForm* OpenElement(const char* name, std::unique_ptr<uCSample> sample,
                               std::initializer_list<int> families) {
        auto* e = static_cast<CDataFullElement*>(
            projectForm()->CreateElement(ElementType::DataAnalysis, name, "made for the pictures"));
        e->m_pSample = std::move(sample);
        projectForm()->Grid()->SetActiveCell(ProjectDoc()->m_nElementCount, 1);
        projectForm()->AnalyzeElement();
        auto* d = dynamic_cast<CDataFullDoc*>(e->m_pDocument);
        if (!d || d->Views().empty()) return nullptr;
        if (families.size() > 0) {
            uitest::AddRankedModels(*e, families);
            d->UpdateAllViews(nullptr, DataHint::ModelsChanged);
        }
        auto* f = qobject_cast<CDataFullForm*>(d->Views().front());
        if (f && !QTest::qWaitForWindowExposed(f)) return nullptr;
        return f;
    }

    // A line of notes.txt for the picture `name`.
    void Note(const QString& name, const QString& text) {
        QFile file(QDir(m_dir).filePath(QStringLiteral("notes.txt")));
        if (!file.open(QIODevice::Append | QIODevice::Text)) return;
        QTextStream(&file) << name << ": " << text << '\n';
    }

    // What form shows: its scroll offsets, the status's first line, the
    // verdict and the suggestion of the page.
    static QString FormNote(CDataFullForm* f) {
        auto* scroll = qobject_cast<QScrollArea*>(f->GetParentFrame()->widget());
        QString out = QStringLiteral("window %1x%2, form %3x%4")
                          .arg(f->GetParentFrame()->width())
                          .arg(f->GetParentFrame()->height())
                          .arg(f->width())
                          .arg(f->height());
        if (scroll)
            out += QStringLiteral(", scrolled %1 across (of %2), %3 down (of %4)")
                       .arg(scroll->horizontalScrollBar()->value())
                       .arg(scroll->horizontalScrollBar()->maximum())
                       .arg(scroll->verticalScrollBar()->value())
                       .arg(scroll->verticalScrollBar()->maximum());
        for (int id : {DataCtl::Status, DataCtl::Evaluation2, DataCtl::Suggestion2, DataCtl::Evaluation3,
                       DataCtl::Suggestion3}) {
            const QWidget* c = f->Control(id);
            if (!c || !c->isVisibleTo(f)) continue;
            QString text = c->property("plainText").toString();
            if (text.isEmpty()) text = c->property("text").toString();
            out += QStringLiteral(" | %1: \"%2\"")
                       .arg(id)
                       .arg(text.replace(QLatin1Char('\n'), QLatin1String(" / ")));
        }
        return out;
    }

    // The whole screen once every window painted, as name.
    void Screen(const QString& name, const QString& note) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->repaint();
        QCoreApplication::processEvents();
        QScreen* s = QGuiApplication::primaryScreen();
        QVERIFY(s);
        QVERIFY2(s->grabWindow(0).save(QDir(m_dir).filePath(name)), qPrintable(name));
        Note(name, note);
    }

    // Shows dlg (run by the scripted service) as the modal dialog it is in
    // the program, active.
    static bool ShowActive(QDialog* dlg) {
        dlg->setWindowModality(Qt::ApplicationModal);
        dlg->show();
        if (!QTest::qWaitForWindowExposed(dlg)) return false;
        dlg->activateWindow();
        return QTest::qWaitForWindowActive(dlg);
    }

    // Every page of f in both modes, as the user turns them with clicks.
    void EveryPage(CDataFullForm* f, const QString& prefix) {
        static const char* const pages[] = {"data", "models", "comparisons", "applications"};
        for (const bool advanced : {false, true}) {
            QVERIFY(frame()->SendCommand(advanced ? cmd::ModeAdvanced : cmd::ModeStandard));
            for (int page = 0; page < DataPage::Count; ++page) {
                QTest::mouseClick(f->Tabs(), Qt::LeftButton, {}, f->Tabs()->tabRect(page).center());
                QTRY_COMPARE(f->m_nPage, page);
                const QString name = QStringLiteral("%1-%2-%3-%4.png")
                                         .arg(prefix)
                                         .arg(page)
                                         .arg(QLatin1String(pages[page]))
                                         .arg(QLatin1String(advanced ? "advanced" : "standard"));
                Screen(name, FormNote(f));
            }
        }
    }

    // The form f tiled with the other windows, on its comparisons page.
    void Tiled(CDataFullForm* f, const QString& name) {
        CMDIChildWnd* w = f->GetParentFrame();
        QVERIFY(frame()->SendCommand(cmd::WindowTile));
        w->ActivateFrame();
        f->OnTabClick(DataPage::Comparisons);
        QCoreApplication::processEvents();
        Screen(name, FormNote(f));
    }

private slots:
    void init() {
        m_dir = PictureDir();
        if (m_dir.isEmpty()) QSKIP("KV_LAPTOP_PICTURES names no folder");
        if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("the pictures need an X server");
        QVERIFY(QDir().mkpath(m_dir));
        m_ui = std::make_unique<ScriptedUiServices>();
        app()->m_bAdvancedMode = 0;
        RegisterProjectTemplates(*app());
        RegisterDataToolDialogs(ActivityDialogs());
        RegisterFittingDialogs(ActivityDialogs());
        RegisterModelDialogs(ActivityDialogs());
        RegisterComparisonDialogs(ActivityDialogs());
        RegisterApplicationDialogs(ActivityDialogs());
        RegisterSimRepDialogs(ActivityDialogs());
        QVERIFY(app()->InitInstance());
        m_ui->Advance(3000);
        app()->OnIdle(0);
        QVERIFY(QTest::qWaitForWindowExposed(frame()));
        // Framed by the window manager and whole in the screen's free area,
        // as the user first sees it, before any window opens inside it.
        QTRY_VERIFY(frame()->frameGeometry() != frame()->geometry());
        QTRY_VERIFY(frame()->screen()->availableGeometry().contains(frame()->frameGeometry()));
        // Its window area laid out inside it.
        const QWidget* area = frame()->MdiArea()->viewport();
        QTRY_VERIFY(frame()->screen()->availableGeometry().contains(
            QRect(area->mapToGlobal(QPoint(0, 0)), area->size())));
    }
    void cleanup() {
        if (!m_ui) return;
        app()->ExitInstance();
        m_ui.reset();
    }

    // The data-analysis window of 2,164 values and of 100,000 values from
    // 1e6 to 1e9, on every page in both modes, then tiled with the others.
    void dataAnalysisWindowEveryPage() {
        CDataFullForm* small = OpenElement("Counts2164", MadeSample(2164, 0.5, 60.0, "counts2164.txt", 7),
                                           {FamilyCode::Normal, FamilyCode::Weibull});
        QVERIFY(small);
        EveryPage(small, QStringLiteral("data2164"));
        CDataFullForm* large = OpenElement("Big100k", MadeSample(100000, 1e6, 1e9, "big100k.txt", 11),
                                           {FamilyCode::Normal, FamilyCode::Weibull});
        QVERIFY(large);
        QVERIFY(frame()->SendCommand(cmd::ModeStandard));
        EveryPage(large, QStringLiteral("data100k"));
        QVERIFY(OpenElement("Third", MadeSample(500, 10.0, 20.0, "third.txt", 3), {FamilyCode::Normal}));
        Tiled(large, QStringLiteral("tiled-data100k-comparisons.png"));
        // Narrowed by the user below the form's least width.
        large->GetParentFrame()->resize(large->minimumWidth() * 3 / 4, large->GetParentFrame()->height());
        large->OnTabClick(DataPage::Data);
        QCoreApplication::processEvents();
        Screen(QStringLiteral("narrowed-data100k-data.png"), FormNote(large));
    }

    // The project list after a click on its first row (the last made is the
    // third).
    void projectListAfterClick() {
        for (const char* n : {"First", "Second", "Third"})
            QVERIFY(OpenElement(n, MadeSample(300, 1.0, 9.0, "few.txt", 5), {}));
        CProjectForm* p = projectForm();
        p->GetParentFrame()->ActivateFrame();
        GridCtrl* list = p->Grid();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(0, 0)).center());
        QTRY_COMPARE(list->ActiveRow(), 1);
        Screen(QStringLiteral("project-list-after-click.png"),
               QStringLiteral("active row %1, selected rows %2")
                   .arg(list->ActiveRow())
                   .arg(list->selectionModel()->selectedRows().size()));
    }

    // Eight element windows of the three kinds opened one after another from
    // the project window (data analysis with fitted models, task time,
    // machine breakdown); the data-analysis ones on their Models page.
    void eightElementWindows() {
        const int kinds[] = {ElementType::DataAnalysis, ElementType::DataAnalysis, ElementType::DataAnalysis,
                             ElementType::TaskTime,     ElementType::Machine,      ElementType::DataAnalysis,
                             ElementType::TaskTime,     ElementType::Machine};
        QString note;
        int k = 0;
        for (const int kind : kinds) {
            const QString name = QStringLiteral("Element %1").arg(++k);
            CView* view = nullptr;
            if (kind == ElementType::DataAnalysis) {
                CDataFullForm* f =
                    OpenElement(qPrintable(name), MadeSample(400, 1.0, 9.0, "few.txt", unsigned(k)),
                                {FamilyCode::Normal, FamilyCode::Weibull, FamilyCode::Gamma});
                QVERIFY(f);
                f->OnTabClick(DataPage::Models);
                view = f;
            } else {
                QVERIFY(projectForm()->CreateElement(kind, name.toStdString(), "made for the pictures"));
                projectForm()->Grid()->SetActiveCell(ProjectDoc()->m_nElementCount, 1);
                projectForm()->AnalyzeElement();
                auto* d = dynamic_cast<CDocument*>(
                    ProjectDoc()->Element(ProjectDoc()->m_nElementCount - 1)->m_pDocument);
                QVERIFY(d && !d->Views().empty());
                view = d->Views().front();
            }
            const QMdiSubWindow* w = view->GetParentFrame();
            const auto* scroll = qobject_cast<const QScrollArea*>(w->widget());
            note +=
                QStringLiteral(
                    "\n  %1: window at %2,%3 %4x%5, form %6x%7 (least %8x%9), scrolls %10 across, %11 down")
                    .arg(w->windowTitle())
                    .arg(w->x())
                    .arg(w->y())
                    .arg(w->width())
                    .arg(w->height())
                    .arg(view->width())
                    .arg(view->height())
                    .arg(view->minimumSize().expandedTo(view->minimumSizeHint()).width())
                    .arg(view->minimumSize().expandedTo(view->minimumSizeHint()).height())
                    .arg(scroll ? scroll->horizontalScrollBar()->maximum() : -1)
                    .arg(scroll ? scroll->verticalScrollBar()->maximum() : -1);
        }
        QTest::qWait(50);
        Screen(QStringLiteral("eight-element-windows.png"),
               QStringLiteral("window area %1x%2")
                       .arg(frame()->MdiArea()->viewport()->width())
                       .arg(frame()->MdiArea()->viewport()->height()) +
                   note);
    }

    // The moment table, the moment-comparison table and two Kruskal-Wallis
    // tables, each beside its dialog, for data of 100,000 large values.
    void tablesBesideTheirDialogs() {
        app()->m_bAdvancedMode = 1;
        QVERIFY(OpenElement("Big100k", MadeSample(100000, 1e6, 1e9, "big100k.txt", 11),
                            {FamilyCode::Normal, FamilyCode::Weibull}));
        int shown = 0;
        const auto table = [&](QWidget* t, QWidget* dlg, const char* name) {
            QVERIFY(QTest::qWaitForWindowExposed(t));
            // Once the window manager framed the table and the dialog.
            QTRY_VERIFY(t->frameGeometry() != t->geometry() && dlg->frameGeometry() != dlg->geometry());
            Screen(QLatin1String(name), QStringLiteral("table at %1,%2 %3x%4, dialog at %5,%6 %7x%8")
                                            .arg(t->frameGeometry().x())
                                            .arg(t->frameGeometry().y())
                                            .arg(t->frameGeometry().width())
                                            .arg(t->frameGeometry().height())
                                            .arg(dlg->frameGeometry().x())
                                            .arg(dlg->frameGeometry().y())
                                            .arg(dlg->frameGeometry().width())
                                            .arg(dlg->frameGeometry().height()));
            ++shown;
        };
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CModelCharOptionsBaseDlg*>(d);
            if (!dlg || !ShowActive(dlg)) return int(IDCANCEL);
            dlg->ModelList()->SelectNumbers({1, 2});
            dlg->Radio(CModelCharOptionsBaseDlg::IDC_MOMENTS)->click();
            dlg->SendDlgCommand(kv::IDC_APPLY);
            if (dlg->m_pTable) table(dlg->m_pTable, dlg, "moment-table.png");
            return int(IDCANCEL);
        });
        QVERIFY(frame()->SendCommand(DataCmd::ModelCharacteristics));
        QCOMPARE(shown, 1);
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CAdditionalComparisonsDlg*>(d);
            if (!dlg || !ShowActive(dlg)) return int(IDCANCEL);
            uitest::Click(dlg, CAdditionalComparisonsDlg::IDC_MOMENTS);
            dlg->ModelList()->SelectNumbers({1, 2});
            dlg->SendDlgCommand(kv::IDC_APPLY);
            if (auto* t = dlg->findChild<CTableDlg*>()) table(t, dlg, "moment-comparison-table.png");
            return int(IDCANCEL);
        });
        QVERIFY(frame()->SendCommand(DataCmd::AdditionalComparisons));
        QCOMPARE(shown, 2);
        QVERIFY(OpenElement("Big60k", MadeSample(60000, 1e6, 1e9, "big60k.txt", 13), {}));
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = qobject_cast<CHomogeneityTestsDlg*>(d);
            if (!dlg || !ShowActive(dlg)) return int(IDCANCEL);
            auto* list = dlg->GetDlgItem<QListWidget>(CHomogeneityTestsDlg::IDC_DATA_SETS);
            if (!list || list->count() < 2) return int(IDCANCEL);
            list->item(0)->setSelected(true);
            list->item(1)->setSelected(true);
            for (const char* name : {"kruskal-wallis-first.png", "kruskal-wallis-second.png"}) {
                dlg->SendDlgCommand(kv::IDC_APPLY);
                if (!dlg->m_pTable) break;
                table(dlg->m_pTable, dlg, name);
            }
            return int(IDCANCEL);
        });
        QVERIFY(frame()->SendCommand(DataCmd::HomogeneityTests));
        QCOMPARE(shown, 4);
    }

    // The fitted models, the data summary and the listing of the values of
    // 100,000 values of 1e9 + N(0, 100), each beside its dialog.
    void largeMagnitudeTables() {
        MagnitudeTables("Billion", QStringLiteral("billion"),
                        NormalSample(100000, 1e9, 100.0, "billion.txt", 111));
    }

    // Values a hundred-millionth apart near 1e-9: every table must tell them
    // apart as it does the values near 1e9.
    void tinyMagnitudeTables() {
        MagnitudeTables("Nano", QStringLiteral("nano"), NormalSample(100000, 1e-9, 1e-16, "nano.txt", 112));
    }

    // The percentile table and the Relative-Discrepancies table of models
    // fitted to 200 values of 1e9 + N(0, 100), each beside its dialog: the
    // notes say which number columns are cut and how far the table's grid
    // scrolls sideways.
    void percentileAndDiscrepancyTables() {
        app()->m_bAdvancedMode = 1;
        CDataFullForm* f = OpenElement(
            "Billion200", NormalSample(200, 1e9, 100.0, "billion200.txt", 211),
            {FamilyCode::Normal, FamilyCode::Weibull, FamilyCode::Exponential, FamilyCode::Uniform});
        QVERIFY(f);
        const int models = int(f->Doc()->m_pElement->m_children.size());
        int shown = 0;
        const auto table = [&](CTableDlg* t, QWidget* dlg, const char* name) {
            QVERIFY(QTest::qWaitForWindowExposed(t));
            QTRY_VERIFY(t->frameGeometry() != t->geometry() && dlg->frameGeometry() != dlg->geometry());
            const QScrollBar* across = t->Grid()->horizontalScrollBar();
            Screen(QLatin1String(name),
                   QStringLiteral("table %1x%2; grid scrolls across %3 (of %4 wide); cut "
                                  "number columns:%5")
                       .arg(t->frameGeometry().width())
                       .arg(t->frameGeometry().height())
                       .arg(across->isVisible() ? across->maximum() : 0)
                       .arg(t->Grid()->viewport()->width())
                       .arg(CutColumns(t->Grid())));
            ++shown;
        };
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CModelCharOptionsBaseDlg*>(d);
            if (!dlg || !ShowActive(dlg)) return int(IDCANCEL);
            std::vector<int> all;
            for (int i = 1; i <= models; ++i)
                all.push_back(i);
            dlg->ModelList()->SelectNumbers(all);
            dlg->Radio(CModelCharOptionsBaseDlg::IDC_PERCENTILES)->click();
            dlg->SendDlgCommand(kv::IDC_APPLY);
            if (dlg->m_pTable) table(dlg->m_pTable, dlg, "billion200-percentile-table.png");
            return int(IDCANCEL);
        });
        QVERIFY(frame()->SendCommand(DataCmd::ModelCharacteristics));
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CProbabilityPlotsDlg*>(d);
            if (!dlg || !ShowActive(dlg)) return int(IDCANCEL);
            uitest::Click(dlg, CProbabilityPlotsDlg::IDC_TABLE);
            dlg->SendDlgCommand(kv::IDC_APPLY);
            if (dlg->m_pTable) table(dlg->m_pTable, dlg, "billion200-discrepancies-table.png");
            return int(IDCANCEL);
        });
        QVERIFY(frame()->SendCommand(DataCmd::ProbabilityPlots));
        QCOMPARE(shown, 2);
    }

private:
    void MagnitudeTables(const char* element, const QString& prefix, std::unique_ptr<uCSample> file) {
        CDataFullForm* f = OpenElement(
            element, std::move(file),
            {FamilyCode::Exponential, FamilyCode::Normal, FamilyCode::Uniform, FamilyCode::Weibull});
        QVERIFY(f);
        Note(prefix, QStringLiteral("%1 models fitted").arg(f->Doc()->m_pElement->m_children.size()));
        int shown = 0;
        const auto table = [&](CTableDlg* t, QWidget* dlg, const QString& name) {
            QVERIFY(QTest::qWaitForWindowExposed(t));
            QTRY_VERIFY(t->frameGeometry() != t->geometry() && dlg->frameGeometry() != dlg->geometry());
            Screen(name, QStringLiteral("table %1x%2; cut number columns:%3")
                             .arg(t->frameGeometry().width())
                             .arg(t->frameGeometry().height())
                             .arg(CutColumns(t->Grid())));
            ++shown;
        };
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CViewDeleteModelsDlg*>(d);
            if (!dlg || !ShowActive(dlg)) return int(IDCANCEL);
            uitest::Click(dlg, CViewDeleteModelsDlg::IDC_ACT_ALL);
            dlg->SendDlgCommand(kv::IDC_APPLY);
            if (dlg->m_pTable) table(dlg->m_pTable, dlg, prefix + QStringLiteral("-fitted-models.png"));
            return int(IDCANCEL);
        });
        QVERIFY(frame()->SendCommand(DataCmd::ViewDeleteModels));
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CDataSummaryStdDlg*>(d);
            if (!dlg || !ShowActive(dlg) || !dlg->m_pTable) return int(IDCANCEL);
            table(dlg->m_pTable, dlg, prefix + QStringLiteral("-data-summary.png"));
            return int(IDCANCEL);
        });
        QVERIFY(frame()->SendCommand(DataCmd::DataSummary));
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CViewModifyDataDlg*>(d);
            if (!dlg || !ShowActive(dlg)) return int(IDCANCEL);
            dlg->SendDlgCommand(kv::IDC_APPLY);
            if (dlg->m_pTable) table(dlg->m_pTable, dlg, prefix + QStringLiteral("-view-data.png"));
            return int(IDCANCEL);
        });
        QVERIFY(frame()->SendCommand(DataCmd::ViewModifyData));
        QCOMPARE(shown, 3);
    }
};

int main(int argc, char** argv) {
    // A window manager waiting for a window to be placed by hand would hold
    // the run: the guard fails it instead.
    HangGuard watchdog(300, "the laptop pictures (a window waiting to be placed by hand?)");
    CKvanApp app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    TestLaptopPictures t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_laptoppictures.moc"
