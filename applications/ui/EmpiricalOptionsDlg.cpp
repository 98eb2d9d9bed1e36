/*
 * Holds the settings of an empirical distribution, lets the user edit them in two grids, and turns
 * them into a model. A derived constructor calls the Build functions for the groups it wants; a
 * grid pointer left null marks a group as absent, and the other methods test it. OpenSettings
 * fills m_settings from the sample, grid buttons and DoDataExchange change it, and PrepareModel
 * hands it to the element's models. m_pEmpiricalModel points at a model the element owns and is
 * valid from a successful PrepareModel until FreePoints.
 */
#include "applications/ui/EmpiricalOptionsDlg.h"

#include <QRadioButton>

#include <new>

#include "app/ProjectElement.h"
#include "applications/ui/RuleRadios.h"
#include "core/EngineContext.h"
#include "core/Sample.h"
#include "families/Empirical.h"
#include "output/ui/EnterValueDlg.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/ValueGrid.h"

namespace kv {

namespace {
// The labels of the grids' button cells, also those of the entries they open.
const QString kIntervalsLabel = QStringLiteral("Number ");
const QString kLowLabel = QStringLiteral("Extend range down to ");
const QString kHighLabel = QStringLiteral("Extend range up to ");
// The base radios in the order of m_bHistogram.
constexpr int kBaseRadios[] = {CEmpiricalOptionsDlg::IDC_UNIQUE, CEmpiricalOptionsDlg::IDC_HISTOGRAM};
} // namespace

CEmpiricalOptionsDlg::CEmpiricalOptionsDlg(QWidget* parent, int dialogId, int helpTopic)
    : CElementOptionsDlg(parent, dialogId) {
    SetHelpTopic(helpTopic);
}

CEmpiricalOptionsDlg::~CEmpiricalOptionsDlg() = default;

QRadioButton* CEmpiricalOptionsDlg::Radio(int id) const {
    return GetDlgItem<QRadioButton>(id);
}

// Creating m_intervalGrid is what switches the base choice on: SetHistogram, Histogram and
// DoDataExchange do nothing with the base while it is null.
void CEmpiricalOptionsDlg::BuildBaseGroup(CDialogBuilder& b) {
    b.BeginGroup(IDC_BASE_GROUP, QStringLiteral("Base Empirical Distribution On"));
    AddRuleRadio(b, IDC_UNIQUE, QStringLiteral("All Unique Data Values"));
    AddRuleRadio(b, IDC_HISTOGRAM, QStringLiteral("Histogram Intervals"));
    // Cells are addressed from 1 here: row 2 carries the caption in column 2, the number in column
    // 3 and the button in column 4.
    m_intervalGrid = b.Add(IDC_INTERVAL_GRID, MakeValueGrid(nullptr, 2, 4));
    m_intervalGrid->SetColWidth(1, 1);
    m_intervalGrid->SetColWidth(3, 8);
    m_intervalGrid->SetColWidth(4, 3);
    m_intervalGrid->SetCellCaption(2, 2, kIntervalsLabel);
    AddValueButton(*m_intervalGrid, 2, 4);
    // The caption has to be in place before its column is fitted, and the column widths settled
    // before the full size is taken.
    m_intervalGrid->FitColWidth(2);
    m_intervalGrid->setFixedSize(m_intervalGrid->FullSize() + QSize(4, 4));
    b.End();
    // This grid has a single button, so the cell position in the signal can be ignored.
    connect(m_intervalGrid, &GridCtrl::ButtonClicked, this, [this](int, int) { OnIntervalGridButton(); });
    connect(Radio(IDC_UNIQUE), &QRadioButton::clicked, this, [this] { SetHistogram(false); });
    connect(Radio(IDC_HISTOGRAM), &QRadioButton::clicked, this, [this] { SetHistogram(true); });
}

// Rows 2 and 3 show the data's own minimum and maximum and have no button. Rows kLowRow and
// kHighRow hold the editable ends, with their buttons in column 6.
void CEmpiricalOptionsDlg::BuildRangeGroup(CDialogBuilder& b) {
    b.BeginGroup(IDC_RANGE_GROUP, QStringLiteral("Range of Empirical Distribution"));
    m_rangeGrid = b.Add(IDC_RANGE_GRID, MakeValueGrid(nullptr, 5, 6));
    m_rangeGrid->SetColWidth(1, 1);
    m_rangeGrid->SetColWidth(3, 12);
    m_rangeGrid->SetColWidth(4, 2);
    m_rangeGrid->SetColWidth(5, 5);
    m_rangeGrid->SetColWidth(6, 3);
    m_rangeGrid->SetCellCaption(2, 2, QStringLiteral("Data ranges from "));
    m_rangeGrid->SetCellCaption(3, 2, QStringLiteral("to "));
    m_rangeGrid->SetCellCaption(kLowRow, 2, kLowLabel);
    m_rangeGrid->SetCellCaption(kHighRow, 2, kHighLabel);
    AddValueButton(*m_rangeGrid, kLowRow, 6);
    AddValueButton(*m_rangeGrid, kHighRow, 6);
    m_rangeGrid->FitColWidth(2);
    m_rangeGrid->setFixedSize(m_rangeGrid->FullSize() + QSize(4, 4));
    b.End();
    // Two rows have buttons here, so the row is passed on to tell the lower end from the upper.
    connect(m_rangeGrid, &GridCtrl::ButtonClicked, this, [this](int, int row) { OnRangeGridButton(row); });
}

// Without a sample the members keep their former values and the grids are just refreshed.
void CEmpiricalOptionsDlg::OpenSettings(bool reconcile) {
    const uCSample* s = m_pElement ? m_pElement->m_pSample.get() : nullptr;
    if (s) {
        m_bContinuous = s->m_bContinuous;
        // The starting point is the bare data range: a sample from 2 to 9 gives low 2, high 9 and
        // the default interval count. With reconcile set, the result from the element's stored
        // models replaces all three.
        m_settings = {s->m_min, s->m_max, kEmpiricalDefaultIntervals};
        if (reconcile) m_settings = ReconcileElementEmpiricalModels(*m_pElement, m_bContinuous != 0);
    }
    UpdateData(false, {IDC_INTERVAL_GRID, IDC_RANGE_GRID});
}

void CEmpiricalOptionsDlg::DoDataExchange(CDataExchange& dx) {
    if (m_intervalGrid) {
        // The radio is exchanged before the number because Histogram() below reads m_bHistogram.
        // When saving, the number is therefore checked against the base just taken over, not the
        // previous one.
        ExchangeChoice(dx, kBaseRadios, m_bHistogram);
        // The number is shown whichever base is chosen; it counts only for the histogram base.
        if (!dx.m_bSaveAndValidate || Histogram())
            dx.GridInt(IDC_INTERVAL_GRID, 2, 3, m_settings.intervals, kEmpiricalMinIntervals,
                       kEmpiricalMaxIntervals);
    }
    const uCSample* s = m_pElement ? m_pElement->m_pSample.get() : nullptr;
    if (!m_rangeGrid || !s) return;
    dx.ShowGridValue(IDC_RANGE_GRID, 2, 3, s->m_min);
    dx.ShowGridValue(IDC_RANGE_GRID, 3, 3, s->m_max);
    // The limits of both ends are worked out from the sample on each exchange, along with whether
    // each limit itself is excluded.
    const EntryBounds low = EmpiricalLowBounds(*s), high = EmpiricalHighBounds(*s);
    dx.GridValue(IDC_RANGE_GRID, kLowRow, 3, m_settings.low, low.lower, low.upper, low.lowerStrict,
                 low.upperStrict);
    dx.GridValue(IDC_RANGE_GRID, kHighRow, 3, m_settings.high, high.lower, high.upper, high.lowerStrict,
                 high.upperStrict);
}

// The order matters to overrides: m_bHistogram, the radios and the grid are already up to date
// when OnBaseChanged runs, so it may call Histogram() or start another exchange.
void CEmpiricalOptionsDlg::SetHistogram(bool on) {
    if (!m_intervalGrid) return;
    m_bHistogram = on ? 1 : 0;
    UpdateData(false, {IDC_UNIQUE, IDC_HISTOGRAM});
    ShowValueGrid(m_intervalGrid, on);
    OnBaseChanged(on);
}

// A dialog without the interval grid answers false whatever m_bHistogram holds.
bool CEmpiricalOptionsDlg::Histogram() const {
    return m_intervalGrid && m_bHistogram != 0;
}

void CEmpiricalOptionsDlg::OnIntervalGridButton() {
    const IntegerCalculatorBounds bounds = EmpiricalIntervalBounds();
    CEnterIntegerDlg dlg(this);
    dlg.m_nLower = bounds.lower;
    dlg.m_bLowerStrict = bounds.lowerOpen;
    dlg.m_nUpper = bounds.upper;
    dlg.m_bUpperStrict = bounds.upperOpen;
    // The entry starts from the current setting, and the setting is written after OK, so
    // cancelling leaves both m_settings and the grid as they were.
    dlg.m_nValue = m_settings.intervals;
    dlg.m_strLabel = kIntervalsLabel;
    dlg.m_strValue = QString::number(m_settings.intervals);
    if (dlg.DoModal() != IDOK) return;
    m_settings.intervals = dlg.m_nValue;
    UpdateData(false, {IDC_INTERVAL_GRID});
}

void CEmpiricalOptionsDlg::OnRangeGridButton(int row) {
    const uCSample* s = m_pElement ? m_pElement->m_pSample.get() : nullptr;
    // Clicks on rows other than the two editable ends are ignored, as is everything when no sample
    // can supply the bounds.
    if (!s || !m_rangeGrid || (row != kLowRow && row != kHighRow)) return;
    const bool low = row == kLowRow;
    // The pointer to the setting goes along, so the entry works directly on m_settings.low or
    // m_settings.high; label, bounds and target must all be picked by the same flag.
    EnterGridValue(this, *m_rangeGrid, row, 3, low ? kLowLabel : kHighLabel,
                   low ? EmpiricalLowBounds(*s) : EmpiricalHighBounds(*s), true,
                   low ? &m_settings.low : &m_settings.high);
}

void CEmpiricalOptionsDlg::ShowOutOfMemory() {
    // The text goes before the box opens, so no progress message stands behind it while it waits
    // for the user.
    GetStatusTextSink().ClearStatusText();
    MessageBoxId(this, 1020_sid, MsgIcon::Warning);
}

uCF_Empirical* CEmpiricalOptionsDlg::PrepareModel(bool histogram) {
    // Dropping the old pointer first means that no failing path leaves the model of an earlier
    // Apply in place.
    m_pEmpiricalModel = nullptr;
    if (!m_pElement || !m_pElement->m_pSample) return nullptr;
    // New or re-estimated models are part of the project from now on (the
    // element action marks it).
    try {
        m_pEmpiricalModel =
            PrepareElementEmpiricalModel(*m_pElement, m_bContinuous != 0, histogram, m_settings);
    } catch (const std::bad_alloc&) {
        m_pEmpiricalModel = nullptr;
    }
    // A null result and a thrown bad_alloc end in the same message. The early return for an absent
    // sample shows none.
    if (!m_pEmpiricalModel) ShowOutOfMemory();
    return m_pEmpiricalModel;
}

void CEmpiricalOptionsDlg::FreePoints() {
    if (m_pElement) FreeElementEmpiricalPoints(*m_pElement);
    // The model itself stays with the element; dropping the pointer keeps later code from using a
    // model whose points are gone.
    m_pEmpiricalModel = nullptr;
}

} // namespace kv
