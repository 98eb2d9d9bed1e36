#pragma once
// The preference-set editor: the main dialog creates sets, chooses the set
// in use and opens the editors of one layout's texts, its unit choice and a
// set's chart colours.  Everything is written at once into the profile
// through output/PreferenceEditor.h; the set "Default" is never written.
//
// The creator names the layout (descriptor id, counts of texts and units,
// whether colours apply); a dialog created without one offers every layout
// of the program in a list of its own.

#include <QColor>
#include <QRadioButton>

#include <string>
#include <vector>

#include "output/PreferenceEditor.h"
#include "platform/ui/DialogKit.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace kv {

class CStringSelectionsDlg : public CDialog {
    Q_OBJECT
public:
    enum : int {
        IDD = 348,
        IDC_LIST = 1504,   // the default texts
        IDC_TEXT = 1489,   // the text that will be displayed
        IDC_COPY = 1183,   // the default into the edit
        IDC_ACCEPT = 1503, // write and close
    };
    CStringSelectionsDlg(Profile& profile, std::string set, std::string prefix, StringId firstDefault,
                         int count, QWidget* parent = nullptr);

    bool OnInitDialog() override;
    const std::vector<PreferenceText>& Texts() const { return m_texts; }
    int Current() const { return m_nCurrent; }
    void Select(int row);
    void OnCopy();
    void OnAccept();
    QListWidget* List() const;
    QPlainTextEdit* TextEdit() const;

protected:
    // Enter moves to the list; the dialog stays open.
    void OnOK() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    Profile& m_profile;
    std::string m_set, m_prefix;
    StringId m_firstDefault;
    int m_nCount;
    std::vector<PreferenceText> m_texts;
    int m_nCurrent = -1;
};

class CUnitSelectionsDlg : public CDialog {
    Q_OBJECT
public:
    enum : int {
        IDD = 362,
        IDC_DEFAULT = 1507, // read-only: the default choice
        IDC_TITLE = 1505,   // the list's title
        IDC_LIST = 1504,
        IDC_ACCEPT = 1503,
    };
    CUnitSelectionsDlg(Profile& profile, std::string set, UnitChoiceEdit edit, QWidget* parent = nullptr);

    bool OnInitDialog() override;
    void OnAccept();
    QListWidget* List() const;

protected:
    void OnOK() override {} // Enter does nothing
    void DoDataExchange(CDataExchange& dx) override;

private:
    Profile& m_profile;
    std::string m_set;
    UnitChoiceEdit m_edit;
    int m_nChoice = -1;   // the list's row
    QString m_strDefault; // the default choice, as shown
};

class CColorSelectionsDlg : public CDialog {
    Q_OBJECT
public:
    enum : int {
        IDD = 415,
        IDC_CHANGE = 1557,   // a colour chooser for the checked role
        IDC_AXES_BOX = 1571, // "Draw axes box for 2D plots"
        IDC_HELP = 1589,
        IDC_ROLE_FIRST = 1620, // the 18 roles' radio buttons: 1620 ... 1637
    };
    CColorSelectionsDlg(Profile& profile, std::string set, QWidget* parent = nullptr);

    bool OnInitDialog() override;
    void OnChangeColor();
    const ColorSetEdit& Edit() const { return m_edit; }
    QRadioButton* Role(int entry) const { return GetDlgItem<QRadioButton>(IDC_ROLE_FIRST + entry); }

protected:
    void OnOK() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    void ShowSwatch(int entry);
    Profile& m_profile;
    std::string m_set;
    ColorSetEdit m_edit;
    int m_nRole = 0; // the checked role's colour entry
};

// The name a layout goes by in the editor's list: the caption of the window
// that shows it, with the place in parentheses where windows of several
// places carry that caption ("Percentile Table (Task-Time Model)").
QString LayoutWindowName(const EditableLayout& layout);

class CGeneralStylesDlg : public CDialog {
    Q_OBJECT
public:
    enum : int {
        IDD = 360,
        IDC_LAYOUT = 1496, // the layout to edit, when the creator named none
        IDC_SET = 1490,    // "Set to Edit:"
        IDC_IN_USE = 1503, // "Default Set:" (read-only)
        IDC_MAKE_DEFAULT = 1500,
        IDC_CREATE = 1411, // "Create New:"
        IDC_NEW_NAME = 1502,
        IDC_CREATED = 1412, // says which set was created last
        IDC_STRINGS = 1493,
        IDC_UNITS = 1494,
        IDC_COLORS = 1495,
    };
    // profile: the profile to edit (the application's when nullptr).
    explicit CGeneralStylesDlg(QWidget* parent = nullptr, Profile* profile = nullptr);

    // Set by the creator before the run; 0 = offer every layout.
    int m_nSpecId = 0;
    int m_nStrings = 0;
    int m_nUnits = 0;
    int m_bColors = 0;

    bool OnInitDialog() override;

    // The commands (also reached by the buttons).
    void OnSetChanged();
    void OnMakeDefault();
    void OnCreateNew();
    // The new name's edit lost the focus: checks and writes the name.
    void OnNameEditDone();
    void OnStrings();
    void OnUnits();
    void OnColors();

    std::string SelectedSet() const { return m_strSet; }
    std::string Prefix() const { return m_strPrefix; }
    QComboBox* SetCombo() const;
    QComboBox* LayoutCombo() const;
    QLineEdit* NewName() const;
    QPushButton* Button(int id) const;

protected:
    void OnOK() override;
    // Escape: a name still being typed is dropped, not written.
    void OnCancel() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    void UseLayout(int index);
    bool RefuseDefault();

    Profile& m_profile;
    std::vector<EditableLayout> m_layouts; // when the creator named no layout
    std::string m_strPrefix;
    std::vector<std::string> m_choices; // the set list's names, in its order
    std::string m_strSet;
    std::string m_strInUse;   // the set in use, as shown
    std::string m_strNewName; // the name being entered
    int m_nSet = 0;
    int m_nLayout = -1; // the layout combo's row, when the creator named no layout
    int m_bNewName = 0;
};

} // namespace kv
