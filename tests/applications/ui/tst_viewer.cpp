// The distribution viewer as the user reaches it from the menu with no
// project open: its opening state, stepping a parameter past where a chosen
// family would stop, the gamma with an infinite density at 0, the discrete
// uniform's bars, a plot whose buffer cannot be had, and "Other Options ..."
// with its tables, its disabled random samples and its package refusal.
// With KV_SCREENSHOT_DIR set the viewer and the tables are saved as pictures.

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <new>

#include "app/ui/App.h"
#include "app/ui/CommandIds.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ProjectDoc.h"
#include "applications/ui/DistributionViewerDlg.h"
#include "applications/ui/ViewerOptionsDlgs.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "output/ui/ChartCtrl.h"
#include "output/ui/EnterValueDlg.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/TablePrintMarginsDlg.h"
#include "platform/ui/ScriptedUiServices.h"
#include "tests/support/UiTestKit.h"

using namespace kv;
using V = CDistributionViewerDlg;

namespace {

QString Cells(GridCtrl* g, int row) {
    return g->CellText(row, 2) + QLatin1Char('|') + g->CellText(row, 3) + QLatin1Char('|') +
           g->CellText(row, 4);
}

void FailingBuffer(std::vector<double>&, std::size_t) {
    throw std::bad_alloc();
}

} // namespace

class TestViewer : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedUiServices> m_ui;
    QTemporaryDir m_dir;

    CKvanApp* app() { return CKvanApp::Instance(); }

    // The viewer opened from the menu, `body` run on it, then closed with OK;
    // the body must have run and used every answer queued for it.
    void RunViewer(const std::function<void(V*)>& body) {
        bool ran = false;
        m_ui->QueueModal([&](QDialog* d) {
            auto* v = dynamic_cast<V*>(d);
            if (!v) return IDCANCEL;
            ran = true;
            body(v);
            v->SendDlgCommand(IDOK);
            return v->result();
        });
        QVERIFY(app()->MainFrame()->SendCommand(cmd::ViewDistribution));
        QVERIFY(ran);
        QCOMPARE(m_ui->PendingAnswers(), size_t(0));
    }

private slots:
    void init() {
        m_ui = std::make_unique<ScriptedUiServices>();
        QVERIFY(uitest::UseEmptyProfile(m_dir));
        RegisterDistributionViewer(*app());
        QVERIFY(app()->InitInstance());
    }
    void cleanup() {
        app()->ExitInstance();
        m_ui.reset();
    }

    void fromTheMenuWithoutAProject() {
        QVERIFY(!app()->m_pProjectForm);
        RunViewer([&](V* v) {
            // Exponential(0, 1): boxes 3 and 4 empty, mean and variance 1,
            // from 0% to the 99.9% point.
            QCOMPARE(v->FamilyList()->currentText(), QStringLiteral("Exponential"));
            QCOMPARE(v->Box(0)->title(), QStringLiteral("Location Parameter"));
            QCOMPARE(v->Box(1)->title(), QStringLiteral("Scale Parameter"));
            QCOMPARE(Cells(v->ValueGrid(1), V::kValueRow), QStringLiteral("1.00000| | "));
            QCOMPARE(v->Box(2)->title(), QString());
            QVERIFY(!v->ValueGrid(2)->isVisibleTo(v));
            QVERIFY(!v->ScrollBar(3)->isEnabled());
            QCOMPARE(v->MeanField()->text(), QStringLiteral("1"));
            QCOMPARE(v->VarianceField()->text(), QStringLiteral("1"));
            QVERIFY(v->Radio(V::IDC_FROM_ZERO)->isChecked());
            QVERIFY(!v->Radio(V::IDC_TO_HUNDRED)->isEnabled());
            QVERIFY(v->Radio(V::IDC_TO_LIST)->isChecked());
            QVERIFY(v->DensityChart()->isVisibleTo(v) && !v->MassChart()->isVisibleTo(v));
            QCOMPARE(v->DensityChart()->Data().PointCount(), 1000);
            QVERIFY(std::fabs(v->m_plot.high - 6.907755278982137) < 1e-9);

            // The opening scale steps past 100; once Exponential is chosen it stops there.
            v->m_params.values[1] = 100.0;
            v->ScrollBar(1)->triggerAction(QAbstractSlider::SliderSingleStepSub); // up
            QCOMPARE(v->m_params.values[1], 100.1);
            QCOMPARE(Cells(v->ValueGrid(1), V::kValueRow), QStringLiteral("100.10000| | "));
            v->OnFamilyChange(kViewerStartPosition);
            v->m_params.values[1] = 100.0;
            v->StepParameter(1, true);
            QCOMPARE(v->m_params.values[1], 100.0);

            // Gamma with shape 0.8: infinite at its lower end, so not from 0%.
            v->OnFamilyChange(ViewerPosition(FamilyCode::Gamma));
            QVERIFY(v->Radio(V::IDC_FROM_ZERO)->isEnabled());
            for (int i = 0; i < 12; ++i)
                v->ScrollBar(2)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            QCOMPARE(v->m_params.values[2], 0.8);
            QVERIFY(!v->Radio(V::IDC_FROM_ZERO)->isEnabled());
            QVERIFY(v->Radio(V::IDC_FROM_LIST)->isChecked());
            QVERIFY(m_ui->MessageTexts().isEmpty());
            uitest::SaveDialogPicture(*v, "viewer-gamma-shape-0.8.png");
            v->StepParameter(2, true);
            v->StepParameter(2, true);
            QVERIFY(v->Radio(V::IDC_FROM_ZERO)->isEnabled() && v->Radio(V::IDC_FROM_ZERO)->isChecked());

            // Discrete Uniform: the mass chart, two boxes.
            v->OnFamilyChange(ViewerPosition(FamilyCode::DiscreteUniform));
            QVERIFY(v->MassChart()->isVisibleTo(v) && !v->DensityChart()->isVisibleTo(v));
            QCOMPARE(v->MassChart()->Data().PointCount(), 11);
            QCOMPARE(Cells(v->ValueGrid(1), V::kValueRow), QStringLiteral("10||"));
            QVERIFY(!v->ValueGrid(2)->isVisibleTo(v));
            uitest::SaveDialogPicture(*v, "viewer-discrete-uniform.png");

            // A plot whose buffer cannot be had: told, and the bars stay.
            v->m_allocate = &FailingBuffer;
            v->StepParameter(1, true);
            QCOMPARE(m_ui->MessageTexts(), QStringList{QStr(LoadString(1020_sid))});
            QCOMPARE(v->MassChart()->Data().PointCount(), 11);
            v->m_allocate = &AllocateViewerBuffer;
            m_ui->ClearCalls();

            // Cauchy has neither mean nor variance.
            v->OnFamilyChange(ViewerPosition(FamilyCode::Cauchy));
            QCOMPARE(v->MeanField()->text(), QStringLiteral("NA"));
            QCOMPARE(v->VarianceField()->text(), QStringLiteral("NA"));

            // Other Options without a project: no random samples; the
            // tables; a package that refuses the family says why.
            v->OnFamilyChange(ViewerPosition(FamilyCode::Normal));
            QStringList percentRows, momentRows;
            bool sampleOff = false;
            QString copied;
            std::vector<double> percentWidths;
            m_ui->QueueModal([&](QDialog* o) {
                auto* opts = dynamic_cast<CViewerOtherOptionsDlg*>(o);
                if (!opts) return IDCANCEL;
                sampleOff = !opts->Button(CViewerOtherOptionsDlg::IDC_SAMPLE)->isEnabled();
                uitest::SaveDialogPicture(*opts, "viewer-other-options.png");
                m_ui->QueueModal([&](QDialog* t) {
                    auto* table = dynamic_cast<CPercentileTableDlg*>(t);
                    if (!table) return IDCANCEL;
                    for (int r : {1, 3, 11, 19})
                        percentRows << table->Grid()->CellText(r, 1) + Cells(table->Grid(), r);
                    for (int c : {2, 3, 4})
                        percentWidths.push_back(table->Grid()->ColWidth(c));
                    table->SendDlgCommand(CViewerTableDlg::IDC_COPY);
                    copied = m_ui->ClipboardText();
                    uitest::SaveDialogPicture(*table, "viewer-percentile-table.png");
                    return IDOK;
                });
                opts->SendDlgCommand(CViewerOtherOptionsDlg::IDC_PERCENTILES);
                m_ui->QueueModal([&](QDialog* t) {
                    auto* table = dynamic_cast<CMomentsTableDlg*>(t);
                    if (!table) return IDCANCEL;
                    for (int r : {1, 3, 4, 6})
                        momentRows << table->Grid()->CellText(r, 1) + Cells(table->Grid(), r);
                    return IDOK;
                });
                opts->SendDlgCommand(CViewerOtherOptionsDlg::IDC_MOMENTS);
                // Nothing chosen in the package list yet.
                opts->SoftwareList()->setCurrentIndex(-1);
                opts->SendDlgCommand(CViewerOtherOptionsDlg::IDC_REPRESENT);
                return IDOK;
            });
            v->SendDlgCommand(V::IDC_OTHER_OPTIONS);
            QVERIFY(sampleOff);
            // The quantile's three cells keep the table's widths, the
            // mantissa's widened where a quantile needs more.
            QVERIFY(percentWidths[0] >= 16.0);
            QCOMPARE(std::vector<double>(percentWidths.begin() + 1, percentWidths.end()),
                     (std::vector<double>{1.25, 2.75}));
            QCOMPARE(percentRows.size(), 4);
            QCOMPARE(percentRows[0], QStringLiteral("Percent  Normal||"));
            QCOMPARE(percentRows[1], QStringLiteral("0.000     -infinity| | "));
            QCOMPARE(percentRows[2], QStringLiteral("50.000     0.00000| | "));
            QCOMPARE(percentRows[3], QStringLiteral("100.000     infinity| | "));
            QVERIFY(copied.contains(QStringLiteral("97.500")));
            QCOMPARE(momentRows.size(), 4);
            QCOMPARE(momentRows[1], QStringLiteral("  Mean0.00000| | "));
            QCOMPARE(momentRows[2], QStringLiteral("  Variance1.00000| | "));
            QCOMPARE(momentRows[3], QStringLiteral("  Kurtosis0.00000| | "));
            QCOMPARE(
                m_ui->MessageTexts(),
                QStringList{QStringLiteral("You must first select a default simulation software package.")});
            // The viewer is as it was and its scroll bars still step.
            QCOMPARE(v->FamilyList()->currentText(), QStringLiteral("Normal"));
            v->ScrollBar(0)->triggerAction(QAbstractSlider::SliderSingleStepSub);
            QCOMPARE(v->m_params.values[0], 0.1);
        });
    }

    // The binomial's trials and the hypergeometric's sizes take every count
    // up to 2,147,483,646: their entry names that count as its bound (it read
    // "< infinity", and refused the count).
    void integerEntryShownDigitsOfTheLargestCount() {
        RunViewer([&](V* v) {
            struct Case {
                int family, param;
            };
            for (const Case c : {Case{FamilyCode::Binomial, 1}, Case{FamilyCode::Hypergeometric, 0}}) {
                v->OnFamilyChange(ViewerPosition(c.family));
                QStringList upper;
                m_ui->QueueModal([&](QDialog* e) {
                    auto* entry = qobject_cast<CEnterIntegerDlg*>(e);
                    if (!entry) return int(IDCANCEL);
                    upper << entry->Grid()->CellText(3, 3) << entry->Grid()->CellText(3, 4);
                    return int(IDCANCEL);
                });
                emit v->ValueGrid(c.param)->ButtonClicked(V::kValueRow, 1);
                QCOMPARE(upper, (QStringList{QString::fromUtf8("\u2264"), QStringLiteral("2,147,483,646")}));
            }
        });
    }

    // An upper end of 1e-306 typed for a Uniform or a Beta: a range narrower
    // than the curve's 999 steps can index is told as a plot that is not
    // possible, and the viewer goes on with the value taken.
    void narrowRangeTypedIntoTheViewer() {
        QStringList messages;
        RunViewer([&](V* v) {
            for (int family : {FamilyCode::Uniform, FamilyCode::Beta}) {
                v->OnFamilyChange(ViewerPosition(family));
                m_ui->ClearCalls();
                m_ui->QueueModal([](QDialog* e) {
                    auto* entry = static_cast<CEnterValueDlg*>(e);
                    entry->Grid()->SetCellText(6, 4, QStringLiteral("1"));
                    entry->Grid()->SetCellText(6, 5, QStringLiteral("e"));
                    entry->Grid()->SetCellText(6, 6, QStringLiteral("-306"));
                    entry->SendDlgCommand(IDOK);
                    return entry->result() == 0 ? IDCANCEL : entry->result();
                });
                emit v->ValueGrid(1)->ButtonClicked(V::kValueRow, 1);
                QCOMPARE(v->m_params.values[1], 1e-306);
                // The box shows the end the model has, not a zero.
                QCOMPARE(Cells(v->ValueGrid(1), V::kValueRow), QStringLiteral("1.00000|e|-306"));
                // So does the Mean box: the Uniform's (0 + 1e-306) / 2.
                if (family == FamilyCode::Uniform) QCOMPARE(v->MeanField()->text(), QStringLiteral("5e-307"));
                QCOMPARE(m_ui->MessageTexts(), QStringList{QStr(LoadString(61275_sid))});
                // The viewer goes on: a lower end stepped down gives a range it can plot.
                v->StepParameter(0, false);
                QVERIFY(v->m_params.values[0] < 0.0);
                QCOMPARE(m_ui->MessageTexts().size(), 1);
                QCOMPARE(v->DensityChart()->Data().PointCount(), 1000);
                QVERIFY(v->m_plot.high <= 1e-306);
            }
        });
    }

    // A table of the viewer prints as every table window: the margins
    // dialog is told the printer's page, and margins that leave no room on
    // it say so rather than that the printer failed.
    void tablePrintsAsTheTableWindows() {
        const QString pdf = m_dir.filePath(QStringLiteral("small.pdf"));
        double toldWidth = 0.0;
        QStringList messages;
        RunViewer([&](V* v) {
            v->OnFamilyChange(ViewerPosition(FamilyCode::Normal));
            m_ui->QueueModal([&](QDialog* o) {
                auto* opts = dynamic_cast<CViewerOtherOptionsDlg*>(o);
                if (!opts) return IDCANCEL;
                m_ui->QueueModal([&](QDialog* t) {
                    auto* table = dynamic_cast<CPercentileTableDlg*>(t);
                    if (!table) return IDCANCEL;
                    QPrinter& printer = table->Printer();
                    printer.setOutputFormat(QPrinter::PdfFormat);
                    printer.setOutputFileName(pdf);
                    printer.setPageSize(QPageSize(QSizeF(1.5, 1.5), QPageSize::Inch));
                    m_ui->QueueModal([&](QDialog* d) {
                        auto* margins = dynamic_cast<CTablePrintMarginsDlg*>(d);
                        if (!margins) return IDCANCEL;
                        toldWidth = margins->m_pageWidth;
                        return IDOK; // an inch all round
                    });
                    m_ui->QueuePrinterChoice(true);
                    table->SendDlgCommand(CViewerTableDlg::IDC_PRINT);
                    messages = m_ui->MessageTexts();
                    return IDOK;
                });
                opts->SendDlgCommand(CViewerOtherOptionsDlg::IDC_PERCENTILES);
                return IDOK;
            });
            v->SendDlgCommand(V::IDC_OTHER_OPTIONS);
        });
        QCOMPARE(toldWidth, 1.5);
        QCOMPARE(messages, QStringList{QStr(LoadString(90200_sid))});
        QVERIFY(!QFileInfo::exists(pdf));
    }
};

int main(int argc, char** argv) {
    CKvanApp app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    TestViewer t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_viewer.moc"
