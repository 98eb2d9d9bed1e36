// The applications road as a user walks it: a new project, a data-analysis
// element with examples/rivers.kvd, automated fitting, an Anderson-Darling
// test from the Comparisons page, a moment table from the Applications
// page's model characteristics, then "Generate Random Sample ..." for two
// samples of 500 values from stream 3: two new elements in the project
// window with their data sets and comments, and the stream's draws advanced.
// With KV_SCREENSHOT_DIR set the project window is saved as a picture.

#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/DataAnalysisRules.h"
#include "app/ProjectElement.h"
#include "app/ProjectFile.h"
#include "app/ui/App.h"
#include "app/ui/CommandIds.h"
#include "app/ui/DataFullDoc.h"
#include "app/ui/DataFullForm.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ProjectDoc.h"
#include "app/ui/ProjectForm.h"
#include "applications/RandomSamples.h"
#include "applications/ui/ApplicationDialogs.h"
#include "applications/ui/ModelCharOptionsDlg.h"
#include "applications/ui/RandomSampleDlgs.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Random.h"
#include "core/Sample.h"
#include "datatools/ui/DataToolDialogs.h"
#include "fitting/ui/AutoFitDlg.h"
#include "fitting/ui/ComparisonDialogs.h"
#include "fitting/ui/FittingDialogs.h"
#include "fitting/ui/GoodnessOfFitDlgs.h"
#include "output/ui/EnterValueDlg.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/TableDlg.h"
#include "platform/ui/ScriptedUiServices.h"
#include "tests/support/DataRoadFixture.h"
#include "tests/support/UiTestKit.h"

using namespace kv;

class TestSamplesRoad : public QObject, uitest::DataRoadFixture {
    Q_OBJECT

private slots:
    void init() { QVERIFY(StartApplication({RegisterApplicationDialogs})); }
    void cleanup() { StopApplication(); }

    void fitTestCharacteriseAndSample() {
        const auto [element, data, form] = OpenExample(QStringLiteral("Rivers"), "rivers.kvd");
        QVERIFY(form);
        QCOMPARE(element->m_pSample->m_nCount, 141);

        // Automated fitting in Advanced mode (where the samples are offered).
        QVERIFY(FitAutomatically(form));
        QVERIFY(element->m_nChildCount >= 3);
        QCOMPARE(form->m_nPage, DataPage::Comparisons);

        // The Comparisons page: an Anderson-Darling test of the best model.
        QString rejectHeading;
        QStringList rejectAnswers;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CGoodnessOfFitDlgBase*>(d);
            if (!dlg) return IDCANCEL;
            dlg->SendDlgCommand(kv::IDC_APPLY);
            if (CTableDlg* t = dlg->m_pTable) {
                const ReportTable& table = t->Table();
                // The reject row: its heading, then a decision for each significance level.
                for (int r = 1; r <= table.Rows() && rejectHeading.isEmpty(); ++r)
                    for (int c = 1; c <= table.Cols(); ++c)
                        if (QStr(table.Text(r, c)).trimmed() == QStringLiteral("Reject?")) {
                            rejectHeading = QStringLiteral("Reject?");
                            for (int k = c + 1; k <= table.Cols(); ++k)
                                if (!QStr(table.Text(r, k)).trimmed().isEmpty())
                                    rejectAnswers << QStr(table.Text(r, k)).trimmed();
                            break;
                        }
            }
            dlg->SendDlgCommand(kv::IDC_DONE);
            return dlg->result();
        });
        static_cast<QPushButton*>(form->Control(DataCtl::GofTests))->click();
        QCOMPARE(rejectHeading, QStringLiteral("Reject?"));
        QVERIFY(!rejectAnswers.isEmpty());
        for (const QString& a : rejectAnswers)
            QVERIFY2(a == QStringLiteral("No") || a == QStringLiteral("Yes"),
                     qPrintable(rejectAnswers.join(QLatin1Char('|'))));

        // The Applications page: a moment table of the selected model.
        form->ShowPage(DataPage::Applications);
        int momentRows = 0;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CModelCharOptionsBaseDlg*>(d);
            if (!dlg) return IDCANCEL;
            dlg->SetChoice(CharChoice::MomentTable);
            dlg->SendDlgCommand(kv::IDC_APPLY);
            if (dlg->m_pTable) momentRows = dlg->m_pTable->Table().Rows();
            dlg->SendDlgCommand(kv::IDC_DONE);
            return dlg->result();
        });
        static_cast<QPushButton*>(form->Control(DataCtl::ModelCharacteristics))->click();
        QCOMPARE(momentRows, 3);

        // Generate Random Sample: 2 samples of 500 values from stream 3.
        auto* project = ProjectDoc();
        QVERIFY(project);
        const int elementsBefore = project->m_nElementCount;
        const std::int64_t drawsBefore = GetStreamDrawCount(3);
        QString drawsShown, nextShown, drawsAfter, nextAfter;
        QStringList messages;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CGenerateRandomSampleDlg*>(d);
            if (!dlg) return IDCANCEL;
            uitest::QueueIntegerEntry(*m_ui, QStringLiteral("2"));
            dlg->m_settings.Edit(dlg, SampleSettingsGrid::kSamplesRow);
            uitest::QueueIntegerEntry(*m_ui, QStringLiteral("500"));
            dlg->m_settings.Edit(dlg, SampleSettingsGrid::kSizeRow);
            uitest::QueueIntegerEntry(*m_ui, QStringLiteral("3"));
            dlg->m_settings.Edit(dlg, SampleSettingsGrid::kStreamRow);
            drawsShown = dlg->Grid()->CellText(SampleSettingsGrid::kDrawsRow, 3);
            nextShown = dlg->Grid()->CellText(SampleSettingsGrid::kNextRow, 3);
            dlg->SendDlgCommand(kv::IDC_APPLY);
            messages = m_ui->MessageTexts();
            drawsAfter = dlg->Grid()->CellText(SampleSettingsGrid::kDrawsRow, 3);
            nextAfter = dlg->Grid()->CellText(SampleSettingsGrid::kNextRow, 3);
            dlg->SendDlgCommand(kv::IDC_DONE);
            return dlg->result();
        });
        m_ui->ClearCalls();
        auto* generate = static_cast<QPushButton*>(form->Control(DataCtl::GenerateSample));
        QVERIFY(generate->isEnabled() && generate->isVisibleTo(form));
        generate->click();
        QCOMPARE(m_ui->PendingAnswers(), size_t(0));
        QCOMPARE(drawsShown, QStr(DrawCountText(drawsBefore)));
        QCOMPARE(nextShown, QString::number(elementsBefore + 1));
        QCOMPARE(messages, QStringList{QStringLiteral("2 data set(s) created.")});
        QCOMPARE(project->m_nElementCount, elementsBefore + 2);
        QCOMPARE(nextAfter, QString::number(elementsBefore + 3));
        // A normal draws two uniforms or more a value; a continuous family at least one.
        QVERIFY(GetStreamDrawCount(3) >= drawsBefore + 1000);
        QCOMPARE(drawsAfter, QStr(DrawCountText(GetStreamDrawCount(3))));

        const std::string model = element->m_children[size_t(element->m_nSelectedModel)]->DisplayName();
        const std::string comment = ProjectElementSampleComment(1, model);
        QVERIFY(QStr(comment).startsWith(QStringLiteral("Generated from Project Element 1 -- ")));
        for (int i = 0; i < 2; ++i) {
            auto* made = dynamic_cast<CDataFullElement*>(project->Element(elementsBefore + i));
            QVERIFY(made);
            QCOMPARE(QStr(made->m_strName), QStringLiteral("Generated #%1 of 2").arg(i + 1));
            QCOMPARE(made->m_strComments, comment);
            QVERIFY(made->m_pSample);
            QCOMPARE(made->m_pSample->m_nCount, 500);
            QCOMPARE(made->m_nChildCount, 0);
        }
        auto* projectForm = dynamic_cast<CProjectForm*>(app()->m_pProjectForm);
        QVERIFY(projectForm);
        QCOMPARE(projectForm->Grid()->CellText(elementsBefore + 2, 1).trimmed(),
                 QStringLiteral("Generated #2 of 2"));
        if (!qEnvironmentVariableIsEmpty("KV_SCREENSHOT_DIR")) {
            QWidget* frame = projectForm->window();
            frame->show();
            QTest::qWait(300);
            uitest::GrabWindow(*frame, "project-with-generated-elements.png");
        }
    }

    // A sample a data set refuses: a Weibull within 1e-250 of its location 1
    // draws values that all round to 1.  The message names that reason and
    // the project keeps no element of it.  (A Normal with a standard
    // deviation of 5e98 no longer serves: its values beyond 1e99 are drawn
    // again, and its sample is kept, told as cut.)
    void refusedSampleNamesItsReasonAndLeavesNoElement() {
        const auto [element, data, form] = OpenExample(QStringLiteral("Rivers"), "rivers.kvd");
        QVERIFY(form);
        auto* project = ProjectDoc();
        QVERIFY(project);
        const int elementsBefore = project->m_nElementCount;
        std::unique_ptr<uCModel> narrow = CreateModel(FamilyCode::Weibull);
        QVERIFY(narrow);
        const int status[kMaxParameters] = {kStatusKnown, kStatusKnown, kStatusKnown, kStatusKnown};
        const double values[kMaxParameters] = {1.0, 1e-250, 1.0, 0.0};
        narrow->SetParameters(status, values);

        const QStringList messages = GenerateFromViewer(*narrow, "3", "1000");
        QCOMPARE(m_ui->PendingAnswers(), size_t(0));
        QCOMPARE(messages, QStringList{QStr(LoadString(50398_sid))});
        QCOMPARE(project->m_nElementCount, elementsBefore);
        QCOMPARE(int(project->m_elements.size()), elementsBefore);
    }

    // A model with a tenth of its probability at 1e99 or more (a Pearson
    // Type V of shape 0.01): the sample is made and the message says it is
    // of the model cut there, with the share; a model with nearly all of it
    // there (scale 1e250) makes nothing and says why.
    void SoundFitsACutModelsSampleIsToldAndAnUndrawableOneRefused() {
        auto* project = ProjectDoc();
        QVERIFY(project);
        const int elementsBefore = project->m_nElementCount;
        std::unique_ptr<uCModel> cut = CreateModel(FamilyCode::PearsonV);
        QVERIFY(cut);
        const int status[kMaxParameters] = {kStatusKnown, kStatusKnown, kStatusKnown, kStatusKnown};
        const double values[kMaxParameters] = {0.0, 1.0, 0.01, 0.0};
        cut->SetParameters(status, values);
        const QStringList messages = GenerateFromViewer(*cut, "1", "1000");
        QCOMPARE(m_ui->PendingAnswers(), size_t(0));
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.front().startsWith(
                     QStringLiteral("1 data set(s) created.  The model puts probability 0.1029")),
                 qPrintable(messages.front()));
        QVERIFY(messages.front().contains(QStringLiteral("samples of the model cut there")));
        QCOMPARE(project->m_nElementCount, elementsBefore + 1);

        std::unique_ptr<uCModel> far = CreateModel(FamilyCode::PearsonV);
        QVERIFY(far);
        const double farValues[kMaxParameters] = {0.0, 1e250, 1.0, 0.0};
        far->SetParameters(status, farValues);
        QCOMPARE(GenerateFromViewer(*far, "2", "1000"), QStringList{QStr(LoadString(50393_sid))});
        QCOMPARE(project->m_nElementCount, elementsBefore + 1);

        // A Normal of standard deviation 5e98 (2 Phi(-2) beyond +-1e99): its
        // three samples are kept, told as cut.  Before, its values beyond
        // 1e99 were handed on and every sample was refused.
        std::unique_ptr<uCModel> wide = CreateModel(FamilyCode::Normal);
        QVERIFY(wide);
        const double wideValues[kMaxParameters] = {0.0, 5e98, 0.0, 0.0};
        wide->SetParameters(status, wideValues);
        const QStringList told = GenerateFromViewer(*wide, "3", "1000");
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.front().startsWith(
                     QStringLiteral("3 data set(s) created.  The model puts probability 0.04550")),
                 qPrintable(told.front()));
        QCOMPARE(project->m_nElementCount, elementsBefore + 4);
    }

    // A project near what its file can hold: a run that would pass the limit
    // is refused before anything is drawn, with the number that still fits;
    // a run that fits is made; a full project refuses a new element at once.
    void samplesStopAtWhatAProjectFileHolds() {
        auto* project = ProjectDoc();
        auto* projectForm = dynamic_cast<CProjectForm*>(app()->m_pProjectForm);
        QVERIFY(project && projectForm);
        while (project->m_nElementCount < kMaxProjectElements - 2)
            project->AddElement(kv::CreateElement(ElementType::TaskTime));
        const int before = project->m_nElementCount;
        std::unique_ptr<uCModel> normal = CreateModel(FamilyCode::Normal);
        QVERIFY(normal);
        const int status[kMaxParameters] = {kStatusKnown, kStatusKnown, kStatusKnown, kStatusKnown};
        const double values[kMaxParameters] = {0.0, 1.0, 0.0, 0.0};
        normal->SetParameters(status, values);

        const auto generate = [&](const char* samples) { return GenerateFromViewer(*normal, samples); };
        const std::int64_t draws = GetStreamDrawCount(1);
        QCOMPARE(generate("3"), QStringList{QStr(ProjectFullMessage(before, 3))});
        QVERIFY(generate("3").front().contains(QStringLiteral("at most 2 more elements")));
        QCOMPARE(project->m_nElementCount, before);
        QCOMPARE(GetStreamDrawCount(1), draws);

        QCOMPARE(generate("2"), QStringList{QStringLiteral("2 data set(s) created.")});
        QCOMPARE(project->m_nElementCount, kMaxProjectElements);

        // Full: "New ..." says so and opens no element dialog.
        m_ui->ClearCalls();
        projectForm->EditElement(0);
        QCOMPARE(m_ui->MessageTexts(), QStringList{QStr(ProjectFullMessage(kMaxProjectElements, 1))});
        QVERIFY(m_ui->ModalDialogs().isEmpty());
        QCOMPARE(project->m_nElementCount, kMaxProjectElements);
        QVERIFY(!projectForm->CreateElement(ElementType::DataAnalysis, "one more", ""));
        QCOMPARE(int(project->m_elements.size()), kMaxProjectElements);
    }

private:
    // Runs the viewer's random-sample dialog on `model` with the number of
    // samples (and, when given, their size) typed in, presses Generate and
    // returns the messages it showed.
    QStringList GenerateFromViewer(uCModel& model, const char* samples, const char* size = nullptr) {
        QStringList messages;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CViewerRandomSampleDlg*>(d);
            if (!dlg) return IDCANCEL;
            uitest::QueueIntegerEntry(*m_ui, QString::fromLatin1(samples));
            dlg->m_settings.Edit(dlg, SampleSettingsGrid::kSamplesRow);
            if (size) {
                uitest::QueueIntegerEntry(*m_ui, QString::fromLatin1(size));
                dlg->m_settings.Edit(dlg, SampleSettingsGrid::kSizeRow);
            }
            m_ui->ClearCalls();
            dlg->SendDlgCommand(CViewerRandomSampleDlg::IDC_GENERATE);
            messages = m_ui->MessageTexts();
            return dlg->result();
        });
        CViewerRandomSampleDlg dlg;
        dlg.m_pModel = &model;
        dlg.DoModal();
        return messages;
    }
};

int main(int argc, char** argv) {
    CKvanApp app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    TestSamplesRoad t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_samplesroad.moc"
