/*
 * Builds three batch dialogs with CDialogBuilder and keeps their controls in step with a small
 * state object. In the advanced options, each click or list change is read into m_current, which
 * is then compared with m_saved to decide whether Save Options is enabled. In the limits dialog
 * data runs the other way: a click or an entered value changes m_state first, and the radios and
 * grids are then redrawn from it. The perform-analysis dialog has only its buttons.
 */
#include "batch/ui/BatchUnopenedDlgs.h"

#include <limits>

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "output/ui/GridCtrl.h"
#include "output/ui/ValueGrid.h"
#include "platform/Profile.h"

namespace kv {
namespace {

constexpr int kValueCol = 2; // the value's three texts stand in columns 2 to 4
// Also the column count given to MakeValueGrid, so the button stands in the last column. The width
// loop in CSelectLimitsDlg runs up to this number, so raising it needs another entry in that
// array, or the loop reads past its end.
constexpr int kButtonCol = 5;
constexpr int kValueRow = 2;

} // namespace

// ============================================================ advanced options

CBatchAdvancedOptionsDlg::CBatchAdvancedOptionsDlg(QWidget* parent) : CDialog(parent, IDD) {
    setWindowTitle(QStringLiteral("Batch Mode - Advanced Options"));
    setObjectName(QStringLiteral("CBatchAdvancedOptionsDlg"));
    SetHelpTopic(BatchHelp::AdvancedOptions);
    CDialogBuilder b(this);
    b.BeginGroup(1328, QStringLiteral("General Moment Existence Requirement"));
    b.Radio(IDC_NEITHER, QStringLiteral("Neither required"));
    b.Radio(IDC_FINITE_MEAN, QStringLiteral("Finite mean required"));
    b.Radio(IDC_MEAN_AND_VARIANCE, QStringLiteral("Finite mean and finite variance required (default)"));
    b.End();
    b.BeginGroup(1331, QStringLiteral("Distribution Range Matching Requirement"));
    QStringList items;
    for (const std::string& item : RangeMatchingItems())
        items << QStr(item);
    b.Combo(IDC_RANGE_MATCHING, items);
    b.End();
    b.Stretch();
    b.Buttons({{IDC_SAVE_OPTIONS, QStringLiteral("Save Options")}, IDHELP, IDCANCEL, IDOK});
    const int radios[] = {IDC_NEITHER, IDC_FINITE_MEAN, IDC_MEAN_AND_VARIANCE};
    for (int i = 0; i < 3; ++i) {
        // Qt emits clicked for a user's click but not for setChecked, so showing a value in the
        // radios sends no command and needs no signal blocking.
        connect(GetDlgItem<QRadioButton>(radios[i]), &QRadioButton::clicked, this,
                [this, id = radios[i]] { SendDlgCommand(id); });
        OnCommandId(radios[i], [this] {
            UpdateData(true);
            UpdateSaveButton();
        });
    }
    // Unlike clicked, currentIndexChanged also fires when code changes the index, which is why
    // OnInitDialog blocks the list's signals while it fills the controls.
    connect(GetDlgItem<QComboBox>(IDC_RANGE_MATCHING), &QComboBox::currentIndexChanged, this, [this] {
        UpdateData(true);
        UpdateSaveButton();
    });
    OnCommandId(IDC_SAVE_OPTIONS, [this] { OnSaveOptions(); });
}

bool CBatchAdvancedOptionsDlg::SaveEnabled() const {
    return GetDlgItem<QPushButton>(IDC_SAVE_OPTIONS)->isEnabled();
}

void CBatchAdvancedOptionsDlg::DoDataExchange(CDataExchange& dx) {
    // The radios stand in the order of the requirement's values.
    int radio = m_current.moment;
    // The exchange runs both ways through the local index. With "Finite mean required" checked,
    // saving brings back 1, and only then is m_current.moment written; when showing, it stays
    // untouched.
    dx.Radio(IDC_NEITHER, radio);
    if (dx.m_bSaveAndValidate) m_current.moment = MomentRequirementFromRadio(radio);
    dx.ComboIndex(IDC_RANGE_MATCHING, m_current.rangeMatching);
}

bool CBatchAdvancedOptionsDlg::OnInitDialog() {
    {
        // Showing the values is no change of the user's.
        const QSignalBlocker block(GetDlgItem<QComboBox>(IDC_RANGE_MATCHING));
        CDialog::OnInitDialog();
    }
    // Neither m_current nor m_saved is loaded from the profile here, so values to be shown must be
    // set before the dialog opens. The blocked signals did not update the button, so it is set
    // once by hand.
    UpdateSaveButton();
    return true;
}

void CBatchAdvancedOptionsDlg::UpdateSaveButton() {
    GetDlgItem<QPushButton>(IDC_SAVE_OPTIONS)->setEnabled(AdvancedSaveEnabled(m_current, m_saved));
}

void CBatchAdvancedOptionsDlg::OnSaveOptions() {
    if (!SaveAdvancedRequirements(AppProfile(), m_current)) {
        MessageBoxText(this, QStringLiteral("The options could not be saved in the profile."),
                       MsgIcon::Warning);
        return;
    }
    // Reached only after a successful write. After a failure m_saved keeps its old values, so the
    // edits still count as unsaved and can be saved again.
    m_saved = m_current;
    UpdateSaveButton();
}

// ============================================================ perform analysis

CBatchPerformAnalysisDlg::CBatchPerformAnalysisDlg(QWidget* parent) : CDialog(parent, IDD) {
    setWindowTitle(QStringLiteral("Batch Mode - Perform Analysis"));
    setObjectName(QStringLiteral("CBatchPerformAnalysisDlg"));
    CDialogBuilder b(this);
    b.Stretch();
    b.Buttons({IDHELP, IDOK, IDCANCEL});
}

// ============================================================ select limits

CSelectLimitsDlg::CSelectLimitsDlg(QWidget* parent) : CDialog(parent, IDD) {
    setWindowTitle(QStringLiteral("Select Limits"));
    setObjectName(QStringLiteral("CSelectLimitsDlg"));
    SetHelpTopic(BatchHelp::SelectLimits);
    CDialogBuilder b(this);
    b.BeginGroup(IDC_LOWER_GROUP, QStringLiteral("Lower Limit for Values"));
    b.Radio(IDC_KNOWN_MIN, QStringLiteral("Values must be larger than the following known minimum:"));
    m_minGrid = b.Add(IDC_MIN_GRID, MakeValueGrid(this, 2, kButtonCol));
    b.Radio(IDC_NO_MIN, QStringLiteral("Values have no known minimum"));
    b.End();
    b.BeginGroup(IDC_UPPER_GROUP, QStringLiteral("Upper Limit for Values"));
    b.Radio(IDC_NO_MAX, QStringLiteral("Values have no known maximum"));
    b.Radio(IDC_KNOWN_MAX, QStringLiteral("Values must be smaller than the following known maximum:"));
    m_maxGrid = b.Add(IDC_MAX_GRID, MakeValueGrid(this, 2, kButtonCol));
    b.End();
    b.Buttons({IDHELP, IDOK});
    for (GridCtrl* g : {m_minGrid, m_maxGrid}) {
        g->SetCellCaption(kValueRow, 1,
                          g == m_minGrid ? QStringLiteral("Minimum") : QStringLiteral("Maximum"));
        AddValueButton(*g, kValueRow, kButtonCol);
        const double widths[] = {8, 12, 2, 5, 3}; // label, mantissa, marker, exponent, button
        for (int c = 1; c <= kButtonCol; ++c)
            g->SetColWidth(c, widths[c - 1]);
        // Taken last, because the full size depends on the column widths set just above.
        g->setFixedSize(g->FullSize());
    }
    for (int id : {IDC_KNOWN_MIN, IDC_NO_MIN, IDC_NO_MAX, IDC_KNOWN_MAX}) {
        connect(GetDlgItem<QRadioButton>(id), &QRadioButton::clicked, this,
                [this, id] { SendDlgCommand(id); });
        OnCommandId(id, [this, id] { Choose(id); });
    }
    // A click on the value row (or its button) asks for the value.
    const auto onRow = [this](GridCtrl* g, int row) {
        if (row != kValueRow) return;
        if (g == m_minGrid)
            EnterMinimum();
        else
            EnterMaximum();
    };
    // Each connection holds its own copy of onRow, which is local to the constructor while the
    // connections outlive it. The row is the first argument of CellClicked but the second of
    // ButtonClicked.
    for (GridCtrl* g : {m_minGrid, m_maxGrid}) {
        connect(g, &GridCtrl::CellClicked, this, [g, onRow](int row, int) { onRow(g, row); });
        connect(g, &GridCtrl::ButtonClicked, this, [g, onRow](int, int row) { onRow(g, row); });
    }
}

void CSelectLimitsDlg::Choose(int id) {
    switch (id) {
    case IDC_KNOWN_MIN:
        m_state.ChooseKnownMinimum();
        break;
    case IDC_NO_MIN:
        m_state.ChooseNoMinimum();
        break;
    case IDC_KNOWN_MAX:
        m_state.ChooseKnownMaximum();
        break;
    // Stands for IDC_NO_MAX, the only other id connected; a further radio would need its own case
    // or it would clear the maximum choice.
    default:
        m_state.ChooseNoMaximum();
        break;
    }
    ShowState();
}

// The state makes every choice (a click reaches it as its command), so the
// radios only show it: the groups stand in the order of the choices' values.
void CSelectLimitsDlg::DoDataExchange(CDataExchange& dx) {
    if (dx.m_bSaveAndValidate) return;
    int minChoice = m_state.minChoice;
    int maxChoice = m_state.maxChoice;
    dx.Radio(IDC_KNOWN_MIN, minChoice);
    dx.Radio(IDC_NO_MAX, maxChoice);
    // The value rows: the limit, or "<required>" while there is none to show.
    const double any = std::numeric_limits<double>::infinity();
    // The bounds are infinite because this only displays the number; the limits on what may be
    // typed are applied in EnterMinimum and EnterMaximum.
    dx.GridValue(IDC_MIN_GRID, kValueRow, kValueCol, m_minShown.value, m_minShown.given, -any, any);
    dx.GridValue(IDC_MAX_GRID, kValueRow, kValueCol, m_maxShown.value, m_maxShown.given, -any, any);
}

void CSelectLimitsDlg::ShowState() {
    const SelectLimitsState& s = m_state;
    UpdateData(false);
    GetDlgItem<QRadioButton>(IDC_KNOWN_MAX)->setEnabled(s.maxRadioEnabled != 0);
    ShowValueGrid(m_minGrid, s.minGridShown != 0);
    ShowValueGrid(m_maxGrid, s.maxGridShown != 0);
}

bool CSelectLimitsDlg::OnInitDialog() {
    // Must come first: the shown limits are copied from the initialized state, and the controls
    // are then filled from those copies.
    m_state.Init();
    m_minShown = {m_state.knownMin, m_state.minKnown != 0};
    m_maxShown = {m_state.knownMax, m_state.maxGiven != 0};
    CDialog::OnInitDialog();
    ShowState();
    return true;
}

void CSelectLimitsDlg::EnterMinimum() {
    double v = m_state.knownMin;
    // minBound is the upper end of what may be typed. If the entry returns false, both the state
    // and the shown value stay as they were.
    if (!EnterGridValue(this, *m_minGrid, kValueRow, kValueCol, QStr(LoadString(50035_sid)),
                        EntryBounds{kNoLowerLimit, 0, m_state.minBound, 0}, m_state.minAnswered == 1, &v))
        return;
    m_state.EnterMinimum(v);
    // Keeps later redraws in step: after entering 2.5 this holds {2.5, true}, so the next
    // ShowState writes 2.5 instead of "<required>".
    m_minShown = {v, true};
}

void CSelectLimitsDlg::EnterMaximum() {
    double v = m_state.knownMax;
    // The mirror of the minimum: maxBound is the lower end here and the upper side is open.
    if (!EnterGridValue(this, *m_maxGrid, kValueRow, kValueCol, QStr(LoadString(50036_sid)),
                        EntryBounds{m_state.maxBound, 0, kNoUpperLimit, 0}, m_state.maxGiven == 1, &v))
        return;
    m_state.EnterMaximum(v);
    m_maxShown = {v, true};
}

void CSelectLimitsDlg::OnOK() {
    // A refused state leaves the dialog open after the message. Nothing is read from the controls
    // first, since m_state already holds each choice and entered value.
    if (!m_state.Accept()) {
        MessageBoxId(this, 37000_sid, MsgIcon::Information);
        return;
    }
    EndDialog(IDOK);
}

} // namespace kv
