// Model characteristics as the user reaches them: the Applications page of a
// data-analysis window on R's faithful$eruptions (examples/) with fitted
// models, its "Model Characteristics" button, each plot and table once, the
// calculators, three moment tables closed by Done; then the discrete members
// on R's discoveries counts.  With KV_SCREENSHOT_DIR set the result windows
// are saved as pictures there.

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/DataAnalysisRules.h"
#include "app/ProjectElement.h"
#include "app/ui/App.h"
#include "app/ui/CommandIds.h"
#include "app/ui/DataFullDoc.h"
#include "app/ui/DataFullForm.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ProjectDoc.h"
#include "applications/ModelCharacteristics.h"
#include "applications/ui/ApplicationDialogs.h"
#include "applications/ui/CalculatorDlgs.h"
#include "applications/ui/ModelCharOptionsDlg.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "datatools/ui/DataToolDialogs.h"
#include "families/FamilyKit.h"
#include "families/HeldDigits.h"
#include "output/ChartBuild.h"
#include "output/ui/ChartCtrl.h"
#include "output/ui/ChartDlg.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/ProgressDlg.h"
#include "output/ui/TableDlg.h"
#include "platform/Profile.h"
#include "platform/ui/ScriptedUiServices.h"
#include "tests/applications/ui/ApplicationsPageFixture.h"
#include "tests/applications/ui/ProgressWatch.h"
#include "tests/support/SpecifiedModels.h"
#include "tests/support/UiTestKit.h"

using namespace kv;
using Dlg = CModelCharOptionsBaseDlg;

namespace {

std::vector<double> ReadValues(const char* path) {
    std::vector<double> v;
    QFile f(QString::fromUtf8(path));
    if (!f.open(QIODevice::ReadOnly)) return v;
    for (const QByteArray& w : f.readAll().simplified().split(' '))
        if (!w.isEmpty()) v.push_back(w.toDouble());
    return v;
}

// Selects exactly the list rows given (0-based), as clicks would.
void SelectRows(Dlg& d, std::initializer_list<int> rows) {
    std::vector<int> numbers;
    for (int r : rows)
        numbers.push_back(r + 1);
    d.ModelList()->SelectNumbers(numbers);
}

void Choose(Dlg& d, int radioId) {
    d.Radio(radioId)->click();
}

bool ProgressShown() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<CCancelProgressDlg*>(w) && w->isVisible()) return true;
    return false;
}

// A result window's charts checked once its pending layout has run, and
// its picture (kept when KV_SCREENSHOT_DIR is set).
void Picture(QWidget& w, const char* name) {
    QTest::qWait(400);
    uitest::GrabWindow(w, name);
}

} // namespace

class TestModelChar : public QObject, public uitest::ApplicationsPageFixture {
    Q_OBJECT

private slots:
    void init() { QVERIFY(StartApplication()); }
    void cleanup() { StopApplication(); }

    void everyOutputFromTheApplicationsPage() {
        CDataFullElement* element = nullptr;
        CDataFullForm* form = OpenExample(QStringLiteral("Eruptions"), "faithful-eruptions.kvd", &element);
        QVERIFY(form);
        uitest::AddRankedModels(*element, {FamilyCode::Normal, FamilyCode::Lognormal, FamilyCode::Weibull,
                                           FamilyCode::Exponential});
        const int count = element->m_nChildCount;
        QCOMPARE(count, 4);
        int normal = -1, lognormal = -1, expo = -1;
        for (int i = 0; i < count; ++i) {
            const int code = element->m_children[size_t(i)]->GetFamilyCode();
            if (code == FamilyCode::Normal) normal = i;
            if (code == FamilyCode::Lognormal) lognormal = i;
            if (code == FamilyCode::Exponential) expo = i;
        }
        QVERIFY(normal >= 0 && lognormal >= 0 && expo >= 0);
        dynamic_cast<CDataFullDoc*>(element->m_pDocument)->UpdateAllViews(nullptr, DataHint::ModelsChanged);
        form->ShowPage(DataPage::Applications);

        QString countAtOpen, countNone;
        QStringList captions;
        int densitySeries = 0, densityPoints = 0, momentRows = 0, percentileCols = 0;
        QString percentHeading, survivorLeft;
        QStringList calcTexts;
        QPointer<CTableDlg> moments[3];
        bool zeroOnForExponential = false, hundredOffForExponential = false, zeroOffWithNormal = false;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CModelCharOptionsAdvDlg*>(d);
            if (!dlg) return IDCANCEL;
            countAtOpen = dlg->CountField()->text();
            // The exponential alone: "0%" on, "100%" off; a normal added: "0%" off.
            SelectRows(*dlg, {expo});
            zeroOnForExponential = dlg->Radio(Dlg::IDC_D_FROM_ZERO)->isEnabled() &&
                                   dlg->Radio(Dlg::IDC_D_FROM_ZERO)->isChecked();
            hundredOffForExponential = !dlg->Radio(Dlg::IDC_D_TO_HUNDRED)->isEnabled() &&
                                       dlg->Radio(Dlg::IDC_D_TO_COMBO)->isChecked();
            SelectRows(*dlg, {expo, normal});
            zeroOffWithNormal = !dlg->Radio(Dlg::IDC_D_FROM_ZERO)->isEnabled() &&
                                dlg->Radio(Dlg::IDC_D_FROM_COMBO)->isChecked();

            // Density plot of the normal and the lognormal.
            SelectRows(*dlg, {normal, lognormal});
            dlg->SendDlgCommand(IDC_APPLY);
            if (dlg->m_pChart) {
                captions << dlg->m_pChart->windowTitle();
                densitySeries = dlg->m_pChart->Data().SeriesCount();
                densityPoints = dlg->m_pChart->Data().PointCount();
                Picture(*dlg->m_pChart, "modelchar-density-normal-lognormal.png");
            }
            // Survivor function plot.
            Choose(*dlg, Dlg::IDC_FUNCTION);
            Choose(*dlg, Dlg::IDC_S_OF_X);
            dlg->SendDlgCommand(IDC_APPLY);
            if (dlg->m_pChart) {
                captions << dlg->m_pChart->windowTitle();
                survivorLeft = QStr(dlg->m_pChart->Data().Title(kTitleLeft));
            }
            // Percentile table.
            Choose(*dlg, Dlg::IDC_PERCENTILES);
            dlg->SendDlgCommand(IDC_APPLY);
            if (dlg->m_pTable) {
                captions << dlg->m_pTable->windowTitle();
                percentHeading = QStr(dlg->m_pTable->Table().Text(1, 1));
                percentileCols = dlg->m_pTable->Table().Cols();
                Picture(*dlg->m_pTable, "modelchar-percentile-table.png");
            }
            // Three moment tables, all left open.
            Choose(*dlg, Dlg::IDC_MOMENTS);
            SelectRows(*dlg, {0, 1, 2});
            for (auto& m : moments) {
                dlg->SendDlgCommand(IDC_APPLY);
                m = dlg->m_pTable;
            }
            if (moments[2]) {
                captions << moments[2]->windowTitle();
                momentRows = moments[2]->Table().Rows();
            }
            // No model selected: tables refuse, the calculators still work.
            SelectRows(*dlg, {});
            countNone = dlg->CountField()->text();
            dlg->SendDlgCommand(IDC_APPLY);
            Choose(*dlg, Dlg::IDC_PERCENTILE);
            dlg->GetDlgItem<QComboBox>(Dlg::IDC_CALC_MODEL)->setCurrentIndex(normal);
            m_ui->QueueModal([&](QDialog* c) {
                auto* p = dynamic_cast<CPercentileForPDlg*>(c);
                if (!p) return IDCANCEL;
                calcTexts << p->Grid()->CellText(5, 4); // the default 0.95
                p->Grid()->SetCellText(5, 4, QStringLiteral("0.00001"));
                p->SendDlgCommand(CCalculatorDlg::IDC_CALCULATE);
                calcTexts << p->Grid()->CellText(8, 4);
                return IDCANCEL;
            });
            dlg->SendDlgCommand(IDC_APPLY);
            Choose(*dlg, Dlg::IDC_PROBABILITY);
            m_ui->QueueModal([&](QDialog* c) {
                auto* p = dynamic_cast<CProbabilityForXDlg*>(c);
                if (!p) return IDCANCEL;
                calcTexts << p->Grid()->CellText(2, 3) + p->Grid()->CellText(2, 4);
                p->Grid()->SetCellText(5, 4, QStringLiteral("-1e90"));
                p->Grid()->SetCellText(5, 5, QString());
                p->SendDlgCommand(CCalculatorDlg::IDC_CALCULATE);
                calcTexts << p->Grid()->CellText(8, 4);
                return IDCANCEL;
            });
            dlg->SendDlgCommand(IDC_APPLY);
            dlg->SendDlgCommand(IDC_DONE);
            return dlg->result();
        });
        auto* button = static_cast<QPushButton*>(form->Control(DataCtl::ModelCharacteristics));
        QVERIFY(button && button->isEnabled() && button->isVisibleTo(form));
        button->click();
        QCOMPARE(m_ui->PendingAnswers(), size_t(0));

        QCOMPARE(countAtOpen, QStringLiteral(" 1 model of 4 selected "));
        QVERIFY(zeroOnForExponential);
        QVERIFY(hundredOffForExponential);
        QVERIFY(zeroOffWithNormal);
        QCOMPARE(captions, uitest::Texts({"Density Function Plot", "Survivor Function Plot",
                                          "Percentile Table", "Moment Table"}));
        QCOMPARE(densitySeries, 2);
        QCOMPARE(densityPoints, 1000);
        QCOMPARE(survivorLeft, QStringLiteral("S(x)"));
        QCOMPARE(percentHeading, QStringLiteral("  Percent"));
        QCOMPARE(percentileCols, 7);
        QCOMPARE(momentRows, 5);
        QCOMPARE(countNone, QStringLiteral(" 0 models of 4 selected "));
        QCOMPARE(m_ui->MessageTexts(), uitest::Texts({"No models are currently selected."}));
        // The normal's 0.001% point is below its mean by 4.26 standard
        // deviations: a negative percentile is shown like any other.
        QCOMPARE(calcTexts.size(), 4);
        QCOMPARE(calcTexts[0], QStringLiteral("0.95000"));
        QVERIFY2(calcTexts[1].startsWith(QLatin1Char('-')), qPrintable(calcTexts.join(QLatin1Char('|'))));
        QCOMPARE(calcTexts[2], QStringLiteral(">-infinity"));
        QCOMPARE(calcTexts[3], QStringLiteral("0.00000"));
        // Done closed every window the dialog opened.
        for (const auto& m : moments)
            QVERIFY(!m);
    }

    // Escape typed into the open entry closes each calculator, as Done does.
    void escapeClosesTheCalculators_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("probability for x") << 0;
        QTest::newRow("probability for an integer x") << 1;
        QTest::newRow("percentile for p") << 2;
    }
    void escapeClosesTheCalculators() {
        QFETCH(int, kind);
        auto model = CreateModel(kind == 1 ? FamilyCode::Poisson : FamilyCode::Normal);
        const int st[4] = {kStatusKnown, kStatusKnown};
        const double v[4] = {kind == 1 ? 3.0 : 0.0, 1.0};
        model->SetParameters(st, v);
        std::unique_ptr<CCalculatorDlg> dlg;
        if (kind == 0) {
            auto d = std::make_unique<CProbabilityForXDlg>();
            d->m_pModel = model.get();
            dlg = std::move(d);
        } else if (kind == 1) {
            auto d = std::make_unique<CProbabilityForIntegerXDlg>();
            d->m_pModel = model.get();
            dlg = std::move(d);
        } else {
            auto d = std::make_unique<CPercentileForPDlg>();
            d->m_pModel = model.get();
            dlg = std::move(d);
        }
        dlg->Create(nullptr);
        dlg->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dlg.get()));
        QTRY_VERIFY(dlg->Grid()->Editor() && dlg->Grid()->Editor()->hasFocus());
        QTest::keyClick(dlg->Grid()->Editor(), Qt::Key_Escape);
        QTRY_VERIFY(!dlg->isVisible());
        QCOMPARE(dlg->result(), int(IDCANCEL));
    }

    // Tab from the percentile calculator's mantissa goes to its exponent, and
    // Shift+Tab back: "1", Tab, "-30" and Enter give the percentile at
    // p = 1e-30 (Tab went to the marker's cell, whose "-30" read as no
    // exponent: p = 1 and "infinity", without a word).  mpmath (mp.dps = 40):
    // -sqrt(2) * erfinv(1 - 2e-30) = -11.464024688443377438.
    void roadElevenTabGoesFromMantissaToExponent() {
        auto model = CreateModel(FamilyCode::Normal);
        const int st[4] = {kStatusKnown, kStatusKnown};
        const double v[4] = {0.0, 1.0};
        model->SetParameters(st, v);
        CPercentileForPDlg dlg;
        dlg.m_pModel = model.get();
        dlg.Create(nullptr);
        dlg.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        GridCtrl* grid = dlg.Grid();
        QTRY_VERIFY(grid->Editor() && grid->Editor()->hasFocus());
        QCOMPARE(grid->ActiveCol(), 4);
        grid->Editor()->selectAll();
        QTest::keyClicks(grid->Editor(), QStringLiteral("1"));
        QTest::keyClick(grid->Editor(), Qt::Key_Tab);
        QTRY_VERIFY(grid->Editor() && grid->Editor()->hasFocus());
        QCOMPARE(grid->ActiveCol(), 6);
        QTest::keyClicks(grid->Editor(), QStringLiteral("-30"));
        QTest::keyClick(grid->Editor(), Qt::Key_Return);
        QCOMPARE(grid->CellText(5, 4) + QLatin1Char('|') + grid->CellText(5, 5) + QLatin1Char('|') +
                     grid->CellText(5, 6),
                 QStringLiteral("1|e|-30"));
        QString shown = grid->CellText(8, 4) + grid->CellText(8, 5) + grid->CellText(8, 6);
        shown.remove(u' ').remove(u',');
        QVERIFY2(std::fabs(shown.toDouble() / -11.464024688443377438 - 1) < 1e-10, qPrintable(shown));
        QVERIFY(m_ui->MessageTexts().isEmpty());
        QTest::keyClick(grid->Editor(), Qt::Key_Tab, Qt::ShiftModifier);
        QTRY_VERIFY(grid->Editor() && grid->Editor()->hasFocus());
        QCOMPARE(grid->ActiveCol(), 4);
        dlg.EndDialog(IDCANCEL);
    }

    // A percentile far out in a tail shows its true digits where the general
    // number form shows 0 (below 1e-99), and words with a message where no
    // double holds it (mpmath: Gamma(0.01) at 0.005 is 4.4655e-231; the
    // Pareto(1, 0.001) at 0.75 is 4^1000).
    void admittedModelsFarPercentileWords() {
        const auto tiny = testmodels::SpecifiedModel(FamilyCode::Gamma, {0.0, 1.0, 0.01});
        const auto heavy = testmodels::SpecifiedModel(FamilyCode::Pareto, {1.0, 0.001});
        QStringList seen;
        for (const uCModel* model : {tiny.get(), heavy.get()}) {
            CPercentileForPDlg dlg;
            dlg.m_pModel = model;
            m_ui->QueueModal([&](QDialog*) {
                dlg.Grid()->SetCellText(
                    5, 4, model == tiny.get() ? QStringLiteral("0.005") : QStringLiteral("0.75"));
                dlg.SendDlgCommand(CCalculatorDlg::IDC_CALCULATE);
                seen << (dlg.Grid()->CellText(8, 4) + dlg.Grid()->CellText(8, 5) + dlg.Grid()->CellText(8, 6))
                            .trimmed();
                return IDCANCEL;
            });
            dlg.DoModal();
        }
        // The first reads as the percentile (mpmath 4.465535018910398e-231)
        // to the digits the gamma's quantile holds.
        QCOMPARE(seen.size(), qsizetype(2));
        const double held = 5.0 * std::pow(10.0, -FamilyHeldDigits(FamilyCode::Gamma).quantiles);
        QVERIFY2(std::fabs(seen[0].toDouble() / 4.465535018910398e-231 - 1) < held, qPrintable(seen[0]));
        QCOMPARE(seen[1], QStringLiteral("<beyond the largest double>"));
        QCOMPARE(m_ui->MessageTexts(),
                 uitest::Texts({"The percentile for that probability lies beyond the largest number a double "
                                "holds (about 1.8e308)."}));
    }

    // The probability calculator opens on the model's median, or where that
    // lies beyond what it takes (a Pareto(1, 1e-4) median is 2^10000) on the
    // nearest number it takes; either way Calculate gives F there at once.
    // F(x) = 1 - x^-shape, mpmath (mp.dps = 40):
    //   1 - exp(-mpf('0.0001') * log(mpf('1.0999999999999996e99'))), and 1 - 4^-0.5.
    void probabilityCalculatorOpensOnANumberItTakesFarRoads_data() {
        QTest::addColumn<double>("shape");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<double>("p");
        QTest::newRow("median beyond the doubles")
            << 1e-4 << QStringLiteral("1.0999999999999996e99") << 0.02254705211642829241;
        QTest::newRow("median of 4") << 0.5 << QStringLiteral("4.00000e0") << 0.5;
    }
    void probabilityCalculatorOpensOnANumberItTakesFarRoads() {
        QFETCH(double, shape);
        QFETCH(QString, entry);
        QFETCH(double, p);
        const auto model = testmodels::SpecifiedModel(FamilyCode::Pareto, {1.0, shape});
        CProbabilityForXDlg dlg;
        dlg.m_pModel = model.get();
        QString opened, result;
        m_ui->QueueModal([&](QDialog*) {
            opened = dlg.Grid()->CellText(5, 4) + dlg.Grid()->CellText(5, 5) + dlg.Grid()->CellText(5, 6);
            dlg.SendDlgCommand(CCalculatorDlg::IDC_CALCULATE);
            result = (dlg.Grid()->CellText(8, 4) + dlg.Grid()->CellText(8, 5) + dlg.Grid()->CellText(8, 6))
                         .trimmed();
            return IDCANCEL;
        });
        dlg.DoModal();
        QCOMPARE(opened, entry);
        QVERIFY2(std::fabs(result.toDouble() / p - 1) < 1e-13, qPrintable(result));
        QCOMPARE(m_ui->MessageTexts(), QStringList());
    }

    // A far percentile's result row holds its whole text, minus sign and
    // exponent included, and reads back as the percentile to its digits.  The values are
    // mpmath's (mp.dps = 40): Normal(0, 8) at 1e-9 is 8 * sqrt(2) *
    // erfinv(2p - 1); the left-skewed Johnson SU (0, 1, 2, 0.8) at 1e-9 is
    // sinh((z - 2) / 0.8) for that z; Cauchy(0, 1) at 1e-200 is -cot(pi p),
    // and at the double nearest 0.99999999999999 (p = mpf(0.99999999999999))
    // cot(pi (1 - p)).
    void percentileResultRowShownDigitsWhole_data() {
        QTest::addColumn<int>("family");
        QTest::addColumn<QList<double>>("parameters");
        QTest::addColumn<QString>("p");
        QTest::addColumn<double>("expected");
        QTest::newRow("Normal") << FamilyCode::Normal << QList<double>{0.0, 8.0} << QStringLiteral("1e-9")
                                << -47.98245612006149497;
        QTest::newRow("Johnson SU") << FamilyCode::JohnsonSU << QList<double>{0.0, 1.0, 2.0, 0.8}
                                    << QStringLiteral("1e-9") << -10983.084397417666412;
        QTest::newRow("Cauchy") << FamilyCode::Cauchy << QList<double>{0.0, 1.0} << QStringLiteral("1e-200")
                                << -3.1830988618379067154e199;
        // p typed as the double it reads as (0.99999999999999 is 1 - 1.0008e-14
        // read, whose rounding leaves the percentile two digits: a test of its
        // own, ShownDigitsFarModelsTest).
        QTest::newRow("Cauchy, upper")
            << FamilyCode::Cauchy << QList<double>{0.0, 1.0}
            << QStringLiteral("0.999999999999990007992778373591") << 3.185645077345921470e13;
    }
    void percentileResultRowShownDigitsWhole() {
        QFETCH(int, family);
        QFETCH(QList<double>, parameters);
        QFETCH(QString, p);
        QFETCH(double, expected);
        const auto model =
            testmodels::SpecifiedModel(family, std::vector<double>(parameters.begin(), parameters.end()));
        CPercentileForPDlg dlg;
        dlg.m_pModel = model.get();
        QString shown;
        QStringList cut;
        QSize hint;
        m_ui->QueueModal([&](QDialog*) {
            const qsizetype mark = p.indexOf(u'e');
            dlg.Grid()->SetCellText(5, 4, mark < 0 ? p : p.left(mark));
            dlg.Grid()->SetCellText(5, 6, mark < 0 ? QStringLiteral("0") : p.mid(mark + 1));
            dlg.SendDlgCommand(CCalculatorDlg::IDC_CALCULATE);
            QApplication::processEvents();
            shown = dlg.Grid()->CellText(8, 4) + dlg.Grid()->CellText(8, 5) + dlg.Grid()->CellText(8, 6);
            shown.remove(u' ').remove(u',');
            cut = uitest::CutCellTexts(*dlg.Grid());
            // The grid grown for its text lies whole inside the dialog.
            if (!dlg.rect().contains(dlg.Grid()->geometry()))
                cut << QStringLiteral("grid right %1 below %2 outside the dialog %3 x %4")
                           .arg(dlg.Grid()->geometry().right())
                           .arg(dlg.Grid()->geometry().bottom())
                           .arg(dlg.width())
                           .arg(dlg.height());
            hint = dlg.sizeHint();
            // With KV_SCREENSHOT_DIR set: the dialog, and the whole screen it shows on.
            if (family == FamilyCode::Normal) {
                uitest::GrabWindow(dlg, "percentile-normal.png");
                const QByteArray dir = qgetenv("KV_SCREENSHOT_DIR");
                if (!dir.isEmpty() && dlg.screen()) {
                    dlg.show();
                    (void)QTest::qWaitForWindowExposed(&dlg);
                    QTest::qWait(300);
                    (void)dlg.screen()->grabWindow(0).save(
                        QDir(QString::fromLocal8Bit(dir))
                            .filePath(QStringLiteral("percentile-normal-screen.png")));
                }
            }
            return IDCANCEL;
        });
        dlg.DoModal();
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
        bool read = false;
        const double x = shown.toDouble(&read);
        // A far percentile with its family's digits (the Cauchy's 15) as
        // the rows beside it; one the quantile search found with the seven
        // digits it holds.
        QVERIFY2(read && std::fabs(x / expected - 1) < (std::fabs(expected) > 1.1e99 ? 1e-14 : 5e-7),
                 qPrintable(shown));
        QVERIFY2(hint.width() <= 1024 && hint.height() <= 768,
                 qPrintable(QStringLiteral("%1 x %2").arg(hint.width()).arg(hint.height())));
    }

    // Both result rows write the digits the model holds: F with its
    // family's digits of the smaller tail (one more of a p near 1, whose
    // tail holds them), where they showed every digit of the double
    // ("0.9488186468969346" for 0.94881864658693455, "9.999999999936366 e
    // -10" for 9.9999999999999659e-10); a Gamma(E)'s percentile with its
    // standardized value's digits (99.9 %: "1.000002 e 9" for
    // 1,000,001,637.64).  mpmath: make_true_digits_oracles.py.
    void trueDigitsResultRows_data() {
        QTest::addColumn<int>("family");
        QTest::addColumn<QList<double>>("parameters");
        QTest::addColumn<bool>("percentile");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<double>("expected");
        QTest::addColumn<int>("digits");
        const int gammaF = TailDigits(FamilyCode::Gamma, 1.0 - 0.94881864658693454854);
        QTest::newRow("Gamma(0, 1, 3.5) F(7)")
            << FamilyCode::Gamma << QList<double>{0.0, 1.0, 3.5} << false << QStringLiteral("7")
            << 0.94881864658693454854 << std::min(gammaF + 1, 15);
        QTest::newRow("Normal F at its Q(1e-9)")
            << FamilyCode::Normal << QList<double>{0.0, 1.0} << false << QStringLiteral("-5.997807015007687")
            << 9.9999999999999658901e-10 << TailDigits(FamilyCode::Normal, 1e-9);
        QTest::newRow("Gamma(E) Q(0.999)")
            << FamilyCode::Gamma << QList<double>{999999285.60477, 177.58, 4.10317} << true
            << QStringLiteral("0.999") << 1000001637.6432613495
            << std::min(FamilyHeldDigits(FamilyCode::Gamma).quantiles + 5, 15);
    }
    void trueDigitsResultRows() {
        QFETCH(int, family);
        QFETCH(QList<double>, parameters);
        QFETCH(bool, percentile);
        QFETCH(QString, entry);
        QFETCH(double, expected);
        QFETCH(int, digits);
        const auto model =
            testmodels::SpecifiedModel(family, std::vector<double>(parameters.begin(), parameters.end()));
        std::unique_ptr<CCalculatorDlg> dlg;
        if (percentile) {
            auto d = std::make_unique<CPercentileForPDlg>();
            d->m_pModel = model.get();
            dlg = std::move(d);
        } else {
            auto d = std::make_unique<CProbabilityForXDlg>();
            d->m_pModel = model.get();
            dlg = std::move(d);
        }
        QString mantissa, shown;
        m_ui->QueueModal([&](QDialog*) {
            dlg->Grid()->SetCellText(5, 4, entry);
            dlg->Grid()->SetCellText(5, 5, QStringLiteral("e"));
            dlg->Grid()->SetCellText(5, 6, QStringLiteral("0"));
            dlg->SendDlgCommand(CCalculatorDlg::IDC_CALCULATE);
            mantissa = dlg->Grid()->CellText(8, 4);
            shown = mantissa + dlg->Grid()->CellText(8, 5) + dlg->Grid()->CellText(8, 6);
            shown.remove(u' ').remove(u',');
            return IDCANCEL;
        });
        dlg->DoModal();
        bool read = false;
        const double x = shown.toDouble(&read);
        int count = 0;
        bool leading = true;
        for (QChar ch : mantissa) {
            if (!ch.isDigit() || (leading && ch == u'0')) continue;
            leading = false;
            ++count;
        }
        const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(expected))) - digits + 1);
        QVERIFY2(read && std::fabs(x - expected) <= unit && count <= digits,
                 qPrintable(QStringLiteral("%1: %2 digits, %3 held").arg(shown).arg(count).arg(digits)));
        QCOMPARE(m_ui->MessageTexts(), QStringList());
    }

    // A Gamma(0, 1, 3.5)'s percentile table beside its two calculators, as
    // an analyst checks them against SciPy (mpmath: Q(0.95) =
    // 7.0335702246700831, F(7) = 0.94881864658693455): each number with the
    // digits the gamma holds.  With KV_SCREENSHOT_DIR set the screen with
    // the table and each calculator is kept.
    void trueDigitsGammaTableBesideCalculators() {
        const auto model = testmodels::SpecifiedModel(FamilyCode::Gamma, {0.0, 1.0, 3.5});
        const uCModel* models[] = {model.get()};
        CTableDlg table;
        table.m_nSpecId = 50900;
        QCOMPARE(table.Create(341, nullptr), 1);
        table.Show(BuildPercentileTable(models, 1, DefaultReportTexts(50900_sid)));
        table.show();
        table.move(0, 0);
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        const int held = FamilyHeldDigits(FamilyCode::Gamma).quantiles;
        // The 95 % row: the mpmath value rounded to the digits held.
        const QString q95 = table.Grid()->CellText(14, 2).trimmed();
        QVERIFY2(std::fabs(q95.toDouble() - 7.0335702246700831) <= std::pow(10.0, 1 - held), qPrintable(q95));
        const auto screen = [](QWidget& w, const char* name) {
            const QByteArray dir = qgetenv("KV_SCREENSHOT_DIR");
            if (dir.isEmpty() || !w.screen()) return;
            QTest::qWait(300);
            (void)w.screen()->grabWindow(0).save(
                QDir(QString::fromLocal8Bit(dir)).filePath(QLatin1String(name)));
        };
        screen(table, "gamma-percentile-table.png");
        CProbabilityForXDlg probability;
        probability.m_pModel = model.get();
        CPercentileForPDlg percentile;
        percentile.m_pModel = model.get();
        QStringList shown;
        for (CCalculatorDlg* dlg :
             {static_cast<CCalculatorDlg*>(&probability), static_cast<CCalculatorDlg*>(&percentile)}) {
            m_ui->QueueModal([&, dlg](QDialog*) {
                dlg->Grid()->SetCellText(5, 4,
                                         dlg == &probability ? QStringLiteral("7") : QStringLiteral("0.95"));
                dlg->Grid()->SetCellText(5, 5, QStringLiteral("e"));
                dlg->Grid()->SetCellText(5, 6, QStringLiteral("0"));
                dlg->SendDlgCommand(CCalculatorDlg::IDC_CALCULATE);
                shown << (dlg->Grid()->CellText(8, 4) + dlg->Grid()->CellText(8, 5) +
                          dlg->Grid()->CellText(8, 6))
                             .trimmed();
                if (!qgetenv("KV_SCREENSHOT_DIR").isEmpty()) {
                    dlg->show();
                    (void)QTest::qWaitForWindowExposed(dlg);
                    screen(*dlg, dlg == &probability ? "gamma-probability-calculator.png"
                                                     : "gamma-percentile-calculator.png");
                }
                return IDCANCEL;
            });
            dlg->DoModal();
        }
        QCOMPARE(shown.size(), qsizetype(2));
        QCOMPARE(shown[1], q95);
        const int tail = TailDigits(FamilyCode::Gamma, 1.0 - 0.94881864658693455);
        QVERIFY2(std::fabs(shown[0].toDouble() - 0.94881864658693455) <= std::pow(10.0, -tail),
                 qPrintable(shown[0]));
        QVERIFY2(shown[0].size() <= tail + 3, qPrintable(shown[0]));
        QCOMPARE(m_ui->MessageTexts(), QStringList());
    }

    void negativePercentileAndUnreadableEntry() {
        const std::vector<double> data = ReadValues(KV_SOURCE_DIR "/examples/faithful-eruptions.kvd");
        QCOMPARE(data.size(), size_t(272));
        // Normal(0, 1) at p = 0.05 gives -1.64485; an unreadable entry is refused
        // and leaves the result row alone.
        auto normal = CreateModel(FamilyCode::Normal);
        const int st[4] = {kStatusKnown, kStatusKnown};
        const double v[4] = {0.0, 1.0};
        normal->SetParameters(st, v);
        CPercentileForPDlg dlg;
        dlg.m_pModel = normal.get();
        QStringList seen;
        m_ui->QueueModal([&](QDialog*) {
            dlg.Grid()->SetCellText(5, 4, QStringLiteral("0.05"));
            dlg.SendDlgCommand(CCalculatorDlg::IDC_CALCULATE);
            seen << (dlg.Grid()->CellText(8, 4) + dlg.Grid()->CellText(8, 5) + dlg.Grid()->CellText(8, 6))
                        .trimmed();
            dlg.Grid()->SetCellText(5, 4, QStringLiteral("abc"));
            dlg.SendDlgCommand(CCalculatorDlg::IDC_CALCULATE);
            seen << dlg.Grid()->CellText(8, 4);
            return IDCANCEL;
        });
        dlg.DoModal();
        QVERIFY2(uitest::MismatchedNumberTexts(seen, uitest::Texts({"-1.64485", "-1.64485"})).isEmpty(),
                 qPrintable(seen.join(u'|')));
        QCOMPARE(m_ui->MessageTexts(),
                 uitest::Texts({"The entered value is not within the range of acceptable values."}));
        // The entry stays as typed beside the result, and the bounds of p are shown.
        QCOMPARE(dlg.Grid()->CellText(5, 4), QStringLiteral("abc"));
        QCOMPARE(dlg.Grid()->CellText(2, 3) + dlg.Grid()->CellText(2, 4) + QLatin1Char('|') +
                     dlg.Grid()->CellText(3, 3) + dlg.Grid()->CellText(3, 4),
                 QStringLiteral("\u22650|\u22641"));
    }

    void choiceStateMachine() {
        auto element =
            uitest::DataElement(ReadValues(KV_SOURCE_DIR "/examples/faithful-eruptions.kvd"), true);
        uitest::AddRankedModels(*element, {FamilyCode::Normal, FamilyCode::Gamma});
        QCOMPARE(element->m_nChildCount, 2);
        CModelCharOptionsAdvDlg dlg;
        dlg.m_pElement = element.get();
        struct Seen {
            bool fAfterBack = false, sOff = false, pairOffInTable = false, listOffInCalc = false,
                 comboOn = false;
            bool densityRangeOffInTable = false, lowerKept = false, zeroBack = false;
        } seen;
        m_ui->QueueModal([&](QDialog*) {
            // S(x) chosen, then a table, then back: F(x) again.
            Choose(dlg, Dlg::IDC_FUNCTION);
            Choose(dlg, Dlg::IDC_S_OF_X);
            seen.sOff = !dlg.Radio(Dlg::IDC_F_OF_X)->isChecked() && dlg.Radio(Dlg::IDC_S_OF_X)->isChecked();
            Choose(dlg, Dlg::IDC_MOMENTS);
            seen.pairOffInTable =
                !dlg.Radio(Dlg::IDC_F_OF_X)->isEnabled() && !dlg.Radio(Dlg::IDC_S_OF_X)->isChecked();
            seen.densityRangeOffInTable = !dlg.Radio(Dlg::IDC_D_FROM_ZERO)->isEnabled() &&
                                          !dlg.Radio(Dlg::IDC_D_FROM_ZERO)->isChecked();
            Choose(dlg, Dlg::IDC_FUNCTION);
            seen.fAfterBack =
                dlg.Radio(Dlg::IDC_F_OF_X)->isChecked() && !dlg.Radio(Dlg::IDC_S_OF_X)->isChecked();
            // A percentage chosen in a range list stays through a choice switch
            // and a selection change, which set the range's radios again.
            auto* lower = dlg.GetDlgItem<QComboBox>(Dlg::IDC_D_LOWER);
            Choose(dlg, Dlg::IDC_DENSITY);
            Choose(dlg, Dlg::IDC_D_FROM_COMBO);
            lower->setCurrentIndex(3);
            Choose(dlg, Dlg::IDC_MOMENTS);
            Choose(dlg, Dlg::IDC_DENSITY);
            SelectRows(dlg, {0, 1});
            seen.lowerKept = lower->currentIndex() == 3 && lower->isEnabled();
            seen.zeroBack =
                dlg.Radio(Dlg::IDC_D_FROM_ZERO)->isChecked() != dlg.Radio(Dlg::IDC_D_FROM_COMBO)->isChecked();
            Choose(dlg, Dlg::IDC_FUNCTION);
            // A calculation: the model combo instead of the list.
            Choose(dlg, Dlg::IDC_PROBABILITY);
            seen.listOffInCalc = !dlg.ModelList()->isEnabled() && !dlg.Radio(Dlg::IDC_FUNCTION)->isChecked();
            seen.comboOn = dlg.GetDlgItem<QComboBox>(Dlg::IDC_CALC_MODEL)->isEnabled();
            dlg.SendDlgCommand(IDHELP);
            dlg.SendDlgCommand(IDC_DONE);
            return dlg.result();
        });
        dlg.DoModal();
        QCOMPARE(m_ui->HelpTopics(), std::vector<int>{3301});
        QVERIFY(seen.sOff);
        QVERIFY(seen.pairOffInTable);
        QVERIFY(seen.densityRangeOffInTable);
        QVERIFY(seen.fAfterBack);
        QVERIFY(seen.lowerKept);
        QVERIFY(seen.zeroBack);
        QVERIFY(seen.listOffInCalc);
        QVERIFY(seen.comboOn);

        // The Standard discrete member has neither the pair nor the percentile choices.
        CModelCharOptionsDiscreteDlg standard;
        QVERIFY(!standard.Radio(Dlg::IDC_F_OF_X) && !standard.Radio(Dlg::IDC_PERCENTILES) &&
                !standard.Radio(Dlg::IDC_PERCENTILE));
        QCOMPARE(standard.HelpTopic(), 3322);
    }

    // A chart of millions of values (the negative binomial NB(p = 6.7e-6,
    // s = 20) holds 5.5 million up to its 99.9% point) is built behind a
    // progress window with Cancel.  Cancel opens no chart and says nothing;
    // let run, the window shows the chart the builder makes.
    void longDiscreteChartRunsBehindCancelRoadTen() {
        auto element = uitest::DataElement(ReadValues(KV_SOURCE_DIR "/examples/discoveries.kvd"), false);
        element->AddModel(testmodels::SpecifiedModel(FamilyCode::NegativeBinomial, {6.7e-6, 20.0}));
        uitest::AddRankedModels(*element, {});
        CModelCharOptionsAdvDiscreteDlg adv;
        adv.m_pElement = element.get();
        bool massShown = false, massPressed = false, massNone = false, functionShown = false;
        int chartsAfterCancel = -1;
        qsizetype messagesBefore = -1, messagesAfter = -1;
        PlotRange range;
        std::vector<double> shownX, shownY;
        int owner = -1;
        m_ui->QueueModal([&](QDialog*) {
            SelectRows(adv, {0});
            messagesBefore = m_ui->MessageTexts().size();
            {
                ProgressWatch watch(true);
                adv.SendDlgCommand(IDC_APPLY);
                massShown = watch.shown;
                massPressed = watch.pressed;
            }
            massNone = adv.m_pChart == nullptr;
            chartsAfterCancel = int(adv.findChildren<CChartDlg*>().size());
            messagesAfter = m_ui->MessageTexts().size();
            Choose(adv, Dlg::IDC_FUNCTION);
            {
                ProgressWatch watch(false);
                adv.SendDlgCommand(IDC_APPLY);
                functionShown = watch.shown;
            }
            range = adv.m_plotRange;
            owner = adv.m_pChart ? adv.m_pChart->m_nOwnerCode : -1;
            if (adv.m_pChart && adv.m_pChart->Data().SeriesCount() > 0) {
                shownX = adv.m_pChart->Data().Series(0).x;
                shownY = adv.m_pChart->Data().Series(0).y;
            }
            adv.SendDlgCommand(IDC_DONE);
            return adv.result();
        });
        adv.DoModal();
        QVERIFY(massShown);
        QVERIFY(massPressed);
        QVERIFY(massNone);
        QCOMPARE(chartsAfterCancel, 0);
        QCOMPARE(messagesAfter, messagesBefore);
        QVERIFY(functionShown);
        QVERIFY(range.points >= 1000000);
        QTRY_VERIFY(!ProgressShown());
        // The builder's own chart over the same range, point for point.
        const uCModel* models[] = {element->m_children.back().get()};
        const ChartData built = BuildFunctionChart(
            models, range, false, true,
            LoadChartTexts(AppProfile(), ModelCharResult::FunctionPlot(owner, false, true).layout));
        QVERIFY(shownY.size() > 1000);
        QVERIFY(shownX == built.Series(0).x);
        QVERIFY(shownY == built.Series(0).y);
    }

    // A density chart far in a tail (the normal from 37 to 38, densities of
    // 2.1e-298 down to 1.4e-314, which the families' floor at 1e-99 made 0
    // and the plot "not possible"): drawn on a value axis from 0 to the
    // largest, the curve's top at the top of the plot, every label reading
    // back as the value it stands at.
    void trueDigitsDensityChartFarInATail() {
        const double normal[kMaxParameters] = {0.0, 1.0};
        const std::unique_ptr<uCModel> m = MakeKnownModel(FamilyCode::Normal, normal);
        QVERIFY(m);
        const uCModel* models[] = {m.get()};
        PlotRange r;
        r.low = 37.0;
        r.high = 38.0;
        r.points = 1000;
        const double largest = LargestDensity(models, r);
        QVERIFY(DensityPlottable(largest));
        ChartCtrl chart;
        chart.resize(640, 400);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        chart.SetData(BuildDensityChart(models, r, largest, DefaultChartTexts(41100_sid)));
        chart.Refresh();
        const QStringList ys = chart.AxisLabelsGiven(kAxisY);
        QVERIFY2(ys.size() >= 2 && ys.size() <= 12, qPrintable(ys.join(QLatin1Char(' '))));
        double lo = 0, hi = 0, step = 0;
        QString format;
        chart.YAxisShown(lo, hi, step, format);
        QVERIFY(lo <= 0.0 && hi >= largest && hi < 2.0 * largest);
        const double top = chart.MapToPixel(37.0, largest).y(), bottom = chart.MapToPixel(37.0, 0.0).y();
        QVERIFY2(bottom - top > 0.5 * chart.PlotArea().height(), qPrintable(QString::number(bottom - top)));
        uitest::CheckChartLabels(chart, "density far in a tail");
        uitest::GrabWindow(chart, "modelchar-density-far-tail.png");
    }

    // A Johnson SU (0, 1, -34, 0.05) whose percentiles from 0.1% on lie at
    // 1.5e268 and beyond: its density plot over any from and to
    // percentages is refused with the true cause, that its values there lie
    // beyond the plot's ends, not that the selected models have no common
    // range.
    void rangeBeyondThePlotEndsSoundFits() {
        CDataFullElement* element = nullptr;
        CDataFullForm* form = OpenExample(QStringLiteral("Eruptions"), "faithful-eruptions.kvd", &element);
        QVERIFY(form);
        element->AddModel(testmodels::SpecifiedModel(FamilyCode::JohnsonSU, {0.0, 1.0, -34.0, 0.05}));
        QCOMPARE(element->m_nChildCount, 1);
        dynamic_cast<CDataFullDoc*>(element->m_pDocument)->UpdateAllViews(nullptr, DataHint::ModelsChanged);
        form->ShowPage(DataPage::Applications);
        bool fromCombo = false, toCombo = false, noChart = false;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CModelCharOptionsAdvDlg*>(d);
            if (!dlg) return IDCANCEL;
            SelectRows(*dlg, {0});
            fromCombo = dlg->Radio(Dlg::IDC_D_FROM_COMBO)->isChecked();
            toCombo = dlg->Radio(Dlg::IDC_D_TO_COMBO)->isChecked();
            dlg->SendDlgCommand(IDC_APPLY);
            noChart = dlg->m_pChart.isNull();
            dlg->SendDlgCommand(IDC_DONE);
            return dlg->result();
        });
        auto* button = static_cast<QPushButton*>(form->Control(DataCtl::ModelCharacteristics));
        QVERIFY(button && button->isEnabled());
        button->click();
        QCOMPARE(m_ui->PendingAnswers(), size_t(0));
        QVERIFY(fromCombo && toCombo);
        QVERIFY(noChart);
        QCOMPARE(
            m_ui->MessageTexts(),
            uitest::Texts({"Between the from and to percentages chosen, the selected models' values lie 1e99 "
                           "or more from 0, farther out than a plot reaches.  Choose percentages whose "
                           "values lie nearer 0, if the models have any."}));
    }

    void discreteMembers() {
        auto element = uitest::DataElement(ReadValues(KV_SOURCE_DIR "/examples/discoveries.kvd"), false);
        QCOMPARE(element->m_pSample->m_nCount, 100);
        uitest::AddRankedModels(*element, {FamilyCode::Poisson, FamilyCode::NegativeBinomial});
        QVERIFY(element->m_nChildCount >= 1);
        int poisson = -1;
        for (int i = 0; i < element->m_nChildCount; ++i)
            if (element->m_children[size_t(i)]->GetFamilyCode() == FamilyCode::Poisson) poisson = i;
        QVERIFY(poisson >= 0);

        CModelCharOptionsAdvDiscreteDlg adv;
        adv.m_pElement = element.get();
        QString massCaption, massLeft, firstLabel, stepsCaption, intBounds;
        int bars = 0;
        double firstBar = 0;
        bool noPercentiles = false;
        m_ui->QueueModal([&](QDialog*) {
            noPercentiles = !adv.Radio(Dlg::IDC_PERCENTILES) && !adv.Radio(Dlg::IDC_PERCENTILE);
            SelectRows(adv, {poisson});
            adv.SendDlgCommand(IDC_APPLY);
            if (adv.m_pChart) {
                massCaption = adv.m_pChart->windowTitle();
                const ChartData& c = adv.m_pChart->Data();
                bars = c.PointCount();
                firstBar = c.Series(0).y.empty() ? 0 : c.Series(0).y[0];
                massLeft = QStr(c.Title(kTitleLeft));
                firstLabel = c.PointLabels().count(0) ? QStr(c.PointLabels().at(0)) : QString();
                Picture(*adv.m_pChart, "modelchar-poisson-mass.png");
            }
            Choose(adv, Dlg::IDC_FUNCTION);
            adv.SendDlgCommand(IDC_APPLY);
            if (adv.m_pChart) stepsCaption = adv.m_pChart->windowTitle();
            Choose(adv, Dlg::IDC_PROBABILITY);
            adv.GetDlgItem<QComboBox>(Dlg::IDC_CALC_MODEL)->setCurrentIndex(poisson);
            m_ui->QueueModal([&](QDialog* c) {
                auto* p = dynamic_cast<CProbabilityForIntegerXDlg*>(c);
                if (!p) return IDCANCEL;
                intBounds = p->Grid()->CellText(2, 3) + p->Grid()->CellText(2, 4) + QLatin1Char('|') +
                            p->Grid()->CellText(3, 3) + p->Grid()->CellText(3, 4);
                return IDCANCEL;
            });
            adv.SendDlgCommand(IDC_APPLY);
            adv.SendDlgCommand(IDC_DONE);
            return adv.result();
        });
        adv.DoModal();
        QVERIFY(noPercentiles);
        QCOMPARE(massCaption, QStringLiteral("Mass Function Plot"));
        QCOMPARE(massLeft, QStringLiteral("p(x)"));
        QCOMPARE(firstLabel, QStringLiteral("0"));
        // 0 .. the first value at or above the 99.9% point of the fitted Poisson.
        QVERIFY(bars > 8 && bars < 20);
        // The first bar is the probability of 0, F(0).
        QCOMPARE(firstBar, element->m_children[size_t(poisson)]->Distribution(0.0));
        QCOMPARE(stepsCaption, QStringLiteral("Distribution Function Plot"));
        QCOMPARE(intBounds, QStringLiteral("\u22650|<infinity"));
    }
};

int main(int argc, char** argv) {
    CKvanApp app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    TestModelChar t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_modelchar.moc"
