#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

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
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "core/fast/ScratchArrays.h"
#include "datatools/DataFile.h"
#include "fitting/ui/GoodnessOfFitDlgs.h"
#include "output/ui/GridCtrl.h"
#include "platform/ui/MDIChildWnd.h"
#include "platform/ui/ScriptedUiServices.h"
#include "tests/app/ui/ExampleElementKit.h"
#include "tests/support/UiTestKit.h"

using namespace kv;

namespace {

// Where a window lies in its area's viewport, and a button of it.
QRect InViewport(const QMdiArea* area, const QWidget* w) {
    return QRect(w->mapTo(area->viewport(), QPoint(0, 0)), w->size());
}

} // namespace

class TestMainFrame : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedUiServices> m_ui;

    CKvanApp* app() { return CKvanApp::Instance(); }
    CMainFrame* frame() { return app()->MainFrame(); }
    CProjectForm* projectForm() { return qobject_cast<CProjectForm*>(app()->m_pProjectForm); }

    // A data-analysis element with an example data set, opened with Analyze.
    CDataFullForm* Open(const QString& name, const char* file) {
        return testkit::OpenExampleElement(projectForm(), name.toStdString(), file);
    }

    // Every shown window lies whole in the area's viewport; each element
    // window's Feature Index and Help buttons lie whole inside their form,
    // are not hidden, and show inside their window (so in the viewport too)
    // once the form is scrolled to them.
    void CheckInside(const char* what, const std::vector<CDataFullForm*>& forms) {
        QMdiArea* area = frame()->MdiArea();
        const QRect room(QPoint(0, 0), area->viewport()->size());
        int shown = 0;
        for (QMdiSubWindow* w : area->subWindowList()) {
            if (!w->isVisible()) continue;
            ++shown;
            QVERIFY2(room.contains(w->geometry()),
                     qPrintable(QStringLiteral("%1: %2 at %3,%4 %5x%6 outside %7x%8")
                                    .arg(QLatin1String(what), w->windowTitle())
                                    .arg(w->x())
                                    .arg(w->y())
                                    .arg(w->width())
                                    .arg(w->height())
                                    .arg(room.width())
                                    .arg(room.height())));
        }
        QCOMPARE(shown, int(forms.size()) + 1); // the project window too
        for (CDataFullForm* f : forms) {
            QMdiSubWindow* w = f->GetParentFrame();
            auto* scroll = qobject_cast<QScrollArea*>(w->widget());
            QVERIFY2(scroll, qPrintable(w->windowTitle()));
            for (QPushButton* b : f->findChildren<QPushButton*>())
                if (b->text() == QStringLiteral("Feature Index") || b->text() == QStringLiteral("Help")) {
                    QVERIFY2(b->isVisible(), qPrintable(b->text()));
                    QVERIFY2(!b->size().isEmpty(), qPrintable(b->text()));
                    // Whole in its form, and in view once the form is
                    // scrolled to it.
                    const QRect inForm(b->mapTo(f, QPoint(0, 0)), b->size());
                    QVERIFY2(f->rect().contains(inForm), qPrintable(b->text()));
                    scroll->ensureVisible(inForm.center().x(), inForm.center().y(), b->width() / 2 + 1,
                                          b->height() / 2 + 1);
                    const QRect inner = InViewport(area, scroll->viewport()).intersected(InViewport(area, w));
                    QVERIFY2(inner.contains(InViewport(area, b)),
                             qPrintable(QStringLiteral("%1: %2 of %3")
                                            .arg(QLatin1String(what), b->text(), w->windowTitle())));
                }
        }
    }

    // The splash goes as a user's first key press makes it go.
    // The program as it starts with its project window, the splash gone as
    // a user's first key press makes it go.
    bool Started() {
        RegisterProjectTemplates(*app());
        if (!app()->InitInstance()) return false;
        m_ui->Advance(3000);
        app()->OnIdle(0);
        return true;
    }

private slots:
    void init() { m_ui = std::make_unique<ScriptedUiServices>(); }
    void cleanup() {
        app()->ExitInstance();
        m_ui.reset();
    }

    void opensMaximisedWithTitleAndMdiArea() {
        QVERIFY(app()->InitInstance());
        CMainFrame* f = frame();
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("Kestrovan"));
        QVERIFY(f->windowState() & Qt::WindowMaximized);
        QVERIFY(f->MdiArea());
        QVERIFY(f->StatusPane());
    }

    // Eleven element windows and the project window: Tile and Cascade keep
    // every one of them whole in the window area, with the element windows'
    // buttons within reach (smaller windows scroll their forms where the
    // area is short of room, never windows past its edges), and the window
    // in front stays in front.
    void tileAndCascadeKeepElevenWindowsInside() {
        QVERIFY(Started());
        frame()->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame()));
        std::vector<CDataFullForm*> forms;
        const char* files[] = {"precip.kvd", "discoveries.kvd", "rivers.kvd"};
        for (int i = 0; i < 11; ++i) {
            CDataFullForm* f = Open(QStringLiteral("set%1").arg(i + 1), files[i % 3]);
            QVERIFY(f);
            forms.push_back(f);
        }
        QTest::qWait(50);
        QMdiSubWindow* front = frame()->MdiArea()->activeSubWindow();
        QVERIFY(front);
        for (int round = 0; round < 2; ++round) {
            QVERIFY(frame()->SendCommand(cmd::WindowTile));
            QTest::qWait(20);
            CheckInside("tile", forms);
            QCOMPARE(frame()->MdiArea()->activeSubWindow(), front);
            QVERIFY(frame()->SendCommand(cmd::WindowCascade));
            QTest::qWait(20);
            CheckInside("cascade", forms);
            QCOMPARE(frame()->MdiArea()->activeSubWindow(), front);
            // The window in front is last of the cascade: nothing covers it.
            const QList<QMdiSubWindow*> order = frame()->MdiArea()->subWindowList(QMdiArea::StackingOrder);
            QCOMPARE(order.back(), front);
        }
    }

    // The goodness-of-fit options of a discrete data set: the dialog is as
    // wide as its title, and its model list shows the longest model name
    // whole (the dialogs that list models share the rule).
    void modelDialogShowsItsTitleAndModelNamesWhole() {
        QVERIFY(Started());
        CDataFullForm* f = Open(QStringLiteral("counts"), "discoveries.kvd");
        QVERIFY(f);
        CDataFullElement* e = f->Doc()->m_pElement;
        e->m_pSample->m_bContinuous = 0;
        uitest::AddRankedModels(*e, {FamilyCode::NegativeBinomial, FamilyCode::Poisson});
        CGoodnessOfFitOptionsDlg dlg(frame());
        dlg.m_pElement = e;
        int width = 0, least = 0, comboWidth = 0, comboWants = 0;
        QString longest;
        m_ui->QueueModal([&](QDialog* d) {
            d->show();
            QTest::qWait(20);
            width = d->width();
            // The title, bold as most title bars write it, and some room for the bar's buttons.
            QFont bold = QApplication::font();
            bold.setBold(true);
            least = QFontMetrics(bold).horizontalAdvance(d->windowTitle()) + 60;
            QComboBox* combo = dlg.ModelCombo();
            comboWidth = combo->width();
            comboWants = combo->sizeHint().width();
            for (int i = 0; i < combo->count(); ++i)
                if (combo->itemText(i).size() > longest.size()) longest = combo->itemText(i);
            return int(IDCANCEL);
        });
        dlg.DoModal();
        QVERIFY2(longest.contains(QStringLiteral("Negative Binomial")), qPrintable(longest));
        QVERIFY2(width >= least, qPrintable(QStringLiteral("%1 < %2").arg(width).arg(least)));
        QVERIFY2(comboWidth >= comboWants,
                 qPrintable(QStringLiteral("%1 < %2").arg(comboWidth).arg(comboWants)));
    }
};

int main(int argc, char** argv) {
    kv::CKvanApp app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    TestMainFrame t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_mainframe.moc"
