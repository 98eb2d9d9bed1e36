/*
 * Lets the user pick records of one element and a kind of result, then opens a plot, a table or a
 * calculator for their models. The shared dialog holds the controls and the flow of an Apply; two
 * subclasses supply texts, models, range ends and names through virtual calls. Each prepares its
 * model source in OnInitDialog before calling the shared one, which fills the list and may already
 * ask for range ends. A new choice or selection refreshes the range controls; Apply reads the
 * controls back and builds the result. The element pointer must be set before initialisation.
 */
#include "taskmachine/ui/CharOptionsDlgs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

#include <new>

#include "app/ElementActions.h"
#include "applications/ui/CalculatorDlgs.h"
#include "applications/ui/RuleRadios.h"
#include "core/DensityCurves.h"
#include "core/EngineContext.h"
#include "core/Model.h"
#include "output/ui/ProgressDlg.h"
#include "taskmachine/MachineRules.h"
#include "taskmachine/ModelViews.h"
#include "taskmachine/TaskTimeRules.h"

namespace kv {

namespace {

// "Busy-Time Distribution", "Downtime Distribution": the choice is downtime (1) or not.
constexpr int kDistributionRadios[] = {CRecordCharOptionsDlg::IDC_BUSY, CRecordCharOptionsDlg::IDC_DOWNTIME};

} // namespace

// ---------------------------------------------------------------- the shared dialog

CRecordCharOptionsDlg::CRecordCharOptionsDlg(QWidget* parent, int dialogId, int helpTopic, bool machine)
    : CResultOptionsDlg(parent, dialogId), m_bMachine(machine) {
    // The constructor only builds and connects controls. The record functions are still pure
    // virtual at this point and the element is set later, so the list is filled in OnInitDialog.
    setWindowTitle(QStringLiteral("Characteristics Options"));
    SetHelpTopic(helpTopic);
    CDialogBuilder b(this);
    b.BeginGroup(0, QStringLiteral("Plots and Tables"));
    AddRuleRadio(b, IDC_DENSITY, QStringLiteral("Density Function Plot"));
    // True stands for the density plot's range controls and false for those of the distribution
    // function; Enable and Values take the same flag.
    m_ranges.Build(b, true);
    AddRuleRadio(b, IDC_FUNCTION, QStringLiteral("Distribution Function Plot"));
    m_ranges.Build(b, false);
    AddRuleRadio(b, IDC_MOMENTS, QStringLiteral("Moment Table"));
    AddRuleRadio(b, IDC_PERCENTILES, QStringLiteral("Percentile Table"));
    b.End();
    // The machine subclass looks these two radios up in its own constructor, so they have to exist
    // when this one returns. The first End closes the row, the second the group.
    if (machine) {
        b.BeginGroup(0, QStringLiteral("Distribution to Use"));
        b.BeginRow();
        AddRuleRadio(b, IDC_BUSY, QStringLiteral("Busy-Time Distribution"));
        AddRuleRadio(b, IDC_DOWNTIME, QStringLiteral("Downtime Distribution"));
        b.Stretch();
        b.End();
        b.End();
    }
    m_modelFrame.Build(b);
    b.BeginGroup(0, QStringLiteral("Calculations"));
    AddRuleRadio(b, IDC_PROBABILITY, QStringLiteral("Probability for an x"));
    AddRuleRadio(b, IDC_PERCENTILE, QStringLiteral("Percentile for a p"));
    b.End();
    b.Buttons({{IDC_APPLY, QStringLiteral("Apply")}, {IDC_DONE, QStringLiteral("Done")}, IDHELP});

    OnCommandId(IDC_APPLY, [this] { OnApply(); });
    OnCommandId(IDC_DONE, [this] { EndDialog(IDOK); });
    ConnectCharChoices(*this, [this](CharChoice c) { SetChoice(c); });
    m_ranges.Connect();
    connect(ModelList(), &QListWidget::itemSelectionChanged, this, [this] { OnModelListSelChange(); });
}

CModelListBox* CRecordCharOptionsDlg::ModelList() const {
    return m_modelFrame.List();
}
QLineEdit* CRecordCharOptionsDlg::CountField() const {
    return m_modelFrame.Count();
}
QRadioButton* CRecordCharOptionsDlg::Radio(int id) const {
    return GetDlgItem<QRadioButton>(id);
}

bool CRecordCharOptionsDlg::OnInitDialog() {
    CResultOptionsDlg::OnInitDialog();
    CenterWindow();
    // The order matters: the ranges are reset and disabled first, then the list is filled and
    // preselected, and only then is the choice set, because the range ends can depend on the
    // selected rows. Every opening starts at the density plot, whatever was chosen before.
    const int count = RecordCount();
    const int current = PreselectedModel(CurrentRecord(), count);
    m_ranges.ResetCombos();
    m_ranges.Enable(false, false, {});
    m_ranges.Enable(true, false, {});
    std::vector<QString> names;
    for (int i = 0; i < count; ++i)
        names.push_back(QStr(RecordText(i)));
    m_modelFrame.Fill(names, current);
    OnModelListSelChange();
    SetChoice(CharChoice::DensityPlot);
    return true;
}

void CRecordCharOptionsDlg::DoDataExchange(CDataExchange& dx) {
    ExchangeCharChoice(dx, m_nChoice);
    m_modelFrame.Exchange(dx);
    m_ranges.Exchange(dx);
}

// Brings all controls in line with a choice. The end radios are passed as a callback that calls
// the virtual EndRadios, so they reflect the selection and distribution at the time it is called.
// The machine dialog also calls this with an unchanged choice to refresh the ends.
void CRecordCharOptionsDlg::SetChoice(CharChoice choice) {
    m_nChoice = choice;
    const CharChoiceControls c = ChoiceControls(choice);
    m_ranges.Enable(false, c.functionRange, [this] { return EndRadios(false); });
    m_ranges.Enable(true, c.densityRange, [this] { return EndRadios(true); });
    m_modelFrame.SetListMode(c.modelList);
    ShowCharChoice(*this);
}

// A changed selection can change which range ends apply, so the range of the current plot is
// enabled again with fresh end radios. For tables and calculators only the count text is updated.
void CRecordCharOptionsDlg::OnModelListSelChange() {
    m_modelFrame.ShowCount(&CharSelectionText);
    if (m_nChoice == CharChoice::FunctionPlot)
        m_ranges.Enable(false, true, [this] { return EndRadios(false); });
    if (m_nChoice == CharChoice::DensityPlot) m_ranges.Enable(true, true, [this] { return EndRadios(true); });
}

// All or nothing: with indices 0, 2 and 5 and no model for record 2, the message names record 2,
// record 5 is not tried and out ends up empty. On success out has one pointer per index in the
// same order, which the names and legends rely on. The pointers are borrowed and must not be
// deleted.
bool CRecordCharOptionsDlg::ModelsOf(const std::vector<int>& indices, std::vector<const uCModel*>* out) {
    out->clear();
    for (int i : indices) {
        const uCModel* m = ModelOf(i);
        if (!m) {
            MessageBoxId(this, kMsgNumericalDifficulty, MsgIcon::Warning, MsgButtons::Ok, 0,
                         {QStr(RecordText(i))});
            out->clear();
            return false;
        }
        out->push_back(m);
    }
    return true;
}

// The result says whether a result window opened, so the calculators return false even after they
// have run.
bool CRecordCharOptionsDlg::OnApply() {
    if (!UpdateData(true)) return false;
    if (m_nChoice == CharChoice::PercentileForP || m_nChoice == CharChoice::ProbabilityForX) {
        // A calculator works on the single model picked for calculations, not on the list
        // selection. A row outside the records ends the Apply without a message.
        const int row = m_modelFrame.CalcRow();
        if (row < 0 || row >= RecordCount()) return false;
        std::vector<const uCModel*> one;
        if (!ModelsOf({row}, &one)) return false;
        if (m_nChoice == CharChoice::PercentileForP)
            RunPercentileCalculator(*one[0]);
        else
            RunProbabilityCalculator(*one[0], RecordCalculatorBounds(*one[0]));
        return false;
    }
    if (m_modelFrame.LastCount() == 0) {
        MessageBoxId(this, kMsgNoModelsSelected, MsgIcon::Information);
        return false;
    }
    m_selection.clear();
    // The selection is kept in a member because the names and legends below are made from the same
    // indices as the models, which pairs them by position.
    m_selection = m_modelFrame.Selected();
    std::vector<const uCModel*> models;
    if (!ModelsOf(m_selection, &models)) return false;
    const int n = int(models.size());
    const ResultSpec spec = Spec(m_nChoice);
    // Declared outside the try block so that the handler can still report through it when memory
    // runs out.
    CharApplyRun run(*this, n);
    try {
        if (m_nChoice == CharChoice::MomentTable || m_nChoice == CharChoice::PercentileTable) {
            const bool moments = m_nChoice == CharChoice::MomentTable;
            CTableDlg* t = OpenTable(spec);
            // Without a table window nothing is computed, and the null pointer becomes the false
            // result.
            if (t)
                run.ShowTable(*t, [&](const ReportTexts& texts, int unit) {
                    const std::vector<std::string> names = TableNames(m_selection, texts, moments);
                    return moments ? BuildMomentTable(models, texts, run.Progress(), names)
                                   : BuildPercentileTable(models, unit, texts, run.Progress(), names,
                                                          kRecordPercentileWidth);
                });
            return t != nullptr;
        }
        const bool density = m_nChoice == CharChoice::DensityPlot;
        // Finds one range common to all the selected models from the entries of the chosen plot;
        // when this fails, no chart is opened.
        if (!run.Range(models, m_ranges.Values(density), false, &m_plotRange)) return false;
        // These plots put their points a thousandth of the range apart.
        m_plotRange.steps = kRecordPlotSteps;
        // The density chart needs a largest value, found over all the models and the final range,
        // before it can be built, so this pass comes after the step count is set. The distribution
        // function chart needs no such pass.
        if (density) {
            double largest = 0.0;
            if (!run.Largest(models, m_plotRange, &largest)) return false;
            return OpenChart(spec, [&](const ChartTexts& texts) {
                       return BuildDensityChart(models, m_plotRange, largest, texts,
                                                Legends(m_selection, texts, true));
                   }) != nullptr;
        }
        return OpenChart(spec, [&](const ChartTexts& texts) {
                   return BuildFunctionChart(models, m_plotRange, false, false, texts, run.Progress(),
                                             Legends(m_selection, texts, false));
               }) != nullptr;
    } catch (const std::bad_alloc&) {
        return run.Fail(1020_sid, MsgIcon::Warning);
    }
}

// ---------------------------------------------------------------- task time

CTaskTimeCharOptionsDlg::CTaskTimeCharOptionsDlg(QWidget* parent)
    : CRecordCharOptionsDlg(parent, IDD, HelpTopic::TaskTimeCharOptions, false) {}

CTaskTimeCharOptionsDlg::~CTaskTimeCharOptionsDlg() = default;

// The cache and the end flags must be ready before the shared part runs, since that can call
// EndRadios. Clearing the cache frees the models of an earlier opening, so pointers from ModelOf
// hold only until the next one.
bool CTaskTimeCharOptionsDlg::OnInitDialog() {
    const int n = RecordCount();
    m_models.clear();
    m_models.resize(size_t(n));
    m_built.assign(size_t(n), 0);
    m_modelEndFlags = m_pElement ? TaskTimeEndFlags(*m_pElement) : std::vector<int>{};
    return CRecordCharOptionsDlg::OnInitDialog();
}

int CTaskTimeCharOptionsDlg::RecordCount() const {
    return m_pElement ? ModelCount(*m_pElement) : 0;
}
int CTaskTimeCharOptionsDlg::CurrentRecord() const {
    return m_pElement ? m_pElement->m_nSelectedModel : -1;
}
std::string CTaskTimeCharOptionsDlg::RecordText(int index) const {
    return m_pElement ? ModelListText(*m_pElement, index) : std::string();
}

// Builds a record's model on first request and keeps it. The built mark is set first and stays set
// when the result is null, so a record whose model cannot be made is not tried again until the
// dialog is reopened.
const uCModel* CTaskTimeCharOptionsDlg::ModelOf(int index) {
    if (!m_pElement || index < 0 || size_t(index) >= m_models.size()) return nullptr;
    if (!m_built[size_t(index)]) {
        m_built[size_t(index)] = 1;
        m_models[size_t(index)] = TaskTimeCharModel(*m_pElement, index);
    }
    return m_models[size_t(index)].get();
}

// Combines the end flags of the selected records only, so the radios change with the list
// selection.
RangeRadios CTaskTimeCharOptionsDlg::EndRadios(bool density) const {
    return RangeRadioState(CollectRangeFlags(m_modelEndFlags, m_modelFrame.Selected(), density));
}

// The calculators return from OnApply before a spec is asked for, so the default case serves the
// density plot.
ResultSpec CTaskTimeCharOptionsDlg::Spec(CharChoice choice) const {
    switch (choice) {
    case CharChoice::MomentTable:
        return TaskTimeCharResult::MomentTable;
    case CharChoice::PercentileTable:
        return TaskTimeCharResult::PercentileTable;
    case CharChoice::FunctionPlot:
        return TaskTimeCharResult::FunctionPlot;
    default:
        return TaskTimeCharResult::DensityPlot;
    }
}

std::vector<std::string> CTaskTimeCharOptionsDlg::TableNames(const std::vector<int>& indices,
                                                             const ReportTexts&, bool) const {
    std::vector<std::string> out;
    for (int i : indices)
        out.push_back(RecordText(i));
    return out;
}

// The legends are the same record texts as in the tables; the empty texts argument is harmless
// because TableNames ignores it.
std::vector<std::string> CTaskTimeCharOptionsDlg::Legends(const std::vector<int>& indices, const ChartTexts&,
                                                          bool) const {
    return TableNames(indices, {}, false);
}

// ---------------------------------------------------------------- machine breakdown

CMachineCharOptionsDlg::CMachineCharOptionsDlg(QWidget* parent)
    : CRecordCharOptionsDlg(parent, IDD, HelpTopic::MachineCharOptions, true) {
    for (int id : {IDC_BUSY, IDC_DOWNTIME})
        connect(Radio(id), &QRadioButton::clicked, this, [this, id] { SetDowntime(id == IDC_DOWNTIME); });
}

CMachineCharOptionsDlg::~CMachineCharOptionsDlg() = default;

// Each opening makes a new model source from the element and goes back to downtime. Both must be
// set before the shared part, which can ask for the range ends of the current distribution.
bool CMachineCharOptionsDlg::OnInitDialog() {
    m_pairs = m_pElement ? std::make_unique<MachineCharModels>(*m_pElement) : nullptr;
    m_bDowntime = true;
    return CRecordCharOptionsDlg::OnInitDialog();
}

// The flag passes through an index into the radio array: 0 is busy time and 1 is downtime. With
// the downtime radio checked, reading back gives 1 and so true.
void CMachineCharOptionsDlg::DoDataExchange(CDataExchange& dx) {
    CRecordCharOptionsDlg::DoDataExchange(dx);
    int downtime = m_bDowntime ? 1 : 0;
    ExchangeChoice(dx, kDistributionRadios, downtime);
    m_bDowntime = downtime != 0;
}

bool CMachineCharOptionsDlg::Downtime() const {
    return m_bDowntime;
}

// Only the two distribution radios are written back, so entries in the other controls are not
// overwritten by this update. Tables and calculators have no range to refresh and pick up the new
// distribution at the next Apply.
void CMachineCharOptionsDlg::SetDowntime(bool downtime) {
    m_bDowntime = downtime;
    UpdateData(false, {IDC_BUSY, IDC_DOWNTIME});
    // The plot's ends follow the distribution.
    if (m_nChoice == CharChoice::DensityPlot || m_nChoice == CharChoice::FunctionPlot) SetChoice(m_nChoice);
}

int CMachineCharOptionsDlg::RecordCount() const {
    return m_pElement ? ModelCount(*m_pElement) : 0;
}
int CMachineCharOptionsDlg::CurrentRecord() const {
    return m_pElement ? m_pElement->m_nSelectedModel : -1;
}
std::string CMachineCharOptionsDlg::RecordText(int index) const {
    return m_pElement ? ModelListText(*m_pElement, index) : std::string();
}

// The same record gives a different model for each distribution, so the current one is passed on
// every call. The models come from m_pairs, which must outlive their use.
const uCModel* CMachineCharOptionsDlg::ModelOf(int index) {
    return m_pairs ? m_pairs->Get(index, Downtime()) : nullptr;
}

// The ends depend on the distribution alone; neither the selected records nor the kind of plot
// matters here.
RangeRadios CMachineCharOptionsDlg::EndRadios(bool) const {
    return MachineRangeRadios(Downtime());
}

ResultSpec CMachineCharOptionsDlg::Spec(CharChoice choice) const {
    switch (choice) {
    case CharChoice::MomentTable:
        return MachineCharResult::MomentTable;
    case CharChoice::PercentileTable:
        return MachineCharResult::PercentileTable;
    case CharChoice::FunctionPlot:
        return MachineCharResult::FunctionPlot;
    default:
        return MachineCharResult::DensityPlot;
    }
}

// The names are made for the distribution current at the time of the call, the same one ModelOf
// uses, so headings and figures agree.
std::vector<std::string> CMachineCharOptionsDlg::TableNames(const std::vector<int>& indices,
                                                            const ReportTexts& texts, bool moments) const {
    std::vector<std::string> out;
    for (int i : indices)
        out.push_back(MachineModelName(i, Downtime(), texts, moments ? 8 : 3));
    return out;
}

// Unlike the table names, the legends read the element itself, hence the empty result without one.
std::vector<std::string> CMachineCharOptionsDlg::Legends(const std::vector<int>& indices,
                                                         const ChartTexts& texts, bool density) const {
    std::vector<std::string> out;
    if (!m_pElement) return out;
    for (int i : indices)
        out.push_back(MachineLegend(*m_pElement, i, Downtime(), texts, density ? 4 : 5));
    return out;
}

} // namespace kv
