// The equal-width chi-square test as a user runs it.  From the data-analysis
// window on examples/discoveries.kvd with a Poisson and a negative binomial
// model: the goodness-of-fit dialog of discrete data, the configuration
// (intervals <= 1, 2-3, 4-5, 6-7, >= 8 entered through its buttons), the
// cells with their counts, a merge, Copy, Print, OK, Accept and the table; the
// accepted grouping shown again at the next Apply, and Cancel leaving it as
// it was; the Standard dialog's table.  Then the equal-width radio of the
// continuous Advanced dialog, and the refusals that open no window.  The
// counts, the statistics and their levels are SciPy's
// (tests/fitting/data/ew_oracles.py).  With KV_SCREENSHOT_DIR set it saves
// pictures of the configuration, the cells with a "#" row and the table.

#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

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
#include "fitting/ChiSquareCells.h"
#include "fitting/ui/ComparisonDialogs.h"
#include "fitting/ui/EqualWidthChiSquareDlgs.h"
#include "fitting/ui/FittingDialogs.h"
#include "fitting/ui/GoodnessOfFitDlgs.h"
#include "output/ui/EnterValueDlg.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/TableDlg.h"
#include "output/ui/TablePrintMarginsDlg.h"
#include "platform/ui/ScriptedUiServices.h"
#include "tests/support/DataRoadFixture.h"
#include "tests/support/SpecifiedModels.h"
#include "tests/support/UiTestKit.h"

using namespace kv;

namespace {

using Config = CEqualWidthChiSquareConfigDlg;
using Cells = CChiSquareCellsDlg;

using testmodels::MakeModel;
using uitest::Click;
using uitest::QueueIntegerEntry;

// A button is found by its object name, which is its command id written in decimal. An id the
// dialog has no button for gives false, the same answer as a disabled button.
bool Enabled(QWidget* dlg, int id) {
    auto* b = dlg->findChild<QAbstractButton*>(QString::number(id));
    return b && b->isEnabled();
}

// Row and column count from 1, as in the loops below that read a grid up to Rows().
QString Cell(const GridCtrl* g, int row, int col) {
    return g->CellText(row, col);
}

// Columns 1, 2, 5, 6 and 9 of the cell rows: contents, endpoint, O, E's
// mantissa and the small-count mark.
QStringList CellRows(const GridCtrl* g) {
    // Gives one string per cell with its five fields joined by bars, so a whole grid compares as a
    // list. Cell 4 of the Poisson example reads "4: 4..4|7|10   |8.01213|": the count keeps its
    // trailing blanks, and the last field is empty when the cell has no mark.
    QStringList out;
    for (int r = Cells::kFirstCellRow; r <= g->Rows(); ++r)
        out << QStringList{Cell(g, r, 1), Cell(g, r, 2), Cell(g, r, 5), Cell(g, r, 6), Cell(g, r, 9)}.join(
            u'|');
    return out;
}

} // namespace

// Every dialog here is modal, so a test scripts it in advance: QueueModal stores a handler, and
// the click or call that opens the dialog then runs it. A handler must therefore be queued before
// the step that opens its dialog, and nested dialogs are queued from inside the handler of the one
// that opens them. Each handler first casts to the dialog class it expects and cancels on another
// one; flags such as ran show afterwards that the expected dialog did come up.
class TestEqualWidth : public QObject, uitest::DataRoadFixture {
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around every test function and every data row, so queued
    // answers and collected messages do not carry over. The application itself is not started
    // here; only the test that needs the data window starts it.
    void init() { m_ui = std::make_unique<ScriptedUiServices>(); }
    void cleanup() { m_ui.reset(); }

    // One long run through a single goodness-of-fit dialog: a first Apply that merges cells and is
    // accepted, then a second that is cancelled, followed by a new dialog in Standard mode. The
    // later parts rely on the values and the grouping that the first Apply left behind.
    void equalWidthFromTheDataWindow() {
        QVERIFY(StartApplication());
        // The guard stops the application on every way out, also when a failed QVERIFY returns
        // early, and it runs before cleanup() releases m_ui.
        const auto done = qScopeGuard([this] { StopApplication(); });

        // The counts stay integer valued.
        const auto [element, data, form] =
            OpenExample(QStringLiteral("Discoveries"), "discoveries.kvd", Values::Integer);
        QVERIFY(form);
        m_ui->ClearCalls();
        uCSample& sample = *element->m_pSample;
        QCOMPARE(sample.m_nCount, 100);
        // Zero marks the data as discrete, and the handler below accepts only the discrete
        // Advanced dialog.
        QCOMPARE(sample.m_bContinuous, 0);
        QVERIFY(form->OnCommand(cmd::ModeAdvanced));
        uitest::AddRankedModels(*element, {FamilyCode::Poisson, FamilyCode::NegativeBinomial});
        QCOMPARE(element->m_nChildCount, 2);
        // The position of the Poisson model is looked up by family code, so the test does not
        // depend on the order in which the two models stand in the element. The same index serves
        // as the combo's row, here and in Standard mode.
        int poisson = -1;
        for (int i = 0; i < 2; ++i)
            if (element->m_children[size_t(i)]->GetFamilyCode() == FamilyCode::Poisson) poisson = i;
        QVERIFY(poisson >= 0);
        // The models were put directly into the element, so the views are told of the change
        // before the page is shown and its button is expected to be enabled.
        data->UpdateAllViews(nullptr, DataHint::ModelsChanged);
        form->ShowPage(DataPage::Comparisons);
        auto* gof = form->ControlAs<QPushButton>(DataCtl::GofTests);
        QVERIFY(gof && gof->isEnabled());

        // A QPointer turns null when its window is deleted, which lets the end of the test see
        // that closing the dialog also removed its table.
        QPointer<CTableDlg> table;
        CChiSquareCellRec kept;
        bool ran = false;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CGoodnessOfFitOptionsAdvDiscreteDlg*>(d);
            if (!dlg) return IDCANCEL;
            ran = true;
            // The checks sit in a lambda of their own because QCOMPARE and QVERIFY leave the
            // enclosing function with a plain return, which a handler that must return a result
            // code cannot use. A failed check thus ends only this inner lambda, and the Done click
            // after it still closes the dialog. The nested handlers follow the same pattern.
            [&] {
                QCOMPARE(dlg->TemplateId(), 473);
                QCOMPARE(dlg->HelpTopic(), 3235);
                // No radio is clicked before Apply, so the equal-width result further down depends
                // on this one being checked when the dialog opens.
                QVERIFY(dlg->findChild<QRadioButton*>(QStringLiteral("1759"))->isChecked());
                QCOMPARE(dlg->ModelCombo()->count(), 2);
                dlg->ModelCombo()->setCurrentIndex(poisson);

                // First Apply: the configuration, f = 1, w = 2, k = 5 entered
                // through its buttons; the cells; cells 4 and 5 merged.
                QStringList before, after, copied;
                QString lost;
                m_ui->QueueModal([&](QDialog* c) {
                    auto* config = dynamic_cast<Config*>(c);
                    if (!config) return IDCANCEL;
                    [&] {
                        GridCtrl* g = config->Grid();
                        QCOMPARE(Cell(g, 2, 2), QStringLiteral("Data ranges from  "));
                        // The data run from 0 to 12. The two rows after them hold 0 and infinity,
                        // the range of a Poisson variable.
                        QCOMPARE(Cell(g, 2, 3), QStringLiteral("0"));
                        QCOMPARE(Cell(g, 3, 3), QStringLiteral("12"));
                        QCOMPARE(Cell(g, 4, 3), QStringLiteral("0"));
                        QCOMPARE(Cell(g, 5, 3), QStringLiteral("infinity"));
                        // Each EditRow call opens an entry dialog at once, so its answer has to be
                        // queued just before it.
                        QueueIntegerEntry(*m_ui, QStringLiteral("1"));
                        QVERIFY(config->EditRow(Config::RowFirst));
                        QueueIntegerEntry(*m_ui, QStringLiteral("2"));
                        QVERIFY(config->EditRow(Config::RowWidth));
                        QueueIntegerEntry(*m_ui, QStringLiteral("5"));
                        QVERIFY(config->EditRow(Config::RowIntervals));
                        QCOMPARE(Cell(g, Config::RowFirst, 3), QStringLiteral("1"));
                        QCOMPARE(Cell(g, Config::RowWidth, 3), QStringLiteral("2"));
                        QCOMPARE(Cell(g, Config::RowIntervals, 3), QStringLiteral("5"));
                        // The last interval of integer data starts one above the last finite
                        // endpoint. With f = 1, w = 2 and k = 5 the finite endpoints are 1, 3, 5
                        // and 7, that is f + (k - 2) x w = 7 for the last, so the open interval
                        // begins at 8.
                        QCOMPARE(Cell(g, Config::RowLast, 3), QStringLiteral("8"));
                        QCOMPARE(Cell(g, Config::RowLost, 3), QStringLiteral("0"));
                        uitest::SaveDialogPicture(*config, "ew-configuration.png");
                        m_ui->QueueModal([&](QDialog* cd) {
                            auto* cells = dynamic_cast<Cells*>(cd);
                            if (!cells) return IDCANCEL;
                            [&] {
                                // Read before the merge, since the same grid is rewritten by it.
                                before = CellRows(cells->Grid());
                                // With every interval still a cell of its own there is nothing to
                                // undo or to separate, so only Merge is offered.
                                QVERIFY(!Enabled(cells, Cells::IDC_UNDO_ALL));
                                QVERIFY(!Enabled(cells, Cells::IDC_SEPARATE));
                                QVERIFY(Enabled(cells, Cells::IDC_MERGE));
                                uitest::SaveDialogPicture(*cells, "ew-cells.png");
                                cells->Grid()->SetActiveCell(Cells::kFirstCellRow + 3, 1); // cell 4
                                // The selection counts cells from 0 while the grid's labels count
                                // from 1: the fourth cell row is cell 4 and has index 3.
                                QCOMPARE(cells->m_grouping.selected, 3);
                                // Merge joins the selected cell with the one after it: 4 and 5
                                // become "4..5", with 10 + 4 = 14 observed and 8.01213 + 1.42125 =
                                // 9.43338 expected. That lifts the cell above 5, so its "#" goes
                                // away.
                                Click(cells, Cells::IDC_MERGE);
                                QVERIFY(m_ui->MessageTexts().isEmpty());
                                after = CellRows(cells->Grid());
                                QVERIFY(Enabled(cells, Cells::IDC_UNDO_ALL));
                                QVERIFY(Enabled(cells, Cells::IDC_SEPARATE));
                                QVERIFY(!Enabled(cells, Cells::IDC_MERGE)); // the last cell
                                Click(cells, Cells::IDC_COPY);
                                copied = m_ui->ClipboardText().split(u'\n');
                                // Print: the margins in inches become twips;
                                // the printer choice declined prints nothing.
                                m_ui->QueueModal([](QDialog* p) {
                                    auto* margins = dynamic_cast<CTablePrintMarginsDlg*>(p);
                                    if (!margins) return IDCANCEL;
                                    margins->m_left = 0.5;
                                    margins->SendDlgCommand(IDOK);
                                    return margins->result();
                                });
                                m_ui->QueuePrinterChoice(false);
                                Click(cells, Cells::IDC_PRINT);
                                // A twip is 1/1440 inch, so the 0.5 entered for the left margin
                                // gives 720. The top margin was not changed and stays at one inch,
                                // 1440.
                                QCOMPARE(cells->Grid()->PrintMarginLeft(), 720);
                                QCOMPARE(cells->Grid()->PrintMarginTop(), 1440);
                                // Printing must leave the window as it was: the grid still selects
                                // whole rows and the merged cell is still the current one.
                                QVERIFY(cells->Grid()->RowSelection());
                                QCOMPARE(cells->m_grouping.selected, 3);
                                QVERIFY(m_ui->MessageTexts().isEmpty());
                            }();
                            Click(cells, IDOK);
                            return cells->result();
                        });
                        Click(config, Config::IDC_VIEW_CELLS);
                        // Read only after the cells window has closed with OK, because the
                        // configuration shows the merge once it is accepted. Five intervals in
                        // four cells lose one degree of freedom.
                        lost = Cell(g, Config::RowLost, 3);
                    }();
                    // Accepting the configuration completes the Apply: the table opens, and the
                    // sample takes over f, w and k, as checked below.
                    Click(config, IDOK);
                    return config->result();
                });
                Click(dlg, IDC_APPLY);
                QVERIFY2(m_ui->MessageTexts().isEmpty(), qPrintable(m_ui->MessageTexts().join(u'|')));
                // Intervals, counts and SciPy's expected counts (five decimals); "#" below 5.
                // The fields of the rows: the expected counts in every digit,
                // matching SciPy's to its five decimals.
                const auto fields = [](const QStringList& rows) { return rows.join(u'|').split(u'|'); };
                // The observed counts add up to the sample's 100 values: 21 + 46 + 19 + 10 + 4.
                const QStringList scipyBefore = uitest::Texts(
                    {"1: 1..1|1|21   |18.47017|", "2: 2..2|3|46   |44.01382|", "3: 3..3|5|19   |28.08262|",
                     "4: 4..4|7|10   |8.01213|", "5: 5..5|infinity|4   |1.42125|#"});
                const QStringList scipyAfter =
                    uitest::Texts({"1: 1..1|1|21   |18.47017|", "2: 2..2|3|46   |44.01382|",
                                   "3: 3..3|5|19   |28.08262|", "4: 4..5|infinity|14   |9.43338|"});
                QVERIFY2(uitest::MismatchedNumberTexts(fields(before), fields(scipyBefore)).isEmpty(),
                         qPrintable(before.join(u'\n')));
                QVERIFY2(uitest::MismatchedNumberTexts(fields(after), fields(scipyAfter)).isEmpty(),
                         qPrintable(after.join(u'\n')));
                // Copy: the headings and the cells, tab-separated, numbers
                // as a spreadsheet reads them (the count without its blanks).
                QCOMPARE(copied.size(), 6);
                QVERIFY(copied[0].startsWith(QStringLiteral("Cell Structure\t")));
                QVERIFY(copied[5].startsWith(QStringLiteral("4: 4..5\tinfinity\t\t\t14\t")));
                QVERIFY2(
                    uitest::MismatchedNumberTexts({copied[5].split(u'\t')[5]}, {QStringLiteral("9.43338")})
                        .isEmpty(),
                    qPrintable(copied[5]));
                QCOMPARE(lost, QStringLiteral("1"));

                // The table: grouped statistic and levels as SciPy gives them.
                table = dlg->m_pTable;
                QVERIFY(table);
                QCOMPARE(table->windowTitle(), QStringLiteral("Equal-Width Chi-Square Test"));
                QCOMPARE(table->m_nHelpId, 3243);
                QCOMPARE(table->m_nOwnerCode, int(OwnerCode::GofTestsAdvancedDiscrete));
                QCOMPARE(dlg->m_nResultKind, int(GofTest::EqualWidth));
                // Going through a const reference makes sure that the const Table() is called and
                // the report is only read.
                const ReportTable& t = std::as_const(*table).Table();
                QCOMPARE(QStr(t.Text(5, 6)), QStringLiteral("1"));
                QCOMPARE(QStr(t.Text(6, 6)), QStringLiteral("2"));
                QVERIFY(QStr(t.Text(6, 3)).contains(QStringLiteral("values per interval")));
                // Cells over intervals: four cells are left of the five intervals after the merge.
                QCOMPARE(QStr(t.Text(7, 6)), QStringLiteral("4/5"));
                QCOMPARE(t.Cell(9, 6).number, 0.0);
                // The sum of (O - E)^2 / E over the four cells: about 0.347 + 0.090 + 2.938 +
                // 2.211 = 5.584. The ungrouped cells would give 8.546, which is the value Standard
                // mode shows later.
                QVERIFY(std::abs(t.Cell(10, 6).number - 5.584339943502782) < 1e-6);
                // Two rows bound the level, since the Poisson mean was estimated from the data: 4
                // - 1 - 1 = 2 degrees of freedom when the estimate is counted and 4 - 1 = 3 when
                // it is not. For 2 degrees the level is exp(-5.584 / 2), about 0.061.
                QCOMPARE(QStr(t.Text(18, 3)), QStringLiteral("2"));
                QCOMPARE(QStr(t.Text(20, 3)), QStringLiteral("3"));
                QVERIFY(std::abs(t.Cell(18, 4).number - 0.061) < 5e-4);
                QVERIFY(std::abs(t.Cell(20, 4).number - 0.134) < 5e-4);
                // Later dialogs propose these three values, so Standard mode below starts from
                // them without any entry.
                QCOMPARE(sample.m_ewChiSquareFirst, 1.0);
                QCOMPARE(sample.m_ewChiSquareWidth, 2.0);
                QCOMPARE(sample.m_ewChiSquareIntervals, 5);
                table->resize(820, 520);
                uitest::GrabWindow(*table, "ew-table.png");
                // A copy by value, because the next Apply works on the dialog's own record and the
                // comparison needs the state from before it.
                kept = *dlg->m_equalWidth.Record();

                // Second Apply, same model: the accepted grouping is shown;
                // a Separate cancelled and the configuration cancelled leave
                // the record as it was, and no window opens.
                QStringList reopened, config2;
                m_ui->QueueModal([&](QDialog* c) {
                    auto* config = dynamic_cast<Config*>(c);
                    if (!config) return IDCANCEL;
                    // Runs over the five rows from the first endpoint to the lost degrees of
                    // freedom, which gives "1", "2", "5", "8" and "1" when the accepted grouping
                    // is shown again.
                    for (int r = Config::RowFirst; r <= Config::RowLost; ++r)
                        config2 << Cell(config->Grid(), r, 3);
                    m_ui->QueueModal([&](QDialog* cd) {
                        auto* cells = dynamic_cast<Cells*>(cd);
                        if (!cells) return IDCANCEL;
                        reopened = CellRows(cells->Grid());
                        cells->Grid()->SetActiveCell(Cells::kFirstCellRow + 3, 1);
                        // Separating the merged cell changes the grouping in the open window only.
                        // The Cancel after it has to drop that change, and the second Cancel has
                        // to drop the configuration as a whole.
                        Click(cells, Cells::IDC_SEPARATE);
                        Click(cells, IDCANCEL);
                        return cells->result();
                    });
                    Click(config, Config::IDC_VIEW_CELLS);
                    Click(config, IDCANCEL);
                    return config->result();
                });
                Click(dlg, IDC_APPLY);
                QCOMPARE(config2, uitest::Texts({"1", "2", "5", "8", "1"}));
                QCOMPARE(reopened, after);
                const CChiSquareCellRec& now = *dlg->m_equalWidth.Record();
                // Still four cells with the same group ends: neither the separation nor the
                // renewed configuration reached the record.
                QCOMPARE(now.m_cells, 4);
                QCOMPARE(now.m_computed, 1);
                QVERIFY(now.m_groupEnd == kept.m_groupEnd);
                // The cancelled Apply neither replaces the table of the first one nor adds a
                // second window beside it.
                QCOMPARE(dlg->m_pTable, table);
                QCOMPARE(dlg->ResultWindows().size(), size_t(1));
            }();
            Click(dlg, IDC_DONE);
            return dlg->result();
        });
        // The dialogs scripted above all run within this click, so the results can be checked on
        // the next line.
        gof->click();
        QVERIFY(ran);
        // An answer left in the queue would mean that some dialog expected above did not open.
        QCOMPARE(m_ui->PendingAnswers(), size_t(0));
        QVERIFY(!table);

        // Standard mode: the data set's f, w and k are proposed; Accept at
        // once: five cells, one degrees-of-freedom row.
        QVERIFY(form->OnCommand(cmd::ModeStandard));
        bool standardRan = false;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CGoodnessOfFitOptionsDiscreteDlg*>(d);
            if (!dlg) return IDCANCEL;
            standardRan = true;
            [&] {
                QCOMPARE(dlg->HelpTopic(), 3237);
                dlg->ModelCombo()->setCurrentIndex(poisson);
                m_ui->QueueModal([&](QDialog* c) {
                    auto* config = dynamic_cast<Config*>(c);
                    if (!config) return IDCANCEL;
                    // Accepted without a look at the cells, so nothing is merged: the grouping of
                    // the Advanced dialog is not carried over, only f, w and k are.
                    Click(config, IDOK);
                    return config->result();
                });
                Click(dlg, IDC_APPLY);
                QVERIFY(dlg->m_pTable);
                QCOMPARE(dlg->m_pTable->m_nOwnerCode, int(OwnerCode::GofTestsDiscrete));
                QCOMPARE(dlg->m_pTable->m_nHelpId, 3240);
                const ReportTable& t = std::as_const(*dlg->m_pTable).Table();
                QCOMPARE(QStr(t.Text(7, 6)), QStringLiteral("5/5"));
                // Cell 5 expects 1.42125, the one expected count below 5. In the grouped table
                // above this entry was 0.
                QCOMPARE(t.Cell(9, 6).number, 1.0);
                QVERIFY(std::abs(t.Cell(10, 6).number - 8.545823028791293) < 1e-6);
                // Five cells less one. The level of 8.546 with 4 degrees of freedom is about
                // 0.074.
                QCOMPARE(QStr(t.Text(18, 3)), QStringLiteral("4"));
                QVERIFY(std::abs(t.Cell(18, 4).number - 0.074) < 5e-4);
            }();
            Click(dlg, IDC_DONE);
            return dlg->result();
        });
        gof->click();
        QVERIFY(standardRan);
    }

    // The continuous Advanced dialog's equal-width radio: the interval grid
    // hides, Apply configures and opens the equal-width table.
    void equalWidthRadioOfTheContinuousDialog() {
        // The activity is run directly on an element, with no data window. The registry finds the
        // dialog by activity, so the dialogs have to be registered first.
        ActivityRegistry registry;
        RegisterComparisonDialogs(registry);
        auto e = uitest::DataElement(testdata::ExampleValues("faithful-eruptions.kvd", 150), true);
        // The parameters are given as numbers but carry the maximum-likelihood status, so the
        // statistic below depends on no fitting step.
        e->AddModel(
            MakeModel(FamilyCode::Normal, {kStatusML, kStatusML}, {3.4565399999999999, 1.1870274281020918}));
        // Set beforehand so that the configuration opens with these values and can be accepted
        // unchanged.
        e->m_pSample->m_ewChiSquareFirst = 2.0;
        e->m_pSample->m_ewChiSquareWidth = 0.5;
        e->m_pSample->m_ewChiSquareIntervals = 8;
        bool ran = false;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CGoodnessOfFitOptionsAdvDlg*>(d);
            if (!dlg) return IDCANCEL;
            ran = true;
            [&] {
                Click(dlg, CGoodnessOfFitDlgBase::IDC_EW);
                QVERIFY(dlg->findChild<QRadioButton*>(QStringLiteral("1110"))->isChecked());
                QVERIFY(!dlg->IntervalGrid()->isVisibleTo(dlg));
                QVERIFY(dlg->ModelCombo()->isEnabled());
                m_ui->QueueModal([&](QDialog* c) {
                    auto* config = dynamic_cast<Config*>(c);
                    if (!config) return IDCANCEL;
                    [&] {
                        QCOMPARE(Cell(config->Grid(), Config::RowFirst, 3), QStringLiteral("2.00000"));
                        // For real-valued data the last interval starts at the last finite
                        // endpoint itself: 2.0 + (8 - 2) x 0.5 = 5.0, with no step of one as for
                        // integers.
                        QCOMPARE(Cell(config->Grid(), Config::RowLast, 3), QStringLiteral("5.00000"));
                    }();
                    Click(config, IDOK);
                    return config->result();
                });
                Click(dlg, IDC_APPLY);
                QVERIFY2(m_ui->MessageTexts().isEmpty(), qPrintable(m_ui->MessageTexts().join(u'|')));
                QVERIFY(dlg->m_pTable);
                QCOMPARE(dlg->m_pTable->windowTitle(), QStringLiteral("Equal-Width Chi-Square Test"));
                QCOMPARE(dlg->m_pTable->m_nHelpId, 3221);
                QCOMPARE(dlg->m_nResultKind, int(GofTest::EqualWidth));
                const ReportTable& t = std::as_const(*dlg->m_pTable).Table();
                QCOMPARE(QStr(t.Text(7, 6)), QStringLiteral("8/8"));
                QVERIFY(std::abs(t.Cell(10, 6).number - 118.76431211618534) < 1e-6);
            }();
            Click(dlg, IDC_DONE);
            return dlg->result();
        });
        ActivityOutcome outcome;
        // The element stays owned by the test; the activity gets a plain pointer, and e outlives
        // the call.
        QVERIFY(registry.Run(Activity::GOF_TESTS_ADVANCED, {e.get(), nullptr}, &outcome));
        QVERIFY(ran);
    }

    // The configuration of data near 90,000: the data range and the end
    // points read whole ("90,453.95500", "89,715.00000"), also after an end
    // point typed wider still.
    void configTextsReadWhole() {
        // Forty evenly spaced values. The last, i = 39, is the maximum 90,453.955, whose text is
        // among those that must fit its column.
        std::vector<double> v;
        for (int i = 0; i < 40; ++i)
            v.push_back(89715.0 + i * (90453.955 - 89715.0) / 39);
        uCSample s(v.data(), int(v.size()));
        s.m_bContinuous = 1;
        s.m_ewChiSquareFirst = 89715.0;
        s.m_ewChiSquareWidth = 92.5;
        s.m_ewChiSquareIntervals = 8;
        auto normal = MakeModel(FamilyCode::Normal, {kStatusML, kStatusML}, {90084.5, 215.0});
        CChiSquareCellRec rec;
        Config dlg;
        // The dialog works on pointers to the record, the model and the sample, which are set
        // before Create. All three are declared ahead of the dialog or apart from it on this
        // stack, so they outlive it.
        dlg.m_pCellRec = &rec;
        dlg.m_pModel = normal.get();
        dlg.m_pSample = &s;
        dlg.Create(nullptr);
        // Text widths and column widths are compared only once the window is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QStringList shown;
        for (int r = 1; r <= dlg.Grid()->Rows(); ++r)
            shown << Cell(dlg.Grid(), r, 3);
        QVERIFY2(shown.contains(QStringLiteral("90,453.95500")), qPrintable(shown.join(u'|')));
        QVERIFY2(shown.contains(QStringLiteral("89,715.00000")), qPrintable(shown.join(u'|')));
        QStringList cut = uitest::CutCellTexts(*dlg.Grid());
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
        // Written straight into the record, past the entry dialog. The minus sign makes the text
        // one character longer than "89,715.00000", and UpdateData(false) brings the value from
        // the record to the grid.
        rec.m_first = -89714.123456;
        dlg.UpdateData(false);
        cut = uitest::CutCellTexts(*dlg.Grid());
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
        // The dialog grows with its grid.
        QTRY_VERIFY(dlg.Grid()->mapTo(&dlg, QPoint(dlg.Grid()->width(), 0)).x() <= dlg.width());
        dlg.DestroyWindow();
    }

    // Cells of large end points: every number of the cells window reads
    // whole, also after a merge and a separation.
    void cellTextsReadWhole() {
        CChiSquareCellRec rec;
        // Starts without any merging: three intervals in three cells, with each group ending at
        // its own interval.
        rec.m_intervals = rec.m_cells = rec.m_minIntervals = 3;
        rec.m_groupEnd = {0, 1, 2};
        // The end points grow from four to six digits before the point, so the widest text is in
        // the last row. The last expected count, 4.12655, is below 5.
        const double ends[] = {1250.0, 3235.0, 123456.78901}, observed[] = {6, 31, 3},
                     expected[] = {5.75, 30.12345, 4.12655};
        for (size_t i = 0; i < 3; ++i) {
            rec.m_endpoints[i] = ends[i];
            rec.m_observed[i] = observed[i];
            rec.m_expected[i] = expected[i];
        }
        rec.m_computed = 1;
        Cells dlg;
        dlg.m_pCellRec = &rec;
        dlg.m_bContinuous = 1;
        dlg.Create(nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QCOMPARE(Cell(dlg.Grid(), Cells::kFirstCellRow + 1, 2), QStringLiteral("3,235.00000"));
        // Step 0 checks the grid as it opened, then come the merge and the separation. The order
        // matters, since there is nothing to separate until a merge has been made.
        for (const int step : {0, int(Cells::IDC_MERGE), int(Cells::IDC_SEPARATE)}) {
            if (step) Click(&dlg, step);
            const QStringList cut = uitest::CutCellTexts(*dlg.Grid());
            QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
        }
        dlg.DestroyWindow();
    }

    // Apply refused, no window: a cell that expects nothing but holds
    // observations (a Poisson model of mean 1e-9 on counts up to 3), and a
    // model whose range begins above every interval a histogram offers.
    void refusalsOpenNoWindow_data() {
        QTest::addColumn<bool>("discrete");
        QTest::addColumn<QString>("message");
        // The expected texts come from the functions that supply the messages, so their wording is
        // not repeated here.
        QTest::newRow("invalid grouping") << true << QStr(InvalidCellGrouping());
        QTest::newRow("no proposal") << false << QStr(NoEqualWidthProposal());
    }
    void refusalsOpenNoWindow() {
        QFETCH(bool, discrete);
        QFETCH(QString, message);
        ActivityRegistry registry;
        RegisterComparisonDialogs(registry);
        std::unique_ptr<CDataFullElement> e;
        if (discrete) {
            // With f = 0, w = 1 and k = 4 the cells are 0, 1, 2 and 3 or more, holding 3, 1, 1 and
            // 1 of the six counts. At a mean of 1e-9 the second cell expects about 6e-9, and those
            // after it far less.
            e = uitest::DataElement({0, 0, 0, 1, 2, 3}, false);
            e->AddModel(MakeModel(FamilyCode::Poisson, {kStatusKnown}, {1e-9}));
            e->m_pSample->m_ewChiSquareFirst = 0;
            e->m_pSample->m_ewChiSquareWidth = 1;
            e->m_pSample->m_ewChiSquareIntervals = 4;
        } else {
            // The data end at 10 while the model's range begins at 100, so no interval proposed
            // for the data can reach it.
            e = uitest::DataElement({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, true);
            e->AddModel(MakeModel(FamilyCode::Exponential, {kStatusKnown, kStatusKnown}, {100.0, 2.0}));
        }
        bool ran = false, configured = false;
        m_ui->QueueModal([&](QDialog* d) {
            // Both dialogs share this base class, so one handler serves both data rows.
            auto* dlg = qobject_cast<CElementOptionsDlg*>(d);
            if (!dlg) return IDCANCEL;
            ran = true;
            // Only the continuous dialog has to be switched to the equal-width test; the discrete
            // one opens with it chosen.
            if (auto* adv = dynamic_cast<CGoodnessOfFitOptionsAdvDlg*>(d))
                Click(adv, CGoodnessOfFitDlgBase::IDC_EW);
            // The discrete case is refused after the configuration was accepted, the continuous
            // one before it opens. An answer queued for the continuous case would stay unused and
            // fail the check for pending answers.
            if (discrete)
                m_ui->QueueModal([&](QDialog* c) {
                    configured = true;
                    auto* config = dynamic_cast<Config*>(c);
                    if (!config) return IDCANCEL;
                    Click(config, IDOK);
                    return config->result();
                });
            Click(dlg, IDC_APPLY);
            [&] {
                // Exactly one message is expected, and no result window beside it.
                QCOMPARE(m_ui->MessageTexts(), QStringList{message});
                QVERIFY(dlg->ResultWindows().empty());
                QVERIFY(!dlg->m_pTable);
            }();
            Click(dlg, IDC_DONE);
            return dlg->result();
        });
        ActivityOutcome outcome;
        QVERIFY(registry.Run(discrete ? Activity::GOF_TESTS_ADVANCED_DISCRETE : Activity::GOF_TESTS_ADVANCED,
                             {e.get(), nullptr}, &outcome));
        QVERIFY(ran);
        // Confirms at which point each refusal came: the configuration opened for the discrete row
        // and not for the other.
        QCOMPARE(configured, discrete);
        QCOMPARE(m_ui->PendingAnswers(), size_t(0));
    }
};

// Written out because the tests need the program's own application class. Without the setting
// below, closing the last window of one test could make the application quit while others still
// have to run.
int main(int argc, char** argv) {
    CKvanApp app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    TestEqualWidth t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_equalwidth.moc"
