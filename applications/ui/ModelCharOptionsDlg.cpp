/*
 * Offers plots, tables and calculators for the models of an element and runs the chosen one on the
 * models selected in a list. SetChoice is the hub: it stores the choice and switches the survivor
 * pair, the two range groups and the list mode to match. The list rows, m_rangeFlags and the
 * element's m_children share one index, which the selection and the calculator's row rely on.
 * OnApply takes over the controls, lets calculators return early, then freezes the selection,
 * determines m_plotRange and builds the result, on a runner if the chart is large.
 */
#include "applications/ui/ModelCharOptionsDlg.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

#include <new>

#include "app/ElementActions.h"
#include "app/ProjectElement.h"
#include "applications/ui/CalculatorDlgs.h"
#include "applications/ui/RuleRadios.h"
#include "core/DensityCurves.h"
#include "core/EngineContext.h"
#include "core/Model.h"
#include "fitting/ModelListRules.h"
#include "output/ui/ProgressDlg.h"

namespace kv {

namespace {

// The index is the value of m_bSurvival: 0 is F(x), 1 is S(x).
constexpr int kFunctionPairRadios[] = {CModelCharOptionsBaseDlg::IDC_F_OF_X,
                                       CModelCharOptionsBaseDlg::IDC_S_OF_X};

} // namespace

// dialogId must be in the member table, because the lookup result is dereferenced at once; the
// controls built below depend on that entry.
CModelCharOptionsBaseDlg::CModelCharOptionsBaseDlg(QWidget* parent, int dialogId)
    : CElementOptionsDlg(parent, dialogId), m_member(*FindModelCharMember(dialogId)) {
    setWindowTitle(QStringLiteral("Characteristics Options"));
    SetHelpTopic(m_member.helpTopic);
    CDialogBuilder b(this);
    b.BeginGroup(IDC_PLOTS_GROUP, QStringLiteral("Plots and Tables"));
    AddRuleRadio(b, IDC_DENSITY,
                 Discrete() ? QStringLiteral("Mass Function Plot") : QStringLiteral("Density Function Plot"));
    // The flag tells the two range groups apart: true is the density's, placed under its radio,
    // and false the distribution function's, built further down. EnableRange uses the same
    // convention.
    m_ranges.Build(b, true);
    AddRuleRadio(b, IDC_FUNCTION, QStringLiteral("Distribution Function Plot"));
    if (m_member.advanced) {
        b.BeginRow();
        b.Spacing(20);
        AddRuleRadio(b, IDC_F_OF_X, QStringLiteral("F(x) - Distribution Function"));
        AddRuleRadio(b, IDC_S_OF_X, QStringLiteral("S(x) - Survivor Function"));
        b.Stretch();
        b.End();
    }
    m_ranges.Build(b, false);
    AddRuleRadio(b, IDC_MOMENTS, QStringLiteral("Moment Table"));
    // A choice the member does not offer gets no radio, and SetChoice refuses it by the same
    // OffersChoice test, so the two must stay in step.
    if (OffersChoice(m_member, CharChoice::PercentileTable))
        AddRuleRadio(b, IDC_PERCENTILES, QStringLiteral("Percentile Table"));
    b.End();
    m_modelFrame.Build(b);
    b.BeginGroup(IDC_CALCULATIONS, QStringLiteral("Calculations"));
    AddRuleRadio(b, IDC_PROBABILITY, QStringLiteral("Probability for an x"));
    if (OffersChoice(m_member, CharChoice::PercentileForP))
        AddRuleRadio(b, IDC_PERCENTILE, QStringLiteral("Percentile for a p"));
    b.End();
    b.Buttons({{IDC_APPLY, QStringLiteral("Apply")}, {IDC_DONE, QStringLiteral("Done")}, IDHELP});

    OnCommandId(IDC_APPLY, [this] { OnApply(); });
    OnCommandId(IDC_DONE, [this] { EndDialog(IDOK); });
    ConnectCharChoices(*this, [this](CharChoice c) { SetChoice(c); });
    m_ranges.Connect();
    if (m_member.advanced)
        for (const int survival : {0, 1})
            connect(Radio(kFunctionPairRadios[survival]), &QRadioButton::clicked, this, [this, survival] {
                m_bSurvival = survival;
                UpdateData(false, {IDC_F_OF_X, IDC_S_OF_X});
            });
    connect(ModelList(), &QListWidget::itemSelectionChanged, this, [this] { OnModelListSelChange(); });
}

CModelCharOptionsBaseDlg::~CModelCharOptionsBaseDlg() = default;

CModelListBox* CModelCharOptionsBaseDlg::ModelList() const {
    return m_modelFrame.List();
}
QLineEdit* CModelCharOptionsBaseDlg::CountField() const {
    return m_modelFrame.Count();
}
QRadioButton* CModelCharOptionsBaseDlg::Radio(int id) const {
    return GetDlgItem<QRadioButton>(id);
}

bool CModelCharOptionsBaseDlg::OnInitDialog() {
    CElementOptionsDlg::OnInitDialog();
    CenterWindow();
    std::vector<const uCModel*> all;
    // Without an element the list stays empty, and the preselection is asked for with row -1 and
    // count 0.
    if (m_pElement)
        for (const auto& m : m_pElement->m_children)
            all.push_back(m.get());
    const int count = int(all.size());
    const int current = PreselectedModel(m_pElement ? m_pElement->m_nSelectedModel : -1, count);
    const bool discrete = ModelsAreDiscrete(all);
    // One entry is stored per child, with 0 for a null one, so that a list row can be used
    // directly as an index. Skipping null children would shift the flags of the models after them.
    m_rangeFlags.clear();
    for (const uCModel* m : all)
        m_rangeFlags.push_back(m ? RangeFlags(*m, discrete) : 0);
    m_ranges.ResetCombos();
    // Everything that depends on the choice starts switched off; SetChoice at the end turns on
    // what the density plot needs.
    EnableFunctionPair(false);
    EnableRange(false, false);
    EnableRange(true, false);
    std::vector<QString> names;
    // A null child still takes a row, with an empty name, to keep rows and children aligned.
    for (const uCModel* m : all)
        names.push_back(m ? QStr(m->ListName()) : QString());
    m_modelFrame.Fill(names, current);
    // Called directly so that the count text fits the freshly filled list.
    OnModelListSelChange();
    // Comes last because enabling a range works from m_rangeFlags and the list's selection, which
    // both have to be filled by then.
    SetChoice(CharChoice::DensityPlot);
    return true;
}

void CModelCharOptionsBaseDlg::DoDataExchange(CDataExchange& dx) {
    ExchangeCharChoice(dx, m_nChoice);
    if (m_member.advanced) {
        // The pair is off (both unchecked) while the function plot is not chosen.
        int pair = m_bFunctionPair ? m_bSurvival : -1;
        ExchangeChoice(dx, kFunctionPairRadios, pair);
        // The test keeps the -1 of an inactive pair out of m_bSurvival.
        if (m_bFunctionPair) m_bSurvival = pair;
    }
    m_modelFrame.Exchange(dx);
    m_ranges.Exchange(dx);
}

void CModelCharOptionsBaseDlg::SetChoice(CharChoice choice) {
    if (!OffersChoice(m_member, choice)) return;
    // Set before the controls are switched, because EnableFunctionPair starts an exchange and
    // DoDataExchange passes m_nChoice on.
    m_nChoice = choice;
    const CharChoiceControls c = ChoiceControls(choice);
    EnableFunctionPair(c.functionPair);
    EnableRange(false, c.functionRange);
    EnableRange(true, c.densityRange);
    m_modelFrame.SetListMode(c.modelList);
    ShowCharChoice(*this);
}

void CModelCharOptionsBaseDlg::EnableRange(bool density, bool enable) {
    // The radio state is handed over as a function of the currently selected rows, so it can be
    // worked out from the selection of the moment. The lambda captures by reference and is good
    // for this call only.
    m_ranges.Enable(density, enable, [&] {
        return RangeRadioState(CollectRangeFlags(m_rangeFlags, m_modelFrame.Selected(), density));
    });
}

void CModelCharOptionsBaseDlg::EnableFunctionPair(bool enable) {
    // Other members have no F(x) and S(x) radios, and the unchecked Radio() calls below would
    // dereference null.
    if (!m_member.advanced) return;
    // Has to be set before UpdateData, since DoDataExchange reads it to decide between checking a
    // radio and clearing both.
    m_bFunctionPair = enable;
    // Coming back to the distribution-function plot always starts with F(x).
    m_bSurvival = 0;
    Radio(IDC_F_OF_X)->setEnabled(enable);
    Radio(IDC_S_OF_X)->setEnabled(enable);
    UpdateData(false, {IDC_F_OF_X, IDC_S_OF_X});
}

void CModelCharOptionsBaseDlg::OnModelListSelChange() {
    m_modelFrame.ShowCount(&ModelSelectionCountText);
    // The range options depend on which models are selected, so the range of the chosen plot is
    // worked out anew. The other choices leave both ranges as SetChoice set them.
    if (m_nChoice == CharChoice::FunctionPlot) EnableRange(false, true);
    if (m_nChoice == CharChoice::DensityPlot) EnableRange(true, true);
}

// Works from the indices the last Apply stored, not from the list as it is now. Indices outside
// m_children are dropped, so the result can be shorter than m_selectedIndices; the pointers remain
// owned by the element.
std::vector<const uCModel*> CModelCharOptionsBaseDlg::SelectedModels() const {
    std::vector<const uCModel*> out;
    if (!m_pElement) return out;
    for (int i : m_selectedIndices)
        if (i >= 0 && size_t(i) < m_pElement->m_children.size())
            out.push_back(m_pElement->m_children[size_t(i)].get());
    return out;
}

// The row of the calculator's model is an index into m_children; a negative or too large row gives
// null, which OnApply takes as nothing to calculate.
const uCModel* CModelCharOptionsBaseDlg::CalculationModel() const {
    const int row = m_modelFrame.CalcRow();
    if (!m_pElement || row < 0 || size_t(row) >= m_pElement->m_children.size()) return nullptr;
    return m_pElement->m_children[size_t(row)].get();
}

bool CModelCharOptionsBaseDlg::OnApply() {
    if (!UpdateData(true)) return false;
    if (m_nChoice == CharChoice::PercentileForP || m_nChoice == CharChoice::ProbabilityForX) {
        // The combo always starts on a model; without one there is nothing to calculate.
        const uCModel* model = CalculationModel();
        if (!model) return false;
        if (m_nChoice == CharChoice::PercentileForP)
            RunPercentileCalculator(*model);
        else
            RunProbabilityCalculator(*model, Discrete());
        // A calculator opens no chart or table, so false is returned even after a normal run.
        return false;
    }
    // The calculators have returned by now, so the demand for a selection applies to tables and
    // plots alone.
    if (m_modelFrame.LastCount() == 0) {
        MessageBoxId(this, 50131_sid, MsgIcon::Information);
        return false;
    }
    m_selectedIndices.clear();
    // Stored before SelectedModels is called, because that function reads m_selectedIndices.
    m_selectedIndices = m_modelFrame.Selected();
    const std::vector<const uCModel*> models = SelectedModels();
    const int n = int(models.size());
    const int owner = m_member.activity;
    // Declared outside the try block so that the handler below can still report through it.
    CharApplyRun run(*this, n);
    try {
        if (m_nChoice == CharChoice::MomentTable || m_nChoice == CharChoice::PercentileTable) {
            const bool moments = m_nChoice == CharChoice::MomentTable;
            // The table window is opened first and filled by ShowTable afterwards; if none opens,
            // no table is computed. The unit goes to the percentile table, while the moment table
            // does without it.
            CTableDlg* t = OpenTable(moments ? ModelCharResult::MomentTable(owner)
                                             : ModelCharResult::PercentileTable(owner));
            if (t)
                run.ShowTable(*t, [&](const ReportTexts& texts, int unit) {
                    return moments ? BuildMomentTable(models, texts, run.Progress())
                                   : BuildPercentileTable(models, unit, texts, run.Progress());
                });
            return t != nullptr;
        }
        const bool density = m_nChoice == CharChoice::DensityPlot;
        // Fills m_plotRange, which the largest-value step, the runner decision and the chart
        // builders below all read, so it has to succeed before they run.
        if (!run.Range(models, m_ranges.Values(density), Discrete(), &m_plotRange)) return false;
        // The continuous density chart is the one that takes a largest value, found over
        // m_plotRange in a step of its own that can end the Apply.
        if (density && !Discrete()) {
            double largest = 0.0;
            if (!run.Largest(models, m_plotRange, &largest)) return false;
            return OpenChart(ModelCharResult::DensityPlot(owner), [&](const ChartTexts& texts) {
                       return BuildDensityChart(models, m_plotRange, largest, texts);
                   }) != nullptr;
        }
        const bool survival = m_member.advanced && m_bSurvival != 0;
        if (ChartBuiltOnRunner(m_plotRange, Discrete())) {
            // A chart of a million values and more: on the runner, with Cancel.
            run.End();
            if (density)
                return OpenChartOnRunner(ModelCharResult::MassPlot(owner), n,
                                         [&](const ChartTexts& texts, ProgressSink& sink) {
                                             return BuildMassChart(models, m_plotRange, texts, &sink);
                                         }) != nullptr;
            // The literal true stands where the call at the end passes Discrete(), so this branch
            // relies on ChartBuiltOnRunner choosing the runner for discrete data only.
            return OpenChartOnRunner(ModelCharResult::FunctionPlot(owner, survival, true), n,
                                     [&](const ChartTexts& texts, ProgressSink& sink) {
                                         return BuildFunctionChart(models, m_plotRange, survival, true, texts,
                                                                   &sink);
                                     }) != nullptr;
        }
        // A continuous density has already returned above, so density here means the mass function
        // of discrete models.
        if (density)
            return OpenChart(ModelCharResult::MassPlot(owner), [&](const ChartTexts& texts) {
                       return BuildMassChart(models, m_plotRange, texts, run.Progress());
                   }) != nullptr;
        return OpenChart(ModelCharResult::FunctionPlot(owner, survival, Discrete()),
                         [&](const ChartTexts& texts) {
                             return BuildFunctionChart(models, m_plotRange, survival, Discrete(), texts,
                                                       run.Progress());
                         }) != nullptr;
    } catch (const std::bad_alloc&) {
        // Reached from the tables and charts alike, since their builders run inside the try block;
        // the value of Fail becomes the result of the Apply.
        return run.Fail(1020_sid, MsgIcon::Warning);
    }
}

} // namespace kv
