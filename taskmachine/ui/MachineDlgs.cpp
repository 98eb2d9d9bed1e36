/*
 * Two modal dialogs edit the machine-breakdown models of an element. The breakdown dialog displays
 * one model in the element's unit and frame and opens the assumptions dialog to change it or add
 * another. The assumptions dialog works on its own m_state: row buttons, the kind combo and the
 * blocking box alter that state, and the grids are redrawn from it. A caller sets m_frameLength
 * first, then calls LoadValues or SetUnits, then DoModal, and takes the result with StoreValues
 * after IDOK. Unit and frame changes in the breakdown dialog, by contrast, go to the element at
 * once.
 */
#include "taskmachine/ui/MachineDlgs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>

#include "app/DataAnalysisRules.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/ValueGrid.h"
#include "platform/StringTable.h"
#include "platform/ui/ScaledLayout.h"
#include "taskmachine/ui/MachineDoc.h"
#include "taskmachine/ui/ModelViewDialogs.h"

namespace kv {
namespace {

constexpr int kGridCols = 5;
// The row labels by value index: 52041 + value.
QString ValueLabel(int value) {
    // The string ids must keep the order of the value indexes: value 3 reads string 52044. Index 7
    // ends the run at 52048, since 52049 and 52050 are the texts of the blocking/starving row.
    return QStr(LoadString(52041_sid + value));
}

// A string that does not parse gives a null QRect, and the caller gets no other sign of the
// failure.
QRect LayoutOf(StringId id) {
    LayoutRect r;
    if (!ParseLayoutNumbers(LoadString(id), &r)) return {};
    return {r.left, r.top, r.width, r.height};
}

// The assumptions dialog's reference space: the last two numbers of 53022.
LayoutRect AssumptionsSpace() {
    // The 315 by 170 default stays when the string does not parse or gives a size of zero or less,
    // so the scaled layout is not built on an empty space.
    LayoutRect r{0, 0, 315, 170};
    LayoutRect read;
    if (ParseLayoutNumbers(LoadString(53022_sid), &read) && read.width > 0 && read.height > 0) r = read;
    return r;
}

// The rows argument counts value rows only; one more is created because values start at row 2.
// With rows = 4 the grid has 5 rows and the values sit in rows 2 to 5.
GridCtrl* MakeRowsGrid(QWidget* parent, int rows, bool buttons) {
    GridCtrl* g = MakeValueGrid(parent, rows + 1, kGridCols);
    // Column 1 holds the edit buttons, so it shrinks to 0.5 in a grid that only displays. The last
    // three columns belong to the value.
    const double widths[] = {buttons ? 3.0 : 0.5, 30, 12, 2, 5};
    for (int c = 1; c <= kGridCols; ++c)
        g->SetColWidth(c, widths[c - 1]);
    for (int r = 2; r <= rows + 1; ++r)
        g->SetCellAlignment(r, CMachineAssumptionsDlg::kLabelCol, Qt::AlignRight | Qt::AlignVCenter);
    // The size is taken after the widths are set, so that it fits the final columns.
    g->setFixedSize(g->FullSize());
    return g;
}

// The page controls in the 315 by 170 space, by page (-1: page 1 without
// blocking/starving; -2: page 1 with it).
struct PageControl {
    int id;
    StringId layout;
    int page;
};
using A = CMachineAssumptionsDlg;
// Both the placing of the controls and the turning of pages read this table. A control left out of
// it would get no position and would stay hidden, because ShowPage looks only here.
constexpr PageControl kPageControls[] = {
    {A::IDC_BASIC_FRAME, 53004_sid, 0}, {A::IDC_BLOCKING, 53000_sid, 0},
    {A::IDC_KIND_LABEL, 53001_sid, 0},  {A::IDC_KIND, 53002_sid, 0},
    {A::IDC_BASIC_GRID, 53003_sid, 0},  {A::IDC_PARTS_FRAME, 53011_sid, -2},
    {A::IDC_PARTS_GRID, 53010_sid, -2}, {A::IDC_PARTS_TEXT_FRAME, 53013_sid, -1},
    {A::IDC_PARTS_TEXT, 53012_sid, -1}, {A::IDC_MORE_FRAME, 53021_sid, 2},
    {A::IDC_MORE_GRID, 53020_sid, 2},
};

// Indexed by page, so the order must match the tabs and m_grids.
constexpr int kPageGrids[] = {A::IDC_BASIC_GRID, A::IDC_PARTS_GRID, A::IDC_MORE_GRID};

// A value row's three cells: the value, or (when text is given) the text and two blanks.
void ShowValueCells(CDataExchange& dx, int id, int row, int col, double value, NumberKind kind,
                    const QString& text = {}) {
    if (text.isEmpty()) {
        dx.ShowGridValue(id, row, col, value, kind);
        return;
    }
    dx.ShowGridText(id, row, col, text);
    // A row can change from a number to a text such as "<not required>"; the blanks overwrite what
    // the number may have left in the two cells to its right.
    dx.ShowGridText(id, row, col + 1, QStringLiteral(" "));
    dx.ShowGridText(id, row, col + 2, QStringLiteral(" "));
}

int PageHelp(int page) {
    return page == 0   ? MachineHelp::AssumptionsBasic
           : page == 1 ? MachineHelp::AssumptionsParts
                       : MachineHelp::AssumptionsAdditional;
}

} // namespace

// ============================================================ CMachineAssumptionsDlg

CMachineAssumptionsDlg::CMachineAssumptionsDlg(QWidget* parent) : CDialog(parent, IDD) {
    setWindowTitle(QStringLiteral("Assumptions about the Machine"));
    SetHelpTopic(MachineHelp::AssumptionsBasic);
    // Gives the dialog a valid state from the default units; OnInitDialog builds it again for a
    // new model, once the caller has set the real ones.
    m_state = NewMachineAssumptions(m_frameLength, m_nTimeUnit, m_nTimeFrame);
    CDialogBuilder b(this);
    b.Label(QStringLiteral("Values should be entered sequentially from the left tab to the right tab."));
    m_tabs = b.Add(IDC_TABS, new QTabBar);
    m_tabs->addTab(QStringLiteral("Basic Machine Characteristics"));
    m_tabs->addTab(QStringLiteral("Part Production Characteristics"));
    m_tabs->addTab(QStringLiteral("Additional Machine Characteristics"));
    m_tabs->setExpanding(false);
    // The values are entered from the left tab to the right one: every tab
    // shows whole, and the dialog opens wide enough for them.
    m_tabs->setUsesScrollButtons(false);
    m_tabs->setElideMode(Qt::ElideNone);

    // The pages' controls share one area, placed by their layout strings.
    auto* area = new QWidget;
    const LayoutRect space = AssumptionsSpace();
    auto* layout = new CScaledLayout(space.width, space.height, area);
    area->setMinimumSize(600, 330);
    // These widgets bypass the builder's Add, so their id is recorded here as the object name.
    // Each starts hidden and disabled, because the pages overlap in one area and ShowPage turns on
    // just the set it needs.
    auto place = [&](int id, QWidget* w) {
        for (const PageControl& c : kPageControls)
            if (c.id == id) layout->AddWidgetAt(w, LayoutOf(c.layout));
        w->setObjectName(QString::number(id));
        w->hide();
        w->setEnabled(false);
    };
    place(IDC_BASIC_FRAME, new QGroupBox);
    place(IDC_PARTS_FRAME, new QGroupBox);
    place(IDC_PARTS_TEXT_FRAME, new QGroupBox);
    place(IDC_MORE_FRAME, new QGroupBox);
    auto* check = new QCheckBox(QStringLiteral("Blocking and/or Starving are Significant"));
    // The clicked signal comes from user action and not from setChecked, so showing the state in
    // the box does not call back into OnBlocking.
    connect(check, &QCheckBox::clicked, this, [this] { OnBlocking(); });
    place(IDC_BLOCKING, check);
    place(IDC_KIND_LABEL, new QLabel(QStringLiteral("Characteristics to be Entered:")));
    auto* kinds = new QComboBox;
    kinds->addItems({QStringLiteral("Machine Efficiency & Mean Downtime"),
                     QStringLiteral("Machine Efficiency & Mean Number of Downs"),
                     QStringLiteral("Mean Downtime & Mean Number of Downs")});
    connect(kinds, &QComboBox::activated, this, [this](int k) { OnKind(k); });
    place(IDC_KIND, kinds);
    auto* text = new QLabel(
        QStringLiteral("This information is required only when blocking and/or starving are significant."));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    place(IDC_PARTS_TEXT, text);
    // The value rows grow from page to page, and the last two of each are the ones its buttons can
    // edit; EditableValue holds the matching offsets 0, 2 and 6.
    const int rows[] = {2, 4, 8};
    for (int p = 0; p < 3; ++p) {
        m_grids[p] = MakeRowsGrid(area, rows[p], true);
        place(kPageGrids[p], m_grids[p]);
        // OnEditRow interprets a row by the current page, so a signal from another page's grid is
        // dropped.
        connect(m_grids[p], &GridCtrl::ButtonClicked, this, [this, p](int, int row) {
            if (p == m_nPage) OnEditRow(row);
        });
    }
    b.Add(0, area, 1);
    m_units = b.Add(IDC_UNITS_GRID, MakeValueGrid(this, 1, 4));
    const double unitWidths[] = {12, 10, 13, 16};
    for (int c = 1; c <= 4; ++c)
        m_units->SetColWidth(c, unitWidths[c - 1]);
    m_units->setFixedSize(m_units->FullSize());
    m_units->SetCellCaption(1, 1, QStringLiteral("Time Unit = "));
    m_units->SetCellCaption(1, 3, QStringLiteral("Time Frame ="));
    b.Buttons({IDOK, IDCANCEL, IDHELP});
    // tabBarClicked reports user clicks only, so setting the tab in ShowPage does not start
    // OnTabChange again. Its index is -1 when the click hits no tab.
    connect(m_tabs, &QTabBar::tabBarClicked, this, [this](int tab) {
        if (tab >= 0) OnTabChange(tab);
    });
}

GridCtrl* CMachineAssumptionsDlg::PageGrid(int page) const {
    return m_grids[std::clamp(page, 0, 2)];
}

// Leaves m_bExisting at 0, so OnInitDialog builds a fresh model in these units.
void CMachineAssumptionsDlg::SetUnits(int unit, int frame) {
    m_nTimeUnit = unit;
    m_nTimeFrame = frame;
}

// Needs m_frameLength set beforehand, because the figures are worked out with it here. m_bExisting
// then stops OnInitDialog from replacing them with a new model's.
void CMachineAssumptionsDlg::LoadValues(const MachineModelValues& v) {
    m_nTimeUnit = v.m_nTimeUnit;
    m_nTimeFrame = v.m_nTimeFrame;
    m_state = AssumptionsFromValues(v, m_frameLength);
    m_bExisting = 1;
}

void CMachineAssumptionsDlg::StoreValues(MachineModelValues& v) const {
    v = ValuesFromAssumptions(m_state);
}

bool CMachineAssumptionsDlg::OnInitDialog() {
    if (!m_bExisting) m_state = NewMachineAssumptions(m_frameLength, m_nTimeUnit, m_nTimeFrame);
    // The public members may have been set after m_state was built, so they are copied in again
    // before anything is shown from it.
    m_state.frameLength = m_frameLength;
    m_state.unit = m_nTimeUnit;
    m_state.frame = m_nTimeFrame;
    m_nPage = 0;
    CDialog::OnInitDialog();
    m_units->setEnabled(false);
    ShowPage(0);
    return true;
}

// Only shows controls and hides none. When turning from another page, HidePage has to run first,
// or two pages would lie on top of each other.
void CMachineAssumptionsDlg::ShowPage(int page) {
    m_nPage = std::clamp(page, 0, 2);
    SetHelpTopic(PageHelp(m_nPage));
    // Page 1 has two faces: with blocking/starving set, shown is -2 and the parts grid appears;
    // otherwise it is -1 and the explaining text appears. Pages 0 and 2 match their own number.
    const int shown = m_nPage == 1 ? (m_state.blockingStarving ? -2 : -1) : m_nPage;
    for (const PageControl& c : kPageControls)
        if (c.page == shown) {
            QWidget* w = GetDlgItem<QWidget>(c.id);
            w->setEnabled(true);
            w->show();
        }
    if (m_nPage == 0) {
        UpdateData(false, {IDC_BLOCKING, IDC_KIND});
        GetDlgItem<QCheckBox>(IDC_BLOCKING)->setFocus();
    }
    UpdateData(false, {IDC_TABS});
    FillGrid();
}

void CMachineAssumptionsDlg::HidePage() {
    // Takes the box into m_state before it is disabled and hidden, since ShowPage chooses the face
    // of page 1 from that state.
    if (m_nPage == 0) OnBlocking();
    for (const PageControl& c : kPageControls) {
        QWidget* w = GetDlgItem<QWidget>(c.id);
        w->setEnabled(false);
        w->hide();
    }
}

// The rows of the page's grid follow the input kind: their labels and edit
// buttons are set here, their values shown by the exchange.
void CMachineAssumptionsDlg::FillGrid() {
    GridCtrl* g = PageGrid(m_nPage);
    // The last page shows the derived figure, which the user does not type. With its flag still
    // set, the exchange would show the required text in place of the number.
    if (m_nPage == 2) m_state.required[static_cast<size_t>(DerivedFigure(m_state.inputKind))] = 0;
    g->SetRedraw(false);
    const std::vector<int> values = PageRows(m_nPage, m_state.inputKind);
    for (size_t k = 0; k < values.size(); ++k) {
        const int row = kFirstRow + static_cast<int>(k);
        g->SetCellCaption(row, kLabelCol, ValueLabel(values[k]));
        const bool editable = EditableValue(row) >= 0;
        // Compares with the button the grid already has, so only rows whose editability changed
        // are touched. It can change with the input kind or when a value stops being required.
        if (editable != g->IsCellButton(row, kButtonCol)) {
            if (editable)
                AddValueButton(*g, row, kButtonCol);
            else {
                g->SetCellButton(row, kButtonCol, false);
                g->SetCellCaption(row, kButtonCol, QString());
            }
        }
    }
    UpdateData(false, {kPageGrids[m_nPage]});
    g->SetRedraw(true);
}

// Maps a grid row to its value index if it is one of the page's two entry rows. On page 1, row 4
// gives k = 2, which is within 2 to 3 and can be edited; row 3 gives k = 1, a figure from the page
// before, and returns -1. Rows past the end and values not required also return -1.
int CMachineAssumptionsDlg::EditableValue(int row) const {
    const std::vector<int> values = PageRows(m_nPage, m_state.inputKind);
    const int k = row - kFirstRow;
    if (k < 0 || k >= static_cast<int>(values.size())) return -1;
    const int first = m_nPage == 0 ? 0 : m_nPage == 1 ? 2 : 6;
    if (k < first || k > first + 1) return -1;
    const int v = values[static_cast<size_t>(k)];
    return NotRequired(m_state, v) ? -1 : v;
}

void CMachineAssumptionsDlg::OnEditRow(int row) {
    const int v = EditableValue(row);
    if (v < 0) return;
    GridCtrl* g = PageGrid(m_nPage);
    const size_t slot = static_cast<size_t>(v);
    // The entry works on a copy, so m_state keeps its old figure unless the entry is accepted.
    double value = m_state.values[slot];
    if (EnterGridValue(this, *g, row, kValueCol, ValueLabel(v).trimmed(), MachineValueBounds(m_state, v),
                       !m_state.required[slot], &value)) {
        m_state.values[slot] = value;
        m_state.required[slot] = 0;
        // A retyped figure is no longer the result of a unit conversion, so it goes back to the
        // normal number format.
        m_converted[slot] = false;
    }
    FillGrid();
}

void CMachineAssumptionsDlg::OnKind(int kind) {
    // The kind has to change first, because FillGrid takes the page's rows, labels and buttons
    // from it.
    SetInputKind(m_state, kind);
    FillGrid();
}

void CMachineAssumptionsDlg::DoDataExchange(CDataExchange& dx) {
    // The first page's box and kind; the values are edited through the rows'
    // buttons, so the grids only show them.
    dx.Check(IDC_BLOCKING, m_state.blockingStarving);
    // A copy is exchanged so that a change can be noticed and made through SetInputKind, instead
    // of overwriting inputKind directly. A combo without a selection gives -1 and is ignored.
    int kind = m_state.inputKind;
    dx.ComboIndex(IDC_KIND, kind);
    if (dx.m_bSaveAndValidate && kind >= 0 && kind != m_state.inputKind) SetInputKind(m_state, kind);
    // The page is the one the dialog turned to.
    int page = m_nPage;
    // Exchanged through a local copy, so a save cannot move m_nPage away from the controls on
    // show.
    dx.TabIndex(IDC_TABS, page);
    dx.ShowGridText(IDC_UNITS_GRID, 1, 2, QStr(UnitName(m_nTimeUnit)));
    dx.ShowGridText(IDC_UNITS_GRID, 1, 4, QStr(FrameName(m_nTimeFrame)));
    // Only the current page's grid is written; the others are filled when the user turns to them.
    const int grid = kPageGrids[std::clamp(m_nPage, 0, 2)];
    const std::vector<int> values = PageRows(m_nPage, m_state.inputKind);
    for (size_t k = 0; k < values.size(); ++k) {
        const int row = kFirstRow + static_cast<int>(k);
        const auto v = static_cast<size_t>(values[k]);
        // "Not required" takes precedence over "required". An empty text means the figure exists,
        // and ShowValueCells then shows the number.
        const QString text = NotRequired(m_state, values[k]) ? QStringLiteral("<not required>")
                             : m_state.required[v]           ? CDataExchange::kRequiredText
                                                             : QString();
        ShowValueCells(dx, grid, row, kValueCol, m_state.values[v],
                       MachineValueKind(m_state.inputKind, values[k], m_converted[v]), text);
    }
}

// Only updates m_state. Nothing is redrawn, because the setting affects which controls appear on
// page 1 and the box is on page 0.
void CMachineAssumptionsDlg::OnBlocking() {
    UpdateData(true, {IDC_BLOCKING});
}

void CMachineAssumptionsDlg::OnTabChange(int page) {
    if (m_nPage == 0) OnBlocking();
    // Without messages ValidatePage returns 1 whatever it finds, so these calls cannot hold the
    // user on a tab. They run for their effect on the figures that the next page shows.
    ValidatePage(0, true, false);
    ValidatePage(1, true, false);
    HidePage();
    ShowPage(page);
}

// Checks one page, which need not be the one on show. Only a call with showMessages can return 0:
// for a failed check, or for a reset minimum when stopOnReset is also set.
int CMachineAssumptionsDlg::ValidatePage(int page, bool stopOnReset, bool showMessages) {
    if (m_nPage == 0) OnBlocking();
    m_state.frameLength = m_frameLength;
    const MachineValidation r = ValidateMachineAssumptions(m_state, page);
    // Redraws before any message box opens, so the user sees the figures the message is about.
    if (page == m_nPage) FillGrid();
    if (!r.Ok()) {
        if (!showMessages) return 1;
        MessageBoxId(this, r.message, r.message == kMsgAllRequired ? MsgIcon::Information : MsgIcon::Warning);
        return 0;
    }
    if (r.reset && showMessages) {
        MessageBoxId(this, kMsgMinimumReset, MsgIcon::Information);
        // Refusing here keeps the dialog open after a minimum was reset, so the user can look at
        // the new figure before pressing OK again.
        if (stopOnReset) return 0;
    }
    return 1;
}

void CMachineAssumptionsDlg::OnOK() {
    // Pages are checked in entry order, as later ones build on earlier figures. The first refusal
    // has already shown its message and leaves the dialog open.
    for (int page = 0; page < 3; ++page)
        if (!ValidatePage(page, true, true)) return;
    EndDialog(IDOK);
}

// ============================================================ CMachineBreakdownModelDlg

namespace {
struct ShownRow {
    int value; // MachineValue, or -1 for the blocking/starving row
    const char* label;
};
// The order here is the grid order, and DoDataExchange and ShowModel both walk it from row 2. The
// nine entries fill rows 2 to 10, so adding one means raising kLastRow too.
constexpr ShownRow kShownRows[] = {
    {-1, "Blocking and/or starving  "},
    {MachineValue::Efficiency, "Machine efficiency  "},
    {MachineValue::MinDowntime, "Minimum downtime  "},
    {MachineValue::Downtime, "Mean downtime  "},
    {MachineValue::Downs, "Mean number of downs  "},
    {MachineValue::MinBusyTime, "Minimum busy time  "},
    {MachineValue::MeanBusyTime, "Mean busy time  "},
    {MachineValue::Parts, "Mean number of parts produced  "},
    {MachineValue::PartTime, "Mean part-processing time  "},
};
// Blue marks figures computed from others, red those the user stated.
const QColor kDerivedColor(0, 0, 255), kGivenColor(255, 0, 0);
} // namespace

CMachineBreakdownModelDlg::CMachineBreakdownModelDlg(QWidget* parent) : CDialog(parent, IDD) {
    setWindowTitle(QStringLiteral("Specify/Modify Machine-Breakdown Model"));
    SetHelpTopic(MachineHelp::SpecifyDialog);
    CDialogBuilder b(this);
    b.BeginGroup(IDC_UNITS_GROUP, QStringLiteral("Units"));
    QStringList units, frames;
    for (int u = 0; u < kTimeUnitCount; ++u)
        units << QStr(UnitName(u));
    for (int f = 0; f < kTimeFrameCount; ++f)
        frames << QStr(FrameName(f));
    b.Combo(IDC_UNIT, units, QStringLiteral("Time Unit:"));
    b.Combo(IDC_FRAME, frames, QStringLiteral("Time Frame:"));
    b.End();
    b.BeginGroup(IDC_MODELS_GROUP, QStringLiteral("Machine-Breakdown Models"));
    b.Combo(IDC_MODELS);
    b.Label(QStringLiteral("Assumptions:"));
    m_grid = b.Add(IDC_GRID, MakeRowsGrid(this, kLastRow - 1, false));
    b.BeginRow();
    b.Button(IDC_MODIFY, QStringLiteral("Modify Assumptions ..."));
    b.Button(IDC_CREATE, QStringLiteral("Create a New Model ..."));
    b.End();
    b.End();
    // There is no Cancel, because changes of unit, frame and models are written to the element as
    // they are made; Done just closes the dialog.
    b.Buttons({{IDC_DONE, QStringLiteral("Done")}, IDHELP});
    OnCommandId(IDC_MODIFY, [this] { OnModify(); });
    OnCommandId(IDC_CREATE, [this] { OnCreate(); });
    OnCommandId(IDC_DONE, [this] { EndDialog(IDOK); });
    connect(GetDlgItem<QComboBox>(IDC_UNIT), &QComboBox::activated, this, [this](int u) { OnUnit(u); });
    connect(GetDlgItem<QComboBox>(IDC_FRAME), &QComboBox::activated, this, [this](int f) { OnFrame(f); });
    connect(ModelList(), &QComboBox::activated, this, [this](int index) { OnSelectModel(index); });
}

QComboBox* CMachineBreakdownModelDlg::ModelList() const {
    return GetDlgItem<QComboBox>(IDC_MODELS);
}

bool CMachineBreakdownModelDlg::OnInitDialog() {
    // The element's own units replace the defaults. Without an element the dialog still opens, but
    // with no models, and the handlers return early.
    if (m_pElement) {
        m_nTimeUnit = m_pElement->m_nTimeUnit;
        m_nTimeFrame = m_pElement->m_nTimeFrame;
    }
    QComboBox* list = ModelList();
    list->clear();
    const int count = m_pElement ? ModelCount(*m_pElement) : 0;
    for (int i = 0; i < count; ++i)
        list->addItem(QStr(ModelListText(*m_pElement, i)));
    if (count == 0) list->addItem(QStr(LoadString(kMsgNoModels)));
    // A stored selection past the end is pulled back: 5 with three models becomes 2. With no
    // models m_nModel is -1, which the other methods take as "none".
    m_nModel = count > 0 ? std::clamp(m_pElement->m_nSelectedModel, 0, count - 1) : -1;
    // Keeps the exchange off the grid until ShowModel has read a record into m_shown.
    m_bShown = 0;
    list->setEnabled(count > 0);
    GetDlgItem<QPushButton>(IDC_MODIFY)->setEnabled(count > 0);
    CDialog::OnInitDialog();
    CenterWindow();
    ShowModel();
    m_grid->setEnabled(false);
    GetDlgItem<QPushButton>(IDC_CREATE)->setFocus();
    return true;
}

void CMachineBreakdownModelDlg::DoDataExchange(CDataExchange& dx) {
    dx.ComboIndex(IDC_UNIT, m_nTimeUnit);
    dx.ComboIndex(IDC_FRAME, m_nTimeFrame);
    // Without models the list holds "None" alone, in row 0.
    int row = std::max(m_nModel, 0);
    dx.ComboIndex(IDC_MODELS, row);
    // Without models, row 0 is the "None" text, so it must not be saved as model 0.
    if (dx.m_bSaveAndValidate && m_nModel >= 0) m_nModel = row;
    if (!m_bShown) return;
    const MachineAssumptions& s = m_shown;
    int gridRow = kFirstRow;
    for (const ShownRow& r : kShownRows) {
        if (r.value < 0)
            ShowValueCells(dx, IDC_GRID, gridRow, kValueCol, 0, kGivenValue,
                           QStr(LoadString(s.blockingStarving ? 52050_sid : 52049_sid)));
        else
            ShowValueCells(dx, IDC_GRID, gridRow, kValueCol, s.values[static_cast<size_t>(r.value)],
                           MachineValueKind(s.inputKind, r.value,
                                            m_pElement && ConvertedValue(*m_pElement, m_nModel, r.value)),
                           NotRequired(s, r.value) ? QStringLiteral("<not required>") : QString());
        ++gridRow;
    }
}

// The chosen model's assumptions in the element's unit and frame: the rows'
// labels and colours are set here, the list and the values shown by the exchange.
void CMachineBreakdownModelDlg::ShowModel() {
    // GetModelRecord also fills m_values. If there is no model or the read fails, the grid keeps
    // what it showed and only the exchange below runs.
    if (m_nModel >= 0 && m_pElement && GetModelRecord(*m_pElement, m_nModel, &m_values)) {
        m_shown = AssumptionsFromValues(m_values, FrameLengthInUnits(*m_pElement));
        m_bShown = 1;
        int row = kFirstRow;
        for (const ShownRow& r : kShownRows) {
            m_grid->SetCellCaption(row, kLabelCol, QString::fromUtf8(r.label));
            // Mean busy time is derived under every input kind; the other derived row depends on
            // the kind, so the colours are set again for each model.
            const bool derived =
                r.value == MachineValue::MeanBusyTime || r.value == DerivedFigure(m_shown.inputKind);
            if (r.value >= 0)
                for (int c = kValueCol; c < kValueCol + 3; ++c)
                    m_grid->SetCellTextColor(row, c, derived ? kDerivedColor : kGivenColor);
            ++row;
        }
    }
    m_grid->SetRedraw(false);
    UpdateData(false, {IDC_MODELS, IDC_GRID});
    m_grid->SetRedraw(true);
}

// The element must take the new unit before ShowModel, which reads the record and the frame length
// back from it.
void CMachineBreakdownModelDlg::OnUnit(int unit) {
    if (!m_pElement || unit < 0) return;
    m_nTimeUnit = unit;
    SetElementUnits(*m_pElement, m_nTimeUnit, m_nTimeFrame);
    ShowModel();
}

void CMachineBreakdownModelDlg::OnFrame(int frame) {
    if (!m_pElement || frame < 0) return;
    m_nTimeFrame = frame;
    // Both settings are passed together, so the time unit stays as it is when only the frame
    // changes.
    SetElementUnits(*m_pElement, m_nTimeUnit, m_nTimeFrame);
    ShowModel();
}

void CMachineBreakdownModelDlg::OnSelectModel(int index) {
    // Also covers the list that holds "None" alone: index 0 is not below a count of 0.
    if (!m_pElement || index < 0 || index >= ModelCount(*m_pElement)) return;
    m_nModel = index;
    ShowModel();
}

void CMachineBreakdownModelDlg::OnModify() {
    // Reads the stored record again, so editing starts from the element's figures and not from
    // what an earlier dialog left in m_values.
    if (!m_pElement || !GetModelRecord(*m_pElement, m_nModel, &m_values)) return;
    CMachineAssumptionsDlg dlg(this);
    dlg.m_frameLength = FrameLengthInUnits(*m_pElement);
    dlg.LoadValues(m_values);
    // Tells the dialog which figures came from a unit conversion, so they show the same digits
    // there as in this grid until retyped.
    for (int v = 0; v < MachineValue::Count; ++v)
        dlg.m_converted[static_cast<size_t>(v)] = ConvertedValue(*m_pElement, m_nModel, v);
    if (dlg.DoModal() != IDOK) return;
    dlg.StoreValues(m_values);
    // Reached only after OK; a cancelled dialog returns above with the element unchanged. The list
    // text is built from the model, so it is renewed afterwards.
    ReplaceModel(*m_pElement, m_nModel, m_values);
    ModelList()->setItemText(m_nModel, QStr(ModelListText(*m_pElement, m_nModel)));
    ShowModel();
    CheckDuplicates();
}

void CMachineBreakdownModelDlg::OnCreate() {
    if (!m_pElement) return;
    CMachineAssumptionsDlg dlg(this);
    dlg.m_frameLength = FrameLengthInUnits(*m_pElement);
    dlg.SetUnits(m_nTimeUnit, m_nTimeFrame);
    if (dlg.DoModal() != IDOK) return;
    dlg.StoreValues(m_values);
    AddModel(*m_pElement, m_values);
    // The new model is taken to be the last one, which matches the list row appended below.
    m_nModel = ModelCount(*m_pElement) - 1;
    QComboBox* list = ModelList();
    // The first model replaces the "None" row and enables the list and the Modify button, both
    // disabled by OnInitDialog while there was nothing to choose. Without the clear, list rows
    // would be one off from model indexes.
    if (m_nModel == 0) {
        list->clear();
        list->setEnabled(true);
        GetDlgItem<QPushButton>(IDC_MODIFY)->setEnabled(true);
    }
    list->addItem(QStr(ModelListText(*m_pElement, m_nModel)));
    ShowModel();
    CheckDuplicates();
}

// Only informs: the model is already stored and stays, even if it equals others. Both callers have
// tested m_pElement before.
void CMachineBreakdownModelDlg::CheckDuplicates() {
    const std::string others = DuplicateModelsText(*m_pElement, m_nModel);
    if (!others.empty())
        MessageBoxId(this, kMsgMachineDuplicate, MsgIcon::Information, MsgButtons::Ok, 0, {QStr(others)});
}

// ============================================================ registration

void RegisterMachineDialogs(MachineDialogRegistry& registry) {
    // CMachineDoc::RunDialog reaches this dialog through the registry. The assumptions dialog has
    // no entry, since the breakdown dialog opens it directly.
    registry.Register(MachineActivity::SpecifyModels,
                      RunRecordDialog<CMachineBreakdownModelDlg, MachineContext>);
}

} // namespace kv
