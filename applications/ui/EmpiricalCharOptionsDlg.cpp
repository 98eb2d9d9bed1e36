#include "applications/ui/EmpiricalCharOptionsDlg.h"

#include <QRadioButton>

#include <new>

#include "app/ProjectElement.h"
#include "applications/ui/CalculatorDlgs.h"
#include "core/EngineContext.h"
#include "core/Sample.h"
#include "families/Empirical.h"
#include "output/ui/ChartDlg.h"
#include "output/ui/EnterValueDlg.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/ValueGrid.h"

namespace kv {

namespace {

constexpr int kLowRow = 4;
constexpr int kHighRow = 5;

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
    : CElementOptionsDlg(parent, dialogId), m_member(*FindEmpiricalCharMember(dialogId)) {
    setWindowTitle(QStringLiteral("Characteristics Options"));
    SetHelpTopic(m_member.helpTopic);
    CDialogBuilder b(this);
    b.BeginGroup(IDC_PLOTS_GROUP, QStringLiteral("Plots"));
    AddRadio(b, IDC_F_OF_X, QStringLiteral("F(x) - Distribution Function"));
    if (m_member.survival) AddRadio(b, IDC_S_OF_X, QStringLiteral("S(x) - Survivor Function"));
    b.End();
    b.BeginGroup(IDC_CALCULATIONS, QStringLiteral("Calculations"));
    AddRadio(b, IDC_PROBABILITY, QStringLiteral("Probability for an x"));
    if (m_member.percentile) AddRadio(b, IDC_PERCENTILE, QStringLiteral("Percentile for a p"));
    b.End();
    if (m_member.histogram) {
        b.BeginGroup(IDC_BASE_GROUP, QStringLiteral("Base Empirical Distribution On"));
        AddRadio(b, IDC_UNIQUE, QStringLiteral("All Unique Data Values"));
        AddRadio(b, IDC_HISTOGRAM, QStringLiteral("Histogram Intervals"));
        m_intervalGrid = b.Add(IDC_INTERVAL_GRID, MakeValueGrid(nullptr, 2, 4));
        m_intervalGrid->SetColWidth(1, 1);
        m_intervalGrid->SetColWidth(3, 8);
        m_intervalGrid->SetColWidth(4, 3);
        m_intervalGrid->SetCellText(2, 2, QStringLiteral("Number "));
        AddValueButton(*m_intervalGrid, 2, 4, false);
        m_intervalGrid->FitColWidth(2);
        m_intervalGrid->setFixedSize(m_intervalGrid->FullSize() + QSize(4, 4));
        b.End();
        connect(m_intervalGrid, &GridCtrl::ButtonClicked, this, [this](int, int) { OnIntervalGridButton(); });
        connect(Radio(IDC_UNIQUE), &QRadioButton::clicked, this, [this] { SetHistogram(false); });
        connect(Radio(IDC_HISTOGRAM), &QRadioButton::clicked, this, [this] { SetHistogram(true); });
    }
    if (m_member.rangeGrid) {
        b.BeginGroup(IDC_RANGE_GROUP, QStringLiteral("Range of Empirical Distribution"));
        m_rangeGrid = b.Add(IDC_RANGE_GRID, MakeValueGrid(nullptr, 5, 6));
        m_rangeGrid->SetColWidth(1, 1);
        m_rangeGrid->SetColWidth(3, 12);
        m_rangeGrid->SetColWidth(4, 2);
        m_rangeGrid->SetColWidth(5, 5);
        m_rangeGrid->SetColWidth(6, 3);
        m_rangeGrid->SetCellText(2, 2, QStringLiteral("Data ranges from "));
        m_rangeGrid->SetCellText(3, 2, QStringLiteral("to "));
        m_rangeGrid->SetCellText(kLowRow, 2, QStringLiteral("Extend range down to "));
        m_rangeGrid->SetCellText(kHighRow, 2, QStringLiteral("Extend range up to "));
        AddValueButton(*m_rangeGrid, kLowRow, 6, false);
        AddValueButton(*m_rangeGrid, kHighRow, 6, false);
        m_rangeGrid->FitColWidth(2);
        m_rangeGrid->setFixedSize(m_rangeGrid->FullSize() + QSize(4, 4));
        b.End();
        connect(m_rangeGrid, &GridCtrl::ButtonClicked, this, [this](int, int row) { OnRangeGridButton(row); });
    }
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

QRadioButton* CEmpiricalCharOptionsBaseDlg::AddRadio(CDialogBuilder& b, int id, const QString& text) {
    auto* r = b.Add(id, new QRadioButton(text, b.Parent()));
    r->setAutoExclusive(false);
    return r;
}

QRadioButton* CEmpiricalCharOptionsBaseDlg::Radio(int id) const { return GetDlgItem<QRadioButton>(id); }

void CEmpiricalCharOptionsBaseDlg::CheckOnly(std::initializer_list<int> group, int id) {
    for (int g : group)
        if (QRadioButton* r = Radio(g)) r->setChecked(g == id);
}

bool CEmpiricalCharOptionsBaseDlg::OnInitDialog() {
    CElementOptionsDlg::OnInitDialog();
    if (m_member.centred) CenterWindow();
    const uCSample* s = m_pElement ? m_pElement->m_pSample.get() : nullptr;
    if (s) {
        m_bContinuous = s->m_bContinuous;
        m_settings = ReconcileEmpiricalModels(*s, m_bContinuous != 0, m_pElement->m_pExtraModel1,
                                              m_pElement->m_pExtraModel2);
    }
    ShowRange();
    if (m_intervalGrid) m_intervalGrid->SetCellText(2, 3, QString::number(m_settings.intervals));
    SetHistogram(false);
    SetChoice(Choice::FunctionF);
    return true;
}

void CEmpiricalCharOptionsBaseDlg::ShowRange() {
    const uCSample* s = m_pElement ? m_pElement->m_pSample.get() : nullptr;
    if (!m_rangeGrid || !s) return;
    ShowValueParts(*m_rangeGrid, 2, 3, s->m_min);
    ShowValueParts(*m_rangeGrid, 3, 3, s->m_max);
    ShowValueParts(*m_rangeGrid, kLowRow, 3, m_settings.low);
    ShowValueParts(*m_rangeGrid, kHighRow, 3, m_settings.high);
}

void CEmpiricalCharOptionsBaseDlg::SetChoice(Choice choice) {
    if ((choice == Choice::FunctionS && !m_member.survival) || (choice == Choice::Percentile && !m_member.percentile))
        return;
    m_nChoice = choice;
    const int radios[] = {IDC_F_OF_X, IDC_S_OF_X, IDC_PROBABILITY, IDC_PERCENTILE};
    CheckOnly({IDC_F_OF_X, IDC_S_OF_X, IDC_PROBABILITY, IDC_PERCENTILE}, radios[int(choice)]);
}

void CEmpiricalCharOptionsBaseDlg::SetHistogram(bool on) {
    if (!m_member.histogram) return;
    CheckOnly({IDC_UNIQUE, IDC_HISTOGRAM}, on ? IDC_HISTOGRAM : IDC_UNIQUE);
    ShowValueGrid(m_intervalGrid, on);
}

bool CEmpiricalCharOptionsBaseDlg::Histogram() const {
    return m_member.histogram && Radio(IDC_HISTOGRAM)->isChecked();
}

void CEmpiricalCharOptionsBaseDlg::OnIntervalGridButton() {
    const IntegerCalculatorBounds bounds = EmpiricalIntervalBounds();
    CEnterIntegerDlg dlg(this);
    dlg.m_nLower = bounds.lower;
    dlg.m_bLowerStrict = bounds.lowerOpen;
    dlg.m_nUpper = bounds.upper;
    dlg.m_bUpperStrict = bounds.upperOpen;
    dlg.m_nValue = m_settings.intervals;
    dlg.m_strLabel = m_intervalGrid->CellText(2, 2);
    dlg.m_strValue = m_intervalGrid->CellText(2, 3);
    if (dlg.DoModal() != IDOK) return;
    m_settings.intervals = dlg.m_nValue;
    m_intervalGrid->SetCellText(2, 3, dlg.m_strValue);
}

void CEmpiricalCharOptionsBaseDlg::OnRangeGridButton(int row) {
    const uCSample* s = m_pElement ? m_pElement->m_pSample.get() : nullptr;
    if (!s || (row != kLowRow && row != kHighRow)) return;
    const bool low = row == kLowRow;
    EnterGridValue(this, *m_rangeGrid, row, 3, m_rangeGrid->CellText(row, 2),
                   low ? EmpiricalLowBounds(*s) : EmpiricalHighBounds(*s), true,
                   low ? &m_settings.low : &m_settings.high);
}

bool CEmpiricalCharOptionsBaseDlg::OnApply() {
    if (!UpdateData(true) || !m_pElement || !m_pElement->m_pSample) return false;
    const uCSample& s = *m_pElement->m_pSample;
    StatusTextSink& status = GetStatusTextSink();
    const auto outOfMemory = [&] {
        status.ClearStatusText();
        MessageBoxId(this, 1020_sid, MsgIcon::Warning);
        return false;
    };
    const bool discrete = m_bContinuous == 0;
    try {
        m_pEmpiricalModel = PrepareEmpiricalModel(s, *m_pElement, !discrete, Histogram(), m_settings,
                                                  m_pElement->m_pExtraModel1, m_pElement->m_pExtraModel2);
        if (!m_pEmpiricalModel) return outOfMemory();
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
        return outOfMemory();
    }
}

void CEmpiricalCharOptionsBaseDlg::OnDone() {
    if (m_pElement)
        for (auto* slot : {&m_pElement->m_pExtraModel1, &m_pElement->m_pExtraModel2})
            if (auto* e = dynamic_cast<uCF_Empirical*>(slot->get())) e->FreePoints();
    m_pEmpiricalModel = nullptr;
    if (m_member.closesChart && m_pChart) m_pChart->close();
    EndDialog(IDOK);
}

} // namespace kv
