// Empirical characteristics as the user reaches them: the Applications page
// of a data-analysis window on R's precip (examples/), its "Characteristics"
// button, F(x) on histogram intervals over an extended range, S(x) on all
// unique values, the calculators on the empirical distribution, Done; then
// the range and k found again by a second opening.

#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/DataAnalysisRules.h"
#include "app/ProjectElement.h"
#include "app/ui/App.h"
#include "app/ui/CommandIds.h"
#include "app/ui/DataFullDoc.h"
#include "app/ui/DataFullForm.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ProjectDoc.h"
#include "applications/ui/ApplicationDialogs.h"
#include "applications/ui/CalculatorDlgs.h"
#include "applications/ui/EmpiricalCharOptionsDlg.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "datatools/ui/DataToolDialogs.h"
#include "families/Empirical.h"
#include "output/ui/ChartDlg.h"
#include "output/ui/GridCtrl.h"
#include "platform/ui/ScriptedUiServices.h"
#include "tests/support/UiTestKit.h"

using namespace kv;
using Dlg = CEmpiricalCharOptionsBaseDlg;

class TestEmpiricalChar : public QObject {
    Q_OBJECT
    std::unique_ptr<ScriptedUiServices> m_ui;
    QTemporaryDir m_dir;
    CKvanApp* app() { return CKvanApp::Instance(); }

private slots:
    void init() {
        m_ui = std::make_unique<ScriptedUiServices>();
        QVERIFY(uitest::UseEmptyProfile(m_dir));
        RegisterProjectTemplates(*app());
        RegisterDataToolDialogs(ActivityDialogs());
        RegisterApplicationDialogs(ActivityDialogs());
        QVERIFY(app()->InitInstance());
    }
    void cleanup() {
        app()->ExitInstance();
        m_ui.reset();
    }

    void plotsAndCalculatorsFromTheApplicationsPage() {
        QVERIFY(app()->MainFrame()->SendCommand(cmd::FileNew));
        CDataFullElement* element = uitest::NewDataElement(*m_ui, QStringLiteral("Precipitation"));
        QVERIFY(element);
        auto* data = dynamic_cast<CDataFullDoc*>(element->m_pDocument);
        QVERIFY(data);
        auto* form = qobject_cast<CDataFullForm*>(data->Views().front());
        QVERIFY(form);
        QVERIFY(uitest::EnterDataFromFile(*m_ui, *data, QStringLiteral(KV_SOURCE_DIR "/examples/precip.kvd")));
        QVERIFY(form->OnCommand(cmd::ModeAdvanced));
        form->ShowPage(DataPage::Applications);
        const uCSample& s = *element->m_pSample;
        const double low = s.m_min - 5.0, high = s.m_max + 5.0;

        QString fLegend, sLegend, caption, probabilityBounds, probability;
        int fPoints = 0;
        double lastX = 0.0;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CEmpiricalCharOptionsAdvDlg*>(d);
            if (!dlg) return IDCANCEL;
            // The range down 5 and up 5, k = 12 (as the grids' entries leave them).
            dlg->m_settings.low = low;
            dlg->m_settings.high = high;
            dlg->Radio(Dlg::IDC_HISTOGRAM)->click();
            dlg->m_settings.intervals = 12;
            dlg->SendDlgCommand(IDC_APPLY);
            if (dlg->m_pChart) {
                caption = dlg->m_pChart->windowTitle();
                fLegend = QStr(dlg->m_pChart->Data().Series(0).legend);
                fPoints = dlg->m_pChart->Data().PointCount();
                lastX = dlg->m_pChart->Data().XOf(0, fPoints - 1);
            }
            dlg->Radio(Dlg::IDC_UNIQUE)->click();
            dlg->Radio(Dlg::IDC_S_OF_X)->click();
            dlg->SendDlgCommand(IDC_APPLY);
            if (dlg->m_pChart) sLegend = QStr(dlg->m_pChart->Data().Series(0).legend);
            dlg->Radio(Dlg::IDC_PROBABILITY)->click();
            m_ui->QueueModal([&](QDialog* c) {
                auto* p = dynamic_cast<CProbabilityForXDlg*>(c);
                if (!p) return IDCANCEL;
                probabilityBounds = p->Grid()->CellText(2, 3) + p->Grid()->CellText(3, 3);
                p->Grid()->SetCellText(5, 4, QString::number(high));
                p->Grid()->SetCellText(5, 5, QString());
                p->SendDlgCommand(CCalculatorDlg::IDC_CALCULATE);
                probability = p->Grid()->CellText(8, 4);
                return IDCANCEL;
            });
            dlg->SendDlgCommand(IDC_APPLY);
            dlg->SendDlgCommand(IDC_DONE);
            return dlg->result();
        });
        auto* button = static_cast<QPushButton*>(form->Control(DataCtl::EmpiricalCharacteristics));
        QVERIFY(button && button->isEnabled());
        button->click();
        QCOMPARE(m_ui->PendingAnswers(), size_t(0));
        QCOMPARE(caption, QStringLiteral("Distribution Function Plot"));
        QCOMPARE(fLegend, QStringLiteral("Empirical using 12 intervals"));
        QCOMPARE(fPoints, 13);
        QCOMPARE(lastX, high);
        QCOMPARE(sLegend, QStringLiteral("Empirical using %1 sample values plus 2 endpoints").arg(s.m_nCount));
        QCOMPARE(probabilityBounds, QStringLiteral("\u2265\u2264"));
        QCOMPARE(probability, QStringLiteral("1.00000"));
        // Done freed the points; the element keeps both models.
        auto* m1 = dynamic_cast<uCF_Empirical*>(element->m_pExtraModel1.get());
        auto* m2 = dynamic_cast<uCF_Empirical*>(element->m_pExtraModel2.get());
        QVERIFY(m1 && m2);
        QVERIFY(!m1->PointsBuilt() && !m2->PointsBuilt());

        // A second opening finds the range and k again.
        EmpiricalSettings again;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<Dlg*>(d);
            if (!dlg) return IDCANCEL;
            again = dlg->m_settings;
            return IDCANCEL;
        });
        button->click();
        QCOMPARE(again.low, low);
        QCOMPARE(again.high, high);
        QCOMPARE(again.intervals, 12);
    }
};

int main(int argc, char** argv) {
    CKvanApp app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    TestEmpiricalChar t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_empiricalchar.moc"
