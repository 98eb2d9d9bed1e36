#pragma once
// Dialog windows.  A dialog is built in code with layouts; each control's
// objectName is its control id, so code and tests find it by number.  Buttons
// made with AddButton send their id as a command to the dialog (OK = 1 and
// Cancel = 2 call OnOK and OnCancel, as Enter and Escape do).  A modal run
// goes through the UI service, so tests answer it without a modal loop; a
// modeless dialog is shown by Create and hidden by DestroyWindow while its
// object lives on until its owner deletes it.

#include <QDialog>

#include "platform/ui/CmdTarget.h"

class QPushButton;

namespace kv {

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

class CDialog : public QDialog, public CCmdTarget {
    Q_OBJECT
public:
    explicit CDialog(QWidget* parent = nullptr, int templateId = 0);
    ~CDialog() override;

    int TemplateId() const { return m_nTemplateId; }

    // Initialises the dialog and runs it modally through the UI service;
    // returns the code given to EndDialog (IDOK, IDCANCEL, ...).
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

protected:
    // Called once before the window first shows; return value as the
    // framework's (true: the default focus).
    virtual bool OnInitDialog();
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }

    // A push button with control id whose click sends id as a command.
    QPushButton* AddButton(int id, const QString& text);

    void accept() override { OnOK(); }
    void reject() override { OnCancel(); }
    void keyPressEvent(QKeyEvent* e) override;

private:
    void InitOnce();

    int m_nTemplateId;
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
