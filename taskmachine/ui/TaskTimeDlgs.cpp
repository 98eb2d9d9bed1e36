/*
 * Runs the two modal dialogs through which an element's task-time models are entered, changed and
 * added. The members hold the state and DoDataExchange carries it to and from the controls:
 * choosing a family, a percentile or a model changes m_values or m_nCurrent first and then
 * refreshes the controls that depend on it. The model dialog opens the assumptions dialog on a
 * copy of the values and touches the element only after DoModal returns IDOK, which needs a
 * successful DeriveTaskTime. The change is then compared with the other models and may be taken
 * back.
 */
#include "taskmachine/ui/TaskTimeDlgs.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "output/ui/GridCtrl.h"
#include "output/ui/ValueGrid.h"
#include "platform/StringTable.h"
#include "taskmachine/ui/ActivityDoc.h"
#include "taskmachine/ui/ModelViewDialogs.h"

namespace kv {
namespace {

// Grid rows and columns count from 1. The assumptions take rows 2 to 4, so row 1 holds none of
// them.
constexpr int kGridRows = 4, kGridCols = 5;
constexpr int kRows[] = {AssumptionRow::Minimum, AssumptionRow::MostLikely, AssumptionRow::Percentile};

// The probability p matters for the percentile row only, so a caller with another row may pass any
// number, as the constructor does with 0. A row that is neither of the first two gets the
// percentile label.
QString RowLabel(int row, double p) {
    switch (row) {
    case AssumptionRow::Minimum:
        return QString::fromUtf8(kMinimumLabel);
    case AssumptionRow::MostLikely:
        return QString::fromUtf8(kMostLikelyLabel);
    default:
        return QStr(PercentileRowLabel(p));
    }
}

// The grid of the three assumption rows: labels right-aligned in column 2,
// values in columns 3 to 5; column 1 holds the edit buttons where there are.
GridCtrl* MakeAssumptionGrid(QWidget* parent, bool buttons) {
    GridCtrl* g = MakeValueGrid(parent, kGridRows, kGridCols);
    // Without buttons column 1 shrinks to 0.5 but stays, so the label and value columns have the
    // same numbers in both dialogs.
    const double widths[] = {buttons ? 3.0 : 0.5, 22, 12, 2, 5};
    for (int c = 1; c <= kGridCols; ++c)
        g->SetColWidth(c, widths[c - 1]);
    for (int r : kRows) {
        // Both dialogs' grids are laid out with the constants of the assumptions dialog;
        // CTaskTimeModelDlg declares its own kFirstRow, kLabelCol and kValueCol, which have to
        // stay equal to these.
        const int row = CTaskTimeAssumptionsDlg::kFirstRow + r;
        g->SetCellAlignment(row, CTaskTimeAssumptionsDlg::kLabelCol, Qt::AlignRight | Qt::AlignVCenter);
        if (buttons) AddValueButton(*g, row, CTaskTimeAssumptionsDlg::kButtonCol);
    }
    g->setFixedSize(g->FullSize());
    return g;
}

} // namespace

// ============================================================ CTaskTimeAssumptionsDlg

CTaskTimeAssumptionsDlg::CTaskTimeAssumptionsDlg(QWidget* parent) : CDialog(parent, IDD) {
    setWindowTitle(QStringLiteral("Assumptions for Task Time"));
    SetHelpTopic(TaskTimeHelp::AssumptionsDialog);
    // The same values that OnInitDialog sets when edit mode is off, so m_values is defined before
    // the dialog runs.
    m_values.m_nType = TaskTimeType::Weibull;
    m_values.m_minimum = 0.0;
    m_values.m_mostLikely = 300.0;
    m_values.m_percentileValue = 1000.0;
    m_values.m_percentileProb = 0.9;
    CDialogBuilder b(this);
    b.BeginGroup(IDC_FAMILY_GROUP, QStringLiteral("Select Distribution"));
    b.Radio(IDC_WEIBULL, QStringLiteral("Weibull Distribution"));
    b.Radio(IDC_LOGNORMAL, QStringLiteral("Lognormal Distribution"));
    b.Radio(IDC_TRIANGULAR, QStringLiteral("Triangular Distribution"));
    b.End();
    b.BeginGroup(IDC_VALUES_GROUP, QStringLiteral("Specify Parameters"));
    m_grid = b.Add(IDC_GRID, MakeAssumptionGrid(this, true));
    // The percentile row's label names the percentile chosen: the exchange shows it.
    for (int r : {AssumptionRow::Minimum, AssumptionRow::MostLikely})
        m_grid->SetCellCaption(kFirstRow + r, kLabelCol, RowLabel(r, 0));
    // Created empty because the entries depend on the family: SetFamily fills the list before it
    // is first shown.
    b.Combo(IDC_PERCENTILE, {}, QStringLiteral("Percentile"));
    b.End();
    b.Buttons({{IDC_APPLY, QStringLiteral("Apply")}, {IDC_CANCEL, QStringLiteral("Cancel")}, IDHELP});
    OnCommandId(IDC_APPLY, [this] { OnApply(); });
    OnCommandId(IDC_CANCEL, [this] { OnCancel(); });
    const std::pair<int, int> families[] = {{IDC_WEIBULL, TaskTimeType::Weibull},
                                            {IDC_LOGNORMAL, TaskTimeType::Lognormal},
                                            {IDC_TRIANGULAR, TaskTimeType::Triangular}};
    // The signal clicked comes from the user's action and not from setting a radio in code, so an
    // exchange that checks a button does not run OnFamily again. The copy t is there because C++17
    // does not let a lambda capture a structured binding directly.
    for (auto [id, type] : families)
        connect(GetDlgItem<QRadioButton>(id), &QRadioButton::clicked, this,
                [this, t = type] { OnFamily(t); });
    // The signal activated is sent for a user's choice only, unlike currentIndexChanged, so
    // clearing and refilling the list in SetFamily does not reach OnPercentile.
    connect(PercentileList(), &QComboBox::activated, this, [this](int entry) { OnPercentile(entry); });
    connect(m_grid, &GridCtrl::ButtonClicked, this, [this](int col, int row) {
        // The assumption constants are offsets from kFirstRow: a click in grid row 4 becomes 4 - 2
        // = 2. A new assumption row would need this range widened.
        if (col == kButtonCol && row >= kFirstRow && row < kFirstRow + 3) OnEditRow(row - kFirstRow);
    });
}

QComboBox* CTaskTimeAssumptionsDlg::PercentileList() const {
    return GetDlgItem<QComboBox>(IDC_PERCENTILE);
}

// Edit mode makes OnInitDialog keep these values instead of putting its defaults over them.
void CTaskTimeAssumptionsDlg::SetValues(const TaskTimeModelValues& v) {
    m_values = v;
    m_bEditMode = 1;
}

// This does not switch edit mode on. Unless the caller does, OnInitDialog replaces the three
// values by 0, 300 and 1000 when the dialog opens.
void CTaskTimeAssumptionsDlg::SetStartValues(double minimum, double mostLikely, double percentileValue) {
    m_values.m_minimum = minimum;
    m_values.m_mostLikely = mostLikely;
    m_values.m_percentileValue = percentileValue;
    m_values.m_percentileProb = 0.9;
    m_values.m_nType = TaskTimeType::Weibull;
}

bool CTaskTimeAssumptionsDlg::OnInitDialog() {
    if (!m_bEditMode) {
        m_values.m_nType = TaskTimeType::Weibull;
        m_values.m_minimum = 0.0;
        m_values.m_mostLikely = 300.0;
        m_values.m_percentileValue = 1000.0;
        // The preset flag saves only the probability from this reset; the family and the three
        // values go back to their defaults.
        if (!m_bPresetProb) m_values.m_percentileProb = 0.9;
    }
    // A Weibull or lognormal model has no maximum: a probability of 1 handed
    // in (a preset from a triangular model) becomes 0.99, as choosing the
    // family would make it.
    SetFamily(std::clamp(m_values.m_nType, 0, 2));
    // Comes after SetFamily, so the percentile list has its entries by the time the exchange
    // selects one of them.
    CDialog::OnInitDialog();
    return true;
}

void CTaskTimeAssumptionsDlg::DoDataExchange(CDataExchange& dx) {
    dx.Radio(IDC_WEIBULL, m_values.m_nType);
    int entry = PercentileEntryIndex(m_values.m_percentileProb);
    dx.ComboIndex(IDC_PERCENTILE, entry);
    // The family was exchanged above, so the count is that of the family now chosen. An entry
    // outside the range, such as -1 for no selection, leaves the old probability and never indexes
    // kPercentProbs.
    if (dx.m_bSaveAndValidate && entry >= 0 && entry < PercentileEntryCount(m_values.m_nType))
        m_values.m_percentileProb = kPercentProbs[static_cast<size_t>(entry)];
    // The rows' bounds depend on one another: the entry checked each against
    // the others, and the derivation checks them together.
    for (int r : kRows) {
        // The exchange works on a local copy, and m_values takes it over only while nothing has
        // failed, so a rejected entry does not reach the model.
        double value = AssumptionRowValue(r, m_values);
        dx.GridValue(IDC_GRID, kFirstRow + r, kValueCol, value, -kNoRealBound, kNoRealBound);
        if (dx.m_bSaveAndValidate && !dx.Failed()) SetAssumptionRowValue(r, value, m_values);
    }
    // Written after the probability was read back, so the label names the percentile that m_values
    // now holds.
    dx.ShowGridText(IDC_GRID, kFirstRow + AssumptionRow::Percentile, kLabelCol,
                    RowLabel(AssumptionRow::Percentile, m_values.m_percentileProb));
}

// Changes the members and the list's entries only. Clearing the list also drops its selection, so
// each caller has to let an exchange follow that selects the entry for m_percentileProb.
void CTaskTimeAssumptionsDlg::SetFamily(int type) {
    m_values.m_nType = type;
    m_values.m_percentileProb = ProbabilityForType(type, m_values.m_percentileProb);
    // The family offers its own percentiles.
    QComboBox* list = PercentileList();
    list->clear();
    for (int i = 0; i < PercentileEntryCount(m_values.m_nType); ++i)
        list->addItem(QString::fromUtf8(kPercentileEntries[static_cast<size_t>(i)]));
}

// The rows keep their values (entered through their buttons, so the members
// hold them); the percentile and its row label follow the family.
void CTaskTimeAssumptionsDlg::OnFamily(int type) {
    SetFamily(type);
    // IDC_WEIBULL stands for all three radios here, as it does in the exchange.
    UpdateData(false, {IDC_WEIBULL, IDC_PERCENTILE, IDC_GRID});
}

void CTaskTimeAssumptionsDlg::OnPercentile(int entry) {
    if (entry < 0 || entry >= PercentileEntryCount(m_values.m_nType)) return;
    m_values.m_percentileProb = kPercentProbs[static_cast<size_t>(entry)];
    // The value stays when the percentile changes: 1000 entered for probability 0.9 now counts as
    // the value at the newly chosen one. Only the row label needs redrawing.
    UpdateData(false, {IDC_GRID});
}

// Takes an assumption constant, not a grid row. The bounds come from the current values of
// m_values, so they move as the other rows are edited, and m_values changes only when
// EnterGridValue returns true.
void CTaskTimeAssumptionsDlg::OnEditRow(int row) {
    const int gridRow = kFirstRow + row;
    double value = AssumptionRowValue(row, m_values);
    if (EnterGridValue(this, *m_grid, gridRow, kValueCol, RowLabel(row, m_values.m_percentileProb).trimmed(),
                       AssumptionRowBounds(row, m_values), true, &value))
        SetAssumptionRowValue(row, value, m_values);
}

void CTaskTimeAssumptionsDlg::OnApply() {
    if (!UpdateData(true)) return;
    // The rows were bounded one at a time, and a later change of family or percentile can make
    // them unfit for each other. A failed derivation shows its message and leaves the dialog open
    // with the entries kept.
    const TaskTimeDerivation d = DeriveTaskTime(m_values);
    if (!d.Ok()) {
        MessageBoxId(this, d.message, MsgIcon::Warning);
        return;
    }
    // Scale and shape are set nowhere else in this dialog, so until an Apply succeeds they do not
    // belong to the values shown. Callers therefore read GetValues only after IDOK.
    m_values.m_scale = d.scale;
    m_values.m_shape = d.shape;
    EndDialog(IDOK);
}

// ============================================================ CTaskTimeModelDlg

CTaskTimeModelDlg::CTaskTimeModelDlg(QWidget* parent) : CDialog(parent, IDD) {
    setWindowTitle(QStringLiteral("Specify/Edit Task-Time Model"));
    SetHelpTopic(TaskTimeHelp::SpecifyDialog);
    CDialogBuilder b(this);
    b.BeginGroup(IDC_GROUP, QStringLiteral("Task-Time Models"));
    b.Combo(IDC_MODELS);
    b.Label(QStringLiteral("Entered Parameters:"), IDC_ENTERED_LABEL);
    m_grid = b.Add(IDC_GRID, MakeAssumptionGrid(this, false));
    b.BeginRow();
    b.Button(IDC_MODIFY, QStringLiteral("Modify Selected Model ..."));
    b.Button(IDC_CREATE, QStringLiteral("Create a New Model ..."));
    b.End();
    b.End();
    b.Buttons({{IDC_DONE, QStringLiteral("Done")}, IDHELP});
    OnCommandId(IDC_MODIFY, [this] { OnModify(); });
    OnCommandId(IDC_CREATE, [this] { OnCreate(); });
    // Nothing is left to store at this point: OnModify and OnCreate have already written to the
    // element.
    OnCommandId(IDC_DONE, [this] { EndDialog(IDOK); });
    connect(ModelList(), &QComboBox::activated, this, [this](int index) { OnSelectModel(index); });
}

QComboBox* CTaskTimeModelDlg::ModelList() const {
    return GetDlgItem<QComboBox>(IDC_MODELS);
}

bool CTaskTimeModelDlg::OnInitDialog() {
    FillList();
    const int count = m_pElement ? ModelCount(*m_pElement) : 0;
    // An outdated selection is moved to the nearest model: with three models, -1 becomes 0 and 5
    // becomes 2. Without models the index is -1, which the other methods read as no model.
    m_nCurrent = count == 0 ? -1 : std::clamp(m_pElement->m_nSelectedModel, 0, count - 1);
    CDialog::OnInitDialog();
    CenterWindow();
    return true;
}

void CTaskTimeModelDlg::DoDataExchange(CDataExchange& dx) {
    // Without models the list holds "None" alone, in row 0.
    int row = std::max(m_nCurrent, 0);
    dx.ComboIndex(IDC_MODELS, row);
    // With no model, row 0 is the "None" entry, so saving must not turn -1 into 0.
    if (dx.m_bSaveAndValidate && m_nCurrent >= 0) m_nCurrent = row;
    const CActivityDocModRec* r = m_pElement ? ModelRecord(*m_pElement, m_nCurrent) : nullptr;
    for (int a : kRows) {
        const int gridRow = kFirstRow + a;
        if (!r) {
            // Blanks overwrite the label and values of a model shown earlier.
            for (int col = kLabelCol; col <= kGridCols; ++col)
                dx.ShowGridText(IDC_GRID, gridRow, col, QStringLiteral(" "));
            continue;
        }
        dx.ShowGridText(IDC_GRID, gridRow, kLabelCol, RowLabel(a, r->m_percentileProb));
        dx.ShowGridValue(IDC_GRID, gridRow, kValueCol, AssumptionRowValue(a, *r), kGivenValue); // typed
    }
}

// Clearing the list loses its selection, so after a refill the current row has to be shown again,
// by ShowModel or by the first exchange.
void CTaskTimeModelDlg::FillList() {
    QComboBox* list = ModelList();
    list->clear();
    const int count = m_pElement ? ModelCount(*m_pElement) : 0;
    for (int i = 0; i < count; ++i)
        list->addItem(QStr(ModelListText(*m_pElement, i)));
    if (count == 0) list->addItem(QStr(LoadString(kMsgNoModels)));
    list->setEnabled(count > 0);
    GetDlgItem<QPushButton>(IDC_MODIFY)->setEnabled(count > 0);
}

void CTaskTimeModelDlg::ShowModel() {
    UpdateData(false, {IDC_MODELS, IDC_GRID});
}

void CTaskTimeModelDlg::OnSelectModel(int index) {
    // This also turns away the "None" entry: its index 0 is not below a count of 0.
    if (!m_pElement || index < 0 || index >= ModelCount(*m_pElement)) return;
    m_nCurrent = index;
    ShowModel();
}

void CTaskTimeModelDlg::OnModify() {
    const CActivityDocModRec* r = m_pElement ? ModelRecord(*m_pElement, m_nCurrent) : nullptr;
    if (!r) return;
    // Copied before the dialog runs, because ReplaceModel overwrites the record and
    // CheckDuplicates needs the old values to undo the edit.
    const TaskTimeModelValues before = *r;
    CTaskTimeAssumptionsDlg dlg(this);
    dlg.SetValues(before);
    if (dlg.DoModal() != IDOK) return;
    ReplaceModel(*m_pElement, m_nCurrent, dlg.GetValues());
    // Only this entry's text can have changed, so the list is not refilled and keeps its
    // selection.
    ModelList()->setItemText(m_nCurrent, QStr(ModelListText(*m_pElement, m_nCurrent)));
    ShowModel();
    CheckDuplicates(false, before);
}

void CTaskTimeModelDlg::OnCreate() {
    if (!m_pElement) return;
    CTaskTimeAssumptionsDlg dlg(this);
    // The new model starts from the three values of the one shown. Without a model the dialog
    // opens on its own defaults.
    if (const CActivityDocModRec* r = ModelRecord(*m_pElement, m_nCurrent)) {
        dlg.SetStartValues(r->m_minimum, r->m_mostLikely, r->m_percentileValue);
        dlg.m_bEditMode = 1;
        // Has to follow SetStartValues, which puts 0.9 in this field.
        dlg.m_values.m_percentileProb =
            PresetProbability(ModelRecord(*m_pElement, 0)->m_percentileProb, TaskTimeType::Weibull);
        dlg.m_bPresetProb = 1;
    }
    if (dlg.DoModal() != IDOK) return;
    AddModel(*m_pElement, dlg.GetValues());
    m_nCurrent = ModelCount(*m_pElement) - 1;
    // A full refill, since the first model also replaces the "None" entry and enables the list and
    // the Modify button.
    FillList();
    ShowModel();
    CheckDuplicates(true, {});
}

void CTaskTimeModelDlg::CheckDuplicates(bool created, const TaskTimeModelValues& before) {
    const std::string others = DuplicateModelsText(*m_pElement, m_nCurrent);
    if (others.empty()) return;
    if (MessageBoxId(this, kMsgDuplicateModel, MsgIcon::None, MsgButtons::YesNo, 0, {QStr(others)}) ==
        MsgAnswer::Yes)
        return;
    // The flag tells the undo whether a record was added or an existing one replaced; the old
    // values count only for the latter, and OnCreate passes empty ones. The returned index is the
    // model to show next.
    m_nCurrent = UndoDuplicateModel(*m_pElement, m_nCurrent, created, before);
    FillList();
    ShowModel();
    if (created && m_pDoc) m_pDoc->UpdateAllViews(nullptr, TaskTimeHint::RebuildLists);
}

// ============================================================ registration

void RegisterTaskTimeDialogs(TaskTimeDialogRegistry& registry) {
    // The assumptions dialog needs no entry, since CTaskTimeModelDlg opens it itself.
    registry.Register(TaskTimeActivity::SpecifyModel, RunRecordDialog<CTaskTimeModelDlg, TaskTimeContext>);
}

} // namespace kv
