/*
 * Implements four modal dialogs that edit the preference sets kept in a Profile. The general
 * dialog picks a chart or table layout and a set, can create a set or make one the default, and
 * opens the string, unit and colour dialogs for that pair. Each of those three reads its data when
 * it opens, works on its own copy and writes to the profile only when accepted. DoDataExchange
 * moves values between controls and members in both directions, so a handler must call
 * UpdateData(true) before it relies on a member that mirrors a control.
 */
#include "output/ui/PreferenceSetDlgs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/EngineContext.h"
#include "output/ui/ChartCtrl.h"
#include "output/ui/ChartDlg.h"
#include "output/ui/TableDlg.h"
#include "platform/HelpTopic.h"

namespace kv {

namespace {

// The "Color Use" labels, in the order of the colour entries.
QString RoleText(int entry) {
    // Entries 1 to 14 fall to the default case and carry their own number, so entry 3 reads "Model
    // #3".
    switch (entry) {
    case 0:
        return QStringLiteral("Sample");
    case 15:
        return QStringLiteral("Constant line(s) used with a Sample");
    case 16:
        return QStringLiteral("Constant line(s) used with Models");
    case 17:
        return QStringLiteral("Chart surround");
    default:
        return QStringLiteral("Model #%1").arg(entry);
    }
}

// Packs red into the lowest byte, then green, then blue: red 255, green 128, blue 0 gives 255 +
// 256 * 128 = 33023.
uint32_t RgbOf(const QColor& c) {
    return uint32_t(c.red()) + 256u * uint32_t(c.green()) + 65536u * uint32_t(c.blue());
}

} // namespace

// ============================================================ String Selections

CStringSelectionsDlg::CStringSelectionsDlg(Profile& profile, std::string set, std::string prefix,
                                           StringId firstDefault, int count, QWidget* parent)
    : CDialog(parent, IDD), m_profile(profile), m_set(std::move(set)), m_prefix(std::move(prefix)),
      m_firstDefault(firstDefault), m_nCount(count) {
    setWindowTitle(QStringLiteral("String Selections"));
    SetHelpTopic(HelpTopic::StringSelections);
    CDialogBuilder b(this);
    b.Label(QStringLiteral("Default string:"));
    b.List(IDC_LIST);
    b.Label(QStringLiteral("String that will be displayed:"));
    b.MultiLineEdit(IDC_TEXT);
    b.Buttons({{IDC_COPY, QStringLiteral("Copy")},
               {IDC_ACCEPT, QStringLiteral("Accept Change")},
               {IDCANCEL, QStringLiteral("Cancel Change")},
               IDHELP});
    OnCommandId(IDC_COPY, [this] { OnCopy(); });
    OnCommandId(IDC_ACCEPT, [this] { OnAccept(); });
    // Emitted for mouse and keyboard moves alike, and also when code changes the row, which is why
    // the methods below block the list's signals while they update it.
    connect(List(), &QListWidget::currentRowChanged, this, [this](int row) { Select(row); });
    setMinimumWidth(520);
}

QListWidget* CStringSelectionsDlg::List() const {
    return GetDlgItem<QListWidget>(IDC_LIST);
}
QPlainTextEdit* CStringSelectionsDlg::TextEdit() const {
    return GetDlgItem<QPlainTextEdit>(IDC_TEXT);
}

// The row is set before the base call, and -1 stands for an empty list. Signals are blocked so
// that filling the list does not run Select on a half-built state. False is returned because the
// focus has been set here.
bool CStringSelectionsDlg::OnInitDialog() {
    m_texts = ReadPreferenceTexts(m_profile, m_set, m_prefix, m_firstDefault, m_nCount);
    m_nCurrent = m_texts.empty() ? -1 : 0;
    const QSignalBlocker block(List());
    List()->clear();
    for (const PreferenceText& t : m_texts)
        List()->addItem(QStr(t.defaultText));
    CDialog::OnInitDialog();
    List()->setFocus();
    return false;
}

void CStringSelectionsDlg::DoDataExchange(CDataExchange& dx) {
    // The edit holds the text of the row shown so far: it is kept before the
    // list's new row is taken.
    const bool shown = m_nCurrent >= 0 && m_nCurrent < int(m_texts.size());
    // Stored texts keep their line breaks escaped. They are expanded for the edit and escaped
    // again on the way back, so m_texts holds the stored form throughout.
    QString text = shown ? QStr(ExpandTextEscapes(m_texts[size_t(m_nCurrent)].value)) : QString();
    dx.Text(IDC_TEXT, text);
    if (dx.m_bSaveAndValidate && shown) m_texts[size_t(m_nCurrent)].value = EscapeLineBreaks(StdStr(text));
    dx.ListIndex(IDC_LIST, m_nCurrent);
}

// Changes rows in two exchanges. Going from row 0 to row 2, the first saves the edit into
// m_texts[0] while m_nCurrent is still 0, and the second shows m_texts[2]. Assigning m_nCurrent
// before the first exchange would store the old row's text under the new row.
void CStringSelectionsDlg::Select(int row) {
    if (row < 0 || row >= int(m_texts.size()) || row == m_nCurrent) return;
    UpdateData(true);
    m_nCurrent = row;
    const QSignalBlocker block(List());
    UpdateData(false);
}

void CStringSelectionsDlg::OnCopy() {
    if (m_nCurrent < 0 || m_nCurrent >= int(m_texts.size())) return;
    // The default text, as it would come back had it been typed in.
    PreferenceText& t = m_texts[size_t(m_nCurrent)];
    // Only the copy in memory changes here; the profile is written by OnAccept. The update below
    // is limited to the text control, so the list and its selection are not touched.
    t.value = EscapeLineBreaks(ExpandTextEscapes(t.defaultText));
    UpdateData(false, {IDC_TEXT});
}

// The exchange first collects the text of the row still on show, which no row change has saved
// yet. Then the texts of all rows are written together.
void CStringSelectionsDlg::OnAccept() {
    UpdateData(true);
    WritePreferenceTexts(m_profile, m_set, m_prefix, m_texts);
    EndDialog(IDOK);
}

// The default OK action, such as Enter, only returns to the list instead of closing. Changes are
// kept through OnAccept alone.
void CStringSelectionsDlg::OnOK() {
    List()->setFocus();
}

// ============================================================ Unit Selections

CUnitSelectionsDlg::CUnitSelectionsDlg(Profile& profile, std::string set, UnitChoiceEdit edit,
                                       QWidget* parent)
    : CDialog(parent, IDD), m_profile(profile), m_set(std::move(set)), m_edit(std::move(edit)) {
    setWindowTitle(QStringLiteral("Unit Selections"));
    SetHelpTopic(HelpTopic::UnitSelections);
    CDialogBuilder b(this);
    b.Edit(IDC_DEFAULT, QStringLiteral("Default:"))->setReadOnly(true);
    b.Label(QStr(LoadString(m_edit.titleId)), IDC_TITLE);
    b.List(IDC_LIST);
    b.Buttons(
        {{IDC_ACCEPT, QStringLiteral("Accept Change")}, {IDCANCEL, QStringLiteral("Cancel Change")}, IDHELP});
    OnCommandId(IDC_ACCEPT, [this] { OnAccept(); });
    setMinimumWidth(440);
}

QListWidget* CUnitSelectionsDlg::List() const {
    return GetDlgItem<QListWidget>(IDC_LIST);
}

bool CUnitSelectionsDlg::OnInitDialog() {
    List()->clear();
    for (const std::string& c : m_edit.choices)
        List()->addItem(QStr(c));
    m_nChoice = m_edit.current;
    const size_t def = size_t(m_edit.defaultChoice);
    // A negative default index turns into a huge size_t and fails the range test just like one
    // past the end, so both leave the default field empty.
    m_strDefault = def < m_edit.choices.size() ? QStr(m_edit.choices[def]) : QString();
    CDialog::OnInitDialog();
    List()->setFocus();
    return false;
}

void CUnitSelectionsDlg::DoDataExchange(CDataExchange& dx) {
    dx.Text(IDC_DEFAULT, m_strDefault);
    dx.ListIndex(IDC_LIST, m_nChoice);
}

void CUnitSelectionsDlg::OnAccept() {
    UpdateData(true);
    // With no row selected the index is negative: nothing is written, yet the dialog still closes
    // with IDOK.
    if (m_nChoice >= 0) WriteUnitChoice(m_profile, m_set, m_edit, m_nChoice);
    EndDialog(IDOK);
}

// ============================================================ Color Selections

CColorSelectionsDlg::CColorSelectionsDlg(Profile& profile, std::string set, QWidget* parent)
    : CDialog(parent, IDD), m_profile(profile), m_set(std::move(set)) {
    setWindowTitle(QStringLiteral("Color Selections "));
    SetHelpTopic(HelpTopic::ColorSelections);
    CDialogBuilder b(this);
    b.BeginGroup(0, QStringLiteral("Color Use"));
    b.BeginRow();
    // The first column takes entries 0 to 8 and the second 9 to 17. The control ids run on without
    // a gap across both, which lets the exchange treat them as one radio group starting at
    // IDC_ROLE_FIRST.
    for (int column = 0; column < 2; ++column) {
        b.BeginGroup(0, QString());
        for (int e = column * 9; e < column * 9 + 9; ++e)
            b.Radio(IDC_ROLE_FIRST + e, RoleText(e));
        b.End();
    }
    b.End();
    b.Button(IDC_CHANGE, QStringLiteral("Change Color"));
    b.End();
    b.BeginGroup(0, QStringLiteral("Chart-Format Option"));
    b.Check(IDC_AXES_BOX, QStringLiteral("Draw axes box for 2D plots"));
    b.End();
    b.Buttons({{IDC_HELP, QStringLiteral("Help")}, IDCANCEL, IDOK});
    // The two columns are one choice: a role checked in one clears the other's.
    auto* roles = new QButtonGroup(this);
    // The button ids equal the colour entries, the same numbering that m_nRole and m_edit.colors
    // use.
    for (int e = 0; e < kChartColorCount; ++e)
        roles->addButton(Role(e), e);
    OnCommandId(IDC_HELP, [] { ShowHelpTopic(HelpTopic::ColorSelections); });
    OnCommandId(IDC_CHANGE, [this] { OnChangeColor(); });
}

// Draws the entry's current colour as an icon with a black frame. It must be called again after a
// colour changes, since the icon is a finished picture and does not follow m_edit.
void CColorSelectionsDlg::ShowSwatch(int entry) {
    QPixmap swatch(14, 14);
    swatch.fill(ChartColor(m_edit.colors[size_t(entry)]));
    {
        // The inner block ends the painter before the pixmap goes into the icon; a pixmap should
        // not be copied while it is still being painted.
        QPainter p(&swatch);
        p.setPen(Qt::black);
        // With a one-pixel pen a rectangle covers one pixel more than its width and height, so 13
        // frames the full 14 by 14 swatch.
        p.drawRect(0, 0, 13, 13);
    }
    Role(entry)->setIcon(QIcon(swatch));
}

bool CColorSelectionsDlg::OnInitDialog() {
    // All changes are made in this copy until OnOK writes it back, so cancelling drops them.
    m_edit = ReadColorSetEdit(m_profile, m_set);
    m_nRole = 0;
    CDialog::OnInitDialog();
    for (int e = 0; e < kChartColorCount; ++e)
        ShowSwatch(e);
    return true;
}

void CColorSelectionsDlg::DoDataExchange(CDataExchange& dx) {
    dx.Radio(IDC_ROLE_FIRST, m_nRole);
    // Only "Draw axes box" is offered of the set's flags.
    int box = m_edit.flags[2] == 1 ? 1 : 0;
    // Only a flag of 1 checks the box. Any other value shows it clear and becomes 0 at the next
    // save.
    dx.Check(IDC_AXES_BOX, box);
    if (dx.m_bSaveAndValidate) m_edit.flags[2] = box;
}

void CColorSelectionsDlg::OnChangeColor() {
    // Fetches the checked role into m_nRole, which does not follow the radio buttons by itself.
    UpdateData(true);
    const int entry = m_nRole;
    if (entry < 0 || entry >= kChartColorCount) return;
    QColorDialog chooser(ChartColor(m_edit.colors[size_t(entry)]), this);
    chooser.setWindowTitle(RoleText(entry));
    // A cancelled chooser leaves both the colour and its swatch as they were.
    if (Ui().RunModal(&chooser) != IDOK) return;
    const QColor c = chooser.currentColor();
    if (!c.isValid()) return;
    m_edit.colors[size_t(entry)] = RgbOf(c);
    ShowSwatch(entry);
}

void CColorSelectionsDlg::OnOK() {
    UpdateData(true);
    // Writes the whole edited set at once, the colours together with the flags.
    WriteColorSetEdit(m_profile, m_set, m_edit);
    EndDialog(IDOK);
}

// ============================================================ General Styles

CGeneralStylesDlg::CGeneralStylesDlg(QWidget* parent, Profile* profile)
    : CDialog(parent, IDD), m_profile(profile ? *profile : AppProfile()) {
    setWindowTitle(QStringLiteral("General Styles of Charts and Tables"));
    SetHelpTopic(HelpTopic::GeneralStyles);
    CDialogBuilder b(this);
    b.Combo(IDC_LAYOUT, {}, QStringLiteral("Chart or table:"));
    b.BeginGroup(0, QStringLiteral("Preference Set"));
    b.Combo(IDC_SET, {}, QStringLiteral("Set to Edit:"));
    b.BeginRow();
    b.Edit(IDC_IN_USE, QStringLiteral("Default Set:"))->setReadOnly(true);
    b.Button(IDC_MAKE_DEFAULT, QStringLiteral("Make Default"));
    b.End();
    b.BeginRow();
    b.Button(IDC_CREATE, QStringLiteral("Create New:"));
    b.Edit(IDC_NEW_NAME);
    b.End();
    b.Label(QString(), IDC_CREATED);
    b.End();
    b.BeginGroup(0, QStringLiteral("Check/Change"));
    b.BeginRow();
    b.Button(IDC_STRINGS, QStringLiteral("Strings ..."));
    b.Button(IDC_UNITS, QStringLiteral("Units ..."));
    b.Button(IDC_COLORS, QStringLiteral("Colors ..."));
    b.End();
    b.End();
    b.Buttons({IDOK, IDHELP});

    OnCommandId(IDC_MAKE_DEFAULT, [this] { OnMakeDefault(); });
    OnCommandId(IDC_CREATE, [this] { OnCreateNew(); });
    OnCommandId(IDC_STRINGS, [this] { OnStrings(); });
    OnCommandId(IDC_UNITS, [this] { OnUnits(); });
    OnCommandId(IDC_COLORS, [this] { OnColors(); });
    // This also fires when code changes the selection. OnInitDialog blocks it, while
    // OnNameEditDone relies on it after adding a set.
    connect(SetCombo(), &QComboBox::currentIndexChanged, this, [this] { OnSetChanged(); });
    connect(LayoutCombo(), &QComboBox::currentIndexChanged, this, [this](int i) {
        m_nLayout = i;
        UseLayout(i);
    });
    // The filter sees the name edit lose focus or receive Enter, the two ways besides OK in which
    // a new name is completed.
    NewName()->installEventFilter(this);
    // Create New keeps the focus where it was put, not on itself.
    Button(IDC_CREATE)->setFocusPolicy(Qt::NoFocus);
}

QComboBox* CGeneralStylesDlg::SetCombo() const {
    return GetDlgItem<QComboBox>(IDC_SET);
}
QComboBox* CGeneralStylesDlg::LayoutCombo() const {
    return GetDlgItem<QComboBox>(IDC_LAYOUT);
}
QLineEdit* CGeneralStylesDlg::NewName() const {
    return GetDlgItem<QLineEdit>(IDC_NEW_NAME);
}
QPushButton* CGeneralStylesDlg::Button(int id) const {
    return GetDlgItem<QPushButton>(id);
}

// The window caption, followed by the place in parentheses if the layout has one, which tells
// apart layouts that share a caption.
QString LayoutWindowName(const EditableLayout& layout) {
    QString name = layout.chart ? CChartDlg::TemplateCaption(layout.windowTemplate)
                                : CTableDlg::TemplateCaption(layout.windowTemplate);
    if (!layout.place.empty()) name += QStringLiteral(" (") + QStr(layout.place) + QLatin1Char(')');
    return name;
}

// Copies what the sub-dialogs need from the chosen layout: its id, the string and unit counts and
// the prefix. A button is enabled only if the layout has something of that kind; colours are
// offered for charts alone. An index outside the list, such as -1 from an empty combo, changes
// nothing.
void CGeneralStylesDlg::UseLayout(int index) {
    if (index < 0 || index >= int(m_layouts.size())) return;
    const EditableLayout& l = m_layouts[size_t(index)];
    m_nSpecId = l.id.value;
    m_nStrings = l.descriptor.nS;
    m_nUnits = l.descriptor.nU;
    m_bColors = l.chart ? 1 : 0;
    m_strPrefix = l.descriptor.prefix;
    Button(IDC_STRINGS)->setEnabled(m_nStrings > 0);
    Button(IDC_UNITS)->setEnabled(m_nUnits > 0);
    Button(IDC_COLORS)->setEnabled(m_bColors != 0);
}

bool CGeneralStylesDlg::OnInitDialog() {
    // The layout: the creator's, or the first of the program's layouts.
    const bool choose = m_nSpecId == 0;
    m_layouts.clear();
    {
        // Blocked because the first item added would select itself and run UseLayout before the
        // dialog's state is set up.
        const QSignalBlocker block(LayoutCombo());
        LayoutCombo()->clear();
        if (choose) {
            m_layouts = EditableLayouts();
            for (const EditableLayout& l : m_layouts)
                LayoutCombo()->addItem(LayoutWindowName(l));
        }
    }
    LayoutCombo()->setVisible(choose);
    // The caption of the combo is a separate label, found through its buddy link, and has to be
    // hidden along with it.
    for (QLabel* label : findChildren<QLabel*>())
        if (label->buddy() == LayoutCombo()) label->setVisible(choose);
    // When the creator has named the layout, UseLayout is not called, and the counts and colour
    // flag the creator set decide here. When the user chooses, UseLayout(0) sets the buttons again
    // below.
    Button(IDC_STRINGS)->setEnabled(m_nStrings > 0);
    Button(IDC_UNITS)->setEnabled(m_nUnits > 0);
    Button(IDC_COLORS)->setEnabled(m_bColors != 0);
    m_nLayout = -1;
    if (choose) {
        m_strPrefix.clear();
        if (!m_layouts.empty()) {
            m_nLayout = 0;
            UseLayout(0);
        }
    } else {
        LayoutDescriptor d;
        // A layout text that cannot be parsed gives an empty prefix.
        m_strPrefix = ParseLayoutDescriptor(LoadString(StringId{m_nSpecId}), d) ? d.prefix : std::string();
    }
    m_strNewName.clear();
    NewName()->setEnabled(false);

    m_choices = PreferenceSetChoices(m_profile);
    const std::string inUse = PreferenceSetInUse(m_profile);
    // Index 0 stands in when no choice matches the set in use. The lookup below needs at least one
    // entry in m_choices.
    int at = 0;
    for (size_t i = 0; i < m_choices.size(); ++i)
        if (SameSetName(m_choices[i], inUse)) at = int(i);
    m_nSet = at;
    m_strSet = m_choices[size_t(at)];
    m_strInUse = m_strSet;
    {
        // The block lasts through the base call, so neither filling the combo nor setting its
        // first selection runs OnSetChanged.
        const QSignalBlocker block(SetCombo());
        SetCombo()->clear();
        for (const std::string& c : m_choices)
            SetCombo()->addItem(QStr(c));
        CDialog::OnInitDialog();
    }
    // The set in use is the one selected at the start, so there is nothing to make default yet.
    Button(IDC_MAKE_DEFAULT)->setEnabled(false);
    m_bNewName = 0;
    SetCombo()->setFocus();
    return false;
}

// The combo yields only an index, and m_strSet is derived from it when saving. No valid selection
// gives an empty name.
void CGeneralStylesDlg::DoDataExchange(CDataExchange& dx) {
    dx.ComboIndex(IDC_LAYOUT, m_nLayout);
    dx.ComboIndex(IDC_SET, m_nSet);
    if (dx.m_bSaveAndValidate)
        m_strSet = m_nSet >= 0 && m_nSet < int(m_choices.size()) ? m_choices[size_t(m_nSet)] : std::string();
    dx.Text(IDC_IN_USE, m_strInUse);
    dx.Text(IDC_NEW_NAME, m_strNewName);
}

void CGeneralStylesDlg::OnSetChanged() {
    // Only the set is read, so a name still being typed stays out of m_strNewName.
    UpdateData(true, {IDC_SET});
    Button(IDC_MAKE_DEFAULT)->setEnabled(!SameSetName(m_strSet, m_strInUse));
}

void CGeneralStylesDlg::OnMakeDefault() {
    WritePreferenceSetInUse(m_profile, m_strSet);
    m_strInUse = m_strSet;
    UpdateData(false, {IDC_IN_USE});
    Button(IDC_MAKE_DEFAULT)->setEnabled(false);
    SetCombo()->setFocus();
}

// Raises m_bNewName, which marks a name as being entered. Without it OnNameEditDone returns at
// once, so merely leaving the edit does nothing.
void CGeneralStylesDlg::OnCreateNew() {
    GetDlgItem<QLabel>(IDC_CREATED)->clear();
    m_bNewName = 1;
    NewName()->setEnabled(true);
    NewName()->setFocus();
}

// Completes a new name, whether reached by leaving the edit, by Enter or by OK. The flag is
// lowered first because the message boxes and focus changes below can make the edit lose focus and
// call this again; the second call then returns at once.
void CGeneralStylesDlg::OnNameEditDone() {
    if (!m_bNewName) return;
    m_bNewName = 0;
    UpdateData(true);
    const std::string name = TrimmedSetName(m_strNewName);
    switch (CheckNewSetName(name, m_choices)) {
    case SetNameCheck::Empty:
        MessageBoxId(this, 306_sid, MsgIcon::Warning);
        break;
    case SetNameCheck::Duplicate:
        MessageBoxId(this, 307_sid, MsgIcon::Warning);
        break;
    case SetNameCheck::Unusable:
        MessageBoxId(this, 90640_sid, MsgIcon::Warning);
        break;
    case SetNameCheck::Ok: {
        // The name must be in m_choices before the exchange below, because OnSetChanged looks up
        // the selected index there.
        m_choices.push_back(name);
        SetCombo()->addItem(QStr(name));
        // The new set is the last one: with three sets before, its index is 3. The same index is
        // passed on when the name is written.
        m_nSet = int(m_choices.size()) - 1;
        m_strSet = name;
        m_strNewName.clear();
        UpdateData(false, {IDC_SET, IDC_NEW_NAME}); // selects it (OnSetChanged)
        NewName()->setEnabled(false);
        GetStatusTextSink().SetStatusText(56021_sid);
        WritePreferenceSetName(m_profile, m_nSet, name);
        GetStatusTextSink().ClearStatusText();
        GetDlgItem<QLabel>(IDC_CREATED)
            ->setText(
                QStringLiteral("Preference set \"%1\" created; it is now the set to edit.").arg(QStr(name)));
        break;
    }
    }
    SetCombo()->setFocus();
}

bool CGeneralStylesDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == NewName() && event->type() == QEvent::FocusOut) OnNameEditDone();
    // Enter in the name creates the set and says so; the dialog stays open
    // (OK still completes a name and closes).
    if (watched == NewName() && event->type() == QEvent::KeyPress && m_bNewName) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OnNameEditDone();
            // Enter is consumed here, so it does not travel on to the dialog's default button.
            return true;
        }
    }
    return CDialog::eventFilter(watched, event);
}

void CGeneralStylesDlg::OnOK() {
    // A name still being entered is completed first, as leaving its edit would.
    if (m_bNewName) OnNameEditDone();
    EndDialog(IDOK);
}

void CGeneralStylesDlg::OnCancel() {
    // Lowered before closing, so the focus loss that closing may cause does not create a set from
    // an abandoned name.
    m_bNewName = 0;
    EndDialog(IDCANCEL);
}

// Returns true when editing is refused, which is the case for the first set in the list or one
// with the default set's name. The exchange also refreshes m_strSet, which the three callers use
// right afterwards.
bool CGeneralStylesDlg::RefuseDefault() {
    UpdateData(true);
    if (m_nSet > 0 && !IsDefaultSet(m_strSet)) return false;
    MessageBoxId(this, 305_sid, MsgIcon::Information);
    return true;
}

void CGeneralStylesDlg::OnStrings() {
    if (RefuseDefault()) return;
    // The default strings follow the layout's own id directly: for a layout with id 100, the first
    // is 101.
    CStringSelectionsDlg dlg(m_profile, m_strSet, m_strPrefix, StringId{m_nSpecId} + 1, m_nStrings, this);
    dlg.DoModal();
}

void CGeneralStylesDlg::OnUnits() {
    if (RefuseDefault()) return;
    UnitChoiceEdit edit;
    // If no unit choice can be read, the dialog is not opened.
    if (!ReadUnitChoice(m_profile, m_strSet, m_strPrefix, StringId{m_nSpecId}, m_nStrings, edit)) return;
    CUnitSelectionsDlg dlg(m_profile, m_strSet, std::move(edit), this);
    dlg.DoModal();
}

void CGeneralStylesDlg::OnColors() {
    if (RefuseDefault()) return;
    // Takes no layout prefix, unlike strings and units: the colours belong to the set as a whole.
    CColorSelectionsDlg dlg(m_profile, m_strSet, this);
    dlg.DoModal();
}

} // namespace kv
