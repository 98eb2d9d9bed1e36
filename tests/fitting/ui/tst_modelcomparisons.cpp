// The comparison dialogs driven by clicks: the model list tied to the
// element's comparison list, P-P and Q-Q plots and the relative-discrepancies
// table, the moment table, the model box-plot window with an arrowhead, and
// the refusal when no model is selected.

#include <QApplication>
#include <QImage>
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
#include "fitting/ui/ModelComparisonDlgs.h"
#include "output/ui/BoxPlotCanvas.h"
#include "output/ui/ChartDlg.h"
#include "output/ui/TableDlg.h"
#include "platform/ui/ScriptedUiServices.h"
#include "tests/support/UiTestKit.h"

using namespace kv;

namespace {

// R datasets::precip, the first 30 annual rainfalls (inches).
const std::vector<double> kPrecip = {67,   54.7, 7,    48.5, 14,   17.2, 20.7, 13,   43.4, 40.2,
                                     38.9, 54.5, 59.8, 48.3, 22.9, 11.5, 34.4, 35.1, 38.7, 30.8,
                                     30.6, 43.1, 56.8, 40.8, 41.8, 42.5, 31,   31.7, 30.2, 25.9};

std::unique_ptr<CDataFullElement> Element() {
    auto e = uitest::DataElement(kPrecip);
    uitest::AddRankedModels(*e, {FamilyCode::Normal, FamilyCode::Weibull, FamilyCode::Cauchy});
    return e;
}

QString Text(int id) {
    return QString::fromStdString(LoadString(StringId{id}));
}

template <typename Dlg>
void Run(ScriptedUiServices& ui, Dlg& dlg, CDataFullElement* e, const std::function<void()>& inside) {
    dlg.m_pElement = e;
    ui.QueueModal([&](QDialog*) {
        inside();
        dlg.SendDlgCommand(kv::IDC_DONE);
        return dlg.result();
    });
    dlg.DoModal();
}

void Select(CModelComparisonDlg& dlg, std::initializer_list<int> rows) {
    QListWidget* list = dlg.ModelList();
    list->clearSelection();
    for (int r : rows)
        list->item(r)->setSelected(true);
}

void Click(CDialog& dlg, int id) {
    dlg.GetDlgItem<QRadioButton>(id)->click();
}

} // namespace

class TestModelComparisons : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase() { QVERIFY(uitest::UseEmptyProfile(m_dir)); }

    // Every model is listed; the selection is the element's comparison list
    // and comes back when the dialog is opened again.  P-P and Q-Q plots
    // have one series per model and the data; the table has 11 columns.
    void probabilityPlotsAndTheComparisonList() {
        ScriptedUiServices ui;
        auto e = Element();
        {
            CProbabilityPlotsDlg dlg;
            Run(ui, dlg, e.get(), [&] {
                QCOMPARE(dlg.ModelList()->count(), 3);
                Select(dlg, {0, 2});
                QCOMPARE(dlg.CountField()->text(), QStringLiteral(" 2 models of 3 selected "));
                dlg.SendDlgCommand(kv::IDC_APPLY);
                QVERIFY(dlg.m_pChart);
                QCOMPARE(dlg.m_pChart->windowTitle(), QStringLiteral("P-P Plot"));
                QCOMPARE(dlg.m_pChart->Data().SeriesCount(), 3);
                uitest::SaveDialogPicture(*dlg.m_pChart, "mcmp-pp-plot.png");
                Click(dlg, CProbabilityPlotsDlg::IDC_QQ);
                dlg.SendDlgCommand(kv::IDC_APPLY);
                QCOMPARE(dlg.m_pChart->windowTitle(), QStringLiteral("Q-Q Plot"));
                QCOMPARE(dlg.m_nResultKind, 6);
                uitest::SaveDialogPicture(*dlg.m_pChart, "mcmp-qq-plot.png");
                Click(dlg, CProbabilityPlotsDlg::IDC_TABLE);
                QVERIFY(!dlg.ModelList()->isEnabled()); // "Use All Models"
                dlg.SendDlgCommand(kv::IDC_APPLY);
                QVERIFY(dlg.m_pTable);
                QCOMPARE(dlg.m_pTable->Table().Cols(), 11);
                QCOMPARE(dlg.m_pTable->Table().Rows(), 6);
            });
        }
        QCOMPARE(e->RestoreComparisonList().size(), size_t(2));
        {
            CProbabilityPlotsDlg again;
            Run(ui, again, e.get(), [&] {
                QCOMPARE(again.ModelList()->SelectedNumbers(), (std::vector<int>{1, 3}));
                Select(again, {});
                again.SendDlgCommand(kv::IDC_APPLY);
            });
        }
        QCOMPARE(ui.MessageTexts(), QStringList{Text(50131)});
    }

    // Back from the table to a plot: the table's model choice is cleared
    // and disabled, as the rules have it, not left checked.
    void probabilityPlotsClearTheTableChoice() {
        ScriptedUiServices ui;
        auto e = Element();
        CProbabilityPlotsDlg dlg;
        Run(ui, dlg, e.get(), [&] {
            const auto radio = [&](int id) { return dlg.GetDlgItem<QRadioButton>(id); };
            Click(dlg, CProbabilityPlotsDlg::IDC_TABLE);
            QVERIFY(radio(CModelComparisonDlg::IDC_USE_ALL)->isChecked());
            Click(dlg, CModelComparisonDlg::IDC_USE_SELECTED);
            QVERIFY(!radio(CModelComparisonDlg::IDC_USE_ALL)->isChecked());
            Click(dlg, CProbabilityPlotsDlg::IDC_PP);
            for (int id :
                 {int(CModelComparisonDlg::IDC_USE_ALL), int(CModelComparisonDlg::IDC_USE_SELECTED)}) {
                QVERIFY(!radio(id)->isChecked());
                QVERIFY(!radio(id)->isEnabled());
            }
            QVERIFY(dlg.ModelList()->isEnabled());
        });
    }

    // Discrete data in the continuous dialog: the table has 6 columns.
    void discreteDataGiveSixColumns() {
        ScriptedUiServices ui;
        auto e = uitest::DataElement({1, 2, 2, 3, 5, 4, 3, 2, 6, 1}, false);
        uitest::AddRankedModels(*e, {FamilyCode::Poisson});
        CProbabilityPlotsDlg dlg;
        Run(ui, dlg, e.get(), [&] {
            Click(dlg, CProbabilityPlotsDlg::IDC_TABLE);
            dlg.SendDlgCommand(kv::IDC_APPLY);
            QVERIFY(dlg.m_pTable);
            QCOMPARE(dlg.m_pTable->Table().Cols(), 6);
        });
    }

    // The moment table lists every model at the start; the box-plot choice
    // works on the selection and opens the box-plot window, where a model
    // reaching past the axis has an arrowhead.
    void additionalComparisonsAndTheBoxPlotWindow() {
        ScriptedUiServices ui;
        auto e = Element();
        CAdditionalComparisonsDlg dlg;
        Run(ui, dlg, e.get(), [&] {
            QVERIFY(!dlg.ModelList()->isEnabled());
            dlg.SendDlgCommand(kv::IDC_APPLY);
            QVERIFY(dlg.m_pTable);
            QCOMPARE(dlg.m_pTable->windowTitle(), QStringLiteral("Moment-Comparison Table"));
            QCOMPARE(dlg.m_pTable->Table().Rows(), 6);
            Click(dlg, CAdditionalComparisonsDlg::IDC_BOX);
            QVERIFY(dlg.ModelList()->isEnabled());
            Select(dlg, {});
            dlg.SendDlgCommand(kv::IDC_APPLY);
            QCOMPARE(ui.MessageTexts(), QStringList{Text(50131)});
            Select(dlg, {0, 1, 2});
            int segmentsOfWidest = 0, segmentsOfData = 0, labelPixels = 0;
            ui.QueueModal([&](QDialog* d) {
                auto* w = qobject_cast<CModelBoxPlotComparisonsDlg*>(d);
                if (w) {
                    w->resize(850, 660);
                    QApplication::processEvents();
                    // The value axis is drawn with its labels under the plot
                    // in the first picture taken at the window's new size.
                    w->show();
                    const bool exposed = QTest::qWaitForWindowExposed(w);
                    const QImage shot = w->Canvas()->grab().toImage();
                    w->hide();
                    if (!exposed) labelPixels = -1;
                    const QRectF plot = w->Canvas()->PlotArea();
                    for (int y = int(plot.bottom()) + 4; y < std::min(shot.height(), int(plot.bottom()) + 24);
                         ++y)
                        for (int x = int(plot.left()); x < int(plot.right()); ++x)
                            if (exposed && qGray(shot.pixel(x, y)) < 128) ++labelPixels;
                    segmentsOfData = int(w->Canvas()->BandPixels(0).size());
                    for (int b = 1; b < int(w->Canvas()->Bands().size()); ++b)
                        segmentsOfWidest = std::max(segmentsOfWidest, int(w->Canvas()->BandPixels(b).size()));
                    uitest::SaveDialogPicture(*w, "mcmp-model-boxplots.png");
                }
                return int(QDialog::Accepted);
            });
            dlg.SendDlgCommand(kv::IDC_APPLY);
            QCOMPARE(dlg.m_nResultKind, 4);
            QCOMPARE(dlg.m_boxRows.size(), size_t(4));
            // The Cauchy's extremes lie far beyond the capped axis: its two
            // end ticks go and two arrowheads (two lines each) come.
            QCOMPARE(segmentsOfData, 11);
            QCOMPARE(segmentsOfWidest, 13);
            QVERIFY2(labelPixels > 200, qPrintable(QString::number(labelPixels)));
        });
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestModelComparisons t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_modelcomparisons.moc"
