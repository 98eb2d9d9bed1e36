/*
 * Lets the user edit the known limits of the data and choose how to deal with sample values tied
 * at a lower limit. In CModifyLimitsDlg the radios and grid buttons write straight into m_limits,
 * so OnOK only checks that no value is missing, and a caller must look at the dialog's result
 * before using the limits. CTieHandlingDlg holds a method index and one replacement value, and its
 * OnOK settles m_bReplace. ResolveLowerLimitTies fills that dialog's inputs, runs it, and applies
 * the answer to the element.
 */
#include "fitting/ui/LimitsDlgs.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "app/ProjectElement.h"
#include "core/EngineContext.h"
#include "core/Sample.h"
#include "fitting/ui/ValueRows.h"
#include "output/ui/EnterValueDlg.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/ValueGrid.h"
#include "platform/HelpTopic.h"
#include "platform/NumberText.h"
#include "platform/StringTable.h"

namespace kv {
namespace {

// Grid columns are set from 1 while the array starts at 0, so column 2 gets widths[1], which is
// 12. The fixed size is taken last because it depends on the widths just set.
void SizeLimitGrid(GridCtrl& g) {
    const double widths[] = {1, 12, 2, 5, 3};
    for (int c = 1; c <= 5; ++c)
        g.SetColWidth(c, widths[c - 1]);
    g.setFixedSize(g.FullSize());
}

// A limit's two radios: known (index 0) or none (1).
void ExchangeKnown(CDataExchange& dx, int knownId, int& known) {
    // Any flag other than 1 shows as "none". On saving, index 0 becomes known = 1 and index 1
    // becomes known = 0; a negative index, with neither radio checked, leaves the flag unchanged.
    int index = known == 1 ? 0 : 1;
    dx.Radio(knownId, index);
    if (dx.m_bSaveAndValidate && index >= 0) known = index == 0 ? 1 : 0;
}

} // namespace

// ============================================================ CModifyLimitsDlg

CModifyLimitsDlg::CModifyLimitsDlg(QWidget* parent) : CDialog(parent, IDD) {
    setWindowTitle(QStringLiteral("Modify Default Limits"));
    SetHelpTopic(HelpTopic::ModifyLimits);
    CDialogBuilder b(this);
    b.BeginGroup(0, QStringLiteral("Lower Limit"));
    b.Radio(IDC_LOWER_KNOWN, QStringLiteral("Values must be larger than the following known minimum:"));
    // The five columns match the five widths in SizeLimitGrid, and the limit stands in row 2, the
    // row that the button and the exchange also use.
    m_lowerGrid = b.Add(IDC_LOWER_GRID, MakeValueGrid(this, 2, 5));
    b.Radio(IDC_LOWER_NONE, QStringLiteral("Values have no known minimum"));
    b.End();
    b.BeginGroup(0, QStringLiteral("Upper Limit"));
    b.Radio(IDC_UPPER_KNOWN, QStringLiteral("Values must be smaller than the following known maximum:"));
    m_upperGrid = b.Add(IDC_UPPER_GRID, MakeValueGrid(this, 2, 5));
    b.Radio(IDC_UPPER_NONE, QStringLiteral("Values have no known maximum"));
    b.End();
    b.Buttons({IDOK, IDCANCEL, IDHELP});
    for (GridCtrl* g : {m_lowerGrid, m_upperGrid}) {
        AddValueButton(*g, 2, kButtonCol);
        SizeLimitGrid(*g);
    }
    connect(GetDlgItem<QRadioButton>(IDC_LOWER_KNOWN), &QRadioButton::clicked, this,
            [this] { SetLowerKnown(true); });
    connect(GetDlgItem<QRadioButton>(IDC_LOWER_NONE), &QRadioButton::clicked, this,
            [this] { SetLowerKnown(false); });
    connect(GetDlgItem<QRadioButton>(IDC_UPPER_KNOWN), &QRadioButton::clicked, this,
            [this] { SetUpperKnown(true); });
    connect(GetDlgItem<QRadioButton>(IDC_UPPER_NONE), &QRadioButton::clicked, this,
            [this] { SetUpperKnown(false); });
    // Only the button in the value row opens the entry; signals from other cells are ignored.
    connect(m_lowerGrid, &GridCtrl::ButtonClicked, this, [this](int col, int row) {
        if (col == kButtonCol && row == 2) OnGridButton(IDC_LOWER_GRID);
    });
    connect(m_upperGrid, &GridCtrl::ButtonClicked, this, [this](int col, int row) {
        if (col == kButtonCol && row == 2) OnGridButton(IDC_UPPER_GRID);
    });
}

void CModifyLimitsDlg::DoDataExchange(CDataExchange& dx) {
    ExchangeKnown(dx, IDC_LOWER_KNOWN, m_limits.m_bLowerKnown);
    ExchangeKnown(dx, IDC_UPPER_KNOWN, m_limits.m_bUpperKnown);
    // Whether a number is shown depends on the given flag, not on the known flag. A limit can
    // therefore be switched off and still have its value.
    ShowValueRow(dx, IDC_LOWER_GRID, 2, kValueCol, m_limits.m_bLowerGiven == 1, m_limits.m_lowerLimit,
                 CDataExchange::kRequiredText);
    ShowValueRow(dx, IDC_UPPER_GRID, 2, kValueCol, m_limits.m_bUpperGiven == 1, m_limits.m_upperLimit,
                 CDataExchange::kRequiredText);
}

bool CModifyLimitsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Opening takes the same path as a click, so each radio pair and its grid start out in
    // agreement.
    SetLowerKnown(m_limits.LowerOn());
    SetUpperKnown(m_limits.UpperOn());
    return true;
}

void CModifyLimitsDlg::SetLowerKnown(bool on) {
    // Switching a limit off keeps its value for when it comes back.
    m_limits.m_bLowerKnown = on ? 1 : 0;
    // The id restricts the refresh to this radio pair, leaving the rest of the dialog as it
    // stands.
    UpdateData(false, {IDC_LOWER_KNOWN});
    ShowValueGrid(m_lowerGrid, on);
}

void CModifyLimitsDlg::SetUpperKnown(bool on) {
    m_limits.m_bUpperKnown = on ? 1 : 0;
    UpdateData(false, {IDC_UPPER_KNOWN});
    ShowValueGrid(m_upperGrid, on);
}

// The allowed range comes from the data: the smallest observation bounds the minimum and the
// largest bounds the maximum. The given flag is set only when the entry was accepted, so a
// cancelled first entry still counts as missing.
void CModifyLimitsDlg::OnGridButton(int gridId) {
    if (gridId == IDC_LOWER_GRID) {
        if (EnterGridValue(this, *m_lowerGrid, 2, kValueCol, QStr(LoadString(50035_sid)),
                           KnownMinimumBounds(m_dataMin), m_limits.m_bLowerGiven == 1,
                           &m_limits.m_lowerLimit))
            m_limits.m_bLowerGiven = 1;
    } else if (gridId == IDC_UPPER_GRID) {
        if (EnterGridValue(this, *m_upperGrid, 2, kValueCol, QStr(LoadString(50036_sid)),
                           KnownMaximumBounds(m_dataMax), m_limits.m_bUpperGiven == 1,
                           &m_limits.m_upperLimit))
            m_limits.m_bUpperGiven = 1;
    }
}

void CModifyLimitsDlg::OnOK() {
    // No exchange is needed before this check, because the clicks and entries have already updated
    // m_limits. With a value missing the dialog stays open.
    if (m_limits.MissingValue()) {
        MessageBoxId(this, 37000_sid, MsgIcon::Information);
        return;
    }
    EndDialog(IDOK);
}

// ============================================================ CTieHandlingDlg

CTieHandlingDlg::CTieHandlingDlg(QWidget* parent) : CDialog(parent, IDD) {
    setWindowTitle(QStringLiteral("Tie-Value Handling"));
    SetHelpTopic(HelpTopic::TieHandling);
    CDialogBuilder b(this);
    QLabel* warning =
        b.Label(QStringLiteral("Warning:  If either of the following tie-handling options is employed, "
                               "then any existing models will be lost."),
                IDC_WARNING);
    warning->setWordWrap(true);
    b.BeginGroup(0, QStringLiteral("Tie-Handling Methods"));
    b.Radio(IDC_REPLACE, QStringLiteral("Replace ties with the following larger value:"));
    m_grid = b.Add(IDC_GRID, MakeValueGrid(this, 2, 5));
    b.Radio(IDC_REMOVE, QStringLiteral("Remove the ties from the sample"));
    b.End();
    // The button reads "Apply" but keeps the id IDOK, so it goes through OnOK and closes the
    // dialog.
    b.Buttons({{IDOK, QStringLiteral("Apply")}, IDCANCEL, IDHELP});
    AddValueButton(*m_grid, 2, kButtonCol);
    SizeLimitGrid(*m_grid);
    connect(GetDlgItem<QRadioButton>(IDC_REPLACE), &QRadioButton::clicked, this, [this] { OnReplace(); });
    connect(GetDlgItem<QRadioButton>(IDC_REMOVE), &QRadioButton::clicked, this, [this] { OnRemove(); });
    connect(m_grid, &GridCtrl::ButtonClicked, this, [this](int col, int row) {
        if (col == kButtonCol && row == 2) OnGridButton();
    });
}

bool CTieHandlingDlg::OnInitDialog() {
    double start = kTieReplacementDefault;
    // The default 1e-8 is no use when the next observation is not above it.
    m_bReplaceAllowed = DefaultTieReplacement(Rule(), m_nextValue, &start);
    m_bReplace = m_bReplaceAllowed ? 1 : 0;
    m_replacement = start;
    // Exact equality works because start still holds the very same constant unless the call above
    // replaced it. The flag must be set before the first exchange, which uses it to choose between
    // the short text and the value.
    m_bDefaultShown = start == kTieReplacementDefault;
    CDialog::OnInitDialog();
    CenterWindow();
    GetDlgItem<QRadioButton>(IDC_REPLACE)->setEnabled(m_bReplaceAllowed);
    GetDlgItem<QRadioButton>(IDC_REMOVE)->setEnabled(m_bRemoveAllowed == 1);
    // Replacement is preferred when both methods are allowed. When neither is, the dialog also
    // shows the replace method, but with its grid switched off and the Apply button disabled
    // below.
    if (m_bReplaceAllowed || m_bRemoveAllowed == 0)
        OnReplace();
    else
        OnRemove();
    if (QWidget* ok = GetDlgItem(IDOK)) ok->setEnabled(m_bReplaceAllowed || m_bRemoveAllowed == 1);
    return true;
}

void CTieHandlingDlg::DoDataExchange(CDataExchange& dx) {
    // The index follows the order of the radios: 0 replaces the ties, 1 removes them.
    dx.Radio(IDC_REPLACE, m_nMethod);
    // The replacement only shows; its entry changes it.  The default stands
    // in its short form.
    if (m_bDefaultShown) {
        // The three parts go into three neighbouring cells, mantissa, marker and exponent, and
        // read together as 1.0e-8.
        const QString parts[] = {QStringLiteral("1.0"), QStringLiteral("e"), QStringLiteral("-8")};
        for (int i = 0; i < 3; ++i)
            dx.ShowGridText(IDC_GRID, 2, kValueCol + i, parts[i]);
    } else {
        dx.ShowGridValue(IDC_GRID, 2, kValueCol, m_replacement);
    }
}

void CTieHandlingDlg::OnReplace() {
    // The method is set before UpdateData(false), which checks the radios from it; the other way
    // round the old choice would be shown again.
    m_nMethod = 0;
    UpdateData(false);
    ShowValueGrid(m_grid, m_bReplaceAllowed);
}

void CTieHandlingDlg::OnRemove() {
    m_nMethod = 1;
    UpdateData(false);
    ShowValueGrid(m_grid, false);
}

void CTieHandlingDlg::OnGridButton() {
    if (!m_bReplaceAllowed) return;
    // The entry starts from the lowest value allowed, and its texts.
    CEnterValueDlg dlg(this);
    dlg.m_strLabel = QStringLiteral("Replacement value");
    std::string mantissa, marker, exponent;
    FormatRealParts(m_replacementBound, mantissa, marker, exponent);
    dlg.m_strMantissa = QStr(mantissa);
    dlg.m_strExpMark = QStr(marker);
    dlg.m_strExponent = QStr(exponent);
    dlg.m_value = m_replacementBound;
    dlg.m_lower = m_replacementBound;
    // With a bound of 0 that is not inclusive and a next observation of 2.5, the entry must lie
    // strictly between 0 and 2.5; an inclusive bound lets 0 itself through. The upper end is
    // always strict, since a replacement equal to the next observation would form a new tie with
    // it.
    dlg.m_bLowerStrict = m_bBoundInclusive == 1 ? 0 : 1;
    dlg.m_upper = m_nextValue;
    dlg.m_bUpperStrict = 1;
    if (dlg.DoModal() != IDOK) return;
    m_replacement = dlg.m_value;
    m_bReplace = 1;
    // Cleared before the refresh, or the exchange would go on showing the fixed default text in
    // place of the number just entered.
    m_bDefaultShown = false;
    UpdateData(false, {IDC_GRID});
}

void CTieHandlingDlg::OnOK() {
    if (!UpdateData(true)) return;
    const bool replace = m_nMethod == 0;
    // A method that is not allowed is refused here as well as by its disabled radio, and the
    // dialog stays open.
    if (replace ? !m_bReplaceAllowed : m_bRemoveAllowed == 0) return;
    // Set again from the radios, because OnGridButton may have set it to 1 before the user changed
    // to removal.
    m_bReplace = replace ? 1 : 0;
    EndDialog(IDOK);
}

// ============================================================ ResolveLowerLimitTies

bool ResolveLowerLimitTies(QWidget* parent, CDataFullElement& element, double lower,
                           const TieReplacementRule& rule, StringId removableMessage) {
    // The result tells the caller whether it may go on: true when there are no ties or they were
    // resolved, false when there is no sample, the user cancels or ResolveTies fails.
    const uCSample* sample = element.m_pSample.get();
    if (!sample) return false;
    const LowerLimitTies ties = CountLowerLimitTies(*sample, lower);
    if (ties.count < 1) return true;
    // The caller's message is used only when the ties can be removed; otherwise a fixed one takes
    // its place.
    MessageBoxId(parent, ties.removable ? removableMessage : 37001_sid, MsgIcon::Warning);

    CTieHandlingDlg dlg;
    // All four inputs must be in place before DoModal, since OnInitDialog decides from them which
    // methods to enable and which replacement to propose.
    dlg.m_bRemoveAllowed = ties.removable ? 1 : 0;
    dlg.m_replacementBound = rule.bound;
    dlg.m_bBoundInclusive = rule.inclusive ? 1 : 0;
    dlg.m_nextValue = ties.nextValue;
    // A cancel returns before ResolveTies is reached, so the element keeps its sample as it was.
    if (dlg.DoModal() != IDOK) return false;

    GetStatusTextSink().SetStatusText(56024_sid);
    const bool done = ResolveTies(element, ties, dlg.m_bReplace == 1, dlg.m_replacement);
    GetStatusTextSink().ClearStatusText();
    return done;
}

} // namespace kv
