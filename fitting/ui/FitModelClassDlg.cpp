/*
 * Lets the user pick classes of continuous families and fits them on Apply. Two group boxes switch
 * their sub-options through SetGroup, which remembers the ticks of a group that is turned off, and
 * the known limits are typed through buttons in two small grids. m_checks mirrors the check boxes,
 * while m_choices holds the limits and the choices the fit works from; ReadChoices carries the
 * first into the second just before fitting. OnInitDialog has to work out which first sub-options
 * the sample allows before it sets the groups.
 */
#include "fitting/ui/FitModelClassDlg.h"

#include <QCheckBox>

#include "app/ProjectElement.h"
#include "core/Sample.h"
#include "fitting/FittingReports.h"
#include "fitting/ui/ValueRows.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/ValueGrid.h"
#include "platform/HelpTopic.h"

namespace kv {
namespace {

// Grid columns count from 1 and the array from 0, so column 2 with the captions gets widths[1] =
// 16 and value column 3 gets widths[2] = 12. The widths come first because the fixed size is taken
// from the grid's full size.
void SizeGrid(GridCtrl& g) {
    const double widths[] = {1, 16, 12, 2, 5, 3};
    for (int c = 1; c <= 6; ++c)
        g.SetColWidth(c, widths[c - 1]);
    g.setFixedSize(g.FullSize());
}

} // namespace

CFitModelClassDlg::CFitModelClassDlg(QWidget* parent) : CFittingDlg(parent, IDD) {
    setWindowTitle(QStringLiteral("Select a Class of Models for Fitting"));
    SetHelpTopic(HelpTopic::FitModelClass);
    CDialogBuilder b(this);
    b.BeginGroup(0, QStringLiteral("Classes of Models"));
    b.Check(IDC_NONNEGATIVE, QStringLiteral("Fit Non-Negative Continuous Distributions:"));
    b.Check(IDC_LOWER_ZERO, QStringLiteral("Lower limit of zero"));
    b.Check(IDC_LOWER_KNOWN, QStringLiteral("Lower limit known to be the following value:"));
    m_lowerGrid = b.Add(IDC_LOWER_GRID, MakeValueGrid(this, 2, 6));
    b.Check(IDC_LOWER_ESTIMATED, QStringLiteral("Lower limit estimated from data"));
    b.Check(IDC_BOUNDED, QStringLiteral("Fit Bounded Continuous Distributions:"));
    b.Check(IDC_ZERO_ONE, QStringLiteral("Default range of zero to one"));
    b.Check(IDC_RANGE_KNOWN, QStringLiteral("Range given by the following known values:"));
    m_rangeGrid = b.Add(IDC_RANGE_GRID, MakeValueGrid(this, 3, 6));
    b.Check(IDC_RANGE_ESTIMATED, QStringLiteral("Range estimated from data when possible"));
    b.Check(IDC_UNBOUNDED, QStringLiteral("Fit Unbounded Continuous Distributions"));
    b.End();
    b.Buttons({{IDC_APPLY, QStringLiteral("Apply")}, IDHELP, {IDC_DONE, QStringLiteral("Done")}});
    // Sub-options stand indented under their group's box.
    for (int id : {IDC_LOWER_ZERO, IDC_LOWER_KNOWN, IDC_LOWER_ESTIMATED, IDC_ZERO_ONE, IDC_RANGE_KNOWN,
                   IDC_RANGE_ESTIMATED})
        Box(id)->setContentsMargins(24, 0, 0, 0);
    m_lowerGrid->SetCellCaption(2, 2, QStringLiteral("Known lower limit"));
    m_rangeGrid->SetCellCaption(2, 2, QStringLiteral("Known lower limit"));
    m_rangeGrid->SetCellCaption(3, 2, QStringLiteral("Known upper limit"));
    AddValueButton(*m_lowerGrid, 2, kButtonCol);
    AddValueButton(*m_rangeGrid, 2, kButtonCol);
    AddValueButton(*m_rangeGrid, 3, kButtonCol);
    SizeGrid(*m_lowerGrid);
    SizeGrid(*m_rangeGrid);

    // The new state is the opposite of m_choices, not read from the box; SetGroup then writes it
    // to the box's entry in m_checks. Qt emits clicked for user clicks but not for setChecked, so
    // ticks set by code do not come back into these handlers.
    connect(Box(IDC_BOUNDED), &QCheckBox::clicked, this, [this] { SetBoundedGroup(!m_choices.bounded); });
    connect(Box(IDC_NONNEGATIVE), &QCheckBox::clicked, this,
            [this] { SetNonNegativeGroup(!m_choices.nonNegative); });
    connect(Box(IDC_RANGE_KNOWN), &QCheckBox::clicked, this, [this] { OnRangeKnown(); });
    connect(Box(IDC_LOWER_KNOWN), &QCheckBox::clicked, this, [this] { OnLowerKnown(); });
    connect(m_lowerGrid, &GridCtrl::ButtonClicked, this, [this](int col, int row) {
        if (col == kButtonCol) OnGridButton(IDC_LOWER_GRID, row);
    });
    connect(m_rangeGrid, &GridCtrl::ButtonClicked, this, [this](int col, int row) {
        if (col == kButtonCol) OnGridButton(IDC_RANGE_GRID, row);
    });
    OnCommandId(IDC_APPLY, [this] { OnApply(); });
    OnCommandId(IDC_DONE, [this] { OnDone(); });
}

QCheckBox* CFitModelClassDlg::Box(int id) const {
    return GetDlgItem<QCheckBox>(id);
}

void CFitModelClassDlg::DoDataExchange(CDataExchange& dx) {
    for (int id : kBoxes)
        dx.Check(id, m_checks[id]);
    // The known limits only show; their value entries change them.
    const ClassChoices& c = m_choices;
    const QString& required = CDataExchange::kRequiredText;
    ShowValueRow(dx, IDC_LOWER_GRID, 2, kValueCol, c.lowerGiven, c.lowerValue, required);
    ShowValueRow(dx, IDC_RANGE_GRID, 2, kValueCol, c.rangeLowerGiven, c.rangeLower, required);
    ShowValueRow(dx, IDC_RANGE_GRID, 3, kValueCol, c.rangeUpperGiven, c.rangeUpper, required);
}

bool CFitModelClassDlg::OnInitDialog() {
    // Every box starts clear and the limits are forgotten, so a dialog object that is opened again
    // carries nothing over from its last run.
    for (int id : kBoxes)
        m_checks[id] = 0;
    m_choices = ClassChoices{};
    CDialog::OnInitDialog();
    CenterWindow();
    const uCSample* sample = m_pElement ? m_pElement->m_pSample.get() : nullptr;
    const double lo = sample ? sample->m_min : 0.0, hi = sample ? sample->m_max : 0.0;
    // Needed before the two group calls below, which pass these flags on to decide whether the
    // first sub-option may be enabled. Without a sample both ends are taken as 0.
    m_bLowerZeroAllowed = LowerZeroAllowed(lo) ? 1 : 0;
    m_bZeroOneAllowed = ZeroOneAllowed(lo, hi) ? 1 : 0;
    m_remembered.clear();
    SetBoundedGroup(false);
    SetNonNegativeGroup(false);
    // Hidden explicitly, because with no known-value box ticked or remembered the SetGroup calls
    // above leave the grids as they are.
    ShowValueGrid(m_lowerGrid, false);
    ShowValueGrid(m_rangeGrid, false);
    return true;
}

// Turns a group on or off together with its sub-options and its grid. Turning off saves each tick
// and clears it; turning on restores it. For example, with the known range ticked, switching the
// group off stores true and unticks the box, and switching it on again ticks the box and shows the
// grid. A second call with off in a row would overwrite the saved ticks with cleared ones, so
// callers should only alternate.
void CFitModelClassDlg::SetGroup(int groupId, bool on, std::initializer_list<int> subs, int gridBox,
                                 GridCtrl* grid, bool firstAllowed) {
    // Some sub-options have no click handler of their own, so their latest ticks must be fetched
    // here; otherwise the write-back below would undo them.
    UpdateData(true);
    m_checks[groupId] = on ? 1 : 0;
    if (!on) {
        for (int id : subs) {
            // Saved before the clearing on the next line, or every remembered tick would be false.
            m_remembered[id] = m_checks[id] != 0;
            m_checks[id] = 0;
        }
    }
    bool first = true;
    for (int id : subs) {
        // firstAllowed restricts only the first id in subs, so the order of the callers' lists
        // matters: the zero limit or the zero-to-one range has to lead.
        const bool enabled = on && (!first || firstAllowed);
        Box(id)->setEnabled(enabled);
        // A remembered tick returns only to an enabled box, so an option the sample rules out
        // cannot come back ticked.
        if (on) m_checks[id] = m_remembered[id] && enabled ? 1 : 0;
        first = false;
    }
    UpdateData(false);
    // After turning off, the tick itself is already cleared and only the remembered one tells that
    // the grid was showing. If the known-value box was not ticked, the grid is left alone.
    if (m_remembered[gridBox] || m_checks[gridBox]) ShowValueGrid(grid, on);
}

void CFitModelClassDlg::SetBoundedGroup(bool on) {
    m_choices.bounded = on;
    SetGroup(IDC_BOUNDED, on, {IDC_ZERO_ONE, IDC_RANGE_KNOWN, IDC_RANGE_ESTIMATED}, IDC_RANGE_KNOWN,
             m_rangeGrid, m_bZeroOneAllowed == 1);
}

void CFitModelClassDlg::SetNonNegativeGroup(bool on) {
    m_choices.nonNegative = on;
    SetGroup(IDC_NONNEGATIVE, on, {IDC_LOWER_ZERO, IDC_LOWER_KNOWN, IDC_LOWER_ESTIMATED}, IDC_LOWER_KNOWN,
             m_lowerGrid, m_bLowerZeroAllowed == 1);
}

// The click is read into m_checks first, so that the grid follows the new state of the box and not
// the one before it.
void CFitModelClassDlg::OnRangeKnown() {
    UpdateData(true);
    ShowValueGrid(m_rangeGrid, m_checks[IDC_RANGE_KNOWN] != 0);
}
void CFitModelClassDlg::OnLowerKnown() {
    UpdateData(true);
    ShowValueGrid(m_lowerGrid, m_checks[IDC_LOWER_KNOWN] != 0);
}

// Opens the value entry for one limit, with bounds taken from the sample's minimum or maximum;
// without a sample there are no bounds and the click does nothing. A limit counts as given only
// once an entry is accepted, and it stays given, even if its box is unticked, until the dialog is
// initialised again.
void CFitModelClassDlg::OnGridButton(int gridId, int row) {
    const uCSample* sample = m_pElement ? m_pElement->m_pSample.get() : nullptr;
    if (!sample) return;
    if (gridId == IDC_LOWER_GRID && row == 2) {
        if (EnterGridValue(this, *m_lowerGrid, 2, kValueCol, m_lowerGrid->CellText(2, 2),
                           KnownMinimumBounds(sample->m_min), m_choices.lowerGiven, &m_choices.lowerValue))
            m_choices.lowerGiven = true;
    } else if (gridId == IDC_RANGE_GRID && row == 2) {
        if (EnterGridValue(this, *m_rangeGrid, 2, kValueCol, m_rangeGrid->CellText(2, 2),
                           KnownMinimumBounds(sample->m_min), m_choices.rangeLowerGiven,
                           &m_choices.rangeLower))
            m_choices.rangeLowerGiven = true;
    } else if (gridId == IDC_RANGE_GRID && row > 2) {
        if (EnterGridValue(this, *m_rangeGrid, 3, kValueCol, m_rangeGrid->CellText(3, 2),
                           KnownMaximumBounds(sample->m_max), m_choices.rangeUpperGiven,
                           &m_choices.rangeUpper))
            m_choices.rangeUpperGiven = true;
    }
}

// Rewrites the choice flags only; the entered limits and their given flags stay as OnGridButton
// left them.
void CFitModelClassDlg::ReadChoices() {
    UpdateData(true);
    auto on = [this](int id) { return m_checks[id] != 0; };
    ClassChoices& c = m_choices;
    c.bounded = on(IDC_BOUNDED);
    c.zeroOne = c.bounded && on(IDC_ZERO_ONE);
    c.rangeKnown = c.bounded && on(IDC_RANGE_KNOWN);
    c.rangeEstimated = c.bounded && on(IDC_RANGE_ESTIMATED);
    c.nonNegative = on(IDC_NONNEGATIVE);
    c.lowerZero = c.nonNegative && on(IDC_LOWER_ZERO);
    c.lowerKnown = c.nonNegative && on(IDC_LOWER_KNOWN);
    c.lowerEstimated = c.nonNegative && on(IDC_LOWER_ESTIMATED);
    c.unbounded = on(IDC_UNBOUNDED);
}

// Checks the choices, fits, ranks and opens the table in that order. Each early return leaves the
// dialog open with its choices, so the user can change them and apply again.
void CFitModelClassDlg::OnApply() {
    if (!m_pElement || !m_pElement->m_pSample || !m_pElement->m_pSample->HasObservations()) return;
    const bool continuous = m_pElement->m_pSample->m_bContinuous == 1;
    // Discrete data skip both the reading and the checks, so no box has to be ticked for them.
    if (continuous) {
        ReadChoices();
        if (!m_choices.bounded && !m_choices.nonNegative && !m_choices.unbounded) {
            // Nothing to count: say so, not that everything was fitted.
            MessageBoxId(this, 50209_sid, MsgIcon::Information);
            return;
        }
        if (ClassChoicesIncomplete(m_choices)) {
            MessageBoxId(this, 37000_sid, MsgIcon::Information);
            return;
        }
    }
    std::vector<FitStep> steps;
    // Each pass becomes one fitting step with its own limits, in the order the passes are listed.
    for (const ClassPass& p :
         ClassFitPasses(m_choices, continuous, m_bLowerZeroAllowed == 1, m_bZeroOneAllowed == 1))
        steps.push_back({p.kind, kNoTailCheck, p.lower, p.upper});
    const int fitted = FitSteps(steps, 0);
    if (fitted == kFitCancelled) return;
    if (fitted == 0) {
        MessageBoxId(this, kNothingLeftToFitMessage, MsgIcon::Information);
        return;
    }
    // A count above 0 with an empty list means that families were fitted but gave no new model.
    if (m_newModels.empty()) {
        TellNoModelAdded();
        return;
    }
    // The data set's fitting limits belong to automated fitting.
    if (!AddAndRank(StoredLimits::Keep, 0.0, 1.0)) return;
    m_pScores.clear();
    // The builder reads m_added when it is called, not a copy made here, so the dialog has to
    // outlive any call of it.
    OpenTable(FittedModelsSpec(OwnerCode::FitModelClass),
              [this](const ReportTexts& texts) { return BuildModelTable(m_added, texts); });
}

} // namespace kv
