#pragma once
// Result windows and the options dialogs that own them.
//
// A result window (the table window, the chart window) is a modeless window
// of its own with a caption and no close box, created by an options dialog
// (its owner) as a Qt child, so that it closes with it.  It shows its content
// beside a framed column of buttons: Copy, Print, Help and Done (a window
// offers those it has).  Done, Escape and Enter dismiss it: the window is
// hidden for good and lets go of its content; the object stays until its
// owner deletes it.  Some owners end together with their window: the window
// then tells the owner (IResultWindowOwner::OnResultWindowDone), which
// destroys the window and ends itself.
//
// An options dialog (COptionsDlg) keeps every result window it opened, the
// newest first in its own member as a rule, and closes them all when it
// closes itself, whichever way it closes.

#include <QMargins>
#include <QPointer>
#include <QString>

#include <initializer_list>
#include <vector>

#include "platform/ui/Dialog.h"

class QFrame;
class QVBoxLayout;

namespace kv {

class CResultWindow;

// The control ids of a result window's buttons (Help is IDHELP).
constexpr int IDC_RESULT_COPY = 1706;
constexpr int IDC_RESULT_PRINT = 1588;
constexpr int IDC_RESULT_DONE = 1820;

// What a result window asks of its owner.
class IResultWindowOwner {
public:
    virtual ~IResultWindowOwner() = default;
    // The window was created with this owner (the owner keeps it).
    virtual void OnResultWindowCreated(CResultWindow*) {}
    // Done was pressed on a window whose owner ends with it: the owner
    // destroys the window (DestroyWindow) and ends itself.
    virtual void OnResultWindowDone(CResultWindow* window) = 0;
    // True for an owner that shows its result windows as its own content
    // (it lays them out and sizes itself): they are then made as plain
    // children, never shown as windows of their own.
    virtual bool HostsResultWindows() const { return false; }
};

class CResultWindow : public CDialog {
    Q_OBJECT
public:
    int m_nSpecId = 0;    // string id of the layout descriptor; 0 = none
    int m_nHelpId = 0;    // help context id of the Help button
    int m_nOwnerCode = 0; // the owner's code (as a rule its activity code)

    // Makes the window on the template's caption as a child window of owner
    // (a plain child of an owner that hosts it), initialises it and shows it;
    // 1 on success, 0 (after the message "Error Creating Dialog") for a
    // template the window does not know.
    int Create(int templateId, QWidget* owner);

    // Done: ends the window, or asks the owner to end when it ends with it.
    void Dismiss();
    void OnDone() { Dismiss(); }
    // Hides the window for good and lets go of its content (OnReleaseContent).
    void DestroyWindow() override;

    void OnHelp() override { ShowHelpTopic(m_nHelpId); }
    virtual void OnCopy() {}
    virtual void OnPrint() {}

    // The window's owner, when it is one (nullptr otherwise).
    IResultWindowOwner* Owner() const;

    // The size that shows the content whole beside the button column, for a
    // window that shows this one as its own content (it sizes itself then).
    QSize WholeContentSize() const { return ContentSizeHint(); }

protected:
    // buttons: the ids of the column, from the top.
    CResultWindow(std::initializer_list<int> buttons, QWidget* parent = nullptr);

    // The caption of a template, or "" when the window has no such template.
    virtual QString CaptionOf(int templateId) const = 0;
    // Whether the owner ends with this window (the table window: by owner code).
    virtual bool OwnerEndsWithWindow() const { return false; }
    // Lets go of what the window shows and of its preference arrays.
    virtual void OnReleaseContent() {}
    // Puts the content (a grid, a chart) on the left of the button column.
    void SetContent(QWidget* content);
    QFrame* ButtonFrame() const { return m_buttonFrame; }

    // Places the window (after the members went into the controls); a window
    // that waits for its content is sized and placed as it comes on the
    // screen.
    bool OnInitDialog() override;
    // Gives the window the size its content asks for (within the screen) and
    // places it cascaded from its owner's corner, inside the screen; the
    // frame rectangle it got.
    QRect Place();
    // Grows the window (within the screen) to the size that shows its
    // content whole, and keeps it inside the screen.
    void FitToContent();
    // The size that shows the content whole; the layout's size by default.
    virtual QSize ContentSizeHint() const;
    // The least size (frame included) the window may be narrowed to, to
    // stand beside its owner, for a window of outer size: a readable chart.
    virtual QSize LeastSize(QSize outer) const;
    // Whether the window takes its content's height, lower than it was made
    // too (a table of a few rows), rather than only growing to it.
    virtual bool FitsContentExactly() const { return false; }
    QRect AvailableArea() const;
    // The window's own size that shows its content whole within avail, for
    // a frame of the margins given.
    QSize WantedSize(const QRect& avail, const QMargins& frame) const;
    void KeepInside(const QRect& avail);
    static constexpr int kCascadeStep = 28;
    // Escape is Done; so is closing the window by other means.  Enter does
    // not close a result: a user reading a table or chart presses it without
    // meaning Done (Space presses the button that has the keyboard).
    void OnOK() override { Dismiss(); }
    void OnCancel() override { Dismiss(); }
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    // The owner, grown onto this window's place (or past the screen's edge
    // and moved back inside onto it), leaves it no room there: placed afresh.
    bool eventFilter(QObject* watched, QEvent* e) override;
    // Placed afresh where it covers controls of its owner, which moved or
    // grew onto it: kept where it is unless that covers fewer of them.
    void MoveClearOfOwner();
    // Shown beside the dialog it came from, which keeps the keyboard.
    bool TakesKeyboardWhenShown() const override { return false; }
    // Placed beside its owner (Place), never moved for its own windows.
    int RoomBeside() const override { return 0; }

private:
    QFrame* m_buttonFrame = nullptr;
    QVBoxLayout* m_side = nullptr;
};

// The base of options dialogs: keeps the result windows it opened (they tell
// it when they are created with it as owner) and closes them when it closes.
// Done on a window that ends its owner destroys the window and ends the
// dialog with IDOK.
class COptionsDlg : public CDialog, public IResultWindowOwner {
    Q_OBJECT
public:
    explicit COptionsDlg(QWidget* parent = nullptr, int templateId = 0) : CDialog(parent, templateId) {}
    ~COptionsDlg() override;

    // Forgets where every options dialog stood (as the program's run ends):
    // the next run opens each where its results will leave it free.
    static void ForgetPlaces();

    // The windows opened by this dialog that are still open, oldest first.
    std::vector<CResultWindow*> ResultWindows() const;
    // Destroys and deletes every result window of the dialog.
    void CloseResultWindows();

    void OnResultWindowCreated(CResultWindow* window) override;
    void OnResultWindowDone(CResultWindow* window) override;

    void done(int result) override;
    void DestroyWindow() override;

protected:
    // Opened again, the dialog shows where the user last saw it (a dialog of
    // its class and template, this run); the first time, where its results
    // will leave it free.  It never moves for them.
    int RoomBeside() const override;
    void showEvent(QShowEvent* e) override;

private:
    // Remembers where the dialog stands, for its next opening.
    void RememberPlace();
    QString PlaceKey() const;

    std::vector<QPointer<CResultWindow>> m_windows;
};

} // namespace kv
