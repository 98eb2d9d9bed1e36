#include "batch/ui/BatchDataEntryDlg.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <limits>

#include "app/ElementActions.h"
#include "app/ProjectElement.h"
#include "app/ui/ProjectDoc.h"
#include "app/ui/ProjectForm.h"
#include "batch/BatchDialogRules.h"
#include "batch/BatchReaders.h"
#include "core/EngineContext.h"
#include "core/Sample.h"
#include "datatools/DataFile.h"
#include "datatools/ui/EnterDataDlg.h"
#include "platform/NumberText.h"
#include "platform/ui/DataExchange.h"

namespace kv {
namespace {

// A new data-analysis element holding values as its data set, named as the
// element; nullptr (nothing added) when the element could not be made.
CDataFullElement* NewDataElement(CProjectForm& form, const BatchStep& step) {
    auto* e = dynamic_cast<CDataFullElement*>(
        form.CreateElement(ElementType::DataAnalysis, step.name, step.comments));
    if (!e) return nullptr;
    // The readers checked the values already; the action checks them again
    // and names the data set.  Whole numbers stay discrete until the analysis
    // options say otherwise.
    if (!ReplaceDataSet(*e, step.values, step.name, WholeNumbers::Discrete)) return nullptr;
    return e;
}

} // namespace

CBatchDataEntryDlg::CBatchDataEntryDlg(CProjectForm* form, QWidget* parent)
    : CDialog(parent, IDD), m_pForm(form) {
    setWindowTitle(QStringLiteral("Batch Mode - Data Entry"));
    setObjectName(QStringLiteral("CBatchDataEntryDlg"));
    SetHelpTopic(BatchHelp::DataEntry);
    CDialogBuilder b(this);
    b.BeginGroup(0, QStringLiteral("Current Data-Analysis Project Elements"));
    // The list only tells what the project holds: no row to pick, and no
    // keyboard frame drawn round its first line.
    QListWidget* list = b.List(IDC_ELEMENTS);
    list->setMinimumWidth(420);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setFocusPolicy(Qt::NoFocus);
    b.End();
    b.Button(IDC_FROM_FILES, QStringLiteral("Read One or More Data Sets, Each from Its Own File"));
    b.Button(IDC_MULTI_COLUMN, QStringLiteral("Read Multiple Data Sets from a File"));
    b.Button(IDC_CLIPBOARD, QStringLiteral("Copy a Data Set from Clipboard"));
    b.Buttons({IDOK, IDHELP});
    OnCommandId(IDC_FROM_FILES, [this] { ReadDataSetFiles(); });
    OnCommandId(IDC_MULTI_COLUMN, [this] { ReadMultipleDataSetsFromFile(); });
    OnCommandId(IDC_CLIPBOARD, [this] { ReadDataSetFromClipboard(); });
}

QListWidget* CBatchDataEntryDlg::ElementList() const {
    return GetDlgItem<QListWidget>(IDC_ELEMENTS);
}

bool CBatchDataEntryDlg::OnInitDialog() {
    m_nClipboardCount = 0;
    CDialog::OnInitDialog();
    GetDlgItem<QPushButton>(IDC_MULTI_COLUMN)->setEnabled(false);
    GetDlgItem<QPushButton>(IDC_CLIPBOARD)->setEnabled(false);
    return true;
}

void CBatchDataEntryDlg::DoDataExchange(CDataExchange& dx) {
    // The project's data-analysis elements, those just entered included.
    QStringList names;
    if (m_pForm && m_pForm->m_pDoc)
        for (const auto& e : m_pForm->m_pDoc->m_elements)
            if (e->m_nType == ElementType::DataAnalysis) names << QStr(e->m_strName);
    dx.ShowItems(IDC_ELEMENTS, names);
}

bool CBatchDataEntryDlg::PlaySteps(const std::vector<BatchStep>& steps) {
    for (const BatchStep& step : steps) {
        if (step.question) {
            GetStatusTextSink().ClearStatusText();
            // The data dialog's question, with Cancel (skip the file) the default.
            const bool keep = KeepDecimalCommaValues(this, QStr(step.message));
            GetStatusTextSink().SetStatusText(56025_sid);
            if (!keep) continue; // the file is skipped
        } else if (step.messageId) {
            // An information comes while the status text is off.
            if (step.information) GetStatusTextSink().ClearStatusText();
            MessageBoxText(this, QStr(step.message),
                           step.information ? MsgIcon::Information : MsgIcon::Warning);
        }
        if (!step.hasData) continue;
        if (!m_pForm || !NewDataElement(*m_pForm, step)) {
            GetStatusTextSink().ClearStatusText();
            MessageBoxText(
                this,
                QStringLiteral("The data set \"%1\" could not be added to the project.  The data sets "
                               "entered before it stay in the project; no further data set is read.")
                    .arg(QStr(step.name)),
                MsgIcon::Warning);
            return false;
        }
        UpdateData(false);
    }
    return true;
}

bool CBatchDataEntryDlg::RoomFor(int adding) {
    // Without a project window PlaySteps says that nothing could be added.
    return !m_pForm || m_pForm->RoomForElements(this, adding);
}

void CBatchDataEntryDlg::ReadDataSetFiles() {
    if (!RoomFor(1)) return;
    const QStringList paths =
        Ui().GetOpenFileNames(this, QStringLiteral("Open"), QString(), QString::fromUtf8(kDataFileFilter));
    if (paths.isEmpty()) return;
    std::vector<std::string> chosen;
    for (const QString& p : paths)
        chosen.push_back(StdStr(p));
    if (BatchSelectionTooLong(chosen)) {
        std::string taken, limit;
        FormatInt(int(std::min(BatchSelectionChars(chosen), size_t(std::numeric_limits<int>::max()))), taken);
        FormatInt(kBatchSelectionChars, limit);
        MessageBoxId(this, kBatchSelectionTooLongMessage, MsgIcon::Information, MsgButtons::Ok, 0,
                     {QStr(taken), QStr(limit)});
        return;
    }
    // Each file gives at most one data set: a selection the project cannot
    // take is refused before any file is read.
    if (!RoomFor(int(paths.size()))) return;
    GetStatusTextSink().SetStatusText(56025_sid);
    for (const QString& path : paths) {
        if (!PlaySteps(ReadBatchDataFile(StdStr(path)))) return;
        GetStatusTextSink().SetStatusText(56025_sid);
    }
    GetStatusTextSink().ClearStatusText();
}

void CBatchDataEntryDlg::ReadMultipleDataSetsFromFile() {
    if (!RoomFor(1)) return;
    const QString path = Ui().GetOpenFileName(this, QStringLiteral("Open"), QString(),
                                              QStringLiteral("Data Files (*.dat);;All Files (*)"));
    if (path.isEmpty()) return;
    GetStatusTextSink().SetStatusText(56025_sid);
    const std::vector<BatchStep> steps = ReadMultiColumnDataSets(StdStr(path));
    GetStatusTextSink().ClearStatusText();
    // The columns of one file come in whole or not at all.
    const auto dataSets =
        std::count_if(steps.begin(), steps.end(), [](const BatchStep& s) { return s.hasData; });
    if (!RoomFor(int(dataSets))) return;
    PlaySteps(steps);
}

void CBatchDataEntryDlg::ReadDataSetFromClipboard() {
    if (!RoomFor(1)) return;
    GetStatusTextSink().SetStatusText(56021_sid);
    const std::vector<BatchStep> steps =
        ReadClipboardDataSets(StdStr(Ui().ClipboardText()), m_nClipboardCount);
    GetStatusTextSink().ClearStatusText();
    PlaySteps(steps);
}

} // namespace kv
