// The project window and document: button states, element creation, editing,
// opening and deleting, closing with the recent list and precision, the save
// prompt, and the project file opened, saved and refused through the UI.

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <set>

#include "app/ProjectElement.h"
#include "app/ProjectFile.h"
#include "app/ui/App.h"
#include "app/ui/CommandIds.h"
#include "app/ui/DataFullDoc.h"
#include "app/ui/DataFullForm.h"
#include "app/ui/ElementWindow.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ProgramDialogs.h"
#include "app/ui/ProjectDoc.h"
#include "app/ui/ProjectElementDlg.h"
#include "app/ui/ProjectForm.h"
#include "batch/BatchSettings.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "output/ui/GridCtrl.h"
#include "platform/Archive.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/MDIChildWnd.h"
#include "platform/ui/MenuSet.h"
#include "platform/ui/ScriptedUiServices.h"
#include "taskmachine/ui/ActivityForm.h"

using namespace kv;
using Dlg = CProjectElementDlg;

namespace {

std::vector<uint8_t> Record(CProjectElement& e) {
    Archive ar;
    e.Serialize(ar);
    return ar.Bytes();
}

QRadioButton* Radio(QDialog* d, int id) {
    return d->findChild<QRadioButton*>(QString::number(id));
}

// A modal handler that sets the name (unless empty), clicks the radios given
// and presses OK.
ScriptedUiServices::ModalHandler Answer(const QString& name, std::vector<int> clicks = {}) {
    return [name, clicks](QDialog* d) {
        auto* dlg = static_cast<Dlg*>(d);
        if (!name.isEmpty()) dlg->GetDlgItem<QLineEdit>(Dlg::IDC_NAME)->setText(name);
        for (int id : clicks)
            Radio(d, id)->click();
        dlg->SendDlgCommand(IDOK);
        return dlg->result();
    };
}

} // namespace

class TestProject : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedUiServices> m_ui;
    QTemporaryDir m_dir;

    CKvanApp* app() { return CKvanApp::Instance(); }
    CProjectDoc* doc() { return ProjectDoc(); }
    CProjectForm* form() { return qobject_cast<CProjectForm*>(app()->m_pProjectForm); }
    QPushButton* button(int id) { return form()->Button(id); }
    // The view an element or project window shows.
    static CView* View(QMdiSubWindow* w) {
        auto* frame = qobject_cast<CMDIChildWnd*>(w);
        return frame ? frame->GetActiveView() : nullptr;
    }
    int elementWindows() {
        int n = 0;
        for (QMdiSubWindow* w : app()->MainFrame()->MdiArea()->subWindowList())
            if (const CView* v = View(w); qobject_cast<const CElementForm*>(v) ||
                                          qobject_cast<const CDataFullForm*>(v) ||
                                          qobject_cast<const CModelElementForm*>(v))
                ++n;
        return n;
    }
    QString path(const QString& name) { return m_dir.filePath(name); }

    // The rows of the project list shown selected (from 1).
    std::set<int> Highlighted() {
        std::set<int> rows;
        for (const QModelIndex& i : form()->Grid()->selectionModel()->selectedIndexes())
            rows.insert(i.row() + 1);
        return rows;
    }
    // A click on the part of a cell of the project list in view.
    void ClickCell(int row, int col, Qt::KeyboardModifiers keys = {}) {
        GridCtrl* g = form()->Grid();
        const QRect cell =
            g->visualRect(g->model()->index(row - 1, col - 1)).intersected(g->viewport()->rect());
        QVERIFY2(!cell.isEmpty(), qPrintable(QStringLiteral("cell %1,%2 out of view").arg(row).arg(col)));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, keys, cell.center());
    }
    // The project window on the screen, as the user sees it.
    void ShowProjectWindow() {
        QVERIFY(QTest::qWaitForWindowExposed(app()->MainFrame()));
        QVERIFY(QTest::qWaitForWindowExposed(form()->Grid()->viewport()));
    }
    std::vector<std::string> ElementNames() {
        std::vector<std::string> names;
        for (const auto& e : doc()->m_elements)
            names.push_back(e->m_strName);
        return names;
    }
    // The element of the highlighted row, and only it, is the one Analyze,
    // Edit and Delete act on: a click on row, Delete answered OK, deletes
    // that element and leaves one row highlighted, the active one.
    void DeleteByClick(int row) {
        ClickCell(row, 1);
        QCOMPARE(Highlighted(), std::set<int>{row});
        const QString name = QStr(doc()->Element(row - 1)->m_strName);
        m_ui->QueueAnswer(MsgAnswer::Ok);
        button(CProjectForm::IDC_DELETE)->click();
        QVERIFY(m_ui->LastMessage());
        QCOMPARE(m_ui->LastMessage()->text,
                 QStringLiteral("This will delete the selected project element \"%1\".").arg(name));
        if (doc()->m_nElementCount > 0) QCOMPARE(Highlighted(), std::set<int>{form()->Grid()->ActiveRow()});
    }

    // Three kinds, the data element with a data set, models, a selection, a
    // comparison list and both extra models.
    void FillThreeKinds() {
        CProjectForm* f = form();
        auto* data = static_cast<CDataFullElement*>(f->CreateElement(
            ElementType::DataAnalysis, "Rivers", "R datasets::rivers, first 20 lengths (miles)"));
        const double rivers[] = {735, 320, 325, 392, 524, 450,  1459, 135, 465, 600,
                                 330, 336, 350, 360, 906, 1020, 710,  165, 652, 330};
        data->m_pSample = std::make_unique<uCSample>(rivers, 20);
        for (int code : {FamilyCode::Normal, FamilyCode::Lognormal, FamilyCode::Exponential}) {
            std::unique_ptr<uCModel> m = CreateModel(code);
            int st[kMaxParameters] = {};
            double v[kMaxParameters] = {};
            QCOMPARE(m->Estimate(*data->m_pSample, st, v), 0);
            data->AddModel(std::move(m));
        }
        data->m_nSelectedModel = 1;
        data->StoreComparisonList({1, 0, 2});
        for (int code : {FamilyCode::EmpiricalContinuous, FamilyCode::EmpiricalCondensed}) {
            std::unique_ptr<uCModel> m = CreateModel(code);
            int st[kMaxParameters] = {};
            double v[kMaxParameters] = {10, 100, 1500, 0};
            if (code == FamilyCode::EmpiricalContinuous) v[0] = 0, v[1] = 2000;
            QCOMPARE(m->Estimate(*data->m_pSample, st, v), 0);
            (code == FamilyCode::EmpiricalContinuous ? data->m_pExtraModel1 : data->m_pExtraModel2) =
                std::move(m);
        }
        auto* task = static_cast<CActivityElement*>(
            f->CreateElement(ElementType::TaskTime, "Assembly times", "expert: min 2, mode 5"));
        auto r = std::make_unique<CActivityDocModRec>();
        r->m_nType = 2;
        r->m_minimum = 2;
        r->m_mostLikely = 5;
        r->m_percentileValue = r->m_scale = 11;
        r->m_percentileProb = 1;
        task->m_children.push_back(std::move(r));
        task->m_nSelectedModel = 0;
        f->CreateElement(ElementType::Machine, "Press line 4", "downs per shift");
    }

private slots:
    void init() {
        m_ui = std::make_unique<ScriptedUiServices>();
        RegisterProjectTemplates(*app());
        QVERIFY(app()->InitInstance());
        QVERIFY(doc() && form());
    }
    void cleanup() {
        app()->ExitInstance();
        m_ui.reset();
    }

    void newProjectShowsEmptyGrid() {
        QCOMPARE(form()->Grid()->Rows(), 0);
        QCOMPARE(form()->Grid()->Cols(), 3);
        QVERIFY(button(CProjectForm::IDC_NEW)->isEnabled());
        QVERIFY(button(CProjectForm::IDC_HELP)->isEnabled());
        for (int id : {CProjectForm::IDC_EDIT, CProjectForm::IDC_ANALYZE, CProjectForm::IDC_DELETE})
            QVERIFY(!button(id)->isEnabled());
        QCOMPARE(doc()->m_nCurrent, -1);
        QVERIFY(!doc()->IsProjectModified());
        QCOMPARE(form()->focusWidget(), button(CProjectForm::IDC_NEW));
        button(CProjectForm::IDC_HELP)->click();
        QCOMPARE(m_ui->HelpTopics(), std::vector<int>{1000});
    }

    // New with the defaults: a data-analysis row "<unnamed>" / "<no comment>".
    void newElementWithDefaults() {
        QString name, comments, namePlaceholder, commentsPlaceholder;
        bool dataChecked = false, subKindsHidden = false, noDataEnabled = false;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = static_cast<Dlg*>(d);
            // The defaults are placeholders: the fields start empty.
            name = dlg->GetDlgItem<QLineEdit>(Dlg::IDC_NAME)->text();
            comments = dlg->GetDlgItem<QPlainTextEdit>(Dlg::IDC_COMMENTS)->toPlainText();
            namePlaceholder = dlg->GetDlgItem<QLineEdit>(Dlg::IDC_NAME)->placeholderText();
            commentsPlaceholder = dlg->GetDlgItem<QPlainTextEdit>(Dlg::IDC_COMMENTS)->placeholderText();
            dataChecked = Radio(d, Dlg::IDC_DATA_ANALYSIS)->isChecked();
            subKindsHidden = Radio(d, Dlg::IDC_TASK_TIME)->isHidden() &&
                             Radio(d, Dlg::IDC_MACHINE)->isHidden() &&
                             dlg->GetDlgItem(Dlg::IDC_TASK_ICON)->isHidden();
            noDataEnabled = Radio(d, Dlg::IDC_NO_DATA)->isEnabled();
            dlg->SendDlgCommand(IDOK);
            return dlg->result();
        });
        button(CProjectForm::IDC_NEW)->click();
        QCOMPARE(name, QString());
        QCOMPARE(comments, QString());
        QCOMPARE(namePlaceholder, QStringLiteral("<unnamed>"));
        QCOMPARE(commentsPlaceholder, QStringLiteral("<no comment>"));
        QVERIFY(dataChecked && subKindsHidden && noDataEnabled);
        QCOMPARE(doc()->m_nElementCount, 1);
        QCOMPARE(doc()->Element(0)->m_nType, ElementType::DataAnalysis);
        QCOMPARE(form()->Grid()->CellText(1, 1), QStringLiteral("<unnamed>"));
        QCOMPARE(form()->Grid()->CellText(1, 3), QStringLiteral("<no comment>"));
        for (int id : {CProjectForm::IDC_EDIT, CProjectForm::IDC_ANALYZE, CProjectForm::IDC_DELETE})
            QVERIFY(button(id)->isEnabled());
        QVERIFY(doc()->IsProjectModified());

        // Cancel adds nothing.
        m_ui->QueueModalResult(IDCANCEL);
        button(CProjectForm::IDC_NEW)->click();
        QCOMPARE(doc()->m_nElementCount, 1);

        // Shown, the dialog has the keyboard in the name field: what the user
        // types is the name, with nothing of the default left in it.
        QString typed;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = static_cast<Dlg*>(d);
            dlg->show();
            if (!QTest::qWaitForWindowExposed(dlg)) return int(IDCANCEL);
            dlg->activateWindow();
            QTest::qWait(20);
            for (char c : {'R', 'a', 'i', 'n'})
                QTest::keyClick(dlg->windowHandle(), c);
            typed = dlg->GetDlgItem<QLineEdit>(Dlg::IDC_NAME)->text();
            dlg->SendDlgCommand(IDOK);
            return dlg->result();
        });
        button(CProjectForm::IDC_NEW)->click();
        QCOMPARE(typed, QStringLiteral("Rain"));
        QCOMPARE(doc()->Element(1)->m_strName, std::string("Rain"));
        QCOMPARE(doc()->Element(1)->m_strComments, std::string("<no comment>"));
    }

    // The kinds without data: 1769 checks task time; 1042 switches to machine breakdown.
    void newElementsOfTheOtherKinds() {
        bool taskDefault = false;
        m_ui->QueueModal([&](QDialog* d) {
            Radio(d, Dlg::IDC_NO_DATA)->click();
            taskDefault = Radio(d, Dlg::IDC_TASK_TIME)->isChecked() &&
                          !Radio(d, Dlg::IDC_MACHINE)->isChecked() &&
                          Radio(d, Dlg::IDC_TASK_TIME)->isVisible() == d->isVisible() &&
                          !Radio(d, Dlg::IDC_DATA_ANALYSIS)->isChecked();
            static_cast<Dlg*>(d)->SendDlgCommand(IDOK);
            return d->result();
        });
        button(CProjectForm::IDC_NEW)->click();
        QVERIFY(taskDefault);
        m_ui->QueueModal(Answer(QStringLiteral("Press"), {Dlg::IDC_NO_DATA, Dlg::IDC_MACHINE}));
        button(CProjectForm::IDC_NEW)->click();
        QCOMPARE(doc()->m_nElementCount, 2);
        QCOMPARE(doc()->Element(0)->m_nType, ElementType::TaskTime);
        QCOMPARE(doc()->Element(1)->m_nType, ElementType::Machine);
        QCOMPARE(doc()->Element(1)->m_strName, std::string("Press"));
        QCOMPARE(doc()->m_nCurrent, 1);

        // Editing a machine element: only its own kind stays selectable.
        bool locked = false;
        m_ui->QueueModal([&](QDialog* d) {
            locked = Radio(d, Dlg::IDC_MACHINE)->isChecked() && Radio(d, Dlg::IDC_MACHINE)->isEnabled() &&
                     !Radio(d, Dlg::IDC_TASK_TIME)->isEnabled() &&
                     !Radio(d, Dlg::IDC_DATA_ANALYSIS)->isEnabled() &&
                     !Radio(d, Dlg::IDC_NO_DATA)->isEnabled();
            return IDCANCEL;
        });
        form()->EditElement(2);
        QVERIFY(locked);
    }

    // A name longer than 60 characters is refused and keeps the dialog open.
    void overlongNameIsRefused() {
        bool stayedOpen = false;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = static_cast<Dlg*>(d);
            dlg->GetDlgItem<QLineEdit>(Dlg::IDC_NAME)->setMaxLength(100);
            dlg->GetDlgItem<QLineEdit>(Dlg::IDC_NAME)->setText(QString(61, QLatin1Char('x')));
            dlg->SendDlgCommand(IDOK);
            stayedOpen = dlg->result() == 0;
            return IDCANCEL;
        });
        button(CProjectForm::IDC_NEW)->click();
        QVERIFY(stayedOpen);
        QCOMPARE(m_ui->MessageTexts().size(), 1);
        QCOMPARE(doc()->m_nElementCount, 0);
    }

    // Analyze opens one window per element; a second Analyze brings it forward.
    void analyzeTwiceOpensOneWindowAndRenameRetitles() {
        form()->CreateElement(ElementType::DataAnalysis, "Pumps", "");
        form()->CreateElement(ElementType::TaskTime, "Tasks", "");
        form()->Grid()->SetActiveCell(1, 1);
        button(CProjectForm::IDC_ANALYZE)->click();
        QCOMPARE(elementWindows(), 1);
        auto* elementDoc = dynamic_cast<CDataFullDoc*>(doc()->Element(0)->m_pDocument);
        QVERIFY(elementDoc);
        QCOMPARE(elementDoc->m_pElement, doc()->Element(0));
        CMDIChildWnd* frame = elementDoc->Views().front()->GetParentFrame();
        QCOMPARE(frame->windowTitle(), QStringLiteral("Data Analysis - Pumps"));
        form()->Grid()->SetActiveCell(2, 1);
        button(CProjectForm::IDC_ANALYZE)->click();
        QCOMPARE(elementWindows(), 2);
        form()->Grid()->SetActiveCell(1, 1);
        button(CProjectForm::IDC_ANALYZE)->click();
        QCOMPARE(elementWindows(), 2);
        QCOMPARE(app()->MainFrame()->MdiArea()->activeSubWindow(), static_cast<QMdiSubWindow*>(frame));
        QCOMPARE(app()->MainFrame()->StatusPane()->text(), QString());

        // Renaming updates the open window's caption and the grid row.
        m_ui->QueueModal(Answer(QStringLiteral("Pumps, line 2")));
        button(CProjectForm::IDC_EDIT)->click();
        QCOMPARE(frame->windowTitle(), QStringLiteral("Data Analysis - Pumps, line 2"));
        QCOMPARE(form()->Grid()->CellText(1, 1), QStringLiteral("Pumps, line 2"));

        // Closing the element window clears the element's back pointer.
        frame->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(elementWindows(), 1);
        QVERIFY(!doc()->Element(0)->m_pDocument);
    }

    // The project list follows the element window the user works in: a
    // click into another element's window selects that element's row, so
    // Edit, Analyze and Delete act on the element in front.
    void projectListFollowsTheElementWindowInFrontRoadNine() {
        form()->CreateElement(ElementType::DataAnalysis, "A", "");
        form()->CreateElement(ElementType::TaskTime, "B", "");
        form()->CreateElement(ElementType::Machine, "C", "");
        QMdiSubWindow* frames[3] = {};
        for (int row = 1; row <= 3; ++row) {
            form()->Grid()->SetActiveCell(row, 1);
            button(CProjectForm::IDC_ANALYZE)->click();
            auto* d = dynamic_cast<CDocument*>(doc()->Element(row - 1)->m_pDocument);
            QVERIFY(d);
            frames[row - 1] = d->Views().front()->GetParentFrame();
        }
        QMdiArea* area = app()->MainFrame()->MdiArea();
        for (int row : {2, 1, 3}) {
            area->setActiveSubWindow(frames[row - 1]);
            QCOMPARE(form()->Grid()->ActiveRow(), row);
            QCOMPARE(Highlighted(), std::set<int>{row});
        }
        // Delete now names the element in front.
        m_ui->QueueAnswer(MsgAnswer::Cancel);
        button(CProjectForm::IDC_DELETE)->click();
        QVERIFY(m_ui->LastMessage());
        QCOMPARE(m_ui->LastMessage()->text,
                 QStringLiteral("This will delete the selected project element \"C\"."));
    }

    // Delete asks with message 40000 naming the element (Cancel the default);
    // OK removes the row and closes the element's window.
    void deleteAsksAndClosesTheWindowRoadNine() {
        form()->CreateElement(ElementType::DataAnalysis, "A", "");
        form()->CreateElement(ElementType::Machine, "B", "");
        form()->Grid()->SetActiveCell(2, 1);
        form()->AnalyzeElement();
        QCOMPARE(elementWindows(), 1);
        m_ui->QueueAnswer(MsgAnswer::Cancel);
        button(CProjectForm::IDC_DELETE)->click();
        QCOMPARE(doc()->m_nElementCount, 2);
        const MessageRequest* m = m_ui->LastMessage();
        QVERIFY(m);
        // The question names the element the selected row shows, and the row
        // stays selected while it is asked.
        QCOMPARE(m->text, QStringLiteral("This will delete the selected project element \"B\"."));
        QCOMPARE(form()->Grid()->ActiveRow(), 2);
        QCOMPARE(m->icon, MsgIcon::Warning);
        QCOMPARE(m->buttons, MsgButtons::OkCancel);
        QCOMPARE(m->defaultButton, 1);

        m_ui->QueueAnswer(MsgAnswer::Ok);
        form()->Grid()->SetActiveCell(2, 1);
        button(CProjectForm::IDC_DELETE)->click();
        QCOMPARE(doc()->m_nElementCount, 1);
        QCOMPARE(form()->Grid()->Rows(), 1);
        QCOMPARE(elementWindows(), 0);
        QCOMPARE(doc()->m_nCurrent, 0);
        m_ui->QueueAnswer(MsgAnswer::Ok);
        form()->Grid()->SetActiveCell(1, 1);
        button(CProjectForm::IDC_DELETE)->click();
        QCOMPARE(doc()->m_nElementCount, 0);
        for (int id : {CProjectForm::IDC_EDIT, CProjectForm::IDC_ANALYZE, CProjectForm::IDC_DELETE})
            QVERIFY(!button(id)->isEnabled());
    }

    // Close Project records the path and sets Normal precision; New Project
    // makes the next empty project with High precision.
    void closeRecordsRecentPathAndPrecision() {
        FillThreeKinds();
        const QString p = path(QStringLiteral("recent.kvp"));
        m_ui->QueueSaveFileName(p);
        QVERIFY(doc()->OnCommand(cmd::FileSaveAs));
        QCOMPARE(doc()->GetPathName(), p);
        QCOMPARE(doc()->GetTitle(), QStringLiteral("recent.kvp"));
        QVERIFY(!doc()->IsProjectModified());
        form()->Grid()->SetActiveCell(1, 1);
        form()->AnalyzeElement();
        app()->m_recentProjects = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                   QStringLiteral("d")};
        ProgramBatchSettings().m_nBatchModelsShown = 5;
        QCOMPARE(app()->HighPrecision(), 1);
        QVERIFY(doc()->OnCommand(cmd::FileClose));
        QVERIFY(!doc() && !form());
        QCOMPARE(elementWindows(), 0);
        QCOMPARE(app()->m_recentProjects[0], p);
        QCOMPARE(app()->m_recentProjects[3], QStringLiteral("c"));
        QCOMPARE(app()->HighPrecision(), 0);
        QCOMPARE(ProgramBatchSettings().m_nBatchModelsShown, 3);
        app()->OnFileNew();
        QVERIFY(doc() && form());
        QCOMPARE(app()->HighPrecision(), 1);
    }

    // Save As and Open put the project at the head of File's recent files at
    // once, and an item opens its project again; items without a project
    // are not shown.
    void recentFileItemsFollowSaveAsAndOpen() {
        CMainFrame* frame = app()->MainFrame();
        const auto item = [&](int k) { return frame->QueryCommandState(cmd::FileMruFirst + k); };
        app()->m_recentProjects = {};
        QVERIFY(!item(0).IsEnabled());
        FillThreeKinds();
        const QString first = path(QStringLiteral("first.kvp")), second = path(QStringLiteral("second.kvp"));
        m_ui->QueueSaveFileName(first);
        QVERIFY(doc()->OnCommand(cmd::FileSaveAs));
        QVERIFY(item(0).IsEnabled());
        QCOMPARE(*item(0).Text(), QStringLiteral("&1 ") + QDir::toNativeSeparators(first));
        QVERIFY(!item(1).IsEnabled());
        QVERIFY(item(1).Text() && item(1).Text()->isEmpty()); // hidden
        m_ui->QueueSaveFileName(second);
        QVERIFY(doc()->OnCommand(cmd::FileSaveAs));
        QCOMPARE(*item(0).Text(), QStringLiteral("&1 ") + QDir::toNativeSeparators(second));
        QCOMPARE(*item(1).Text(), QStringLiteral("&2 ") + QDir::toNativeSeparators(first));
        // Opened through Open Project: first at the head again.
        m_ui->QueueOpenFileName(first);
        QVERIFY(doc()->OnCommand(cmd::FileOpen));
        QCOMPARE(doc()->GetPathName(), first);
        QCOMPARE(*item(0).Text(), QStringLiteral("&1 ") + QDir::toNativeSeparators(first));
        // The second item opens its project.
        QVERIFY(frame->SendCommand(cmd::FileMruFirst + 1));
        QCOMPARE(doc()->GetPathName(), second);
        QCOMPARE(doc()->m_nElementCount, 3);
        QCOMPARE(app()->m_recentProjects[0], second);
        QCOMPARE(app()->m_recentProjects[1], first);
    }

    // A maximised element window: the main window's title names it once,
    // and restored, the title is "Kestrovan - <element>" again.
    void maximisedWindowIsNamedOnce() {
        FillThreeKinds();
        form()->Grid()->SetActiveCell(1, 1);
        form()->AnalyzeElement();
        CMainFrame* frame = app()->MainFrame();
        QMdiSubWindow* w = frame->MdiArea()->activeSubWindow();
        QVERIFY(w && qobject_cast<CDataFullForm*>(View(w)));
        const QString restored = frame->windowTitle();
        QVERIFY2(restored.startsWith(QStringLiteral("Kestrovan - ")), qPrintable(restored));
        w->showMaximized();
        QTest::qWait(50);
        const QString maximised = frame->windowTitle();
        QCOMPARE(maximised.count(QStringLiteral("Rivers")), 1);
        QVERIFY2(maximised.startsWith(QStringLiteral("Kestrovan")), qPrintable(maximised));
        w->showNormal();
        QTest::qWait(50);
        QCOMPARE(frame->windowTitle(), restored);
    }

    void recentListRules() {
        std::array<QString, 4> l = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                    QStringLiteral("d")};
        RecordRecentProject(l, QStringLiteral("a"));
        QCOMPARE(l[0] + l[1] + l[2] + l[3], QStringLiteral("abcd"));
        RecordRecentProject(l, QStringLiteral("b"));
        QCOMPARE(l[0] + l[1] + l[2] + l[3], QStringLiteral("bacd"));
        RecordRecentProject(l, QStringLiteral("c"));
        QCOMPARE(l[0] + l[1] + l[2] + l[3], QStringLiteral("cbad"));
        RecordRecentProject(l, QStringLiteral("d"));
        QCOMPARE(l[0] + l[1] + l[2] + l[3], QStringLiteral("dcba"));
        RecordRecentProject(l, QString());
        QCOMPARE(l[0] + l[1] + l[2] + l[3], QStringLiteral("dcba"));
    }

    // Saved, then opened: the same records, in the same order.
    void saveThenOpenGivesIdenticalRecords() {
        FillThreeKinds();
        std::vector<std::vector<uint8_t>> before;
        for (auto& e : doc()->m_elements)
            before.push_back(Record(*e));
        const QString p = path(QStringLiteral("three.kvp"));
        m_ui->QueueSaveFileName(path(QStringLiteral("three"))); // the extension is added
        QVERIFY(doc()->OnCommand(cmd::FileSave));
        QCOMPARE(doc()->GetPathName(), p);

        m_ui->QueueOpenFileName(p);
        QVERIFY(doc()->OnCommand(cmd::FileOpen));
        QCOMPARE(doc()->GetPathName(), p);
        QCOMPARE(doc()->m_nElementCount, 3);
        QCOMPARE(doc()->m_nCurrent, -1);
        QVERIFY(!doc()->IsProjectModified());
        for (size_t i = 0; i < 3; ++i)
            QCOMPARE(Record(*doc()->m_elements[i]), before[i]);
        QCOMPARE(form()->Grid()->Rows(), 3);
        QCOMPARE(form()->Grid()->CellText(3, 1), QStringLiteral("Press line 4"));
        QVERIFY(m_ui->MessageTexts().isEmpty());
    }

    void dataSetOf65536ValuesSurvivesTheFile() {
        auto* e = static_cast<CDataFullElement*>(form()->CreateElement(ElementType::DataAnalysis, "Big", ""));
        std::vector<double> x(65536);
        for (size_t i = 0; i < x.size(); ++i)
            x[i] = double(i % 977) * 0.25;
        e->m_pSample = std::make_unique<uCSample>(x.data(), int(x.size()));
        const QString p = path(QStringLiteral("big.kvp"));
        QVERIFY(doc()->OnSaveDocument(p));
        QVERIFY(OpenProjectPath(p));
        auto* back = static_cast<CDataFullElement*>(doc()->Element(0));
        QVERIFY(back->m_pSample);
        QCOMPARE(back->m_pSample->m_nCount, 65536);
    }

    // A file with a bad element key and a missing file give message 399
    // naming the path; a truncated file of ours says what is wrong with it;
    // the open project stays as it was.
    void damagedFilesChangeNothing() {
        FillThreeKinds();
        const QString good = path(QStringLiteral("good.kvp"));
        m_ui->QueueSaveFileName(good);
        QVERIFY(doc()->DoSaveAs());
        std::vector<uint8_t> bytes = StoreProject(doc()->m_elements);
        CProjectDoc* before = doc();
        form()->CreateElement(ElementType::TaskTime, "unsaved", "");

        std::vector<uint8_t> badKey = bytes;
        const std::string key = kDataFullElementKey;
        auto at = std::search(badKey.begin(), badKey.end(), key.begin(), key.end());
        if (at == badKey.end()) { // the key is stored as UTF-16
            std::vector<uint8_t> wide;
            for (char c : key)
                wide.insert(wide.end(), {uint8_t(c), 0});
            at = std::search(badKey.begin(), badKey.end(), wide.begin(), wide.end());
        }
        QVERIFY(at != badKey.end());
        *at = 'X';
        const std::vector<std::pair<QString, std::vector<uint8_t>>> files = {
            {path(QStringLiteral("truncated.kvp")), {bytes.begin(), bytes.begin() + long(bytes.size() - 9)}},
            {path(QStringLiteral("badkey.kvp")), badKey},
            {path(QStringLiteral("missing.kvp")), {}},
        };
        for (const auto& [p, content] : files) {
            if (!content.empty()) {
                std::ofstream out(StdStr(p), std::ios::binary);
                out.write(reinterpret_cast<const char*>(content.data()), std::streamsize(content.size()));
            }
            m_ui->ClearCalls();
            m_ui->QueueOpenFileName(p);
            QVERIFY(app()->MainFrame()->SendCommand(cmd::FileOpen));
            if (p.endsWith(QStringLiteral("truncated.kvp"))) {
                QCOMPARE(m_ui->MessageTexts().size(), 1);
                const QString told = m_ui->MessageTexts().front();
                QVERIFY2(told.startsWith(QStringLiteral("The project could not be loaded from %1.\n").arg(p)),
                         qPrintable(told));
                QVERIFY(told.size() >
                        QStringLiteral("The project could not be loaded from %1.\n").arg(p).size());
            } else {
                QCOMPARE(
                    m_ui->MessageTexts(),
                    QStringList{
                        QStringLiteral("An error occurred while trying to load file %1.  The format of this "
                                       "file is not compatible with Kestrovan or the file could not be "
                                       "found. ")
                            .arg(p)});
            }
            QCOMPARE(m_ui->LastMessage()->icon, MsgIcon::Warning);
            QCOMPARE(doc(), before);
            QCOMPARE(doc()->m_nElementCount, 4);
            QVERIFY(doc()->IsProjectModified());
            QCOMPARE(doc()->GetPathName(), good);
        }
    }

    // A model the entry refuses for its data set (a Beta whose second shape
    // is 1e8) is left out when the project opens: everything else opens, one
    // message names the element, the model and why, and the project is
    // marked modified so that closing asks to save it without the model.
    void refusedModelIsNamedWhenOpened() {
        auto* e =
            static_cast<CDataFullElement*>(form()->CreateElement(ElementType::DataAnalysis, "Shares", ""));
        const double x[] = {0.12, 0.2, 0.25, 0.31, 0.38, 0.4, 0.47, 0.52, 0.6, 0.71};
        e->m_pSample = std::make_unique<uCSample>(x, 10);
        std::unique_ptr<uCModel> beta = CreateModel(FamilyCode::Beta);
        const int st[kMaxParameters] = {kStatusKnown, kStatusKnown, kStatusKnown, kStatusKnown};
        const double v[kMaxParameters] = {0.0, 1.0, 2.0, 1e8};
        beta->SetParameters(st, v);
        e->AddModel(std::move(beta));
        const QString p = path(QStringLiteral("refused.kvp"));
        QVERIFY(doc()->OnSaveDocument(p));
        m_ui->ClearCalls();
        m_ui->QueueOpenFileName(p);
        QVERIFY(app()->MainFrame()->SendCommand(cmd::FileOpen));
        QCOMPARE(
            m_ui->MessageTexts(),
            QStringList{QStringLiteral("These models of the project %1 were left out: each is one its data "
                                       "set or its entry does not allow, so it could not be used.  "
                                       "Everything else was opened; saving the project writes it without "
                                       "them.\n\nElement 1 \"Shares\", model 1: the parameters of a Beta "
                                       "model cause numerical difficulties\n")
                            .arg(p)});
        QCOMPARE(m_ui->LastMessage()->icon, MsgIcon::Warning);
        QVERIFY(doc());
        QCOMPARE(doc()->GetPathName(), p);
        QCOMPARE(doc()->m_nElementCount, 1);
        auto* opened = dynamic_cast<CDataFullElement*>(doc()->Element(0));
        QVERIFY(opened && opened->m_pSample);
        QCOMPARE(opened->m_strName, std::string("Shares"));
        QVERIFY(opened->m_children.empty());
        QVERIFY(doc()->IsProjectModified());
    }

    // Unsaved changes: closing asks; Cancel keeps the project, No discards it.
    void closingWithChangesAsksToSave() {
        form()->CreateElement(ElementType::DataAnalysis, "x", "");
        m_ui->QueueAnswer(MsgAnswer::Cancel);
        doc()->OnCommand(cmd::FileClose);
        QVERIFY(doc());
        QCOMPARE(m_ui->LastMessage()->text, QStringLiteral("Save changes to Project 1?"));
        QCOMPARE(m_ui->LastMessage()->buttons, MsgButtons::YesNoCancel);

        // Quitting asks too; Cancel keeps everything open.
        m_ui->QueueAnswer(MsgAnswer::Cancel);
        QVERIFY(!app()->MainFrame()->close());
        QVERIFY(doc());

        // Yes saves under a new name first.
        const QString p = path(QStringLiteral("asked.kvp"));
        m_ui->QueueAnswer(MsgAnswer::Yes);
        m_ui->QueueSaveFileName(p);
        doc()->OnCommand(cmd::FileClose);
        QVERIFY(!doc());
        QCOMPARE(LoadProjectFile(StdStr(p)).elements.size(), size_t(1));

        // An element's own change (its models deleted) counts as well; No discards.
        app()->OnFileNew();
        auto* e = static_cast<CDataFullElement*>(form()->CreateElement(ElementType::DataAnalysis, "y", ""));
        QVERIFY(doc()->OnSaveDocument(path(QStringLiteral("y.kvp"))));
        QVERIFY(!doc()->IsProjectModified());
        e->DeleteDataAndModels();
        QVERIFY(doc()->IsProjectModified());
        QVERIFY(doc()->OnSaveDocument(path(QStringLiteral("y.kvp"))));
        MarkProjectModified();
        QVERIFY(doc()->IsProjectModified());
        m_ui->QueueAnswer(MsgAnswer::No);
        doc()->OnCommand(cmd::FileClose);
        QVERIFY(!doc());
        QCOMPARE(LoadProjectFile(StdStr(path(QStringLiteral("y.kvp")))).elements.size(), size_t(1));
    }

    // The project window's menu (3) carries the project commands; an element
    // window passes its Save Project on to the project.
    void menusReachTheProject() {
        CMDIChildWnd* projectFrame = form()->GetParentFrame();
        QVERIFY(projectFrame->GetDocTemplate()->MenuSet());
        QCOMPARE(projectFrame->GetDocTemplate()->MenuSet()->Id(), 3);
        form()->CreateElement(ElementType::Machine, "m", "");
        form()->Grid()->SetActiveCell(1, 1);
        form()->AnalyzeElement();
        auto* elementDoc = dynamic_cast<CDocument*>(doc()->Element(0)->m_pDocument);
        QVERIFY(elementDoc);
        const QString p = path(QStringLiteral("fromelement.kvp"));
        m_ui->QueueSaveFileName(p);
        QVERIFY(elementDoc->OnCommand(cmd::SaveProject));
        QCOMPARE(doc()->GetPathName(), p);
        QVERIFY(!doc()->IsProjectModified());
        // Close Element closes only the element's window.
        QVERIFY(elementDoc->OnCommand(cmd::CloseElement));
        QCOMPARE(elementWindows(), 0);
        QVERIFY(doc() && !doc()->Element(0)->m_pDocument);
    }

    // Double click opens the element of the row; right click edits it.
    void gridClicks() {
        form()->CreateElement(ElementType::Machine, "m1", "");
        form()->CreateElement(ElementType::DataAnalysis, "d2", "");
        form()->Grid()->SetActiveCell(1, 1);
        emit form()->Grid()->CellDoubleClicked(1, 1);
        QCOMPARE(elementWindows(), 1);
        QVERIFY(doc()->Element(0)->m_pDocument);
        m_ui->QueueModal(Answer(QStringLiteral("renamed")));
        emit form()->Grid()->CellRightClicked(2, 3);
        QCOMPARE(doc()->Element(1)->m_strName, std::string("renamed"));
        QCOMPARE(form()->Grid()->CellText(2, 1), QStringLiteral("renamed"));
    }

    // In a fresh project the highlight follows the click and the arrow keys
    // (a Ctrl+click does not take it off), and Delete, Edit and Analyze act
    // on the highlighted row.
    void ProjectListSelectionInAFreshProject() {
        ShowProjectWindow();
        for (const char* name : {"Counts", "Pumps", "Big30k"})
            form()->CreateElement(ElementType::DataAnalysis, name, "");
        QCOMPARE(Highlighted(), std::set<int>{3});
        ClickCell(1, 1);
        QCOMPARE(Highlighted(), std::set<int>{1});
        QCOMPARE(form()->Grid()->ActiveRow(), 1);
        QTest::keyClick(form()->Grid(), Qt::Key_Down);
        QCOMPARE(Highlighted(), std::set<int>{2});
        ClickCell(2, 3, Qt::ControlModifier);
        QCOMPARE(Highlighted(), std::set<int>{2});
        QCOMPARE(form()->Grid()->ActiveRow(), 2);
        DeleteByClick(1);
        QCOMPARE(ElementNames(), (std::vector<std::string>{"Pumps", "Big30k"}));
        // Edit renames the clicked row's element.
        ClickCell(2, 3);
        QCOMPARE(Highlighted(), std::set<int>{2});
        m_ui->QueueModal(Answer(QStringLiteral("Big30k, 2026")));
        button(CProjectForm::IDC_EDIT)->click();
        QCOMPARE(ElementNames(), (std::vector<std::string>{"Pumps", "Big30k, 2026"}));
        // Analyze opens the clicked row's element.
        ClickCell(1, 3);
        QCOMPARE(Highlighted(), std::set<int>{1});
        button(CProjectForm::IDC_ANALYZE)->click();
        QVERIFY(doc()->Element(0)->m_pDocument);
        QVERIFY(!doc()->Element(1)->m_pDocument);
    }

    // Reopened, the project lists its elements with the last one
    // highlighted; a click on another row moves the highlight there, and
    // Delete deletes that one.
    void ProjectListSelectionInAReopenedProject() {
        FillThreeKinds();
        const QString p = path(QStringLiteral("reopened.kvp"));
        QVERIFY(doc()->OnSaveDocument(p));
        QVERIFY(OpenProjectPath(p));
        ShowProjectWindow();
        QCOMPARE(form()->Grid()->Rows(), 3);
        QCOMPARE(Highlighted(), std::set<int>{form()->Grid()->ActiveRow()});
        DeleteByClick(1);
        QCOMPARE(ElementNames(), (std::vector<std::string>{"Assembly times", "Press line 4"}));
        QTest::keyClick(form()->Grid(), Qt::Key_Up);
        QCOMPARE(Highlighted(), std::set<int>{1});
        DeleteByClick(2);
        QCOMPARE(ElementNames(), std::vector<std::string>{"Assembly times"});
    }

    // A click in the comment column of a project window too narrow for all
    // its columns leaves the name column in view.
    void ProjectListSelectionKeepsTheNameColumnInView() {
        ShowProjectWindow();
        form()->CreateElement(ElementType::DataAnalysis, "Counts",
                              "Counts of arrivals per quarter hour, weekdays of 2025, gate 3 only");
        form()->CreateElement(ElementType::Machine, "Press", "");
        // Narrowed until the comment column shows only in part.
        GridCtrl* g = form()->Grid();
        for (int width = 700; width > 200; width -= 10) {
            form()->GetParentFrame()->resize(width, 260);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
            if (g->columnViewportPosition(2) + g->columnWidth(2) > g->viewport()->width() + 40) break;
        }
        QVERIFY(g->horizontalScrollBar()->maximum() > 0);
        QVERIFY(g->columnViewportPosition(2) < g->viewport()->width() - 20);
        ClickCell(1, 3);
        QCOMPARE(Highlighted(), std::set<int>{1});
        QCOMPARE(g->horizontalScrollBar()->value(), 0);
        QTest::keyClick(g, Qt::Key_Down);
        QCOMPARE(Highlighted(), std::set<int>{2});
        QCOMPARE(g->horizontalScrollBar()->value(), 0);
    }

    // Opening another project with unsaved changes asks first; Cancel keeps
    // the open project and reads nothing into it.
    void openAsksToSaveTheOpenProject() {
        form()->CreateElement(ElementType::Machine, "saved", "");
        const QString other = path(QStringLiteral("other.kvp"));
        QVERIFY(doc()->OnSaveDocument(other));
        form()->CreateElement(ElementType::TaskTime, "unsaved", "");
        CProjectDoc* before = doc();
        m_ui->QueueOpenFileName(other);
        m_ui->QueueAnswer(MsgAnswer::Cancel);
        QVERIFY(app()->MainFrame()->SendCommand(cmd::FileOpen));
        QCOMPARE(doc(), before);
        QCOMPARE(doc()->m_nElementCount, 2);
        m_ui->QueueOpenFileName(other);
        m_ui->QueueAnswer(MsgAnswer::No);
        QVERIFY(app()->MainFrame()->SendCommand(cmd::FileOpen));
        QCOMPARE(doc()->m_nElementCount, 1);
        QCOMPARE(doc()->GetTitle(), QStringLiteral("other.kvp"));
        QCOMPARE(app()->m_pProjectForm, static_cast<CView*>(form()));
        QCOMPARE(m_ui->PendingAnswers(), size_t(0));
    }

    // A task-time element in the older layout is converted on opening, and
    // the user is told once with message 396.
    void olderTaskTimeElementIsConvertedWithAMessage() {
        Archive rec;
        rec.WriteString("Kestrovan_Activity_Element_4.00");
        rec.WriteWord(0);
        rec.WriteWord(ElementType::TaskTime);
        rec.WriteWord(1);
        rec.WriteString("Drilling");
        rec.WriteString("");
        rec.WriteWord(1);
        for (double v : {2.0, 9.0, 4.0, 0.0})
            rec.WriteDouble(v);
        rec.WriteWord(0);
        Archive file;
        file.WriteString(kProjectFileKey);
        file.WriteDword(kProjectFileVersion);
        file.WriteDword(1);
        file.WriteWord(ElementType::TaskTime);
        file.WriteDword(uint32_t(rec.Bytes().size()));
        file.WriteBytes(rec.Bytes().data(), rec.Bytes().size());
        const QString p = path(QStringLiteral("old.kvp"));
        std::ofstream(StdStr(p), std::ios::binary)
            .write(reinterpret_cast<const char*>(file.Bytes().data()), std::streamsize(file.Bytes().size()));
        QVERIFY(OpenProjectPath(p));
        QCOMPARE(m_ui->MessageTexts().size(), 1);
        QVERIFY(m_ui->MessageTexts()[0].startsWith(
            QStringLiteral("The Task-Time Models element \"Drilling\" was created with an earlier version")));
        QCOMPARE(m_ui->LastMessage()->icon, MsgIcon::Information);
        auto* e = static_cast<CActivityElement*>(doc()->Element(0));
        QCOMPARE(e->m_children.size(), size_t(1));
        QCOMPARE(e->m_children[0]->m_percentileValue, 9.0);
    }

    // A save that cannot be written says why and keeps the project modified.
    void failedSaveIsReported() {
        form()->CreateElement(ElementType::Machine, "m", "");
        const QString p = path(QStringLiteral("no/such/folder/p.kvp"));
        QVERIFY(!doc()->OnSaveDocument(p));
        QVERIFY(
            m_ui->LastMessage()->text.startsWith(QStringLiteral("The project could not be saved to ") + p));
        QVERIFY(doc()->IsProjectModified());
    }
};

int main(int argc, char** argv) {
    CKvanApp app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    TestProject t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_project.moc"
