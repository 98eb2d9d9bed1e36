// The empirical distributions as the user reaches them: the Applications
// page of a data-analysis window on R's precip (examples/), its
// "Characteristics" button, the range and k entered through the grids'
// buttons, F(x) on histogram intervals over an extended range, S(x) on all
// unique values, the calculators on the empirical distribution, Done; the
// range and k found again by a second opening.  Its "Simulation
// Representation" button: a refusing package and Arena, the three
// evaluations, the project marked modified and the settings back from the
// saved file; the discrete member.

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include <numeric>
#include <tuple>
#include <vector>

#include "applications/EmpiricalCharacteristics.h"
#include "applications/ui/CalculatorDlgs.h"
#include "applications/ui/EmpiricalCharOptionsDlg.h"
#include "applications/ui/EmpiricalSimRepDlg.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "families/Empirical.h"
#include "output/ui/ChartDlg.h"
#include "output/ui/EnterValueDlg.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/ProgressDlg.h"
#include "output/ui/TableDlg.h"
#include "simrep/RepModelView.h"
#include "simrep/RepResults.h"
#include "simrep/Representations.h"
#include "simrep/ui/RepWindows.h"
#include "simrep/ui/SoftwareCombo.h"
#include "tests/applications/ui/ApplicationsPageFixture.h"
#include "tests/applications/ui/ProgressWatch.h"
#include "tests/support/UiTestKit.h"

using namespace kv;
using Dlg = CEmpiricalCharOptionsBaseDlg;
using RepDlg = CEmpiricalSimRepOptionsBaseDlg;

namespace {

// Answers the next value entry with the value typed into its entry row and OK.
void QueueRealEntry(ScriptedUiServices& ui, double value) {
    uitest::QueueRealEntry(ui, QString::number(value, 'g', 17));
}

using uitest::QueueIntegerEntry;

// The range [low, high] and k entered through the grids' buttons, as a user
// enters them.
void EnterThroughGrids(ScriptedUiServices& ui, CEmpiricalOptionsDlg& d, double low, double high,
                       const QString& k) {
    QueueRealEntry(ui, low);
    emit d.RangeGrid()->ButtonClicked(6, CEmpiricalOptionsDlg::kLowRow);
    QueueRealEntry(ui, high);
    emit d.RangeGrid()->ButtonClicked(6, CEmpiricalOptionsDlg::kHighRow);
    QueueIntegerEntry(ui, k);
    emit d.IntervalGrid()->ButtonClicked(4, 2);
}

// A result window's charts checked once its pending layout has run, and
// its picture (kept when KV_SCREENSHOT_DIR is set).
void Picture(QWidget& w, const char* name) {
    w.resize(820, 620);
    QTest::qWait(400);
    uitest::GrabWindow(w, name);
}

void ChooseSoftware(RepDlg& d, const char* name) {
    d.SoftwareList()->setCurrentIndex(d.SoftwareList()->findText(QString::fromUtf8(name)));
}

// Whether a progress window with Cancel is on the screen.
bool ProgressShown() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<CCancelProgressDlg*>(w) && w->isVisible()) return true;
    return false;
}

// 100,000 real values 0.75 apart: a continuous representation long enough
// to be written behind the progress window.
std::vector<double> EvenlySpaced100000() {
    std::vector<double> values(100000);
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = 0.5 + 0.75 * double(i);
    return values;
}

} // namespace

class TestEmpiricalChar : public QObject, public uitest::ApplicationsPageFixture {
    Q_OBJECT

private slots:
    void init() { QVERIFY(StartApplication()); }
    void cleanup() { StopApplication(); }

    void plotsAndCalculatorsFromTheApplicationsPage() {
        CDataFullElement* element = nullptr;
        CDataFullForm* form = OpenExample(QStringLiteral("Precipitation"), "precip.kvd", &element);
        QVERIFY(form);
        const uCSample& s = *element->m_pSample;
        const double low = s.m_min - 5.0, high = s.m_max + 5.0;

        QString fLegend, sLegend, caption, probabilityBounds, probability;
        int fPoints = 0;
        double lastX = 0.0;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CEmpiricalCharOptionsAdvDlg*>(d);
            if (!dlg) return IDCANCEL;
            // The range down 5 and up 5, k = 12.
            dlg->Radio(Dlg::IDC_HISTOGRAM)->click();
            EnterThroughGrids(*m_ui, *dlg, low, high, QStringLiteral("12"));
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
        QCOMPARE(sLegend,
                 QStringLiteral("Empirical using %1 sample values plus 2 endpoints").arg(s.m_nCount));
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

    // The representation dialog of continuous data: a refusing package
    // (ProcessModel takes no continuous empirical distribution) and Arena;
    // then on histogram intervals over an extended range the three
    // evaluations; an Apply that makes or re-estimates the element's models
    // marks the project modified, one that changes nothing does not; L, U
    // and k survive a save and a reopening of the project and are the
    // characteristics dialog's.
    void representationEvaluationsAndTheProjectFile() {
        CDataFullElement* element = nullptr;
        CDataFullForm* form = OpenExample(QStringLiteral("Precipitation"), "precip.kvd", &element);
        QVERIFY(form);
        const uCSample& s = *element->m_pSample;
        const double low = s.m_min - 5.0, high = s.m_max + 5.0;
        CProjectDoc* project = ProjectDoc();
        QVERIFY(project);
        project->SetModifiedFlag(false);
        element->m_bModified = 0;

        struct Seen {
            bool displayFirst = false, evaluationsHidden = false, evaluationsShown = false;
            bool refusedOpensNothing = false, modifiedByFirstApply = false, unchangedByRepeat = true;
            QString tableCaption, functionCaption, differencesCaption, meansCaption;
            int tableRows = 0, functionSeries = 0, functionPoints = 0;
            QString uniqueLegend, intervalsLegend, differencesLegend, meansK, meansHeading;
            double functionLastX0 = 0, functionLastX1 = 0, functionLastY1 = 0;
            std::vector<double> lines;
            bool firstSeriesHidden = false;
        } seen;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CEmpiricalSimRepOptionsAdvDlg*>(d);
            if (!dlg) return IDCANCEL;
            seen.displayFirst =
                dlg->Radio(RepDlg::IDC_DISPLAY)->isChecked() && dlg->Radio(RepDlg::IDC_UNIQUE)->isChecked();
            seen.evaluationsHidden = !dlg->EvaluationsGroup()->isVisibleTo(dlg);

            ChooseSoftware(*dlg, "ProcessModel");
            dlg->SendDlgCommand(IDC_APPLY);
            seen.refusedOpensNothing = !dlg->m_pTable && !dlg->m_pChart;
            seen.modifiedByFirstApply = project->IsProjectModified() && element->m_bModified;

            ChooseSoftware(*dlg, "Arena");
            project->SetModifiedFlag(false);
            element->m_bModified = 0;
            dlg->SendDlgCommand(IDC_APPLY);
            seen.unchangedByRepeat = !project->IsProjectModified();
            if (dlg->m_pTable) {
                seen.tableCaption = dlg->m_pTable->windowTitle();
                seen.tableRows = dlg->m_pTable->Table().Rows();
            }

            dlg->Radio(RepDlg::IDC_HISTOGRAM)->click();
            seen.evaluationsShown = dlg->EvaluationsGroup()->isVisibleTo(dlg);
            EnterThroughGrids(*m_ui, *dlg, low, high, QStringLiteral("12"));

            dlg->Radio(RepDlg::IDC_FUNCTION_PLOT)->click();
            dlg->SendDlgCommand(IDC_APPLY);
            if (CChartDlg* c = dlg->m_pChart) {
                const ChartData& data = c->Data();
                seen.functionCaption = c->windowTitle();
                seen.functionSeries = data.SeriesCount();
                seen.functionPoints = data.PointCount();
                seen.uniqueLegend = QStr(data.Series(0).legend);
                seen.intervalsLegend = QStr(data.Series(1).legend);
                seen.functionLastX0 = data.XOf(0, data.PointCount() - 1);
                seen.functionLastX1 = data.XOf(1, data.PointCount() - 1);
                seen.functionLastY1 = data.Series(1).y.back();
                Picture(*c, "empirical-502-vs-503.png");
            }
            dlg->Radio(RepDlg::IDC_DIFFERENCES_PLOT)->click();
            dlg->SendDlgCommand(IDC_APPLY);
            if (CChartDlg* c = dlg->m_pChart) {
                const ChartData& data = c->Data();
                seen.differencesCaption = c->windowTitle();
                seen.differencesLegend = QStr(data.Series(1).legend);
                for (const ChartReferenceLine& l : data.m_referenceLines)
                    seen.lines.push_back(l.value);
                seen.firstSeriesHidden = data.Series(0).y.front() == kChartHidden;
            }
            dlg->Radio(RepDlg::IDC_MEANS)->click();
            dlg->SendDlgCommand(IDC_APPLY);
            if (dlg->m_pTable) {
                seen.meansCaption = dlg->m_pTable->windowTitle();
                seen.meansHeading = QStr(dlg->m_pTable->Table().Text(2, 1));
                seen.meansK = QStr(dlg->m_pTable->Table().Text(8, 1));
                Picture(*dlg->m_pTable, "empirical-means-table.png");
            }
            dlg->SendDlgCommand(IDC_DONE);
            return dlg->result();
        });
        auto* button = static_cast<QPushButton*>(form->Control(DataCtl::EmpiricalSimRep));
        QVERIFY(button && button->isEnabled());
        button->click();
        QCOMPARE(m_ui->PendingAnswers(), size_t(0));

        QVERIFY(seen.displayFirst);
        QVERIFY(seen.evaluationsHidden);
        QVERIFY(seen.refusedOpensNothing);
        QVERIFY(m_ui->MessageTexts().contains(
            QStringLiteral("The current version of ProcessModel does not support empirical distributions.")));
        // The refused Apply still made the unique-values model of the element.
        QVERIFY(seen.modifiedByFirstApply);
        QVERIFY(seen.unchangedByRepeat);
        QCOMPARE(seen.tableCaption, QStringLiteral("Simulation-Software Representation"));
        QVERIFY(seen.tableRows > 3);
        QVERIFY(seen.evaluationsShown);

        QCOMPARE(seen.functionCaption, QStringLiteral("Distribution Function Plot"));
        QCOMPARE(seen.functionSeries, 2);
        // Both ends extended: a point for every distinct value and one for each end.
        QCOMPARE(seen.functionPoints, s.m_nDistinct + 2);
        QCOMPARE(seen.uniqueLegend,
                 QStringLiteral("Empirical using %1 sample values plus 2 endpoints").arg(s.m_nCount));
        QCOMPARE(seen.intervalsLegend, QStringLiteral("Empirical using 12 intervals"));
        QCOMPARE(seen.functionLastX0, high);
        QCOMPARE(seen.functionLastX1, high);
        QCOMPARE(seen.functionLastY1, 1.0);

        QCOMPARE(seen.differencesCaption, QStringLiteral("Distribution-Function-Differences Plot"));
        QCOMPARE(
            seen.differencesLegend,
            QStringLiteral("Differences between empirical using %1 sample values plus 2 endpoints and that "
                           "using 12 intervals")
                .arg(s.m_nCount));
        QCOMPARE(seen.lines, (std::vector<double>{-s.m_evalBadLimit, s.m_evalBadLimit}));
        QVERIFY(seen.firstSeriesHidden);

        QCOMPARE(seen.meansCaption, QStringLiteral("Comparison of Mean Values"));
        QVERIFY(seen.meansHeading.startsWith(QStringLiteral("  Errors relative to the sample mean ")));
        QCOMPARE(seen.meansK, QStringLiteral("  12 Histogram"));

        // The project file keeps the models: L, U and k come back, in the
        // characteristics dialog too.
        QVERIFY(project->IsProjectModified());
        const QString path = m_dir.filePath(QStringLiteral("precip.kvp"));
        QVERIFY(project->OnSaveDocument(path));
        QVERIFY(OpenProjectPath(path));
        auto* back = dynamic_cast<CDataFullElement*>(ProjectDoc()->Element(0));
        QVERIFY(back && back->m_pExtraModel1 && back->m_pExtraModel2);
        CEmpiricalCharOptionsAdvDlg chars;
        chars.m_pElement = back;
        EmpiricalSettings again;
        m_ui->QueueModal([&](QDialog*) {
            again = chars.m_settings;
            return IDCANCEL;
        });
        chars.DoModal();
        QCOMPARE(again.low, low);
        QCOMPARE(again.high, high);
        QCOMPARE(again.intervals, 12);
    }

    // The discrete member: "Display" alone, the 501 model on all distinct
    // values written by Arena; no package gives 50310 and nothing else.
    void discreteRepresentation() {
        auto element = uitest::DataElement({1, 1, 2, 2, 2, 3, 3, 4, 5, 5, 6, 7}, false);
        CEmpiricalSimRepOptionsDiscreteDlg dlg;
        dlg.m_pElement = element.get();
        bool displayOnly = false, noBase = false, opened = false, nothingWithoutPackage = false;
        int owner = -1;
        m_ui->QueueModal([&](QDialog*) {
            displayOnly = dlg.Radio(RepDlg::IDC_DISPLAY)->isChecked() &&
                          !dlg.Radio(RepDlg::IDC_FUNCTION_PLOT) && !dlg.EvaluationsGroup();
            noBase = !dlg.Radio(RepDlg::IDC_HISTOGRAM) && !dlg.RangeGrid() && !dlg.IntervalGrid();
            dlg.SoftwareList()->setCurrentIndex(dlg.SoftwareList()->findText(QStringLiteral("Arena")));
            dlg.SendDlgCommand(IDC_APPLY);
            opened = dlg.m_pTable != nullptr;
            if (dlg.m_pTable) owner = dlg.m_pTable->m_nOwnerCode;
            dlg.m_pTable = nullptr;
            dlg.SoftwareList()->setCurrentIndex(-1);
            dlg.SendDlgCommand(IDC_APPLY);
            nothingWithoutPackage = dlg.m_pTable == nullptr;
            dlg.SendDlgCommand(IDC_DONE);
            return dlg.result();
        });
        dlg.DoModal();
        QVERIFY(displayOnly);
        QVERIFY(noBase);
        QVERIFY(opened);
        QCOMPARE(owner, 308); // the window names its owner, as the other two members' windows do
        QVERIFY(element->m_pExtraModel1);
        QCOMPARE(element->m_pExtraModel1->GetFamilyCode(), int(FamilyCode::EmpiricalDiscrete));
        QVERIFY(nothingWithoutPackage);
        QCOMPARE(m_ui->MessageTexts().back(),
                 QStringLiteral("A simulation software package must be selected."));
    }

    // A continuous representation of 100,000 values is written behind a
    // progress window with Cancel.  Cancel opens no window, shows no message
    // and leaves the dialog's representation as it was; let run, the window
    // opens with the table the package writes for the dialog's model, line
    // for line.  A discrete one of 100,000 values, written in a tenth of a
    // second, opens without a progress window.
    void longRepresentationRunsBehindCancelRoadTen() {
        auto element = uitest::DataElement(EvenlySpaced100000(), true);
        CEmpiricalSimRepOptionsDlg dlg;
        dlg.m_pElement = element.get();
        bool cancelShown = false, pressed = false, noWindowAfterCancel = false, objectKept = false;
        bool runShown = false, opened = false;
        qsizetype messagesBefore = -1, messagesAfterCancel = -1;
        int windowsAfterCancel = -1, code = -1;
        QString shownText, expectedText;
        m_ui->QueueModal([&](QDialog*) {
            ChooseSoftware(dlg, "Crystal Ball");
            const int software = SoftwareAtRow(dlg.SoftwareList()->currentIndex());
            messagesBefore = m_ui->MessageTexts().size();
            {
                ProgressWatch watch(true);
                dlg.SendDlgCommand(IDC_APPLY);
                cancelShown = watch.shown;
                pressed = watch.pressed;
            }
            noWindowAfterCancel = dlg.m_pTable == nullptr;
            objectKept = dlg.m_pRepresentation == nullptr;
            windowsAfterCancel = int(dlg.findChildren<CRepTableDlg*>().size());
            messagesAfterCancel = m_ui->MessageTexts().size();
            {
                ProgressWatch watch(false);
                watch.picture = "empirical-representation-progress.png";
                dlg.SendDlgCommand(IDC_APPLY);
                runShown = watch.shown;
            }
            opened = dlg.m_pTable != nullptr && dlg.m_pRepresentation != nullptr;
            if (dlg.m_pTable) {
                const ReportTable& t = std::as_const(*dlg.m_pTable).Table();
                shownText = QString::fromStdString(
                    RepresentationCopyText(t, ReportBlock{1, 1, t.Rows(), t.Cols()}, true));
            }
            // The same model written by the package without a window.
            if (dlg.m_pEmpiricalModel) {
                std::vector<double> x, p;
                CopyEmpiricalPoints(*dlg.m_pEmpiricalModel, x, p);
                ReportTable expected;
                std::unique_ptr<RepTable> sink;
                std::unique_ptr<uCSimulation> object;
                code = RunEmpiricalRepresentation(
                    software, ModelView(*dlg.m_pEmpiricalModel, x, p),
                    [&]() -> RepTable* {
                        sink = std::make_unique<RepTable>(expected, RepTable::DefaultTexts(50960_sid));
                        return sink.get();
                    },
                    object);
                expectedText = QString::fromStdString(RepresentationCopyText(
                    expected, ReportBlock{1, 1, expected.Rows(), expected.Cols()}, true));
            }
            dlg.SendDlgCommand(IDC_DONE);
            return dlg.result();
        });
        dlg.DoModal();
        QVERIFY(cancelShown);
        QVERIFY(pressed);
        QVERIFY(noWindowAfterCancel);
        QVERIFY(objectKept);
        QCOMPARE(windowsAfterCancel, 0);
        QCOMPARE(messagesAfterCancel, messagesBefore);
        QVERIFY(runShown);
        QVERIFY(opened);
        QTRY_VERIFY(!ProgressShown());
        QCOMPARE(code, int(RepResult::Built));
        QVERIFY(shownText.size() > 100000);
        QVERIFY(shownText == expectedText);

        // The discrete member: no progress window, the window opens.
        std::vector<double> counts(100000);
        std::iota(counts.begin(), counts.end(), 1.0);
        auto discrete = uitest::DataElement(counts, false);
        CEmpiricalSimRepOptionsDiscreteDlg d;
        d.m_pElement = discrete.get();
        bool discreteShown = true, discreteOpened = false;
        m_ui->QueueModal([&](QDialog*) {
            ChooseSoftware(d, "Crystal Ball");
            {
                ProgressWatch watch(false);
                d.SendDlgCommand(IDC_APPLY);
                discreteShown = watch.shown;
            }
            discreteOpened = d.m_pTable != nullptr;
            d.SendDlgCommand(IDC_DONE);
            return d.result();
        });
        d.DoModal();
        QVERIFY(!discreteShown);
        QVERIFY(discreteOpened);
    }

    // The writers step the progress window as they go and hear its Cancel
    // within a stride of points: pressed once the bar has counted two steps
    // of the 25 of a pass (a whole writing makes twice as many and more),
    // the bar counts on only the steps the writer had made before it heard
    // Cancel (a few; more when the machine is busy and the bar lags behind),
    // no window opens, no message is shown and the dialog keeps the
    // representation of its last Apply.
    void cancelAfterStepsStopsTheWritingRoadTen() {
        constexpr int kMostStepsAfter = 20;
        auto element = uitest::DataElement(EvenlySpaced100000(), true);
        CEmpiricalSimRepOptionsDlg dlg;
        dlg.m_pElement = element.get();
        const uCSimulation* first = nullptr;
        const uCSimulation* afterCancel = nullptr;
        bool pressed = false;
        int stepsAfter = -1;
        int windowsBefore = -1, windowsAfter = -1;
        qsizetype messagesBefore = -1, messagesAfter = -1;
        m_ui->QueueModal([&](QDialog*) {
            for (const char* package : {"Crystal Ball", "SIMUL8"}) {
                ChooseSoftware(dlg, package);
                {
                    ProgressWatch watch(false);
                    dlg.SendDlgCommand(IDC_APPLY);
                }
                first = dlg.m_pRepresentation.get();
                windowsBefore = int(dlg.findChildren<CRepTableDlg*>().size());
                messagesBefore = m_ui->MessageTexts().size();
                {
                    ProgressWatch watch(true, 2);
                    dlg.SendDlgCommand(IDC_APPLY);
                    pressed = watch.pressed;
                    stepsAfter = watch.stepsAfter;
                }
                afterCancel = dlg.m_pRepresentation.get();
                windowsAfter = int(dlg.findChildren<CRepTableDlg*>().size());
                messagesAfter = m_ui->MessageTexts().size();
                if (!pressed || stepsAfter > kMostStepsAfter || first != afterCancel ||
                    windowsAfter != windowsBefore)
                    break;
            }
            dlg.SendDlgCommand(IDC_DONE);
            return dlg.result();
        });
        dlg.DoModal();
        QVERIFY(pressed);
        QVERIFY2(stepsAfter >= 0 && stepsAfter <= kMostStepsAfter, std::to_string(stepsAfter).c_str());
        QVERIFY(first != nullptr);
        QVERIFY(afterCancel == first);
        QVERIFY(windowsBefore > 0);
        QCOMPARE(windowsAfter, windowsBefore);
        QCOMPARE(messagesAfter, messagesBefore);
        QTRY_VERIFY(!ProgressShown());
    }

    // The grids' cells are values like any other: Apply takes what they hold
    // (here written into the cells as a user's entry would leave them), and
    // refuses an end inside the data range with the range message.
    void gridCellsAreReadAtApply() {
        auto element = uitest::DataElement({2.0, 3.5, 4.0, 4.5, 5.0, 6.0, 6.5, 7.0, 8.0, 9.0}, true);
        CEmpiricalCharOptionsAdvDlg dlg;
        dlg.m_pElement = element.get();
        EmpiricalSettings applied, refused;
        bool refusedOpensNothing = false;
        QStringList buttonFaults;
        m_ui->QueueModal([&](QDialog*) {
            dlg.Radio(Dlg::IDC_HISTOGRAM)->click();
            // The buttons that ask for the count and the range's ends say so, whole.
            for (const auto& [grid, row, col] :
                 {std::tuple{dlg.IntervalGrid(), 2, 4},
                  std::tuple{dlg.RangeGrid(), int(CEmpiricalOptionsDlg::kLowRow), 6},
                  std::tuple{dlg.RangeGrid(), int(CEmpiricalOptionsDlg::kHighRow), 6}}) {
                if (grid->CellText(row, col) != QStringLiteral("...") || !grid->IsCellButton(row, col))
                    buttonFaults << QStringLiteral("row %1 col %2 reads \"%3\"")
                                        .arg(row)
                                        .arg(col)
                                        .arg(grid->CellText(row, col));
                buttonFaults << uitest::CutCellTexts(*grid);
            }
            dlg.RangeGrid()->SetCellText(CEmpiricalOptionsDlg::kLowRow, 3, QStringLiteral("1"));
            dlg.RangeGrid()->SetCellText(CEmpiricalOptionsDlg::kHighRow, 3, QStringLiteral("10"));
            for (int row : {CEmpiricalOptionsDlg::kLowRow, CEmpiricalOptionsDlg::kHighRow})
                for (int col : {4, 5})
                    dlg.RangeGrid()->SetCellText(row, col, QStringLiteral(" "));
            dlg.IntervalGrid()->SetCellText(2, 3, QStringLiteral("9"));
            dlg.SendDlgCommand(IDC_APPLY);
            applied = dlg.m_settings;
            dlg.m_pChart = nullptr;
            dlg.RangeGrid()->SetCellText(CEmpiricalOptionsDlg::kLowRow, 3, QStringLiteral("2.5"));
            dlg.SendDlgCommand(IDC_APPLY);
            refused = dlg.m_settings;
            refusedOpensNothing = dlg.m_pChart == nullptr;
            dlg.SendDlgCommand(IDC_DONE);
            return dlg.result();
        });
        dlg.DoModal();
        QVERIFY2(buttonFaults.isEmpty(), qPrintable(buttonFaults.join(QLatin1Char('\n'))));
        QCOMPARE(applied.low, 1.0);
        QCOMPARE(applied.high, 10.0);
        QCOMPARE(applied.intervals, 9);
        QVERIFY(refusedOpensNothing);
        QCOMPARE(refused.low, 1.0);
        QCOMPARE(m_ui->MessageTexts().size(), 1);
        auto* m2 = dynamic_cast<uCF_Empirical*>(element->m_pExtraModel2.get());
        QVERIFY(m2);
        QVERIFY(!m2->PointsBuilt()); // Done freed the points
    }
};

int main(int argc, char** argv) {
    CKvanApp app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    TestEmpiricalChar t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_empiricalchar.moc"
