// The goodness-of-fit road as a user walks it: a data-analysis element with
// R's faithful$eruptions from examples/, automated fitting, the
// "Goodness-of-Fit Tests ..." button of the Comparisons page, two
// Anderson-Darling Applies (two windows, the cached A² used as it is), the
// equal-probable test refused for a two-parameter model at k = 3, the
// comparison over "selected" models with none selected, a comparison over all
// models, and Done closing every window the dialog opened.  With
// KV_SCREENSHOT_DIR set it also saves pictures of the dialog and its tables.

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include "app/DataAnalysisRules.h"
#include "app/ProjectElement.h"
#include "app/ui/App.h"
#include "app/ui/CommandIds.h"
#include "app/ui/DataFullDoc.h"
#include "app/ui/DataFullForm.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ProjectDoc.h"
#include "core/AutoFit.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "datatools/ui/DataToolDialogs.h"
#include "fitting/GoodnessOfFit.h"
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

namespace {

void Shoot(QWidget* w, const char* name) {
    const QByteArray dir = qgetenv("KV_SCREENSHOT_DIR");
    if (dir.isEmpty() || !w) return;
    w->show();
    w->raise();
    QTest::qWait(200);
    QVERIFY(w->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QLatin1String(name))));
}

int EstimatedCount(const uCModel& m) {
    int e = 0, nonML = 0;
    CountEstimatedParameters(m, &e, &nonML);
    return e;
}

using uitest::Click;

} // namespace

class TestGofRoad : public QObject, uitest::DataRoadFixture {
    Q_OBJECT

private slots:
    void init() { QVERIFY(StartApplication()); }
    void cleanup() { StopApplication(); }

    void testsFromTheComparisonsPage() {
        const auto [element, data, form] = OpenExample(QStringLiteral("Eruptions"), "faithful-eruptions.kvd");
        QVERIFY(form);
        QCOMPARE(element->m_pSample->m_nCount, 272);
        QCOMPARE(element->m_pSample->m_epChiSquareIntervals, -1);

        // Automated fitting in Advanced mode.
        QVERIFY(FitAutomatically(form));
        QVERIFY2(m_ui->MessageTexts().isEmpty(), qPrintable(m_ui->MessageTexts().join(QLatin1Char('|'))));
        QCOMPARE(form->m_nPage, DataPage::Comparisons);
        const int models = element->m_nChildCount;
        QVERIFY(models >= 3);
        // A model with two estimated parameters for the refused chi-square test.
        int twoParameter = -1;
        for (int i = 0; i < models && twoParameter < 0; ++i)
            if (EstimatedCount(*element->m_children[size_t(i)]) == 2) twoParameter = i;
        QVERIFY(twoParameter >= 0);

        QPointer<CTableDlg> first, second, comparison;
        QPointer<CGoodnessOfFitOptionsAdvDlg> seen;
        bool ran = false;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CGoodnessOfFitOptionsAdvDlg*>(d);
            if (!dlg) return IDCANCEL;
            seen = dlg;
            ran = true;
            // Start: Anderson-Darling on the selected model; k from n = 272.
            [&] {
                QVERIFY(dlg->findChild<QRadioButton*>(QStringLiteral("1138"))->isChecked());
                QCOMPARE(dlg->ModelCombo()->currentIndex(), element->m_nSelectedModel);
                QCOMPARE(dlg->ModelCombo()->count(), models);
                QCOMPARE(dlg->m_nMinIntervals, 3);
                QCOMPARE(dlg->m_nMaxIntervals, 90);
                QCOMPARE(dlg->m_nIntervals, 40);
                QCOMPARE(dlg->IntervalGrid()->CellText(2, 3), QStringLiteral("40"));
                QCOMPARE(dlg->IntervalGrid()->CellText(3, 3), QStringLiteral("6.80000"));
                QVERIFY(!dlg->IntervalGrid()->isVisibleTo(dlg));
                QVERIFY(!dlg->ModelList()->isEnabled());
                Shoot(dlg, "gof-dialog-178.png");

                // Two Anderson-Darling Applies: two windows; the second uses
                // the cached A² as it stands.
                uCModel& model = *element->m_children[size_t(element->m_nSelectedModel)];
                QVERIFY(model.HasADStatistic());
                Click(dlg, IDC_APPLY);
                first = dlg->m_pTable;
                QVERIFY(first);
                QCOMPARE(first->windowTitle(), QStringLiteral("Anderson-Darling Test"));
                QCOMPARE(first->Table().Cell(6, 4).number, model.GetADStatistic());
                QCOMPARE(QStr(first->Table().Text(18, 3)), QStringLiteral("  Reject?"));
                model.SetADStatistic(0.123);
                Click(dlg, IDC_APPLY);
                second = dlg->m_pTable;
                QVERIFY(second && second != first);
                QCOMPARE(second->Table().Cell(6, 4).number, 0.123);
                QCOMPARE(dlg->ResultWindows().size(), size_t(2));
                Shoot(first, "gof-ad-table.png");

                // Equal-probable with k = 3 on a two-parameter model: refused, no window.
                uitest::QueueIntegerEntry(*m_ui, QStringLiteral("3"));
                Click(dlg, CGoodnessOfFitDlgBase::IDC_EP);
                QVERIFY(dlg->IntervalGrid()->isVisibleTo(dlg));
                dlg->OnEditIntervals();
                QCOMPARE(dlg->m_nIntervals, 3);
                QCOMPARE(dlg->IntervalGrid()->CellText(2, 3), QStringLiteral("3"));
                dlg->ModelCombo()->setCurrentIndex(twoParameter);
                m_ui->ClearCalls();
                Click(dlg, IDC_APPLY);
                QCOMPARE(m_ui->MessageTexts(),
                         QStringList{QStringLiteral("A valid equal-probable chi-square test with this model\n"
                                                    "requires at least 4 intervals.")});
                QCOMPARE(dlg->ResultWindows().size(), size_t(2));
                QCOMPARE(element->m_pSample->m_epChiSquareIntervals, -1); // nothing written

                // The comparison over the selected models with none selected.
                Click(dlg, CGoodnessOfFitDlgBase::IDC_COMPARISON);
                QVERIFY(dlg->findChild<QRadioButton*>(QStringLiteral("1172"))->isChecked());
                QVERIFY(!dlg->ModelCombo()->isEnabled());
                Click(dlg, CGoodnessOfFitDlgBase::IDC_USE_SELECTED);
                QVERIFY(dlg->ModelList()->isEnabled());
                dlg->ModelList()->clearSelection();
                QCOMPARE(dlg->findChild<QLineEdit*>(QStringLiteral("1113"))->text(),
                         QStringLiteral(" 0 models of %1 selected ").arg(models));
                QVERIFY(element->m_comparisonList.empty());
                m_ui->ClearCalls();
                Click(dlg, IDC_APPLY);
                QCOMPARE(m_ui->MessageTexts(),
                         QStringList{QStringLiteral("No models are currently selected.")});
                QCOMPARE(dlg->ResultWindows().size(), size_t(2));

                // Another test and back: "Use All Models" again, the list off.
                Click(dlg, CGoodnessOfFitDlgBase::IDC_KS);
                QVERIFY(!dlg->findChild<QRadioButton*>(QStringLiteral("1172"))->isChecked());
                QVERIFY(!dlg->findChild<QRadioButton*>(QStringLiteral("1173"))->isChecked());
                Click(dlg, CGoodnessOfFitDlgBase::IDC_COMPARISON);
                QVERIFY(dlg->findChild<QRadioButton*>(QStringLiteral("1172"))->isChecked());
                QVERIFY(!dlg->ModelList()->isEnabled());

                // k = 3 is too few for all the models (the largest count decides).
                int largest = 0;
                for (const auto& m : element->m_children)
                    largest = std::max(largest, EstimatedCount(*m));
                m_ui->ClearCalls();
                Click(dlg, IDC_APPLY);
                QCOMPARE(m_ui->MessageTexts(), QStringList{QStr(TooFewIntervalsForModels(largest + 2))});
                // With k = 10 the comparison opens its table of m + 3 rows.
                uitest::QueueIntegerEntry(*m_ui, QStringLiteral("10"));
                dlg->OnEditIntervals();
                m_ui->ClearCalls();
                Click(dlg, IDC_APPLY);
                QVERIFY2(m_ui->MessageTexts().isEmpty(),
                         qPrintable(m_ui->MessageTexts().join(QLatin1Char('|'))));
                comparison = dlg->m_pTable;
                QVERIFY(comparison && comparison != second);
                QCOMPARE(comparison->windowTitle(), QStringLiteral("Test-Statistics Comparisons"));
                QCOMPARE(comparison->Table().Rows(), models + 3);
                QCOMPARE(QStr(comparison->Table().Text(4, 1)),
                         QStr("  " + element->m_children[0]->DisplayName()));
                QCOMPARE(element->m_pSample->m_epChiSquareIntervals, 10);
                QCOMPARE(dlg->ResultWindows().size(), size_t(3));
                for (const auto& m : element->m_children)
                    QVERIFY(m->HasKSStatistic() && m->HasADStatistic());
            }();
            Click(dlg, IDC_DONE);
            return dlg->result();
        });
        auto* gof = form->ControlAs<QPushButton>(DataCtl::GofTests);
        QVERIFY(gof && gof->isEnabled());
        gof->click();
        QVERIFY(ran);
        QCOMPARE(m_ui->PendingAnswers(), size_t(0));
        // Done: the dialog and every window it opened are gone.
        QVERIFY(!seen);
        QVERIFY(!first);
        QVERIFY(!second);
        QVERIFY(!comparison);

        // Standard mode: the Standard dialog, its grid always there but grey
        // until "Chi-Square Test" is chosen, k from the data set (10 now),
        // one degrees-of-freedom row.
        QVERIFY(form->OnCommand(cmd::ModeStandard));
        QCOMPARE(app()->m_bAdvancedMode, 0);
        bool standardRan = false;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CGoodnessOfFitOptionsDlg*>(d);
            if (!dlg) return IDCANCEL;
            standardRan = true;
            [&] {
                QVERIFY(!dlg->ModelList());
                QVERIFY(dlg->IntervalGrid()->isVisibleTo(dlg));
                QVERIFY(!dlg->IntervalGrid()->isEnabled());
                QCOMPARE(dlg->m_nIntervals, 10);
                // Grey, but its labels and values can be read: dark text in
                // the label's cell and in the value's.
                dlg->show();
                QVERIFY(QTest::qWaitForWindowExposed(dlg));
                GridCtrl* grid = dlg->IntervalGrid();
                const QImage shot = grid->grab().toImage();
                // Row 2 holds "Number of intervals  " in column 2 and k in column 3.
                for (int col : {2, 3}) {
                    const QRect cell = grid->visualRect(grid->Model()->index(1, col - 1))
                                           .translated(grid->viewport()->pos());
                    int dark = 0;
                    for (int y = cell.top(); y <= cell.bottom(); ++y)
                        for (int x = cell.left(); x <= cell.right(); ++x)
                            dark += shot.rect().contains(x, y) && qGray(shot.pixel(x, y)) < 128;
                    QVERIFY2(dark > 5,
                             qPrintable(QStringLiteral("column %1: %2 dark pixels").arg(col).arg(dark)));
                }
                Click(dlg, CGoodnessOfFitDlgBase::IDC_CHI_SQUARE);
                QVERIFY(dlg->IntervalGrid()->isEnabled());
                int oneParameter = -1;
                for (int i = 0; i < models && oneParameter < 0; ++i)
                    if (EstimatedCount(*element->m_children[size_t(i)]) <= 2) oneParameter = i;
                QVERIFY(oneParameter >= 0);
                dlg->ModelCombo()->setCurrentIndex(oneParameter);
                m_ui->ClearCalls();
                Click(dlg, IDC_APPLY);
                QVERIFY2(m_ui->MessageTexts().isEmpty(),
                         qPrintable(m_ui->MessageTexts().join(QLatin1Char('|'))));
                QVERIFY(dlg->m_pTable);
                QCOMPARE(dlg->m_pTable->windowTitle(), QStringLiteral("Equal-Probable Chi-Square Test"));
                const ReportTable& t = std::as_const(*dlg->m_pTable).Table();
                QCOMPARE(t.Rows(), 17);
                QCOMPARE(QStr(t.Text(15, 3)), QStringLiteral("9"));
                QCOMPARE(QStr(t.Text(16, 4)), QStringLiteral("  Reject?"));
                QCOMPARE(dlg->m_pTable->m_nOwnerCode, int(OwnerCode::GofTests));
            }();
            Click(dlg, IDC_DONE);
            return dlg->result();
        });
        gof->click();
        QVERIFY(standardRan);
    }

    // A new element's window opens on its Data page, whatever page the
    // window of another element shows.
    void newElementOpensOnItsDataPage() {
        const uitest::ExampleElement first =
            OpenExample(QStringLiteral("eruptions"), "faithful-eruptions.kvd");
        QVERIFY(first.form);
        first.form->OnTabClick(DataPage::Applications);
        QCOMPARE(first.form->m_nPage, DataPage::Applications);
        CDataFullElement* fresh = uitest::NewDataElement(*m_ui, QStringLiteral("empty"));
        QVERIFY(fresh);
        auto* doc = dynamic_cast<CDataFullDoc*>(fresh->m_pDocument);
        QVERIFY(doc && !doc->Views().empty());
        auto* form = qobject_cast<CDataFullForm*>(doc->Views().front());
        QVERIFY(form);
        QCOMPARE(form->m_nPage, DataPage::Data);
        QCOMPARE(form->findChild<QTabBar*>()->currentIndex(), DataPage::Data);
    }

    // The interval grid of the equal-probable test shows its value button's
    // "..." whole, as every text of the grid.
    void intervalGridReadsWhole() {
        for (const bool advanced : {true, false}) {
            std::unique_ptr<CGoodnessOfFitDlgBase> dlg;
            if (advanced)
                dlg = std::make_unique<CGoodnessOfFitOptionsAdvDlg>();
            else
                dlg = std::make_unique<CGoodnessOfFitOptionsDlg>();
            dlg->show();
            QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
            auto* grid = dlg->findChild<GridCtrl*>(QString::number(CGoodnessOfFitDlgBase::IDC_INTERVAL_GRID));
            QVERIFY(grid);
            QCOMPARE(grid->CellText(2, 4), // the number of intervals and its button
                     QStringLiteral("..."));
            const QStringList cut = uitest::CutCellTexts(*grid);
            QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
            // The grid shows its last column whole.
            QVERIFY2(
                grid->viewport()->width() >= grid->FullSize().width(),
                qPrintable(
                    QStringLiteral("%1 < %2").arg(grid->viewport()->width()).arg(grid->FullSize().width())));
        }
    }

    // The expected model count of 104 values in 7 intervals is written in
    // every digit (14.857142857142858) beside a whole "..." button: the grid
    // grows with its value column (it cut the count at "14.85714285" and
    // the button with it).
    void roadElevenIntervalGridGrowsWithTheExpectedCount() {
        std::vector<double> v(104);
        for (size_t i = 0; i < v.size(); ++i)
            v[i] = 1.0 + double(i) * 0.37;
        CDataFullElement element;
        element.m_pSample = std::make_unique<uCSample>(v.data(), int(v.size()));
        for (const bool advanced : {true, false}) {
            std::unique_ptr<CGoodnessOfFitDlgBase> dlg;
            if (advanced)
                dlg = std::make_unique<CGoodnessOfFitOptionsAdvDlg>();
            else
                dlg = std::make_unique<CGoodnessOfFitOptionsDlg>();
            dlg->m_pElement = &element;
            dlg->show();
            QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
            dlg->ChooseTest(GofTest::EqualProbable);
            dlg->m_nIntervals = 7;
            dlg->UpdateData(false, {CGoodnessOfFitDlgBase::IDC_INTERVAL_GRID});
            GridCtrl* grid = dlg->IntervalGrid();
            QCOMPARE(grid->CellText(3, 3).toDouble(), 104.0 / 7.0);
            const QStringList cut = uitest::CutCellTexts(*grid);
            QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
            QTRY_VERIFY2(grid->viewport()->width() >= grid->FullSize().width() - 2 * grid->frameWidth(),
                         qPrintable(QStringLiteral("%1 < %2")
                                        .arg(grid->viewport()->width())
                                        .arg(grid->FullSize().width() - 2 * grid->frameWidth())));
            // The grid whole inside its dialog.
            const QRect inDialog(grid->mapTo(dlg.get(), QPoint(0, 0)), grid->size());
            QVERIFY(dlg->rect().contains(inDialog));
            Shoot(dlg.get(), advanced ? "gof-interval-grid-adv.png" : "gof-interval-grid.png");
        }
    }

    // Opened from the Comparisons page on a short screen, where the dialog's
    // least size is bounded to the free area, the dialog still widens as the
    // grid grows with the expected count: the grid was cut at the edge of
    // its group ("90.6666666666", no "..." button).
    void roadElevenIntervalGridWholeInTheOpenedDialog() {
        const auto [element, data, form] = OpenExample(QStringLiteral("Eruptions"), "faithful-eruptions.kvd");
        QVERIFY(form);
        QVERIFY(FitAutomatically(form));
        bool ran = false;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CGoodnessOfFitOptionsAdvDlg*>(d);
            if (!dlg) return IDCANCEL;
            ran = true;
            [&] {
                dlg->show();
                QVERIFY(QTest::qWaitForWindowExposed(dlg));
                uitest::QueueIntegerEntry(*m_ui, QStringLiteral("3"));
                Click(dlg, CGoodnessOfFitDlgBase::IDC_EP);
                dlg->OnEditIntervals();
                GridCtrl* grid = dlg->IntervalGrid();
                QCOMPARE(grid->CellText(3, 3), QStringLiteral("90.66666666666667"));
                const auto whole = [&] {
                    const QRect r(grid->mapTo(dlg, QPoint(0, 0)), grid->size());
                    const QWidget* group = grid->parentWidget();
                    return dlg->rect().contains(r) &&
                           group->rect().contains(QRect(grid->mapTo(group, QPoint(0, 0)), grid->size()));
                };
                QTRY_VERIFY2(whole(), qPrintable(QStringLiteral("grid %1 wide in a dialog %2 wide")
                                                     .arg(grid->width())
                                                     .arg(dlg->width())));
                Shoot(dlg, "gof-interval-grid-road.png");
            }();
            Click(dlg, IDC_DONE);
            return dlg->result();
        });
        auto* gof = form->ControlAs<QPushButton>(DataCtl::GofTests);
        QVERIFY(gof && gof->isEnabled());
        gof->click();
        QVERIFY(ran);
    }

    // A comparison whose two models tie shows the shared rank with "½".
    void comparisonWindowShowsHalfRanks() {
        std::vector<double> v = {1.2, 2.5, 0.7, 3.1, 1.9, 2.2, 0.4, 1.6, 2.8, 1.1, 3.6, 0.9};
        uCSample sample(v.data(), int(v.size()));
        auto a = CreateModel(FamilyCode::Exponential);
        auto b = CreateModel(FamilyCode::Exponential);
        auto c = CreateModel(FamilyCode::Normal);
        const int st[kMaxParameters] = {kStatusKnown, kStatusML};
        const double ev[kMaxParameters] = {0.0, 2.0};
        a->SetParameters(st, ev);
        b->SetParameters(st, ev);
        a->SetNumber(1);
        b->SetNumber(2);
        const double nv[kMaxParameters] = {1.8, 0.9};
        const int nst[kMaxParameters] = {kStatusML, kStatusML};
        c->SetParameters(nst, nv);
        c->SetNumber(3);
        uCModel* models[] = {a.get(), b.get(), c.get()};
        GofComparison cmp;
        NullProgress progress;
        QCOMPARE(CompareTestStatistics(models, sample, 3, progress, cmp), -1);
        QWidget owner;
        CTableDlg* t = CreateResultWindow<CTableDlg>(
            GofResultSpec(GofTest::Comparison, OwnerCode::GofTestsAdvanced), &owner);
        QVERIFY(t);
        t->Show(FillComparisonTable(cmp, sample, t->Texts()));
        t->SetTextOverflow(true);
        t->RefreshGrid();
        const double tiedRank = cmp.adRank[0];
        QCOMPARE(cmp.adRank[1], tiedRank);
        QVERIFY(tiedRank == 1.5 || tiedRank == 2.5);
        QCOMPARE(t->Grid()->CellText(4, 6), QStringLiteral("\u00BD"));
        QCOMPARE(t->Grid()->CellText(5, 6), QStringLiteral("\u00BD"));
        t->resize(900, 200);
        Shoot(t, "gof-comparison-table.png");
    }
};

int main(int argc, char** argv) {
    CKvanApp app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    TestGofRoad t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_gofroad.moc"
