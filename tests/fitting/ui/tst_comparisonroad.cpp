// The model comparisons as a user reaches them: a data-analysis element with
// R's faithful$eruptions from examples/, automated fitting, then the
// "Probability Plots ..." and "Additional Comparisons ..." buttons of the
// Comparisons page: P-P and Q-Q plots over the chosen models, the
// discrepancies table, the moment table and the model box plots (the Cauchy
// added to the fitted models reaches beyond the axis and gets arrowheads).
// The chosen list comes back when a dialog is reopened and after the project
// is saved and opened again.  Last, 100,000 values and ten models: the
// windows keep turning their event loop while the progress window shows.

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <random>

#include "app/DataAnalysisRules.h"
#include "app/ProjectElement.h"
#include "app/ui/App.h"
#include "app/ui/CommandIds.h"
#include "app/ui/DataFullDoc.h"
#include "app/ui/DataFullForm.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ProjectDoc.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "datatools/ui/DataToolDialogs.h"
#include "fitting/ui/AutoFitDlg.h"
#include "fitting/ui/ComparisonDialogs.h"
#include "fitting/ui/FittingDialogs.h"
#include "fitting/ui/ModelComparisonDlgs.h"
#include "output/ui/BoxPlotCanvas.h"
#include "output/ui/ChartDlg.h"
#include "output/ui/ProgressDlg.h"
#include "output/ui/TableDlg.h"
#include "platform/ui/ScriptedUiServices.h"
#include "tests/support/DataRoadFixture.h"
#include "tests/support/UiTestKit.h"

using namespace kv;

namespace {

using uitest::Click;

std::vector<int> Chosen(const CDataFullElement& e) {
    std::vector<int> rows = e.m_comparisonList;
    std::sort(rows.begin(), rows.end());
    return rows;
}

} // namespace

class TestComparisonRoad : public QObject, uitest::DataRoadFixture {
    Q_OBJECT

private slots:
    void init() { QVERIFY(StartApplication()); }
    void cleanup() { StopApplication(); }

    void plotsTablesAndTheListAcrossSaving() {
        const auto [element, data, form] = OpenExample(QStringLiteral("Eruptions"), "faithful-eruptions.kvd");
        QVERIFY(form);
        QVERIFY(FitAutomatically(form));
        QVERIFY2(m_ui->MessageTexts().isEmpty(), qPrintable(m_ui->MessageTexts().join(QLatin1Char('|'))));
        QCOMPARE(form->m_nPage, DataPage::Comparisons);
        // A Cauchy beside the fitted models: its extreme quantiles lie far
        // beyond the box plots' axis.
        {
            auto cauchy = CreateModel(FamilyCode::Cauchy);
            const int st[kMaxParameters] = {kStatusKnown, kStatusKnown};
            const double v[kMaxParameters] = {3.5, 1.0};
            cauchy->SetParameters(st, v);
            element->AddModel(std::move(cauchy));
        }
        const int models = int(element->m_children.size());
        QVERIFY(models >= 4);
        const int cauchyRow = models - 1;

        // Probability plots: the list starts from the comparison list (the
        // best model after the fitting); P-P and Q-Q over models 1 and the
        // Cauchy; the table over all of them.
        bool ran = false;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CProbabilityPlotsDlg*>(d);
            if (!dlg) return IDCANCEL;
            ran = true;
            [&] {
                QCOMPARE(dlg->ModelList()->count(), models);
                QCOMPARE(dlg->ModelList()->SelectedNumbers(), std::vector<int>{1});
                uitest::SelectRows(dlg->ModelList(), {0, cauchyRow});
                QCOMPARE(Chosen(*element), (std::vector<int>{0, cauchyRow}));
                Click(dlg, IDC_APPLY);
                QVERIFY(dlg->m_pChart);
                QCOMPARE(dlg->m_nResultKind, 7);
                const ChartData& pp = dlg->m_pChart->Data();
                QCOMPARE(pp.SeriesCount(), 3); // the diagonal and two models
                // The distinct eruption times, each at (j + 0.5) / n of its last member.
                QCOMPARE(int(dlg->m_points.x.size()), element->m_pSample->m_nDistinct);
                QCOMPARE(dlg->m_points.p.back(), (272 - 0.5) / 272);

                Click(dlg, CProbabilityPlotsDlg::IDC_QQ);
                Click(dlg, IDC_APPLY);
                QCOMPARE(dlg->m_nResultKind, 6);
                QCOMPARE(dlg->m_pChart->Data().SeriesCount(), 3);
                // The Cauchy's far quantiles widen the axis, within its cap.
                QVERIFY(dlg->m_qq.hi > element->m_pSample->m_max);
                QVERIFY(std::isfinite(dlg->m_qq.lo) && std::isfinite(dlg->m_qq.hi));

                // The table over every model: the list goes grey and the
                // chosen list stays as it is.
                Click(dlg, CProbabilityPlotsDlg::IDC_TABLE);
                QVERIFY(!dlg->ModelList()->isEnabled());
                Click(dlg, IDC_APPLY);
                QCOMPARE(dlg->m_nResultKind, 5);
                QVERIFY(dlg->m_pTable);
                QCOMPARE(int(dlg->m_modelIndices.size()), models);
                QCOMPARE(Chosen(*element), (std::vector<int>{0, cauchyRow}));
                QCOMPARE(dlg->ResultWindows().size(), size_t(3));
            }();
            Click(dlg, IDC_DONE);
            return dlg->result();
        });
        auto* plots = form->ControlAs<QPushButton>(DataCtl::ProbabilityPlots);
        QVERIFY(plots && plots->isEnabled());
        plots->click();
        QVERIFY(ran);
        QCOMPARE(m_ui->PendingAnswers(), size_t(0));

        // Additional comparisons: the moment table over all models, then the
        // box plots of the chosen two (the list came back) with arrowheads
        // on the Cauchy's band.
        ran = false;
        int dataSegments = 0, cauchySegments = 0;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CAdditionalComparisonsDlg*>(d);
            if (!dlg) return IDCANCEL;
            ran = true;
            [&] {
                QCOMPARE(dlg->ModelList()->SelectedNumbers(), (std::vector<int>{1, cauchyRow + 1}));
                Click(dlg, IDC_APPLY);
                QCOMPARE(dlg->m_nResultKind, 1);
                QVERIFY(dlg->m_pTable);
                QCOMPARE(dlg->m_pTable->windowTitle(), QStringLiteral("Moment-Comparison Table"));
                QCOMPARE(dlg->m_pTable->Table().Rows(), models + 3);
                Click(dlg, CAdditionalComparisonsDlg::IDC_BOX);
                m_ui->QueueModal([&](QDialog* w) {
                    auto* box = qobject_cast<CModelBoxPlotComparisonsDlg*>(w);
                    if (box) {
                        box->resize(850, 660);
                        QCoreApplication::processEvents();
                        dataSegments = int(box->Canvas()->BandPixels(0).size());
                        cauchySegments = int(box->Canvas()->BandPixels(2).size());
                    }
                    return int(QDialog::Accepted);
                });
                Click(dlg, IDC_APPLY);
                QCOMPARE(dlg->m_nResultKind, 4);
                QCOMPARE(dlg->m_boxRows.size(), size_t(3));
            }();
            Click(dlg, IDC_DONE);
            return dlg->result();
        });
        form->ControlAs<QPushButton>(DataCtl::AdditionalComparisons)->click();
        QVERIFY(ran);
        QCOMPARE(m_ui->PendingAnswers(), size_t(0));
        // Two end ticks give way to two arrowheads of two lines each.
        QCOMPARE(dataSegments, 11);
        QCOMPARE(cauchySegments, 13);

        // Saved and opened again: the chosen list is part of the element.
        const QString path = m_dir.filePath(QStringLiteral("eruptions.kvp"));
        QVERIFY(ProjectDoc()->OnSaveDocument(path));
        QVERIFY(OpenProjectPath(path));
        auto* back = dynamic_cast<CDataFullElement*>(ProjectDoc()->Element(0));
        QVERIFY(back);
        QCOMPARE(int(back->m_children.size()), models);
        QCOMPARE(Chosen(*back), (std::vector<int>{0, cauchyRow}));
        CProbabilityPlotsDlg again;
        again.m_pElement = back;
        m_ui->QueueModal([&](QDialog*) {
            [&] { QCOMPARE(again.ModelList()->SelectedNumbers(), (std::vector<int>{1, cauchyRow + 1})); }();
            again.SendDlgCommand(kv::IDC_DONE);
            return again.result();
        });
        again.DoModal();
        QCOMPARE(Chosen(*back), (std::vector<int>{0, cauchyRow}));
    }

    // Discrete data: the menu command opens the full probability plots, the
    // Q-Q plot offered too and the table without its Q-Q part; the form's
    // button opens the discrete dialog.
    void fullPlotsFromTheMenuOnDiscreteData() {
        const auto [element, data, form] = FittedDiscoveries();
        QVERIFY(form);

        bool full = false;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CProbabilityPlotsDlg*>(d);
            if (!dlg || dynamic_cast<CProbabilityPlotsDiscreteDlg*>(d)) return IDCANCEL;
            full = true;
            [&] {
                QVERIFY(!dlg->m_bDiscreteDialog);
                auto* qq = dlg->findChild<QRadioButton*>(QString::number(CProbabilityPlotsDlg::IDC_QQ));
                QVERIFY(qq && qq->isEnabled());
                uitest::SelectRows(dlg->ModelList(), {0});
                Click(dlg, CProbabilityPlotsDlg::IDC_QQ);
                Click(dlg, IDC_APPLY);
                QCOMPARE(dlg->m_nResultKind, 6);
                QVERIFY(dlg->m_pChart);
                QCOMPARE(dlg->m_pChart->windowTitle(), QStringLiteral("Q-Q Plot"));
                Click(dlg, CProbabilityPlotsDlg::IDC_TABLE);
                Click(dlg, IDC_APPLY);
                QCOMPARE(dlg->m_nResultKind, 5);
                QVERIFY(dlg->m_pTable);
                QCOMPARE(dlg->m_pTable->Table().Cols(), 6);
            }();
            Click(dlg, IDC_DONE);
            return dlg->result();
        });
        QVERIFY(app()->MainFrame()->QueryCommandState(DataCmd::ProbabilityPlots).IsEnabled());
        QVERIFY(data->OnCommand(DataCmd::ProbabilityPlots));
        QVERIFY(full);

        bool discrete = false;
        m_ui->QueueModal([&](QDialog* d) {
            discrete = dynamic_cast<CProbabilityPlotsDiscreteDlg*>(d) != nullptr;
            return IDCANCEL;
        });
        auto* plots = form->ControlAs<QPushButton>(DataCtl::ProbabilityPlots);
        QVERIFY(plots && plots->isEnabled());
        plots->click();
        QVERIFY(discrete);
    }

    // 100,000 values and ten models: while a P-P Apply computes, the progress
    // window shows and the event loop keeps turning (a timer keeps firing).
    void largeDataKeepTheWindowsTurning() {
        std::mt19937_64 random(20261215);
        std::gamma_distribution<double> gamma(2.5, 1.7);
        std::vector<double> x(100000);
        for (double& v : x)
            v = gamma(random);
        auto e = uitest::DataElement(x);
        uitest::AddRankedModels(*e, {FamilyCode::Gamma, FamilyCode::Weibull, FamilyCode::Lognormal,
                                     FamilyCode::Normal, FamilyCode::Exponential, FamilyCode::LogLogistic,
                                     FamilyCode::InverseGaussian, FamilyCode::Logistic, FamilyCode::Erlang,
                                     FamilyCode::ExtremeValueA});
        QCOMPARE(int(e->m_children.size()), 10);
        int ticksWhileShown = 0, mostSteps = 0, total = 0;
        QTimer tick;
        tick.setInterval(1);
        connect(&tick, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* p = qobject_cast<CTaskProgressDlg*>(w); p && p->isVisible()) {
                    ++ticksWhileShown;
                    mostSteps = std::max(mostSteps, p->m_nCount);
                    total = p->m_nTotal;
                }
        });
        CProbabilityPlotsDlg dlg;
        dlg.m_pElement = e.get();
        m_ui->QueueModal([&](QDialog*) {
            dlg.ModelList()->selectAll();
            tick.start();
            Click(&dlg, IDC_APPLY);
            tick.stop();
            [&] {
                QVERIFY(dlg.m_pChart);
                QCOMPARE(dlg.m_pChart->Data().SeriesCount(), 11);
            }();
            dlg.SendDlgCommand(kv::IDC_DONE);
            return dlg.result();
        });
        dlg.DoModal();
        QVERIFY(ticksWhileShown > 0);
        QCOMPARE(total, 11);
        QVERIFY(mostSteps >= 1);
    }
};

int main(int argc, char** argv) {
    CKvanApp app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    TestComparisonRoad t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_comparisonroad.moc"
