/*
 * Builds one options dialog out of a table entry's flags and turns the checked radio into a
 * calculator run or a chart. The constructor adds the controls the entry allows, OnInitDialog
 * loads the settings and sets the starting base and choice, and later clicks reach m_nChoice
 * through SetChoice. OnApply first moves the controls' values into the members, then has
 * PrepareModel supply m_pEmpiricalModel, and branches on the choice after that. OnDone gives the
 * model's points back before the dialog ends.
 */
#include "applications/ui/EmpiricalCharOptionsDlg.h"

#include <QRadioButton>

#include <new>

#include "app/ProjectElement.h"
#include "applications/ui/CalculatorDlgs.h"
#include "applications/ui/RuleRadios.h"
#include "core/EngineContext.h"
#include "core/Sample.h"
#include "families/Empirical.h"
#include "output/ui/ChartDlg.h"
#include "platform/NumberText.h"

namespace kv {

namespace {

// The probability calculator of the data's kind on the empirical model over
// the range, both ends included.
void RunEmpiricalProbability(const uCModel& model, bool discrete, const EmpiricalSettings& s) {
    if (discrete)
        RunWithBounds<CProbabilityForIntegerXDlg>(model, EmpiricalIntegerCalculatorBounds(s));
    else
        RunWithBounds<CProbabilityForXDlg>(model, EmpiricalCalculatorBounds(s));
}

// The radio of each choice, in the order of Choice.
constexpr int kChoiceRadios[] = {
    CEmpiricalCharOptionsBaseDlg::IDC_F_OF_X, CEmpiricalCharOptionsBaseDlg::IDC_S_OF_X,
    CEmpiricalCharOptionsBaseDlg::IDC_PROBABILITY, CEmpiricalCharOptionsBaseDlg::IDC_PERCENTILE};

} // namespace

// dialogId must be in the member table, because the lookup result is dereferenced at once. The
// table is searched twice: the base class needs the help topic before m_member exists.
CEmpiricalCharOptionsBaseDlg::CEmpiricalCharOptionsBaseDlg(QWidget* parent, int dialogId)
    : CEmpiricalOptionsDlg(parent, dialogId, FindEmpiricalCharMember(dialogId)->helpTopic),
      m_member(*FindEmpiricalCharMember(dialogId)) {
    setWindowTitle(QStringLiteral("Characteristics Options"));
    CDialogBuilder b(this);
    b.BeginGroup(IDC_PLOTS_GROUP, QStringLiteral("Plots"));
    AddRuleRadio(b, IDC_F_OF_X, QStringLiteral("F(x) - Distribution Function"));
    if (m_member.survival) AddRuleRadio(b, IDC_S_OF_X, QStringLiteral("S(x) - Survivor Function"));
    b.End();
    b.BeginGroup(IDC_CALCULATIONS, QStringLiteral("Calculations"));
    AddRuleRadio(b, IDC_PROBABILITY, QStringLiteral("Probability for an x"));
    if (m_member.percentile) AddRuleRadio(b, IDC_PERCENTILE, QStringLiteral("Percentile for a p"));
    b.End();
    if (m_member.histogram) BuildBaseGroup(b);
    if (m_member.rangeGrid) BuildRangeGroup(b);
    b.Buttons({{IDC_APPLY, QStringLiteral("Apply")}, {IDC_DONE, QStringLiteral("Done")}, IDHELP});
    OnCommandId(IDC_APPLY, [this] { OnApply(); });
    OnCommandId(IDC_DONE, [this] { OnDone(); });
    // The enum value is the index into kChoiceRadios, so Percentile (3) finds IDC_PERCENTILE. A
    // radio that was not added for this member yields null and gets no connection.
    for (Choice c : {Choice::FunctionF, Choice::FunctionS, Choice::Probability, Choice::Percentile})
        if (QRadioButton* r = Radio(kChoiceRadios[int(c)]))
            connect(r, &QRadioButton::clicked, this, [this, c] { SetChoice(c); });
}

CEmpiricalCharOptionsBaseDlg::~CEmpiricalCharOptionsBaseDlg() = default;

bool CEmpiricalCharOptionsBaseDlg::OnInitDialog() {
    CEmpiricalOptionsDlg::OnInitDialog();
    if (m_member.centred) CenterWindow();
    OpenSettings(true);
    // Without a base group this returns at once, and the model is then the one on unique values.
    SetHistogram(false);
    SetChoice(Choice::FunctionF);
    return true;
}

void CEmpiricalCharOptionsBaseDlg::SetChoice(Choice choice) {
    // Refusing a choice whose radio was not built keeps m_nChoice on something the user can see
    // checked; the former choice stays.
    if ((choice == Choice::FunctionS && !m_member.survival) ||
        (choice == Choice::Percentile && !m_member.percentile))
        return;
    m_nChoice = choice;
    UpdateData(false, std::vector<int>(std::begin(kChoiceRadios), std::end(kChoiceRadios)));
}

void CEmpiricalCharOptionsBaseDlg::DoDataExchange(CDataExchange& dx) {
    // The exchange works on an int index, so the enum passes through a local and is cast back
    // afterwards.
    int choice = int(m_nChoice);
    ExchangeChoice(dx, kChoiceRadios, choice);
    m_nChoice = Choice(choice);
    CEmpiricalOptionsDlg::DoDataExchange(dx);
}

bool CEmpiricalCharOptionsBaseDlg::OnApply() {
    // The transfer comes first so that a rejected entry stops the Apply before a model is created
    // or re-estimated.
    if (!UpdateData(true) || !m_pElement || !m_pElement->m_pSample) return false;
    const uCSample& s = *m_pElement->m_pSample;
    const bool discrete = m_bContinuous == 0;
    // PrepareModel reports exhausted memory itself, so a plain false is enough here.
    if (!PrepareModel(Histogram())) return false;
    try {
        if (m_nChoice == Choice::Percentile || m_nChoice == Choice::Probability) {
            m_nResultKind = 0;
            if (m_nChoice == Choice::Percentile)
                RunPercentileCalculator(*m_pEmpiricalModel);
            else
                RunEmpiricalProbability(*m_pEmpiricalModel, discrete, m_settings);
            // A calculator leaves no chart behind, so false here means "no window opened", not
            // failure.
            return false;
        }
        const bool survival = m_nChoice == Choice::FunctionS;
        m_nResultKind = survival ? 2 : 1;
        StatusTextSink& status = GetStatusTextSink();
        status.SetStatusText(56022_sid);
        const uCF_Empirical& model = *m_pEmpiricalModel;
        const EmpiricalSettings range = m_settings;
        // The builder captures locals by reference and so can be used only while this call lasts.
        // Discrete data gets a staircase without range arguments; continuous data is drawn between
        // range.low and range.high.
        CChartDlg* chart = OpenChart(
            EmpiricalResult::FunctionPlot(m_member.activity, survival), [&](const ChartTexts& texts) {
                return discrete
                           ? BuildEmpiricalStaircaseChart(model, s, survival, texts)
                           : BuildEmpiricalFunctionChart(model, s, range.low, range.high, survival, texts);
            });
        status.ClearStatusText();
        return chart != nullptr;
    } catch (const std::bad_alloc&) {
        // This also clears the status text set above, which the normal path would have cleared
        // after OpenChart.
        ShowOutOfMemory();
        return false;
    }
}

// FreePoints also nulls m_pEmpiricalModel, so a later use needs a fresh PrepareModel. The chart is
// closed just for members whose entry asks for it.
void CEmpiricalCharOptionsBaseDlg::OnDone() {
    FreePoints();
    if (m_member.closesChart && m_pChart) m_pChart->close();
    EndDialog(IDOK);
}

} // namespace kv
