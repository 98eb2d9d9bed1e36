// Pictures of the program's windows as a user sees them on a laptop's
// screen, for a person to look at: the data-analysis window on every page in
// both modes for a data set of a few thousand values and one of 100,000
// large values, tiled and narrowed; the project list after a click; the
// moment, moment-comparison and Kruskal-Wallis tables beside their dialogs;
// the data summary, listing and fitted models of 100,000 values near 1e9;
// the calculators and percentile tables of two gamma models and the
// machine-breakdown dialog in days, their shown numbers written to
// checks.txt for tools/laptop-pictures-scipy.py to set beside SciPy's; the
// batch's results, eight element windows tiled and cascaded, the percentile
// calculator and the moment table beside their dialog, the task-time
// assumptions with 17-digit values, a scatter plot of 100,000 values
// resized (with its cost) and the Arena lines of several fitted models.
// Taken only in a real X server with KV_LAPTOP_PICTURES naming the folder
// the pictures go to (tools/laptop-pictures.sh runs it under twm at each
// size); skipped otherwise.  Beside the pictures, notes.txt says for each
// what the window held (scroll offsets and the texts that must read whole).

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTextStream>

#include <cmath>
#include <ctime>
#include <memory>
#include <random>
#include <vector>

#include "app/DataAnalysisRules.h"
#include "app/ElementActions.h"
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
#include "applications/ui/CalculatorDlgs.h"
#include "applications/ui/ModelCharOptionsDlg.h"
#include "batch/BatchSettings.h"
#include "batch/ui/BatchViewResultsDlg.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "datatools/ui/DataSummaryDlgs.h"
#include "datatools/ui/DataToolDialogs.h"
#include "datatools/ui/HomogeneityTestsDlg.h"
#include "datatools/ui/SequenceSummaryDlgs.h"
#include "datatools/ui/ViewModifyDataDlgs.h"
#include "fitting/ui/ComparisonDialogs.h"
#include "fitting/ui/DistributionComparisonDlgs.h"
#include "fitting/ui/FittingDialogs.h"
#include "fitting/ui/ModelComparisonDlgs.h"
#include "fitting/ui/ModelDialogs.h"
#include "fitting/ui/ViewDeleteModelsDlg.h"
#include "output/ui/ChartCtrl.h"
#include "output/ui/ChartDlg.h"
#include "output/ui/EnterValueDlg.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/TableDlg.h"
#include "platform/Profile.h"
#include "platform/ui/Document.h"
#include "platform/ui/MDIChildWnd.h"
#include "platform/ui/ScriptedUiServices.h"
#include "simrep/ui/ModelSimRepDlg.h"
#include "simrep/ui/SimRepDialogs.h"
#include "taskmachine/MachineRules.h"
#include "taskmachine/TaskTimeRules.h"
#include "taskmachine/ui/ActivityDoc.h"
#include "taskmachine/ui/ActivityForm.h"
#include "taskmachine/ui/MachineDlgs.h"
#include "taskmachine/ui/MachineDoc.h"
#include "taskmachine/ui/TaskTimeDlgs.h"
#include "tests/support/HangGuard.h"
#include "tests/support/SpecifiedModels.h"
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

// "x,y wxh" of a rectangle on the screen.
QString RectText(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Once the window manager framed w and its frame stood still over five looks
// in a row (a manager moves and resizes a window a moment after it shows).
bool Settled(QWidget* w) {
    if (!QTest::qWaitForWindowExposed(w)) return false;
    QRect last;
    int still = 0;
    return QTest::qWaitFor(
        [&] {
            const QRect now = w->frameGeometry();
            still = now == last && now != w->geometry() ? still + 1 : 0;
            last = now;
            return still >= 5;
        },
        10000);
}

// Whether r lies inside the free area of w's screen, as "inside" or what
// sticks out.
QString InsideScreen(const QWidget* w, const QRect& r) {
    const QRect area = w->screen()->availableGeometry();
    if (area.contains(r)) return QStringLiteral("inside the screen");
    return QStringLiteral("OUTSIDE the screen's free area %1 by left %2, top %3, right %4, bottom %5")
        .arg(RectText(area))
        .arg(std::max(0, area.left() - r.left()))
        .arg(std::max(0, area.top() - r.top()))
        .arg(std::max(0, r.right() - area.right()))
        .arg(std::max(0, r.bottom() - area.bottom()));
}

// The controls of dlg (buttons, lists, grids, boxes, fields) that r covers
// on the screen, each by its text or name and its place.
QString CoveredControls(const QWidget* dlg, const QRect& r) {
    QStringList out;
    for (const QWidget* c : dlg->findChildren<QWidget*>()) {
        // (Not the controls of a window opened from the dialog.)
        if (!c->isVisible() || c->window() != dlg) continue;
        const auto* button = qobject_cast<const QAbstractButton*>(c);
        if (!button && !qobject_cast<const QAbstractItemView*>(c) && !qobject_cast<const QComboBox*>(c) &&
            !qobject_cast<const QLineEdit*>(c))
            continue;
        const QRect g(c->mapToGlobal(QPoint(0, 0)), c->size());
        if (!g.intersects(r)) continue;
        QString name = button ? button->text() : c->objectName();
        if (name.isEmpty()) name = QLatin1String(c->metaObject()->className());
        out << QStringLiteral("\"%1\" at %2").arg(name, RectText(g));
    }
    // Its title bar, by which the user moves it.
    const QRect outer = dlg->frameGeometry();
    const QRect title(outer.topLeft(), QSize(outer.width(), dlg->geometry().top() - outer.top()));
    if (title.height() > 0 && title.intersects(r))
        out << QStringLiteral("ITS TITLE BAR at %1 (%2 px of its height)")
                   .arg(RectText(title))
                   .arg(title.intersected(r).height());
    return out.isEmpty() ? QStringLiteral("none") : out.join(QStringLiteral("; "));
}

// The texts of a grid's rows, a row a line, its cells between bars.
QString GridRows(const GridCtrl* g, int firstRow = 1, int lastRow = 1 << 30) {
    QString out;
    for (int r = firstRow; r <= std::min(g->Rows(), lastRow); ++r) {
        QStringList cells;
        for (int c = 1; c <= g->Cols(); ++c)
            cells << g->CellText(r, c);
        if (cells.join(QString()).trimmed().isEmpty()) continue;
        out += QStringLiteral("\n    row %1: %2").arg(r).arg(cells.join(QLatin1Char('|')));
    }
    return out;
}

// A number as the grid writes it, its cells joined: blanks and thousands
// separators dropped.
QString NumberText(QString t) {
    return t.remove(QLatin1Char(' ')).remove(QLatin1Char(','));
}

// The processor time of the whole program so far, in seconds.
double ProcessorSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The guard of the run, given each picture case its own time.
HangGuard* g_watchdog = nullptr;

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

    // Eight element windows of the three kinds opened one after another from
    // the project window (data analysis with fitted models, task time,
    // machine breakdown); the data-analysis ones on their Models page.  What
    // each window holds, a line each, into note.
    void OpenEightElementWindows(QString& note) {
        const int kinds[] = {ElementType::DataAnalysis, ElementType::DataAnalysis, ElementType::DataAnalysis,
                             ElementType::TaskTime,     ElementType::Machine,      ElementType::DataAnalysis,
                             ElementType::TaskTime,     ElementType::Machine};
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
    }

    // A line of checks.txt: a number shown in picture, for
    // tools/laptop-pictures-scipy.py to set beside SciPy's for the gamma
    // model it came from: kind ("cdf" at x, "ppf" at p), the model's
    // location, scale and shape and the point, each to 17 digits, then the
    // text as the window shows it.
    void Check(const QString& picture, const char* kind, const uCModel& m, double at, const QString& shown) {
        int n = 0;
        int status[kMaxParameters] = {};
        double v[kMaxParameters] = {};
        m.GetParameters(&n, status, v, 0);
        QFile file(QDir(m_dir).filePath(QStringLiteral("checks.txt")));
        if (!file.open(QIODevice::Append | QIODevice::Text)) return;
        QTextStream(&file) << picture << '\t' << kind << '\t' << QString::number(v[0], 'g', 17) << '\t'
                           << QString::number(v[1], 'g', 17) << '\t' << QString::number(v[2], 'g', 17) << '\t'
                           << QString::number(at, 'g', 17) << '\t' << shown << '\n';
    }

    // The model's name and its stored parameters to 17 digits.
    static QString ModelText(const uCModel& m) {
        int n = 0;
        int status[kMaxParameters] = {};
        double v[kMaxParameters] = {};
        m.GetParameters(&n, status, v, 0);
        QString out = QString::fromStdString(m.DisplayName()) + QStringLiteral(" (stored");
        for (int i = 0; i < n && i < kMaxParameters; ++i)
            out += QLatin1Char(' ') + QString::number(v[i], 'g', 17);
        return out + QLatin1Char(')');
    }

    // The calculators and the percentile table of model `index` (0-based) of
    // the active data-analysis window, each from its characteristics dialog
    // and beside it: the percentile calculator at each p of ps, the
    // probability calculator at each x of xs (typed as given), then the
    // percentile table of the model alone.  Pictures prefix-*.png; every
    // shown number in checks.txt.
    void CalculatorsAndTable(const QString& prefix, int index, const uCModel& model, const QStringList& ps,
                             const QStringList& xs) {
        app()->m_bAdvancedMode = 1;
        int shown = 0;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CModelCharOptionsBaseDlg*>(d);
            if (!dlg || !ShowActive(dlg) || !Settled(dlg)) return int(IDCANCEL);
            const auto calculator = [&](int radio, const QStringList& entries, const char* kind) {
                dlg->Radio(radio)->click();
                dlg->GetDlgItem<QComboBox>(CModelCharOptionsBaseDlg::IDC_CALC_MODEL)->setCurrentIndex(index);
                m_ui->QueueModal([&](QDialog* c) {
                    auto* calc = dynamic_cast<CCalculatorDlg*>(c);
                    if (!calc || !ShowActive(calc) || !Settled(calc)) return int(IDCANCEL);
                    GridCtrl* g = calc->Grid();
                    for (const QString& entry : entries) {
                        g->SetCellText(CCalculatorDlg::kEntryRow, 4, entry);
                        g->SetCellText(CCalculatorDlg::kEntryRow, 5, QStringLiteral("e"));
                        g->SetCellText(CCalculatorDlg::kEntryRow, 6, QStringLiteral("0"));
                        calc->SendDlgCommand(CCalculatorDlg::IDC_CALCULATE);
                        const int r = CCalculatorDlg::kResultRow;
                        const QString result = g->CellText(r, 4) + QLatin1Char('|') + g->CellText(r, 5) +
                                               QLatin1Char('|') + g->CellText(r, 6);
                        const QString name =
                            QStringLiteral("%1-%2-calculator-%3%4.png")
                                .arg(prefix)
                                .arg(QLatin1String(kind[0] == 'p' ? "percentile" : "probability"))
                                .arg(QLatin1String(kind[0] == 'p' ? "p" : "x"))
                                .arg(entry);
                        const QRect outer = calc->frameGeometry();
                        Screen(name,
                               QStringLiteral("%1; entry %2; result cells \"%3\"; calculator at %4, %5; "
                                              "dialog at %6; dialog controls it covers: %7; messages: %8;"
                                              " grid:%9")
                                   .arg(ModelText(model), entry, result, RectText(outer))
                                   .arg(InsideScreen(calc, outer), RectText(dlg->frameGeometry()),
                                        CoveredControls(dlg, outer),
                                        m_ui->MessageTexts().join(QStringLiteral(" / ")), GridRows(g)));
                        Check(name, kind[0] == 'p' ? "ppf" : "cdf", model, entry.toDouble(),
                              NumberText(g->CellText(r, 4) + g->CellText(r, 5) + g->CellText(r, 6)));
                        ++shown;
                    }
                    return int(IDCANCEL);
                });
                dlg->SendDlgCommand(kv::IDC_APPLY);
                dlg->activateWindow();
                static_cast<void>(QTest::qWaitForWindowActive(dlg));
            };
            calculator(CModelCharOptionsBaseDlg::IDC_PERCENTILE, ps, "percentile");
            calculator(CModelCharOptionsBaseDlg::IDC_PROBABILITY, xs, "cdf");
            dlg->ModelList()->SelectNumbers({index + 1});
            dlg->Radio(CModelCharOptionsBaseDlg::IDC_PERCENTILES)->click();
            dlg->SendDlgCommand(kv::IDC_APPLY);
            if (!dlg->m_pTable || !Settled(dlg->m_pTable)) return int(IDCANCEL);
            const GridCtrl* g = dlg->m_pTable->Grid();
            const QString name = prefix + QStringLiteral("-percentile-table.png");
            for (int r = 2; r <= g->Rows(); ++r) {
                bool percent = false;
                const double p =
                    QString(g->CellText(r, 1)).remove(QLatin1Char('%')).trimmed().toDouble(&percent);
                if (!percent) continue;
                QString value;
                for (int c = 2; c <= g->Cols(); ++c)
                    value += g->CellText(r, c);
                Check(name, "ppf", model, p / 100.0, NumberText(value));
            }
            const QRect outer = dlg->m_pTable->frameGeometry();
            Screen(name,
                   QStringLiteral("%1; table at %2, %3; dialog at %4; dialog controls it covers: %5; grid "
                                  "scrolls across %6, down %7; cut number columns:%8; grid:%9")
                       .arg(ModelText(model), RectText(outer), InsideScreen(dlg, outer),
                            RectText(dlg->frameGeometry()), CoveredControls(dlg, outer))
                       .arg(g->horizontalScrollBar()->maximum())
                       .arg(g->verticalScrollBar()->maximum())
                       .arg(CutColumns(const_cast<GridCtrl*>(g)), GridRows(g)));
            ++shown;
            return int(IDCANCEL);
        });
        QVERIFY(frame()->SendCommand(DataCmd::ModelCharacteristics));
        QCOMPARE(shown, int(ps.size() + xs.size()) + 1);
    }

    // Where the windows of the window area stand, back to front: each one's
    // place, whether another stands on its place, how much of its title bar
    // the windows over it leave in view (a strip under more than half its
    // height counts as covered), and which windows stand over the project
    // list.
    QString WindowAreaNote() {
        const QList<QMdiSubWindow*> stack = frame()->MdiArea()->subWindowList(QMdiArea::StackingOrder);
        const QWidget* viewport = frame()->MdiArea()->viewport();
        QString out = QStringLiteral("window area %1x%2, back to front:")
                          .arg(viewport->width())
                          .arg(viewport->height());
        const QRect room(QPoint(0, 0), viewport->size());
        for (qsizetype i = 0; i < stack.size(); ++i) {
            const QRect r = stack[i]->geometry();
            const int titleBar =
                stack[i]->widget() ? stack[i]->widget()->mapTo(stack[i], QPoint(0, 0)).y() : 20;
            const QRect title(r.topLeft(), QSize(r.width(), titleBar));
            std::vector<bool> seen(size_t(std::max(0, title.width())), true);
            QStringList on;
            for (qsizetype j = 0; j < stack.size(); ++j) {
                if (j == i) continue;
                if (stack[j]->geometry().topLeft() == r.topLeft()) on << stack[j]->windowTitle();
                if (j < i) continue;
                const QRect under = stack[j]->geometry().intersected(title);
                if (under.isEmpty() || under.height() * 2 <= titleBar) continue;
                for (int x = under.left(); x <= under.right(); ++x)
                    seen[size_t(x - title.left())] = false;
            }
            out +=
                QStringLiteral("\n  %1: at %2%3; %4 of %5 px of its title bar in view%6")
                    .arg(stack[i]->windowTitle(), RectText(r),
                         room.contains(r) ? QString() : QStringLiteral(" (OUTSIDE the window area)"))
                    .arg(std::count(seen.begin(), seen.end(), true))
                    .arg(title.width())
                    .arg(on.isEmpty() ? QString()
                                      : QStringLiteral("; SAME PLACE as ") + on.join(QStringLiteral(", ")));
        }
        const GridCtrl* list = projectForm()->Grid();
        const QRect listRect(list->mapTo(viewport, QPoint(0, 0)), list->size());
        QStringList over;
        for (qsizetype i = stack.indexOf(projectForm()->GetParentFrame()) + 1; i > 0 && i < stack.size(); ++i)
            if (stack[i]->geometry().intersects(listRect)) over << stack[i]->windowTitle();
        out += QStringLiteral("\n  the project list at %1, under: %2")
                   .arg(RectText(listRect),
                        over.isEmpty() ? QStringLiteral("nothing") : over.join(QStringLiteral(", ")));
        return out;
    }

    // Once the windows of the window area stood still over five looks.
    void WindowAreaSettled() {
        QList<QRect> last;
        int still = 0;
        static_cast<void>(QTest::qWaitFor(
            [&] {
                QList<QRect> now;
                for (const QMdiSubWindow* w : frame()->MdiArea()->subWindowList())
                    now << w->geometry();
                still = now == last ? still + 1 : 0;
                last = now;
                return still >= 5;
            },
            10000));
    }

private slots:
    void init() {
        if (g_watchdog)
            g_watchdog->Restart(std::string(QTest::currentTestFunction()) +
                                " (a window waiting to be placed by hand?)");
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
        RegisterTaskTimeDialogs(TaskTimeDialogs());
        RegisterMachineDialogs(MachineDialogs());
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
        QString note;
        OpenEightElementWindows(note);
        if (QTest::currentTestFailed()) return;
        WindowAreaSettled();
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

    // The calculators and the percentile table of a Gamma(E) fitted to 200
    // values of 1e9 + N(0, 300): the location near 1e9 beside a scale of a
    // few hundred, each shown number in checks.txt for SciPy.
    void billionGammaTrueDigits() {
        CDataFullForm* f =
            OpenElement("Gamma200", NormalSample(200, 1e9, 300.0, "gamma200.txt", 121), {FamilyCode::Gamma});
        QVERIFY(f);
        const CDataFullElement& e = *f->Doc()->m_pElement;
        QVERIFY(!e.m_children.empty());
        Note(QStringLiteral("gamma-e"),
             ModelText(*e.m_children[0]) + QStringLiteral("; data from %1 to %2")
                                               .arg(e.m_pSample->m_min, 0, 'g', 17)
                                               .arg(e.m_pSample->m_max, 0, 'g', 17));
        CalculatorsAndTable(QStringLiteral("gamma-e"), 0, *e.m_children[0],
                            {QStringLiteral("0.95"), QStringLiteral("0.999"), QStringLiteral("0.001")},
                            {QStringLiteral("1000000000"), QStringLiteral("1000000300")});
    }

    // The same of a Gamma(0, 1, 3.5) given beside a data set: F(7) and the
    // percentiles at 0.95 and 0.001.
    void gammaThreeAndAHalfTrueDigits() {
        CDataFullForm* f = OpenElement("Gamma35", MadeSample(200, 0.5, 15.0, "gamma35.txt", 35), {});
        QVERIFY(f);
        CDataFullElement& e = *f->Doc()->m_pElement;
        e.AddModel(testmodels::SpecifiedModel(FamilyCode::Gamma, {0.0, 1.0, 3.5}));
        e.m_nSelectedModel = 0;
        e.ResetComparisonList();
        f->Doc()->UpdateAllViews(nullptr, DataHint::ModelsChanged);
        CalculatorsAndTable(QStringLiteral("gamma-3.5"), 0, *e.m_children[0],
                            {QStringLiteral("0.95"), QStringLiteral("0.001")}, {QStringLiteral("7")});
    }

    // The machine-breakdown dialog of a model typed in minutes, switched to
    // Days: the times are a third and a twelfth of a day.
    void machineDialogInDaysTrueDigits() {
        auto* e = static_cast<CMachineElement*>(
            projectForm()->CreateElement(ElementType::Machine, "Kiln", "made for the pictures"));
        QVERIFY(e);
        MachineModelValues v;
        v.m_nTimeUnit = 2; // minutes
        v.m_nTimeFrame = 1;
        v.m_efficiency = 0.9;
        v.m_meanDowntime = 480.0;
        v.m_meanDowns = 0.1;
        v.m_meanBusyTime = 4320.0;
        v.m_minDowntime = 120.0;
        AddModel(*e, v);
        projectForm()->Grid()->SetActiveCell(ProjectDoc()->m_nElementCount, 1);
        projectForm()->AnalyzeElement();
        auto* d = dynamic_cast<CMachineDoc*>(e->m_pDocument);
        QVERIFY(d && !d->Views().empty());
        auto* form = qobject_cast<CMachineForm*>(d->Views().front());
        QVERIFY(form && QTest::qWaitForWindowExposed(form));
        bool shown = false;
        m_ui->QueueModal([&](QDialog* q) {
            auto* s = dynamic_cast<CMachineBreakdownModelDlg*>(q);
            if (!s || !ShowActive(s) || !Settled(s)) return int(IDCANCEL);
            const QRect before = s->frameGeometry();
            auto* unit = s->GetDlgItem<QComboBox>(CMachineBreakdownModelDlg::IDC_UNIT);
            unit->setCurrentIndex(0);
            emit unit->activated(0);
            static_cast<void>(Settled(s));
            const QRect outer = s->frameGeometry();
            Screen(QStringLiteral("machine-dialog-days.png"),
                   QStringLiteral("unit \"%1\"; dialog at %2 before, at %3 after, %4; grid:%5 (true: minimum "
                                  "downtime 120/1440 = 0.083333333333333333, mean downtime 480/1440 = "
                                  "0.33333333333333333, mean busy time 4320/1440 = 3)")
                       .arg(unit->currentText(), RectText(before), RectText(outer), InsideScreen(s, outer),
                            GridRows(s->Grid())));
            shown = true;
            s->SendDlgCommand(kv::IDC_DONE);
            return s->result();
        });
        static_cast<QPushButton*>(form->Control(MachineCtl::SpecifyModel))->click();
        QVERIFY(shown);
    }

    // Batch Mode > Perform Analyses on ten data sets of heavy and light
    // tails, some below zero, so that the fits leave families out: the
    // results window it opens on, and scrolled to its right end where it
    // scrolls sideways.
    void batchResultsWithFamiliesLeftOutRoadEleven() {
        std::mt19937_64 rng(123);
        std::uniform_real_distribution<double> u(0.0, 1.0);
        std::normal_distribution<double> z(0.0, 1.0);
        for (int k = 0; k < 10; ++k) {
            auto* e = static_cast<CDataFullElement*>(projectForm()->CreateElement(
                ElementType::DataAnalysis, QStringLiteral("Set %1").arg(k + 1).toStdString(), "batch"));
            QVERIFY(e);
            std::vector<double> x(300);
            const double tail = 1.2 + 0.4 * k; // a Pareto's shape
            for (double& value : x)
                value = k == 9       ? 1e9 + 100.0 * z(rng) // the longest lines of a representation
                        : k % 3 == 2 ? 50.0 * (k - 5) + 10.0 * z(rng)
                                     : 2.0 * std::pow(1.0 - u(rng), -1.0 / tail);
            QVERIFY(ReplaceDataSet(*e, x, e->m_strName, WholeNumbers::Real).Ok());
        }
        bool shown = false;
        QString name = QStringLiteral("batch-results");
        const auto results = [&](QDialog* q) {
            auto* d = dynamic_cast<CBatchViewResultsDlg*>(q);
            if (!d || !ShowActive(d) || !Settled(d)) return int(IDOK);
            const GridCtrl* g = d->Grid();
            int models = 0, leftOut = 0;
            QStringList offView;
            for (int r = 1; r <= g->Rows(); ++r) {
                const QString evaluation = g->CellText(r, 5).trimmed();
                if (evaluation == QStringLiteral("Good") || evaluation == QStringLiteral("Bad") ||
                    evaluation == QStringLiteral("Indeterminate")) {
                    ++models;
                    for (int c = 1; c <= g->Cols(); ++c)
                        if (!g->CellText(r, c).trimmed().isEmpty() &&
                            (g->columnViewportPosition(c - 1) < 0 ||
                             g->columnViewportPosition(c - 1) + g->columnWidth(c - 1) >
                                 g->viewport()->width()))
                            offView << QStringLiteral("row %1 col %2 \"%3\"")
                                           .arg(r)
                                           .arg(c)
                                           .arg(g->CellText(r, c).trimmed());
                }
                for (int c = 1; c <= g->Cols(); ++c)
                    if (g->CellText(r, c).contains(QStringLiteral("left out"), Qt::CaseInsensitive))
                        ++leftOut;
            }
            QString columns;
            for (int c = 1; c <= g->Cols(); ++c)
                columns += QStringLiteral(" %1:%2+%3")
                               .arg(c)
                               .arg(g->columnViewportPosition(c - 1))
                               .arg(g->columnWidth(c - 1));
            const QRect outer = d->frameGeometry();
            const QString note =
                QStringLiteral(
                    "window at %1, %2; grid viewport %3 px wide, scrolls across %4; columns (x+width):%5; "
                    "%6 model rows, %7 cells saying \"left out\"; model cells out of view: %8")
                    .arg(RectText(outer), InsideScreen(d, outer))
                    .arg(g->viewport()->width())
                    .arg(g->horizontalScrollBar()->maximum())
                    .arg(columns)
                    .arg(models)
                    .arg(leftOut)
                    .arg(offView.isEmpty() ? QStringLiteral("none")
                                           : offView.mid(0, 12).join(QStringLiteral(", ")));
            const QStringList cut = uitest::CutCellTexts(*g);
            Screen(name + QStringLiteral(".png"),
                   note + QStringLiteral("; cut cells: %1")
                              .arg(cut.isEmpty() ? QStringLiteral("none")
                                                 : cut.mid(0, 12).join(QStringLiteral("; "))));
            if (g->horizontalScrollBar()->maximum() > 0) {
                g->horizontalScrollBar()->setValue(g->horizontalScrollBar()->maximum());
                QCoreApplication::processEvents();
                Screen(name + QStringLiteral("-scrolled-right.png"),
                       QStringLiteral("scrolled %1 across; column 3 (the model) at %2")
                           .arg(g->horizontalScrollBar()->value())
                           .arg(g->columnViewportPosition(2)));
            }
            // The last data set (values near 1e9) at the top of the view.
            for (int r = 1; r <= g->Rows(); ++r)
                if (g->CellText(r, 3).trimmed() == QStringLiteral("Set 10")) {
                    g->horizontalScrollBar()->setValue(0);
                    QScrollBar* down = g->verticalScrollBar();
                    down->setValue(g->verticalScrollMode() == QAbstractItemView::ScrollPerItem
                                       ? r - 1
                                       : down->value() + g->rowViewportPosition(r - 1));
                    QCoreApplication::processEvents();
                    Screen(name + QStringLiteral("-set-10.png"), GridRows(g, r, r + 12));
                    break;
                }
            shown = true;
            d->SendDlgCommand(IDOK);
            return d->result() ? d->result() : int(IDOK);
        };
        m_ui->QueueModal(results);
        QVERIFY(frame()->SendCommand(cmd::BatchPerform));
        QVERIFY2(shown, qPrintable(m_ui->MessageTexts().join(QStringLiteral(" / "))));
        // Reviewed again with each model's Arena line (Arena the default
        // package).
        QVERIFY(AppProfile().WriteString("SIMULATION_SOFTWARE", "SIMULATION_DEFAULT", "1"));
        ProgramBatchSettings().m_bBatchShowRepresentation = 1;
        shown = false;
        name = QStringLiteral("batch-results-arena");
        m_ui->QueueModal(results);
        QVERIFY(frame()->SendCommand(cmd::BatchReview));
        ProgramBatchSettings().m_bBatchShowRepresentation = 0;
        QVERIFY2(shown, qPrintable(m_ui->MessageTexts().join(QStringLiteral(" / "))));
    }

    // Window > Tile, then Window > Cascade, of the eight element windows and
    // the project window.
    void eightWindowsTiledAndCascadedRoadEleven() {
        QString opened;
        OpenEightElementWindows(opened);
        if (QTest::currentTestFailed()) return;
        for (const int command : {cmd::WindowTile, cmd::WindowCascade}) {
            QVERIFY(frame()->SendCommand(command));
            WindowAreaSettled();
            Screen(QLatin1String(command == cmd::WindowTile ? "eight-tiled.png" : "eight-cascaded.png"),
                   WindowAreaNote());
        }
    }

    // The percentile calculator of a two-model data set beside its
    // characteristics dialog, then the moment table of both models beside
    // the same dialog.
    void percentileCalculatorAndMomentTableRoadEleven() {
        app()->m_bAdvancedMode = 1;
        QVERIFY(OpenElement("Fires", MadeSample(500, 1.0, 60.0, "fires.txt", 17),
                            {FamilyCode::Normal, FamilyCode::Weibull}));
        int shown = 0;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CModelCharOptionsBaseDlg*>(d);
            if (!dlg || !ShowActive(dlg) || !Settled(dlg)) return int(IDCANCEL);
            dlg->Radio(CModelCharOptionsBaseDlg::IDC_PERCENTILE)->click();
            dlg->GetDlgItem<QComboBox>(CModelCharOptionsBaseDlg::IDC_CALC_MODEL)->setCurrentIndex(0);
            m_ui->QueueModal([&](QDialog* c) {
                if (!ShowActive(c) || !Settled(c)) return int(IDCANCEL);
                const QRect outer = c->frameGeometry();
                Screen(QStringLiteral("percentile-calculator-beside-dialog.png"),
                       QStringLiteral("calculator at %1, %2; dialog at %3; dialog controls it covers: %4")
                           .arg(RectText(outer), InsideScreen(c, outer), RectText(dlg->frameGeometry()),
                                CoveredControls(dlg, outer)));
                ++shown;
                return int(IDCANCEL);
            });
            dlg->SendDlgCommand(kv::IDC_APPLY);
            dlg->activateWindow();
            static_cast<void>(QTest::qWaitForWindowActive(dlg));
            dlg->ModelList()->SelectNumbers({1, 2});
            dlg->Radio(CModelCharOptionsBaseDlg::IDC_MOMENTS)->click();
            dlg->SendDlgCommand(kv::IDC_APPLY);
            if (!dlg->m_pTable || !Settled(dlg->m_pTable)) return int(IDCANCEL);
            CTableDlg* t = dlg->m_pTable;
            const QRect outer = t->frameGeometry();
            Screen(QStringLiteral("moment-table-beside-dialog.png"),
                   QStringLiteral(
                       "table at %1, %2, whole content %3x%4; dialog at %5; dialog controls it covers: "
                       "%6; grid scrolls across %7 (viewport %8 wide); cut number columns:%9")
                       .arg(RectText(outer), InsideScreen(t, outer))
                       .arg(t->WholeContentSize().width())
                       .arg(t->WholeContentSize().height())
                       .arg(RectText(dlg->frameGeometry()), CoveredControls(dlg, outer))
                       .arg(t->Grid()->horizontalScrollBar()->maximum())
                       .arg(t->Grid()->viewport()->width())
                       .arg(CutColumns(t->Grid())));
            ++shown;
            return int(IDCANCEL);
        });
        QVERIFY(frame()->SendCommand(DataCmd::ModelCharacteristics));
        QCOMPARE(shown, 2);
    }

    // "Assumptions for Task Time" from a task-time element's Specify ->
    // Create, with a value of 17 digits typed into each of its three rows
    // through the rows' buttons.
    void taskTimeAssumptionsSeventeenDigitsRoadEleven() {
        auto* e = static_cast<CActivityElement*>(
            projectForm()->CreateElement(ElementType::TaskTime, "Welding", "made for the pictures"));
        QVERIFY(e);
        projectForm()->Grid()->SetActiveCell(ProjectDoc()->m_nElementCount, 1);
        projectForm()->AnalyzeElement();
        auto* d = dynamic_cast<CActivityDoc*>(e->m_pDocument);
        QVERIFY(d && !d->Views().empty());
        auto* form = qobject_cast<CActivityForm*>(d->Views().front());
        QVERIFY(form && QTest::qWaitForWindowExposed(form));
        bool shown = false;
        m_ui->QueueModal([&](QDialog* q) {
            auto* models = dynamic_cast<CTaskTimeModelDlg*>(q);
            if (!models || !ShowActive(models) || !Settled(models)) return int(IDCANCEL);
            m_ui->QueueModal([&](QDialog* a) {
                auto* dlg = dynamic_cast<CTaskTimeAssumptionsDlg*>(a);
                if (!dlg || !ShowActive(dlg) || !Settled(dlg)) return int(IDCANCEL);
                const QRect before = dlg->frameGeometry();
                const QString typed[] = {QStringLiteral("1234567890.1234567"),
                                         QStringLiteral("1234567891.2345678"),
                                         QStringLiteral("1234567899.8765432")};
                // The largest first: each row takes values only above the one
                // before it and below the one after it.
                for (int row = 2; row >= 0; --row) {
                    m_ui->QueueModal([&, row](QDialog* v) {
                        auto* entry = dynamic_cast<CEnterValueDlg*>(v);
                        if (!entry) return int(IDCANCEL);
                        entry->Grid()->SetCellText(6, 4, typed[row]);
                        entry->Grid()->SetCellText(6, 5, QStringLiteral(" "));
                        entry->Grid()->SetCellText(6, 6, QStringLiteral(" "));
                        entry->findChild<QPushButton*>(QStringLiteral("1"))->click();
                        return entry->result();
                    });
                    emit dlg->Grid()->ButtonClicked(CTaskTimeAssumptionsDlg::kButtonCol,
                                                    CTaskTimeAssumptionsDlg::kFirstRow + row);
                }
                static_cast<void>(Settled(dlg));
                const QRect outer = dlg->frameGeometry();
                QStringList buttons;
                for (const QAbstractButton* b : dlg->findChildren<QAbstractButton*>()) {
                    const QRect g(b->mapToGlobal(QPoint(0, 0)), b->size());
                    if (b->isVisible() && !b->text().isEmpty() &&
                        !dlg->screen()->availableGeometry().contains(g))
                        buttons << QStringLiteral("\"%1\" at %2").arg(b->text(), RectText(g));
                }
                Screen(
                    QStringLiteral("task-time-assumptions-17-digits.png"),
                    QStringLiteral("typed %1, %2, %3; dialog at %4 before, at %5 after, %6; buttons past the "
                                   "screen: %7; messages: %8; grid:%9")
                            .arg(typed[0], typed[1], typed[2], RectText(before), RectText(outer),
                                 InsideScreen(dlg, outer),
                                 buttons.isEmpty() ? QStringLiteral("none")
                                                   : buttons.join(QStringLiteral(", ")),
                                 m_ui->MessageTexts().join(QStringLiteral(" / ")))
                            .arg(GridRows(dlg->Grid())) +
                        QStringLiteral("; the models dialog at %1, its controls the assumptions cover: %2")
                            .arg(RectText(models->frameGeometry()), CoveredControls(models, outer)));
                shown = true;
                dlg->hide();
                return int(IDCANCEL);
            });
            models->SendDlgCommand(CTaskTimeModelDlg::IDC_CREATE);
            models->SendDlgCommand(kv::IDC_DONE);
            return models->result() ? models->result() : int(IDOK);
        });
        static_cast<QPushButton*>(form->Control(TaskTimeCtl::SpecifyModel))->click();
        QVERIFY(shown);
    }

    // The scatter plot of 100,000 values (Additional Summaries), then its
    // window resized by the user three times: the processor and wall time
    // from each resize to the chart's next paint in the notes.
    void scatterPlotResizedRoadEleven() {
        QVERIFY(OpenElement("Scatter100k", MadeSample(100000, 1e6, 1e9, "scatter100k.txt", 19), {}));
        bool shown = false;
        m_ui->QueueModal([&](QDialog* q) {
            auto* dlg = dynamic_cast<CSequenceOptionsDlg*>(q);
            if (!dlg || !ShowActive(dlg) || !Settled(dlg)) {
                qWarning("no sequence options dialog shown: %s", q->metaObject()->className());
                return int(IDCANCEL);
            }
            dlg->Radio(CSequenceOptionsDlg::IDC_SCATTER)->click();
            QElapsedTimer wall;
            wall.start();
            const double cpu0 = ProcessorSeconds();
            dlg->SendDlgCommand(kv::IDC_APPLY);
            CChartDlg* chart = dlg->m_pChart;
            if (!chart || !Settled(chart)) {
                qWarning("no scatter plot shown (%s)", chart ? "not settled" : "none");
                return int(IDCANCEL);
            }
            QString note =
                QStringLiteral(
                    "%1 points; opened and framed in %2 s wall, %3 s processor; chart window at %4")
                    .arg(chart->Data().PointCount())
                    .arg(double(wall.elapsed()) / 1000.0, 0, 'f', 3)
                    .arg(ProcessorSeconds() - cpu0, 0, 'f', 3)
                    .arg(RectText(chart->frameGeometry()));
            const QRect area = chart->screen()->availableGeometry();
            const QSize start = chart->size();
            const QSize sizes[] = {QSize(start.width() * 3 / 4, start.height() * 3 / 4),
                                   QSize(std::min(area.width() - 40, start.width() * 5 / 4),
                                         std::min(area.height() - 60, start.height() * 5 / 4)),
                                   start};
            for (const QSize& to : sizes) {
                QSignalSpy painted(chart->Chart(), &ChartCtrl::Painted);
                wall.restart();
                const double cpu = ProcessorSeconds();
                chart->resize(to);
                const bool done =
                    QTest::qWaitFor([&] { return chart->size() == to && painted.count() > 0; }, 30000);
                note += QStringLiteral("; resized to %1x%2%3 in %4 s wall, %5 s processor")
                            .arg(to.width())
                            .arg(to.height())
                            .arg(done ? QString() : QStringLiteral(" (NOT done)"))
                            .arg(double(wall.elapsed()) / 1000.0, 0, 'f', 3)
                            .arg(ProcessorSeconds() - cpu, 0, 'f', 3);
                if (&to == &sizes[0]) {
                    static_cast<void>(Settled(chart));
                    Screen(QStringLiteral("scatter-100k-smaller.png"), RectText(chart->frameGeometry()));
                }
            }
            static_cast<void>(Settled(chart));
            Screen(QStringLiteral("scatter-100k-resized.png"), note);
            shown = true;
            return int(IDCANCEL);
        });
        QVERIFY(frame()->SendCommand(DataCmd::AdditionalSummaries));
        QVERIFY(shown);
    }

    // The Arena representation of models fitted to 200 values of 1e9 +
    // N(0, 100), the families of the longest lines among them, one window
    // each from the same dialog: each line's cell against the width of its
    // text, and what each window covers of the dialog.
    void arenaLinesOfFittedModelsRoadEleven() {
        ArenaLines("Arena200", NormalSample(200, 1e9, 100.0, "arena200.txt", 212),
                   {FamilyCode::Gamma, FamilyCode::JohnsonSB, FamilyCode::LogLogistic, FamilyCode::PearsonVI,
                    FamilyCode::ExponentialPower, FamilyCode::StudentT, FamilyCode::InverseGaussian,
                    FamilyCode::Logistic},
                   QStringLiteral("arena-model"));
        // Below zero, where the families of a real line fit.
        ArenaLines(
            "ArenaBelow", NormalSample(200, -123456.789, 3.0, "arenabelow.txt", 213),
            {FamilyCode::ExponentialPower, FamilyCode::StudentT, FamilyCode::JohnsonSU, FamilyCode::Error},
            QStringLiteral("arena-below-zero-model"));
    }

private:
    // The Arena representation of each model of families fitted to sample,
    // from one simulation-representation dialog: pictures prefix-n.png.
    void ArenaLines(const char* element, std::unique_ptr<uCSample> sample,
                    std::initializer_list<int> families, const QString& prefix) {
        CDataFullForm* f = OpenElement(element, std::move(sample), families);
        QVERIFY(f);
        const int models = int(f->Doc()->m_pElement->m_children.size());
        int shown = 0;
        m_ui->QueueModal([&](QDialog* q) {
            auto* dlg = dynamic_cast<CModelSimRepOptionsDlg*>(q);
            if (!dlg || !ShowActive(dlg) || !Settled(dlg)) return int(IDCANCEL);
            const int arena = dlg->SoftwareList()->findText(QStringLiteral("Arena"));
            if (arena < 0) return int(IDCANCEL);
            dlg->SoftwareList()->setCurrentIndex(arena);
            for (int i = 0; i < models; ++i) {
                dlg->ModelList()->setCurrentIndex(i);
                if (!dlg->OnApply() || !dlg->m_pTable || !Settled(dlg->m_pTable)) continue;
                const GridCtrl* g = dlg->m_pTable->Grid();
                const QStringList cut = uitest::CutCellTexts(*g);
                const QRect outer = dlg->m_pTable->frameGeometry();
                Screen(QStringLiteral("%1-%2.png").arg(prefix).arg(i + 1),
                       QStringLiteral(
                           "%1; table at %2, %3; grid viewport %4 px wide, scrolls across %5; columns:%6; "
                           "cut cells: %7; grid:%8")
                           .arg(ModelText(*f->Doc()->m_pElement->m_children[size_t(i)]), RectText(outer),
                                InsideScreen(dlg->m_pTable, outer) + QStringLiteral("; dialog at ") +
                                    RectText(dlg->frameGeometry()) +
                                    QStringLiteral(", its controls the table covers: ") +
                                    CoveredControls(dlg, outer))
                           .arg(g->viewport()->width())
                           .arg(g->horizontalScrollBar()->maximum())
                           .arg([g] {
                               QString c;
                               for (int k = 1; k <= g->Cols(); ++k)
                                   c += QStringLiteral(" %1").arg(g->columnWidth(k - 1));
                               return c;
                           }())
                           .arg(cut.isEmpty() ? QStringLiteral("none") : cut.join(QStringLiteral("; ")),
                                GridRows(g)));
                ++shown;
            }
            dlg->SendDlgCommand(kv::IDC_DONE);
            return dlg->result() ? dlg->result() : int(IDOK);
        });
        QVERIFY(frame()->SendCommand(DataCmd::ModelSimRep));
        QCOMPARE(shown, models);
    }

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
    g_watchdog = &watchdog;
    CKvanApp app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    TestLaptopPictures t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_laptoppictures.moc"
