// View/Delete Models: the selection count texts, showing the chosen models'
// parameters, deleting (all of them, or the best one with the rest ranked
// again and renumbered while the element's selected model and comparison
// list stay on their models), and the refusals.

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "app/ProjectElement.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "fitting/ModelListRules.h"
#include "fitting/ui/ViewDeleteModelsDlg.h"
#include "output/ui/TableDlg.h"
#include "platform/ui/ScriptedUiServices.h"
#include "tests/support/UiTestKit.h"

using namespace kv;

namespace {

// R datasets::precip, the first 30 annual rainfalls (inches).
const std::vector<double> kPrecip = {67,   54.7, 7,    48.5, 14,   17.2, 20.7, 13,   43.4, 40.2,
                                     38.9, 54.5, 59.8, 48.3, 22.9, 11.5, 34.4, 35.1, 38.7, 30.8,
                                     30.6, 43.1, 56.8, 40.8, 41.8, 42.5, 31,   31.7, 30.2, 25.9};

// An element with a fitted model of each family, ranked as the fitting
// dialogs leave it (best first).
std::unique_ptr<CDataFullElement> Element(std::initializer_list<int> codes) {
    auto e = uitest::DataElement(kPrecip);
    uitest::AddRankedModels(*e, codes);
    return e;
}

QStringList ListTexts(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

QString Text(int id) {
    return QString::fromStdString(LoadString(StringId{id}));
}

// Runs the dialog on an element; `inside` works it while it is open, then Done.
int Run(ScriptedUiServices& ui, CViewDeleteModelsDlg& dlg, CDataFullElement* e,
        const std::function<void()>& inside) {
    dlg.m_pElement = e;
    ui.QueueModal([&](QDialog*) {
        inside();
        dlg.SendDlgCommand(kv::IDC_DONE);
        return dlg.result();
    });
    return dlg.DoModal();
}

void Select(CViewDeleteModelsDlg& dlg, std::initializer_list<int> rows) {
    dlg.GetDlgItem<QRadioButton>(CViewDeleteModelsDlg::IDC_ACT_SELECTED)->click();
    QListWidget* list = dlg.ModelList();
    list->clearSelection();
    for (int r : rows)
        list->item(r)->setSelected(true);
}

} // namespace

class TestViewDelete : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase() { QVERIFY(uitest::UseEmptyProfile(m_dir)); }

    // Opens acting on all models, showing parameters; the list holds the
    // models' list names and is off until "Act on Models Selected Below:".
    // The count follows the selection; Show opens a window of the models
    // chosen, in list order.
    void countTextsAndShowingTheChosenModels() {
        ScriptedUiServices ui;
        auto e = Element({FamilyCode::Normal, FamilyCode::Weibull, FamilyCode::Uniform});
        CViewDeleteModelsDlg dlg;
        QStringList shown;
        Run(ui, dlg, e.get(), [&] {
            QListWidget* list = dlg.ModelList();
            QVERIFY(dlg.GetDlgItem<QRadioButton>(CViewDeleteModelsDlg::IDC_ACT_ALL)->isChecked());
            QVERIFY(dlg.GetDlgItem<QRadioButton>(CViewDeleteModelsDlg::IDC_SHOW)->isChecked());
            QVERIFY(!list->isEnabled() && !dlg.CountField()->isEnabled());
            QCOMPARE(dlg.m_bListEnabled, 0);
            QCOMPARE(list->count(), 3);
            for (int i = 0; i < 3; ++i)
                QCOMPARE(list->item(i)->text(), QString::fromStdString(e->m_children[size_t(i)]->ListName()));
            QCOMPARE(dlg.CountField()->text(), QStringLiteral(" 0 models of 3 selected "));

            Select(dlg, {1, 2});
            QVERIFY(list->isEnabled() && dlg.CountField()->isEnabled());
            QCOMPARE(dlg.CountField()->text(), QStringLiteral(" 2 models of 3 selected "));
            kv::uitest::SaveDialogPicture(dlg, "35-view-delete.png");
            dlg.SendDlgCommand(kv::IDC_APPLY);
            QVERIFY(dlg.m_pTable);
            QCOMPARE(dlg.m_pTable->windowTitle(), QStringLiteral("Fitted Models"));
            QCOMPARE(dlg.m_pTable->m_nOwnerCode, 104);
            const ReportTable& t = dlg.m_pTable->Table();
            for (int r = 2; r <= t.Rows(); ++r)
                if (!t.Text(r, 1).empty()) shown << QString::fromStdString(t.Text(r, 1)).trimmed();
            QCOMPARE(dlg.m_pIndices, (std::vector<int>{1, 2}));

            Select(dlg, {0});
            QCOMPARE(dlg.CountField()->text(), QStringLiteral(" 1 model of 3 selected "));
            // Back to all models: the list goes off, Show shows every model.
            QPointer<CTableDlg> first = dlg.m_pTable;
            dlg.GetDlgItem<QRadioButton>(CViewDeleteModelsDlg::IDC_ACT_ALL)->click();
            QVERIFY(!list->isEnabled());
            dlg.SendDlgCommand(kv::IDC_APPLY);
            QCOMPARE(dlg.m_pIndices, (std::vector<int>{0, 1, 2}));
            QVERIFY(dlg.m_pTable != first);
            QVERIFY2(first && !first->IsDestroyed(), "the earlier window stays open");
        });
        QCOMPARE(shown, (QStringList{QString::fromStdString(e->m_children[1]->DisplayName()),
                                     QString::fromStdString(e->m_children[2]->DisplayName())}));
        QVERIFY(ui.MessageTexts().isEmpty());
        QCOMPARE(e->m_nChildCount, 3);
    }

    // Acting on all models, Delete and OK: every model goes, the list is
    // empty, and a further Apply has nothing to act on.
    void deletingEveryModel() {
        ScriptedUiServices ui;
        auto e = Element({FamilyCode::Normal, FamilyCode::Weibull, FamilyCode::Uniform});
        CViewDeleteModelsDlg dlg;
        Run(ui, dlg, e.get(), [&] {
            dlg.GetDlgItem<QRadioButton>(CViewDeleteModelsDlg::IDC_DELETE)->click();
            ui.QueueAnswer(MsgAnswer::Ok);
            dlg.SendDlgCommand(kv::IDC_APPLY);
            QCOMPARE(dlg.ModelList()->count(), 0);
            QCOMPARE(dlg.CountField()->text(), QStringLiteral(" 0 models of 0 selected "));
            dlg.SendDlgCommand(kv::IDC_APPLY);
        });
        QCOMPARE(ui.MessageTexts(), (QStringList{Text(50132), Text(50131)}));
        const auto ask = std::find_if(ui.Calls().begin(), ui.Calls().end(),
                                      [](const auto& c) { return c.kind == QStringLiteral("message"); });
        QVERIFY(ask != ui.Calls().end());
        QCOMPARE(ask->message.buttons, MsgButtons::OkCancel);
        QCOMPARE(ask->message.icon, MsgIcon::Warning);
        QCOMPARE(ui.LastMessage()->icon, MsgIcon::Information);
        QCOMPARE(e->m_nChildCount, 0);
        QCOMPARE(e->m_nSelectedModel, -1);
        QVERIFY(e->m_comparisonList.empty());
        QCOMPARE(e->m_bModified, 1);
    }

    // Deleting the best model: the rest are ranked again, numbered from 1 and
    // listed in their new order; the element's selected model and comparison
    // list still name the same models, and a new selection in the list means
    // the models as now listed.
    void deletingTheBestKeepsTheRestAndTheSelection() {
        ScriptedUiServices ui;
        auto e =
            Element({FamilyCode::Normal, FamilyCode::Weibull, FamilyCode::Uniform, FamilyCode::Exponential});
        e->m_nSelectedModel = 2;
        e->m_comparisonList = {0, 1, 3};
        const uCModel* selected = e->m_children[2].get();
        std::vector<const uCModel*> compared = {e->m_children[1].get(), e->m_children[3].get()};
        const uCModel* best = e->m_children[0].get();

        CViewDeleteModelsDlg dlg;
        QStringList listed;
        QStringList shown;
        Run(ui, dlg, e.get(), [&] {
            Select(dlg, {0});
            dlg.GetDlgItem<QRadioButton>(CViewDeleteModelsDlg::IDC_DELETE)->click();
            ui.QueueAnswer(MsgAnswer::Ok);
            dlg.SendDlgCommand(kv::IDC_APPLY);
            listed = ListTexts(dlg.ModelList());
            QCOMPARE(dlg.CountField()->text(), QStringLiteral(" 0 models of 3 selected "));
            // The last model as now listed.
            Select(dlg, {2});
            dlg.GetDlgItem<QRadioButton>(CViewDeleteModelsDlg::IDC_SHOW)->click();
            dlg.SendDlgCommand(kv::IDC_APPLY);
            QVERIFY(dlg.m_pTable);
            shown << QString::fromStdString(dlg.m_pTable->Table().Text(2, 1)).trimmed();
        });
        QCOMPARE(e->m_nChildCount, 3);
        for (const auto& m : e->m_children)
            QVERIFY(m.get() != best);
        QStringList names;
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(e->m_children[size_t(i)]->GetNumber(), i + 1);
            names << QString::fromStdString(e->m_children[size_t(i)]->ListName());
        }
        QCOMPARE(listed, names);
        QVERIFY(listed.first().startsWith(QStringLiteral("  1 - ")));
        QCOMPARE(shown, QStringList{QString::fromStdString(e->m_children[2]->DisplayName())});
        QCOMPARE(e->m_children[size_t(e->m_nSelectedModel)].get(), selected);
        std::vector<const uCModel*> now = ModelsAt(*e, e->m_comparisonList);
        std::sort(now.begin(), now.end());
        std::sort(compared.begin(), compared.end());
        QVERIFY(now == compared);
        QCOMPARE(dlg.m_nMeasures, 4);
        QCOMPARE(dlg.m_scores.size(), size_t(3));
    }

    // The radios show only what they change: choosing the action, or turning
    // the target to all models and back, leaves the selection and its count
    // as the user made them, and Delete then acts on that selection.
    void radiosKeepTheSelection() {
        ScriptedUiServices ui;
        auto e = Element({FamilyCode::Normal, FamilyCode::Weibull, FamilyCode::Uniform});
        const uCModel* kept = e->m_children[1].get();
        CViewDeleteModelsDlg dlg;
        Run(ui, dlg, e.get(), [&] {
            Select(dlg, {0, 2});
            for (int id : {CViewDeleteModelsDlg::IDC_DELETE, CViewDeleteModelsDlg::IDC_ACT_ALL,
                           CViewDeleteModelsDlg::IDC_ACT_SELECTED}) {
                dlg.GetDlgItem<QRadioButton>(id)->click();
                QCOMPARE(dlg.ModelList()->SelectedNumbers(), (std::vector<int>{1, 3}));
                QCOMPARE(dlg.CountField()->text(), QStringLiteral(" 2 models of 3 selected "));
            }
            QVERIFY(dlg.GetDlgItem<QRadioButton>(CViewDeleteModelsDlg::IDC_DELETE)->isChecked());
            QVERIFY(dlg.ModelList()->isEnabled());
            ui.QueueAnswer(MsgAnswer::Ok);
            dlg.SendDlgCommand(kv::IDC_APPLY);
            QCOMPARE(dlg.CountField()->text(), QStringLiteral(" 0 models of 1 selected "));
        });
        QCOMPARE(e->m_nChildCount, 1);
        QCOMPARE(e->m_children[0].get(), kept);
    }

    // Refusals: nothing selected, deletion not confirmed, no model at all.
    void nothingToActOnAndDeletionNotConfirmed() {
        ScriptedUiServices ui;
        auto e = Element({FamilyCode::Normal, FamilyCode::Weibull});
        CViewDeleteModelsDlg dlg;
        Run(ui, dlg, e.get(), [&] {
            Select(dlg, {});
            dlg.SendDlgCommand(kv::IDC_APPLY);
            QVERIFY(!dlg.m_pTable);
            Select(dlg, {1});
            dlg.GetDlgItem<QRadioButton>(CViewDeleteModelsDlg::IDC_DELETE)->click();
            ui.QueueAnswer(MsgAnswer::Cancel);
            dlg.SendDlgCommand(kv::IDC_APPLY);
            QCOMPARE(dlg.ModelList()->count(), 2);
        });
        QCOMPARE(ui.MessageTexts(), (QStringList{Text(50131), Text(50132)}));
        QCOMPARE(e->m_nChildCount, 2);
        QCOMPARE(e->m_bModified, 0);

        ui.ClearCalls();
        CDataFullElement empty;
        CViewDeleteModelsDlg none;
        Run(ui, none, &empty, [&] {
            QCOMPARE(none.ModelList()->count(), 0);
            none.SendDlgCommand(kv::IDC_APPLY);
        });
        QCOMPARE(ui.MessageTexts(), QStringList{Text(50131)});
    }

    // Enter, wherever the keyboard is, acts as Apply (the default button)
    // and leaves the dialog open: pressed on the list it shows the chosen
    // models, pressed with "Delete Models" it asks first.
    void enterActsAsApplyAndKeepsTheDialogOpen() {
        ScriptedUiServices ui;
        auto e = Element({FamilyCode::Normal, FamilyCode::Weibull, FamilyCode::Uniform});
        CViewDeleteModelsDlg dlg;
        Run(ui, dlg, e.get(), [&] {
            dlg.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dlg));
            Select(dlg, {2});
            dlg.ModelList()->setFocus();
            QTest::keyClick(dlg.ModelList(), Qt::Key_Return);
            QVERIFY(dlg.isVisible());
            QVERIFY(dlg.m_pTable);
            QCOMPARE(dlg.m_pIndices, (std::vector<int>{2}));

            dlg.GetDlgItem<QRadioButton>(CViewDeleteModelsDlg::IDC_DELETE)->click();
            ui.QueueAnswer(MsgAnswer::Cancel);
            QTest::keyClick(&dlg, Qt::Key_Enter);
            QVERIFY(dlg.isVisible());
            QCOMPARE(ui.MessageTexts(), QStringList{Text(50132)});
        });
        QCOMPARE(e->m_nChildCount, 3);
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestViewDelete t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_viewdelete.moc"
