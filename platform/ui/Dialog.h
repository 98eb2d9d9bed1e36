#pragma once
// Dialog windows.  A dialog is built in code with layouts; each control's
// objectName is its control id, so code and tests find it by number.  Buttons
// made with AddButton send their id as a command to the dialog (OK = 1 and
// Cancel = 2 call OnOK and OnCancel, as Enter and Escape do; Help = 1587
// calls OnHelp).  A modal run goes through the UI service, so tests answer it
// without a modal loop, and ends with IDOK or IDCANCEL (or a code of the
// dialog's own) in the program and in tests alike; a modeless dialog is shown
// by Create and hidden by DestroyWindow while its object lives on until its
// owner deletes it.
//
// Members and controls meet in DoDataExchange (platform/ui/DataExchange.h):
// CDialog::OnInitDialog moves the members into the controls, OnOK moves them
// back and ends the dialog only when every value passed its checks.  The
// dialog kit (platform/ui/DialogKit.h) shows how a dialog is written.

#include <QDialog>

#include <vector>

#include <initializer_list>

#include "platform/ui/CmdTarget.h"
#include "platform/ui/UiServices.h"

class QPushButton;
class QVBoxLayout;

namespace kv {

class CDataExchange;
class CDialogBuilder;

// IDOK and IDCANCEL come with the UI service (platform/ui/UiServices.h).
// The Help button has this control id in every window of the program.
constexpr int IDHELP = 1587;

// Opens a help topic by its context id under the wait cursor.  Every Help
// button and help command goes through here.
void ShowHelpTopic(int topicId);

class CDialog : public QDialog, public CCmdTarget {
    Q_OBJECT
public:
    explicit CDialog(QWidget* parent = nullptr, int templateId = 0);
    ~CDialog() override;

    int TemplateId() const { return m_nTemplateId; }

    // Initialises the dialog (on every run, so a dialog run again starts from
    // its members) and runs it modally through the UI service; returns the
    // code given to EndDialog (IDOK, IDCANCEL, ...).
    int DoModal();
    // Initialises the dialog (unless it is already shown) and shows it
    // modeless over parent (nullptr: the parent given at construction).
    // False when it cannot be shown.
    bool Create(QWidget* parent = nullptr);
    // Ends a modeless window: hidden, marked destroyed; the object remains.
    virtual void DestroyWindow();
    // True between Create (or DoModal) and DestroyWindow.
    bool IsWindow() const { return m_bCreated && !m_bDestroyed; }
    // True once DestroyWindow ended the window (or a modal run ended).
    bool IsDestroyed() const { return m_bDestroyed; }

    // Ends the dialog with result (a modal run returns it).  Goes through
    // QDialog::done, so a class that must act whenever it ends overrides done.
    void EndDialog(int result);

    // Moves the members into the controls (save false) or the controls' values
    // into the members after checking them (save true).  False when a value
    // was refused: its message was shown and its control has the focus.
    bool UpdateData(bool save = true);
    // The same for the controls named only (a radio group by its first
    // button): a handler that changed a few members shows just their
    // controls, so that what the user typed elsewhere stays as typed and is
    // checked at Apply or OK as usual.
    bool UpdateData(bool save, std::vector<int> only);
    void CenterWindow();
    // Asks for the activation back after a window of the dialog's own (a
    // message box) closed: the window system may hand it to no window at
    // all, and the keys typed next would go nowhere until a click.
    void TakeActivationBack();

    // The control with id, or nullptr.
    template <typename T = QWidget> T* GetDlgItem(int id) const { return findChild<T*>(QString::number(id)); }
    static void SetControlId(QWidget* control, int id);

    // Routes a command id as a button of the dialog would.
    bool SendDlgCommand(int id) { return OnCommand(id); }

    // The topic the Help button (IDHELP) opens.
    void SetHelpTopic(int topicId) { m_nHelpTopic = topicId; }
    int HelpTopic() const { return m_nHelpTopic; }

protected:
    // Called before each modal run and once before a modeless window first
    // shows; return value as the framework's (true: the default focus).  The
    // base moves the members into the controls (UpdateData(false)); a dialog
    // calls it first and then adjusts what depends on the values.
    virtual bool OnInitDialog();
    // Binds members to controls, in both directions (see DataExchange.h).
    virtual void DoDataExchange(CDataExchange& dx);
    // Takes the values back (UpdateData) and ends with IDOK when they passed.
    virtual void OnOK();
    virtual void OnCancel() { EndDialog(IDCANCEL); }
    virtual void OnHelp() { ShowHelpTopic(m_nHelpTopic); }
    // F1 and Shift+F1: the dialog's page (its Help button's, else its
    // topic, else the help's contents).
    void OnHelpKey();

    // A push button with control id whose click sends id as a command.
    QPushButton* AddButton(int id, const QString& text);
    // The standard column of buttons beside a dialog's controls: IDOK "OK",
    // IDCANCEL "Cancel" and IDHELP "Help" in the order given, from the top;
    // OK is the default button.  The caller places the returned layout.
    QVBoxLayout* AddButtonColumn(std::initializer_list<int> ids);

    void SetTemplateId(int templateId) { m_nTemplateId = templateId; }

    void accept() override { OnOK(); }
    void reject() override { OnCancel(); }
    void keyPressEvent(QKeyEvent* e) override;

    // A dialog shown takes the keyboard, asked for until it has it
    // (ReturnKeyboard): a window manager may leave the keyboard with the
    // window under the pointer as the dialog maps, or with none.  One shown
    // without activating, or whose class says no here, leaves it where it is,
    // and so does every window shown while the keyboard is at another
    // program's window (the window manager is told not to give it one).
    virtual bool TakesKeyboardWhenShown() const { return true; }
    // The room (frame included) a dialog of its own keeps free beside itself
    // as it first shows, for the windows it opens there (LeaveRoomBeside in
    // platform/ui/WindowPlacement.h): a dialog with a Help button keeps room
    // for its help; 0 for none.
    virtual int RoomBeside() const;
    void showEvent(QShowEvent* e) override;

private:
    friend class CDialogBuilder;
    void InitOnce();

    int m_nTemplateId;
    int m_nHelpTopic = 0;
    bool m_bInitialised = false;
    bool m_bCreated = false;
    bool m_bDestroyed = false;
};

// Shows the wait cursor for its lifetime.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};

} // namespace kv
