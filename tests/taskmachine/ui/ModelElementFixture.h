#pragma once
// The frame the Qt tests of the task-time and machine-breakdown windows
// share: the dialogs of both kinds registered once, a scripted UI service and
// the application per test function, and new elements of either kind made
// as the user makes them (project window, "New", "Analyze"), filled with
// records and shown in their windows.

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <initializer_list>
#include <memory>

#include "app/ProjectElement.h"
#include "app/ui/App.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ProgramDialogs.h"
#include "app/ui/ProjectDoc.h"
#include "app/ui/ProjectElementDlg.h"
#include "app/ui/ProjectForm.h"
#include "output/ui/GridCtrl.h"
#include "platform/ui/ScriptedUiServices.h"
#include "taskmachine/MachineRules.h"
#include "taskmachine/TaskTimeRules.h"
#include "taskmachine/ui/ActivityDoc.h"
#include "taskmachine/ui/ActivityForm.h"
#include "taskmachine/ui/MachineDlgs.h"
#include "taskmachine/ui/MachineDoc.h"
#include "taskmachine/ui/ModelViewDialogs.h"
#include "taskmachine/ui/TaskTimeDlgs.h"
#include "tests/support/UiTestKit.h"

namespace kv::uitest {

// A modal handler that runs steps on the dialog of type D, then closes it
// with Done unless the steps closed it.
template <typename D> ScriptedUiServices::ModalHandler Script(std::function<void(D&)> steps) {
    return [steps](QDialog* d) {
        auto* dlg = dynamic_cast<D*>(d);
        if (!dlg) return IDCANCEL;
        steps(*dlg);
        if (dlg->result() == 0) dlg->SendDlgCommand(IDC_DONE);
        return dlg->result();
    };
}

class ModelElementFixture {
protected:
    std::unique_ptr<ScriptedUiServices> m_ui;
    QTemporaryDir m_dir;

    CKvanApp* app() { return CKvanApp::Instance(); }
    CProjectDoc* doc() { return ProjectDoc(); }
    CProjectForm* projectForm() { return qobject_cast<CProjectForm*>(app()->m_pProjectForm); }

    // For initTestCase(): false when the profile cannot be made.
    bool RegisterOnce() {
        if (!m_dir.isValid() || !UseEmptyProfile(m_dir)) return false;
        RegisterTaskTimeDialogs(TaskTimeDialogs());
        RegisterMachineDialogs(MachineDialogs());
        RegisterTaskTimeViewDialogs(TaskTimeDialogs());
        RegisterMachineViewDialogs(MachineDialogs());
        return true;
    }
    // For init() and cleanup().
    bool StartApplication() {
        m_ui = std::make_unique<ScriptedUiServices>();
        RegisterProjectTemplates(*app());
        return app()->InitInstance();
    }
    void StopApplication() {
        app()->ExitInstance();
        m_ui.reset();
    }

    // A new element of the kind (its radio in the element dialog), opened with Analyze.
    CModelElementForm* NewElement(const QString& name, int kindRadio) {
        m_ui->QueueModal([name, kindRadio](QDialog* d) {
            auto* dlg = static_cast<CProjectElementDlg*>(d);
            dlg->GetDlgItem<QLineEdit>(CProjectElementDlg::IDC_NAME)->setText(name);
            dlg->GetDlgItem<QRadioButton>(CProjectElementDlg::IDC_NO_DATA)->click();
            dlg->GetDlgItem<QRadioButton>(kindRadio)->click();
            dlg->SendDlgCommand(IDOK);
            return dlg->result();
        });
        projectForm()->Button(CProjectForm::IDC_NEW)->click();
        const int index = doc()->m_nElementCount - 1;
        projectForm()->Grid()->SetActiveCell(index + 1, 1);
        projectForm()->Button(CProjectForm::IDC_ANALYZE)->click();
        auto* d = dynamic_cast<CModelElementDoc*>(doc()->Element(index)->m_pDocument);
        return d && !d->Views().empty() ? qobject_cast<CModelElementForm*>(d->Views().front()) : nullptr;
    }
    // A task-time element with the records, shown in its window.
    CActivityForm* TaskTimeElement(std::initializer_list<TaskTimeModelValues> records, int selected) {
        auto* f = qobject_cast<CActivityForm*>(
            NewElement(QStringLiteral("Assembly"), CProjectElementDlg::IDC_TASK_TIME));
        if (!f) return nullptr;
        for (const TaskTimeModelValues& r : records)
            AddModel(*f->Doc()->m_pElement, r);
        f->Doc()->m_pElement->m_nSelectedModel = selected;
        f->Doc()->UpdateAllViews(nullptr, TaskTimeHint::RebuildLists);
        return f;
    }
    // A machine-breakdown element with the records, the first selected.
    CMachineForm* MachineElement(std::initializer_list<MachineModelValues> records) {
        auto* f =
            qobject_cast<CMachineForm*>(NewElement(QStringLiteral("Press"), CProjectElementDlg::IDC_MACHINE));
        if (!f) return nullptr;
        for (const MachineModelValues& r : records)
            AddModel(*f->Doc()->m_pElement, r);
        f->Doc()->m_pElement->m_nSelectedModel = 0;
        f->Doc()->UpdateAllViews(nullptr, TaskTimeHint::RebuildLists);
        return f;
    }
    // The form's button on its page, as the user clicks it.
    static void Press(CModelElementForm* f, int button, int page) {
        f->OnTabClick(page);
        static_cast<QPushButton*>(f->Control(button))->click();
    }
    QString Text(int id) { return QStr(LoadString(StringId{id})); }
};

} // namespace kv::uitest
