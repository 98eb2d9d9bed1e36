// The model dialogs on the road of the data-analysis window: once registered
// their menu commands are offered, the dispatcher runs them on the window's
// element, and after a fit or a deletion the form's model lists show the new
// list with the selected model the element names.

#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

#include <memory>
#include <vector>

#include "app/DataAnalysisRules.h"
#include "app/ProjectElement.h"
#include "app/ui/App.h"
#include "app/ui/DataFullDoc.h"
#include "app/ui/DataFullForm.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ProgramDialogs.h"
#include "app/ui/ProjectDoc.h"
#include "app/ui/ProjectForm.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "fitting/ui/FitModelDlgs.h"
#include "fitting/ui/ModelDialogs.h"
#include "fitting/ui/ModelParametersDlg.h"
#include "fitting/ui/ViewDeleteModelsDlg.h"
#include "output/ui/GridCtrl.h"
#include "platform/ui/ScriptedUiServices.h"
#include "tests/support/UiTestKit.h"

using namespace kv;

namespace {

// R datasets::precip, the first 30 annual rainfalls (inches).
const std::vector<double> kPrecip = {67,   54.7, 7,    48.5, 14,   17.2, 20.7, 13,   43.4, 40.2,
                                     38.9, 54.5, 59.8, 48.3, 22.9, 11.5, 34.4, 35.1, 38.7, 30.8,
                                     30.6, 43.1, 56.8, 40.8, 41.8, 42.5, 31,   31.7, 30.2, 25.9};

} // namespace

class TestModelWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedUiServices> m_ui;

    CKvanApp* app() { return CKvanApp::Instance(); }
    CProjectForm* projectForm() { return qobject_cast<CProjectForm*>(app()->m_pProjectForm); }

    // A data element with fitted models of these families, ranked, opened in
    // its window.
    CDataFullForm* Open(std::initializer_list<int> codes) {
        auto* e = static_cast<CDataFullElement*>(
            projectForm()->CreateElement(ElementType::DataAnalysis, "Rain", ""));
        e->m_pSample = std::make_unique<uCSample>(kPrecip.data(), static_cast<int>(kPrecip.size()));
        e->m_pSample->m_bContinuous = 1;
        uitest::AddRankedModels(*e, codes);
        e->m_bModified = 0;
        projectForm()->Grid()->SetActiveCell(ProjectDoc()->m_nElementCount, 1);
        projectForm()->AnalyzeElement();
        auto* d = dynamic_cast<CDataFullDoc*>(e->m_pDocument);
        if (!d || d->Views().empty()) return nullptr;
        return qobject_cast<CDataFullForm*>(d->Views().front());
    }

    static QStringList Items(QListWidget* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }

private slots:
    void init() {
        m_ui = std::make_unique<ScriptedUiServices>();
        RegisterProjectTemplates(*app());
        QVERIFY(app()->InitInstance());
        app()->m_bAdvancedMode = 1;
        RegisterModelDialogs(ActivityDialogs());
    }
    void cleanup() {
        for (int code : {Activity::FIT_MODEL, Activity::FIT_MODEL_DISCRETE, Activity::VIEW_DELETE_MODELS})
            ActivityDialogs().Unregister(code);
        app()->ExitInstance();
        m_ui.reset();
    }

    // Fit Individual Models runs the continuous choice; the fitted normal is
    // added, the best model selected, and the form lists every model.
    void fitIndividualThroughTheMenu() {
        CDataFullForm* f = Open({FamilyCode::Uniform});
        QVERIFY(f);
        CDataFullDoc* d = f->Doc();
        QVERIFY(ActivityDialogs().Has(Activity::FIT_MODEL));
        m_ui->QueueModal([&](QDialog* q) {
            auto* dlg = qobject_cast<CFitContinuousModelDlg*>(q);
            if (!dlg) return int(IDCANCEL);
            dlg->GetDlgItem<QRadioButton>(CFitContinuousModelDlg::IDC_UNBOUNDED)->click();
            dlg->GetDlgItem<QComboBox>(CFitContinuousModelDlg::IDC_UNBOUNDED_LIST)->setCurrentIndex(8);
            m_ui->QueueModalPress(IDOK); // the normal's parameters, both estimated
            dlg->SendDlgCommand(kv::IDC_APPLY);
            dlg->SendDlgCommand(kv::IDC_DONE);
            return dlg->result();
        });
        d->OnAnalysisCommand(DataCmd::FitIndividual);
        CDataFullElement* e = d->m_pElement;
        QCOMPARE(e->m_nChildCount, 2);
        QCOMPARE(e->m_nSelectedModel, 0);
        QStringList names;
        for (const auto& m : e->m_children)
            names << QStr(m->ListName());
        QCOMPARE(Items(f->ControlAs<QListWidget>(DataCtl::ModelList)), names);
        QCOMPARE(f->ControlAs<QComboBox>(DataCtl::ModelCombo2)->currentText(), names.first());
        QVERIFY(ProjectDoc()->IsProjectModified());
        QVERIFY(m_ui->MessageTexts().isEmpty());
    }

    // View/Delete Models deletes the best model; the form shows the rest,
    // renumbered, with the model selected before still selected.
    void deleteTheBestThroughTheMenu() {
        CDataFullForm* f = Open({FamilyCode::Normal, FamilyCode::Weibull, FamilyCode::Uniform});
        QVERIFY(f);
        CDataFullDoc* d = f->Doc();
        CDataFullElement* e = d->m_pElement;
        QCOMPARE(e->m_nChildCount, 3);
        e->m_nSelectedModel = 1;
        const uCModel* selected = e->m_children[1].get();
        m_ui->QueueModal([&](QDialog* q) {
            auto* dlg = qobject_cast<CViewDeleteModelsDlg*>(q);
            if (!dlg) return int(IDCANCEL);
            dlg->GetDlgItem<QRadioButton>(CViewDeleteModelsDlg::IDC_ACT_SELECTED)->click();
            dlg->ModelList()->item(0)->setSelected(true);
            dlg->GetDlgItem<QRadioButton>(CViewDeleteModelsDlg::IDC_DELETE)->click();
            m_ui->QueueAnswer(MsgAnswer::Ok);
            dlg->SendDlgCommand(kv::IDC_APPLY);
            dlg->SendDlgCommand(kv::IDC_DONE);
            return dlg->result();
        });
        d->OnAnalysisCommand(DataCmd::ViewDeleteModels);
        QCOMPARE(e->m_nChildCount, 2);
        QCOMPARE(e->m_children[size_t(e->m_nSelectedModel)].get(), selected);
        QCOMPARE(f->ControlAs<QListWidget>(DataCtl::ModelList)->count(), 2);
        QCOMPARE(f->ControlAs<QComboBox>(DataCtl::ModelCombo2)->currentText(), QStr(selected->ListName()));
        QVERIFY(QStr(selected->ListName())
                    .contains(QString::number(e->m_nSelectedModel + 1) + QStringLiteral(" - ")));
        QCOMPARE(m_ui->MessageTexts().size(), 1); // the question 50132
    }
};

int main(int argc, char** argv) {
    CKvanApp app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    TestModelWindow t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_modelwindow.moc"
