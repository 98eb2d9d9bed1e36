#include "datatools/ui/EnterDataDlg.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRadioButton>

#include <span>

#include "app/ProjectElement.h"
#include "app/ui/App.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ProjectDoc.h"
#include "core/EngineContext.h"
#include "core/Sample.h"
#include "core/ScratchArrays.h"
#include "datatools/DataFile.h"
#include "datatools/DataValues.h"
#include "datatools/ui/DataEditorDlg.h"
#include "output/ui/ReportWindows.h"
#include "output/ui/TableDlg.h"

namespace kv {

namespace {

QString s_lastFolder; // where the last data file was read from, for this run

void MarkDataChanged() {
    if (CKvanApp* app = CKvanApp::Instance()) app->m_bDataChanged = 1;
    MarkProjectModified();
}

} // namespace

CEnterDataDlg::CEnterDataDlg(QWidget* parent) : COptionsDlg(parent, IDD) {
    setWindowTitle(QStringLiteral("Enter-Data Options"));
    SetHelpTopic(3001);
    CDialogBuilder b(this);
    b.BeginGroup(0, QString());
    b.Radio(IDC_READ_FILE, QStringLiteral("Read Data from File"));
    b.Radio(IDC_DELETE_DATA, QStringLiteral("Delete Data Set"));
    b.Radio(IDC_EDIT_DATA, QStringLiteral("Enter/Edit Data Values"));
    b.End();
    b.Buttons({{IDC_APPLY, QStringLiteral("Apply")}, IDHELP, {IDC_DONE, QStringLiteral("Done")}});
    OnCommandId(IDC_APPLY, [this] { OnApply(); });
    OnCommandId(IDC_DONE, [this] { OnOK(); });
}

CEnterDataDlg::~CEnterDataDlg() = default;

bool CEnterDataDlg::OnInitDialog() {
    const uCSample* s = m_pElement ? m_pElement->m_pSample.get() : nullptr;
    m_bHasData = s && s->m_nCount > 0 ? 1 : 0;
    COptionsDlg::OnInitDialog();
    CenterWindow();
    Select(m_bHasData ? IDC_DELETE_DATA : IDC_READ_FILE);
    UpdateChoices();
    GetStatusTextSink().ClearStatusText();
    return true;
}

void CEnterDataDlg::OnOK() {
    if (m_pTable) delete m_pTable.data();
    EndDialog(IDOK);
}

void CEnterDataDlg::Select(int radioId) {
    for (int id : {IDC_READ_FILE, IDC_DELETE_DATA, IDC_EDIT_DATA})
        GetDlgItem<QRadioButton>(id)->setChecked(id == radioId);
}

void CEnterDataDlg::UpdateChoices() {
    GetDlgItem<QRadioButton>(IDC_READ_FILE)->setEnabled(m_bHasData == 0);
    GetDlgItem<QRadioButton>(IDC_DELETE_DATA)->setEnabled(m_bHasData == 1);
    GetDlgItem<QRadioButton>(IDC_EDIT_DATA)->setEnabled(true);
}

void CEnterDataDlg::OnApply() {
    if (!m_pElement) return;
    // The selected choice decides, even one that an earlier Apply made unavailable.
    if (GetDlgItem<QRadioButton>(IDC_READ_FILE)->isChecked())
        ReadFromFile();
    else if (GetDlgItem<QRadioButton>(IDC_EDIT_DATA)->isChecked())
        EditValues();
    else if (GetDlgItem<QRadioButton>(IDC_DELETE_DATA)->isChecked())
        DeleteData();
}

QString CEnterDataDlg::DataFolder() {
    if (!s_lastFolder.isEmpty() && QDir(s_lastFolder).exists()) return s_lastFolder;
    const QString bin = QCoreApplication::applicationDirPath();
    for (const QString& up :
         {QStringLiteral("/examples"), QStringLiteral("/../examples"), QStringLiteral("/../../examples"),
          QStringLiteral("/../share/kestrovan/examples")}) {
        const QDir d(bin + up);
        if (d.exists()) return d.canonicalPath();
    }
    return QDir::homePath();
}

void CEnterDataDlg::ReadFromFile() {
    const QString path = Ui().GetOpenFileName(this, QStringLiteral("Open"), DataFolder(),
                                              QStringLiteral("Data Files (*.kvd);;All Files (*)"));
    if (path.isEmpty()) return;
    s_lastFolder = QFileInfo(path).absolutePath();

    StatusTextSink& status = GetStatusTextSink();
    status.SetStatusText(56025_sid);
    int count = 0;
    DataFileProblem problem;
    const int result =
        ReadDataFile(StdStr(QDir::toNativeSeparators(path)), g_scratchArrayA, &count, &problem);
    if (result > 0) {
        status.ClearStatusText();
        MessageBoxText(this, QStr(DataFileMessage(result, problem).text), MsgIcon::Warning);
        return;
    }
    if (result == DataFileResult::TooMany) {
        status.ClearStatusText();
        MessageBoxText(this, QStr(DataFileMessage(result).text), MsgIcon::Information);
    }
    if (problem.decimalCommas && MessageBoxText(this, QStr(DecimalCommaWarning(count)), MsgIcon::Warning,
                                                MsgButtons::OkCancel) != MsgAnswer::Ok) {
        status.ClearStatusText();
        return;
    }
    status.SetStatusText(56022_sid);
    auto sample = std::make_unique<uCSample>(g_scratchArrayA, count);
    sample->m_strName = StdStr(QFileInfo(path).completeBaseName());
    AdoptSample(std::move(sample), true);
}

void CEnterDataDlg::EditValues() {
    StatusTextSink& status = GetStatusTextSink();
    status.SetStatusText(56021_sid);
    const uCSample* old = m_pElement->m_pSample.get();
    const int oldCount = old && old->HasObservations() ? old->m_nCount : 0;

    // The values in the order of entry: the i-th entered value is the sorted
    // value at position |rank of i|.
    std::vector<double> entered(static_cast<size_t>(oldCount));
    for (int i = 0; i < oldCount; ++i)
        entered[static_cast<size_t>(i)] = old->m_pValues[std::abs(old->m_pRanks[i]) - 1];

    CDataEditorDlg editor(this);
    editor.m_pValues = g_scratchArrayA;
    editor.m_nCount = oldCount;
    std::copy(entered.begin(), entered.end(), g_scratchArrayA);
    editor.m_bRealValued = old ? old->m_bContinuous : 1;
    if (editor.DoModal() != IDOK) {
        status.ClearStatusText();
        return;
    }
    const int n = editor.m_nCount;
    const std::span<const double> edited(g_scratchArrayA, static_cast<size_t>(n));
    if (n == oldCount && std::equal(edited.begin(), edited.end(), entered.begin())) {
        status.ClearStatusText();
        return; // nothing changed: the data set and its models stay
    }
    // The editor refuses anything else; a data set is never built from less.
    if (CheckDataValues(edited).status != DataCheck::Ok) {
        status.ClearStatusText();
        return;
    }
    status.SetStatusText(56022_sid);
    auto sample = std::make_unique<uCSample>(g_scratchArrayA, n);
    sample->m_strName = "<edited>";
    AdoptSample(std::move(sample), false);
}

void CEnterDataDlg::AdoptSample(std::unique_ptr<uCSample> sample, bool fromFile) {
    // A new data set: the models fitted to the old one go, without asking.
    if (m_pElement->m_pSample || !m_pElement->m_children.empty()) m_pElement->DeleteDataAndModels();
    m_pElement->m_pSample = std::move(sample);
    uCSample& s = *m_pElement->m_pSample;
    if (s.m_bIntegerValued) {
        StatusTextSink& status = GetStatusTextSink();
        status.ClearStatusText();
        if (MessageBoxId(this, 1010_sid, MsgIcon::Question, MsgButtons::YesNo) == MsgAnswer::Yes) {
            s.m_bContinuous = 1;
            // Typed data keep their integer flag: the summary shows their
            // extremes as integers.
            if (fromFile) s.m_bIntegerValued = 0;
        }
        status.SetStatusText(56023_sid);
    }
    MarkDataChanged();
    OpenResultsTable();
}

void CEnterDataDlg::OpenResultsTable() {
    if (m_pTable) delete m_pTable.data();
    auto* table = new CTableDlg;
    table->m_nSpecId = kDataSummaryLayout.value;
    table->m_nHelpId = 3007;
    table->m_nOwnerCode = 1;
    if (!table->Create(kDataSummaryTemplate, this)) {
        delete table;
        GetStatusTextSink().ClearStatusText();
        return;
    }
    m_pTable = table;
    ShowSummary();
}

void CEnterDataDlg::ShowSummary() {
    StatusTextSink& status = GetStatusTextSink();
    status.SetStatusText(56023_sid);
    m_bHasData = 1;
    if (m_pTable && m_pElement && m_pElement->m_pSample)
        ShowDataSummary(*m_pTable, *m_pElement->m_pSample, 0, 90.0);
    UpdateChoices();
    status.ClearStatusText();
}

void CEnterDataDlg::DeleteData() {
    if (MessageBoxId(this, 50125_sid, MsgIcon::Warning, MsgButtons::OkCancel) != MsgAnswer::Ok) return;
    StatusTextSink& status = GetStatusTextSink();
    status.SetStatusText(56024_sid);
    m_pElement->DeleteDataAndModels();
    m_bHasData = 0;
    UpdateChoices();
    status.ClearStatusText();
    MarkDataChanged();
    Select(IDC_READ_FILE);
}

} // namespace kv
