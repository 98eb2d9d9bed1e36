/*
 * Supplies the parts a characteristics dialog is put together from: the choice radios, the
 * percentile ranges of the density and function plots, the model lists, and the steps of an Apply.
 * The helpers keep their values in members and find their controls by id in the dialog. A click
 * changes the members first, then UpdateData with the ids concerned brings them to the screen
 * through the Exchange methods, so the dialog's data exchange has to call these. On Apply, the
 * chosen ends become probabilities, Range turns them into a common plot range, and Largest needs
 * that range.
 */
#include "applications/ui/CharRangeControls.h"

#include "applications/ui/RuleRadios.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

#include <initializer_list>
#include <iterator>

#include "core/DensityCurves.h"
#include "core/EngineContext.h"
#include "output/ui/ElementOptionsDlg.h"
#include "output/ui/TableDlg.h"

namespace kv {

namespace {

// Keeps the order in which fill wrote the items: the row chosen in the combo is later the index
// from which the probability is found.
QStringList PercentItems(void (*fill)(std::vector<std::string>&)) {
    std::vector<std::string> items;
    fill(items);
    QStringList out;
    for (const std::string& s : items)
        out << QStr(s);
    return out;
}

} // namespace

// A radio's position in kCharChoiceRadios becomes the CharChoice value, so the array has to follow
// the enum's order. Radios the dialog does not have are skipped. Each connection holds its own
// copy of choose, so the caller's function object need not outlive this call.
void ConnectCharChoices(CDialog& dlg, const std::function<void(CharChoice)>& choose) {
    for (size_t i = 0; i < std::size(kCharChoiceRadios); ++i)
        if (auto* r = dlg.GetDlgItem<QRadioButton>(kCharChoiceRadios[i]))
            QObject::connect(r, &QRadioButton::clicked, &dlg, [choose, i] { choose(CharChoice(i)); });
}

// The exchange works on an int, so the choice goes through a local index and is written back in
// both directions.
void ExchangeCharChoice(CDataExchange& dx, CharChoice& choice) {
    int index = int(choice);
    ExchangeChoice(dx, kCharChoiceRadios, index);
    choice = CharChoice(index);
}

void ShowCharChoice(CDialog& dlg) {
    dlg.UpdateData(false, std::vector<int>(std::begin(kCharChoiceRadios), std::end(kCharChoiceRadios)));
}

// The 0% radio overrides the combo: its row is kept in lower but not read. UpperProbability treats
// 100% the same way.
double CharRangeValues::LowerProbability() const {
    return fromZero ? 0.0 : LowerPercentileProbability(lower);
}
double CharRangeValues::UpperProbability() const {
    return toHundred ? 1.0 : UpperPercentileProbability(upper);
}

QRadioButton* CharRangeControls::Radio(int id) const {
    return m_dlg.GetDlgItem<QRadioButton>(id);
}
QComboBox* CharRangeControls::Combo(int id) const {
    return m_dlg.GetDlgItem<QComboBox>(id);
}

void CharRangeControls::Build(CDialogBuilder& b, bool density) {
    const CharRangeIds& ids = density ? kDensityRangeIds : kFunctionRangeIds;
    b.BeginRow();
    b.Spacing(20);
    b.Label(QStringLiteral("plot from:"));
    AddRuleRadio(b, ids.fromZero, QStringLiteral("0%"));
    AddRuleRadio(b, ids.fromCombo, QString());
    b.Combo(ids.lower, PercentItems(&FillLowerPercentileCombo));
    b.Spacing(12);
    b.Label(QStringLiteral("to:"));
    AddRuleRadio(b, ids.toCombo, QString());
    b.Combo(ids.upper, PercentItems(&FillUpperPercentileCombo));
    AddRuleRadio(b, ids.toHundred, QStringLiteral("100%"));
    b.Stretch();
    b.End();
}

// Both ranges are connected, so the controls of both must have been built before.
void CharRangeControls::Connect() {
    for (const bool density : {true, false}) {
        const CharRangeIds& ids = density ? kDensityRangeIds : kFunctionRangeIds;
        // The inner lambda copies its values because it runs on a later click, when the loop's
        // variables are gone; route itself may refer to them, as it is called only within the
        // loop.
        const auto route = [&](int id, bool lowerSide, bool extreme) {
            QObject::connect(Radio(id), &QRadioButton::clicked, &m_dlg,
                             [=, this] { ChooseEnd(density, lowerSide, extreme); });
        };
        route(ids.fromZero, true, true);
        route(ids.fromCombo, true, false);
        route(ids.toHundred, false, true);
        route(ids.toCombo, false, false);
    }
}

// Keeps the two radios of one end opposite. A click on 100% sets toHundred to 1 and toCombo to 0,
// disables the upper combo and shows those two radios again; the lower end is untouched. The
// combo's row is kept, so going back to it brings the same percentile.
void CharRangeControls::ChooseEnd(bool density, bool lowerSide, bool extreme) {
    const CharRangeIds& ids = density ? kDensityRangeIds : kFunctionRangeIds;
    CharRangeValues& v = density ? m_density : m_function;
    (lowerSide ? v.fromZero : v.toHundred) = extreme ? 1 : 0;
    (lowerSide ? v.fromCombo : v.toCombo) = extreme ? 0 : 1;
    Combo(lowerSide ? ids.lower : ids.upper)->setEnabled(!extreme);
    if (lowerSide)
        m_dlg.UpdateData(false, {ids.fromZero, ids.fromCombo});
    else
        m_dlg.UpdateData(false, {ids.toCombo, ids.toHundred});
}

// Sets the widest range the combos offer: the first row below and the last row above. The upper
// combo must already hold its items, since an empty one would give row -1.
void CharRangeControls::ResetCombos() {
    std::vector<int> shown;
    for (const bool density : {true, false}) {
        const CharRangeIds& ids = density ? kDensityRangeIds : kFunctionRangeIds;
        CharRangeValues& v = density ? m_density : m_function;
        v.lower = 0;
        v.upper = Combo(ids.upper)->count() - 1;
        shown.insert(shown.end(), {ids.lower, ids.upper});
    }
    m_dlg.UpdateData(false, shown);
}

// The function ends is called only when enabling, because it tells which extremes are allowed and
// which are checked.
void CharRangeControls::Enable(bool density, bool enable, const std::function<RangeRadios()>& ends) {
    const CharRangeIds& ids = density ? kDensityRangeIds : kFunctionRangeIds;
    CharRangeValues& v = density ? m_density : m_function;
    const std::initializer_list<int> radios = {ids.fromZero, ids.fromCombo, ids.toCombo, ids.toHundred};
    for (int id : radios)
        Radio(id)->setEnabled(enable);
    Combo(ids.lower)->setEnabled(enable);
    Combo(ids.upper)->setEnabled(enable);
    (density ? m_densityOn : m_functionOn) = enable;
    // Clearing all four first leaves no radio checked in a range that is switched off.
    v.fromZero = v.fromCombo = v.toCombo = v.toHundred = 0;
    if (enable) {
        const RangeRadios r = ends();
        Radio(ids.fromZero)->setEnabled(r.zeroEnabled);
        Radio(ids.toHundred)->setEnabled(r.hundredEnabled);
        v.fromZero = r.zeroChecked ? 1 : 0;
        // Exactly one radio of each end is checked: with zeroChecked true and hundredChecked
        // false, the range starts at 0% and ends at the upper combo's percentile.
        v.fromCombo = 1 - v.fromZero;
        v.toHundred = r.hundredChecked ? 1 : 0;
        v.toCombo = 1 - v.toHundred;
    }
    m_dlg.UpdateData(false, radios);
}

void CharRangeControls::Exchange(CDataExchange& dx) {
    for (const bool density : {true, false}) {
        const CharRangeIds& ids = density ? kDensityRangeIds : kFunctionRangeIds;
        CharRangeValues& v = density ? m_density : m_function;
        dx.ComboIndex(ids.lower, v.lower);
        dx.ComboIndex(ids.upper, v.upper);
        dx.Check(ids.fromZero, v.fromZero);
        dx.Check(ids.fromCombo, v.fromCombo);
        dx.Check(ids.toCombo, v.toCombo);
        dx.Check(ids.toHundred, v.toHundred);
    }
}

// ---------------------------------------------------------------- the models frame

CModelListBox* CharModelControls::List() const {
    return m_dlg.GetDlgItem<CModelListBox>(m_ids.list);
}
QLineEdit* CharModelControls::Count() const {
    return m_dlg.GetDlgItem<QLineEdit>(m_ids.count);
}

void CharModelControls::Build(CDialogBuilder& b) {
    b.BeginGroup(m_ids.listGroup, QStringLiteral("Models for Plots and Tables"));
    b.ModelList(m_ids.list, true);
    QLineEdit* count = b.Edit(m_ids.count);
    // The count is display only: ShowCount writes it, and Tab passes over it.
    count->setReadOnly(true);
    count->setFocusPolicy(Qt::NoFocus);
    b.End();
    b.BeginGroup(m_ids.calcGroup, QStringLiteral("Model for Calculations"));
    b.Combo(m_ids.calc);
    b.End();
}

// The list numbers its models from 1 and the combo its rows from 0, so current = 2 selects number
// 3 in the list and row 2 in the combo. A negative current selects nothing in the list.
void CharModelControls::Fill(const std::vector<QString>& names, int current) {
    std::vector<std::pair<int, QString>> numbered;
    QComboBox* combo = m_dlg.GetDlgItem<QComboBox>(m_ids.calc);
    combo->clear();
    for (size_t i = 0; i < names.size(); ++i) {
        numbered.emplace_back(int(i) + 1, names[i]);
        combo->addItem(names[i]);
    }
    {
        // Filling the list must not be taken for a selection by the user.
        const QSignalBlocker quiet(List());
        List()->SetModels(numbered);
    }
    m_nCalcRow = current;
    m_numbers.clear();
    if (current >= 0) m_numbers.push_back(current + 1);
    // SetListMode returns at once when the mode is unchanged, so the opposite is set first to make
    // it enable and disable the controls.
    m_listMode = false;
    SetListMode(true);
    // No selection has -1 models, so the next ShowCount writes its text even if the count is the
    // same as before the refill.
    m_lastCount = -1;
    m_dlg.UpdateData(false, {m_ids.calc, m_ids.list});
}

void CharModelControls::SetListMode(bool list) {
    if (list == m_listMode) return;
    m_listMode = list;
    List()->setEnabled(list);
    Count()->setEnabled(list);
    m_dlg.GetDlgItem<QComboBox>(m_ids.calc)->setEnabled(!list);
}

// Reads the selection from the list into m_numbers, which also brings Selected up to date. The
// text is built again only when the count changes; exchanging one model for another leaves it
// alone.
int CharModelControls::ShowCount(std::string (*text)(int, int)) {
    m_dlg.UpdateData(true, {m_ids.list});
    const int selected = int(m_numbers.size());
    if (selected != m_lastCount) {
        m_lastCount = selected;
        m_strCount = QStr(text(selected, List()->count()));
        m_dlg.UpdateData(false, {m_ids.count});
    }
    return selected;
}

// Gives zero-based indices from the selection last exchanged, not from the list itself: numbers 1
// and 3 become 0 and 2.
std::vector<int> CharModelControls::Selected() const {
    std::vector<int> out;
    for (int number : m_numbers)
        out.push_back(number - 1);
    return out;
}

void CharModelControls::Exchange(CDataExchange& dx) {
    dx.ComboIndex(m_ids.calc, m_nCalcRow);
    {
        // Showing the selection is no change of the user's.
        const QSignalBlocker quiet(List());
        dx.ModelSelection(m_ids.list, m_numbers);
    }
    dx.Text(m_ids.count, m_strCount);
}

// ---------------------------------------------------------------- the Apply steps

CharApplyRun::CharApplyRun(CResultOptionsDlg& dlg, int models) : m_dlg(dlg), m_progress(nullptr) {
    m_progress.Start(&dlg, models);
}

// Takes the same steps as End, so an Apply that returns early also leaves no progress window or
// status text behind.
CharApplyRun::~CharApplyRun() {
    m_progress.DestroyWindow();
    GetStatusTextSink().ClearStatusText();
}

ProgressSink* CharApplyRun::Progress() {
    return &m_progress;
}

void CharApplyRun::End() {
    m_progress.DestroyWindow();
    GetStatusTextSink().ClearStatusText();
}

// Ends the progress before the message opens, so that its window does not stay up behind it. The
// result is always false, which lets a step report and give up in one return statement.
bool CharApplyRun::Fail(StringId message, MsgIcon icon) {
    End();
    MessageBoxId(&m_dlg, message, icon);
    return false;
}

bool CharApplyRun::Fail(const std::string& message, MsgIcon icon) {
    End();
    MessageBoxText(&m_dlg, QStr(message), icon);
    return false;
}

// The status text covers both the building and the showing of the table, as build runs inside the
// call to Show.
void CharApplyRun::ShowTable(CTableDlg& table,
                             const std::function<ReportTable(const ReportTexts&, int)>& build) {
    StatusTextSink& status = GetStatusTextSink();
    status.SetStatusText(56023_sid);
    table.Show(build(table.Texts(), table.GetPreferenceUnit(1)));
    status.ClearStatusText();
}

bool CharApplyRun::Range(std::span<const uCModel* const> models, const CharRangeValues& ends, bool discrete,
                         PlotRange* out) {
    // One step is for the range and one for each model: three models make four steps. The range
    // takes the first, and Largest goes on with the same progress.
    m_progress.Reset(int(models.size()) + 1);
    const PlotStatus range =
        CommonPlotRange(models, ends.LowerProbability(), ends.UpperProbability(), discrete, out);
    m_progress.Step();
    // The particular failures come before the general one. The message for too many bars reads
    // *out, so the range is used there even though the step fails.
    if (range == PlotStatus::TooManyBars) return Fail(TooManyBarsMessage(*out), MsgIcon::Warning);
    if (range == PlotStatus::BeyondPlotEnds) return Fail(kRangeBeyondPlotEnds, MsgIcon::Warning);
    if (range != PlotStatus::Ok) return Fail(50400_sid, MsgIcon::Warning);
    return true;
}

bool CharApplyRun::Largest(std::span<const uCModel* const> models, const PlotRange& range, double* largest) {
    *largest = LargestDensity(models, range, &m_progress);
    // The value has already been stored in *largest when this check refuses it, so the caller must
    // go by the result.
    if (!DensityPlottable(*largest)) return Fail(61275_sid, MsgIcon::Information);
    return true;
}

} // namespace kv
