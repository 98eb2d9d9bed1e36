/*
 * Lets the user pick one distribution family, set its parameters and add the resulting model to
 * the element. The derived constructors build the lists through AddFamilyList, which keeps m_lists
 * and m_positions the same length, so the single index m_nList finds the radio button, the list
 * and the chosen position. OnInitDialog resets that choice, UpdateData reads it back on Apply, and
 * OnApply turns it into a family code, runs the parameter dialog, then adds, ranks and reselects
 * in that order. The model belongs to m_pModel until the element takes it.
 */
#include "fitting/ui/FitModelDlgs.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

#include <algorithm>

#include "app/ElementActions.h"
#include "app/ProjectElement.h"
#include "app/ui/App.h"
#include "app/ui/DataFullDoc.h"
#include "app/ui/MainFrame.h"
#include "core/EngineContext.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "fitting/FittingReports.h"
#include "fitting/ModelListRules.h"
#include "fitting/ui/ModelParametersDlg.h"
#include "output/ui/ProgressDlg.h"
#include "platform/HelpTopic.h"

namespace kv {

// ============================================================ CFitModelChoiceDlg

CFitModelChoiceDlg::CFitModelChoiceDlg(QWidget* parent, int templateId, int ownerCode, int helpTopic)
    : CElementOptionsDlg(parent, templateId), m_nOwnerCode(ownerCode) {
    setWindowTitle(QStringLiteral("Select Individual Model for Fitting"));
    SetHelpTopic(helpTopic);
    OnCommandId(IDC_APPLY, [this] { OnApply(); });
    OnCommandId(IDC_DONE, [this] { OnDone(); });
}

// The order of calls fixes the numbering: the first list added is index 0 of m_lists and
// m_positions, the next is 1. The entries go in as FamilyChoices gives them, so OnApply can use
// the combo position directly as an index into the same choices.
QComboBox* CFitModelChoiceDlg::AddFamilyList(CDialogBuilder& b, int radioId, int listId, const QString& title,
                                             FamilyList list) {
    b.Radio(radioId, title);
    QStringList entries;
    for (const FamilyChoice& c : FamilyChoices(list))
        entries << QString::fromUtf8(c.entry);
    b.BeginRow();
    b.Spacing(24);
    QComboBox* combo = b.Combo(listId, entries);
    combo->setMaxVisibleItems(static_cast<int>(entries.size()));
    b.End();
    m_lists.push_back({radioId, listId, list});
    m_positions.push_back(0);
    return combo;
}

void CFitModelChoiceDlg::AddNote(CDialogBuilder& b) {
    b.Spacing(8);
    b.BeginRow();
    b.Label(QStringLiteral("Note:"));
    QLabel* remark =
        b.Label(QStringLiteral("Reference distributions are not fit to the data: a value must be "
                               "entered for each of their parameters."));
    remark->setWordWrap(true);
    b.End();
}

void CFitModelChoiceDlg::DoDataExchange(CDataExchange& dx) {
    // front() needs at least one list, so a dialog without lists exchanges nothing. The radio
    // group is exchanged through its first button, and its index is also the index into m_lists.
    if (m_lists.empty()) return;
    dx.Radio(m_lists.front().radioId, m_nList);
    for (size_t i = 0; i < m_lists.size(); ++i)
        dx.ComboIndex(m_lists[i].listId, m_positions[i]);
}

void CFitModelChoiceDlg::EnableActiveList() {
    for (size_t i = 0; i < m_lists.size(); ++i)
        GetDlgItem(m_lists[i].listId)->setEnabled(static_cast<int>(i) == m_nList);
}

// Reads the controls first so that the positions picked in the other lists survive the write back.
// The index then comes from the button's id: in the continuous dialog IDC_BOUNDED was added
// second, so m_nList becomes 1.
void CFitModelChoiceDlg::ChooseList(int radioId) {
    UpdateData(true);
    for (size_t i = 0; i < m_lists.size(); ++i)
        if (m_lists[i].radioId == radioId) m_nList = static_cast<int>(i);
    UpdateData(false);
    EnableActiveList();
}

void CFitModelChoiceDlg::ResetChoice() {
    m_nList = 0;
    std::fill(m_positions.begin(), m_positions.end(), 0);
}

// An element handed to the dialog wins over the document's own; the result is null when there is
// neither.
CDataFullElement* CFitModelChoiceDlg::Element() const {
    if (m_pElement) return m_pElement;
    return m_pDoc ? m_pDoc->m_pElement : nullptr;
}

void CFitModelChoiceDlg::OnApply() {
    CDataFullElement* element = Element();
    if (!element || !element->m_pSample || !UpdateData(true)) return;
    // The index is cast to size_t below, where a negative value would turn into a huge one.
    if (m_nList < 0 || m_nList >= static_cast<int>(m_lists.size())) return;
    const uCSample& sample = *element->m_pSample;
    const FamilyList list = m_lists[static_cast<size_t>(m_nList)].list;
    const int position = m_positions[static_cast<size_t>(m_nList)];
    const int code = FamilyCodeAt(list, position);
    // Code 0 ends Apply here, before the position is used as an unchecked index into
    // FamilyChoices.
    if (code == 0) return;
    const QString entry = QString::fromUtf8(FamilyChoices(list)[static_cast<size_t>(position)].entry);
    if (code == FamilyCode::Hypergeometric && HypergeometricTooLarge(sample.m_min, sample.m_max)) {
        MessageBoxId(this, kHypergeometricTooLargeMessage, MsgIcon::Information);
        return;
    }
    // The parameter dialog works on this model through a raw pointer while m_pModel keeps
    // ownership. Any answer but OK destroys the model before the element has been given it.
    m_pModel = CreateModel(code);
    if (!m_pModel) return;

    CModelParametersDlg params(nullptr);
    params.m_pDoc = m_pDoc;
    params.m_pElement = element;
    params.m_pModel = m_pModel.get();
    params.m_strFamily = entry;
    if (params.DoModal() != IDOK) {
        m_pModel.reset();
        return;
    }

    // The element takes the fitted model; every model is ranked again and the
    // new best one is selected.
    const uCModel* fitted = m_pModel.get();
    // The document adds the model when the element is its own; otherwise the element action does
    // it directly. The raw pointer was taken above because m_pModel is given away here.
    const ActionResult added = m_pDoc && m_pDoc->m_pElement == element
                                   ? m_pDoc->AddModel(std::move(m_pModel))
                                   : AddModels(*element, std::move(m_pModel));
    if (!added) return;
    // Counted after the model was added, so the progress range includes it: 4 models now in the
    // element give 2 * 4 + 2 = 10 steps.
    const int n = static_cast<int>(element->m_children.size());
    {
        CTaskProgressDlg progress(nullptr);
        progress.Start(this, 2 * n + 2);
        RankElementModels(*element, progress, m_scores, &m_nMeasures);
        progress.DestroyWindow();
    }
    (void)ResetModelChoice(*element, 0); // it has the model just added

    // Captures the pointer by value, so the builder doesn't lean on this function's locals. The
    // table holds the new model alone, not the whole ranking.
    OpenTable(FittedModelsSpec(m_nOwnerCode), [fitted](const ReportTexts& texts) {
        const std::vector<const uCModel*> shown{fitted};
        return BuildModelTable(shown, texts);
    });
}

void CFitModelChoiceDlg::OnDone() {
    m_scores.clear();
    EndDialog(IDOK);
}

// ============================================================ CFitContinuousModelDlg

CFitContinuousModelDlg::CFitContinuousModelDlg(QWidget* parent)
    : CFitModelChoiceDlg(parent, IDD, OwnerCode::FitModel, HelpTopic::FitContinuousModel) {
    CDialogBuilder b(this);
    // These calls number the lists 0, 1 and 2 in the order shown, which isn't the order of the
    // control ids.
    AddFamilyList(b, IDC_NONNEGATIVE, IDC_NONNEGATIVE_LIST,
                  QStringLiteral("Fit a Non-Negative Continuous Distribution:"), FamilyList::NonNegative);
    AddFamilyList(b, IDC_BOUNDED, IDC_BOUNDED_LIST, QStringLiteral("Fit a Bounded Continuous Distribution:"),
                  FamilyList::Bounded);
    AddFamilyList(b, IDC_UNBOUNDED, IDC_UNBOUNDED_LIST,
                  QStringLiteral("Fit an Unbounded Continuous Distribution:"), FamilyList::Unbounded);
    AddNote(b);
    b.Stretch();
    b.Buttons({{IDC_APPLY, QStringLiteral("Apply")}, IDHELP, {IDC_DONE, QStringLiteral("Done")}});
    // Qt sends clicked for a user's click but not when code checks the button, so the UpdateData
    // in ChooseList doesn't call back into this handler.
    for (int id : {IDC_NONNEGATIVE, IDC_BOUNDED, IDC_UNBOUNDED})
        connect(GetDlgItem<QRadioButton>(id), &QRadioButton::clicked, this, [this, id] { OnListRadio(id); });
}

bool CFitContinuousModelDlg::OnInitDialog() {
    // Reset comes first, so whatever the base class shows from the members starts at the first
    // entries. EnableActiveList reads m_nList and so must follow it.
    ResetChoice();
    CFitModelChoiceDlg::OnInitDialog();
    CenterWindow();
    EnableActiveList();
    GetStatusTextSink().ClearStatusText();
    return true;
}

void CFitContinuousModelDlg::OnListRadio(int radioId) {
    ChooseList(radioId);
}

// ============================================================ CFitDiscreteModelDlg

CFitDiscreteModelDlg::CFitDiscreteModelDlg(QWidget* parent)
    : CFitModelChoiceDlg(parent, IDD, OwnerCode::FitModelDiscrete, HelpTopic::FitDiscreteModel) {
    CDialogBuilder b(this);
    AddFamilyList(b, IDC_DISCRETE, IDC_DISCRETE_LIST, QStringLiteral("Fit a Discrete Distribution:"),
                  FamilyList::Discrete);
    AddNote(b);
    b.Stretch();
    b.Buttons({{IDC_APPLY, QStringLiteral("Apply")}, IDHELP, {IDC_DONE, QStringLiteral("Done")}});
}

bool CFitDiscreteModelDlg::OnInitDialog() {
    ResetChoice();
    CFitModelChoiceDlg::OnInitDialog();
    CenterWindow();
    // With a single list there is nothing to switch between, so the list gets the focus instead of
    // a call to EnableActiveList.
    GetDlgItem(IDC_DISCRETE_LIST)->setFocus();
    GetStatusTextSink().ClearStatusText();
    return true;
}

} // namespace kv
