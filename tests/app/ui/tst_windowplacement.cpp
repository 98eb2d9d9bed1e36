// Where windows open and how large: the data-analysis window shows its whole
// form, a result table opens large enough to show its values, cascaded from
// its owner, and Tile and Cascade keep the main window inside the screen.
// Run on the offscreen platform by the suite and under Xvfb (with and without
// a window manager) for the pictures, which go to KV_SCREENSHOT_DIR.

#include <QApplication>
#include <QChart>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QHash>
#include <QLayout>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <tuple>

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
#include "applications/ui/CalculatorDlgs.h"
#include "applications/ui/DistributionViewerDlg.h"
#include "applications/ui/EmpiricalSimRepDlg.h"
#include "applications/ui/ModelCharOptionsDlg.h"
#include "applications/ui/ViewerOptionsDlgs.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "core/fast/ScratchArrays.h"
#include "datatools/DataFile.h"
#include "datatools/ui/BoxPlotDlgs.h"
#include "datatools/ui/DataSummaryDlgs.h"
#include "datatools/ui/DataToolDialogs.h"
#include "datatools/ui/HistogramOptionsDlg.h"
#include "datatools/ui/HomogeneityTestsDlg.h"
#include "datatools/ui/SequenceSummaryDlgs.h"
#include "fitting/ui/AutoFitDlg.h"
#include "fitting/ui/ComparisonDialogs.h"
#include "fitting/ui/DensityHistogramPlotDlg.h"
#include "fitting/ui/DistributionComparisonDlgs.h"
#include "fitting/ui/EqualWidthChiSquareDlgs.h"
#include "fitting/ui/FittingDialogs.h"
#include "fitting/ui/GoodnessOfFitDlgs.h"
#include "fitting/ui/HistogramComparisonsDlgs.h"
#include "output/ui/BoxPlotWindow.h"
#include "output/ui/ChartCtrl.h"
#include "output/ui/ChartDlg.h"
#include "output/ui/ElementOptionsDlg.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/TableDlg.h"
#include "platform/HelpTopic.h"
#include "platform/ui/HelpViewer.h"
#include "platform/ui/MDIChildWnd.h"
#include "platform/ui/ResultWindow.h"
#include "platform/ui/ScriptedUiServices.h"
#include "platform/ui/ScrollingContent.h"
#include "platform/ui/WindowPlacement.h"
#include "simrep/ui/ModelSimRepDlg.h"
#include "simrep/ui/SimRepDialogs.h"
#include "simrep/ui/SoftwareCombo.h"
#include "taskmachine/ui/ModelElementWindow.h"
#include "tests/app/ui/ExampleElementKit.h"
#include "tests/support/HangGuard.h"
#include "tests/support/SpecifiedModels.h"
#include "tests/support/UiTestKit.h"

#ifdef KV_TEST_XCB
#include <xcb/xcb.h>
#include <xcb/xcbext.h>
#endif

using namespace kv;

namespace {

// Restarts the run's watchdog for the test function named (see main).
void StartWatchdog(const char* function);

// The picture of a top-level window as the screen shows it (decorations of
// a window manager included where there is one), or of the widget itself.
void Picture(QWidget* w, const char* name) {
    const QByteArray dir = qgetenv("KV_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    QPixmap shot;
    if (QScreen* s = w->screen(); s && QGuiApplication::platformName() == QLatin1String("xcb"))
        shot = s->grabWindow(0, w->frameGeometry().x(), w->frameGeometry().y(), w->frameGeometry().width(),
                             w->frameGeometry().height());
    if (shot.isNull()) shot = w->grab();
    QVERIFY(shot.save(QDir(QString::fromLocal8Bit(dir)).filePath(QLatin1String(name))));
}

// Whether every window the X server shows at the top (a window manager's
// frame, or a window bare) holds a shown window of ours: a window manager
// takes a frame away only a moment after its window went (a progress window
// closed as its work ended), and a picture taken meanwhile would show the
// window still there.  True where the display is not X.
bool ServerShowsOnlyShownWindows() {
#ifdef KV_TEST_XCB
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return true;
    xcb_connection_t* c = x11->connection();
    QSet<xcb_window_t> ours;
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowHandle()) ours.insert(xcb_window_t(w->winId()));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const auto children = [c](xcb_window_t of) {
        std::vector<xcb_window_t> out;
        if (xcb_query_tree_reply_t* t = xcb_query_tree_reply(c, xcb_query_tree(c, of), nullptr)) {
            const xcb_window_t* k = xcb_query_tree_children(t);
            out.assign(k, k + xcb_query_tree_children_length(t));
            free(t);
        }
        return out;
    };
    for (const xcb_window_t top : children(root)) {
        xcb_get_window_attributes_reply_t* a =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, top), nullptr);
        const bool viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
        free(a);
        if (!viewable || ours.contains(top)) continue;
        // A frame: ours where a window of ours lies inside it (the manager's
        // own windows, a menu, show without one only while shown by the user).
        const std::vector<xcb_window_t> inner = children(top);
        if (inner.empty()) continue;
        bool holds = false;
        for (const xcb_window_t i : inner)
            holds = holds || ours.contains(i) || std::any_of(ours.begin(), ours.end(), [&](xcb_window_t o) {
                        const std::vector<xcb_window_t> deeper = children(i);
                        return std::find(deeper.begin(), deeper.end(), o) != deeper.end();
                    });
        if (!holds) return false;
    }
#endif
    return true;
}

// The picture of the whole screen (the xcb platform only), as screen-name,
// once the window manager has taken away the frames of windows gone.
void ScreenPicture(const char* name) {
    const QByteArray dir = qgetenv("KV_SCREENSHOT_DIR");
    QScreen* s = QGuiApplication::primaryScreen();
    if (dir.isEmpty() || !s || QGuiApplication::platformName() != QLatin1String("xcb")) return;
    QTRY_VERIFY2(ServerShowsOnlyShownWindows(), name);
    // What those frames uncovered holds its old pixels until the windows
    // under them paint it again: painted now, every window whole.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) w->repaint();
    QCoreApplication::processEvents();
    QVERIFY(s->grabWindow(0).save(
        QDir(QString::fromLocal8Bit(dir)).filePath(QLatin1String("screen-") + QLatin1String(name))));
}

// The rectangle the X server shows w in, the window manager's frame
// included: that of w's ancestor that is a child of the root window (the
// manager's frame, or w itself bare), border included.  Null where the
// display is not X (offscreen), whose frame is Qt's own.
QRect ServerFrame(const QWidget* w) {
#ifdef KV_TEST_XCB
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection() || !w->windowHandle()) return {};
    xcb_connection_t* c = x11->connection();
    xcb_window_t window = xcb_window_t(w->winId());
    // At most a few levels between a window and the root (the manager's frame
    // and its inner window); a cap in case the tree is odd.
    for (int level = 0; level < 16; ++level) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
        if (!tree) return {};
        const xcb_window_t parent = tree->parent;
        const xcb_window_t root = tree->root;
        free(tree);
        if (parent == root) {
            xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
            if (!g) return {};
            const QRect r(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width);
            free(g);
            // Device pixels to Qt's (the tests run at scale 1).
            return r;
        }
        if (parent == XCB_WINDOW_NONE) return {};
        window = parent;
    }
#else
    (void)w;
#endif
    return {};
}

// Where w shows: as the X server has it (a manager's frame as it really is,
// which Qt may learn late), else Qt's frame rectangle.
QRect OnScreen(const QWidget* w) {
    const QRect shown = ServerFrame(w);
    return shown.isNull() ? w->frameGeometry() : shown;
}

// How far a window manager's border may lie past the screen's edge after the
// manager moved a window it had framed (twm's border width).
constexpr int kBorderSlip = 2;

// "what at x,y wxh, area wxh at x,y" for a message.
QString Where(const char* what, const QRect& r, const QRect& area) {
    return QStringLiteral("%1 at %2,%3 %4x%5, area %6x%7 at %8,%9")
        .arg(QLatin1String(what))
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .arg(area.width())
        .arg(area.height())
        .arg(area.x())
        .arg(area.y());
}

// How many of controls r covers.
int Covered(const QRect& r, const std::vector<QRect>& controls) {
    return int(
        std::count_if(controls.begin(), controls.end(), [&](const QRect& c) { return r.intersects(c); }));
}

// Whether child lies wholly inside parent's rectangle (both in parent's coordinates).
bool Inside(const QWidget* child, const QRect& area) {
    return area.contains(child->geometry());
}

} // namespace

class TestWindowPlacement : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedUiServices> m_ui;

    CKvanApp* app() { return CKvanApp::Instance(); }
    CMainFrame* frame() { return app()->MainFrame(); }
    CProjectForm* projectForm() { return qobject_cast<CProjectForm*>(app()->m_pProjectForm); }
    QRect Available() { return frame()->screen()->availableGeometry(); }

    CDataFullForm* Open(const char* name, const char* file, CDataFullElement** element = nullptr) {
        CDataFullForm* form = testkit::OpenExampleElement(projectForm(), name, file, element);
        if (form) QTest::qWait(20);
        return form;
    }

    // w (a window opened from dlg) lies inside the screen's free area, frame
    // included, and beside dlg, not over it, wherever the screen leaves room
    // there for a window of least size (with dlg stepped aside where
    // dialogMoves: a result window's dialog steps aside for it, not for help).
    void BesideAndInside(QWidget* w, QWidget* dlg, QSize least, const char* what, bool dialogMoves = true) {
        QVERIFY2(QTest::qWaitForWindowExposed(w), what);
        // The window manager frames the window after it shows.
        QTest::qWait(300);
        const QRect outer = OnScreen(w);
        const QRect area = FreeScreenArea(dlg);
        const QRect owner = OnScreen(dlg);
        const QString where = QStringLiteral("%1 at %2,%3 %4x%5, dialog %6,%7 %8x%9, area %10x%11")
                                  .arg(QLatin1String(what))
                                  .arg(outer.x())
                                  .arg(outer.y())
                                  .arg(outer.width())
                                  .arg(outer.height())
                                  .arg(owner.x())
                                  .arg(owner.y())
                                  .arg(owner.width())
                                  .arg(owner.height())
                                  .arg(area.width())
                                  .arg(area.height());
        QVERIFY2(area.contains(outer), qPrintable(where));
        // The dialog too, where it stepped aside for the window: all but its
        // border, which twm moves up and left by its own width on every move
        // of a window it has framed (2 pixels, stock).
        QVERIFY2(area.adjusted(-kBorderSlip, -kBorderSlip, kBorderSlip, kBorderSlip).contains(owner),
                 qPrintable(where));
        const bool room = area.right() - owner.right() > least.width() + 8 ||
                          owner.left() - area.left() > least.width() + 8 ||
                          area.bottom() - owner.bottom() > least.height() + 8 ||
                          owner.top() - area.top() > least.height() + 8 ||
                          // the dialog moved aside, as the user has not moved it
                          (dialogMoves && owner.width() + 8 + least.width() <= area.width());
        // A table without room beside it never covers the dialog's lists
        // (the models it is made from).
        for (const QRect& list : ListRects(dlg))
            QVERIFY2(room || !dynamic_cast<CTableDlg*>(w) || !outer.intersects(list),
                     qPrintable(Where("list", list, outer) + QStringLiteral(", ") + where));
        if (!room) return;
        // None of the dialog's controls under the window.
        for (const QWidget* c : dlg->findChildren<QWidget*>()) {
            if (c->window() != dlg || !c->isVisible() || c->focusPolicy() == Qt::NoFocus) continue;
            const QRect r(c->mapToGlobal(QPoint(0, 0)), c->size());
            QVERIFY2(!outer.intersects(r), qPrintable(QStringLiteral("%1 covers %2 %3 at %4,%5")
                                                          .arg(where)
                                                          .arg(QLatin1String(c->metaObject()->className()))
                                                          .arg(c->objectName())
                                                          .arg(r.x())
                                                          .arg(r.y())));
        }
        // Nor over the rest of the dialog: there is room beside it.
        QVERIFY2(!outer.intersects(owner), qPrintable(where));
    }

    // Open with models of the families given fitted to its data.
    CDataFullForm* OpenWithModels(const char* name, const char* file, std::initializer_list<int> families) {
        CDataFullElement* e = nullptr;
        CDataFullForm* f = Open(name, file, &e);
        if (!f || !e) return nullptr;
        uitest::AddRankedModels(*e, families);
        dynamic_cast<CDataFullDoc*>(e->m_pDocument)->UpdateAllViews(nullptr, DataHint::ModelsChanged);
        return f;
    }

    // w, opened from dlg: a position of its own given before it showed (no
    // window manager asks the user for one), whole inside the screen's free
    // area, and clear of dlg wherever the screen leaves room beside dlg for
    // a window of w's least size (a table keeps its whole width); a table
    // shows all its columns where the screen is wide enough for them.
    void CheckPlaced(QWidget* w, QWidget* dlg, const char* what, const char* picture = nullptr) {
        QVERIFY2(QTest::qWaitForWindowExposed(w), what);
        QVERIFY2(w->testAttribute(Qt::WA_Moved), what);
        auto* table = dynamic_cast<CTableDlg*>(w);
        // The least size it may be narrowed to beside the dialog, frame included.
        const QSize frameSize = OnScreen(w).size() - w->size();
        const QSize least = table ? OnScreen(w).size()
                                  : (w->minimumSizeHint().expandedTo(w->minimumSize()) + frameSize)
                                        .expandedTo(QSize(400 + 16, 300 + 40));
        BesideAndInside(w, dlg, least, what);
        if (table) {
            const QRect area = FreeScreenArea(dlg);
            const int frameWidth = OnScreen(w).width() - w->width();
            // Never narrowed below its content where the screen has room for
            // it beside its dialog (stepped to the screen's edge); narrowed
            // there only rather than cover the dialog's controls.
            const int content = table->WholeContentSize().width();
            if (content + frameWidth + OnScreen(dlg).width() + 8 > area.width()) {
                // (A screen narrower than the dialog and a table of least
                // width beside it leaves no choice.)
                if (OnScreen(dlg).width() + 8 + kLeastBeside.width() + frameWidth > area.width()) return;
                const QRect outer = OnScreen(w);
                for (const QRect& c : ControlRects(dlg))
                    QVERIFY2(!outer.intersects(c),
                             qPrintable(Where(what, outer, area) + Where(", control", c, area)));
                return;
            }
            // (A few pixels' leeway for the frame, learnt before the window had its own.)
            QVERIFY2(w->width() + 8 >= std::min(content, area.width() * 9 / 10 - frameWidth),
                     qPrintable(QStringLiteral("%1: %2 px wide for %3")
                                    .arg(QLatin1String(what))
                                    .arg(w->width())
                                    .arg(content)));
            if (content + frameWidth <= area.width() * 9 / 10)
                QVERIFY2(table->Grid()->horizontalScrollBar()->maximum() == 0,
                         qPrintable(QStringLiteral("%1: %2 px wide for %3")
                                        .arg(QLatin1String(what))
                                        .arg(w->width())
                                        .arg(table->WholeContentSize().width())));
        }
        if (picture) {
            Picture(w, picture);
            ScreenPicture(picture);
        }
    }

    // w, a dialog the program opened, lies whole inside the screen's free
    // area once framed, and its least size fits there.
    void ShownWhole(QWidget* w, const char* what) {
        QVERIFY2(QTest::qWaitForWindowExposed(w), what);
        QTest::qWait(300);
        const QRect area = FreeScreenArea(w->parentWidget() ? w->parentWidget()->window() : nullptr, w);
        // A window manager on a busy machine may frame and move the window a
        // while after it shows: the test waits for the whole window, up to a
        // limit, rather than judging the first place it stood.
        QTRY_VERIFY2_WITH_TIMEOUT(area.contains(OnScreen(w)), qPrintable(Where(what, OnScreen(w), area)),
                                  10000);
        QVERIFY2(w->minimumWidth() <= area.width() && w->minimumHeight() <= area.height(),
                 qPrintable(Where(what, QRect(QPoint(), w->minimumSize()), area)));
    }

    // The chart of window w says all it was given: every legend entry's
    // lines and the title's make up the whole text (only wrapped, nothing
    // cut), inside the chart.
    static void ChartSaysItWhole(const CChartDlg* w, const char* what) {
        ChartCtrl* chart = w->Chart();
        const auto bare = [](QString t) { return t.remove(QLatin1Char(' ')); };
        const QStringList given = chart->LegendShown();
        const QList<QStringList> lines = chart->LegendLinesShown();
        QVERIFY2(lines.size() == given.size(), what);
        for (qsizetype e = 0; e < lines.size(); ++e)
            QVERIFY2(bare(lines[e].join(QString())) == bare(given[e]),
                     qPrintable(QStringLiteral("%1: legend \"%2\" shown as \"%3\"")
                                    .arg(QLatin1String(what), given[e], lines[e].join(QLatin1Char('|')))));
        if (!given.isEmpty()) QVERIFY2(QRectF(chart->rect()).contains(chart->LegendRect()), what);
        const QString title = QString::fromStdString(w->Data().Title(kTitleTop));
        QVERIFY2(bare(chart->TitleLinesShown().join(QString())) == bare(title),
                 qPrintable(
                     QStringLiteral("%1: title \"%2\" shown as \"%3\"")
                         .arg(QLatin1String(what), title, chart->TitleLinesShown().join(QLatin1Char('|')))));
    }

    // Opens precip, runs Additional Data Summaries (an advanced command) and
    // hands its dialog, shown and active, to work; the dialog is then
    // cancelled.
    void RunAdditionalSummaries(const std::function<void(CAdditionalSummariesDlg*)>& work) {
        app()->m_bAdvancedMode = 1;
        QVERIFY(Open("precip", "precip.kvd"));
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CAdditionalSummariesDlg*>(d);
            if (dlg && ShowActive(dlg)) work(dlg);
            return int(IDCANCEL);
        });
        QVERIFY(frame()->SendCommand(DataCmd::AdditionalSummaries));
    }

    // Shows dlg (run by the scripted service) as the modal dialog it is in
    // the program and makes it the active window.
    static bool ShowActive(QDialog* dlg) {
        dlg->setWindowModality(Qt::ApplicationModal);
        dlg->show();
        if (!QTest::qWaitForWindowExposed(dlg)) return false;
        dlg->activateWindow();
        return QTest::qWaitForWindowActive(dlg);
    }

    // The controls a user works with, shown in content.
    static QList<QWidget*> Controls(const QWidget* content) {
        QList<QWidget*> out;
        for (QWidget* c : content->findChildren<QWidget*>())
            if (c->isVisibleTo(content) && c->focusPolicy() != Qt::NoFocus) out.append(c);
        return out;
    }

    static QString Named(const QWidget* c) {
        const auto* b = qobject_cast<const QAbstractButton*>(c);
        return QStringLiteral("%1 \"%2\" %3x%4")
            .arg(QLatin1String(c->metaObject()->className()), b ? b->text() : c->objectName())
            .arg(c->width())
            .arg(c->height());
    }

    // Every control of content keeps its size: a button's or a field's text
    // whole, a list or a text never below its minimum size.
    static void ControlsWhole(const QWidget* content, const QString& what) {
        for (const QWidget* c : Controls(content)) {
            const bool text = qobject_cast<const QAbstractButton*>(c) || qobject_cast<const QComboBox*>(c) ||
                              qobject_cast<const QLineEdit*>(c);
            const QSize least = text ? c->sizeHint().boundedTo(c->maximumSize()) : c->minimumSize();
            QVERIFY2(c->width() >= least.width() && c->height() >= least.height(),
                     qPrintable(QStringLiteral("%1: %2 for %3x%4")
                                    .arg(what, Named(c))
                                    .arg(least.width())
                                    .arg(least.height())));
        }
    }

    // scroll brings each control of its content into view, whole where its
    // viewport has room for it.
    static void ScrollsToEachControl(QScrollArea* scroll, const QString& what) {
        QVERIFY2(scroll && scroll->widget(), qPrintable(what));
        for (QWidget* c : Controls(scroll->widget())) {
            const QRect inContent(c->mapTo(scroll->widget(), QPoint(0, 0)), c->size());
            scroll->ensureVisible(inContent.center().x(), inContent.center().y(), c->width() / 2 + 1,
                                  c->height() / 2 + 1);
            const QRect shown(c->mapTo(scroll->viewport(), QPoint(0, 0)), c->size());
            if (c->width() <= scroll->viewport()->width() && c->height() <= scroll->viewport()->height())
                QVERIFY2(scroll->viewport()->rect().contains(shown),
                         qPrintable(QStringLiteral("%1: %2").arg(what, Named(c)) +
                                    Where(", shown", shown, scroll->viewport()->rect())));
        }
    }

    // "name" with the screen's size before it, for a picture.
    static QByteArray AtScreenSize(const char* name) {
        const QSize screen = QGuiApplication::primaryScreen()->size();
        return QStringLiteral("laptop-%1x%2-%3")
            .arg(screen.width())
            .arg(screen.height())
            .arg(QLatin1String(name))
            .toLatin1();
    }

    // The scroll area of the window holding form.
    static QScrollArea* ScrollOf(const CDataFullForm* f) {
        return qobject_cast<QScrollArea*>(f->GetParentFrame()->widget());
    }

    // The data-analysis form's texts that must read whole (the status, the
    // verdict and the suggestion) shown on its page: none cut at the form's
    // left, and each inside the view where the view is as wide as the form
    // up to its right edge.
    static void TextsReadWhole(const CDataFullForm* f, const QString& what) {
        const QScrollArea* scroll = ScrollOf(f);
        const QWidget* view = scroll->viewport();
        for (int id : {DataCtl::Status, DataCtl::Evaluation2, DataCtl::Suggestion2, DataCtl::Evaluation3,
                       DataCtl::Suggestion3}) {
            const QWidget* c = f->Control(id);
            if (!c || !c->isVisibleTo(f)) continue;
            const QRect shown(c->mapTo(view, QPoint(0, 0)), c->size());
            const int rightInForm = c->geometry().right();
            QVERIFY2(shown.left() >= 0 && (rightInForm >= view->width() || shown.right() < view->width()),
                     qPrintable(QStringLiteral("%1: control %2").arg(what).arg(id) +
                                Where(" shown", shown, view->rect())));
        }
    }

    // Every page of form in both modes: each control whole, the texts read
    // whole; a picture of each where picture names it.
    void EveryPageWhole(CDataFullForm* f, const char* picture) {
        for (const bool advanced : {false, true}) {
            QVERIFY(frame()->SendCommand(advanced ? cmd::ModeAdvanced : cmd::ModeStandard));
            for (int page = 0; page < DataPage::Count; ++page) {
                QTest::mouseClick(f->Tabs(), Qt::LeftButton, {}, f->Tabs()->tabRect(page).center());
                QCOMPARE(f->m_nPage, page);
                const QString what = QStringLiteral("%1 page %2")
                                         .arg(QLatin1String(advanced ? "Advanced" : "Standard"))
                                         .arg(page);
                ControlsWhole(f, what);
                TextsReadWhole(f, what);
                if (QTest::currentTestFailed()) return;
                if (picture) {
                    QTest::qWait(20);
                    const QByteArray name =
                        AtScreenSize(qPrintable(QStringLiteral("%1-page%2-%3.png")
                                                    .arg(QLatin1String(picture))
                                                    .arg(page)
                                                    .arg(QLatin1String(advanced ? "advanced" : "standard"))));
                    ScreenPicture(name.constData());
                }
            }
        }
    }

    // Turns form's pages by clicks on its tabs, switches the mode and moves
    // the keyboard about it: the form never scrolls sideways (its left edge
    // stays in view), nor down, off its tab bar, on a page turn or a mode
    // switch; a Tab key scrolls across only to a control past the view's
    // width.
    void NeverScrollsSideways(CDataFullForm* f, const QString& where) {
        QScrollArea* scroll = ScrollOf(f);
        QScrollBar* across = scroll->horizontalScrollBar();
        QScrollBar* down = scroll->verticalScrollBar();
        const auto check = [&](const QString& after) {
            QVERIFY2(across->value() == 0, qPrintable(QStringLiteral("%1, %2: scrolled %3 px sideways")
                                                          .arg(where, after)
                                                          .arg(across->value())));
            QVERIFY2(down->value() == 0,
                     qPrintable(
                         QStringLiteral("%1, %2: scrolled %3 px down").arg(where, after).arg(down->value())));
            TextsReadWhole(f, where + QStringLiteral(", ") + after);
        };
        for (const bool advanced : {true, false}) {
            for (int page : {1, 2, 3, 0, 3, 2, 1, 2}) {
                QTest::mouseClick(f->Tabs(), Qt::LeftButton, {}, f->Tabs()->tabRect(page).center());
                QCOMPARE(f->m_nPage, page);
                check(QStringLiteral("tab %1").arg(page));
                if (QTest::currentTestFailed()) return;
                // The keyboard given to the page's rightmost button, as the
                // program gives it to a page's first button.
                QWidget* rightmost = nullptr;
                for (QWidget* c : f->findChildren<QPushButton*>())
                    if (c->isVisibleTo(f) && c->isEnabled() && c != f->Control(DataCtl::Help) &&
                        (!rightmost || c->geometry().right() > rightmost->geometry().right()))
                        rightmost = c;
                if (rightmost) {
                    rightmost->setFocus(Qt::OtherFocusReason);
                    check(QStringLiteral("focus on %1 of page %2").arg(rightmost->objectName()).arg(page));
                    if (QTest::currentTestFailed()) return;
                }
            }
            QVERIFY(frame()->SendCommand(advanced ? cmd::ModeStandard : cmd::ModeAdvanced));
            check(QStringLiteral("mode switch"));
            if (QTest::currentTestFailed()) return;
        }
        // The user's Tab key: across only as far as a control past the
        // view's width needs.
        f->OnTabClick(DataPage::Comparisons);
        if (QWidget* first = f->Control(DataCtl::ModelCombo2)) first->setFocus(Qt::TabFocusReason);
        for (int k = 0; k < 12; ++k) {
            QWidget* from = QApplication::focusWidget();
            QVERIFY(from);
            QTest::keyClick(from, Qt::Key_Tab);
            const QWidget* to = QApplication::focusWidget();
            if (!to || !f->isAncestorOf(to)) break;
            const QRect inForm(to->mapTo(f, QPoint(0, 0)), to->size());
            const QRect shown(to->mapTo(scroll->viewport(), QPoint(0, 0)), to->size());
            const QString what = QStringLiteral("%1, Tab to %2").arg(where, to->objectName());
            if (inForm.right() + 8 < scroll->viewport()->width())
                QVERIFY2(across->value() == 0, qPrintable(what));
            QVERIFY2(scroll->viewport()->rect().intersects(shown), qPrintable(what));
        }
        across->setValue(0);
        down->setValue(0);
    }

private slots:
    void init() {
        StartWatchdog(QTest::currentTestFunction());
        m_ui = std::make_unique<ScriptedUiServices>();
        app()->m_bAdvancedMode = 0;
        RegisterProjectTemplates(*app());
        RegisterDataToolDialogs(ActivityDialogs());
        RegisterFittingDialogs(ActivityDialogs());
        RegisterComparisonDialogs(ActivityDialogs());
        RegisterApplicationDialogs(ActivityDialogs());
        RegisterSimRepDialogs(ActivityDialogs());
        QVERIFY(app()->InitInstance());
        m_ui->Advance(3000);
        app()->OnIdle(0);
        QVERIFY(QTest::qWaitForWindowExposed(frame()));
        QTest::qWait(200);
        // The main window whole on the screen, its title bar too, wherever
        // the window manager framed it.
        QTRY_VERIFY2(Available().contains(OnScreen(frame())),
                     qPrintable(Where("main window", OnScreen(frame()), Available())));
    }
    void cleanup() {
        app()->ExitInstance();
        m_ui.reset();
    }

    // The first moment table after the program starts, then the two
    // calculators of the same dialog: each beside the dialog, inside the
    // screen, the table with all its columns in view.
    void momentTableAndCalculatorsBesideTheirDialog() {
        app()->m_bAdvancedMode = 1;
        QVERIFY(OpenWithModels("fires", "precip.kvd", {FamilyCode::Normal, FamilyCode::Weibull}));
        bool checked = false;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CModelCharOptionsBaseDlg*>(d);
            if (!dlg || !ShowActive(dlg)) return int(IDCANCEL);
            [&] {
                dlg->ModelList()->SelectNumbers({1});
                dlg->Radio(CModelCharOptionsBaseDlg::IDC_MOMENTS)->click();
                dlg->SendDlgCommand(kv::IDC_APPLY);
                QVERIFY(dlg->m_pTable);
                CheckPlaced(dlg->m_pTable, dlg, "moment table", "placement-moment-table.png");
                dlg->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(dlg));
                dlg->Radio(CModelCharOptionsBaseDlg::IDC_PERCENTILE)->click();
                dlg->GetDlgItem<QComboBox>(CModelCharOptionsBaseDlg::IDC_CALC_MODEL)->setCurrentIndex(0);
                int shown = 0;
                const auto calculator = [&](QDialog* c, const char* what, const char* picture) {
                    c->show();
                    CheckPlaced(c, dlg, what, picture);
                    // Nor over the table whose values it is asked about, where the
                    // table's side of the dialog has room for both.
                    [&] {
                        if (!dlg->m_pTable) return;
                        const QRect area = FreeScreenArea(dlg);
                        const QRect table = OnScreen(dlg->m_pTable);
                        const QRect owner = OnScreen(dlg);
                        const QRect calc = OnScreen(c);
                        const int side = table.right() < owner.left() ? owner.left() - area.left()
                                                                      : area.right() - owner.right();
                        if (table.intersects(owner) || side < calc.width() + 8 ||
                            table.height() + 8 + calc.height() > area.height())
                            return;
                        QVERIFY2(!calc.intersects(table), what);
                    }();
                    ++shown;
                    return int(IDCANCEL);
                };
                m_ui->QueueModal([&](QDialog* c) {
                    return calculator(c, "percentile calculator", "placement-percentile-calculator.png");
                });
                dlg->SendDlgCommand(kv::IDC_APPLY);
                dlg->Radio(CModelCharOptionsBaseDlg::IDC_PROBABILITY)->click();
                m_ui->QueueModal([&](QDialog* c) {
                    return calculator(c, "probability calculator", "placement-probability-calculator.png");
                });
                dlg->SendDlgCommand(kv::IDC_APPLY);
                QCOMPARE(shown, 2);
                Picture(frame(), "placement-calculator-screen.png");
                checked = true;
            }();
            return int(IDCANCEL);
        });
        QVERIFY(frame()->SendCommand(DataCmd::ModelCharacteristics));
        QVERIFY(checked);
    }

    // On a laptop's screen (1024 x 768) the moment table shows every column
    // wherever the screen is wide enough for them, and neither it nor the
    // percentile calculator covers a control of the characteristics dialog.
    void momentTableAndCalculatorClearOfTheirDialogRoadEleven() {
        app()->m_bAdvancedMode = 1;
        QVERIFY(OpenWithModels("fires", "precip.kvd", {FamilyCode::Normal, FamilyCode::Weibull}));
        QStringList faults;
        bool checked = false;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CModelCharOptionsBaseDlg*>(d);
            if (!dlg || !ShowActive(dlg)) return int(IDCANCEL);
            // (A screen with no room beside the dialog for a window of least
            // width leaves no choice.)
            if (OnScreen(dlg).width() + 8 + kLeastBeside.width() > FreeScreenArea(dlg).width()) {
                checked = true;
                return int(IDCANCEL);
            }
            // What w covers of the dialog's controls, as the dialog stands now.
            const auto covers = [&](QWidget* w, const char* what) {
                const QRect outer = OnScreen(w);
                const QRect area = FreeScreenArea(dlg);
                if (!area.contains(outer)) faults << Where(what, outer, area);
                for (const QRect& c : ControlRects(dlg))
                    if (outer.intersects(c))
                        faults << Where(what, outer, area) + Where(", control", c, area) +
                                      Where(", dialog", OnScreen(dlg), area);
            };
            [&] {
                dlg->ModelList()->SelectNumbers({1, 2});
                dlg->Radio(CModelCharOptionsBaseDlg::IDC_MOMENTS)->click();
                dlg->SendDlgCommand(kv::IDC_APPLY);
                QVERIFY(dlg->m_pTable);
                QVERIFY(QTest::qWaitForWindowExposed(dlg->m_pTable));
                QTest::qWait(300);
                CTableDlg* table = dlg->m_pTable;
                const QRect area = FreeScreenArea(dlg);
                const int frameWidth = OnScreen(table).width() - table->width();
                covers(table, "moment table");
                // Nor over the dialog's title bar, where the user drags it.
                const QRect titleBar(
                    OnScreen(dlg).topLeft(),
                    QSize(OnScreen(dlg).width(), dlg->geometry().top() - OnScreen(dlg).top()));
                if (!titleBar.isEmpty() && OnScreen(table).intersects(titleBar))
                    faults << Where("moment table", OnScreen(table), area) +
                                  Where(", over the title bar", titleBar, area);
                // Every column in view where the screen is wide enough for all.
                if (table->WholeContentSize().width() + frameWidth <= area.width() &&
                    table->Grid()->horizontalScrollBar()->maximum() > 0)
                    faults << QStringLiteral("moment table: %1 px wide for %2, scrolls sideways")
                                  .arg(table->width())
                                  .arg(table->WholeContentSize().width());
                ScreenPicture("moment-table-road-eleven.png");
                dlg->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(dlg));
                dlg->Radio(CModelCharOptionsBaseDlg::IDC_PERCENTILE)->click();
                dlg->GetDlgItem<QComboBox>(CModelCharOptionsBaseDlg::IDC_CALC_MODEL)->setCurrentIndex(0);
                bool shown = false;
                m_ui->QueueModal([&](QDialog* c) {
                    c->show();
                    if (QTest::qWaitForWindowExposed(c)) {
                        QTest::qWait(300);
                        covers(c, "percentile calculator");
                        ScreenPicture("percentile-calculator-road-eleven.png");
                        shown = true;
                    }
                    return int(IDCANCEL);
                });
                dlg->SendDlgCommand(kv::IDC_APPLY);
                QVERIFY(shown);
                checked = true;
            }();
            return int(IDCANCEL);
        });
        QVERIFY(frame()->SendCommand(DataCmd::ModelCharacteristics));
        QVERIFY(checked);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The Distribution Viewer's tables of percentiles and moments, opened
    // from its Other Options: each beside that dialog, covering none of it,
    // where the screen has room for both side by side.
    void viewerTablesStandBesideTheirOptionsRoadEleven() {
        QStringList faults;
        int tables = 0;
        m_ui->QueueModal([&](QDialog* v) {
            auto* viewer = dynamic_cast<CDistributionViewerDlg*>(v);
            if (!viewer || !ShowActive(viewer)) return int(IDCANCEL);
            m_ui->QueueModal([&](QDialog* o) {
                auto* opts = dynamic_cast<CViewerOtherOptionsDlg*>(o);
                if (!opts || !ShowActive(opts)) return int(IDCANCEL);
                QTest::qWait(300);
                const QRect owner = OnScreen(opts);
                const auto check = [&](QDialog* t) {
                    const char* what =
                        dynamic_cast<CPercentileTableDlg*>(t) ? "percentile table" : "moments table";
                    if (!ShowActive(t)) {
                        faults << QLatin1String(what) + QStringLiteral(" not shown");
                        return int(IDOK);
                    }
                    QTest::qWait(300);
                    const QRect outer = OnScreen(t);
                    const QRect area = FreeScreenArea(opts);
                    const QRect now = OnScreen(opts);
                    if (!area.contains(outer)) faults << Where(what, outer, area);
                    if (now.width() + 8 + outer.width() <= area.width() && outer.intersects(now))
                        faults << Where(what, outer, now) + QStringLiteral(" (the options at %1,%2 before)")
                                                                .arg(owner.x())
                                                                .arg(owner.y());
                    ScreenPicture(what[0] == 'p' ? "viewer-percentile-table-eleven.png"
                                                 : "viewer-moments-table-eleven.png");
                    ++tables;
                    t->hide();
                    return int(IDOK);
                };
                m_ui->QueueModal(check);
                opts->SendDlgCommand(CViewerOtherOptionsDlg::IDC_PERCENTILES);
                m_ui->QueueModal(check);
                opts->SendDlgCommand(CViewerOtherOptionsDlg::IDC_MOMENTS);
                opts->hide();
                return int(IDOK);
            });
            viewer->SendDlgCommand(CDistributionViewerDlg::IDC_OTHER_OPTIONS);
            viewer->hide();
            return int(IDCANCEL);
        });
        RunDistributionViewer(frame());
        QCOMPARE(tables, 2);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The same table from a dialog the user has moved: the dialog stays
    // where the user put it (the table goes where it covers the least).
    void dialogMovedByTheUserStaysWhereItIs() {
        if (frame()->frameGeometry() == frame()->geometry())
            QSKIP("only a window manager lets the user move a window");
        QVERIFY(OpenWithModels("fires", "precip.kvd", {FamilyCode::Normal}));
        bool checked = false;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CModelCharOptionsBaseDlg*>(d);
            if (!dlg || !ShowActive(dlg)) return int(IDCANCEL);
            [&] {
                // Dragged a little, well after the window manager framed it.
                QTest::qWait(2500);
                const QPoint to = dlg->pos() + QPoint(-24, 16);
                dlg->move(to);
                QTest::qWait(300);
                dlg->ModelList()->SelectNumbers({1});
                dlg->Radio(CModelCharOptionsBaseDlg::IDC_MOMENTS)->click();
                dlg->SendDlgCommand(kv::IDC_APPLY);
                QVERIFY(dlg->m_pTable);
                QVERIFY(QTest::qWaitForWindowExposed(dlg->m_pTable));
                QTest::qWait(300);
                QCOMPARE(dlg->pos(), to);
                QVERIFY(FreeScreenArea(dlg).contains(OnScreen(dlg->m_pTable)));
                checked = true;
            }();
            return int(IDCANCEL);
        });
        QVERIFY(frame()->SendCommand(DataCmd::ModelCharacteristics));
        QVERIFY(checked);
    }

    // Two representations one after the other: cascaded, each whole inside
    // the screen and beside the dialog.
    void representationWindowsCascadeInsideTheScreen() {
        QVERIFY(OpenWithModels("precip", "precip.kvd", {FamilyCode::Weibull}));
        bool checked = false;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CModelSimRepOptionsDlg*>(d);
            if (!dlg || !ShowActive(dlg)) return int(IDCANCEL);
            [&] {
                dlg->SoftwareList()->setCurrentIndex(1);
                QVERIFY(dlg->OnApply());
                QPointer<CTableDlg> first = dlg->m_pTable;
                QVERIFY(first);
                CheckPlaced(first, dlg, "first representation");
                dlg->SoftwareList()->setCurrentIndex(2);
                QVERIFY(dlg->OnApply());
                QVERIFY(dlg->m_pTable && dlg->m_pTable != first);
                CheckPlaced(dlg->m_pTable, dlg, "second representation", "placement-representations.png");
                QVERIFY(dlg->m_pTable->pos() != first->pos());
                Picture(frame(), "placement-representations.png");
                checked = true;
            }();
            return int(IDCANCEL);
        });
        QVERIFY(frame()->SendCommand(DataCmd::ModelSimRep));
        QVERIFY(checked);
    }

    // The Advanced-mode automated-fitting results: every column in view,
    // inside the screen, clear of the limits dialog's controls where there
    // is room.
    void advancedFittingResultsShowTheirValues() {
        app()->m_bAdvancedMode = 1;
        CDataFullElement* e = nullptr;
        QVERIFY(Open("precip", "precip.kvd", &e));
        bool checked = false;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CAutoFitLimitsDlg*>(d);
            if (!dlg || !ShowActive(dlg)) return int(IDCANCEL);
            [&] {
                dlg->SendDlgCommand(kv::IDC_APPLY);
                QVERIFY(dlg->m_pTable);
                CheckPlaced(dlg->m_pTable, dlg, "advanced fitting results", "placement-advanced-results.png");
                checked = true;
            }();
            return int(IDCANCEL);
        });
        QVERIFY(dynamic_cast<CDataFullDoc*>(e->m_pDocument)->OnCommand(DataCmd::AutomatedFitting));
        QVERIFY(checked);
    }

    // The goodness-of-fit tables of a freshly opened dialog (the first one
    // used to come without a position), five Apply in a row: Anderson-
    // Darling, Kolmogorov-Smirnov, the equal-probable and the equal-width
    // chi-square test and Anderson-Darling again, each with its values in
    // view; the dialog moves at most once over them; the equal-width test's
    // Configuration and Cell Management dialogs lie whole inside the free
    // area; and the dialog's help (F1) stands beside it, never over all of it.
    void goodnessOfFitTablesShowTheirValues() {
        app()->m_bAdvancedMode = 1;
        QVERIFY(OpenWithModels("precip", "precip.kvd", {FamilyCode::Normal, FamilyCode::Weibull}));
        bool checked = false;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CGoodnessOfFitOptionsAdvDlg*>(d);
            if (!dlg || !ShowActive(dlg)) return int(IDCANCEL);
            [&] {
                ShownWhole(dlg, "goodness-of-fit dialog");
                std::vector<QPoint> places{dlg->pos()};
                const auto apply = [&](int test, const char* what, const char* picture) {
                    QPointer<CTableDlg> before = dlg->m_pTable;
                    uitest::Click(dlg, test);
                    uitest::Click(dlg, kv::IDC_APPLY);
                    QVERIFY2(dlg->m_pTable && dlg->m_pTable != before,
                             qPrintable(m_ui->MessageTexts().join(QLatin1Char('|'))));
                    CheckPlaced(dlg->m_pTable, dlg, what, picture);
                    if (dlg->pos() != places.back()) places.push_back(dlg->pos());
                    QString moves;
                    for (const QPoint& p : places)
                        moves += QStringLiteral(" %1,%2").arg(p.x()).arg(p.y());
                    QVERIFY2(
                        places.size() <= 2,
                        qPrintable(QStringLiteral("%1: dialog at%2").arg(QLatin1String(what)).arg(moves)));
                };
                apply(CGoodnessOfFitDlgBase::IDC_AD, "Anderson-Darling table", "placement-ad.png");
                if (QTest::currentTestFailed()) return;
                apply(CGoodnessOfFitDlgBase::IDC_KS, "Kolmogorov-Smirnov table", "placement-ks.png");
                if (QTest::currentTestFailed()) return;
                apply(CGoodnessOfFitDlgBase::IDC_EP, "equal-probable chi-square table",
                      "placement-chi-square.png");
                if (QTest::currentTestFailed()) return;
                // The equal-width test: its Configuration dialog, from it the
                // Cell Management dialog, then the intervals accepted as proposed.
                bool cellsShown = false;
                m_ui->QueueModal([&](QDialog* c) {
                    auto* config = dynamic_cast<CEqualWidthChiSquareConfigDlg*>(c);
                    if (!config) return int(IDCANCEL);
                    config->show();
                    ShownWhole(config, "equal-width Configuration dialog");
                    m_ui->QueueModal([&](QDialog* m) {
                        if (!dynamic_cast<CChiSquareCellsDlg*>(m)) return int(IDCANCEL);
                        m->show();
                        ShownWhole(m, "Cell Management dialog");
                        Picture(m, "placement-cell-management.png");
                        ScreenPicture("placement-cell-management.png");
                        cellsShown = true;
                        return int(IDCANCEL);
                    });
                    uitest::Click(config, CEqualWidthChiSquareConfigDlg::IDC_VIEW_CELLS);
                    uitest::Click(config, IDOK);
                    return config->result();
                });
                apply(CGoodnessOfFitDlgBase::IDC_EW, "equal-width chi-square table", "placement-ew.png");
                QVERIFY(cellsShown);
                if (QTest::currentTestFailed()) return;
                apply(CGoodnessOfFitDlgBase::IDC_AD, "second Anderson-Darling table", nullptr);
                if (QTest::currentTestFailed()) return;

                // F1 in the dialog: its help beside it, or where it hides
                // the fewest of its controls, never all of them.
                // As the user asks in it: the pointer there too, where a
                // window manager gives the keyboard to the window under it.
                QCursor::setPos(dlg->frameGeometry().center());
                dlg->activateWindow();
                // The dialog itself, not one of its windows sharing its activation.
                QTRY_VERIFY((dlg->activateWindow(), QApplication::activeWindow() == dlg));
                CHelpViewer* help = CHelpViewer::Instance();
                QVERIFY(help->ShowTopic(dlg->HelpTopic() ? dlg->HelpTopic() : 1));
                BesideAndInside(help, dlg, QSize(400 + 16, 300 + 40), "goodness-of-fit help", false);
                const std::vector<QRect> controls = ControlRects(dlg);
                QVERIFY2(Covered(OnScreen(help), controls) < int(controls.size()),
                         qPrintable(Where("help", OnScreen(help), OnScreen(dlg))));
                ScreenPicture("placement-gof-help.png");
                delete help;
                checked = true;
            }();
            return int(IDCANCEL);
        });
        QVERIFY(frame()->SendCommand(DataCmd::GofTests));
        QVERIFY2(checked, qPrintable(m_ui->MessageTexts().join(QLatin1Char('|'))));
    }

    // Where the table t opened from dlg shows its columns, as a list of
    // faults: each column whole in view wherever the free area is wide
    // enough for the whole table (else at least its first two, the models'
    // names and a value), inside the free area, over none of dlg's controls.
    static void TableWholeBeside(CTableDlg* t, QDialog* dlg, const QString& what, QStringList& faults) {
        if (!QTest::qWaitForWindowExposed(t)) {
            faults << what + QStringLiteral(" not shown");
            return;
        }
        // Framed before it is judged, where a window manager frames the
        // windows: on a busy machine it does so a while after they show.
        if (CKvanApp::Instance()->MainFrame()->frameGeometry() !=
            CKvanApp::Instance()->MainFrame()->geometry())
            QTRY_VERIFY_WITH_TIMEOUT(OnScreen(t) != t->geometry(), 10000);
        const QRect area = FreeScreenArea(dlg);
        const QRect outer = OnScreen(t);
        const QByteArray name = what.toUtf8();
        const char* w = name.constData();
        if (!area.adjusted(-kBorderSlip, -kBorderSlip, kBorderSlip, kBorderSlip).contains(outer))
            faults << Where(w, outer, area);
        // (A screen without room for the dialog and a window of least width
        // side by side leaves no choice.)
        const bool besideRoom = OnScreen(dlg).width() + 8 + kLeastBeside.width() <= area.width();
        for (const QRect& c : ControlRects(dlg))
            if (besideRoom && outer.intersects(c))
                faults << Where(w, outer, area) + Where(", over the control", c, area) +
                              Where(", dialog", OnScreen(dlg), area);
        GridCtrl* g = t->Grid();
        const int frameWidth = outer.width() - t->width();
        const bool room = t->WholeContentSize().width() + frameWidth <= area.width();
        QStringList hidden;
        for (int c = 0; c < g->model()->columnCount(); ++c) {
            if (g->isColumnHidden(c) || g->columnWidth(c) == 0) continue;
            const int x = g->columnViewportPosition(c);
            if (x < 0 || x + g->columnWidth(c) > g->viewport()->width())
                hidden << QStringLiteral("%1 (%2..%3)").arg(c + 1).arg(x).arg(x + g->columnWidth(c));
            else if (!room && c >= 1)
                break; // Two in view where the screen cannot hold them all.
        }
        if (!hidden.isEmpty())
            faults << what + QStringLiteral(": %1 px wide for %2 (%3 free), columns out of view: %4")
                                 .arg(t->width())
                                 .arg(t->WholeContentSize().width())
                                 .arg(area.width())
                                 .arg(hidden.join(QLatin1Char(' ')));
        const QStringList cut = uitest::CutCellTexts(*g);
        if (!cut.isEmpty()) faults << what + QStringLiteral(": cut cells ") + cut.join(QLatin1Char('|'));
    }

    // The goodness-of-fit tables and the table of P-P and Q-Q discrepancies
    // with their ranks (a tied rank's "½" in the last column) on a laptop's
    // screen: beside their dialog, every column whole in view, over none of
    // its controls; a second table from the same dialog as whole as the first.
    void tablesBesideTheirDialogShowEveryColumnRoadEleven() {
        app()->m_bAdvancedMode = 1;
        // A dozen models, as automated fitting leaves; the two alike tie,
        // their ranks read with "½".
        QVERIFY(
            OpenWithModels("precip", "precip.kvd",
                           {FamilyCode::Weibull, FamilyCode::Gamma, FamilyCode::Lognormal,
                            FamilyCode::LogLogistic, FamilyCode::InverseGaussian, FamilyCode::InvertedWeibull,
                            FamilyCode::PearsonV, FamilyCode::PearsonVI, FamilyCode::Rayleigh,
                            FamilyCode::Logistic, FamilyCode::Normal, FamilyCode::Normal}));
        QStringList faults;
        int tables = 0;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CGoodnessOfFitOptionsAdvDlg*>(d);
            if (!dlg || !ShowActive(dlg)) return int(IDCANCEL);
            [&] {
                for (const auto& [test, what, picture] :
                     {std::tuple{int(CGoodnessOfFitDlgBase::IDC_AD), "Anderson-Darling table",
                                 "ad-table-eleven.png"},
                      std::tuple{int(CGoodnessOfFitDlgBase::IDC_AD), "second Anderson-Darling table",
                                 "ad-second-table-eleven.png"}}) {
                    QPointer<CTableDlg> before = dlg->m_pTable;
                    uitest::Click(dlg, test);
                    uitest::Click(dlg, kv::IDC_APPLY);
                    QVERIFY2(dlg->m_pTable && dlg->m_pTable != before,
                             qPrintable(m_ui->MessageTexts().join(QLatin1Char('|'))));
                    TableWholeBeside(dlg->m_pTable, dlg, QLatin1String(what), faults);
                    ScreenPicture(picture);
                    ++tables;
                }
            }();
            return int(IDCANCEL);
        });
        QVERIFY(frame()->SendCommand(DataCmd::GofTests));
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CProbabilityPlotsDlg*>(d);
            if (!dlg || !ShowActive(dlg)) return int(IDCANCEL);
            [&] {
                for (const char* what : {"discrepancy table", "second discrepancy table"}) {
                    QPointer<CTableDlg> before = dlg->m_pTable;
                    uitest::Click(dlg, CProbabilityPlotsDlg::IDC_TABLE);
                    uitest::Click(dlg, kv::IDC_APPLY);
                    QVERIFY2(dlg->m_pTable && dlg->m_pTable != before,
                             qPrintable(m_ui->MessageTexts().join(QLatin1Char('|'))));
                    CTableDlg* t = dlg->m_pTable;
                    // The tied models' Q-Q rank with its "½" (the table's last column).
                    bool half = false;
                    for (int r = 1; r <= t->Grid()->Rows(); ++r)
                        half = half || t->Grid()->CellText(r, t->Grid()->Cols()) == QStringLiteral("\u00BD");
                    QVERIFY2(half, what);
                    TableWholeBeside(t, dlg, QLatin1String(what), faults);
                    ScreenPicture(what[0] == 'd' ? "discrepancy-table-eleven.png"
                                                 : "discrepancy-second-table-eleven.png");
                    ++tables;
                }
            }();
            return int(IDCANCEL);
        });
        QVERIFY(frame()->SendCommand(DataCmd::ProbabilityPlots));
        // The moment table of the characteristics dialog, twice: both whole,
        // and neither over the dialog's title bar, where the user drags it.
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CModelCharOptionsBaseDlg*>(d);
            if (!dlg || !ShowActive(dlg)) return int(IDCANCEL);
            [&] {
                dlg->ModelList()->SelectNumbers({1, 2, 3, 4});
                dlg->Radio(CModelCharOptionsBaseDlg::IDC_MOMENTS)->click();
                for (const char* what : {"moment table", "second moment table"}) {
                    QPointer<CTableDlg> before = dlg->m_pTable;
                    dlg->SendDlgCommand(kv::IDC_APPLY);
                    QVERIFY2(dlg->m_pTable && dlg->m_pTable != before, what);
                    TableWholeBeside(dlg->m_pTable, dlg, QLatin1String(what), faults);
                    // (Where the screen leaves room for it clear of the
                    // dialog: beside it at its whole width, or above or
                    // below it at its least height.)
                    CTableDlg* t = dlg->m_pTable;
                    const QRect area = FreeScreenArea(dlg);
                    const QRect outer = OnScreen(dlg);
                    const QSize frameSize = OnScreen(t).size() - t->size();
                    const bool room = outer.width() + 8 + OnScreen(t).width() <= area.width() ||
                                      outer.height() + 8 +
                                              std::max(t->minimumSizeHint().height(), t->minimumHeight()) +
                                              frameSize.height() <=
                                          area.height();
                    const QRect titleBar(outer.topLeft(),
                                         QSize(outer.width(), dlg->geometry().top() - outer.top()));
                    if (room && !titleBar.isEmpty() && OnScreen(t).intersects(titleBar))
                        faults << Where(what, OnScreen(t), area) +
                                      Where(", over the title bar", titleBar, area);
                    ScreenPicture(what[0] == 'm' ? "moment-table-eleven.png"
                                                 : "moment-second-table-eleven.png");
                    ++tables;
                }
            }();
            return int(IDCANCEL);
        });
        QVERIFY(frame()->SendCommand(DataCmd::ModelCharacteristics));
        QCOMPARE(tables, 6);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
    // A table of few columns (the percentiles of one model) opens as wide as
    // its columns, not at a width of its own: on a laptop's screen it then
    // stands beside its dialog, covering none of it, every column whole.
    void narrowTableOpensAtItsOwnWidthRoadEleven() {
        app()->m_bAdvancedMode = 1;
        QVERIFY(OpenWithModels("fires", "precip.kvd", {FamilyCode::Normal, FamilyCode::Weibull}));
        QStringList faults;
        bool checked = false;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CModelCharOptionsBaseDlg*>(d);
            if (!dlg || !ShowActive(dlg)) return int(IDCANCEL);
            [&] {
                dlg->ModelList()->SelectNumbers({1});
                dlg->Radio(CModelCharOptionsBaseDlg::IDC_PERCENTILES)->click();
                dlg->SendDlgCommand(kv::IDC_APPLY);
                QVERIFY(dlg->m_pTable);
                CTableDlg* t = dlg->m_pTable;
                TableWholeBeside(t, dlg, QStringLiteral("percentile table"), faults);
                QTest::qWait(300);
                const QRect area = FreeScreenArea(dlg);
                const QRect outer = OnScreen(t);
                const int content = t->WholeContentSize().width();
                if (content <= area.width() && t->width() > content + 2)
                    faults
                        << QStringLiteral("percentile table: %1 px wide for %2").arg(t->width()).arg(content);
                if (OnScreen(dlg).width() + 8 + outer.width() <= area.width() &&
                    outer.intersects(OnScreen(dlg)))
                    faults << Where("percentile table", outer, area) + Where(", dialog", OnScreen(dlg), area);
                ScreenPicture("percentile-table-road-eleven.png");
                checked = true;
            }();
            return int(IDCANCEL);
        });
        QVERIFY(frame()->SendCommand(DataCmd::ModelCharacteristics));
        QVERIFY(checked);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The goodness-of-fit dialog whose equal-probable options grow it onto
    // the table it opened: where it stands first, its table beside, below
    // or above it, and opened again where the user left it at the bottom of
    // the screen, grown past the edge and moved back up onto the table above
    // it.  The table moves off its controls, also where no window manager
    // tells of the move later; every column whole where the screen holds
    // the table clear of the grown dialog, else the models' names and their
    // first value in view.
    void tableMovesClearOfItsGrowingDialogRoadEleven() {
        app()->m_bAdvancedMode = 1;
        QVERIFY(OpenWithModels("precip", "precip.kvd", {FamilyCode::Normal, FamilyCode::Weibull}));
        QStringList faults;
        int grown = 0;
        const auto growOntoTable = [&](CGoodnessOfFitOptionsAdvDlg* dlg, const QString& what) {
            uitest::Click(dlg, CGoodnessOfFitDlgBase::IDC_AD);
            uitest::Click(dlg, kv::IDC_APPLY);
            QVERIFY(dlg->m_pTable);
            QPointer<CTableDlg> table = dlg->m_pTable;
            TableWholeBeside(table, dlg, what, faults);
            const int high = OnScreen(dlg).height();
            const int frameHigh = high - dlg->height();
            uitest::Click(dlg, CGoodnessOfFitDlgBase::IDC_EP);
            // Grown (where the screen did not show it at that size from the
            // start), and inside the free area (all but the border twm moves
            // a framed window by).
            (void)QTest::qWaitFor([&] { return OnScreen(dlg).height() > high; }, 3000);
            const QRect area = FreeScreenArea(dlg);
            const QRect inside = area.adjusted(-kBorderSlip, -kBorderSlip, kBorderSlip, kBorderSlip);
            QVERIFY2(QTest::qWaitFor(
                         [&] {
                             // (Its controls in their new places too: the
                             // program hears of the new size after the X server.)
                             return dlg->height() + frameHigh == OnScreen(dlg).height() &&
                                    inside.contains(OnScreen(dlg));
                         },
                         5000),
                     qPrintable(Where("the grown dialog", OnScreen(dlg), inside)));
            QVERIFY(table);
            // (All but the border twm moves a framed window by.)
            const auto misplaced = [&] {
                QStringList out;
                if (!inside.contains(OnScreen(table)))
                    out << Where("outside the free area:", OnScreen(table), area);
                for (const QRect& c : ControlRects(dlg))
                    if (OnScreen(table).intersects(c))
                        out << Where("over the control", c, area) +
                                   Where(", the table", OnScreen(table), area);
                return out;
            };
            (void)QTest::qWaitFor([&] { return misplaced().isEmpty(); }, 5000);
            for (const QString& f : misplaced())
                faults << what + QStringLiteral(", the dialog grown: ") + f;
            const QRect owner = OnScreen(dlg);
            const QRect outer = OnScreen(table);
            const int least = std::max(table->minimumSizeHint().height(), table->minimumHeight()) +
                              outer.height() - table->height();
            const int whole = table->WholeContentSize().width() + outer.width() - table->width();
            const bool clearRoom =
                owner.width() + 8 + whole <= area.width() ||
                std::max(owner.top() - 8 - area.top(), area.bottom() - owner.bottom() - 8) >= least;
            if (clearRoom) {
                TableWholeBeside(table, dlg, what + QStringLiteral(", the dialog grown"), faults);
            } else {
                GridCtrl* g = table->Grid();
                for (int c = 0; c < std::min(2, g->model()->columnCount()); ++c) {
                    const int x = g->columnViewportPosition(c);
                    if (x < 0 || x + g->columnWidth(c) > g->viewport()->width())
                        faults << what +
                                      QStringLiteral(", the dialog grown: column %1 out of view").arg(c + 1);
                }
            }
            ++grown;
        };
        // Where it opens; then opened again, moved to the bottom of the
        // screen and closed there, as the user closes it; and once more.
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CGoodnessOfFitOptionsAdvDlg*>(d);
            if (!dlg || !ShowActive(dlg)) return int(IDCANCEL);
            growOntoTable(dlg, QStringLiteral("Anderson-Darling table"));
            ScreenPicture("grown-dialog-table-road-eleven.png");
            return int(IDCANCEL);
        });
        QVERIFY(frame()->SendCommand(DataCmd::GofTests));
        QCOMPARE(grown, 1);
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CGoodnessOfFitOptionsAdvDlg*>(d);
            if (!dlg || !ShowActive(dlg)) return int(IDCANCEL);
            [&] {
                QTest::qWait(300);
                const QRect area = FreeScreenArea(dlg);
                const QPoint low(area.left(), area.bottom() + 1 - OnScreen(dlg).height());
                MoveFrameTo(dlg, low);
                QVERIFY(QTest::qWaitFor(
                    [&] { return (OnScreen(dlg).topLeft() - low).manhattanLength() <= 2 * kBorderSlip; },
                    5000));
                dlg->done(IDCANCEL);
            }();
            return int(IDCANCEL);
        });
        QVERIFY(frame()->SendCommand(DataCmd::GofTests));
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CGoodnessOfFitOptionsAdvDlg*>(d);
            if (!dlg || !ShowActive(dlg)) return int(IDCANCEL);
            growOntoTable(dlg, QStringLiteral("Anderson-Darling table from the bottom"));
            ScreenPicture("grown-low-dialog-table-road-eleven.png");
            return int(IDCANCEL);
        });
        QVERIFY(frame()->SendCommand(DataCmd::GofTests));
        QCOMPARE(grown, 2);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // Where the user left an options dialog belongs to the program's run:
    // opened in the next run, the dialog stands where a dialog opened for
    // the first time stands (where its results leave it free), not where
    // it was left in the run before.
    void dialogPlaceForgottenWithTheRunRoadEleven() {
        const auto openGof = [&](const std::function<void(CGoodnessOfFitOptionsAdvDlg*)>& work) {
            app()->m_bAdvancedMode = 1;
            QVERIFY(OpenWithModels("precip", "precip.kvd", {FamilyCode::Normal, FamilyCode::Weibull}));
            bool shown = false;
            m_ui->QueueModal([&](QDialog* d) {
                auto* dlg = dynamic_cast<CGoodnessOfFitOptionsAdvDlg*>(d);
                if (!dlg || !ShowActive(dlg)) return int(IDCANCEL);
                QTest::qWait(300);
                work(dlg);
                shown = true;
                return int(IDCANCEL);
            });
            QVERIFY(frame()->SendCommand(DataCmd::GofTests));
            QVERIFY(shown);
        };
        QPoint fresh, left;
        openGof([&](CGoodnessOfFitOptionsAdvDlg* dlg) {
            fresh = OnScreen(dlg).topLeft();
            // The user drags it to the other side of the screen and closes it.
            const QRect area = FreeScreenArea(dlg);
            left =
                QPoint(fresh.x() < area.center().x() ? area.right() + 1 - OnScreen(dlg).width() : area.left(),
                       area.bottom() + 1 - OnScreen(dlg).height());
            MoveFrameTo(dlg, left);
            (void)QTest::qWaitFor(
                [&] { return (OnScreen(dlg).topLeft() - left).manhattanLength() <= 2 * kBorderSlip; }, 5000);
            dlg->done(IDCANCEL);
        });
        if (QTest::currentTestFailed()) return;
        // Once more, where it was left: this run remembers it.
        QPoint again;
        openGof([&](CGoodnessOfFitOptionsAdvDlg* dlg) { again = OnScreen(dlg).topLeft(); });
        if (QTest::currentTestFailed()) return;
        QVERIFY2((again - left).manhattanLength() < (again - fresh).manhattanLength(),
                 qPrintable(QStringLiteral("left at %1,%2, opened at %3,%4")
                                .arg(left.x())
                                .arg(left.y())
                                .arg(again.x())
                                .arg(again.y())));
        // The program ends and starts again.
        app()->ExitInstance();
        QVERIFY(app()->InitInstance());
        m_ui->Advance(3000);
        app()->OnIdle(0);
        QVERIFY(QTest::qWaitForWindowExposed(frame()));
        QTest::qWait(200);
        QPoint next;
        openGof([&](CGoodnessOfFitOptionsAdvDlg* dlg) { next = OnScreen(dlg).topLeft(); });
        if (QTest::currentTestFailed()) return;
        QVERIFY2((next - fresh).manhattanLength() < (next - left).manhattanLength(),
                 qPrintable(QStringLiteral("first at %1,%2, left at %3,%4, the next run at %5,%6")
                                .arg(fresh.x())
                                .arg(fresh.y())
                                .arg(left.x())
                                .arg(left.y())
                                .arg(next.x())
                                .arg(next.y())));
    }

    // Help and the tutorials asked for from the menu, over no dialog, leave
    // the project window's buttons and the element window they explain in
    // view, inside the free area.
    void menuHelpLeavesTheProjectButtonsInView() {
        CDataFullForm* form = Open("precip", "precip.kvd");
        QVERIFY(form);
        frame()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame()));
        CHelpViewer* help = CHelpViewer::Instance();
        QVERIFY(help->ShowTopic(HelpTopic::Tutorials));
        QVERIFY(QTest::qWaitForWindowExposed(help));
        QTest::qWait(300);
        const QRect area = FreeScreenArea(frame(), help);
        QVERIFY2(area.contains(OnScreen(help)), qPrintable(Where("help", OnScreen(help), area)));
        for (int id : {CProjectForm::IDC_NEW, CProjectForm::IDC_EDIT, CProjectForm::IDC_ANALYZE}) {
            const QPushButton* b = projectForm()->Button(id);
            QVERIFY(b && b->isVisible());
            const QRect r(b->mapToGlobal(QPoint(0, 0)), b->size());
            QVERIFY2(!OnScreen(help).intersects(r),
                     qPrintable(Where(qPrintable(b->text()), r, OnScreen(help))));
        }
        // Nor over the controls of the element window it explains, on a
        // screen of a laptop's width or more (a narrower one may have no
        // room for that).
        for (const QWidget* c : form->findChildren<QWidget*>()) {
            if (Available().width() < 1024 || !c->isVisible() || c->focusPolicy() == Qt::NoFocus) continue;
            const QRect r(c->mapToGlobal(QPoint(0, 0)), c->size());
            QVERIFY2(!OnScreen(help).intersects(r),
                     qPrintable(Where(qPrintable(c->objectName()), r, OnScreen(help))));
        }
        ScreenPicture("placement-tutorials.png");
        delete help;
    }

    // The density-histogram plot of the histogram comparisons beside its dialog.
    void densityHistogramStandsBesideItsDialog() {
        app()->m_bAdvancedMode = 1; // an advanced command
        QVERIFY(OpenWithModels("precip", "precip.kvd", {FamilyCode::Normal, FamilyCode::Weibull}));
        bool checked = false;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CHistogramComparisonsDlg*>(d);
            if (!dlg || !ShowActive(dlg)) return int(IDCANCEL);
            ShownWhole(dlg, "histogram comparisons dialog");
            // The density histogram is the dialog's first choice.
            m_ui->QueueModal([&](QDialog* w) {
                if (!dynamic_cast<CDensityHistogramPlotDlg*>(w)) return int(IDCANCEL);
                w->show();
                CheckPlaced(w, dlg, "density-histogram plot", "placement-density-histogram.png");
                checked = true;
                return int(IDOK);
            });
            uitest::Click(dlg, kv::IDC_APPLY);
            // The frequency-comparison plot (it used to come without a position).
            [&] {
                uitest::Click(dlg, CHistogramComparisonsDlg::IDC_FREQUENCY);
                uitest::Click(dlg, CHistogramComparisonsDlg::IDC_PLOT);
                uitest::Click(dlg, kv::IDC_APPLY);
                QVERIFY(dlg->m_pChart);
                CheckPlaced(dlg->m_pChart, dlg, "frequency-comparison plot",
                            "placement-frequency-comparison.png");
            }();
            return int(IDCANCEL);
        });
        QVERIFY(frame()->SendCommand(DataCmd::HistogramComparisons));
        QVERIFY2(checked, qPrintable(m_ui->MessageTexts().join(QLatin1Char('|'))));
    }

    // The box plot of the additional summaries beside its dialog.
    void boxPlotStandsBesideItsDialog() {
        bool checked = false;
        RunAdditionalSummaries([&](CAdditionalSummariesDlg* dlg) {
            uitest::Click(dlg, CAdditionalSummariesDlg::IDC_BOX_SUMMARY);
            uitest::Click(dlg, CAdditionalSummariesDlg::IDC_BOX_PLOT);
            m_ui->QueueModal([&](QDialog* b) {
                if (!dynamic_cast<CBoxPlotDlg*>(b)) return int(IDCANCEL);
                b->show();
                CheckPlaced(b, dlg, "box plot", "placement-box-plot.png");
                Picture(frame(), "placement-box-plot-screen.png");
                checked = true;
                return int(IDOK);
            });
            dlg->SendDlgCommand(kv::IDC_APPLY);
        });
        QVERIFY2(checked, qPrintable(m_ui->MessageTexts().join(QLatin1Char('|'))));
    }

    // A dialog that steps aside for its first result window steps to the
    // side its help does not stand on: the help the user opened on it never
    // comes to hide it.
    void dialogSteppingAsideStaysClearOfItsHelp() {
        bool checked = false;
        RunAdditionalSummaries([&](CAdditionalSummariesDlg* dlg) {
            CHelpViewer* help = CHelpViewer::Instance();
            QVERIFY(help->ShowTopic(dlg->HelpTopic() ? dlg->HelpTopic() : 1));
            QVERIFY(QTest::qWaitForWindowExposed(help));
            const auto underHelp = [&] {
                const QRect r = dlg->frameGeometry().intersected(help->frameGeometry());
                return r.isEmpty() ? 0 : r.width() * r.height();
            };
            const int before = underHelp();
            int after = -1;
            QString where;
            uitest::Click(dlg, CAdditionalSummariesDlg::IDC_BOX_SUMMARY);
            uitest::Click(dlg, CAdditionalSummariesDlg::IDC_BOX_PLOT);
            m_ui->QueueModal([&](QDialog* b) {
                if (!dynamic_cast<CBoxPlotDlg*>(b)) return int(IDCANCEL);
                b->show();
                if (!QTest::qWaitForWindowExposed(b)) return int(IDCANCEL);
                after = underHelp();
                where = QStringLiteral("dialog %1,%2 %3x%4 under help %5,%6 %7x%8")
                            .arg(dlg->frameGeometry().x())
                            .arg(dlg->frameGeometry().y())
                            .arg(dlg->frameGeometry().width())
                            .arg(dlg->frameGeometry().height())
                            .arg(help->frameGeometry().x())
                            .arg(help->frameGeometry().y())
                            .arg(help->frameGeometry().width())
                            .arg(help->frameGeometry().height());
                checked = true;
                return int(IDOK);
            });
            dlg->SendDlgCommand(kv::IDC_APPLY);
            delete help;
            QVERIFY2(after >= 0 && after <= before, qPrintable(where));
        });
        QVERIFY2(checked, qPrintable(m_ui->MessageTexts().join(QLatin1Char('|'))));
    }

    // The density and distribution-function plots of many models, whose
    // legend takes several lines: whole inside the screen's free area,
    // frames included, once shown and framed (a short screen too).
    void modelPlotsOfManyModelsWholeOnTheScreen() {
        app()->m_bAdvancedMode = 1;
        QVERIFY(OpenWithModels("fires", "precip.kvd",
                               {FamilyCode::Normal, FamilyCode::Weibull, FamilyCode::Gamma,
                                FamilyCode::Lognormal, FamilyCode::LogLogistic, FamilyCode::Exponential,
                                FamilyCode::InverseGaussian, FamilyCode::PearsonV}));
        int checked = 0;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CModelCharOptionsBaseDlg*>(d);
            if (!dlg || !ShowActive(dlg)) return int(IDCANCEL);
            [&] {
                for (const int choice : {int(CModelCharOptionsBaseDlg::IDC_DENSITY),
                                         int(CModelCharOptionsBaseDlg::IDC_FUNCTION)}) {
                    dlg->ModelList()->SelectNumbers({1, 2, 3, 4, 5, 6, 7, 8});
                    dlg->Radio(choice)->click();
                    dlg->SendDlgCommand(kv::IDC_APPLY);
                    QPointer<CChartDlg> chart = dlg->m_pChart;
                    if (!chart) continue;
                    QVERIFY(QTest::qWaitForWindowExposed(chart));
                    const QRect area = FreeScreenArea(dlg);
                    QTRY_VERIFY2(ServerFrame(chart) == chart->frameGeometry() || ServerFrame(chart).isNull(),
                                 "framed");
                    QVERIFY2(area.contains(OnScreen(chart)),
                             qPrintable(Where("plot", OnScreen(chart), area)));
                    ScreenPicture(AtScreenSize(choice == int(CModelCharOptionsBaseDlg::IDC_DENSITY)
                                                   ? "density-plot-of-many-models.png"
                                                   : "function-plot-of-many-models.png")
                                      .constData());
                    ++checked;
                    dlg->activateWindow();
                }
            }();
            return int(IDCANCEL);
        });
        QVERIFY(frame()->SendCommand(DataCmd::ModelCharacteristics));
        QCOMPARE(checked, 2);
    }

    // The box plot and a chart of the additional summaries under the
    // desktop's own modal runs (no script, as the program runs them): whole
    // inside the screen's free area as the X server shows them, the window
    // manager's frame included.
    void boxPlotAndChartWholeUnderRealModalRuns() {
        app()->m_bAdvancedMode = 1;
        QVERIFY(Open("precip", "precip.kvd"));
        m_ui.reset(); // the desktop service from here
        CAdditionalSummariesDlg* summaries = nullptr;
        QRect boxShown, chartShown, area;
        int looks = 0;
        bool applied = false;
        QTimer user;
        connect(&user, &QTimer::timeout, this, [&] {
            if (auto* box = qobject_cast<CBoxPlotDlg*>(QApplication::activeModalWidget())) {
                // Framed and settled: the same place twice running.
                const QRect now = OnScreen(box);
                if (!box->isVisible() || ++looks < 10 || now != boxShown) {
                    boxShown = now;
                    return;
                }
                area = FreeScreenArea(summaries);
                Picture(box, "real-run-box-plot.png");
                ScreenPicture("real-run-box-plot.png");
                box->done(IDOK);
                return;
            }
            auto* dlg = qobject_cast<CAdditionalSummariesDlg*>(QApplication::activeModalWidget());
            if (!dlg || !dlg->isVisible()) return;
            summaries = dlg;
            if (!applied) {
                applied = true;
                uitest::Click(dlg, CAdditionalSummariesDlg::IDC_BOX_SUMMARY);
                uitest::Click(dlg, CAdditionalSummariesDlg::IDC_BOX_PLOT);
                // Pressed from the event loop, not from this timer's call:
                // the box plot's modal run would hold this timer back.
                QMetaObject::invokeMethod(
                    dlg, [dlg] { dlg->SendDlgCommand(kv::IDC_APPLY); }, Qt::QueuedConnection);
                return;
            }
            if (chartShown.isNull()) {
                uitest::Click(dlg, CAdditionalSummariesDlg::IDC_SCATTER);
                dlg->SendDlgCommand(kv::IDC_APPLY);
                chartShown = QRect(0, 0, 1, 1);
                looks = 0;
                return;
            }
            if (!dlg->m_pChart || !dlg->m_pChart->isVisible()) return;
            const QRect now = OnScreen(dlg->m_pChart);
            if (++looks < 10 || now != chartShown) {
                chartShown = now;
                return;
            }
            ScreenPicture("real-run-chart.png");
            dlg->EndDialog(IDCANCEL);
        });
        user.start(20);
        QVERIFY(frame()->SendCommand(DataCmd::AdditionalSummaries));
        user.stop();
        m_ui = std::make_unique<ScriptedUiServices>();
        QVERIFY(!boxShown.isNull());
        QVERIFY2(area.contains(boxShown), qPrintable(Where("box plot", boxShown, area)));
        QVERIFY2(area.contains(chartShown), qPrintable(Where("chart", chartShown, area)));
    }

    // The moving-average plot opens at its whole width where the screen
    // holds it beside its dialog, and its legend (which alone gives the
    // factor the right axis is scaled by) and title are written whole.
    void movingAveragePlotKeepsItsWidthAndLegend() {
        bool checked = false;
        RunAdditionalSummaries([&](CAdditionalSummariesDlg* dlg) {
            [&] {
                uitest::Click(dlg, CAdditionalSummariesDlg::IDC_MOVING_AVERAGE);
                uitest::QueueIntegerEntry(*m_ui, QStringLiteral("5"));
                dlg->OnGridButtonClicked();
                QCOMPARE(dlg->m_nWindow, 5);
                dlg->SendDlgCommand(kv::IDC_APPLY);
                QVERIFY(dlg->m_pChart);
                CheckPlaced(dlg->m_pChart, dlg, "moving-average plot", "placement-moving-average.png");
                if (QTest::currentTestFailed()) return;
                const QRect area = FreeScreenArea(dlg);
                const QRect owner = OnScreen(dlg);
                const QSize frameSize = OnScreen(dlg->m_pChart).size() - dlg->m_pChart->size();
                // Room for the whole window on one side of the dialog (or
                // beside it once it has stepped to the screen's edge): it
                // is not narrowed, nor made lower, to stand elsewhere.
                const int room = std::max(area.width() - owner.width() - 8, 0) - frameSize.width();
                const int high = area.height() * 9 / 10 - frameSize.height();
                if (room >= 850 && high >= 660)
                    QVERIFY2(dlg->m_pChart->width() >= 850 && dlg->m_pChart->height() >= 660,
                             qPrintable(QStringLiteral("%1x%2 with room for %3x%4")
                                            .arg(dlg->m_pChart->width())
                                            .arg(dlg->m_pChart->height())
                                            .arg(room)
                                            .arg(high)));
                ChartSaysItWhole(dlg->m_pChart, "moving-average plot");
                QVERIFY(dlg->m_pChart->Chart()->LegendShown().join(QString()).contains(
                    QStringLiteral("standardized distance")));
                checked = true;
            }();
        });
        QVERIFY2(checked, qPrintable(m_ui->MessageTexts().join(QLatin1Char('|'))));
    }

    // A dialog shown and taken away at once, before the window manager came
    // to it (the manager stopped for a moment here, as a busy machine may
    // hold it back): the manager must not find the window gone, as twm then
    // asks the user to place it, holding the whole display meanwhile (every
    // program on it waits, this one too).
    void windowGoneBeforeTheManagerCameToIt() {
#ifdef KV_TEST_XCB
        const int wm = qEnvironmentVariableIntValue("KV_WM_PID");
        auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        if (wm <= 0 || !x11 || !x11->connection())
            QSKIP("needs X and a window manager started for the run (tools/with-wm.sh)");
        xcb_connection_t* c = x11->connection();
        QVERIFY(::kill(pid_t(wm), SIGSTOP) == 0);
        // The manager goes on in a moment, whatever happens here.
        QVERIFY(QProcess::startDetached(
            QStringLiteral("/bin/sh"),
            {QStringLiteral("-c"), QStringLiteral("sleep 0.3; kill -CONT %1").arg(wm)}));
        {
            CDialog gone;
            gone.setWindowTitle(QStringLiteral("Gone at once"));
            gone.resize(300, 200);
            gone.show();
            xcb_flush(c);
        }
        QTest::qWait(600);
        // The display still answers: asked without waiting on it.
        const xcb_get_input_focus_cookie_t asked = xcb_get_input_focus(c);
        xcb_flush(c);
        void* reply = nullptr;
        bool answered = false;
        for (int waited = 0; waited < 3000 && !answered; waited += 10) {
            answered = xcb_poll_for_reply(c, asked.sequence, &reply, nullptr) == 1;
            if (!answered) QThread::msleep(10);
        }
        free(reply);
        // A held display is let go (the manager ended), so that the run can end.
        if (!answered) ::kill(pid_t(wm), SIGKILL);
        QVERIFY2(answered, "the window manager holds the display, waiting for a window to be placed by hand");
#else
        QSKIP("needs X");
#endif
    }

    // Windows the program shows without placing them itself (a dialog Qt
    // centres over its owner, a plain window) still carry a position of
    // their own when they first show, inside the screen's free area.
    void everyWindowHasAPositionOfItsOwn() {
        QDialog dialog(frame());
        dialog.resize(300, 200);
        QWidget plain(frame(), Qt::Window);
        plain.resize(300, 200);
        for (QWidget* w : {static_cast<QWidget*>(&dialog), &plain}) {
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            QVERIFY2(w->testAttribute(Qt::WA_Moved), w->metaObject()->className());
            QVERIFY(FreeScreenArea(frame()).contains(QRect(w->pos(), w->size())));
            w->hide();
        }
    }

    // The form whole in its window: the tab bar, the page and the two bottom
    // buttons inside it, the page's controls spread over the page's width.
    void dataAnalysisWindowShowsItsWholeForm() {
        // The main window fills the screen's free area, its frame included.
        QTRY_VERIFY2(Available().contains(OnScreen(frame())),
                     qPrintable(QStringLiteral("main window %1x%2")
                                    .arg(OnScreen(frame()).width())
                                    .arg(OnScreen(frame()).height())));
        CDataFullForm* f = Open("precip", "precip.kvd");
        QVERIFY(f);
        QMdiSubWindow* w = f->GetParentFrame();
        const QSize area = frame()->MdiArea()->viewport()->size();
        QVERIFY(QRect(QPoint(0, 0), area).contains(w->geometry()) || w->width() >= area.width());
        // Never squeezed below its least size (a smaller window scrolls it).
        QVERIFY(f->width() >= f->minimumWidth() && f->height() >= f->minimumHeight());
        const QRect form = f->rect();
        QVERIFY(Inside(f->Tabs(), form));
        for (int id : {DataCtl::FeatureIndex, DataCtl::Help})
            QVERIFY2(Inside(f->Control(id), form), qPrintable(QString::number(id)));
        // The tabs themselves fit the bar.
        const QTabBar* tabs = f->Tabs();
        QVERIFY(tabs->tabRect(tabs->count() - 1).right() <= tabs->width());
        for (int page : {0, 1, 2, 3}) {
            f->OnTabClick(page);
            int left = form.width(), right = 0;
            for (QWidget* c : f->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (!c->isVisibleTo(f) || c == f->Tabs() || c == f->Control(DataCtl::FeatureIndex) ||
                    c == f->Control(DataCtl::Help) || c->geometry().width() >= form.width() * 9 / 10)
                    continue;
                left = std::min(left, c->geometry().left());
                right = std::max(right, c->geometry().right());
            }
            QVERIFY2(left < form.width() / 8,
                     qPrintable(QStringLiteral("page %1 left %2").arg(page).arg(left)));
            QVERIFY2(right > form.width() * 7 / 8,
                     qPrintable(QStringLiteral("page %1 right %2").arg(page).arg(right)));
        }
        f->OnTabClick(0);
        QTest::qWait(50);
        Picture(frame(), "placement-data-analysis.png");
    }

    // Opened from the project window on a laptop's screen (1280 x 800 and
    // larger), the data-analysis window shows its whole form: no scrolling,
    // and on every page, in both modes, each button, label and tab whole and
    // the status, the verdict and the suggestion read whole.  On any screen
    // the form's least width holds its tabs and buttons whole.
    void dataAnalysisWindowOpensWholeOnALaptop() {
        CDataFullForm* f = OpenWithModels("precip", "precip.kvd", {FamilyCode::Normal, FamilyCode::Weibull});
        QVERIFY(f);
        const QScrollArea* scroll = ScrollOf(f);
        QVERIFY(scroll);
        const QSize screen = QGuiApplication::primaryScreen()->size();
        const QRect room(QPoint(0, 0), frame()->MdiArea()->viewport()->size());
        QVERIFY2(room.contains(f->GetParentFrame()->geometry()),
                 qPrintable(Where("element window", f->GetParentFrame()->geometry(), room)));
        if (screen.width() >= 1280 && screen.height() >= 768) {
            QVERIFY2(scroll->horizontalScrollBar()->maximum() == 0 &&
                         scroll->verticalScrollBar()->maximum() == 0,
                     qPrintable(QStringLiteral("form %1x%2 (least %3) in a view of %4x%5")
                                    .arg(f->width())
                                    .arg(f->height())
                                    .arg(f->minimumWidth())
                                    .arg(scroll->viewport()->width())
                                    .arg(scroll->viewport()->height())));
        }
        // Its least width is that of its tabs and buttons, below its preferred one.
        QVERIFY2(f->minimumWidth() < f->sizeHint().width(), qPrintable(QString::number(f->minimumWidth())));
        EveryPageWhole(f, "data");
    }

    // Tiled with others, the data-analysis window keeps its form's least
    // size; where it must scroll (narrowed by the user below its form's
    // width), turning its pages,
    // switching the mode and moving the keyboard never scroll it sideways:
    // its left edge stays in view and the status, the verdict and the
    // suggestion read whole.
    void dataAnalysisFormScrollsOnlyDownOnALaptop() {
        CDataFullForm* f = OpenWithModels("precip", "precip.kvd", {FamilyCode::Normal, FamilyCode::Weibull});
        QVERIFY(f);
        for (const char* n : {"rivers", "discoveries"})
            QVERIFY(Open(n, (std::string(n) + ".kvd").c_str()));
        CMDIChildWnd* w = f->GetParentFrame();
        w->ActivateFrame();
        frame()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame()));
        QVERIFY(frame()->SendCommand(cmd::WindowTile));
        w->ActivateFrame();
        QCoreApplication::processEvents();
        QScrollArea* scroll = ScrollOf(f);
        // Tiled, the window keeps its form's least size (the area holds it):
        // nothing to scroll across.
        QVERIFY2(scroll->horizontalScrollBar()->maximum() == 0,
                 qPrintable(Where("tiled window", w->geometry(),
                                  QRect(QPoint(), frame()->MdiArea()->viewport()->size()))));
        NeverScrollsSideways(f, QStringLiteral("tiled"));
        if (QTest::currentTestFailed()) return;
        ScreenPicture(AtScreenSize("data-tiled.png").constData());
        // Narrowed by the user below the form's least width.
        w->resize(f->minimumWidth() * 3 / 4, 420);
        QCoreApplication::processEvents();
        QVERIFY(scroll->horizontalScrollBar()->maximum() > 0);
        NeverScrollsSideways(f, QStringLiteral("narrowed"));
        if (QTest::currentTestFailed()) return;
        f->OnTabClick(DataPage::Comparisons);
        QTest::qWait(20);
        ScreenPicture(AtScreenSize("data-narrowed-comparisons.png").constData());
        // The project list after a click on its first row (the last made
        // is the third): the highlight there, and there only.
        GridCtrl* list = projectForm()->Grid();
        projectForm()->GetParentFrame()->ActivateFrame();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(0, 0)).center());
        QCOMPARE(list->ActiveRow(), 1);
        QCOMPARE(list->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(list->selectionModel()->selectedRows().front().row(), 0);
        QTest::qWait(20);
        ScreenPicture(AtScreenSize("project-list-after-click.png").constData());
    }

    // w, a result window of dlg, once framed: whole inside the screen's free
    // area and over none of dlg's controls.
    void ClearOfItsDialog(QWidget* w, QWidget* dlg, const char* what, const char* picture) {
        QVERIFY2(QTest::qWaitForWindowExposed(w), what);
        const QRect area = FreeScreenArea(dlg);
        // Where the screen holds the dialog and a readable window side by side.
        const bool room = OnScreen(dlg).width() + 8 + kLeastBeside.width() + 16 <= area.width();
        const auto covered = [&] {
            QStringList out;
            const QRect outer = OnScreen(w);
            if (!area.adjusted(-kBorderSlip, -kBorderSlip, kBorderSlip, kBorderSlip).contains(outer))
                out << Where("outside the area:", outer, area);
            for (const QRect& c : ControlRects(dlg))
                if (room && outer.intersects(c)) out << Where("covers a control", c, outer);
            return out.join(QLatin1String("; "));
        };
        // The window manager frames it (and the dialog it steps aside) a moment after it shows.
        QTRY_VERIFY2(covered().isEmpty(), qPrintable(QLatin1String(what) + QLatin1String(": ") + covered()));
        ScreenPicture(AtScreenSize(picture).constData());
    }

    // What is wrong with where w, a result window of dlg, shows: not whole
    // inside the free area, frame included, or over an enabled control of
    // dlg where the screen holds dlg and the window at its least size (a
    // readable one) side by side.
    QStringList Misplaced(const QWidget* w, const QWidget* dlg) {
        QStringList out;
        const QRect area = FreeScreenArea(dlg);
        const QRect outer = OnScreen(w);
        // All but its border, which twm moves up and left by its own width
        // on every move of a window it has framed (a window placed afresh
        // as its dialog grew onto it).
        if (!area.adjusted(-kBorderSlip, -kBorderSlip, kBorderSlip, kBorderSlip).contains(outer))
            out << Where("outside the free area:", outer, area);
        // The least width it may be narrowed to, frame included.
        const int least =
            std::max(kLeastBeside.width(), w->minimumSizeHint().expandedTo(w->minimumSize()).width()) +
            outer.width() - w->width();
        if (OnScreen(dlg).width() + 8 + least > area.width()) return out;
        for (const QWidget* c : dlg->findChildren<QWidget*>()) {
            if (c->window() != dlg || !c->isVisible() || !c->isEnabled() || c->focusPolicy() == Qt::NoFocus)
                continue;
            const QRect r(c->mapToGlobal(QPoint(0, 0)), c->size());
            if (outer.intersects(r))
                out << Where("window", outer, area) +
                           Where(qPrintable(QStringLiteral(", over %1 \"%2\"")
                                                .arg(QLatin1String(c->metaObject()->className()),
                                                     qobject_cast<const QAbstractButton*>(c)
                                                         ? static_cast<const QAbstractButton*>(c)->text()
                                                         : c->objectName())),
                                 r, OnScreen(dlg))
                               .replace(QLatin1String("area"), QLatin1String("dialog"));
        }
        return out;
    }

    // Waits until w, a result window of dlg shown a moment ago, is framed
    // (under a window manager) and stands still, then for it (and the dialog
    // stepping aside for it) to stand where it should; the faults left are
    // added to faults.
    void SweepCheck(QWidget* w, const QWidget* dlg, const QString& what, QStringList& faults) {
        if (!QTest::qWaitForWindowExposed(w)) {
            faults << what + QStringLiteral(": never shown");
            return;
        }
        if (frame()->frameGeometry() != frame()->geometry())
            (void)QTest::qWaitFor([&] { return OnScreen(w) != w->geometry(); }, 3000);
        QRect last;
        (void)QTest::qWaitFor(
            [&] {
                const QRect now = OnScreen(w);
                const bool still = now == last;
                last = now;
                return still;
            },
            2000);
        (void)QTest::qWaitFor([&] { return Misplaced(w, dlg).isEmpty(); }, 2000);
        for (const QString& f : Misplaced(w, dlg))
            if (!faults.contains(what + QStringLiteral(": ") + f)) faults << what + QStringLiteral(": ") + f;
    }

    // Every options dialog that opens result windows beside it, as the
    // program's command table and dialog registry have them (all but those
    // whose work is the data or the models themselves: data entry and
    // fitting), in the mode and for the data kind each is offered for: each
    // result choice (each option button) applied, the first twice (the
    // second window cascades); every result window, those run modally
    // beside the dialog too (box plots, plots, calculators), whole inside
    // the free area, frame included, and over none of the dialog's enabled
    // controls wherever the screen holds both side by side.
    void everyResultWindowSweep() {
        QStringList faults;
        // The result windows of the dialog swept, each named as it first showed.
        QHash<const QWidget*, QString> named;
        QStringList seen; // "code:windows" of each dialog swept
        int windows = 0;
        std::vector<int> swept;
        QStringList notResultDialogs;
        for (const AnalysisCommandRow& row : AnalysisCommandTable()) {
            if (row.refresh == Refresh::Models || row.refresh == Refresh::AutomatedFit ||
                row.refresh == Refresh::DataThenModels)
                continue;
            for (size_t column = 0; column < row.codes.size(); ++column) {
                const int code = row.codes[column];
                if (code == Activity::None || !ActivityDialogs().Has(code) ||
                    std::find(swept.begin(), swept.end(), code) != swept.end())
                    continue;
                swept.push_back(code);
                StartWatchdog(qPrintable(QStringLiteral("everyResultWindowSweep, dialog %1").arg(code)));
                app()->m_bAdvancedMode = column < 2;
                const bool continuous = column % 2 == 0;
                CDataFullElement* e = nullptr;
                const std::string name = "sweep" + std::to_string(code);
                if (!Open(name.c_str(), continuous ? "precip.kvd" : "discoveries.kvd", &e) || !e) {
                    faults << QStringLiteral("dialog %1: no element").arg(code);
                    continue;
                }
                auto* doc = dynamic_cast<CDataFullDoc*>(e->m_pDocument);
                if (continuous)
                    uitest::AddRankedModels(*e, {FamilyCode::Normal, FamilyCode::Weibull});
                else
                    uitest::AddRankedModels(*e, {FamilyCode::Poisson, FamilyCode::NegativeBinomial});
                doc->UpdateAllViews(nullptr, DataHint::ModelsChanged);
                // Every modal run goes to sweepRun: the options dialog itself
                // first, then those its Apply runs.
                int depth = 0;
                QWidget* options = nullptr;
                std::function<int(QDialog*)> sweepRun;
                int queued = 0;
                const auto queue = [&] {
                    while (queued < 2) {
                        ++queued;
                        m_ui->QueueModal([&](QDialog* d) {
                            --queued;
                            return sweepRun(d);
                        });
                    }
                };
                const QString dialogName = QStringLiteral("dialog %1").arg(code);
                int shown = 0;
                sweepRun = [&](QDialog* d) -> int {
                    queue();
                    if (depth > 0) {
                        // Beside the options dialog: a box plot, a plot, a calculator.
                        if (!options || !(dynamic_cast<CBoxPlotWindow*>(d) ||
                                          dynamic_cast<CDensityHistogramPlotDlg*>(d) ||
                                          dynamic_cast<CCalculatorDlg*>(d))) {
                            // A question on the way (a test's configuration):
                            // answered with OK, as proposed.
                            auto* ok = d->findChild<QPushButton*>(QString::number(IDOK));
                            if (!ok || !ok->isEnabled()) return int(IDCANCEL);
                            ok->click();
                            return d->result();
                        }
                        d->show();
                        ++windows;
                        ++shown;
                        SweepCheck(d, options,
                                   dialogName + QStringLiteral(" ") +
                                       QLatin1String(d->metaObject()->className()),
                                   faults);
                        return int(IDCANCEL);
                    }
                    auto* dlg = dynamic_cast<CResultOptionsDlg*>(d);
                    if (!dlg) {
                        notResultDialogs << QLatin1String(d->metaObject()->className());
                        return int(IDCANCEL);
                    }
                    if (!ShowActive(dlg)) {
                        faults << dialogName + QStringLiteral(": not shown");
                        return int(IDCANCEL);
                    }
                    options = dlg;
                    ++depth;
                    const QString dialogClass = QLatin1String(dlg->metaObject()->className());
                    const auto selectLists = [&] {
                        // The simulation package of a representation: one
                        // chosen where none is.
                        if (auto* box = dlg->findChild<QComboBox*>(QString::number(SoftwareCtl::List));
                            box && box->isVisible() && box->currentIndex() <= 0 && box->count() > 1)
                            box->setCurrentIndex(1);
                        for (QListWidget* list : dlg->findChildren<QListWidget*>()) {
                            if (!list->isVisible() || !list->isEnabled() || list->count() == 0) continue;
                            const bool many = list->selectionMode() == QAbstractItemView::MultiSelection ||
                                              list->selectionMode() == QAbstractItemView::ExtendedSelection;
                            list->setCurrentRow(0);
                            if (many && list->count() > 1) {
                                list->item(0)->setSelected(true);
                                list->item(1)->setSelected(true);
                            }
                        }
                    };
                    std::vector<QPointer<QRadioButton>> choices{nullptr};
                    for (QRadioButton* r : dlg->findChildren<QRadioButton*>())
                        if (r->window() == dlg) choices.emplace_back(r);
                    for (size_t i = 0; i < choices.size(); ++i) {
                        QString what = dialogClass;
                        if (i > 0) {
                            QRadioButton* r = choices[i];
                            if (!r || !r->isVisible() || !r->isEnabled() || r->isChecked()) continue;
                            r->click();
                            what += QStringLiteral(" \"%1\"").arg(r->text());
                        }
                        selectLists();
                        for (int k = 0; k < (i == 0 ? 2 : 1); ++k) {
                            queue();
                            dlg->activateWindow();
                            dlg->SendDlgCommand(kv::IDC_APPLY);
                            for (CResultWindow* w :
                                 dlg->findChildren<CResultWindow*>(Qt::FindDirectChildrenOnly))
                                if (w->isWindow() && w->isVisible()) {
                                    if (!named.contains(w)) {
                                        named.insert(w, what + QStringLiteral(" ") + w->windowTitle());
                                        ++windows;
                                        ++shown;
                                    }
                                    SweepCheck(w, dlg, named.value(w), faults);
                                }
                        }
                    }
                    --depth;
                    options = nullptr;
                    named.clear();
                    return int(IDCANCEL);
                };
                queue();
                ActivityOutcome outcome;
                QVERIFY(ActivityDialogs().Run(code, {e, doc}, &outcome));
                seen << QStringLiteral("%1:%2").arg(code).arg(shown);
            }
        }
        qInfo("%d dialogs, %d result windows (dialog:windows %s); not result dialogs: %s", int(swept.size()),
              windows, qPrintable(seen.join(QLatin1Char(' '))),
              qPrintable(notResultDialogs.join(QLatin1Char(' '))));
        QVERIFY(windows > 0);
        for (const QString& f : faults)
            qWarning("%s", qPrintable(f));
        QVERIFY2(
            faults.isEmpty(),
            qPrintable(QStringLiteral("%1 faults, the first: %2").arg(faults.size()).arg(faults.value(0))));
    }

    // The distribution-function plot of many models opened after their
    // density plot from the same dialog: the screen shows the plot window as
    // it draws itself now, also once the chart's layout moved the plot on
    // its own, with no piece of a legend box left where it stood before.
    void functionPlotAfterDensityPlotShowsNoOldLegend() {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("the screen's pixels are X's");
        app()->m_bAdvancedMode = 1;
        QVERIFY(OpenWithModels("fires", "precip.kvd",
                               {FamilyCode::Normal, FamilyCode::Weibull, FamilyCode::Gamma,
                                FamilyCode::Lognormal, FamilyCode::LogLogistic, FamilyCode::Exponential}));
        bool checked = false;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CModelCharOptionsBaseDlg*>(d);
            if (!dlg || !ShowActive(dlg)) return int(IDCANCEL);
            [&] {
                QPointer<CChartDlg> last;
                for (const int choice : {int(CModelCharOptionsBaseDlg::IDC_DENSITY),
                                         int(CModelCharOptionsBaseDlg::IDC_FUNCTION)}) {
                    dlg->ModelList()->SelectNumbers({1, 2, 3, 4, 5, 6});
                    dlg->Radio(choice)->click();
                    dlg->SendDlgCommand(kv::IDC_APPLY);
                    QVERIFY(dlg->m_pChart && dlg->m_pChart != last);
                    last = dlg->m_pChart;
                    QVERIFY(QTest::qWaitForWindowExposed(last));
                }
                QScreen* screen = last->screen();
                // What the screen shows of the chart, against the chart
                // drawn afresh, once the window stands still and painted.
                const auto differing = [&] {
                    QCoreApplication::processEvents();
                    const QRect r(last->mapToGlobal(QPoint(0, 0)), last->size());
                    const QImage shown = screen->grabWindow(0, r.x(), r.y(), r.width(), r.height())
                                             .toImage()
                                             .convertToFormat(QImage::Format_RGB32);
                    const QImage drawn = last->grab().toImage().convertToFormat(QImage::Format_RGB32);
                    if (shown.size() != drawn.size()) return -1;
                    int n = 0;
                    for (int y = 0; y < shown.height(); ++y)
                        for (int x = 0; x < shown.width(); ++x) {
                            const QRgb a = shown.pixel(x, y), b = drawn.pixel(x, y);
                            n += std::abs(qRed(a) - qRed(b)) > 96 || std::abs(qGreen(a) - qGreen(b)) > 96 ||
                                 std::abs(qBlue(a) - qBlue(b)) > 96;
                        }
                    return n;
                };
                QTRY_COMPARE(differing(), 0);
                // The chart's layout changed by Qt alone (no new data): the
                // legend box and the axis labels drawn over the scene move
                // with the plot, and nothing of them stays where they were.
                QChart* qt = last->Chart()->chart();
                qt->setMargins(qt->margins() + QMargins(0, 0, 0, 48));
                QTRY_COMPARE(differing(), 0);
                checked = true;
            }();
            return int(IDCANCEL);
        });
        QVERIFY(frame()->SendCommand(DataCmd::ModelCharacteristics));
        QVERIFY(checked);
    }

    // The data-summary table asked for while the help the user reads stands
    // on the screen: beside its dialog on a side the help leaves free, not
    // over the help, wherever the screen has such a side.
    void dataSummaryTableLeavesTheHelpInView() {
        QVERIFY(Open("precip", "precip.kvd"));
        CHelpViewer* help = CHelpViewer::Instance();
        QVERIFY(help->ShowTopic(HelpTopic::Tutorials));
        QVERIFY(QTest::qWaitForWindowExposed(help));
        QTRY_VERIFY(OnScreen(help) == help->frameGeometry() || ServerFrame(help).isNull());
        bool checked = false;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CDataSummaryStdDlg*>(d);
            if (!dlg || !dlg->m_pTable) return 0;
            dlg->show();
            if (!QTest::qWaitForWindowExposed(dlg) || !QTest::qWaitForWindowExposed(dlg->m_pTable)) return 0;
            const QRect area = FreeScreenArea(dlg);
            const auto where = [&] {
                return Where("table", OnScreen(dlg->m_pTable), area) +
                       Where(", dialog", OnScreen(dlg), area) + Where(", help", OnScreen(help), area);
            };
            // A side of the dialog with room for the table that the help
            // leaves free.
            const QRect table = OnScreen(dlg->m_pTable);
            const QRect owner = OnScreen(dlg);
            const QSize size = table.size();
            const std::array<QRect, 4> sides{
                QRect(QPoint(owner.right() + 9, owner.top()), size),
                QRect(QPoint(owner.left() - 8 - size.width(), owner.top()), size),
                QRect(QPoint(owner.left(), owner.bottom() + 9), size),
                QRect(QPoint(owner.left(), owner.top() - 8 - size.height()), size)};
            const bool free = std::any_of(sides.begin(), sides.end(), [&](QRect r) {
                r.moveTopLeft(ClampInto(r.topLeft(), r.size(), area));
                return area.contains(r) && !r.intersects(owner) && !r.intersects(OnScreen(help));
            });
            [&] { QVERIFY2(!free || !table.intersects(OnScreen(help)), qPrintable(where())); }();
            checked = true;
            return int(IDCANCEL);
        });
        QVERIFY(frame()->SendCommand(DataCmd::DataSummary));
        QVERIFY(checked);
        delete help;
    }

    // Result tables whose dialogs leave them no room beside at their whole
    // width (a laptop's 1366 x 768): narrowed beside the dialog, rather than
    // put over its controls.  The Moment Table beside the characteristics
    // dialog; the Moment-Comparison table beside the additional
    // comparisons; a second Kruskal-Wallis table beside its dialog as the
    // first.
    void resultTablesStandClearOfTheirDialogsOnALaptop() {
        app()->m_bAdvancedMode = 1;
        QVERIFY(OpenWithModels("fires", "precip.kvd", {FamilyCode::Normal, FamilyCode::Weibull}));
        int checked = 0;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CModelCharOptionsBaseDlg*>(d);
            if (!dlg || !ShowActive(dlg)) return int(IDCANCEL);
            dlg->ModelList()->SelectNumbers({1, 2});
            dlg->Radio(CModelCharOptionsBaseDlg::IDC_MOMENTS)->click();
            dlg->SendDlgCommand(kv::IDC_APPLY);
            if (dlg->m_pTable) ClearOfItsDialog(dlg->m_pTable, dlg, "moment table", "moment-table.png");
            checked += dlg->m_pTable != nullptr;
            return int(IDCANCEL);
        });
        QVERIFY(frame()->SendCommand(DataCmd::ModelCharacteristics));
        QCOMPARE(checked, 1);
        if (QTest::currentTestFailed()) return;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CAdditionalComparisonsDlg*>(d);
            if (!dlg || !ShowActive(dlg)) return int(IDCANCEL);
            uitest::Click(dlg, CAdditionalComparisonsDlg::IDC_MOMENTS);
            dlg->ModelList()->SelectNumbers({1, 2});
            dlg->SendDlgCommand(kv::IDC_APPLY);
            const auto* table = dlg->findChild<CTableDlg*>();
            if (table)
                ClearOfItsDialog(const_cast<CTableDlg*>(table), dlg, "moment-comparison table",
                                 "moment-comparison-table.png");
            checked += table != nullptr;
            return int(IDCANCEL);
        });
        QVERIFY(frame()->SendCommand(DataCmd::AdditionalComparisons));
        QCOMPARE(checked, 2);
        if (QTest::currentTestFailed()) return;
        QVERIFY(Open("rivers", "rivers.kvd"));
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = qobject_cast<CHomogeneityTestsDlg*>(d);
            if (!dlg || !ShowActive(dlg)) return int(IDCANCEL);
            auto* list = dlg->GetDlgItem<QListWidget>(CHomogeneityTestsDlg::IDC_DATA_SETS);
            if (!list || list->count() < 2) return int(IDCANCEL);
            list->item(0)->setSelected(true);
            list->item(1)->setSelected(true);
            for (const char* picture : {"kruskal-wallis-first.png", "kruskal-wallis-second.png"}) {
                dlg->SendDlgCommand(kv::IDC_APPLY);
                if (!dlg->m_pTable) break;
                ClearOfItsDialog(dlg->m_pTable, dlg, picture, picture);
                if (QTest::currentTestFailed()) break;
                ++checked;
            }
            return int(IDCANCEL);
        });
        QVERIFY(frame()->SendCommand(DataCmd::HomogeneityTests));
        QCOMPARE(checked, 4);
    }

    // The data-summary table opens with every value in view, inside the
    // screen, cascaded from its dialog; a second one does not cover the first.
    void resultTableShowsItsValues() {
        CDataFullForm* f = Open("precip", "precip.kvd");
        QVERIFY(f);
        bool checked = false;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CDataSummaryStdDlg*>(d);
            if (!dlg || !dlg->m_pTable) return 0;
            dlg->show();
            if (!QTest::qWaitForWindowExposed(dlg)) return 0;
            QPointer<CTableDlg> first = dlg->m_pTable;
            QTest::qWait(100);
            [&] {
                QVERIFY2(Available().contains(OnScreen(first)),
                         qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                        .arg(OnScreen(first).x())
                                        .arg(OnScreen(first).y())
                                        .arg(OnScreen(first).width())
                                        .arg(OnScreen(first).height())
                                        .arg(Available().width())
                                        .arg(Available().height())));
                QVERIFY(first->pos() != dlg->pos());
                // Beside its dialog wherever the free screen leaves room,
                // never over the main window's menu bar.
                const QRect area = FreeScreenArea(dlg);
                const QRect owner = OnScreen(dlg);
                const QSize size = OnScreen(first).size();
                const bool room = area.right() - owner.right() > size.width() + 8 ||
                                  owner.left() - area.left() > size.width() + 8 ||
                                  area.bottom() - owner.bottom() > size.height() + 8 ||
                                  owner.top() - area.top() > size.height() + 8;
                if (room)
                    QVERIFY2(
                        !OnScreen(first).intersects(owner),
                        qPrintable(Where("table", OnScreen(first), area) + Where(", dialog", owner, area)));
                const QRect bar(frame()->menuBar()->mapToGlobal(QPoint(0, 0)), frame()->menuBar()->size());
                QVERIFY(!OnScreen(first).intersects(bar));
                const GridCtrl* g = first->Grid();
                QCOMPARE(g->horizontalScrollBar()->maximum(), 0);
                QCOMPARE(g->verticalScrollBar()->maximum(), 0);
                Picture(first, "placement-result-table.png");
                dlg->SendDlgCommand(kv::IDC_APPLY);
                QTest::qWait(100);
                QVERIFY(dlg->m_pTable != first);
                QVERIFY2(dlg->m_pTable->pos() != first->pos(),
                         qPrintable(QStringLiteral("%1,%2 %3x%4 owner %5,%6")
                                        .arg(first->x())
                                        .arg(first->y())
                                        .arg(first->width())
                                        .arg(first->height())
                                        .arg(dlg->x())
                                        .arg(dlg->y())));
                QVERIFY(Available().contains(OnScreen(dlg->m_pTable)));
                checked = true;
            }();
            return int(IDCANCEL);
        });
        QVERIFY(frame()->SendCommand(DataCmd::DataSummary));
        QVERIFY(checked);
    }

    // A result window the user moves, once it is framed, stays where the
    // user put it.
    void windowMovedByTheUserStaysWhereItIs() {
        QVERIFY(Open("precip", "precip.kvd"));
        bool checked = false;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CHistogramOptionsDlg*>(d);
            if (!dlg) return int(IDCANCEL);
            dlg->show();
            [&] {
                dlg->SendDlgCommand(kv::IDC_APPLY);
                QPointer<CChartDlg> chart = dlg->m_pChart;
                QVERIFY(chart);
                QVERIFY(QTest::qWaitForWindowExposed(chart));
                QTest::qWait(300);
                const QPoint to = chart->pos() + QPoint(-40, 30);
                chart->move(to);
                QTest::qWait(800);
                QVERIFY2(chart->pos() == to, qPrintable(QStringLiteral("moved to %1,%2, now at %3,%4")
                                                            .arg(to.x())
                                                            .arg(to.y())
                                                            .arg(chart->x())
                                                            .arg(chart->y())));
                checked = true;
            }();
            return int(IDCANCEL);
        });
        QVERIFY(frame()->SendCommand(DataCmd::Histogram));
        QVERIFY(checked);
    }

    // The histogram plot and the help of its dialog: each inside the
    // screen's free area, frame included, and beside the dialog, not over it,
    // wherever the screen leaves room for a readable window there.
    void chartAndHelpStandBesideTheirDialog() {
        CDataFullForm* f = Open("precip", "precip.kvd");
        QVERIFY(f);
        bool checked = false;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CHistogramOptionsDlg*>(d);
            if (!dlg) return 0;
            dlg->show();
            if (!QTest::qWaitForWindowExposed(dlg)) return 0;
            [&] {
                const auto besideAndInside = [&](QWidget* w, QSize least, const char* what) {
                    BesideAndInside(w, dlg, least, what);
                };
                dlg->SendDlgCommand(kv::IDC_APPLY);
                QPointer<CChartDlg> chart = dlg->m_pChart;
                QVERIFY(chart);
                besideAndInside(chart, QSize(400 + 16, 300 + 40), "chart");
                // The width scroll bar at the chart's foot is in view.
                if (QWidget* bar = chart->findChild<QScrollBar*>(); bar && bar->isVisible())
                    QVERIFY(FreeScreenArea(dlg).contains(QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size())));
                Picture(chart, "placement-histogram-plot.png");

                // Help asked for in the dialog, as its Help button does.
                // As the user asks in it: the pointer there too, where a
                // window manager gives the keyboard to the window under it.
                QCursor::setPos(dlg->frameGeometry().center());
                dlg->activateWindow();
                // The dialog itself, not one of its windows sharing its activation.
                QTRY_VERIFY((dlg->activateWindow(), QApplication::activeWindow() == dlg));
                CHelpViewer* help = CHelpViewer::Instance();
                QVERIFY(help->ShowTopic(dlg->HelpTopic() ? dlg->HelpTopic() : 1));
                BesideAndInside(help, dlg, QSize(400 + 16, 300 + 40), "help", false);
                Picture(frame(), "placement-help-beside-dialog.png");
                delete help;
                checked = true;
            }();
            return int(IDCANCEL);
        });
        QVERIFY(frame()->SendCommand(DataCmd::Histogram));
        QVERIFY(checked);
    }

    // The distribution-function differences of two data sets: the plot has a
    // place of its own beside the homogeneity dialog, inside the screen.
    void setDifferencesPlotStandsBesideItsDialog() {
        app()->m_bAdvancedMode = 1; // the homogeneity tests are an advanced command
        QVERIFY(Open("precip", "precip.kvd"));
        QVERIFY(Open("rivers", "rivers.kvd"));
        bool checked = false;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = qobject_cast<CHomogeneityTestsDlg*>(d);
            if (!dlg) return int(IDCANCEL);
            dlg->show();
            if (!QTest::qWaitForWindowExposed(dlg)) return int(IDCANCEL);
            [&] {
                ShownWhole(dlg, "homogeneity dialog");
                auto* list = dlg->GetDlgItem<QListWidget>(CHomogeneityTestsDlg::IDC_DATA_SETS);
                QVERIFY(list && list->count() >= 2);
                list->item(0)->setSelected(true);
                list->item(1)->setSelected(true);
                // The Kruskal-Wallis test first (the dialog's first choice).
                dlg->SendDlgCommand(kv::IDC_APPLY);
                QVERIFY(dlg->m_pTable);
                CheckPlaced(dlg->m_pTable, dlg, "Kruskal-Wallis table", "placement-kruskal-wallis.png");
                dlg->OnRadio(CHomogeneityTestsDlg::IDC_DISTRIBUTION_FUNCTIONS);
                if (auto* r = dlg->GetDlgItem<QRadioButton>(CHomogeneityTestsDlg::IDC_DIFFERENCES_PLOT))
                    r->click();
                dlg->SendDlgCommand(kv::IDC_APPLY);
                QVERIFY(dlg->m_pChart);
                QVERIFY(dlg->m_pChart->testAttribute(Qt::WA_Moved));
                BesideAndInside(dlg->m_pChart, dlg, QSize(400 + 16, 300 + 40), "differences plot");
                ChartSaysItWhole(dlg->m_pChart, "differences plot");
                ScreenPicture("placement-set-differences.png");
                Picture(dlg->m_pChart, "placement-set-differences.png");
                checked = true;
            }();
            return int(IDCANCEL);
        });
        QVERIFY(frame()->SendCommand(DataCmd::HomogeneityTests));
        QVERIFY(checked);
    }

    // The Micro Saint representation of an empirical distribution (lines
    // wider than the room either side of its dialog, a few hundred of them)
    // from the Advanced dialog the user left in the middle of the screen the
    // time before: beside the dialog, whole inside the screen and tall
    // enough to read, at least ten of its lines in view (or the screen's
    // free height), where it opened a strip some 200 px high below the
    // dialog, showing two of them.
    void empiricalRepresentationShowsItsLinesRoadEleven() {
        app()->m_bAdvancedMode = 1;
        QVERIFY(Open("precip", "precip.kvd"));
        // The user drags the dialog to the middle of the screen and closes it.
        m_ui->QueueModal([&](QDialog* d) {
            if (!dynamic_cast<CEmpiricalSimRepOptionsBaseDlg*>(d) || !ShowActive(d)) return int(IDCANCEL);
            const QRect area = FreeScreenArea(d);
            MoveFrameTo(d, QPoint(area.center().x() - OnScreen(d).width() / 2, OnScreen(d).top()));
            QTest::qWait(300);
            d->done(IDCANCEL);
            return int(IDCANCEL);
        });
        QVERIFY(frame()->SendCommand(DataCmd::EmpiricalSimRep));
        bool checked = false;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CEmpiricalSimRepOptionsBaseDlg*>(d);
            if (!dlg || !ShowActive(dlg)) return int(IDCANCEL);
            [&] {
                ShownWhole(dlg, "empirical representation dialog");
                QComboBox* software = dlg->SoftwareList();
                software->setCurrentIndex(software->findText(QStringLiteral("Micro Saint")));
                QVERIFY(software->currentIndex() >= 0);
                dlg->SendDlgCommand(kv::IDC_APPLY);
                QPointer<CTableDlg> table = dlg->m_pTable;
                QVERIFY(table);
                BesideAndInside(table, dlg, kLeastBeside, "Micro Saint representation", false);
                GridCtrl* grid = table->Grid();
                const int rows = std::as_const(*table).Table().Rows();
                QVERIFY(rows > 100);
                // The rows whole in the grid's view, from its top.
                const int viewHeight = grid->viewport()->height();
                int shown = 0;
                for (int r = 0, y = 0; r < grid->model()->rowCount(); ++r) {
                    if (grid->isRowHidden(r)) continue;
                    y += grid->rowHeight(r);
                    if (y > viewHeight) break;
                    ++shown;
                }
                const QRect area = FreeScreenArea(dlg);
                const QRect outer = OnScreen(table);
                const QString where = Where("Micro Saint representation", outer, area) +
                                      QStringLiteral(", %1 rows of %2 in view, dialog at %3,%4 %5x%6")
                                          .arg(shown)
                                          .arg(rows)
                                          .arg(OnScreen(dlg).x())
                                          .arg(OnScreen(dlg).y())
                                          .arg(OnScreen(dlg).width())
                                          .arg(OnScreen(dlg).height());
                // The title and the notes take the first nine rows.
                QVERIFY2(shown >= 9 + 10 || outer.height() * 10 >= area.height() * 9, qPrintable(where));
                Picture(table, "placement-empirical-micro-saint.png");
                ScreenPicture("placement-empirical-micro-saint.png");
                checked = true;
            }();
            return int(IDCANCEL);
        });
        QVERIFY(frame()->SendCommand(DataCmd::EmpiricalSimRep));
        QVERIFY(checked);
    }

    // Task-time and machine-breakdown windows, one after another: each whole
    // inside the window area, so every control can be reached.
    void modelElementWindowsStayInTheWindowArea() {
        for (int k = 0; k < 6; ++k) {
            const std::string name = "Model element " + std::to_string(k);
            QVERIFY(
                projectForm()->CreateElement(k % 2 ? ElementType::Machine : ElementType::TaskTime, name, ""));
            projectForm()->Grid()->SetActiveCell(ProjectDoc()->m_nElementCount, 1);
            projectForm()->AnalyzeElement();
            QTest::qWait(20);
            const QRect area(QPoint(0, 0), frame()->MdiArea()->viewport()->size());
            for (QMdiSubWindow* w : frame()->MdiArea()->subWindowList())
                if (auto* f = qobject_cast<CMDIChildWnd*>(w);
                    f && qobject_cast<CModelElementForm*>(f->GetActiveView()))
                    QVERIFY2(area.contains(w->geometry()),
                             qPrintable(QStringLiteral("%1: %2,%3 %4x%5 in %6x%7")
                                            .arg(w->windowTitle())
                                            .arg(w->x())
                                            .arg(w->y())
                                            .arg(w->width())
                                            .arg(w->height())
                                            .arg(area.width())
                                            .arg(area.height())));
        }
        Picture(frame(), "placement-model-elements.png");
    }

    // Five element windows tiled and cascaded: the main window stays inside
    // the screen's free area with its status bar in view.
    void tileKeepsTheMainWindowOnTheScreen() {
        for (const char* n : {"precip", "discoveries", "rivers", "faithful-eruptions", "precip-2"})
            QVERIFY(Open(n, std::string(n) == "precip-2" ? "precip.kvd" : (std::string(n) + ".kvd").c_str()));
        const QRect avail = Available();
        for (int command : {cmd::WindowTile, cmd::WindowCascade, cmd::WindowTile}) {
            QVERIFY(frame()->SendCommand(command));
            QTest::qWait(200);
            QVERIFY2(
                avail.contains(OnScreen(frame())),
                qPrintable(
                    QStringLiteral("%1: %2x%3").arg(command).arg(frame()->width()).arg(frame()->height())));
            const QRect status = frame()->statusBar()->geometry();
            QVERIFY(frame()->rect().contains(status));
        }
        Picture(frame(), "placement-after-tile.png");
    }

    // The distribution-function table of errors after the differences plot
    // of the same dialog: beside the dialog where there is room, never over
    // its model list.
    void dfTableOfErrorsStandsBesideItsDialog() {
        app()->m_bAdvancedMode = 1; // an advanced command
        QVERIFY(OpenWithModels("precip", "precip.kvd",
                               {FamilyCode::Normal, FamilyCode::Weibull, FamilyCode::Gamma}));
        bool checked = false;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CDistributionComparisonsDlg*>(d);
            if (!dlg || !ShowActive(dlg)) return int(IDCANCEL);
            [&] {
                dlg->ModelList()->SelectNumbers({1, 2});
                uitest::Click(dlg, kv::IDC_APPLY);
                QVERIFY(dlg->m_pChart);
                CheckPlaced(dlg->m_pChart, dlg, "differences plot");
                uitest::Click(dlg, CDistributionComparisonsDlg::IDC_TABLE);
                uitest::Click(dlg, kv::IDC_APPLY);
                QVERIFY(dlg->m_pTable);
                CheckPlaced(dlg->m_pTable, dlg, "DF table of errors", "placement-df-table-of-errors.png");
                checked = true;
            }();
            return int(IDCANCEL);
        });
        QVERIFY(frame()->SendCommand(DataCmd::DfComparisons));
        QVERIFY2(checked, qPrintable(m_ui->MessageTexts().join(QLatin1Char('|'))));
    }

    // Eleven windows (the project window, data-analysis and task-time and
    // machine-breakdown windows) tiled and cascaded: each form keeps every
    // control at its size (its text whole) and scrolls to any of them.
    void tiledFormsScrollInsteadOfSqueezing() {
        for (int k = 0; k < 8; ++k)
            QVERIFY(Open(("precip " + std::to_string(k)).c_str(), "precip.kvd"));
        for (int type : {ElementType::TaskTime, ElementType::Machine}) {
            QVERIFY(projectForm()->CreateElement(type, "model element", ""));
            projectForm()->Grid()->SetActiveCell(ProjectDoc()->m_nElementCount, 1);
            projectForm()->AnalyzeElement();
        }
        QCOMPARE(frame()->MdiArea()->subWindowList().size(), 11);
        for (int command : {cmd::WindowTile, cmd::WindowCascade}) {
            QVERIFY(frame()->SendCommand(command));
            QTest::qWait(50);
            const QRect room(QPoint(0, 0), frame()->MdiArea()->viewport()->size());
            const QString after = QStringLiteral(" after %1").arg(command);
            // Every control keeps its size, and each form scrolls to any of them.
            for (QMdiSubWindow* w : frame()->MdiArea()->subWindowList()) {
                QVERIFY2(room.contains(w->geometry()), qPrintable(Where("window", w->geometry(), room)));
                auto* frameWnd = qobject_cast<CMDIChildWnd*>(w);
                const CView* form = frameWnd ? frameWnd->GetActiveView() : nullptr;
                QVERIFY2(form, qPrintable(w->windowTitle()));
                ControlsWhole(form, w->windowTitle() + after);
                if (QTest::currentTestFailed()) return;
            }
            for (QMdiSubWindow* w : frame()->MdiArea()->subWindowList())
                ScrollsToEachControl(qobject_cast<QScrollArea*>(w->widget()), w->windowTitle() + after);
            if (QTest::currentTestFailed()) return;
            Picture(frame(), command == cmd::WindowTile ? "placement-tiled-forms.png"
                                                        : "placement-cascaded-forms.png");
        }
    }

    // A dialog taller than the screen's free area (the histogram comparisons
    // on a laptop's screen) keeps its controls whole and scrolls to them.
    void tallDialogScrollsInsteadOfSqueezing() {
        app()->m_bAdvancedMode = 1; // an advanced command
        QVERIFY(OpenWithModels("precip", "precip.kvd", {FamilyCode::Normal, FamilyCode::Weibull}));
        bool checked = false;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CHistogramComparisonsDlg*>(d);
            if (!dlg || !ShowActive(dlg)) return int(IDCANCEL);
            [&] {
                ShownWhole(dlg, "histogram comparisons dialog");
                const QString what = QStringLiteral("histogram comparisons dialog");
                ControlsWhole(dlg, what);
                if (QTest::currentTestFailed()) return;
                // Its controls scroll where the dialog is lower than they need.
                if (dlg->layout()->totalMinimumSize().height() > dlg->height() ||
                    dlg->layout()->totalMinimumSize().width() > dlg->width())
                    ScrollsToEachControl(dlg->findChild<QScrollArea*>(), what);
                else if (auto* scroll = dlg->findChild<QScrollArea*>())
                    ScrollsToEachControl(scroll, what);
                if (QTest::currentTestFailed()) return;
                Picture(dlg, "placement-tall-dialog.png");
                checked = true;
            }();
            return int(IDCANCEL);
        });
        QVERIFY(frame()->SendCommand(DataCmd::HistogramComparisons));
        QVERIFY2(checked, qPrintable(m_ui->MessageTexts().join(QLatin1Char('|'))));
    }

    // A new element window, opened with Analyze, leaves the project
    // window's buttons in view: the next click on New or Analyze lands there.
    void newElementWindowLeavesTheProjectButtonsInView() {
        for (const char* n : {"precip", "rivers"}) {
            CDataFullForm* f = Open(n, (std::string(n) + ".kvd").c_str());
            QVERIFY(f);
            const QMdiSubWindow* w = f->GetParentFrame();
            const QRect room(QPoint(0, 0), frame()->MdiArea()->viewport()->size());
            QVERIFY2(room.contains(w->geometry()), qPrintable(Where("element window", w->geometry(), room)));
            for (int id : {CProjectForm::IDC_NEW, CProjectForm::IDC_EDIT, CProjectForm::IDC_ANALYZE,
                           CProjectForm::IDC_DELETE, CProjectForm::IDC_HELP}) {
                const QPushButton* b = projectForm()->Button(id);
                const QRect r(b->mapTo(frame()->MdiArea()->viewport(), QPoint(0, 0)), b->size());
                QVERIFY2(!w->geometry().intersects(r),
                         qPrintable(Where(qPrintable(b->text()), r, w->geometry())));
            }
        }
        Picture(frame(), "placement-new-element.png");
        ScreenPicture("placement-new-element.png");
    }

    // The project window's buttons, in the window area's coordinates.
    std::vector<QRect> ProjectButtons() {
        std::vector<QRect> out;
        for (int id : {CProjectForm::IDC_NEW, CProjectForm::IDC_EDIT, CProjectForm::IDC_ANALYZE,
                       CProjectForm::IDC_DELETE, CProjectForm::IDC_HELP}) {
            const QPushButton* b = projectForm()->Button(id);
            out.emplace_back(b->mapTo(frame()->MdiArea()->viewport(), QPoint(0, 0)), b->size());
        }
        return out;
    }

    // The project list opens with every column in view where the screen
    // is wide enough for them (all the laptop sizes): no sideways scroll,
    // before any element and with elements of long names and comments.
    void projectListShowsItsColumnsOnALaptop() {
        GridCtrl* list = projectForm()->Grid();
        const QMdiSubWindow* own = projectForm()->GetParentFrame();
        const QRect room(QPoint(0, 0), frame()->MdiArea()->viewport()->size());
        const auto check = [&](const char* when) {
            QCoreApplication::processEvents();
            QVERIFY2(room.contains(own->geometry()), qPrintable(Where(when, own->geometry(), room)));
            QVERIFY2(list->horizontalScrollBar()->maximum() == 0,
                     qPrintable(QStringLiteral("%1: the list scrolls %2 px sideways in a window %3 px wide")
                                    .arg(QLatin1String(when))
                                    .arg(list->horizontalScrollBar()->maximum())
                                    .arg(own->width())));
        };
        check("empty project");
        QVERIFY(projectForm()->CreateElement(ElementType::DataAnalysis, std::string(24, 'W'),
                                             std::string(44, 'W')));
        check("with an element");
    }

    // Two element windows opened beside the project window, then an element
    // of a long name and comment: the project window stays clear of them
    // (it would slide under them, its buttons out of view), its list still
    // unscrolled sideways, the long texts wrapping in their cells.
    void projectWindowStaysBesideItsElementWindowsRoadEleven() {
        for (const char* n : {"precip", "rivers"})
            QVERIFY(Open(n, (std::string(n) + ".kvd").c_str()));
        const QMdiSubWindow* own = projectForm()->GetParentFrame();
        std::vector<const QMdiSubWindow*> beside;
        for (const QMdiSubWindow* w : frame()->MdiArea()->subWindowList())
            if (w != own && !w->geometry().intersects(own->geometry())) beside.push_back(w);
        QVERIFY(projectForm()->CreateElement(ElementType::DataAnalysis, std::string(60, 'W'),
                                             std::string(120, 'W')));
        QCoreApplication::processEvents();
        QStringList faults;
        for (const QMdiSubWindow* w : beside)
            if (w->geometry().intersects(own->geometry()))
                faults << Where("the project window", own->geometry(), w->geometry());
        if (const int scrolls = projectForm()->Grid()->horizontalScrollBar()->maximum(); scrolls > 0)
            faults << QStringLiteral("the list scrolls %1 px sideways").arg(scrolls);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // A second data-analysis window opened from the project window leaves
    // the first one's title bar in view, both whole in the window area and
    // clear of the project window's buttons.
    void secondDataWindowLeavesTheFirstInViewOnALaptop() {
        CDataFullForm* first = Open("precip", "precip.kvd");
        QVERIFY(first);
        CDataFullForm* second = Open("rivers", "rivers.kvd");
        QVERIFY(second);
        const QMdiSubWindow* a = first->GetParentFrame();
        const QMdiSubWindow* b = second->GetParentFrame();
        const QRect room(QPoint(0, 0), frame()->MdiArea()->viewport()->size());
        const int titleBar = a->widget()->mapTo(a, QPoint(0, 0)).y();
        QVERIFY(titleBar > 0);
        for (const QMdiSubWindow* w : {a, b}) {
            QVERIFY2(room.contains(w->geometry()), qPrintable(Where("element window", w->geometry(), room)));
            for (const QRect& r : ProjectButtons())
                QVERIFY2(!w->geometry().intersects(r), qPrintable(Where("button", r, w->geometry())));
        }
        // The first one's title bar: the part the second leaves in view
        // holds more than its buttons.
        const QRect title(a->geometry().topLeft(), QSize(a->width(), titleBar));
        const QRect under = b->geometry().intersected(title);
        QVERIFY2(under.height() * 2 <= titleBar || title.width() - under.width() >= 4 * titleBar,
                 qPrintable(Where("second window", b->geometry(), a->geometry())));
        ScreenPicture(AtScreenSize("placement-second-element.png").constData());
    }

    // The element window of form view (its frame and scroll area) in the
    // window area's coordinates, and whether it shows its whole form: the
    // form at least its least size, so that it scrolls neither way.
    static bool ShowsItsWholeForm(const CView* view, QString* why) {
        const CMDIChildWnd* w = view->GetParentFrame();
        const auto* scroll = qobject_cast<const QScrollArea*>(w->widget());
        const QSize least = view->minimumSize().expandedTo(view->minimumSizeHint());
        *why = QStringLiteral("%1: form %2x%3, least %4x%5, scrolls %6 across, %7 down")
                   .arg(w->windowTitle())
                   .arg(view->width())
                   .arg(view->height())
                   .arg(least.width())
                   .arg(least.height())
                   .arg(scroll ? scroll->horizontalScrollBar()->maximum() : -1)
                   .arg(scroll ? scroll->verticalScrollBar()->maximum() : -1);
        return scroll && view->width() >= least.width() && view->height() >= least.height() &&
               scroll->horizontalScrollBar()->maximum() == 0 && scroll->verticalScrollBar()->maximum() == 0;
    }

    // Whether the window at r hides the title bar of the one at o (titleBar
    // high): over more than half its height, leaving less of its length in
    // view than a few title bars' height.
    static bool HidesTitle(const QRect& r, const QRect& o, int titleBar) {
        const QRect title(o.topLeft(), QSize(o.width(), titleBar));
        const QRect under = r.intersected(title);
        return !under.isEmpty() && under.height() * 2 > titleBar &&
               title.width() - under.width() < 4 * titleBar;
    }

    // The list of models on the Models page shows every row whole (the
    // model's number first) in each of six data-analysis windows opened one
    // after another from the project window, holding 24 and 120 models of
    // long names with a location mark: at the size the window opens with,
    // with the keyboard on the page's buttons as the program puts it there,
    // and at the window's least size; every row within the list's view and
    // within the window's.
    void modelListShowsRowsWholeRoadNine() {
        const int families[] = {FamilyCode::Gamma,           FamilyCode::LogLogistic,
                                FamilyCode::InvertedWeibull, FamilyCode::JohnsonSB,
                                FamilyCode::PearsonVI,       FamilyCode::ExtremeValueA,
                                FamilyCode::InverseGaussian, FamilyCode::ExponentialPower};
        // Counts (discoveries) get the discrete families of the longest names.
        const int discrete[] = {FamilyCode::LogarithmicSeries, FamilyCode::NegativeBinomial,
                                FamilyCode::DiscreteUniform, FamilyCode::Hypergeometric};
        const auto familyOf = [&](int k, int m) {
            return k % 3 == 2 ? discrete[m % std::size(discrete)] : families[m % std::size(families)];
        };
        const char* files[] = {"precip.kvd", "rivers.kvd", "discoveries.kvd"};
        for (int k = 0; k < 6; ++k) {
            const int count = k % 2 ? 120 : 24;
            CDataFullElement* e = nullptr;
            const std::string name = "Models " + std::to_string(k + 1);
            CDataFullForm* f = Open(name.c_str(), files[k % 3], &e);
            QVERIFY(f && e);
            for (int m = 0; m < count; ++m)
                e->AddModel(testmodels::MakeModel(
                    familyOf(k, m), {kStatusML, kStatusML, kStatusML, kStatusML}, {0.5, 1, 2, 1}));
            e->m_nSelectedModel = count - 1;
            dynamic_cast<CDataFullDoc*>(e->m_pDocument)->UpdateAllViews(nullptr, DataHint::ModelsChanged);
            CMDIChildWnd* w = f->GetParentFrame();
            w->ActivateFrame();
            f->OnTabClick(DataPage::Models);
            auto* list = f->ControlAs<QListWidget>(DataCtl::ModelList);
            QVERIFY(list && list->isVisible());
            QCOMPARE(list->count(), count);
            const QWidget* view = ScrollOf(f)->viewport();
            const auto rowsWhole = [&](const char* when) {
                QCoreApplication::processEvents();
                const QString where =
                    QStringLiteral("%1 (%2 models), %3: window %4 wide, form %5 (least %6), list %7")
                        .arg(w->windowTitle())
                        .arg(count)
                        .arg(QLatin1String(when))
                        .arg(w->width())
                        .arg(f->width())
                        .arg(f->minimumWidth())
                        .arg(list->viewport()->width());
                QVERIFY2(list->horizontalScrollBar()->value() == 0, qPrintable(where));
                const QFontMetrics fm = list->fontMetrics();
                const int margin =
                    2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
                for (int r = 0; r < list->count(); ++r) {
                    const QString text = list->item(r)->text();
                    // The row's text as it stands in the list, in the window's view.
                    const QRect row(list->visualItemRect(list->item(r)).topLeft(),
                                    QSize(fm.horizontalAdvance(text) + margin, 1));
                    const QRect inView(list->viewport()->mapTo(view, row.topLeft()), row.size());
                    QVERIFY2(
                        list->viewport()->rect().left() <= row.left() &&
                            row.right() <= list->viewport()->rect().right() && inView.left() >= 0 &&
                            inView.right() < view->width(),
                        qPrintable(where + QStringLiteral(": row \"%1\" at %2..%3 in the list, %4..%5 in "
                                                          "the window's view of %6")
                                               .arg(text)
                                               .arg(row.left())
                                               .arg(row.right())
                                               .arg(inView.left())
                                               .arg(inView.right())
                                               .arg(view->width())));
                }
            };
            rowsWhole("as opened");
            if (QTest::currentTestFailed()) return;
            // The user's Tab key through the page, from the list on.
            frame()->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(frame()));
            list->setFocus(Qt::TabFocusReason);
            for (int tab = 0; tab < 6; ++tab) {
                QWidget* from = QApplication::focusWidget();
                QVERIFY(from);
                QTest::keyClick(from, Qt::Key_Tab);
                rowsWhole(qPrintable(QStringLiteral("after %1 Tab keys").arg(tab + 1)));
                if (QTest::currentTestFailed()) return;
            }
            ScreenPicture(
                AtScreenSize(qPrintable(QStringLiteral("model-list-%1.png").arg(k + 1))).constData());
        }
        // At the form's least width (the narrowest the window opens at), 120
        // models and more: every family, with an estimated and with a known
        // location, numbered from 60 on.
        CDataFullForm* f = Open("Least", "precip.kvd");
        QVERIFY(f);
        CMDIChildWnd* w = f->GetParentFrame();
        CDataFullElement* e = dynamic_cast<CDataFullDoc*>(f->GetDocument())->m_pElement;
        QVERIFY(e);
        for (int m = 0; m < 59; ++m)
            e->AddModel(testmodels::MakeModel(FamilyCode::Normal, {kStatusML, kStatusML}, {0.5, 1}));
        for (const FamilyInfo& family : FamilyTable())
            for (const int status : {int(kStatusML), int(kStatusKnown)})
                if (family.create)
                    e->AddModel(testmodels::MakeModel(family.code, {status, kStatusML, kStatusML, kStatusML},
                                                      {0.5, 1, 2, 1}));
        QVERIFY(e->m_nChildCount >= 120);
        dynamic_cast<CDataFullDoc*>(e->m_pDocument)->UpdateAllViews(nullptr, DataHint::ModelsChanged);
        w->ActivateFrame();
        f->OnTabClick(DataPage::Models);
        w->resize(w->width() - (f->width() - f->minimumWidth()), w->height());
        QCoreApplication::processEvents();
        QCOMPARE(f->width(), f->minimumWidth());
        auto* list = f->ControlAs<QListWidget>(DataCtl::ModelList);
        QVERIFY(list->verticalScrollBar()->isVisible());
        const int margin = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
        for (int r = 0; r < list->count(); ++r) {
            const QString text = list->item(r)->text();
            QVERIFY2(list->fontMetrics().horizontalAdvance(text) + margin <= list->viewport()->width(),
                     qPrintable(QStringLiteral("\"%1\" %2 wide in a list of %3 (form %4)")
                                    .arg(text)
                                    .arg(list->fontMetrics().horizontalAdvance(text) + margin)
                                    .arg(list->viewport()->width())
                                    .arg(f->width())));
        }
        QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
        ScreenPicture(AtScreenSize("model-list-least-width.png").constData());
    }

    // Eight element windows of the three kinds opened one after another from
    // the project window, as a user analyses a project: each opens at least
    // as large as its form's least size (no form scrolls, either way) where
    // the window area holds that, whole inside the window area and clear of
    // the project window's buttons; the second and third over the title bar
    // of none before them, and none right over another (the cascade starts
    // over beside the others where the next step would leave the area).
    // The first one uses the room beside the project window: at its whole
    // size where the area holds that clear of the project window.
    void eightElementWindowsOpenWholeRoadNine() {
        namespace ET = ElementType;
        const int kinds[] = {ET::DataAnalysis, ET::DataAnalysis, ET::DataAnalysis, ET::TaskTime,
                             ET::Machine,      ET::DataAnalysis, ET::TaskTime,     ET::DataAnalysis};
        const char* files[] = {"precip.kvd", "rivers.kvd", "discoveries.kvd"};
        QMdiArea* area = frame()->MdiArea();
        const QRect room(QPoint(0, 0), area->viewport()->size());
        std::vector<const QMdiSubWindow*> opened;
        int k = 0;
        for (const int kind : kinds) {
            const std::string name = "Element " + std::to_string(++k);
            const CView* view = nullptr;
            if (kind == ET::DataAnalysis) {
                view = Open(name.c_str(), files[k % 3]);
            } else {
                QVERIFY(projectForm()->CreateElement(kind, name, ""));
                projectForm()->Grid()->SetActiveCell(ProjectDoc()->m_nElementCount, 1);
                projectForm()->AnalyzeElement();
                if (auto* d = dynamic_cast<CDocument*>(
                        ProjectDoc()->Element(ProjectDoc()->m_nElementCount - 1)->m_pDocument);
                    d && !d->Views().empty())
                    view = d->Views().front();
            }
            QVERIFY2(view, name.c_str());
            QCoreApplication::processEvents();
            const QMdiSubWindow* w = view->GetParentFrame();
            const QRect r = w->geometry();
            QVERIFY2(room.contains(r), qPrintable(Where(name.c_str(), r, room)));
            // Room for its least size: the form's least size with the frame's title bar and borders.
            const QSize least =
                view->minimumSize().expandedTo(view->minimumSizeHint()) + (w->size() - w->widget()->size());
            QString why;
            if (least.width() <= room.width() && least.height() <= room.height())
                QVERIFY2(ShowsItsWholeForm(view, &why), qPrintable(why + Where(", window", r, room)));
            for (const QRect& b : ProjectButtons())
                QVERIFY2(!r.intersects(b), qPrintable(Where(name.c_str(), r, b)));
            // The second and third leave the title bars of those before
            // them in view; none opens right over another.
            const int titleBar = w->widget()->mapTo(w, QPoint(0, 0)).y();
            for (const QMdiSubWindow* o : opened)
                QVERIFY2((opened.size() > 2 || !HidesTitle(r, o->geometry(), titleBar)) &&
                             (r.topLeft() - o->geometry().topLeft()).manhattanLength() >= titleBar / 2,
                         qPrintable(Where(name.c_str(), r, o->geometry()) + QStringLiteral(" over ") +
                                    o->windowTitle()));
            if (opened.empty()) {
                // Whole where the area holds it clear of the project window.
                const QSize whole = w->sizeHint().expandedTo(least);
                const QRect project = projectForm()->GetParentFrame()->geometry();
                bool wholeFits = false;
                for (int x = 0; x + whole.width() <= room.width() && !wholeFits; x += 8)
                    for (int y = 0; y + whole.height() <= room.height() && !wholeFits; y += 8)
                        wholeFits = !project.intersects(QRect(QPoint(x, y), whole));
                if (wholeFits)
                    QVERIFY2(
                        w->size() == whole,
                        qPrintable(Where(name.c_str(), r, room) +
                                   QStringLiteral(", whole %1x%2").arg(whole.width()).arg(whole.height())));
            }
            qInfo("%s", qPrintable(Where(name.c_str(), r, room)));
            opened.push_back(w);
        }
        ScreenPicture(AtScreenSize("eight-element-windows.png").constData());
    }

    // Opens the eight element windows of eightElementWindowsOpenWholeRoadNine
    // (all three kinds) from the project window, one after another; each
    // window as it opened goes to opened.
    void OpenEightElementWindows(std::vector<const QMdiSubWindow*>& opened) {
        namespace ET = ElementType;
        const int kinds[] = {ET::DataAnalysis, ET::DataAnalysis, ET::DataAnalysis, ET::TaskTime,
                             ET::Machine,      ET::DataAnalysis, ET::TaskTime,     ET::DataAnalysis};
        const char* files[] = {"precip.kvd", "rivers.kvd", "discoveries.kvd"};
        int k = 0;
        for (const int kind : kinds) {
            const std::string name = "Element " + std::to_string(++k);
            const CView* view = nullptr;
            if (kind == ET::DataAnalysis) {
                view = Open(name.c_str(), files[k % 3]);
            } else {
                QVERIFY(projectForm()->CreateElement(kind, name, ""));
                projectForm()->Grid()->SetActiveCell(ProjectDoc()->m_nElementCount, 1);
                projectForm()->AnalyzeElement();
                if (auto* d = dynamic_cast<CDocument*>(
                        ProjectDoc()->Element(ProjectDoc()->m_nElementCount - 1)->m_pDocument);
                    d && !d->Views().empty())
                    view = d->Views().front();
            }
            QVERIFY2(view, name.c_str());
            QCoreApplication::processEvents();
            opened.push_back(view->GetParentFrame());
        }
    }

    // The least size of the form of the element window w, its title bar and
    // borders included: where its controls are all whole and nothing scrolls.
    static QSize FormLeast(const QMdiSubWindow* w) {
        const QWidget* form = CScrollingContent::ContentOf(w->widget());
        return form->minimumSize().expandedTo(form->minimumSizeHint()) + (w->size() - w->widget()->size());
    }

    // Eight element windows opened from the project window: none over the
    // project's list where the window area holds the window at its form's
    // least size, and the cascade of those before it, beside or below the
    // list (a cascade's step, a title bar's height, across and down for each
    // window before it), and none at all on a laptop's screen or larger
    // (1280 x 800, 1366 x 768: room for the list beside each kind's form);
    // none over the project's buttons; and of every window's title bar a few
    // buttons' length in view, to click.
    void eightElementWindowsLeaveTheListInViewRoadTen() {
        std::vector<const QMdiSubWindow*> opened;
        OpenEightElementWindows(opened);
        if (QTest::currentTestFailed()) return;
        QWidget* viewport = frame()->MdiArea()->viewport();
        const QRect room(QPoint(0, 0), viewport->size());
        const QRect list(projectForm()->Grid()->mapTo(viewport, QPoint(0, 0)), projectForm()->Grid()->size());
        const int titleBar = opened.front()->widget()->mapTo(opened.front(), QPoint(0, 0)).y();
        const int gap = 8;
        QStringList faults;
        for (size_t i = 0; i < opened.size(); ++i) {
            const QRect r = opened[i]->geometry();
            const QString name = opened[i]->windowTitle();
            const QSize least = FormLeast(opened[i]);
            const int steps = int(i) * titleBar;
            const bool besideList = room.right() - (list.right() + gap) + 1 >= least.width() + steps &&
                                    room.height() >= least.height() + steps;
            const bool belowList = room.bottom() - (list.bottom() + gap) + 1 >= least.height() + steps &&
                                   room.width() >= least.width() + steps;
            const bool roomForBoth = besideList || belowList || LaptopOrLarger(room);
            qInfo("%s%s", qPrintable(Where(qPrintable(name), r, room)),
                  roomForBoth ? ", room beside the list" : "");
            if (!room.contains(r)) faults << Where(qPrintable(name), r, room);
            for (const QRect& b : ProjectButtons())
                if (r.intersects(b))
                    faults << Where(qPrintable(name + QStringLiteral(" over a button")), r, b);
            if (roomForBoth && r.intersects(list))
                faults << Where(qPrintable(name + QStringLiteral(" over the list")), r, list);
            // Its title bar, less what the windows after it cover over more
            // than half its height.
            const QRect title(r.topLeft(), QSize(r.width(), titleBar));
            std::vector<bool> shown(size_t(title.width()), true);
            for (size_t j = i + 1; j < opened.size(); ++j) {
                const QRect under = opened[j]->geometry().intersected(title);
                if (under.isEmpty() || under.height() * 2 <= titleBar) continue;
                for (int x = under.left(); x <= under.right(); ++x)
                    shown[size_t(x - title.left())] = false;
            }
            // (On a screen the size of a laptop's or larger: a smaller one
            // has not the room for eight cascaded windows.)
            const auto inView = std::count(shown.begin(), shown.end(), true);
            if (room.width() >= 1000 && inView < 4 * titleBar)
                faults << QStringLiteral("%1: %2 px of its title bar in view").arg(name).arg(inView);
        }
        if (!room.contains(list)) faults << Where("the list", list, room);
        ScreenPicture(AtScreenSize("eight-element-windows-and-the-list.png").constData());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // A window area of a laptop's screen (1280 x 800, 1366 x 768) or
    // larger: wide enough for the project list beside an element window.
    static bool LaptopOrLarger(const QRect& room) {
        return room.width() >= 1270 && room.height() >= 700;
    }

    // Window > Tile and Cascade with the eight element windows and the
    // project window: no window smaller than its form's least size (as the
    // window area holds it), inside the window area; cascaded, a few
    // buttons' length of every title bar in view.  On a laptop's screen or
    // larger, the project's list whole in view (its columns unscrolled) and
    // no element window over it.
    void tileAndCascadeKeepEveryFormWholeRoadTen() {
        std::vector<const QMdiSubWindow*> opened;
        OpenEightElementWindows(opened);
        if (QTest::currentTestFailed()) return;
        QWidget* viewport = frame()->MdiArea()->viewport();
        const QRect room(QPoint(0, 0), viewport->size());
        const QMdiSubWindow* project = projectForm()->GetParentFrame();
        GridCtrl* grid = projectForm()->Grid();
        QStringList faults;
        for (int command : {cmd::WindowTile, cmd::WindowCascade}) {
            QVERIFY(frame()->SendCommand(command));
            QCoreApplication::processEvents();
            const QRect list(grid->mapTo(viewport, QPoint(0, 0)), grid->size());
            if (LaptopOrLarger(room) && (!room.contains(list) || grid->horizontalScrollBar()->maximum() > 0))
                faults << QStringLiteral("after %1: ").arg(command) + Where("the list", list, room) +
                              QStringLiteral(", scrolls %1 px sideways")
                                  .arg(grid->horizontalScrollBar()->maximum());
            for (QMdiSubWindow* w : frame()->MdiArea()->subWindowList()) {
                const QSize least = FormLeast(w).boundedTo(room.size());
                const QRect r = w->geometry();
                if (!room.contains(r) || r.width() < least.width() || r.height() < least.height())
                    faults << QStringLiteral("after %1: ").arg(command) +
                                  Where(qPrintable(w->windowTitle()), r, room) +
                                  QStringLiteral(", form %1x%2").arg(least.width()).arg(least.height());
                if (LaptopOrLarger(room) && w != project && r.intersects(list))
                    faults << QStringLiteral("after %1: ").arg(command) +
                                  Where(qPrintable(w->windowTitle() + QStringLiteral(" over the list")), r,
                                        list);
            }
            // Cascaded, every title bar in reach beside the windows over it.
            const QList<QMdiSubWindow*> stack = frame()->MdiArea()->subWindowList(QMdiArea::StackingOrder);
            const int titleBar = stack.front()->widget()->mapTo(stack.front(), QPoint(0, 0)).y();
            // (On a screen the size of a laptop's or larger: a smaller one
            // holds no second cascade beside the first.)
            const bool laptop = room.width() >= 1000;
            for (qsizetype i = 0; laptop && command == cmd::WindowCascade && i < stack.size(); ++i) {
                const QRect title(stack[i]->geometry().topLeft(), QSize(stack[i]->width(), titleBar));
                std::vector<bool> shown(size_t(title.width()), true);
                for (qsizetype j = i + 1; j < stack.size(); ++j) {
                    const QRect under = stack[j]->geometry().intersected(title);
                    if (under.isEmpty() || under.height() * 2 <= titleBar) continue;
                    for (int x = under.left(); x <= under.right(); ++x)
                        shown[size_t(x - title.left())] = false;
                }
                const auto inView = std::count(shown.begin(), shown.end(), true);
                if (inView < 4 * titleBar)
                    faults << QStringLiteral("cascaded: %1 px of the title bar of %2 in view")
                                  .arg(inView)
                                  .arg(stack[i]->windowTitle());
            }
            ScreenPicture(AtScreenSize(command == cmd::WindowTile ? "eight-tiled.png" : "eight-cascaded.png")
                              .constData());
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // Window > Tile and Cascade with the eight element windows and the
    // project window, on every screen: no window on another's place, and of
    // every window's title bar (the project window's too, whose list and
    // buttons a click on it brings forward) a few buttons' length in view
    // beside the windows over it.  Where a grid cannot hold the windows at
    // their forms' least size, they are cascaded.
    void tileAndCascadeHideNoTitleBarRoadEleven() {
        std::vector<const QMdiSubWindow*> opened;
        OpenEightElementWindows(opened);
        if (QTest::currentTestFailed()) return;
        QWidget* viewport = frame()->MdiArea()->viewport();
        const QRect room(QPoint(0, 0), viewport->size());
        QStringList faults;
        for (int command : {cmd::WindowTile, cmd::WindowCascade}) {
            QVERIFY(frame()->SendCommand(command));
            QCoreApplication::processEvents();
            const QList<QMdiSubWindow*> stack = frame()->MdiArea()->subWindowList(QMdiArea::StackingOrder);
            QCOMPARE(stack.size(), qsizetype(opened.size() + 1));
            const int titleBar = stack.front()->widget()->mapTo(stack.front(), QPoint(0, 0)).y();
            for (qsizetype i = 0; i < stack.size(); ++i) {
                const QRect r = stack[i]->geometry();
                if (!room.contains(r))
                    faults << QStringLiteral("after %1: ").arg(command) +
                                  Where(qPrintable(stack[i]->windowTitle()), r, room);
                for (qsizetype j = 0; j < i; ++j)
                    if (stack[j]->geometry().topLeft() == r.topLeft())
                        faults << QStringLiteral("after %1: %2 on %3 at %4,%5")
                                      .arg(command)
                                      .arg(stack[i]->windowTitle(), stack[j]->windowTitle())
                                      .arg(r.x())
                                      .arg(r.y());
                const QRect title(r.topLeft(), QSize(r.width(), titleBar));
                std::vector<bool> shown(size_t(std::max(0, title.width())), true);
                for (qsizetype j = i + 1; j < stack.size(); ++j) {
                    const QRect under = stack[j]->geometry().intersected(title);
                    if (under.isEmpty() || under.height() * 2 <= titleBar) continue;
                    for (int x = under.left(); x <= under.right(); ++x)
                        shown[size_t(x - title.left())] = false;
                }
                const auto inView = std::count(shown.begin(), shown.end(), true);
                if (inView < 4 * titleBar)
                    faults << QStringLiteral("after %1: %2 px of the title bar of %3 in view")
                                  .arg(command)
                                  .arg(inView)
                                  .arg(stack[i]->windowTitle());
            }
            ScreenPicture(AtScreenSize(command == cmd::WindowTile ? "eight-tiled-eleven.png"
                                                                  : "eight-cascaded-eleven.png")
                              .constData());
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

namespace {

// A window that waits to be placed by hand holds the test (a window manager
// that asks for the place may even hold the whole display, so that no event
// comes): the guard, on a thread of its own, fails the run when one test
// function takes longer than any should.
HangGuard* g_watchdog = nullptr;

void StartWatchdog(const char* function) {
    if (g_watchdog)
        g_watchdog->Restart(std::string(function ? function : "") +
                            " (a window waiting to be placed by hand?)");
}

} // namespace

int main(int argc, char** argv) {
    HangGuard watchdog(60, "initTestCase (a window waiting to be placed by hand?)");
    g_watchdog = &watchdog;
    CKvanApp app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    TestWindowPlacement t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_windowplacement.moc"
