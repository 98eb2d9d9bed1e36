#include "applications/ui/EmpiricalCharOptionsDlg.h"

#include <QRadioButton>

#include <new>

#include "app/ProjectElement.h"
#include "applications/ui/CalculatorDlgs.h"
#include "core/EngineContext.h"
#include "core/Sample.h"
#include "families/Empirical.h"
#include "output/ui/ChartDlg.h"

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

} // namespace

CEmpiricalCharOptionsBaseDlg::CEmpiricalCharOptionsBaseDlg(QWidget* parent, int dialogId)
    : CEmpiricalOptionsDlg(parent, dialogId, FindEmpiricalCharMember(dialogId)->helpTopic),
      m_member(*FindEmpiricalCharMember(dialogId)) {
    setWindowTitle(QStringLiteral("Characteristics Options"));
    CDialogBuilder b(this);
    b.BeginGroup(IDC_PLOTS_GROUP, QStringLiteral("Plots"));
    AddRadio(b, IDC_F_OF_X, QStringLiteral("F(x) - Distribution Function"));
    if (m_member.survival) AddRadio(b, IDC_S_OF_X, QStringLiteral("S(x) - Survivor Function"));
    b.End();
    b.BeginGroup(IDC_CALCULATIONS, QStringLiteral("Calculations"));
    AddRadio(b, IDC_PROBABILITY, QStringLiteral("Probability for an x"));
    if (m_member.percentile) AddRadio(b, IDC_PERCENTILE, QStringLiteral("Percentile for a p"));
    b.End();
    if (m_member.histogram) BuildBaseGroup(b);
    if (m_member.rangeGrid) BuildRangeGroup(b);
    b.Buttons({{IDC_APPLY, QStringLiteral("Apply")}, {IDC_DONE, QStringLiteral("Done")}, IDHELP});
    OnCommandId(IDC_APPLY, [this] { OnApply(); });
    OnCommandId(IDC_DONE, [this] { OnDone(); });
    const std::pair<int, Choice> choices[] = {{IDC_F_OF_X, Choice::FunctionF},
                                              {IDC_S_OF_X, Choice::FunctionS},
                                              {IDC_PROBABILITY, Choice::Probability},
                                              {IDC_PERCENTILE, Choice::Percentile}};
    for (const auto& [id, c] : choices)
        if (QRadioButton* r = Radio(id)) connect(r, &QRadioButton::clicked, this, [this, c = c] { SetChoice(c); });
}

CEmpiricalCharOptionsBaseDlg::~CEmpiricalCharOptionsBaseDlg() = default;

bool CEmpiricalCharOptionsBaseDlg::OnInitDialog() {
    CEmpiricalOptionsDlg::OnInitDialog();
    if (m_member.centred) CenterWindow();
    OpenSettings(true);
    SetHistogram(false);
    SetChoice(Choice::FunctionF);
    return true;
}

void CEmpiricalCharOptionsBaseDlg::SetChoice(Choice choice) {
    if ((choice == Choice::FunctionS && !m_member.survival) || (choice == Choice::Percentile && !m_member.percentile))
        return;
    m_nChoice = choice;
    const int radios[] = {IDC_F_OF_X, IDC_S_OF_X, IDC_PROBABILITY, IDC_PERCENTILE};
    CheckOnly({IDC_F_OF_X, IDC_S_OF_X, IDC_PROBABILITY, IDC_PERCENTILE}, radios[int(choice)]);
}

bool CEmpiricalCharOptionsBaseDlg::OnApply() {
    if (!UpdateData(true) || !m_pElement || !m_pElement->m_pSample) return false;
    const uCSample& s = *m_pElement->m_pSample;
    const bool discrete = m_bContinuous == 0;
    if (!PrepareModel(Histogram())) return false;
    try {
        if (m_nChoice == Choice::Percentile || m_nChoice == Choice::Probability) {
            m_nResultKind = 0;
            if (m_nChoice == Choice::Percentile)
                RunPercentileCalculator(*m_pEmpiricalModel);
            else
                RunEmpiricalProbability(*m_pEmpiricalModel, discrete, m_settings);
            return false;
        }
        const bool survival = m_nChoice == Choice::FunctionS;
        m_nResultKind = survival ? 2 : 1;
        if (discrete && !(s.m_max - s.m_min < double(kMaxDiscreteBars))) {
            MessageBoxId(this, 41117_sid, MsgIcon::Information);
            return false;
        }
        StatusTextSink& status = GetStatusTextSink();
        status.SetStatusText(56022_sid);
        const uCF_Empirical& model = *m_pEmpiricalModel;
        const EmpiricalSettings range = m_settings;
        CChartDlg* chart = OpenChart(EmpiricalResult::FunctionPlot(m_member.activity, survival),
                                     [&](const ChartTexts& texts) {
                                         return discrete ? BuildEmpiricalStaircaseChart(model, s, survival, texts)
                                                         : BuildEmpiricalFunctionChart(model, s, range.low,
                                                                                       range.high, survival, texts);
                                     });
        status.ClearStatusText();
        return chart != nullptr;
    } catch (const std::bad_alloc&) {
        ShowOutOfMemory();
        return false;
    }
}

void CEmpiricalCharOptionsBaseDlg::OnDone() {
    FreePoints();
    if (m_member.closesChart && m_pChart) m_pChart->close();
    EndDialog(IDOK);
}

} // namespace kv
