/*
 * Holds the sample settings grid, the run that turns samples into project elements, and the two
 * dialogs around them. A click on a grid button reaches Edit, which changes a member of
 * SampleSettingsGrid and redraws the grid through the owning dialog's data exchange. Generate
 * passes the settings to GenerateRandomSamples together with a ProjectSampleSink, which moves the
 * progress bar, answers for Cancel and stores each sample. Build has to run before a dialog
 * connects to the grid, and the dialog's model is looked up only when a run starts.
 */
#include "applications/ui/RandomSampleDlgs.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

#include <new>
#include <optional>

#include "app/ElementActions.h"
#include "app/ProjectElement.h"
#include "app/ui/App.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ProjectDoc.h"
#include "app/ui/ProjectForm.h"
#include "applications/RandomSamples.h"
#include "core/Model.h"
#include "core/Random.h"
#include "output/ui/EnterValueDlg.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/ProgressDlg.h"
#include "output/ui/ValueGrid.h"
#include "platform/NumberText.h"

namespace kv {

namespace {

// Null when there is no application object, no form is open, or the open form is not a
// CProjectForm; callers test for it.
CProjectForm* ProjectForm() {
    CKvanApp* app = CKvanApp::Instance();
    return app ? dynamic_cast<CProjectForm*>(app->m_pProjectForm) : nullptr;
}

struct RowText {
    int row;
    const char* label;
};
// Build uses these texts as captions and Edit reuses them as the prompt. Row 5 has no value of its
// own: its caption reads on into row 6.
constexpr RowText kLabels[] = {
    {SampleSettingsGrid::kSamplesRow, "Number of data sets to generate"},
    {SampleSettingsGrid::kSizeRow, "Number of values per data set"},
    {SampleSettingsGrid::kStreamRow, "Stream to use"},
    {5, "Random numbers used"},
    {SampleSettingsGrid::kDrawsRow, "so far in stream"},
    {SampleSettingsGrid::kNextRow, "Next data set will be element #"},
};

// A row without an entry gives an empty string.
QString Label(int row) {
    for (const RowText& r : kLabels)
        if (r.row == row) return QString::fromLatin1(r.label);
    return {};
}

// The run's element creation and Cancel, over the progress window.
class ProjectSampleSink final : public SampleRunSink {
public:
    ProjectSampleSink(CCancelProgressDlg& progress, const SampleProgressScale& scale, std::string comment,
                      bool discrete)
        : m_progress(progress), m_scale(scale), m_comment(std::move(comment)), m_discrete(discrete) {}

    bool ShouldContinue() override { return !m_progress.Cancelled(); }
    void Step() override {
        ++m_done;
        // The bar follows the scaled position instead of the raw step count, so one call may move
        // it several times or not at all. With m_shown at 3 and a position of 5 it steps twice;
        // with a position of 3 it stays put.
        while (m_shown < m_scale.Position(m_done)) {
            m_progress.Step();
            ++m_shown;
        }
    }
    int Store(int, const std::string& name, std::span<const double> values) override {
        // The values are checked before the element exists, so that a
        // refused sample leaves nothing in the project.
        std::optional<NewDataSet> data;
        // Running out of memory here becomes an error code, so it reaches the run as a result and
        // not as an exception.
        try {
            data.emplace(PrepareDataSet(values, "Generated"));
        } catch (const std::bad_alloc&) {
            return SampleStoreError::SampleMemory;
        }
        // A non-zero code returns before CreateElement is reached.
        if (const int refused = SampleStoreErrorOf(data->Check())) return refused;
        CProjectForm* form = ProjectForm();
        CProjectElement* made =
            form ? form->CreateElement(ElementType::DataAnalysis, name, m_comment) : nullptr;
        // A cast of null is null, so a missing form, a failed creation and an element of another
        // type all end in the same error below.
        auto* element = dynamic_cast<CDataFullElement*>(made);
        if (!element) return SampleStoreError::ElementMemory;
        const ActionResult r = ReplaceDataSet(*element, std::move(*data),
                                              m_discrete ? WholeNumbers::Discrete : WholeNumbers::Real);
        return r ? SampleStoreError::None : SampleStoreErrorOf(r);
    }

private:
    // Both are references: the window and the scale must outlive the sink, which Generate ensures
    // by declaring them before it.
    CCancelProgressDlg& m_progress;
    const SampleProgressScale& m_scale;
    std::string m_comment;
    bool m_discrete;
    std::int64_t m_done = 1; // the start counts as one step
    int m_shown = 0;
};

} // namespace

// ---------------------------------------------------------------- the settings grid

GridCtrl* SampleSettingsGrid::Build(CDialog& dlg, CDialogBuilder& b, int id) {
    // Show and Generate need the dialog later, as the target of the exchange and as the parent of
    // the windows they open.
    m_pDlg = &dlg;
    m_id = id;
    m_grid = b.Add(id, MakeValueGrid(nullptr, kNextRow, kButtonCol));
    m_grid->SetColWidth(1, 1);
    for (const RowText& r : kLabels) {
        m_grid->SetCellCaption(r.row, kLabelCol, QString::fromLatin1(r.label) + QStringLiteral("  "));
        m_grid->SetCellAlignment(r.row, kLabelCol, Qt::AlignRight | Qt::AlignVCenter);
    }
    // Fitted only after the loop above, because the width depends on the captions already being in
    // the column.
    m_grid->FitColWidth(kLabelCol);
    m_grid->SetColWidth(kValueCol, 14);
    m_grid->SetColWidth(kButtonCol, 3);
    for (int row : {kSamplesRow, kSizeRow, kStreamRow})
        AddValueButton(*m_grid, row, kButtonCol);
    m_grid->setFixedSize(m_grid->FullSize() + QSize(4, 4));
    return m_grid;
}

// Nothing is read back from the grid: the members are the source and Edit changes them. Before
// Build there is no grid and the call does nothing.
void SampleSettingsGrid::Exchange(CDataExchange& dx) {
    if (!m_grid) return;
    dx.ShowGridText(m_id, kSamplesRow, kValueCol, QStr(IntText(m_nSamples)));
    dx.ShowGridText(m_id, kSizeRow, kValueCol, QStr(IntText(m_nSampleSize)));
    dx.ShowGridText(m_id, kStreamRow, kValueCol, QStr(IntText(m_nStream)));
    // The count belongs to the stream currently set, so choosing another stream changes this row
    // too.
    dx.ShowGridText(m_id, kDrawsRow, kValueCol, QStr(DrawCountText(GetStreamDrawCount(m_nStream))));
    const CProjectDoc* doc = ProjectDoc();
    // The next number is one past the document's element count: a count of 12 shows 13, and
    // without a document the row shows 1.
    dx.ShowGridText(m_id, kNextRow, kValueCol, QStr(IntText((doc ? doc->m_nElementCount : 0) + 1)));
}

// Goes through the dialog's exchange with just the grid's id, which leads back to Exchange; before
// Build it does nothing.
void SampleSettingsGrid::Show() {
    if (m_pDlg) m_pDlg->UpdateData(false, {m_id});
}

void SampleSettingsGrid::Edit(QWidget* parent, int row) {
    CEnterIntegerDlg dlg(parent);
    dlg.m_strLabel = Label(row);
    // The stream's member and range are the starting case, and the branches below replace them for
    // the other two rows. The pointer lets one assignment at the end serve all three settings.
    int* value = &m_nStream;
    dlg.m_nLower = kMinStream;
    dlg.m_nUpper = kMaxStream;
    if (row == kSamplesRow) {
        value = &m_nSamples;
        dlg.m_nLower = kMinSamples;
        dlg.m_nUpper = kSamplesBelow;
        // The upper limit is exclusive for this row alone: kSamplesBelow itself is refused and
        // kSamplesBelow - 1 is the largest entry.
        dlg.m_bUpperStrict = 1;
    } else if (row == kSizeRow) {
        value = &m_nSampleSize;
        dlg.m_nLower = kMinSampleSize;
        dlg.m_nUpper = kMaxSampleSize;
    } else {
        row = kStreamRow;
    }
    dlg.m_nValue = *value;
    dlg.m_strValue = QStr(IntText(*value));
    // Any other way out of the entry dialog leaves the setting and the grid as they were.
    if (dlg.DoModal() != IDOK) return;
    *value = dlg.m_nValue;
    Show();
}

// Runs in a fixed order: room check, drawing behind the progress window, closing message, grid
// refresh. A refused room check returns 0 and skips the rest; without a project form the check is
// passed over and Store reports the error instead.
int SampleSettingsGrid::Generate(uCModel& model, const std::string& comment) {
    QWidget* parent = m_pDlg;
    // Each sample becomes an element: a run the project file could not hold
    // is refused before anything is drawn.
    if (const CProjectForm* form = ProjectForm(); form && !form->RoomForElements(parent, m_nSamples))
        return 0;
    const SampleSettings settings{m_nSamples, m_nSampleSize, m_nStream};
    const SampleProgressScale scale(SampleProgressTotal(settings.samples, settings.size));
    // Declared outside the block so that the result survives the progress window and its sink.
    SampleRunResult r;
    {
        CCancelProgressDlg progress(parent);
        progress.Start(parent, scale.BarTotal());
        GetStatusTextSink().ClearStatusText();
        // Category 1 marks the model as discrete, which makes Store hand the values over as
        // WholeNumbers::Discrete.
        ProjectSampleSink sink(progress, scale, comment, model.GetCategory() == 1);
        r = GenerateRandomSamples(model, settings, sink);
        // The window goes away before the closing message appears.
        progress.DestroyWindow();
    }
    const SampleRunMessage msg = SampleRunReport(r, settings.samples);
    MessageBoxText(parent, QStr(msg.text), msg.warning ? MsgIcon::Warning : MsgIcon::Information);
    // The run has used numbers from the stream and may have added elements, so the last two rows
    // are out of date.
    Show();
    return r.made;
}

// ---------------------------------------------------------------- from an element's model

CGenerateRandomSampleDlg::CGenerateRandomSampleDlg(QWidget* parent) : CElementOptionsDlg(parent, IDD) {
    setWindowTitle(QStringLiteral("Generate Random Sample"));
    SetHelpTopic(HelpTopic::GenerateRandomSample);
    CDialogBuilder b(this);
    b.BeginGroup(IDC_MODEL_GROUP, QStringLiteral("Model for Application"));
    b.Combo(IDC_MODEL);
    b.End();
    b.BeginGroup(IDC_ACTION_GROUP, QString());
    b.BeginRow();
    auto* icon = b.Label(QString());
    icon->setPixmap(style()->standardIcon(QStyle::SP_FileDialogNewFolder).pixmap(24, 24));
    b.Radio(IDC_GENERATE_VALUES, QStringLiteral("Generate Values"));
    b.Stretch();
    b.End();
    m_settings.Build(*this, b, IDC_GRID);
    b.End();
    b.Buttons({{IDC_APPLY, QStringLiteral("Apply")}, {IDC_DONE, QStringLiteral("Done")}, IDHELP});
    OnCommandId(IDC_APPLY, [this] { OnApply(); });
    OnCommandId(IDC_DONE, [this] { EndDialog(IDOK); });
    // Connected after Build, since Grid() is null until then. The signal's first argument is not
    // needed: the row alone decides what is edited.
    connect(m_settings.Grid(), &GridCtrl::ButtonClicked, this,
            [this](int, int row) { m_settings.Edit(this, row); });
}

// The combo is filled and m_nModel chosen before the base call, whose exchange selects that row. A
// null child still gets an empty entry, so that combo rows and m_children indices stay equal, as
// OnApply relies on.
bool CGenerateRandomSampleDlg::OnInitDialog() {
    QComboBox* combo = GetDlgItem<QComboBox>(IDC_MODEL);
    combo->clear();
    m_nModel = -1;
    if (m_pElement) {
        for (const auto& m : m_pElement->m_children)
            combo->addItem(m ? QStr(m->ListName()) : QString());
        m_nModel = PreselectedModel(m_pElement->m_nSelectedModel, combo->count());
    }
    CElementOptionsDlg::OnInitDialog();
    CenterWindow();
    return true;
}

void CGenerateRandomSampleDlg::DoDataExchange(CDataExchange& dx) {
    dx.ComboIndex(IDC_MODEL, m_nModel);
    dx.Radio(IDC_GENERATE_VALUES, m_nAction);
    m_settings.Exchange(dx);
}

// UpdateData brings the combo's row into m_nModel first. No element, no selected row, a row out of
// range or a null child all lead to the message and a result of 0.
int CGenerateRandomSampleDlg::OnApply() {
    if (!UpdateData(true)) return 0;
    uCModel* model = nullptr;
    if (m_pElement && m_nModel >= 0 && size_t(m_nModel) < m_pElement->m_children.size())
        model = m_pElement->m_children[size_t(m_nModel)].get();
    if (!model) {
        MessageBoxId(this, 50131_sid, MsgIcon::Information);
        return 0;
    }
    // Counted from 1 for the comment text: the element at index 2 gives 3, and 0 remains when the
    // element is not found in the document.
    int position = 0;
    if (const CProjectDoc* doc = ProjectDoc())
        for (size_t i = 0; i < doc->m_elements.size(); ++i)
            if (doc->m_elements[i].get() == m_pElement) position = int(i) + 1;
    return m_settings.Generate(*model, ProjectElementSampleComment(position, model->DisplayName()));
}

// ---------------------------------------------------------------- from the viewer's model

CViewerRandomSampleDlg::CViewerRandomSampleDlg(QWidget* parent) : CDialog(parent, IDD) {
    setWindowTitle(QStringLiteral("Generate Random Sample"));
    SetHelpTopic(HelpTopic::ViewerRandomSample);
    CDialogBuilder b(this);
    m_settings.Build(*this, b, IDC_GRID);
    b.Buttons({{IDC_GENERATE, QStringLiteral("Generate")}, IDCANCEL, IDHELP});
    OnCommandId(IDC_GENERATE, [this] { OnGenerate(); });
    connect(m_settings.Grid(), &GridCtrl::ButtonClicked, this,
            [this](int, int row) { m_settings.Edit(this, row); });
}

void CViewerRandomSampleDlg::DoDataExchange(CDataExchange& dx) {
    m_settings.Exchange(dx);
}

// Without a model the dialog just stays open. Otherwise it closes after the run whatever the
// outcome, since the number of samples made is not looked at.
void CViewerRandomSampleDlg::OnGenerate() {
    if (!m_pModel) return;
    {
        CWaitCursor wait;
        m_settings.Generate(*m_pModel, ViewerSampleComment(m_pModel->DisplayName()));
    }
    EndDialog(IDOK);
}

} // namespace kv
