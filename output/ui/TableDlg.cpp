#include "output/ui/TableDlg.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>

#include "output/NumberText.h"
#include "output/Preferences.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/TableCopyDlg.h"
#include "output/ui/TablePrintMarginsDlg.h"
#include "platform/Profile.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/UiServices.h"

namespace kv {

namespace {

struct Template {
    int id;
    const char* caption;
};

constexpr Template kTemplates[] = {
    {318, "Listing of Data Values"},
    {321, "Data-Summary Table"},
    {322, "Histogram-Frequency Table"},
    {323, "Lag-Correlation Table"},
    {324, "Box-Plot Percentile Table"},
    {337, "Box-Plot Percentile Table"},
    {325, "Automated-Fitting Results"},
    {470, "Automated-Fitting Results"},
    {326, "Fitted Models"},
    {328, "Table of Frequencies"},
    {329, "Frequency-Comparison Table of Errors"},
    {330, "Distribution-Function Table of Errors"},
    {331, "Anderson-Darling Test"},
    {332, "Kolmogorov-Smirnov Test"},
    {333, "Equal-Probable Chi-Square Test"},
    {471, "Equal-Probable Chi-Square Test"},
    {334, "Equal-Width Chi-Square Test"},
    {472, "Equal-Width Chi-Square Test"},
    {335, "Test-Statistics Comparisons"},
    {336, "Relative-Discrepancies Table"},
    {632, "Relative-Discrepancies Table"},
    {338, "Likelihood-Function Table"},
    {339, "Moment-Comparison Table"},
    {340, "Parameter-Confidence-Intervals Table"},
    {341, "Percentile Table"},
    {358, "Percentile Table"},
    {359, "Percentile Table"},
    {342, "Moment Table"},
    {356, "Moment Table"},
    {357, "Moment Table"},
    {343, "Simulation-Software Representation"},
    {344, "Simulation-Software Representation"},
    {364, "Simulation-Software Representation"},
    {345, "Comparison of Mean Values"},
    {353, "Model Parameters"},
    {355, "Model Parameters"},
    {354, "Time-Frame Report"},
};

// Owners that end together with their table window.
bool OwnerEndsWithWindow(int ownerCode) {
    switch (ownerCode) {
    case 1:    // enter data
    case 7:    // data summary (standard)
    case 101:  // automated fitting with limits
    case 105:  // fit all discrete models
    case 107:  // automated fitting with defaults
        return true;
    default: return false;
    }
}

QString Padded(const QString& text, int leading, int trailing) {
    return QString(std::max(0, leading), QLatin1Char(' ')) + text + QString(std::max(0, trailing), QLatin1Char(' '));
}

} // namespace

QString CTableDlg::TemplateCaption(int templateId) {
    for (const Template& t : kTemplates)
        if (t.id == templateId) return QString::fromUtf8(t.caption);
    return {};
}

CTableDlg::CTableDlg() {
    m_grid = new GridCtrl(this);
    m_grid->setObjectName(QStringLiteral("1480"));

    auto makeButton = [this](const char* text, const char* id) {
        auto* b = new QPushButton(QString::fromLatin1(text), this);
        b->setObjectName(QString::fromLatin1(id));
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* copy = makeButton("Copy", "1706");
    QPushButton* print = makeButton("Print", "1588");
    QPushButton* help = makeButton("Help", "1587");
    QPushButton* done = makeButton("Done", "1820");

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* buttons = new QVBoxLayout(frame);
    for (QPushButton* b : {copy, print, help, done}) {
        b->setParent(frame);
        buttons->addWidget(b);
    }

    auto* side = new QVBoxLayout;
    side->addWidget(frame);
    side->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(side);

    connect(copy, &QPushButton::clicked, this, &CTableDlg::OnCopy);
    connect(print, &QPushButton::clicked, this, &CTableDlg::OnPrint);
    connect(help, &QPushButton::clicked, this, &CTableDlg::OnHelp);
    connect(done, &QPushButton::clicked, this, &CTableDlg::OnDone);
    resize(640, 420);
}

CTableDlg::~CTableDlg() = default;

int CTableDlg::Create(int templateId, QWidget* owner) {
    const QString caption = TemplateCaption(templateId);
    if (caption.isEmpty()) {
        MessageBoxText(owner, QStringLiteral("Error Creating Dialog"), MsgIcon::Information);
        return 0;
    }
    m_templateId = templateId;
    // A window of its own with a caption but no close box: Done closes it.
    setParent(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(false);
    setWindowTitle(caption);
    setProperty("templateId", templateId);
    OnInitDialog(AppProfile());
    show();
    return 1;
}

void CTableDlg::OnInitDialog(const Profile& profile) {
    m_preferenceStrings.clear();
    m_unitKinds.clear();
    m_unitValues.clear();
    m_valueKinds.clear();
    m_values.clear();
    m_strColumnKinds.clear();
    m_bSelectionCopy = 0;
    m_bFillPending = 1;
    m_bDestroyed = false;

    if (QWidget* owner = parentWidget()) {
        const QRect o = owner->frameGeometry();
        move(o.center() - QPoint(width() / 2, height() / 2));
    }

    m_grid->SetReadOnly(true);
    m_grid->SetBlockSelection(false);
    m_grid->SetBorder(false);
    m_grid->SetArrowPointer(true);

    if (m_nSpecId == 0) return;

    const std::string text = LoadString(StringId{m_nSpecId});
    LayoutDescriptor d;
    // A descriptor that cannot be read gives the window no preference texts,
    // as if it had none.
    if (!ParseLayoutDescriptor(text, d)) return;
    size_t pos = 0;
    for (int k = 0; k < 5 && pos != std::string::npos; ++k) {
        pos = text.find(';', pos);
        if (pos != std::string::npos) ++pos;
    }
    if (pos != std::string::npos) m_strColumnKinds = text.substr(pos);

    const StringId spec{m_nSpecId};
    const std::string set = PreferenceSetInUse(profile);
    LoadPreferenceStrings(profile, d.nS, m_preferenceStrings, d.FirstTextId(spec), set, d.prefix);
    if (d.nU > 0) LoadPreferenceUnits(profile, d.nU, m_unitKinds, m_unitValues, d.FirstUnitId(spec), set, d.prefix);
    if (d.nD > 0) LoadPreferenceValues(profile, d.nD, m_valueKinds, m_values, d.FirstValueId(spec), set, d.prefix);
}

// ------------------------------------------------------------ filling

void CTableDlg::SetRedraw(int on) { m_grid->SetRedraw(on != 0); }
void CTableDlg::SetRowCount(int n) { m_grid->SetRows(n); }
void CTableDlg::SetColumnCount(int n) { m_grid->SetCols(n); }

void CTableDlg::SetCellText(int row, int col, const QString& text, int leading, int trailing) {
    m_grid->SetCellText(row, col, Padded(text, leading, trailing));
}

void CTableDlg::SetCellText(int row, int col, const std::string& text, int leading, int trailing) {
    SetCellText(row, col, QStr(text), leading, trailing);
}

void CTableDlg::SetCellLiteral(int row, int col, const char* literal, int leading, int trailing) {
    SetCellText(row, col, QString::fromUtf8(literal ? literal : ""), leading, trailing);
}

void CTableDlg::SetCellResourceText(int row, int col, StringId id, int leading, int trailing) {
    SetCellText(row, col, LoadString(id), leading, trailing);
}

void CTableDlg::SetCellPreferenceText(int row, int col, int index, int leading, int trailing) {
    std::string s;
    GetPreferenceString(index, s);
    SetCellText(row, col, s, leading, trailing);
}

void CTableDlg::SetCellInteger(int row, int col, int value, int trailing) {
    std::string s;
    FormatInt(value, s);
    SetCellText(row, col, s, 0, trailing);
}

void CTableDlg::SetCellRounded(int row, int col, double x, int trailing) {
    if (std::isnan(x)) {
        SetCellText(row, col, QString(), 0, trailing);
        return;
    }
    // Beyond the int range the text is "infinity" either way.
    const double r = std::clamp(std::floor(x + 0.5), -2147483647.0, 2147483647.0);
    SetCellInteger(row, col, int(r), trailing);
}

void CTableDlg::SetCellReal(int row, int col, double value, int decimals, int width) {
    std::string s;
    FormatReal(value, s, decimals, width);
    SetCellText(row, col, s);
}

void CTableDlg::SetCellRealParts(int row, int col, double value) {
    std::string m, k, e;
    FormatRealParts(value, m, k, e);
    SetCellText(row, col, m);
    SetCellText(row, col + 1, k);
    SetCellText(row, col + 2, e);
}

void CTableDlg::SetCellHalfInteger(int row, int col, double x) {
    if (std::isnan(x)) return;
    const double whole = std::clamp(std::floor(x), -2147483647.0, 2147483647.0);
    SetCellInteger(row, col, int(whole), 0);
    if (std::floor(2 * x + 0.5) > 2 * whole) SetCellText(row, col + 1, QStringLiteral("\u00BD"));
}

void CTableDlg::EnableSelectionCopy() {
    m_bSelectionCopy = 1;
    // Block selection with the grid's own pointer; the results themselves stay
    // as computed (no cell editing).
    m_grid->SetBlockSelection(true);
    m_grid->SetArrowPointer(false);
}

void CTableDlg::SetLayoutHint(int, int, int) {}
void CTableDlg::FinishFill() {}

// ------------------------------------------------------------ preferences

void CTableDlg::GetPreferenceString(int index, std::string& out) const {
    out = index >= 0 && size_t(index) < m_preferenceStrings.size() ? m_preferenceStrings[size_t(index)]
                                                                   : std::string();
}

int CTableDlg::GetPreferenceUnit(int index) const {
    return index >= 1 && size_t(index) < m_unitValues.size() ? m_unitValues[size_t(index)] : 0;
}

double CTableDlg::GetPreferenceValue(int index) const {
    return index >= 1 && size_t(index) < m_values.size() ? m_values[size_t(index)] : 0.0;
}

void CTableDlg::LoadPreferenceStrings(const Profile& profile, int nS, std::vector<std::string>& strings,
                                      StringId firstDefault, const std::string& set, const std::string& prefix) {
    kv::LoadPreferenceStrings(profile, nS, strings, firstDefault, set, prefix);
}

void CTableDlg::LoadPreferenceUnits(const Profile& profile, int nU, std::vector<int>& kinds,
                                    std::vector<int>& values, StringId firstPair, const std::string& set,
                                    const std::string& prefix) {
    kv::LoadPreferenceUnits(profile, nU, kinds, values, firstPair, set, prefix);
}

void CTableDlg::LoadPreferenceValues(const Profile& profile, int nD, std::vector<int>& kinds,
                                     std::vector<double>& values, StringId firstPair, const std::string& set,
                                     const std::string& prefix) {
    kv::LoadPreferenceValues(profile, nD, kinds, values, firstPair, set, prefix);
}

// ------------------------------------------------------------ placeholders

void CTableDlg::FillPlaceholder(std::string& text, int n, const std::string& with) {
    std::string out;
    out.reserve(text.size() + with.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9') {
            size_t j = i + 1;
            long number = 0;
            while (j < text.size() && text[j] >= '0' && text[j] <= '9') {
                if (number < 1000000) number = number * 10 + (text[j] - '0');
                ++j;
            }
            // "%1" is not the start of "%12": the whole number must match.
            if (number == n)
                out += with;
            else
                out.append(text, i, j - i);
            i = j;
            continue;
        }
        out += text[i++];
    }
    text.swap(out);
}

void CTableDlg::FillPlaceholderReal(std::string& text, int n, double value) {
    FillPlaceholder(text, n, RealText(value, 0, 0));
}

void CTableDlg::FillPlaceholderInt(std::string& text, int n, int value) {
    std::string s;
    FormatIntegerWidth(value, s, 0);
    FillPlaceholder(text, n, s);
}

// ------------------------------------------------------------ buttons

void CTableDlg::OnCopy() {
    auto copyEntire = [this] {
        m_grid->SelectAll();
        m_grid->CopySelection();
        m_grid->ClearSelection();
    };
    if (!m_bSelectionCopy) {
        copyEntire();
        return;
    }
    const GridBlock sel = m_grid->Selection();
    CTableCopyDlg dlg(this);
    dlg.m_bEntireTable = (sel.row1 == 1 && sel.col1 == 1) ? 1 : 0;
    if (dlg.DoModal() != QDialog::Accepted) return;
    if (dlg.m_bEntireTable) {
        copyEntire();
    } else if (dlg.m_bTabDelimiters) {
        m_grid->CopySelection();
    } else {
        // Without tabs the block is copied as aligned columns of plain text.
        Ui().SetClipboardText(m_grid->BlockTextAligned(m_grid->Selection()));
    }
}

QPrinter& CTableDlg::Printer() {
    if (!m_printer) m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void CTableDlg::OnPrint() {
    QPrinter& printer = Printer();
    CTablePrintMarginsDlg dlg(this);
    const QSizeF page = printer.pageLayout().fullRect(QPageLayout::Inch).size();
    if (page.width() > 0 && page.height() > 0) {
        dlg.m_pageWidth = page.width();
        dlg.m_pageHeight = page.height();
    }
    if (dlg.DoModal() != QDialog::Accepted) return;
    m_grid->SetPrintMargins(InchesToTwips(dlg.m_left), InchesToTwips(dlg.m_top), InchesToTwips(dlg.m_right),
                            InchesToTwips(dlg.m_bottom));
    m_grid->SetPrintUsedAreaOnly(false);
    if (!Ui().ChoosePrinter(this, &printer)) return;
    const int pages = m_grid->Print(printer);
    if (pages == GridCtrl::kPrintNoRoom)
        MessageBoxId(this, 90200_sid, MsgIcon::Warning);
    else if (pages < 0)
        MessageBoxId(this, 90201_sid, MsgIcon::Warning);
}

void CTableDlg::OnHelp() { ShowHelpTopic(m_nHelpId); }

void CTableDlg::Dismiss() {
    m_preferenceStrings.clear();
    m_unitKinds.clear();
    m_unitValues.clear();
    m_valueKinds.clear();
    m_values.clear();
    if (OwnerEndsWithWindow(m_nOwnerCode))
        if (auto* owner = dynamic_cast<IResultWindowOwner*>(parentWidget())) {
            owner->OnResultWindowDone(this);
            return;
        }
    DestroyWindow();
}

void CTableDlg::DestroyWindow() {
    m_bDestroyed = true;
    hide();
    m_grid->SetRows(0);
}

void CTableDlg::reject() { Dismiss(); }

void CTableDlg::closeEvent(QCloseEvent* e) {
    e->ignore();
    Dismiss();
}

} // namespace kv
