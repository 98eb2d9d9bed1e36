// The distribution-function comparisons, the model evaluation and the
// Standard graphical comparisons as a user reaches them: a data-analysis
// window with an example data set from examples/, its menu commands, the
// dialogs' radios, list and Apply, and the windows they open.  With
// KV_SCREENSHOT_DIR set it also saves pictures of the windows.

#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>

#include "app/DataAnalysisRules.h"
#include "app/ProjectElement.h"
#include "app/ui/App.h"
#include "app/ui/CommandIds.h"
#include "app/ui/DataFullDoc.h"
#include "app/ui/DataFullForm.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ProjectDoc.h"
#include "applications/EmpiricalCharacteristics.h"
#include "core/HistogramConfig.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "datatools/ui/DataToolDialogs.h"
#include "families/Empirical.h"
#include "fitting/DistributionComparisons.h"
#include "fitting/ui/ComparisonDialogs.h"
#include "fitting/ui/DensityHistogramPlotDlg.h"
#include "fitting/ui/DistributionComparisonDlgs.h"
#include "fitting/ui/FittingDialogs.h"
#include "output/ui/ChartDlg.h"
#include "output/ui/EnterValueDlg.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/HistogramGridCtrl.h"
#include "output/ui/TableDlg.h"
#include "platform/ui/MDIFrameWnd.h"
#include "platform/ui/ScriptedUiServices.h"
#include "tests/support/DataRoadFixture.h"
#include "tests/support/SpecifiedModels.h"
#include "tests/support/UiTestKit.h"

using namespace kv;

namespace {

using uitest::Click;

// Selects exactly the rows given of the dialog's model list.
void Select(CModelComparisonDlg& dlg, std::initializer_list<int> rows) {
    uitest::SelectRows(dlg.ModelList(), rows);
}

using testmodels::FittedModel;

// Whether some cell of a column holds the number.
bool HasNumber(const ReportTable& t, int col, double v) {
    for (int r = 1; r <= t.Rows(); ++r)
        if (t.Cell(r, col).number == v && !t.Text(r, col).empty()) return true;
    return false;
}

// L and U of a continuous empirical model.
std::pair<double, double> Range(const uCModel* m) {
    const auto* e = dynamic_cast<const uCF_Empirical_Continuous*>(m);
    return e ? std::pair{e->LowerLimit(), e->UpperLimit()} : std::pair{0.0, 0.0};
}

} // namespace

class TestDfComparisons : public QObject, uitest::DataRoadFixture {
    Q_OBJECT

    CProjectDoc* doc() { return ProjectDoc(); }

    // Runs the dialog the command opens, with body inside it before Done.
    template <typename Dlg>
    bool RunCommand(CDataFullDoc& data, int command, const std::function<void(Dlg&)>& body) {
        bool ran = false;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<Dlg*>(d);
            if (!dlg) return IDCANCEL;
            ran = true;
            body(*dlg);
            dlg->SendDlgCommand(IDC_DONE);
            return dlg->result();
        });
        data.OnCommand(command);
        return ran;
    }

private slots:
    void init() { QVERIFY(StartApplication()); }
    void cleanup() { StopApplication(); }

    // One model: its relative score is 100.  Three models: the plot is of the
    // combo's model, the list keeps its order and the comparison list stays.
    void evaluateAModel() {
        const auto [e, data, form] = OpenExample(QStringLiteral("Precip"), "precip.kvd");
        QVERIFY(form);
        QCOMPARE(e->m_pSample->m_nCount, 70);
        QVERIFY(data->AddModel(FittedModel(FamilyCode::Normal, *e->m_pSample)));
        e->m_nSelectedModel = -1; // none selected: the combo starts on the first model
        QPointer<CTableDlg> report;
        QVERIFY(RunCommand<CEvaluateModelDlg>(*data, DataCmd::EvaluateModel, [&](CEvaluateModelDlg& dlg) {
            QCOMPARE(dlg.ModelCombo()->currentIndex(), 0);
            Click(&dlg, IDC_APPLY);
            report = dlg.m_pTable;
            QVERIFY(report);
            QCOMPARE(report->windowTitle(), QStringLiteral("Automated-Fitting Results"));
            QCOMPARE(dlg.m_scores.size(), size_t(1));
            QVERIFY(HasNumber(report->Table(), 4, 100.0)); // the relative score
            uitest::SaveDialogPicture(*report, "evaluation-report.png");
        }));
        QVERIFY(!report); // closed with the dialog

        QVERIFY(data->AddModel(FittedModel(FamilyCode::Weibull, *e->m_pSample)));
        QVERIFY(data->AddModel(FittedModel(FamilyCode::Gamma, *e->m_pSample)));
        e->StoreComparisonList({0, 1});
        const std::vector<int> listBefore = e->m_comparisonList;
        std::vector<const uCModel*> orderBefore;
        for (const auto& m : e->m_children)
            orderBefore.push_back(m.get());
        QVERIFY(RunCommand<CEvaluateModelDlg>(*data, DataCmd::EvaluateModel, [&](CEvaluateModelDlg& dlg) {
            dlg.ModelCombo()->setCurrentIndex(2);
            Click(&dlg, CEvaluateModelDlg::IDC_PLOT);
            Click(&dlg, IDC_APPLY);
            QVERIFY(dlg.m_pChart);
            QCOMPARE(dlg.m_pChart->windowTitle(), QStringLiteral("Distribution-Function-Differences Plot"));
            const ChartData& c = dlg.m_pChart->Data();
            QCOMPARE(c.SeriesCount(), 2);
            QVERIFY(c.Series(1).legend.starts_with(e->m_children[2]->DisplayName() + " (mean diff. = "));
            // One point per distinct value, not padded.
            QCOMPARE(int(c.Series(1).y.size()), e->m_pSample->m_nDistinct);
            QCOMPARE(c.m_referenceLines.size(), size_t(2));
            uitest::SaveDialogPicture(*dlg.m_pChart, "evaluation-differences.png");
            // The report ranks all three, the list keeps its order.
            Click(&dlg, CEvaluateModelDlg::IDC_REPORT);
            Click(&dlg, IDC_APPLY);
            QCOMPARE(dlg.m_scores.size(), size_t(3));
        }));
        for (size_t i = 0; i < orderBefore.size(); ++i)
            QCOMPARE(e->m_children[i].get(), orderBefore[i]);
        QCOMPARE(e->m_comparisonList, listBefore);
        QVERIFY2(m_ui->MessageTexts().isEmpty(), qPrintable(m_ui->MessageTexts().join(QLatin1Char('|'))));
    }

    // The table with "Use All Models" lists every model whatever is selected;
    // the plots take the selection, and the differences plot keeps it as the
    // comparison list.  An F(x) plot leaves the element's empirical model,
    // and its range, as the empirical characteristics left it, also across a
    // save and a reopening of the project.
    void distributionComparisons() {
        const auto [e, data, form] = OpenExample(QStringLiteral("Precip"), "precip.kvd");
        QVERIFY(form);
        const uCSample& s = *e->m_pSample;
        for (int code : {FamilyCode::Normal, FamilyCode::Weibull, FamilyCode::Gamma})
            QVERIFY(data->AddModel(FittedModel(code, s)));
        e->StoreComparisonList({0});
        QVERIFY(form->OnCommand(cmd::ModeAdvanced));

        // The empirical characteristics keep a 502 on a range of the user's.
        const double low = s.m_min - 5.0, high = s.m_max + 5.0;
        {
            const FixedDataSetProvider provider(&s);
            std::unique_ptr<uCModel> none;
            QVERIFY(
                PrepareEmpiricalModel(s, provider, true, false, {low, high, 20}, e->m_pExtraModel1, none));
        }
        const uCModel* stored = e->m_pExtraModel1.get();
        QVERIFY(Range(stored) == std::pair(low, high));

        QVERIFY(RunCommand<CDistributionComparisonsDlg>(
            *data, DataCmd::DfComparisons, [&](CDistributionComparisonsDlg& dlg) {
                // The differences plot of the selection.
                QVERIFY(dlg.ModelList()->isEnabled());
                QVERIFY(!dlg.GetDlgItem<QRadioButton>(CModelComparisonDlg::IDC_USE_ALL)->isEnabled());
                Select(dlg, {1, 2});
                QCOMPARE(e->m_comparisonList.size(), size_t(1)); // not kept before a differences plot
                Click(&dlg, IDC_APPLY);
                QVERIFY(dlg.m_pChart);
                QCOMPARE(dlg.m_nResultKind, 4);
                QCOMPARE(dlg.m_pChart->Data().SeriesCount(), 3);
                QCOMPARE(e->RestoreComparisonList().size(), size_t(2));
                uitest::SaveDialogPicture(*dlg.m_pChart, "df-differences-plot.png");

                // The table: every model, whatever the list says.
                Click(&dlg, CDistributionComparisonsDlg::IDC_TABLE);
                QVERIFY(dlg.GetDlgItem<QRadioButton>(CModelComparisonDlg::IDC_USE_ALL)->isChecked());
                QVERIFY(!dlg.ModelList()->isEnabled());
                Select(dlg, {0});
                Click(&dlg, IDC_APPLY);
                QVERIFY(dlg.m_pTable);
                QCOMPARE(dlg.m_pTable->windowTitle(),
                         QStringLiteral("Distribution-Function Table of Errors"));
                QCOMPARE(dlg.m_pTable->Table().Rows(), 3 + 3);
                QVERIFY(dlg.m_pTable->Table().Text(1, 2) == "  DF Absolute Differences (Proportions)");
                uitest::SaveDialogPicture(*dlg.m_pTable, "df-error-table.png");

                // F(x): the selection (one model) and the sample.
                Click(&dlg, CDistributionComparisonsDlg::IDC_F);
                QVERIFY(dlg.ModelList()->isEnabled());
                QVERIFY(!dlg.GetDlgItem<QRadioButton>(CDistributionComparisonsDlg::IDC_TABLE)->isEnabled());
                Click(&dlg, IDC_APPLY);
                QCOMPARE(dlg.m_nResultKind, 1);
                QCOMPARE(dlg.m_pChart->windowTitle(), QStringLiteral("Distribution Function Plot"));
                const ChartData& f = dlg.m_pChart->Data();
                QCOMPARE(f.SeriesCount(), 2);
                QVERIFY(f.Series(0).legend == "Sample");
                QCOMPARE(f.Series(0).y.size(), size_t(s.m_nCount + 2));
                uitest::SaveDialogPicture(*dlg.m_pChart, "df-f-plot.png");
                // The element's empirical model is the one it had, on its range.
                QCOMPARE(e->m_pExtraModel1.get(), stored);
                QVERIFY(Range(e->m_pExtraModel1.get()) == std::pair(low, high));
                QVERIFY(dlg.m_pEmpiricalModel && dlg.m_pEmpiricalModel.get() != stored);

                Click(&dlg, CDistributionComparisonsDlg::IDC_S);
                Click(&dlg, IDC_APPLY);
                QCOMPARE(dlg.m_pChart->windowTitle(), QStringLiteral("Survivor Function Plot"));

                // Nothing selected: refused.
                Select(dlg, {});
                m_ui->ClearCalls();
                Click(&dlg, IDC_APPLY);
                QCOMPARE(m_ui->MessageTexts(),
                         QStringList{QStringLiteral("No models are currently selected.")});
            }));
        QVERIFY(Range(e->m_pExtraModel1.get()) == std::pair(low, high));

        // Saved and opened again: the range is still the user's.
        const QString path = m_dir.filePath(QStringLiteral("precip.kvp"));
        m_ui->QueueSaveFileName(path);
        QVERIFY(data->OnCommand(cmd::SaveProject));
        QVERIFY(QFile::exists(path));
        QVERIFY(doc()->OnCommand(cmd::FileClose));
        m_ui->QueueOpenFileName(path);
        QVERIFY(app()->MainFrame()->SendCommand(cmd::FileOpen));
        QVERIFY(doc());
        auto* reopened = dynamic_cast<CDataFullElement*>(doc()->Element(0));
        QVERIFY(reopened);
        QCOMPARE(reopened->m_pExtraModel1 ? reopened->m_pExtraModel1->GetFamilyCode() : 0,
                 FamilyCode::EmpiricalContinuous);
        QVERIFY(Range(reopened->m_pExtraModel1.get()) == std::pair(low, high));
    }

    // Back from F(x) to the differences: the radios show the differences
    // alone, and Apply plots them (F(x) once stayed checked in its own group
    // and won the Apply).
    void distributionComparisonsFollowTheLastChoice() {
        const auto [e, data, form] = OpenExample(QStringLiteral("Precip"), "precip.kvd");
        QVERIFY(form);
        for (int code : {FamilyCode::Normal, FamilyCode::Gamma})
            QVERIFY(data->AddModel(FittedModel(code, *e->m_pSample)));
        QVERIFY(form->OnCommand(cmd::ModeAdvanced));
        const auto checked = [](CDialog& dlg, int id) {
            return dlg.GetDlgItem<QRadioButton>(id)->isChecked();
        };
        QVERIFY(RunCommand<CDistributionComparisonsDlg>(
            *data, DataCmd::DfComparisons, [&](CDistributionComparisonsDlg& dlg) {
                Select(dlg, {0, 1});
                Click(&dlg, CDistributionComparisonsDlg::IDC_S);
                QVERIFY(!checked(dlg, CDistributionComparisonsDlg::IDC_DIFFERENCES));
                Click(&dlg, IDC_APPLY);
                QCOMPARE(dlg.m_nResultKind, 2);
                Click(&dlg, CDistributionComparisonsDlg::IDC_DIFFERENCES);
                QVERIFY(checked(dlg, CDistributionComparisonsDlg::IDC_DIFFERENCES));
                QVERIFY(!checked(dlg, CDistributionComparisonsDlg::IDC_S));
                QVERIFY(!checked(dlg, CDistributionComparisonsDlg::IDC_F));
                Click(&dlg, IDC_APPLY);
                QCOMPARE(dlg.m_nResultKind, 4);
                QCOMPARE(dlg.m_pChart->windowTitle(),
                         QStringLiteral("Distribution-Function-Differences Plot"));
            }));
    }

    // Whole numbers from 0 to five million: F(x) with a model opens its
    // window at once, with the steps the widest chart's columns show.
    void distributionPlotOfFiveMillionWholeNumbersOpens() {
        const auto [e, data, form] =
            OpenExample(QStringLiteral("Discoveries"), "discoveries.kvd", Values::Integer);
        QVERIFY(form);
        const std::vector<double> wide = {0, 1, 2, 3, 4, 5, 6, 7, 8, 5e6};
        e->m_pSample = std::make_unique<uCSample>(wide.data(), int(wide.size()));
        QCOMPARE(e->m_pSample->m_bContinuous, 0);
        QVERIFY(data->AddModel(testmodels::SpecifiedModel(FamilyCode::Geometric, {1e-6})));
        QVERIFY(form->OnCommand(cmd::ModeAdvanced));
        m_ui->ClearCalls();
        QVERIFY(RunCommand<CDistributionComparisonsDlg>(
            *data, DataCmd::DfComparisons, [&](CDistributionComparisonsDlg& dlg) {
                Click(&dlg, CDistributionComparisonsDlg::IDC_F);
                Select(dlg, {0});
                Click(&dlg, IDC_APPLY);
                QVERIFY(m_ui->MessageTexts().isEmpty());
                QVERIFY(dlg.m_pChart);
                const ChartData& c = dlg.m_pChart->Data();
                QCOMPARE(c.SeriesCount(), 2);
                for (int s = 0; s < 2; ++s)
                    QVERIFY(c.Series(s).x.size() <= size_t(6 * kChartMostColumns));
            }));
    }

    // Standard mode, real-valued data: the density histogram and the
    // frequency comparison keep the grid as the data set's histogram;
    // differences and P-P plots hide the grid and have one point per
    // distinct value.
    void graphicalComparisonsContinuous() {
        const auto [e, data, form] = OpenExample(QStringLiteral("Precip"), "precip.kvd");
        QVERIFY(form);
        const uCSample& s = *e->m_pSample;
        for (int code : {FamilyCode::Normal, FamilyCode::Weibull})
            QVERIFY(data->AddModel(FittedModel(code, s)));
        QVERIFY(form->OnCommand(cmd::ModeStandard));
        QVERIFY(RunCommand<CGraphicalComparisonsDlg>(
            *data, DataCmd::HistogramComparisons, [&](CGraphicalComparisonsDlg& dlg) {
                QVERIFY(dlg.GetDlgItem<QRadioButton>(CGraphicalComparisonsDlg::IDC_DENSITY)->isChecked());
                QVERIFY(dlg.Grid()->isVisibleTo(&dlg));
                // The count entry recommends intervals whose last one holds the
                // largest observation (67): 62 + 10 x 0.5 ends on it, so 11.
                QCOMPARE(s.m_max, 67.0);
                dlg.Grid()->SetGrid({62.0, 0.5, 8});
                QString recommended;
                m_ui->QueueModal([&](QDialog* d) {
                    auto* entry = dynamic_cast<CEnterIntegerExDlg*>(d);
                    if (entry) recommended = entry->Grid()->CellText(5, 4);
                    return IDCANCEL;
                });
                QVERIFY(!dlg.Grid()->EditRow(HistogramGridCtrl::RowIntervals));
                QCOMPARE(recommended.trimmed(), QStringLiteral("11"));
                dlg.Grid()->SetGrid(CurrentHistogramGrid(s, false));
                Select(dlg, {0, 1});
                QCOMPARE(e->RestoreComparisonList().size(), size_t(2)); // every change is kept

                // The density histogram: the shared window, modal, with both models' curves.
                int curves = -1;
                m_ui->QueueModal([&](QDialog* d) {
                    auto* w = dynamic_cast<CGraphicalDensityHistogramPlotDlg*>(d);
                    if (!w) return IDCANCEL;
                    curves = int(w->Input().curves.size());
                    uitest::SaveDialogPicture(*w, "graphical-density-histogram.png");
                    return IDOK;
                });
                Click(&dlg, IDC_APPLY);
                QCOMPARE(curves, 2);
                QCOMPARE(dlg.m_nResultKind, 2);
                QCOMPARE(s.m_histIntervals, dlg.m_grid.intervals);

                Click(&dlg, CGraphicalComparisonsDlg::IDC_FREQUENCY);
                Click(&dlg, IDC_APPLY);
                QVERIFY(dlg.m_pChart);
                QCOMPARE(dlg.m_pChart->windowTitle(), QStringLiteral("Frequency-Comparison Plot"));
                const ChartData& fc = dlg.m_pChart->Data();
                QCOMPARE(fc.SeriesCount(), 3);
                QCOMPARE(fc.Series(0).y.size(), size_t(dlg.m_grid.intervals));
                QCOMPARE(s.m_histIntervals, dlg.m_grid.intervals);
                QCOMPARE(s.m_histFirst, dlg.m_grid.first);
                uitest::SaveDialogPicture(*dlg.m_pChart, "graphical-frequency.png");

                Click(&dlg, CGraphicalComparisonsDlg::IDC_DIFFERENCES);
                QVERIFY(!dlg.Grid()->isVisibleTo(&dlg));
                Click(&dlg, IDC_APPLY);
                QCOMPARE(dlg.m_nResultKind, 3);
                const ChartData& dd = dlg.m_pChart->Data();
                QCOMPARE(int(dd.Series(1).y.size()), s.m_nDistinct);
                // The midpoint rule: the first difference is F(x1) - 0.5/n.
                QVERIFY(std::fabs(dd.Series(1).y[0] -
                                  (e->m_children[0]->Distribution(s.m_min) - 0.5 / s.m_realCount)) < 1e-12);

                Click(&dlg, CGraphicalComparisonsDlg::IDC_PP);
                Click(&dlg, IDC_APPLY);
                QCOMPARE(dlg.m_pChart->windowTitle(), QStringLiteral("P-P Plot"));
                QCOMPARE(int(dlg.m_pChart->Data().Series(0).y.size()), s.m_nDistinct);
                QCOMPARE(dlg.m_pChart->m_nOwnerCode, int(OwnerCode::GraphicalComparisons));
                uitest::SaveDialogPicture(*dlg.m_pChart, "graphical-pp.png");

                // Intervals wholly below the data: refused, nothing written back.
                Click(&dlg, CGraphicalComparisonsDlg::IDC_FREQUENCY);
                const HistogramGrid kept{s.m_histFirst, s.m_histWidth, s.m_histIntervals};
                dlg.Grid()->SetGrid({s.m_min - 100.0, 1.0, 8});
                m_ui->ClearCalls();
                Click(&dlg, IDC_APPLY);
                QCOMPARE(m_ui->MessageTexts(),
                         QStringList{
                             QStringLiteral("No data values fall into the specified histogram intervals.")});
                QCOMPARE(s.m_histFirst, kept.first);
                QCOMPARE(s.m_histIntervals, kept.intervals);
            }));
    }

    // Discrete data: a model bar taller than every data bar is shown whole.
    void graphicalComparisonsDiscrete() {
        const auto [e, data, form] =
            OpenExample(QStringLiteral("Discoveries"), "discoveries.kvd", Values::Integer);
        QVERIFY(form);
        const uCSample& s = *e->m_pSample;
        QCOMPARE(s.m_bContinuous, 0);
        m_ui->ClearCalls();
        QVERIFY(data->AddModel(FittedModel(FamilyCode::Poisson, s)));
        QVERIFY(data->AddModel(testmodels::SpecifiedModel(FamilyCode::Poisson, {0.5}, 2)));
        QVERIFY(form->OnCommand(cmd::ModeStandard));
        QVERIFY(RunCommand<CGraphicalComparisonsDiscreteDlg>(
            *data, DataCmd::HistogramComparisons, [&](CGraphicalComparisonsDiscreteDlg& dlg) {
                QVERIFY(!dlg.findChild<QWidget*>(QString::number(CGraphicalComparisonsDlg::IDC_DENSITY)));
                QVERIFY(dlg.GetDlgItem<QRadioButton>(CGraphicalComparisonsDlg::IDC_FREQUENCY)->isChecked());
                Select(dlg, {0, 1});
                dlg.Grid()->SetGrid({0.0, 1.0, 13});
                Click(&dlg, IDC_APPLY);
                QVERIFY(dlg.m_pChart);
                const ChartData& c = dlg.m_pChart->Data();
                QCOMPARE(c.SeriesCount(), 3);
                // Each model's bars are named in the legend, as for real data.
                for (int i : {1, 2})
                    QCOMPARE(c.Series(i).legend, e->m_children[size_t(i - 1)]->DisplayName());
                QVERIFY(c.Title(kTitleBottom) == "Value");
                const double tallModel = c.Series(2).y[0];
                QVERIFY(std::fabs(tallModel - std::exp(-0.5)) < 1e-12); // P(X = 0) of Poisson(0.5)
                const auto& data0 = c.Series(0).y;
                QVERIFY(tallModel > *std::max_element(data0.begin(), data0.end()));
                QVERIFY(c.Axis(kAxisY).max >= tallModel);
                QCOMPARE(s.m_histIntervals, 13);
                uitest::SaveDialogPicture(*dlg.m_pChart, "graphical-frequency-discrete.png");

                Click(&dlg, CGraphicalComparisonsDlg::IDC_DIFFERENCES);
                Click(&dlg, IDC_APPLY);
                QCOMPARE(dlg.m_pChart->m_nOwnerCode, int(OwnerCode::GraphicalComparisonsDiscrete));
                // The upper rule: the last distinct value has difference F(max) - 1.
                const auto& y = dlg.m_pChart->Data().Series(1).y;
                QVERIFY(std::fabs(y[size_t(s.m_nDistinct - 1)] -
                                  (e->m_children[0]->Distribution(s.m_max) - 1.0)) < 1e-12);
                Click(&dlg, CGraphicalComparisonsDlg::IDC_PP);
                Click(&dlg, IDC_APPLY);
                QCOMPARE(int(dlg.m_pChart->Data().Series(1).y.size()), s.m_nDistinct);
            }));
        QVERIFY2(m_ui->MessageTexts().isEmpty(), qPrintable(m_ui->MessageTexts().join(QLatin1Char('|'))));
    }
};

int main(int argc, char** argv) {
    CKvanApp app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    TestDfComparisons t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_dfcomparisons.moc"
