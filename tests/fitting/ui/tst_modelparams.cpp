// Fitting one model: the choice dialogs and the parameters dialog, driven as
// a user would (radio buttons, the grid buttons with their value entries,
// OK), with the messages, the model added and ranked, and the "Fitted Models"
// window read back.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "app/DataAnalysisRules.h"
#include "app/ProjectElement.h"
#include "core/EngineContext.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "families/Beta.h"
#include "families/Lognormal.h"
#include "fitting/ModelEntryRules.h"
#include "fitting/ui/FitModelDlgs.h"
#include "fitting/ui/ModelDialogs.h"
#include "fitting/ui/ModelParametersDlg.h"
#include "output/ui/EnterValueDlg.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/ProgressDlg.h"
#include "output/ui/TableDlg.h"
#include "platform/ui/ScriptedUiServices.h"
#include "tests/core/AutoFitEndToEndData.h"
#include "tests/support/UiTestKit.h"

using namespace kv;

namespace {

// R's precip: average annual precipitation (inches) of 70 US cities.
using endtoend::kPrecip;

// Counts of 0 to 8 and of 0 to 11 (small whole numbers for the hypergeometric).
const std::vector<double> kCounts8 = {0, 1, 2, 3, 4, 5, 6, 7, 8, 4, 3, 5, 2, 6};
const std::vector<double> kCounts11 = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

// Types a real into the value-entry dialog that the next grid button opens,
// and presses its OK; a refused value cancels the entry.
void QueueReal(ScriptedUiServices& ui, const QString& mantissa, CEnterValueDlg** seen = nullptr) {
    ui.QueueModal([mantissa, seen](QDialog* q) {
        auto* v = qobject_cast<CEnterValueDlg*>(q);
        if (!v) return int(IDCANCEL);
        if (seen) *seen = v;
        v->Grid()->SetCellText(6, 4, mantissa);
        v->Grid()->SetCellText(6, 5, QStringLiteral("e"));
        v->Grid()->SetCellText(6, 6, QStringLiteral("0"));
        v->SendDlgCommand(IDOK);
        if (v->result() != IDOK) v->SendDlgCommand(IDCANCEL);
        return v->result();
    });
}

// The bounds the integer entry was opened with, and the value typed.
struct IntegerEntrySeen {
    int lower = 0, upper = 0, lowerStrict = -1, upperStrict = -1;
};
void QueueInteger(ScriptedUiServices& ui, int value, IntegerEntrySeen* seen) {
    ui.QueueModal([value, seen](QDialog* q) {
        auto* v = qobject_cast<CEnterIntegerDlg*>(q);
        if (!v) return int(IDCANCEL);
        *seen = {v->m_nLower, v->m_nUpper, v->m_bLowerStrict, v->m_bUpperStrict};
        v->Grid()->SetCellText(6, 4, QString::number(value));
        v->SendDlgCommand(IDOK);
        if (v->result() != IDOK) v->SendDlgCommand(IDCANCEL);
        return v->result();
    });
}

// Queues the answer to the next parameters dialog: `inside` drives it (an
// OK that passes ends it; anything else counts as Cancel).
void QueueParameters(ScriptedUiServices& ui, const std::function<void(CModelParametersDlg&)>& inside) {
    ui.QueueModal([inside](QDialog* q) {
        auto* d = qobject_cast<CModelParametersDlg*>(q);
        if (!d) return int(IDCANCEL);
        inside(*d);
        return d->result();
    });
}

// Runs the parameters dialog of a family on an element, driven by `inside`.
int RunParameters(ScriptedUiServices& ui, CDataFullElement& e, uCModel& model, const QString& entry,
                  const std::function<void(CModelParametersDlg&)>& inside) {
    CModelParametersDlg dlg;
    dlg.m_pElement = &e;
    dlg.m_pModel = &model;
    dlg.m_strFamily = entry;
    QueueParameters(ui, inside);
    return dlg.DoModal();
}

// Runs a choice dialog; `inside` works it while it is open, then Done.
int RunChoice(ScriptedUiServices& ui, CFitModelChoiceDlg& dlg, CDataFullElement& e,
              const std::function<void()>& inside) {
    dlg.m_pElement = &e;
    ui.QueueModal([&](QDialog*) {
        inside();
        dlg.SendDlgCommand(kv::IDC_DONE);
        return dlg.result();
    });
    return dlg.DoModal();
}

QStringList Messages(const ScriptedUiServices& ui) {
    return ui.MessageTexts();
}
QString Text(int id) {
    return QString::fromStdString(LoadString(StringId{id}));
}

// The lognormal family, recording what its fit is handed.
struct SpyLognormal : uCF_LogNormal {
    static inline double values[kMaxParameters] = {};
    static inline int status[kMaxParameters] = {};
    static inline int calls = 0;
    int Estimate(const uCSample& s, int st[kMaxParameters], double v[kMaxParameters]) override {
        ++calls;
        for (int i = 0; i < kMaxParameters; ++i) {
            values[i] = v[i];
            status[i] = st[i];
        }
        return uCF_LogNormal::Estimate(s, st, v);
    }
    static std::unique_ptr<uCModel> Make() { return std::make_unique<SpyLognormal>(); }
};

// The Beta whose end-point search the user cancels: at its kPressAt-th
// trial fit the user presses Cancel (the test's timer sees the count), and
// that trial waits until the fit has heard it, so the press lands at the
// same point of the search on any machine.  A fit on the user-interface
// thread (which no press can reach) does not wait.
struct CancelledBeta : uCF_Beta {
    static constexpr int kPressAt = 3;
    static inline std::atomic<int> trials{0};
    static inline std::atomic<bool> onUiThread{false};
    static inline std::atomic<bool> heard{false};
    int EstimateGivenLocation(const uCSample& s, int st[kMaxParameters], double v[kMaxParameters]) override {
        const int n = ++trials;
        if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
            onUiThread = true;
        } else if (n == kPressAt) {
            // A cap on the wait only: the press comes at the next turn of the event loop.
            for (int i = 0; i < 120000 && !CancelRequested(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            heard = CancelRequested();
        }
        return uCF_Beta::EstimateGivenLocation(s, st, v);
    }
    static std::unique_ptr<uCModel> Make() { return std::make_unique<CancelledBeta>(); }
};

} // namespace

class TestModelParams : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase() { QVERIFY(uitest::UseEmptyProfile(m_dir)); }

    // The continuous choice opens on "Chi-Square" in the non-negative list;
    // the unbounded radio and Apply with its first entry fit a Cauchy (410)
    // in a dialog captioned for it; the model joins the element, is selected,
    // and the "Fitted Models" window shows it alone.
    void continuousChoiceFitsACauchyFromTheUnboundedList() {
        ScriptedUiServices ui;
        auto e = uitest::DataElement(kPrecip);
        e->AddModel(CreateModel(FamilyCode::Normal));
        int st[kMaxParameters] = {};
        double v[kMaxParameters] = {};
        QCOMPARE(e->m_children[0]->Estimate(*e->m_pSample, st, v), 0);
        CFitContinuousModelDlg dlg;
        QString caption;
        QPointer<CTableDlg> table;
        const int rc = RunChoice(ui, dlg, *e, [&] {
            auto* nonNeg = dlg.GetDlgItem<QComboBox>(CFitContinuousModelDlg::IDC_NONNEGATIVE_LIST);
            QCOMPARE(nonNeg->currentText(), QStringLiteral("Chi-Square"));
            QVERIFY(nonNeg->isEnabled());
            QVERIFY(dlg.GetDlgItem<QRadioButton>(CFitContinuousModelDlg::IDC_NONNEGATIVE)->isChecked());
            QVERIFY(!dlg.GetDlgItem(CFitContinuousModelDlg::IDC_BOUNDED_LIST)->isEnabled());
            QVERIFY(!dlg.GetDlgItem(CFitContinuousModelDlg::IDC_UNBOUNDED_LIST)->isEnabled());

            dlg.GetDlgItem<QRadioButton>(CFitContinuousModelDlg::IDC_UNBOUNDED)->click();
            QVERIFY(dlg.GetDlgItem(CFitContinuousModelDlg::IDC_UNBOUNDED_LIST)->isEnabled());
            kv::uitest::SaveDialogPicture(dlg, "35-fit-continuous.png");
            QVERIFY(!nonNeg->isEnabled());
            QueueParameters(ui, [&](CModelParametersDlg& p) {
                caption = p.windowTitle();
                p.SendDlgCommand(IDOK); // both estimated
            });
            dlg.SendDlgCommand(kv::IDC_APPLY);
            table = dlg.m_pTable;
            QVERIFY(table);
            QCOMPARE(table->windowTitle(), QStringLiteral("Fitted Models"));
            QCOMPARE(table->m_nOwnerCode, 103);
            QCOMPARE(table->m_nHelpId, 3108);
            // Heading row, then the Cauchy's two parameters: the new model only.
            const ReportTable& t = table->Table();
            QCOMPARE(t.Rows(), 3);
            QVERIFY(QString::fromStdString(t.Text(2, 1)).contains(QStringLiteral("Cauchy")));
        });
        QCOMPARE(rc, IDOK);
        QCOMPARE(caption, QStringLiteral("Specify Cauchy Distribution"));
        QVERIFY(Messages(ui).isEmpty());
        QVERIFY2(table.isNull() || table->IsDestroyed(), "result windows close with the dialog");
        QCOMPARE(e->m_nChildCount, 2);
        QCOMPARE(e->m_nSelectedModel, 0);
        QCOMPARE(e->m_comparisonList, std::vector<int>{0});
        QCOMPARE(e->m_bModified, 1);
        std::vector<int> codes;
        for (const auto& m : e->m_children) {
            codes.push_back(m->GetFamilyCode());
            QCOMPARE(m->GetNumber(), int(codes.size()));
        }
        QVERIFY(codes == (std::vector<int>{406, 410}) || codes == (std::vector<int>{410, 406}));
        QVERIFY(!dlg.m_pModel);
    }

    // The Weibull location offers 0: on data from 3.2 it starts known at 0
    // (below 3.2 only), on data from 0 as an estimate.
    void weibullLocationDefaults() {
        ScriptedUiServices ui;
        const std::vector<double> from32 = {3.2, 4.1, 5.0, 6.3, 7.7, 8.2, 9.9, 11.4, 12.0, 15.5};
        auto e = uitest::DataElement(from32);
        auto model = CreateModel(FamilyCode::Weibull);
        CEnterValueDlg* entry = nullptr;
        double upper = 0;
        int upperStrict = -1;
        RunParameters(ui, *e, *model, QStringLiteral("Weibull"), [&](CModelParametersDlg& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Specify Weibull Distribution"));
            QCOMPARE(d.GetDlgItem<QGroupBox>(CModelParametersDlg::GroupId(0))->title(),
                     QStringLiteral("Location Parameter"));
            QVERIFY(d.IsKnown(0));
            QVERIFY(d.Grid(0)->isVisibleTo(&d));
            QCOMPARE(d.Grid(0)->CellText(2, 2), QStringLiteral("0.00000"));
            QVERIFY(d.GetDlgItem(CModelParametersDlg::EstimateId(0))->isEnabled());
            QVERIFY(!d.IsKnown(1) && !d.Grid(1)->isVisibleTo(&d));
            QCOMPARE(d.Grid(1)->CellText(2, 2), QStringLiteral("<required>"));
            // Only three parameters: the fourth group is off.
            QVERIFY(!d.GetDlgItem(CModelParametersDlg::GroupId(3))->isEnabled());
            QVERIFY(!d.Grid(3)->isVisibleTo(&d));
            QVERIFY(!d.GetDlgItem(CModelParametersDlg::IDC_ORDER)->isVisibleTo(&d));

            // 3.2 itself is refused: the location must stay below the data.
            QueueReal(ui, QStringLiteral("3.2"), &entry);
            d.OnParameterGridButton(0);
            upper = entry ? entry->m_upper : 0;
            upperStrict = entry ? entry->m_bUpperStrict : -1;
            QCOMPARE(d.m_values[0], 0.0);
            QueueReal(ui, QStringLiteral("3.1"));
            d.OnParameterGridButton(0);
            QCOMPARE(d.m_values[0], 3.1);
            QCOMPARE(d.Grid(0)->CellText(2, 2), QStringLiteral("3.10000"));
        });
        QCOMPARE(upper, 3.2);
        QCOMPARE(upperStrict, 1);
        QCOMPARE(Messages(ui), QStringList{Text(49010)});

        const std::vector<double> from0 = {0.0, 4.1, 5.0, 6.3, 7.7, 8.2, 9.9, 11.4, 12.0, 15.5};
        auto e0 = uitest::DataElement(from0);
        RunParameters(ui, *e0, *model, QStringLiteral("Weibull"), [&](CModelParametersDlg& d) {
            QVERIFY(!d.IsKnown(0));
            QVERIFY(d.GetDlgItem<QRadioButton>(CModelParametersDlg::EstimateId(0))->isChecked());
            QVERIFY(!d.Grid(0)->isVisibleTo(&d));
            QCOMPARE(d.m_bGiven[0], 0);
            // Choosing a known value opens the grid; estimating closes it again.
            d.GetDlgItem<QRadioButton>(CModelParametersDlg::KnownId(0))->click();
            QVERIFY(d.Grid(0)->isVisibleTo(&d));
            QueueReal(ui, QStringLiteral("-1"));
            d.OnParameterGridButton(0);
            QCOMPARE(d.m_bGiven[0], 1);
            d.GetDlgItem<QRadioButton>(CModelParametersDlg::EstimateId(0))->click();
            QVERIFY(!d.Grid(0)->isVisibleTo(&d));
            QCOMPARE(d.m_bGiven[0], 0);
            QCOMPARE(d.Grid(0)->CellText(2, 2), QStringLiteral("<required>"));
        });
    }

    // Known without a value, Beta with the shapes given but an end point
    // estimated, and one end point alone in Normal precision: refused, the
    // dialog stays.
    void betaShapesOnlyAreRefused() {
        ScriptedUiServices ui;
        const ScopedEngineSettings normal({false});
        const std::vector<double> data = {0.12, 0.25, 0.31, 0.44, 0.47, 0.52, 0.58, 0.66, 0.71, 0.83};
        auto e = uitest::DataElement(data);
        auto model = CreateModel(FamilyCode::Beta);
        const int rc = RunParameters(ui, *e, *model, QStringLiteral("Beta"), [&](CModelParametersDlg& d) {
            for (int i = 0; i < 4; ++i)
                QVERIFY(!d.IsKnown(i));
            d.GetDlgItem<QRadioButton>(CModelParametersDlg::KnownId(2))->click();
            d.SendDlgCommand(IDOK);
            QCOMPARE(Messages(ui).value(0), Text(54112));
            QueueReal(ui, QStringLiteral("2"));
            d.OnParameterGridButton(2);
            d.GetDlgItem<QRadioButton>(CModelParametersDlg::KnownId(3))->click();
            QueueReal(ui, QStringLiteral("3"));
            d.OnParameterGridButton(3);
            d.SendDlgCommand(IDOK);
            QCOMPARE(ui.LastMessage()->text, Text(50219));
            QCOMPARE(ui.LastMessage()->icon, MsgIcon::Information);
            // Shapes estimated again, one end point given: in Normal precision
            // both end points must be given.
            for (int i : {2, 3})
                d.GetDlgItem<QRadioButton>(CModelParametersDlg::EstimateId(i))->click();
            d.GetDlgItem<QRadioButton>(CModelParametersDlg::KnownId(0))->click();
            QueueReal(ui, QStringLiteral("0"));
            d.OnParameterGridButton(0);
            d.SendDlgCommand(IDOK);
            QCOMPARE(ui.LastMessage()->text, Text(50220));
        });
        QVERIFY(rc != IDOK);
        QCOMPARE(Messages(ui).size(), 3);
    }

    // Johnson SU with only the location given: refused in Normal precision,
    // fitted in High precision.
    void johnsonSULocationOnlyByPrecision() {
        ScriptedUiServices ui;
        auto e = uitest::DataElement(kPrecip);
        for (bool high : {false, true}) {
            const ScopedEngineSettings precision({high});
            auto model = CreateModel(FamilyCode::JohnsonSU);
            ui.ClearCalls();
            const int rc =
                RunParameters(ui, *e, *model, QStringLiteral("Johnson SU"), [&](CModelParametersDlg& d) {
                    d.GetDlgItem<QRadioButton>(CModelParametersDlg::KnownId(0))->click();
                    QueueReal(ui, QStringLiteral("35"));
                    d.OnParameterGridButton(0);
                    d.SendDlgCommand(IDOK);
                });
            if (!high) {
                QCOMPARE(Messages(ui), QStringList{Text(50221)});
                QVERIFY(rc != IDOK);
            } else {
                QCOMPARE(Messages(ui), QStringList());
                QCOMPARE(rc, IDOK);
                int n = 0, st[kMaxParameters];
                double v[kMaxParameters];
                model->GetParameters(&n, st, v, 1);
                QCOMPARE(v[0], 35.0);
                QCOMPARE(st[0], int(kStatusKnown));
            }
        }
    }

    // Data from 0 to 8: the population may be 16 to the largest count held,
    // and each value opens the next grid with bounds from the values before.
    // Data up to 11 (a population of at least 22) take a population of five
    // million; only data that need a population beyond the largest count are
    // refused before any parameter is asked for.
    void representableModelsHypergeometricBoundsAndRefusal() {
        ScriptedUiServices ui;
        auto e = uitest::DataElement(kCounts8, false);
        CFitDiscreteModelDlg dlg;
        IntegerEntrySeen n1, n2, n3;
        QString caption;
        const int rc = RunChoice(ui, dlg, *e, [&] {
            auto* list = dlg.GetDlgItem<QComboBox>(CFitDiscreteModelDlg::IDC_DISCRETE_LIST);
            QCOMPARE(list->currentText(), QStringLiteral("Bernoulli"));
            list->setCurrentIndex(3);
            QueueParameters(ui, [&](CModelParametersDlg& d) {
                caption = d.windowTitle();
                for (int id :
                     {int(CModelParametersDlg::IDC_ORDER), int(CModelParametersDlg::IDC_ORDER_SAMPLE)})
                    QVERIFY(d.GetDlgItem(id)->isVisibleTo(&d));
                QVERIFY(d.Grid(0)->isVisibleTo(&d));
                QVERIFY(!d.Grid(1)->isVisibleTo(&d) && !d.Grid(2)->isVisibleTo(&d));
                QVERIFY(!d.GetDlgItem(CModelParametersDlg::EstimateId(0))->isEnabled());
                QueueInteger(ui, 17, &n1);
                d.OnParameterGridButton(0);
                QVERIFY(d.Grid(1)->isVisibleTo(&d));
                QVERIFY(!d.Grid(2)->isVisibleTo(&d));
                QCOMPARE(d.Grid(0)->CellText(2, 2), QStringLiteral("17"));
                QueueInteger(ui, 9, &n2);
                d.OnParameterGridButton(1);
                QueueInteger(ui, 8, &n3);
                d.OnParameterGridButton(2);
                d.SendDlgCommand(IDOK);
            });
            dlg.SendDlgCommand(kv::IDC_APPLY);
            QVERIFY(dlg.m_pTable);
            QCOMPARE(dlg.m_pTable->m_nOwnerCode, 106);
        });
        QCOMPARE(rc, IDOK);
        QCOMPARE(caption, QStringLiteral("Specify Hypergeometric (reference) Distribution"));
        QCOMPARE((std::vector<int>{n1.lower, n1.upper, n1.lowerStrict, n1.upperStrict}),
                 (std::vector<int>{16, 2147483646, 0, 0}));
        QCOMPARE((std::vector<int>{n2.lower, n2.upper}), (std::vector<int>{8, 9}));
        QCOMPARE((std::vector<int>{n3.lower, n3.upper}), (std::vector<int>{8, 8}));
        QCOMPARE(Messages(ui), QStringList());
        QCOMPARE(e->m_nChildCount, 1);
        QCOMPARE(e->m_children[0]->GetFamilyCode(), 108);

        auto e11 = uitest::DataElement(kCounts11, false);
        CFitDiscreteModelDlg dlg11;
        IntegerEntrySeen m1, m2, m3;
        RunChoice(ui, dlg11, *e11, [&] {
            dlg11.GetDlgItem<QComboBox>(CFitDiscreteModelDlg::IDC_DISCRETE_LIST)->setCurrentIndex(3);
            QueueParameters(ui, [&](CModelParametersDlg& d) {
                QueueInteger(ui, 5000000, &m1);
                d.OnParameterGridButton(0);
                QueueInteger(ui, 100, &m2);
                d.OnParameterGridButton(1);
                QueueInteger(ui, 50000, &m3);
                d.OnParameterGridButton(2);
                d.SendDlgCommand(IDOK);
            });
            dlg11.SendDlgCommand(kv::IDC_APPLY);
            QVERIFY(dlg11.m_pTable);
        });
        QCOMPARE(Messages(ui), QStringList());
        QCOMPARE((std::vector<int>{m1.lower, m1.upper}), (std::vector<int>{22, 2147483646}));
        QCOMPARE((std::vector<int>{m2.lower, m2.upper}), (std::vector<int>{11, 4999989}));
        QCOMPARE((std::vector<int>{m3.lower, m3.upper}), (std::vector<int>{11, 4999900}));
        QCOMPARE(e11->m_nChildCount, 1);
        int count = 0, st[kMaxParameters];
        double v[kMaxParameters];
        e11->m_children[0]->GetParameters(&count, st, v, 1);
        QCOMPARE((std::vector<double>{v[0], v[1], v[2]}), (std::vector<double>{5000000, 100, 50000}));

        const int before = int(ui.ModalDialogs().size());
        auto eBig = uitest::DataElement({0.0, 5.0, 1073741824.0}, false);
        CFitDiscreteModelDlg dlgBig;
        RunChoice(ui, dlgBig, *eBig, [&] {
            dlgBig.GetDlgItem<QComboBox>(CFitDiscreteModelDlg::IDC_DISCRETE_LIST)->setCurrentIndex(3);
            dlgBig.SendDlgCommand(kv::IDC_APPLY);
        });
        QCOMPARE(Messages(ui), QStringList{Text(50218)});
        QCOMPARE(ui.LastMessage()->icon, MsgIcon::Information);
        // The choice dialog only: no parameters asked for.
        QCOMPARE(int(ui.ModalDialogs().size()), before + 1);
        QCOMPARE(eBig->m_nChildCount, 0);
    }

    // A lognormal scale given as 2.0 reaches the family as ln 2.0; the fit
    // that follows is SciPy's (tests/fitting/data/fit_oracles.py).
    void lognormalScaleIsHandedOnAsItsLogarithm() {
        ScriptedUiServices ui;
        const ScopedModelCreator spy(FamilyCode::Lognormal, &SpyLognormal::Make);
        auto e = uitest::DataElement(kPrecip);
        CFitContinuousModelDlg dlg;
        RunChoice(ui, dlg, *e, [&] {
            dlg.GetDlgItem<QComboBox>(CFitContinuousModelDlg::IDC_NONNEGATIVE_LIST)->setCurrentIndex(7);
            QueueParameters(ui, [&](CModelParametersDlg& d) {
                d.GetDlgItem<QRadioButton>(CModelParametersDlg::KnownId(1))->click();
                QueueReal(ui, QStringLiteral("2.0"));
                d.OnParameterGridButton(1);
                d.SendDlgCommand(IDOK);
            });
            dlg.SendDlgCommand(kv::IDC_APPLY);
        });
        QCOMPARE(SpyLognormal::calls, 1);
        QVERIFY(std::fabs(SpyLognormal::values[1] - 0.693147180559945) < 1e-14);
        QCOMPARE(SpyLognormal::status[0], int(kStatusDefault)); // the location's default 0
        QCOMPARE(SpyLognormal::status[1], int(kStatusKnown));
        QCOMPARE(SpyLognormal::status[2], int(kStatusEstimate));
        QCOMPARE(e->m_nChildCount, 1);
        int n = 0, st[kMaxParameters];
        double v[kMaxParameters];
        e->m_children[0]->GetParameters(&n, st, v, 1);
        QVERIFY(std::fabs(v[2] - 2.7988229577547) < 1e-10);
    }

    // The same family with the same values twice: the second OK is refused as
    // a duplicate and the dialog stays; cancelling it adds nothing.
    void sameFitTwiceIsRefused() {
        ScriptedUiServices ui;
        auto e = uitest::DataElement(kPrecip);
        CFitContinuousModelDlg dlg;
        int second = 0;
        RunChoice(ui, dlg, *e, [&] {
            auto* list = dlg.GetDlgItem<QComboBox>(CFitContinuousModelDlg::IDC_NONNEGATIVE_LIST);
            list->setCurrentIndex(2); // Exponential: location 0 by default, scale estimated
            ui.QueueModalPress(IDOK);
            dlg.SendDlgCommand(kv::IDC_APPLY);
            QueueParameters(ui, [&](CModelParametersDlg& d) {
                d.SendDlgCommand(IDOK);
                second = d.result();
                d.SendDlgCommand(IDCANCEL);
            });
            dlg.SendDlgCommand(kv::IDC_APPLY);
        });
        QVERIFY(second != IDOK);
        QCOMPARE(Messages(ui), QStringList{Text(50216)});
        QCOMPARE(ui.LastMessage()->icon, MsgIcon::Warning);
        QCOMPARE(e->m_nChildCount, 1);
        QVERIFY(!dlg.m_pModel);
    }

    // A fit the family rejects shows its message and keeps the dialog open: a
    // lognormal (location 0, mu = ln 1 = 0, sigma 0.1) whose smallest
    // observation, ln 7 = 19.5 sigma above mu, it cannot carry.
    void rejectedFitShowsItsMessage() {
        ScriptedUiServices ui;
        auto e = uitest::DataElement(kPrecip);
        auto model = CreateModel(FamilyCode::Lognormal);
        const int rc =
            RunParameters(ui, *e, *model, QStringLiteral("Lognormal"), [&](CModelParametersDlg& d) {
                QVERIFY(d.IsKnown(0));
                for (int i : {1, 2})
                    d.GetDlgItem<QRadioButton>(CModelParametersDlg::KnownId(i))->click();
                QueueReal(ui, QStringLiteral("1"));
                d.OnParameterGridButton(1);
                QueueReal(ui, QStringLiteral("0.1"));
                d.OnParameterGridButton(2);
                d.SendDlgCommand(IDOK);
            });
        QVERIFY(rc != IDOK);
        QCOMPARE(Messages(ui), QStringList{Text(50214)});
        QCOMPARE(ui.LastMessage()->icon, MsgIcon::Warning);
    }

    // A model rejected with its parameter estimated is not called completely
    // specified: a Poisson fitted to counts so near the largest count held
    // that its probability passes it points to another family.
    void rejectedEstimateSaysWhatToDo() {
        ScriptedUiServices ui;
        std::vector<double> counts;
        for (int i = 0; i < 20; ++i)
            counts.push_back(2147400000.0 + double(i % 5) * 1000.0);
        auto e = uitest::DataElement(counts, false);
        auto model = CreateModel(FamilyCode::Poisson);
        const int rc = RunParameters(ui, *e, *model, QStringLiteral("Poisson"), [&](CModelParametersDlg& d) {
            QVERIFY(!d.IsKnown(0));
            d.SendDlgCommand(IDOK);
        });
        QVERIFY(rc != IDOK);
        // The cause, the probability beyond the largest count held, is told.
        QCOMPARE(Messages(ui),
                 QStringList{QStringLiteral("This model is rejected.  The model puts more than 1e-10 of "
                                            "the probability beyond 2,147,483,646, the largest count "
                                            "this program holds.")});
        QCOMPARE(ui.LastMessage()->icon, MsgIcon::Warning);
    }

    // A fit the family's own check refuses names the check's cause in the
    // warning: a Weibull given (0, 1, 2) for the values 1 to 20 (its
    // survival at 20 is e^-400, below 1e-99), and a Pearson Type V at
    // location 0 for values near 1e6 (its shape would be near 3e10).
    void checkRefusalNamesItsCauseSoundFits() {
        ScriptedUiServices ui;
        std::vector<double> small, million;
        for (int i = 1; i <= 20; ++i)
            small.push_back(double(i));
        for (int i = 0; i < 200; ++i)
            million.push_back(1e6 + double(i % 20) - 9.5);
        auto e = uitest::DataElement(small);
        auto weibull = CreateModel(FamilyCode::Weibull);
        int rc = RunParameters(ui, *e, *weibull, QStringLiteral("Weibull"), [&](CModelParametersDlg& d) {
            QVERIFY(d.IsKnown(0));
            QCOMPARE(d.m_values[0], 0.0);
            for (int i : {1, 2})
                d.GetDlgItem<QRadioButton>(CModelParametersDlg::KnownId(i))->click();
            QueueReal(ui, QStringLiteral("1"));
            d.OnParameterGridButton(1);
            QueueReal(ui, QStringLiteral("2"));
            d.OnParameterGridButton(2);
            d.SendDlgCommand(IDOK);
        });
        QVERIFY(rc != IDOK);
        QCOMPARE(Messages(ui), QStringList{QStringLiteral("This model is rejected.  ") + Text(90730)});
        QCOMPARE(ui.LastMessage()->icon, MsgIcon::Warning);

        ScriptedUiServices ui2;
        auto m = uitest::DataElement(million);
        auto pearson = CreateModel(FamilyCode::PearsonV);
        rc = RunParameters(ui2, *m, *pearson, QStringLiteral("Pearson Type V"), [&](CModelParametersDlg& d) {
            QVERIFY(d.IsKnown(0));
            QCOMPARE(d.m_values[0], 0.0);
            QVERIFY(!d.IsKnown(1) && !d.IsKnown(2));
            d.SendDlgCommand(IDOK);
        });
        QVERIFY(rc != IDOK);
        QCOMPARE(Messages(ui2), QStringList{QStringLiteral("This model is rejected.  ") + Text(90731)});
        QVERIFY(m->m_children.empty());
    }

    // The dispatcher's registry knows the three dialogs.
    void registration() {
        ActivityRegistry r;
        RegisterModelDialogs(r);
        QVERIFY(r.Has(Activity::FIT_MODEL));
        QVERIFY(r.Has(Activity::FIT_MODEL_DISCRETE));
        QVERIFY(r.Has(Activity::VIEW_DELETE_MODELS));
        ScriptedUiServices ui;
        auto e = uitest::DataElement(kPrecip);
        ActivityOutcome out;
        QString title;
        ui.QueueModal([&](QDialog* q) {
            title = q->windowTitle();
            return int(IDOK);
        });
        QVERIFY(r.Run(Activity::FIT_MODEL, {e.get(), nullptr}, &out));
        QCOMPARE(out.result, IDOK);
        QCOMPARE(title, QStringLiteral("Select Individual Model for Fitting"));
    }

    // A High-precision Beta with its end points estimated on 100,000 values
    // runs for seconds: the fit runs on the runner behind a progress window
    // with Cancel, whose press the end-point search hears at its next trial
    // fit.  The fit gives no model, the user is told the fitting was
    // cancelled, the parameters dialog stays, and the element's models are
    // exactly as they were.
    void cancelledFitLeavesTheModelsSoundFits() {
        ScriptedUiServices ui;
        const ScopedEngineSettings high(EngineSettings{true});
        const ScopedModelCreator beta(FamilyCode::Beta, &CancelledBeta::Make);
        CancelledBeta::trials = 0;
        CancelledBeta::onUiThread = false;
        CancelledBeta::heard = false;
        std::mt19937 gen(20261218);
        std::gamma_distribution<double> ga(2.5, 1.0), gb(4.0, 1.0);
        std::vector<double> data(100000);
        for (double& x : data) {
            const double a = ga(gen);
            x = a / (a + gb(gen));
        }
        auto e = uitest::DataElement(data);
        e->AddModel(CreateModel(FamilyCode::Normal));
        int st[kMaxParameters] = {};
        double v[kMaxParameters] = {};
        QCOMPARE(e->m_children[0]->Estimate(*e->m_pSample, st, v), 0);
        const uCModel* normal = e->m_children[0].get();
        const int selected = e->m_nSelectedModel;
        const int modified = e->m_bModified;
        const std::vector<int> comparison = e->m_comparisonList;

        // The user's hand: Cancel once the search made its kPressAt-th trial.
        int pressedAt = -1;
        QTimer user;
        user.setInterval(0);
        connect(&user, &QTimer::timeout, this, [&] {
            if (pressedAt >= 0 || CancelledBeta::trials.load() < CancelledBeta::kPressAt) return;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* p = qobject_cast<CCancelProgressDlg*>(w);
                if (!p || !p->isVisible()) continue;
                pressedAt = CancelledBeta::trials.load();
                QTest::keyClick(p, Qt::Key_Escape); // as Cancel
            }
        });
        user.start();
        int paramsResult = -1;
        QStringList told;
        CFitContinuousModelDlg dlg;
        const int rc = RunChoice(ui, dlg, *e, [&] {
            dlg.GetDlgItem<QRadioButton>(CFitContinuousModelDlg::IDC_BOUNDED)->click();
            auto* bounded = dlg.GetDlgItem<QComboBox>(CFitContinuousModelDlg::IDC_BOUNDED_LIST);
            bounded->setCurrentIndex(bounded->findText(QStringLiteral("Beta")));
            QueueParameters(ui, [&](CModelParametersDlg& p) {
                for (int i = 0; i < p.m_nParams; ++i)
                    QVERIFY(!p.IsKnown(i)); // all four estimated
                p.SendDlgCommand(IDOK);
                paramsResult = p.result();
                told = Messages(ui); // and the dialog stays for another try
            });
            dlg.SendDlgCommand(kv::IDC_APPLY);
        });
        user.stop();
        QCOMPARE(rc, IDOK);
        QVERIFY(!CancelledBeta::onUiThread);
        QCOMPARE(pressedAt, CancelledBeta::kPressAt);
        QVERIFY(CancelledBeta::heard);
        // The search ended at the trial the press fell in: nothing after it.
        QCOMPARE(CancelledBeta::trials.load(), CancelledBeta::kPressAt);
        QVERIFY(paramsResult != IDOK);
        QCOMPARE(told, QStringList{QStringLiteral("The fitting was cancelled: no model was added, and the "
                                                  "element's models are as they were.")});
        QCOMPARE(Messages(ui), told);
        QCOMPARE(e->m_nChildCount, 1);
        QCOMPARE(int(e->m_children.size()), 1);
        QCOMPARE(e->m_children[0].get(), normal);
        QCOMPARE(e->m_nSelectedModel, selected);
        QCOMPARE(e->m_bModified, modified);
        QCOMPARE(e->m_comparisonList, comparison);
        QVERIFY(!dlg.m_pModel);
    }

    // Beta: four parameters, each estimated at first (no defaults); the lower
    // end point given as 0; a picture of the dialog (KV_SCREENSHOT_DIR).
    void betaParametersDialog() {
        ScriptedUiServices ui;
        const std::vector<double> data = {0.12, 0.25, 0.31, 0.44, 0.47, 0.52, 0.58, 0.66, 0.71, 0.83};
        auto e = uitest::DataElement(data);
        auto model = CreateModel(FamilyCode::Beta);
        RunParameters(ui, *e, *model, QStringLiteral("Beta"), [&](CModelParametersDlg& d) {
            d.GetDlgItem<QRadioButton>(CModelParametersDlg::KnownId(0))->click();
            QueueReal(ui, QStringLiteral("0"));
            d.OnParameterGridButton(0);
            QCOMPARE(d.m_nParams, 4);
            QCOMPARE(d.GetDlgItem<QGroupBox>(CModelParametersDlg::GroupId(3))->title(),
                     QStringLiteral("Shape #2 Parameter"));
            QCOMPARE(d.Grid(0)->CellText(2, 2), QStringLiteral("0.00000"));
            QCOMPARE(d.m_bGiven[0], 1);
            kv::uitest::SaveDialogPicture(d, "35-beta-params.png");
        });
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestModelParams t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_modelparams.moc"
