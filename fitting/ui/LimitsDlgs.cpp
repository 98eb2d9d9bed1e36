#include "fitting/ui/LimitsDlgs.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "app/ProjectElement.h"
#include "core/EngineContext.h"
#include "core/Sample.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/ValueGrid.h"
#include "platform/HelpTopic.h"
#include "platform/StringTable.h"

namespace kv {
namespace {

void SizeLimitGrid(GridCtrl& g) {
    const double widths[] = {1, 12, 2, 5, 3};
    for (int c = 1; c <= 5; ++c)
        g.SetColWidth(c, widths[c - 1]);
    g.setFixedSize(g.FullSize());
}

void Check(QWidget* dlg, int id, bool on) {
    if (auto* r = dlg->findChild<QRadioButton*>(QString::number(id))) r->setChecked(on);
}

} // namespace

// ============================================================ CModifyLimitsDlg

CModifyLimitsDlg::CModifyLimitsDlg(QWidget* parent) : CDialog(parent, IDD) {
    setWindowTitle(QStringLiteral("Modify Default Limits"));
    SetHelpTopic(HelpTopic::ModifyLimits);
    CDialogBuilder b(this);
    b.BeginGroup(0, QStringLiteral("Lower Limit"));
    b.Radio(IDC_LOWER_KNOWN, QStringLiteral("Values must be larger than the following known minimum:"));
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
    connect(m_lowerGrid, &GridCtrl::ButtonClicked, this, [this](int col, int row) {
        if (col == kButtonCol && row == 2) OnGridButton(IDC_LOWER_GRID);
    });
    connect(m_upperGrid, &GridCtrl::ButtonClicked, this, [this](int col, int row) {
        if (col == kButtonCol && row == 2) OnGridButton(IDC_UPPER_GRID);
    });
}

void CModifyLimitsDlg::ShowLimitRow(GridCtrl& grid, bool given, double value) {
    if (given)
        ShowValueParts(grid, 2, kValueCol, value);
    else
        ShowRequired(grid, 2, kValueCol);
}

bool CModifyLimitsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowLimitRow(*m_lowerGrid, m_limits.m_bLowerGiven == 1, m_limits.m_lowerLimit);
    ShowLimitRow(*m_upperGrid, m_limits.m_bUpperGiven == 1, m_limits.m_upperLimit);
    SetLowerKnown(m_limits.LowerOn());
    SetUpperKnown(m_limits.UpperOn());
    return true;
}

void CModifyLimitsDlg::SetLowerKnown(bool on) {
    // Switching a limit off keeps its value for when it comes back.
    m_limits.m_bLowerKnown = on ? 1 : 0;
    Check(this, IDC_LOWER_KNOWN, on);
    Check(this, IDC_LOWER_NONE, !on);
    ShowValueGrid(m_lowerGrid, on);
}

void CModifyLimitsDlg::SetUpperKnown(bool on) {
    m_limits.m_bUpperKnown = on ? 1 : 0;
    Check(this, IDC_UPPER_KNOWN, on);
    Check(this, IDC_UPPER_NONE, !on);
    ShowValueGrid(m_upperGrid, on);
}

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
    CDialog::OnInitDialog();
    CenterWindow();
    double start = kTieReplacementDefault;
    // The default 1e-8 is no use when the next observation is not above it.
    m_bReplaceAllowed = DefaultTieReplacement(Rule(), m_nextValue, &start);
    m_bReplace = m_bReplaceAllowed ? 1 : 0;
    m_replacement = start;
    if (start == kTieReplacementDefault) {
        m_grid->SetCellText(2, kValueCol, QStringLiteral("1.0"));
        m_grid->SetCellText(2, kValueCol + 1, QStringLiteral("e"));
        m_grid->SetCellText(2, kValueCol + 2, QStringLiteral("-8"));
    } else {
        ShowValueParts(*m_grid, 2, kValueCol, start);
    }
    GetDlgItem<QRadioButton>(IDC_REPLACE)->setEnabled(m_bReplaceAllowed);
    GetDlgItem<QRadioButton>(IDC_REMOVE)->setEnabled(m_bRemoveAllowed == 1);
    if (m_bReplaceAllowed || m_bRemoveAllowed == 0)
        OnReplace();
    else
        OnRemove();
    if (QWidget* ok = GetDlgItem(IDOK)) ok->setEnabled(m_bReplaceAllowed || m_bRemoveAllowed == 1);
    return true;
}

void CTieHandlingDlg::DoDataExchange(CDataExchange& dx) {
    dx.Radio(IDC_REPLACE, m_nMethod);
}

void CTieHandlingDlg::OnReplace() {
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
    QStringList shown;
    for (int c = kValueCol; c <= kValueCol + 2; ++c)
        shown << m_grid->CellText(2, c);
    double value = m_replacementBound;
    ShowValueParts(*m_grid, 2, kValueCol, m_replacementBound);
    const EntryBounds bounds{m_replacementBound, m_bBoundInclusive == 1 ? 0 : 1, m_nextValue, 1};
    if (EnterGridValue(this, *m_grid, 2, kValueCol, QStringLiteral("Replacement value"), bounds, true,
                       &value)) {
        m_replacement = value;
        m_bReplace = 1;
        return;
    }
    for (int c = kValueCol; c <= kValueCol + 2; ++c)
        m_grid->SetCellText(2, c, shown[c - kValueCol]);
}

void CTieHandlingDlg::OnOK() {
    if (!UpdateData(true)) return;
    const bool replace = m_nMethod == 0;
    if (replace ? !m_bReplaceAllowed : m_bRemoveAllowed == 0) return;
    m_bReplace = replace ? 1 : 0;
    EndDialog(IDOK);
}

// ============================================================ ResolveLowerLimitTies

bool ResolveLowerLimitTies(QWidget* parent, CDataFullElement& element, double lower,
                           const TieReplacementRule& rule, StringId removableMessage) {
    const uCSample* sample = element.m_pSample.get();
    if (!sample) return false;
    const LowerLimitTies ties = CountLowerLimitTies(*sample, lower);
    if (ties.count < 1) return true;
    MessageBoxId(parent, ties.removable ? removableMessage : 37001_sid, MsgIcon::Warning);

    CTieHandlingDlg dlg;
    dlg.m_bRemoveAllowed = ties.removable ? 1 : 0;
    dlg.m_replacementBound = rule.bound;
    dlg.m_bBoundInclusive = rule.inclusive ? 1 : 0;
    dlg.m_nextValue = ties.nextValue;
    if (dlg.DoModal() != IDOK) return false;

    GetStatusTextSink().SetStatusText(56024_sid);
    const bool done = ResolveTies(element, ties, dlg.m_bReplace == 1, dlg.m_replacement);
    GetStatusTextSink().ClearStatusText();
    return done;
}

} // namespace kv
