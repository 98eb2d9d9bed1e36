#include "tests/support/UiTestKit.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include "app/DataAnalysisRules.h"
#include "app/ProjectElement.h"
#include "app/ui/App.h"
#include "app/ui/DataFullDoc.h"
#include "app/ui/ProjectDoc.h"
#include "app/ui/ProjectElementDlg.h"
#include "app/ui/ProjectForm.h"
#include "datatools/ui/EnterDataDlg.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/TableDlg.h"
#include "platform/ui/MDIFrameWnd.h"
#include "platform/ui/ScriptedUiServices.h"

namespace kv::uitest {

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
    const int count = ProjectDoc()->m_nElementCount;
    if (count < 1) return nullptr;
    form->Grid()->SetActiveCell(count, 1);
    form->Button(CProjectForm::IDC_ANALYZE)->click();
    auto* e = dynamic_cast<CDataFullElement*>(ProjectDoc()->Element(count - 1));
    return e && dynamic_cast<CDataFullDoc*>(e->m_pDocument) ? e : nullptr;
}

bool EnterDataFromFile(ScriptedUiServices& ui, CDataFullDoc& doc, const QString& path) {
    ui.QueueModal([&ui, path](QDialog* d) {
        auto* dlg = dynamic_cast<CEnterDataDlg*>(d);
        if (!dlg) return IDCANCEL;
        ui.QueueOpenFileName(path);
        dlg->SendDlgCommand(CEnterDataDlg::IDC_APPLY);
        if (dlg->m_pTable) dlg->m_pTable->Dismiss();
        return dlg->result();
    });
    return doc.OnCommand(DataCmd::EnterData);
}

} // namespace kv::uitest
