#include "applications/ui/CharRangeControls.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

#include "core/DensityCurves.h"
#include "core/EngineContext.h"
#include "output/ui/ElementOptionsDlg.h"
#include "output/ui/TableDlg.h"

namespace kv {

namespace {

QStringList PercentItems(void (*fill)(std::vector<std::string>&)) {
    std::vector<std::string> items;
    fill(items);
    QStringList out;
    for (const std::string& s : items) out << QStr(s);
    return out;
}

QRadioButton* AddRangeRadio(CDialogBuilder& b, int id, const QString& text) {
    auto* r = b.Add(id, new QRadioButton(text, b.Parent()));
    r->setAutoExclusive(false); // the rules may leave every radio of a range unchecked
    return r;
}

} // namespace

double CharRangeValues::LowerProbability() const { return fromZero ? 0.0 : LowerPercentileProbability(lower); }
double CharRangeValues::UpperProbability() const { return toHundred ? 1.0 : UpperPercentileProbability(upper); }

QRadioButton* CharRangeControls::Radio(int id) const { return m_dlg.GetDlgItem<QRadioButton>(id); }
QComboBox* CharRangeControls::Combo(int id) const { return m_dlg.GetDlgItem<QComboBox>(id); }

void CharRangeControls::Build(CDialogBuilder& b, bool density) {
    const CharRangeIds& ids = density ? kDensityRangeIds : kFunctionRangeIds;
    b.BeginRow();
    b.Spacing(20);
    b.Label(QStringLiteral("plot from:"));
    AddRangeRadio(b, ids.fromZero, QStringLiteral("0%"));
    AddRangeRadio(b, ids.fromCombo, QString());
    b.Combo(ids.lower, PercentItems(&FillLowerPercentileCombo));
    b.Spacing(12);
    b.Label(QStringLiteral("to:"));
    AddRangeRadio(b, ids.toCombo, QString());
    b.Combo(ids.upper, PercentItems(&FillUpperPercentileCombo));
    AddRangeRadio(b, ids.toHundred, QStringLiteral("100%"));
    b.Stretch();
    b.End();
}

void CharRangeControls::Connect() {
    for (const CharRangeIds& ids : {kDensityRangeIds, kFunctionRangeIds}) {
        const auto pair = [this](int on, int off, int combo, bool comboOn) {
            Radio(on)->setChecked(true);
            Radio(off)->setChecked(false);
            Combo(combo)->setEnabled(comboOn);
        };
        QObject::connect(Radio(ids.fromZero), &QRadioButton::clicked, &m_dlg,
                         [=] { pair(ids.fromZero, ids.fromCombo, ids.lower, false); });
        QObject::connect(Radio(ids.fromCombo), &QRadioButton::clicked, &m_dlg,
                         [=] { pair(ids.fromCombo, ids.fromZero, ids.lower, true); });
        QObject::connect(Radio(ids.toHundred), &QRadioButton::clicked, &m_dlg,
                         [=] { pair(ids.toHundred, ids.toCombo, ids.upper, false); });
        QObject::connect(Radio(ids.toCombo), &QRadioButton::clicked, &m_dlg,
                         [=] { pair(ids.toCombo, ids.toHundred, ids.upper, true); });
    }
}

void CharRangeControls::ResetCombos() {
    for (const CharRangeIds& ids : {kDensityRangeIds, kFunctionRangeIds}) {
        Combo(ids.lower)->setCurrentIndex(0);
        Combo(ids.upper)->setCurrentIndex(Combo(ids.upper)->count() - 1);
    }
}

void CharRangeControls::Enable(bool density, bool enable, const std::function<RangeRadios()>& ends) {
    const CharRangeIds& ids = density ? kDensityRangeIds : kFunctionRangeIds;
    bool& state = density ? m_densityOn : m_functionOn;
    const int radios[] = {ids.fromZero, ids.fromCombo, ids.toCombo, ids.toHundred};
    if (!enable || state)
        for (int id : radios) Radio(id)->setChecked(false);
    for (int id : radios) Radio(id)->setEnabled(enable);
    Combo(ids.lower)->setEnabled(enable);
    Combo(ids.upper)->setEnabled(enable);
    state = enable;
    if (!enable) return;
    const RangeRadios r = ends();
    Radio(ids.fromZero)->setEnabled(r.zeroEnabled);
    Radio(ids.fromZero)->setChecked(r.zeroChecked);
    Radio(ids.fromCombo)->setChecked(!r.zeroChecked);
    Radio(ids.toHundred)->setEnabled(r.hundredEnabled);
    Radio(ids.toHundred)->setChecked(r.hundredChecked);
    Radio(ids.toCombo)->setChecked(!r.hundredChecked);
}

void CharRangeControls::Exchange(CDataExchange& dx) {
    for (const bool density : {true, false}) {
        const CharRangeIds& ids = density ? kDensityRangeIds : kFunctionRangeIds;
        CharRangeValues& v = density ? m_density : m_function;
        dx.ComboIndex(ids.lower, v.lower);
        dx.ComboIndex(ids.upper, v.upper);
        dx.Check(ids.fromZero, v.fromZero);
        dx.Check(ids.toHundred, v.toHundred);
    }
}

// ---------------------------------------------------------------- the models frame

CModelListBox* CharModelControls::List() const { return m_dlg.GetDlgItem<CModelListBox>(m_ids.list); }
QLineEdit* CharModelControls::Count() const { return m_dlg.GetDlgItem<QLineEdit>(m_ids.count); }

void CharModelControls::Build(CDialogBuilder& b) {
    b.BeginGroup(m_ids.listGroup, QStringLiteral("Models for Plots and Tables"));
    b.ModelList(m_ids.list, true);
    QLineEdit* count = b.Edit(m_ids.count);
    count->setReadOnly(true);
    count->setFocusPolicy(Qt::NoFocus);
    b.End();
    b.BeginGroup(m_ids.calcGroup, QStringLiteral("Model for Calculations"));
    b.Combo(m_ids.calc);
    b.End();
}

void CharModelControls::Fill(const std::vector<QString>& names, int current) {
    const QSignalBlocker quiet(List());
    std::vector<std::pair<int, QString>> numbered;
    QComboBox* combo = m_dlg.GetDlgItem<QComboBox>(m_ids.calc);
    combo->clear();
    for (size_t i = 0; i < names.size(); ++i) {
        numbered.emplace_back(int(i) + 1, names[i]);
        combo->addItem(names[i]);
    }
    List()->SetModels(numbered);
    combo->setCurrentIndex(current);
    m_listMode = false;
    SetListMode(true);
    m_lastCount = -1;
    if (current >= 0) List()->SelectNumbers({current + 1});
}

void CharModelControls::SetListMode(bool list) {
    if (list == m_listMode) return;
    m_listMode = list;
    List()->setEnabled(list);
    Count()->setEnabled(list);
    m_dlg.GetDlgItem<QComboBox>(m_ids.calc)->setEnabled(!list);
}

int CharModelControls::ShowCount(std::string (*text)(int, int)) {
    const int selected = int(List()->SelectedNumbers().size());
    if (selected != m_lastCount) {
        m_lastCount = selected;
        Count()->setText(QStr(text(selected, List()->count())));
    }
    return selected;
}

std::vector<int> CharModelControls::Selected() const {
    std::vector<int> out;
    for (int number : List()->SelectedNumbers()) out.push_back(number - 1);
    return out;
}

// ---------------------------------------------------------------- the Apply steps

CharApplyRun::CharApplyRun(CResultOptionsDlg& dlg, int models) : m_dlg(dlg), m_progress(nullptr) {
    m_progress.Start(&dlg, models);
}

CharApplyRun::~CharApplyRun() {
    m_progress.DestroyWindow();
    GetStatusTextSink().ClearStatusText();
}

ProgressSink* CharApplyRun::Progress() { return &m_progress; }

bool CharApplyRun::Fail(StringId message, MsgIcon icon) {
    m_progress.DestroyWindow();
    GetStatusTextSink().ClearStatusText();
    MessageBoxId(&m_dlg, message, icon);
    return false;
}

void CharApplyRun::ShowTable(CTableDlg& table, const std::function<ReportTable(const ReportTexts&, int)>& build) {
    StatusTextSink& status = GetStatusTextSink();
    status.SetStatusText(56023_sid);
    table.Show(build(table.Texts(), table.GetPreferenceUnit(1)));
    status.ClearStatusText();
}

bool CharApplyRun::Range(std::span<const uCModel* const> models, const CharRangeValues& ends, bool discrete,
                         PlotRange* out) {
    m_progress.Reset(int(models.size()) + 1);
    const PlotStatus range = CommonPlotRange(models, ends.LowerProbability(), ends.UpperProbability(), discrete, out);
    m_progress.Step();
    if (range == PlotStatus::TooManyBars) return Fail(50401_sid, MsgIcon::Warning);
    if (range != PlotStatus::Ok) return Fail(50400_sid, MsgIcon::Warning);
    return true;
}

bool CharApplyRun::Largest(std::span<const uCModel* const> models, const PlotRange& range, double* largest) {
    *largest = LargestDensity(models, range, &m_progress);
    if (!DensityPlottable(*largest)) return Fail(61275_sid, MsgIcon::Information);
    return true;
}

} // namespace kv
