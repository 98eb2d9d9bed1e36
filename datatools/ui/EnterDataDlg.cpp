#include "datatools/ui/EnterDataDlg.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <span>
#include <vector>

#include "app/DataValues.h"
#include "app/ElementActions.h"
#include "app/ProjectElement.h"
#include "app/ui/App.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ProjectDoc.h"
#include "core/EngineContext.h"
#include "core/Sample.h"
#include "datatools/DataFile.h"
#include "datatools/DataSummaryReport.h"
#include "datatools/ui/DataEditorDlg.h"
#include "datatools/ui/DataSummaryDlgs.h"
#include "platform/HelpTopic.h"

namespace kv {

namespace {

QString s_lastFolder; // where the last data file was read from, for this run

} // namespace

CEnterDataDlg::CEnterDataDlg(QWidget* parent) : CElementOptionsDlg(parent, IDD) {
    setWindowTitle(QStringLiteral("Enter-Data Options"));
    SetHelpTopic(HelpTopic::EnterData);
    CDialogBuilder b(this);
    b.BeginGroup(0, QString());
    b.Radio(IDC_READ_FILE, QStringLiteral("Read Data from File"));
    b.Radio(IDC_DELETE_DATA, QStringLiteral("Delete Data Set"));
    b.Radio(IDC_EDIT_DATA, QStringLiteral("Enter/Edit Data Values"));
    b.End();
    b.Buttons({{IDC_APPLY, QStringLiteral("Apply")}, IDHELP, {IDC_DONE, QStringLiteral("Done")}});
    // Enter is Done here (the dialog's own rule); the default button shows it.
    GetDlgItem<QPushButton>(IDC_DONE)->setDefault(true);
    OnCommandId(IDC_APPLY, [this] { OnApply(); });
    OnCommandId(IDC_DONE, [this] { OnOK(); });
}

CEnterDataDlg::~CEnterDataDlg() = default;

bool CEnterDataDlg::OnInitDialog() {
    const uCSample* s = m_pElement ? m_pElement->m_pSample.get() : nullptr;
    m_bHasData = s && s->m_nCount > 0 ? 1 : 0;
    CElementOptionsDlg::OnInitDialog();
    CenterWindow();
    Select(m_bHasData ? kDeleteData : kReadFile);
    UpdateChoices();
    GetStatusTextSink().ClearStatusText();
    return true;
}

void CEnterDataDlg::OnOK() {
    if (m_pTable) delete m_pTable.data();
    EndDialog(IDOK);
}

void CEnterDataDlg::DoDataExchange(CDataExchange& dx) {
    dx.Radio(IDC_READ_FILE, m_nChoice);
}

void CEnterDataDlg::Select(int choice) {
    m_nChoice = choice;
    UpdateData(false);
}

void CEnterDataDlg::UpdateChoices() {
    GetDlgItem<QRadioButton>(IDC_READ_FILE)->setEnabled(m_bHasData == 0);
    GetDlgItem<QRadioButton>(IDC_DELETE_DATA)->setEnabled(m_bHasData == 1);
    GetDlgItem<QRadioButton>(IDC_EDIT_DATA)->setEnabled(true);
}

void CEnterDataDlg::OnApply() {
    if (!m_pElement) return;
    // The selected choice decides, even one that an earlier Apply made unavailable.
    if (!UpdateData(true)) return;
    if (m_nChoice == kReadFile)
        ReadFromFile();
    else if (m_nChoice == kEditData)
        EditValues();
    else if (m_nChoice == kDeleteData)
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
    const QString path =
        Ui().GetOpenFileName(this, QStringLiteral("Open"), DataFolder(), QString::fromUtf8(kDataFileFilter));
    if (path.isEmpty()) return;
    s_lastFolder = QFileInfo(path).absolutePath();

    StatusTextSink& status = GetStatusTextSink();
    status.SetStatusText(56025_sid);
    int count = 0;
    DataFileProblem problem;
    std::vector<double> values(kDataFileSlots);
    const int result = ReadDataFile(StdStr(QDir::toNativeSeparators(path)), values.data(), &count, &problem);
    if (result > 0) {
        status.ClearStatusText();
        MessageBoxText(this, QStr(DataFileMessage(result, problem).text), MsgIcon::Warning);
        return;
    }
    if (result == DataFileResult::TooMany) {
        status.ClearStatusText();
        MessageBoxText(this, QStr(DataFileMessage(result).text), MsgIcon::Information);
    }
    if (problem.decimalCommas && !KeepDecimalCommaValues(this, QStr(DecimalCommaWarning(count)))) {
        status.ClearStatusText();
        return;
    }
    status.SetStatusText(56022_sid);
    values.resize(static_cast<size_t>(count));
    AdoptSample(PrepareDataSet(values, StdStr(QFileInfo(path).completeBaseName())), true);
}

void CEnterDataDlg::EditValues() {
    StatusTextSink& status = GetStatusTextSink();
    status.SetStatusText(56021_sid);
    const uCSample* old = m_pElement->m_pSample.get();
    const std::vector<double> entered = old ? EntryOrder(*old) : std::vector<double>();
    const int oldCount = static_cast<int>(entered.size());

    // The editor's value store: room for the largest data set and one more.
    std::vector<double> store(kDataFileSlots);
    std::copy(entered.begin(), entered.end(), store.begin());
    CDataEditorDlg editor(this);
    editor.m_pValues = store.data();
    editor.m_nCount = oldCount;
    editor.m_bRealValued = old ? old->m_bContinuous : 1;
    if (editor.DoModal() != IDOK) {
        status.ClearStatusText();
        return;
    }
    const int n = std::clamp(editor.m_nCount, 0, kDataMaxCount);
    const std::span<const double> edited(store.data(), static_cast<size_t>(n));
    if (n == oldCount && std::equal(edited.begin(), edited.end(), entered.begin())) {
        status.ClearStatusText();
        return; // nothing changed: the data set and its models stay
    }
    status.SetStatusText(56022_sid);
    AdoptSample(PrepareDataSet(edited, "<edited>"), false);
}

void CEnterDataDlg::AdoptSample(NewDataSet values, bool fromFile) {
    StatusTextSink& status = GetStatusTextSink();
    WholeNumbers whole = WholeNumbers::Discrete;
    if (values.IntegerValued()) {
        status.ClearStatusText();
        // Typed data keep their integer flag: the summary shows their
        // extremes as integers.  No, the default, keeps whole numbers whole.
        if (MessageBoxId(this, 1010_sid, MsgIcon::Question, MsgButtons::YesNo, 1) == MsgAnswer::Yes)
            whole = fromFile ? WholeNumbers::Real : WholeNumbers::RealShownWhole;
        status.SetStatusText(56023_sid);
    }
    // A new data set: the models fitted to the old one go, without asking.
    const ActionResult done = ReplaceDataSet(*m_pElement, std::move(values), whole);
    if (!done) {
        status.ClearStatusText();
        // The reader and the editor refuse such values before they get here;
        // a file's refusal still says why in the reader's words.
        if (fromFile) {
            const int result = done.status == ActionStatus::TooFew        ? DataFileResult::TooFew
                               : done.status == ActionStatus::OneDistinct ? DataFileResult::OneDistinct
                                                                          : DataFileResult::ReadFailed;
            MessageBoxText(this, QStr(DataFileMessage(result).text), MsgIcon::Warning);
        }
        return;
    }
    MarkProjectModified();
    OpenResultsTable();
    // Values the fits cannot take as they are: said once, when the data are taken.
    const uCSample& taken = *m_pElement->m_pSample;
    const std::span<const double> all(taken.m_pValues, static_cast<size_t>(taken.m_nCount));
    if (const std::string tiny = TinyValuesWarning(all); !tiny.empty())
        MessageBoxText(this, QStr(tiny), MsgIcon::Information);
}

void CEnterDataDlg::OpenResultsTable() {
    if (m_pTable) delete m_pTable.data();
    if (!OpenTable(DataSummarySpec(OwnerCode::EnterData), DataSummaryBuilder(m_pElement, 0, 90.0))) {
        GetStatusTextSink().ClearStatusText();
        return;
    }
    m_bHasData = 1;
    UpdateChoices();
}

void CEnterDataDlg::DeleteData() {
    if (MessageBoxId(this, 50125_sid, MsgIcon::Warning, MsgButtons::OkCancel) != MsgAnswer::Ok) return;
    StatusTextSink& status = GetStatusTextSink();
    status.SetStatusText(56024_sid);
    (void)DeleteDataSet(*m_pElement); // the button is there only with a data set
    m_bHasData = 0;
    UpdateChoices();
    status.ClearStatusText();
    MarkProjectModified();
    Select(kReadFile);
}

bool KeepDecimalCommaValues(QWidget* parent, const QString& question) {
    constexpr int kCancelIsDefault = 1; // the second button of OK, Cancel
    return MessageBoxText(parent, question, MsgIcon::Warning, MsgButtons::OkCancel, kCancelIsDefault) ==
           MsgAnswer::Ok;
}

} // namespace kv
