#include "taskmachine/ui/CharOptionsDlgs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

#include <new>

#include "app/ElementActions.h"
#include "applications/ui/CalculatorDlgs.h"
#include "core/DensityCurves.h"
#include "core/EngineContext.h"
#include "core/Model.h"
#include "output/ui/ProgressDlg.h"
#include "taskmachine/MachineRules.h"
#include "taskmachine/ModelViews.h"
#include "taskmachine/TaskTimeRules.h"

namespace kv {

namespace {

constexpr int kChoiceRadios[] = {
    CRecordCharOptionsDlg::IDC_DENSITY,     CRecordCharOptionsDlg::IDC_FUNCTION,
    CRecordCharOptionsDlg::IDC_MOMENTS,     CRecordCharOptionsDlg::IDC_PERCENTILES,
    CRecordCharOptionsDlg::IDC_PROBABILITY, CRecordCharOptionsDlg::IDC_PERCENTILE,
};
int ChoiceRadio(CharChoice c) { return kChoiceRadios[int(c)]; }

struct RangeIds {
    int fromZero, fromCombo, lower, toCombo, upper, toHundred;
};
constexpr RangeIds kDensityRange{CRecordCharOptionsDlg::IDC_D_FROM_ZERO, CRecordCharOptionsDlg::IDC_D_FROM_COMBO,
                                 CRecordCharOptionsDlg::IDC_D_LOWER,     CRecordCharOptionsDlg::IDC_D_TO_COMBO,
                                 CRecordCharOptionsDlg::IDC_D_UPPER,     CRecordCharOptionsDlg::IDC_D_TO_HUNDRED};
constexpr RangeIds kFunctionRange{CRecordCharOptionsDlg::IDC_F_FROM_ZERO, CRecordCharOptionsDlg::IDC_F_FROM_COMBO,
                                  CRecordCharOptionsDlg::IDC_F_LOWER,     CRecordCharOptionsDlg::IDC_F_TO_COMBO,
                                  CRecordCharOptionsDlg::IDC_F_UPPER,     CRecordCharOptionsDlg::IDC_F_TO_HUNDRED};

QStringList PercentItems(void (*fill)(std::vector<std::string>&)) {
    std::vector<std::string> items;
    fill(items);
    QStringList out;
    for (const std::string& s : items) out << QStr(s);
    return out;
}

} // namespace

// ---------------------------------------------------------------- the shared dialog

CRecordCharOptionsDlg::CRecordCharOptionsDlg(QWidget* parent, int dialogId, int helpTopic, bool machine)
    : CResultOptionsDlg(parent, dialogId), m_bMachine(machine) {
    setWindowTitle(QStringLiteral("Characteristics Options"));
    SetHelpTopic(helpTopic);
    CDialogBuilder b(this);
    b.BeginGroup(0, QStringLiteral("Plots and Tables"));
    AddRadio(b, IDC_DENSITY, QStringLiteral("Density Function Plot"));
    BuildRange(b, IDC_D_FROM_ZERO, IDC_D_FROM_COMBO, IDC_D_LOWER, IDC_D_TO_COMBO, IDC_D_UPPER, IDC_D_TO_HUNDRED);
    AddRadio(b, IDC_FUNCTION, QStringLiteral("Distribution Function Plot"));
    BuildRange(b, IDC_F_FROM_ZERO, IDC_F_FROM_COMBO, IDC_F_LOWER, IDC_F_TO_COMBO, IDC_F_UPPER, IDC_F_TO_HUNDRED);
    AddRadio(b, IDC_MOMENTS, QStringLiteral("Moment Table"));
    AddRadio(b, IDC_PERCENTILES, QStringLiteral("Percentile Table"));
    b.End();
    if (machine) {
        b.BeginGroup(0, QStringLiteral("Distribution to Use"));
        b.BeginRow();
        AddRadio(b, IDC_BUSY, QStringLiteral("Busy-Time Distribution"));
        AddRadio(b, IDC_DOWNTIME, QStringLiteral("Downtime Distribution"));
        b.Stretch();
        b.End();
        b.End();
    }
    b.BeginGroup(0, QStringLiteral("Models for Plots and Tables"));
    b.ModelList(IDC_MODEL_LIST, true);
    QLineEdit* count = b.Edit(IDC_COUNT);
    count->setReadOnly(true);
    count->setFocusPolicy(Qt::NoFocus);
    b.End();
    b.BeginGroup(0, QStringLiteral("Model for Calculations"));
    b.Combo(IDC_CALC_MODEL);
    b.End();
    b.BeginGroup(0, QStringLiteral("Calculations"));
    AddRadio(b, IDC_PROBABILITY, QStringLiteral("Probability for an x"));
    AddRadio(b, IDC_PERCENTILE, QStringLiteral("Percentile for a p"));
    b.End();
    b.Buttons({{IDC_APPLY, QStringLiteral("Apply")}, {IDC_DONE, QStringLiteral("Done")}, IDHELP});

    OnCommandId(IDC_APPLY, [this] { OnApply(); });
    OnCommandId(IDC_DONE, [this] { EndDialog(IDOK); });
    for (CharChoice c : {CharChoice::DensityPlot, CharChoice::FunctionPlot, CharChoice::MomentTable,
                         CharChoice::PercentileTable, CharChoice::ProbabilityForX, CharChoice::PercentileForP})
        connect(Radio(ChoiceRadio(c)), &QRadioButton::clicked, this, [this, c] { SetChoice(c); });
    for (const RangeIds& ids : {kDensityRange, kFunctionRange}) {
        const auto pair = [this](int on, int off, int combo, bool comboOn) {
            CheckOnly({on, off}, on);
            GetDlgItem<QComboBox>(combo)->setEnabled(comboOn);
        };
        connect(Radio(ids.fromZero), &QRadioButton::clicked, this,
                [=] { pair(ids.fromZero, ids.fromCombo, ids.lower, false); });
        connect(Radio(ids.fromCombo), &QRadioButton::clicked, this,
                [=] { pair(ids.fromCombo, ids.fromZero, ids.lower, true); });
        connect(Radio(ids.toHundred), &QRadioButton::clicked, this,
                [=] { pair(ids.toHundred, ids.toCombo, ids.upper, false); });
        connect(Radio(ids.toCombo), &QRadioButton::clicked, this,
                [=] { pair(ids.toCombo, ids.toHundred, ids.upper, true); });
    }
    connect(ModelList(), &QListWidget::itemSelectionChanged, this, [this] { OnModelListSelChange(); });
}

QRadioButton* CRecordCharOptionsDlg::AddRadio(CDialogBuilder& b, int id, const QString& text) {
    auto* r = b.Add(id, new QRadioButton(text, b.Parent()));
    r->setAutoExclusive(false); // the rules may leave every radio of a range unchecked
    return r;
}

void CRecordCharOptionsDlg::BuildRange(CDialogBuilder& b, int fromZero, int fromCombo, int lowerCombo, int toCombo,
                                       int upperCombo, int toHundred) {
    b.BeginRow();
    b.Spacing(20);
    b.Label(QStringLiteral("plot from:"));
    AddRadio(b, fromZero, QStringLiteral("0%"));
    AddRadio(b, fromCombo, QString());
    b.Combo(lowerCombo, PercentItems(&FillLowerPercentileCombo));
    b.Spacing(12);
    b.Label(QStringLiteral("to:"));
    AddRadio(b, toCombo, QString());
    b.Combo(upperCombo, PercentItems(&FillUpperPercentileCombo));
    AddRadio(b, toHundred, QStringLiteral("100%"));
    b.Stretch();
    b.End();
}

CModelListBox* CRecordCharOptionsDlg::ModelList() const { return GetDlgItem<CModelListBox>(IDC_MODEL_LIST); }
QLineEdit* CRecordCharOptionsDlg::CountField() const { return GetDlgItem<QLineEdit>(IDC_COUNT); }
QRadioButton* CRecordCharOptionsDlg::Radio(int id) const { return GetDlgItem<QRadioButton>(id); }

void CRecordCharOptionsDlg::CheckOnly(std::initializer_list<int> group, int id) {
    for (int g : group)
        if (QRadioButton* r = Radio(g)) r->setChecked(g == id);
}

bool CRecordCharOptionsDlg::OnInitDialog() {
    CResultOptionsDlg::OnInitDialog();
    CenterWindow();
    const int count = RecordCount();
    const int current = PreselectedModel(CurrentRecord(), count);
    {
        const QSignalBlocker quiet(ModelList());
        std::vector<std::pair<int, QString>> names;
        QComboBox* combo = GetDlgItem<QComboBox>(IDC_CALC_MODEL);
        combo->clear();
        for (int i = 0; i < count; ++i) {
            const QString name = QStr(RecordText(i));
            names.emplace_back(i + 1, name);
            combo->addItem(name);
        }
        ModelList()->SetModels(names);
        combo->setCurrentIndex(current);
    }
    for (int id : {IDC_D_LOWER, IDC_F_LOWER}) GetDlgItem<QComboBox>(id)->setCurrentIndex(0);
    for (int id : {IDC_D_UPPER, IDC_F_UPPER}) {
        QComboBox* c = GetDlgItem<QComboBox>(id);
        c->setCurrentIndex(c->count() - 1);
    }
    EnableRange(false, false);
    EnableRange(true, false);
    m_bModelList = false;
    EnableModelList(true);
    m_nLastSelCount = -1;
    {
        const QSignalBlocker quiet(ModelList());
        if (current >= 0) ModelList()->SelectNumbers({current + 1});
    }
    OnModelListSelChange();
    SetChoice(CharChoice::DensityPlot);
    return true;
}

void CRecordCharOptionsDlg::DoDataExchange(CDataExchange& dx) {
    dx.ComboIndex(IDC_CALC_MODEL, m_nCalcModel);
    dx.ComboIndex(IDC_D_LOWER, m_nDensityLower);
    dx.ComboIndex(IDC_D_UPPER, m_nDensityUpper);
    dx.ComboIndex(IDC_F_LOWER, m_nFunctionLower);
    dx.ComboIndex(IDC_F_UPPER, m_nFunctionUpper);
    dx.Check(IDC_D_FROM_ZERO, m_bDensityFromZero);
    dx.Check(IDC_D_TO_HUNDRED, m_bDensityToHundred);
    dx.Check(IDC_F_FROM_ZERO, m_bFunctionFromZero);
    dx.Check(IDC_F_TO_HUNDRED, m_bFunctionToHundred);
}

void CRecordCharOptionsDlg::SetChoice(CharChoice choice) {
    m_nChoice = choice;
    const CharChoiceControls c = ChoiceControls(choice);
    EnableRange(false, c.functionRange);
    EnableRange(true, c.densityRange);
    EnableModelList(c.modelList);
    CheckOnly({IDC_DENSITY, IDC_FUNCTION, IDC_MOMENTS, IDC_PERCENTILES, IDC_PROBABILITY, IDC_PERCENTILE},
              ChoiceRadio(choice));
}

void CRecordCharOptionsDlg::EnableRange(bool density, bool enable) {
    const RangeIds& ids = density ? kDensityRange : kFunctionRange;
    bool& state = density ? m_bDensityRange : m_bFunctionRange;
    const int radios[] = {ids.fromZero, ids.fromCombo, ids.toCombo, ids.toHundred};
    if (!enable || state)
        for (int id : radios) Radio(id)->setChecked(false);
    for (int id : radios) Radio(id)->setEnabled(enable);
    GetDlgItem<QComboBox>(ids.lower)->setEnabled(enable);
    GetDlgItem<QComboBox>(ids.upper)->setEnabled(enable);
    state = enable;
    if (!enable) return;
    const RangeRadios r = EndRadios(density);
    Radio(ids.fromZero)->setEnabled(r.zeroEnabled);
    Radio(ids.fromZero)->setChecked(r.zeroChecked);
    Radio(ids.fromCombo)->setChecked(!r.zeroChecked);
    GetDlgItem<QComboBox>(ids.lower)->setEnabled(!r.zeroChecked);
    Radio(ids.toHundred)->setEnabled(r.hundredEnabled);
    Radio(ids.toHundred)->setChecked(r.hundredChecked);
    Radio(ids.toCombo)->setChecked(!r.hundredChecked);
    GetDlgItem<QComboBox>(ids.upper)->setEnabled(!r.hundredChecked);
}

void CRecordCharOptionsDlg::EnableModelList(bool enable) {
    if (enable == m_bModelList) return;
    m_bModelList = enable;
    ModelList()->setEnabled(enable);
    CountField()->setEnabled(enable);
    GetDlgItem<QComboBox>(IDC_CALC_MODEL)->setEnabled(!enable);
}

void CRecordCharOptionsDlg::OnModelListSelChange() {
    const int selected = int(ModelList()->SelectedNumbers().size());
    if (selected != m_nLastSelCount) {
        m_nLastSelCount = selected;
        CountField()->setText(QStr(CharSelectionText(selected, ModelList()->count())));
    }
    if (m_nChoice == CharChoice::FunctionPlot) EnableRange(false, true);
    if (m_nChoice == CharChoice::DensityPlot) EnableRange(true, true);
}

bool CRecordCharOptionsDlg::ModelsOf(const std::vector<int>& indices, std::vector<const uCModel*>* out) {
    out->clear();
    for (int i : indices) {
        const uCModel* m = ModelOf(i);
        if (!m) {
            MessageBoxId(this, kMsgNumericalDifficulty, MsgIcon::Warning, MsgButtons::Ok, 0, {QStr(RecordText(i))});
            out->clear();
            return false;
        }
        out->push_back(m);
    }
    return true;
}

bool CRecordCharOptionsDlg::OnApply() {
    if (!UpdateData(true)) return false;
    if (m_nChoice == CharChoice::PercentileForP || m_nChoice == CharChoice::ProbabilityForX) {
        if (m_nCalcModel < 0 || m_nCalcModel >= RecordCount()) return false;
        std::vector<const uCModel*> one;
        if (!ModelsOf({m_nCalcModel}, &one)) return false;
        if (m_nChoice == CharChoice::PercentileForP)
            RunPercentileCalculator(*one[0]);
        else
            RunProbabilityCalculator(*one[0], RecordCalculatorBounds(*one[0]));
        return false;
    }
    if (m_nLastSelCount == 0) {
        MessageBoxId(this, kMsgNoModelsSelected, MsgIcon::Information);
        return false;
    }
    m_selection.clear();
    for (int number : ModelList()->SelectedNumbers()) m_selection.push_back(number - 1);
    std::vector<const uCModel*> models;
    if (!ModelsOf(m_selection, &models)) return false;
    const int n = int(models.size());
    const ResultSpec spec = Spec(m_nChoice);
    StatusTextSink& status = GetStatusTextSink();
    CTaskProgressDlg progress(nullptr);
    progress.Start(this, n);
    const auto fail = [&](StringId message, MsgIcon icon) {
        progress.DestroyWindow();
        status.ClearStatusText();
        MessageBoxId(this, message, icon);
        return false;
    };
    try {
        if (m_nChoice == CharChoice::MomentTable || m_nChoice == CharChoice::PercentileTable) {
            const bool moments = m_nChoice == CharChoice::MomentTable;
            CTableDlg* t = OpenTable(spec);
            if (t) {
                status.SetStatusText(56023_sid);
                const ReportTexts texts = t->Texts();
                const std::vector<std::string> names = TableNames(m_selection, texts, moments);
                t->Show(moments ? BuildMomentTable(models, texts, &progress, names)
                                : BuildPercentileTable(models, t->GetPreferenceUnit(1), texts, &progress, names));
                status.ClearStatusText();
            }
            progress.DestroyWindow();
            return t != nullptr;
        }
        progress.Reset(n + 1);
        const bool density = m_nChoice == CharChoice::DensityPlot;
        const bool fromZero = (density ? m_bDensityFromZero : m_bFunctionFromZero) != 0;
        const bool toHundred = (density ? m_bDensityToHundred : m_bFunctionToHundred) != 0;
        const double pl = fromZero
                              ? 0.0
                              : LowerPercentileProbability(density ? m_nDensityLower : m_nFunctionLower);
        const double ph = toHundred
                              ? 1.0
                              : UpperPercentileProbability(density ? m_nDensityUpper : m_nFunctionUpper);
        const PlotStatus range = CommonPlotRange(models, pl, ph, false, &m_plotRange);
        progress.Step();
        if (range != PlotStatus::Ok) return fail(50400_sid, MsgIcon::Warning);
        CChartDlg* chart = nullptr;
        if (density) {
            const double largest = LargestDensity(models, m_plotRange, &progress);
            if (!DensityPlottable(largest)) return fail(61275_sid, MsgIcon::Information);
            chart = OpenChart(spec, [&](const ChartTexts& texts) {
                return BuildDensityChart(models, m_plotRange, largest, texts, Legends(m_selection, texts, true));
            });
        } else {
            chart = OpenChart(spec, [&](const ChartTexts& texts) {
                return BuildFunctionChart(models, m_plotRange, false, false, texts, &progress,
                                          Legends(m_selection, texts, false));
            });
        }
        progress.DestroyWindow();
        return chart != nullptr;
    } catch (const std::bad_alloc&) {
        return fail(1020_sid, MsgIcon::Warning);
    }
}

// ---------------------------------------------------------------- task time

CTaskTimeCharOptionsDlg::CTaskTimeCharOptionsDlg(QWidget* parent)
    : CRecordCharOptionsDlg(parent, IDD, HelpTopic::TaskTimeCharOptions, false) {}

CTaskTimeCharOptionsDlg::~CTaskTimeCharOptionsDlg() = default;

bool CTaskTimeCharOptionsDlg::OnInitDialog() {
    const int n = RecordCount();
    m_models.clear();
    m_models.resize(size_t(n));
    m_built.assign(size_t(n), 0);
    m_modelEndFlags = m_pElement ? TaskTimeEndFlags(*m_pElement) : std::vector<int>{};
    return CRecordCharOptionsDlg::OnInitDialog();
}

int CTaskTimeCharOptionsDlg::RecordCount() const { return m_pElement ? ModelCount(*m_pElement) : 0; }
int CTaskTimeCharOptionsDlg::CurrentRecord() const { return m_pElement ? m_pElement->m_nSelectedModel : -1; }
std::string CTaskTimeCharOptionsDlg::RecordText(int index) const {
    return m_pElement ? ModelListText(*m_pElement, index) : std::string();
}

const uCModel* CTaskTimeCharOptionsDlg::ModelOf(int index) {
    if (!m_pElement || index < 0 || size_t(index) >= m_models.size()) return nullptr;
    if (!m_built[size_t(index)]) {
        m_built[size_t(index)] = 1;
        m_models[size_t(index)] = TaskTimeCharModel(*m_pElement, index);
    }
    return m_models[size_t(index)].get();
}

RangeRadios CTaskTimeCharOptionsDlg::EndRadios(bool density) const {
    std::vector<int> selected;
    for (int number : ModelList()->SelectedNumbers()) selected.push_back(number - 1);
    return RangeRadioState(CollectRangeFlags(m_modelEndFlags, selected, density));
}

ResultSpec CTaskTimeCharOptionsDlg::Spec(CharChoice choice) const {
    switch (choice) {
    case CharChoice::MomentTable: return TaskTimeCharResult::MomentTable;
    case CharChoice::PercentileTable: return TaskTimeCharResult::PercentileTable;
    case CharChoice::FunctionPlot: return TaskTimeCharResult::FunctionPlot;
    default: return TaskTimeCharResult::DensityPlot;
    }
}

std::vector<std::string> CTaskTimeCharOptionsDlg::TableNames(const std::vector<int>& indices, const ReportTexts&,
                                                             bool) const {
    std::vector<std::string> out;
    for (int i : indices) out.push_back(RecordText(i));
    return out;
}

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

bool CMachineCharOptionsDlg::OnInitDialog() {
    m_pairs = m_pElement ? std::make_unique<MachineCharModels>(*m_pElement) : nullptr;
    m_bDowntime = true;
    CheckOnly({IDC_BUSY, IDC_DOWNTIME}, IDC_DOWNTIME);
    return CRecordCharOptionsDlg::OnInitDialog();
}

bool CMachineCharOptionsDlg::Downtime() const { return m_bDowntime; }

void CMachineCharOptionsDlg::SetDowntime(bool downtime) {
    m_bDowntime = downtime;
    CheckOnly({IDC_BUSY, IDC_DOWNTIME}, downtime ? IDC_DOWNTIME : IDC_BUSY);
    // The plot's ends follow the distribution.
    if (m_nChoice == CharChoice::DensityPlot || m_nChoice == CharChoice::FunctionPlot) SetChoice(m_nChoice);
}

int CMachineCharOptionsDlg::RecordCount() const { return m_pElement ? ModelCount(*m_pElement) : 0; }
int CMachineCharOptionsDlg::CurrentRecord() const { return m_pElement ? m_pElement->m_nSelectedModel : -1; }
std::string CMachineCharOptionsDlg::RecordText(int index) const {
    return m_pElement ? ModelListText(*m_pElement, index) : std::string();
}

const uCModel* CMachineCharOptionsDlg::ModelOf(int index) {
    return m_pairs ? m_pairs->Get(index, Downtime()) : nullptr;
}

RangeRadios CMachineCharOptionsDlg::EndRadios(bool) const { return MachineRangeRadios(Downtime()); }

ResultSpec CMachineCharOptionsDlg::Spec(CharChoice choice) const {
    switch (choice) {
    case CharChoice::MomentTable: return MachineCharResult::MomentTable;
    case CharChoice::PercentileTable: return MachineCharResult::PercentileTable;
    case CharChoice::FunctionPlot: return MachineCharResult::FunctionPlot;
    default: return MachineCharResult::DensityPlot;
    }
}

std::vector<std::string> CMachineCharOptionsDlg::TableNames(const std::vector<int>& indices, const ReportTexts& texts,
                                                            bool moments) const {
    std::vector<std::string> out;
    for (int i : indices) out.push_back(MachineModelName(i, Downtime(), texts, moments ? 8 : 3));
    return out;
}

std::vector<std::string> CMachineCharOptionsDlg::Legends(const std::vector<int>& indices, const ChartTexts& texts,
                                                         bool density) const {
    std::vector<std::string> out;
    if (!m_pElement) return out;
    for (int i : indices) out.push_back(MachineLegend(*m_pElement, i, Downtime(), texts, density ? 4 : 5));
    return out;
}

} // namespace kv
