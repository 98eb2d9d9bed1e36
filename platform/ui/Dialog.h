#pragma once
// Dialog windows.  A dialog is built in code with layouts; each control's
// objectName is its control id, so code and tests find it by number.  Buttons
// made with AddButton send their id as a command to the dialog (OK = 1 and
// Cancel = 2 call OnOK and OnCancel, as Enter and Escape do; Help = 1587
// calls OnHelp).  A modal run goes through the UI service, so tests answer it
// without a modal loop; a modeless dialog is shown by Create and hidden by
// DestroyWindow while its object lives on until its owner deletes it.

#include <QDialog>

#include <initializer_list>

#include "platform/ui/CmdTarget.h"

class QPushButton;
class QVBoxLayout;

namespace kv {

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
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
    // Initialises the dialog and shows it modeless over parent (nullptr: the
    // parent given at construction).  False when it cannot be shown.
    bool Create(QWidget* parent = nullptr);
    // Ends a modeless window: hidden, marked destroyed; the object remains.
    void DestroyWindow();
    // True between Create (or DoModal) and DestroyWindow.
    bool IsWindow() const { return m_bCreated && !m_bDestroyed; }

    void EndDialog(int result);
    void CenterWindow();

    // The control with id, or nullptr.
    template <typename T = QWidget>
    T* GetDlgItem(int id) const {
        return findChild<T*>(QString::number(id));
    }
    static void SetControlId(QWidget* control, int id);

    // Routes a command id as a button of the dialog would.
    bool SendDlgCommand(int id) { return OnCommand(id); }

    // The topic the Help button (IDHELP) opens.
    void SetHelpTopic(int topicId) { m_nHelpTopic = topicId; }
    int HelpTopic() const { return m_nHelpTopic; }

protected:
    // Called before each modal run and once before a modeless window first
    // shows; return value as the framework's (true: the default focus).
    virtual bool OnInitDialog();
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }
    virtual void OnHelp() { ShowHelpTopic(m_nHelpTopic); }

    // A push button with control id whose click sends id as a command.
    QPushButton* AddButton(int id, const QString& text);
    // The standard column of buttons beside a dialog's controls: IDOK "OK",
    // IDCANCEL "Cancel" and IDHELP "Help" in the order given, from the top;
    // OK is the default button.  The caller places the returned layout.
    QVBoxLayout* AddButtonColumn(std::initializer_list<int> ids);

    void accept() override { OnOK(); }
    void reject() override { OnCancel(); }
    void keyPressEvent(QKeyEvent* e) override;

private:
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
