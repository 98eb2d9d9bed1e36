/*
 * Builds a dialog with one group of controls per possible parameter and lets the user enter each
 * value or leave it to be estimated. Opening reads the family's parameter descriptors and sets the
 * starting state; the radio and grid handlers then change the member arrays, which share one index
 * per parameter, and UpdateData carries them to and from the controls. OK packs the arrays into
 * entries, checks them, turns them into statuses and values and has the model estimated through
 * RunInWorker. The caller sets the model and the document or element first, since without them OK
 * does nothing.
 */
#include "fitting/ui/ModelParametersDlg.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include <algorithm>
#include <memory>
#include <span>
#include <string>

#include "app/ProjectElement.h"
#include "app/ui/DataFullDoc.h"
#include "core/AutoFit.h"
#include "core/EngineContext.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "fitting/ModelEntryRules.h"
#include "fitting/ui/ValueRows.h"
#include "output/ui/EnterValueDlg.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/ProgressDlg.h"
#include "output/ui/ValueGrid.h"
#include "output/ui/WorkRunner.h"
#include "platform/HelpTopic.h"
#include "platform/NumberText.h"

namespace kv {

namespace {

// Stands in the value cell while a parameter has no value; OnParameterGridButton hands the same
// cell text to the integer entry dialog.
const QString kRequired = QStringLiteral("<required>");
// The text of the progress window while the model is fitted.
constexpr const char* kFittingOneTaskText = "Fitting distribution -- please wait";

QString IntegerText(int v) {
    std::string s;
    FormatInteger(v, s);
    return QStr(s);
}

} // namespace

CModelParametersDlg::CModelParametersDlg(QWidget* parent) : CDialog(parent, IDD) {
    setWindowTitle(QStringLiteral("Set Individual Parameters for Specified Model"));
    SetHelpTopic(HelpTopic::ModelParameters);
    CDialogBuilder b(this);
    b.Label(QStringLiteral("Specify the parameters in the following order:"), IDC_ORDER);
    b.BeginRow();
    b.Label(QStringLiteral("1. Population"), IDC_ORDER_POPULATION);
    b.Label(QStringLiteral("2. Success"), IDC_ORDER_SUCCESS);
    b.Label(QStringLiteral("3. Sample"), IDC_ORDER_SAMPLE);
    b.Stretch();
    b.End();
    // All kMaxParameters groups are built here, before the family is known; SetupParameter later
    // disables the ones the family does not use.
    for (int i = 0; i < kMaxParameters; ++i) {
        b.BeginGroup(GroupId(i), QString());
        b.BeginRow();
        b.Radio(KnownId(i), QStringLiteral("Enter a known value:"));
        auto* grid = b.Add(GridId(i), new GridCtrl);
        b.Stretch();
        b.End();
        b.Radio(EstimateId(i), QStringLiteral("Estimate value from data"));
        b.End();

        grid->SetRows(2);
        grid->SetCols(4);
        grid->SetReadOnly(true);
        grid->SetArrowPointer(true);
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The array counts from 0 and the grid's columns from 1, hence c - 1: column 1 with the
        // button gets 8, column 2 with the mantissa 12.
        const double widths[] = {8, 12, 2, 5};
        for (int c = 1; c <= 4; ++c)
            grid->SetColWidth(c, widths[c - 1]);
        grid->SetCellCaption(1, 2, QStringLiteral("Value"));
        grid->SetCellSpan(1, 2, 1, 3);
        grid->SetCellButton(kValueRow, kButtonCol, true);
        grid->SetCellCaption(kValueRow, kButtonCol, QStringLiteral("Enter..."));
        // Both scroll bars are off, so a smaller grid would cut cells away; the size is taken once
        // rows, columns and widths are set.
        grid->setFixedSize(grid->FullSize());
        // Hidden grids keep their place, so the groups do not jump.
        QSizePolicy keep = grid->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        grid->setSizePolicy(keep);
        // The signal gives the column before the row, the reverse of the order SetCellButton
        // takes.
        connect(grid, &GridCtrl::ButtonClicked, this, [this, i](int col, int row) {
            if (col == kButtonCol && row == kValueRow) OnParameterGridButton(i);
        });
        // Qt does not emit clicked when code calls setChecked, so checking a button from code does
        // not run these handlers.
        connect(GetDlgItem<QRadioButton>(KnownId(i)), &QRadioButton::clicked, this,
                [this, i] { OnKnownParameter(i); });
        connect(GetDlgItem<QRadioButton>(EstimateId(i)), &QRadioButton::clicked, this,
                [this, i] { OnEstimateParameter(i); });
    }
    b.Buttons({IDOK, IDCANCEL, IDHELP});
}

// Gives null when neither the element nor the document is set, which the callers test for.
CDataFullElement* CModelParametersDlg::Element() const {
    if (m_pElement) return m_pElement;
    return m_pDoc ? m_pDoc->m_pElement : nullptr;
}

// Without an element or a sample both SampleMin and SampleMax give 0, and the starting values and
// bounds are then worked out from 0 and 0.
double CModelParametersDlg::SampleMin() const {
    const CDataFullElement* e = Element();
    return e && e->m_pSample ? e->m_pSample->m_min : 0.0;
}

double CModelParametersDlg::SampleMax() const {
    const CDataFullElement* e = Element();
    return e && e->m_pSample ? e->m_pSample->m_max : 0.0;
}

bool CModelParametersDlg::IsHypergeometric() const {
    return m_pModel && m_pModel->GetFamilyCode() == FamilyCode::Hypergeometric;
}

GridCtrl* CModelParametersDlg::Grid(int i) const {
    return GetDlgItem<GridCtrl>(GridId(i));
}

// The range test comes first, so the array is not read outside its bounds. A parameter the family
// lacks has source -1 and counts as not known.
bool CModelParametersDlg::IsKnown(int i) const {
    return i >= 0 && i < kMaxParameters && m_nSource[i] == kKnownValue;
}

void CModelParametersDlg::DoDataExchange(CDataExchange& dx) {
    // Each parameter's two buttons are one group: known value first.
    for (int i = 0; i < kMaxParameters; ++i)
        dx.Radio(KnownId(i), m_nSource[i]);
    // The value grids only show: their values come from the value entry.  A
    // whole number stands in the mantissa's cell alone.
    for (int i = 0; i < m_nParams; ++i) {
        // An integer is passed as not given even when it has a value, so ShowValueRow writes it as
        // text in column 2 and blanks columns 3 and 4. A given 7 goes through IntegerText; an
        // integer without a value shows <required>.
        const bool integer = IsIntegerDomain(m_params[i].domain);
        ShowValueRow(dx, GridId(i), kValueRow, 2, m_bGiven[i] && !integer, m_values[i],
                     m_bGiven[i] ? IntegerText(m_intValues[i]) : kRequired);
    }
}

// Visibility and enabling change together, because OnParameterGridButton reads isEnabled() as the
// sign that a value may be entered.
void CModelParametersDlg::ShowGrid(int i, bool on) {
    GridCtrl* g = Grid(i);
    g->setVisible(on);
    g->setEnabled(on);
}

bool CModelParametersDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    setWindowTitle(QStringLiteral("Specify ") + m_strFamily + QStringLiteral(" Distribution"));
    const bool hyper = IsHypergeometric();
    for (int id : {IDC_ORDER, IDC_ORDER_POPULATION, IDC_ORDER_SUCCESS, IDC_ORDER_SAMPLE}) {
        GetDlgItem(id)->setVisible(hyper);
        GetDlgItem(id)->setEnabled(hyper);
    }
    m_nParams = 0;
    if (m_pModel) m_pModel->ParameterInfo(&m_nParams, m_params);
    // The clamp keeps the later loops over m_nParams inside the fixed arrays. Without a model the
    // count stays 0 and SetupParameter disables every group.
    m_nParams = std::clamp(m_nParams, 0, kMaxParameters);
    const int code = m_pModel ? m_pModel->GetFamilyCode() : 0;
    // The options can depend on the family and the parameter's position, so they are settled
    // before SetupParameter and OnOK read them.
    for (int i = 0; i < m_nParams; ++i)
        m_params[i].options = EntryOptions(code, i, m_params[i].options);
    for (int i = 0; i < kMaxParameters; ++i)
        SetupParameter(i);
    UpdateData(false);
    // This has to follow the setup loop, since SetupParameter may just have shown these grids.
    if (hyper) {
        // Each hypergeometric value bounds the next: its grid opens once the
        // one before has a value.
        ShowGrid(1, false);
        ShowGrid(2, false);
    }
    return true;
}

// Takes the starting state from StartParameter: known chooses the radio and opens the grid, given
// says whether the value counts as entered, and estimable whether the second radio can be used. An
// index past the family's count closes the group instead.
void CModelParametersDlg::SetupParameter(int i) {
    auto* group = GetDlgItem<QGroupBox>(GroupId(i));
    if (i >= m_nParams) {
        ShowGrid(i, false);
        // With two parameters, the call for i = 2 disables groups 2 and 3 and the call for i = 3
        // disables group 3 again. The title and the source are set for i alone, so each index
        // still needs its own call.
        for (int k = i; k < kMaxParameters; ++k)
            for (int id : {GroupId(k), KnownId(k), EstimateId(k)})
                GetDlgItem(id)->setEnabled(false);
        group->setTitle(QString());
        m_nSource[i] = -1;
        return;
    }
    const ParameterDescriptor& d = m_params[i];
    group->setEnabled(true);
    group->setTitle(QStr(ParameterName(d.nameId)) + QStringLiteral(" Parameter"));
    GetDlgItem(KnownId(i))->setEnabled(true);
    GetDlgItem(EstimateId(i))->setEnabled(true);

    const ParameterStart start = StartParameter(d.domain, d.options, SampleMin(), SampleMax());
    m_intValues[i] = 0;
    m_values[i] = start.value;
    m_bGiven[i] = start.given ? 1 : 0;
    m_nSource[i] = start.known ? kKnownValue : kEstimated;
    ShowGrid(i, start.known);
    // Comes after both radios were enabled above, so a parameter that cannot be estimated is left
    // with the known value as its one choice.
    if (!start.estimable) GetDlgItem(EstimateId(i))->setEnabled(false);
}

// Clears the given flag but keeps the number, so going back to a known value shows <required>
// while the next entry still starts from the old number.
void CModelParametersDlg::OnEstimateParameter(int i) {
    if (i < 0 || i >= m_nParams) return;
    // Reads the radios of all groups before UpdateData(false) writes them all back, so that no
    // choice is overwritten by an older member value.
    UpdateData(true);
    m_nSource[i] = kEstimated;
    m_bGiven[i] = 0;
    UpdateData(false);
    ShowGrid(i, false);
}

void CModelParametersDlg::OnKnownParameter(int i) {
    if (i < 0 || i >= m_nParams) return;
    UpdateData(true);
    // Choosing the known value does not make it given: a parameter without a value goes on showing
    // <required> until one is entered.
    m_nSource[i] = kKnownValue;
    UpdateData(false);
    // A hypergeometric grid stays closed until the value before it is in.
    if (IsHypergeometric() && i > 0 && !m_bGiven[i - 1]) return;
    ShowGrid(i, true);
}

void CModelParametersDlg::OnParameterGridButton(int i) {
    // A grid that ShowGrid has closed takes no entry, for example a hypergeometric one whose turn
    // has not come.
    if (i < 0 || i >= m_nParams || !Grid(i)->isEnabled()) return;
    const ParameterDescriptor& d = m_params[i];
    GridCtrl* g = Grid(i);
    const QString label = GetDlgItem<QGroupBox>(GroupId(i))->title();
    const double min = SampleMin(), max = SampleMax();

    if (IsIntegerDomain(d.domain)) {
        IntegerBounds bounds;
        if (d.domain == Domain::IntegerHypergeometric) {
            // The bounds of one hypergeometric value depend on the others, so all of them go
            // along; the given flag tells an entered 0 from a value still missing.
            HypergeometricEntry entry;
            for (int k = 0; k < 3 && k < m_nParams; ++k) {
                entry.value[k] = m_intValues[k];
                entry.given[k] = m_bGiven[k] != 0;
            }
            bounds = HypergeometricBounds(i, min, max, entry);
        } else {
            bounds = IntegerDomainBounds(d.domain, min, max, d.nameId);
        }
        CEnterIntegerDlg dlg(this);
        dlg.m_strLabel = label;
        dlg.m_strValue = g->CellText(kValueRow, 2);
        dlg.m_nValue = m_intValues[i];
        dlg.m_nLower = bounds.lower;
        dlg.m_bLowerStrict = bounds.lowerStrict;
        dlg.m_nUpper = bounds.upper;
        dlg.m_bUpperStrict = bounds.upperStrict;
        // A bound the value may reach is a count, as is the family's own limit.
        dlg.m_bUpperIsCount = bounds.upperStrict == 0 || bounds.upperIsCount;
        dlg.m_bLowerIsCount = bounds.lowerIsCount;
        // Cancel leaves before any member changes, so the earlier value and its flag stand.
        if (dlg.DoModal() != IDOK) return;
        m_intValues[i] = dlg.m_nValue;
        m_bGiven[i] = 1;
        UpdateData(false, {GridId(i)});
        // On a first pass, entering parameter 0 opens grid 1 alone, because m_bGiven[1] is still
        // 0; entering parameter 1 then opens grid 2.
        if (IsHypergeometric()) {
            if (m_bGiven[0] && m_nParams > 1) ShowGrid(1, true);
            if (m_bGiven[1] && m_nParams > 2) ShowGrid(2, true);
        }
        return;
    }

    // The entry starts from the value held, given or not.
    if (EnterGridValue(this, *g, kValueRow, 2, label, RealDomainBounds(d.domain, min, max), true,
                       &m_values[i]))
        m_bGiven[i] = 1;
}

// Works in stages that can each leave the dialog open: the entry check, the fit, and the search
// for an equal model. The fitted model stays in m_pModel; nothing here adds it to the element.
void CModelParametersDlg::OnOK() {
    CDataFullElement* element = Element();
    if (!m_pModel || !element) return;
    UpdateData(true);
    ParameterEntry entries[kMaxParameters];
    for (int i = 0; i < m_nParams; ++i) {
        // The domain decides which array holds the number, m_intValues or m_values; both reach the
        // entry as a double.
        const ParameterDescriptor& d = m_params[i];
        entries[i] = {d.domain, d.options, IsKnown(i), m_bGiven[i] != 0,
                      IsIntegerDomain(d.domain) ? double(m_intValues[i]) : m_values[i]};
    }
    // Only the first m_nParams slots of entries are filled, so the checks get a span that ends
    // there.
    const std::span<const ParameterEntry> used(entries, static_cast<size_t>(m_nParams));
    const int code = m_pModel->GetFamilyCode();
    // An id of 0 means the entries passed; any other is the message to show.
    if (const StringId refusal = CheckParameterEntries(code, used, GetEngineSettings().highPrecision);
        refusal.value != 0) {
        MessageBoxId(this, refusal, MsgIcon::Information);
        return;
    }
    // The fit works on these local arrays, so a failed or cancelled one leaves the user's sources
    // and given flags as they were for the next try.
    int status[kMaxParameters];
    double values[kMaxParameters];
    EstimateInput(code, used, status, values);
    for (int i = 0; i < m_nParams; ++i)
        if (IsIntegerDomain(m_params[i].domain)) m_values[i] = m_intValues[i];

    // Estimate writes its own codes into the statuses: what the user gave is read first.
    const FitInputKinds input = CountFitInput(status, m_nParams);
    // A data set is there whenever the fitting commands are offered; without
    // one nothing can be estimated.
    int result = FitResult::NotEstimable;
    if (element->m_pSample) {
        // A High-precision fit with end points or a location to search may
        // run for seconds on a large data set: it runs on the runner, and
        // its searches hear the progress window's Cancel.  A cancelled fit
        // gives no model, whatever the fit returned: the element stays as it
        // was and the dialog stays for another try.
        auto progress = std::make_unique<CCancelProgressDlg>(this);
        const uCSample& sample = *element->m_pSample;
        // The work writes result, status and values by reference, and the code below reads them,
        // so it must have ended when RunInWorker returns.
        RunInWorker(*progress, progress.get(), [&](ProgressSink& sink) {
            sink.Start(1);
            sink.SetTask(kFittingOneTaskText);
            // A named object, so that it lasts until the work ends and covers the whole of
            // Estimate.
            const ScopedCancelSource cancel(sink);
            // A cancel that comes before the fit starts skips it; result then keeps its first
            // value, and the test of cancelled below returns before it is used.
            if (!sink.Cancelled()) result = m_pModel->Estimate(sample, status, values);
            sink.Step();
        });
        // The answer is read before the window is destroyed and acted on afterwards, so the
        // message does not appear together with the progress window.
        const bool cancelled = progress->ShouldContinue() == 0;
        progress->DestroyWindow();
        GetStatusTextSink().ClearStatusText();
        if (cancelled) {
            MessageBoxId(this, 37010_sid, MsgIcon::Information); // nothing was added
            return;
        }
    }
    if (result == FitResult::Fitted) {
        // An estimated parameter has no final value until the fit is done, so an equal model can
        // be looked for only now.
        if (HasEquivalentModel(element->m_children, code, status, values)) {
            MessageBoxId(this, kDuplicateModelMessage, MsgIcon::Warning);
            return;
        }
        EndDialog(IDOK);
        return;
    }
    // Reached for every result but Fitted, also when there was no sample and result was never
    // changed.
    const FitMessage message = FitRefusalMessage(*m_pModel, result, input);
    QStringList args;
    for (const std::string& a : message.args)
        args << QStr(a);
    MessageBoxId(this, message.id, MsgIcon::Warning, MsgButtons::Ok, 0, args);
}

} // namespace kv
