#pragma once
// Everything that blocks or touches the desktop goes through one replaceable
// service: message boxes, modal runs of dialogs, file names, printing, help,
// the clipboard and the clock.  The application installs the real one; tests
// install ScriptedUiServices (platform/ui/ScriptedUiServices.h), which records
// each call and answers from a queue without showing anything.

#include <QDateTime>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

#include "platform/StringTable.h"

class QDialog;
class QWidget;
class QPrinter;

namespace kv {

// The codes a modal run ends with, in the program and in tests alike.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

// A dialog closed without an answer (by its window's close box, or a plain
// Qt dialog rejected) ends with 0; that counts as Cancel.  Every modal run
// passes its code through here, so callers only ever see IDOK, IDCANCEL or a
// code of the dialog's own.
constexpr int ModalResult(int code) {
    return code == 0 ? IDCANCEL : code;
}

enum class MsgIcon { None, Information, Warning, Error, Question };

// Button sets and answers of message boxes (the framework's MB_ / ID values
// as an enum).
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No, Retry };

struct MessageRequest {
    QString text;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    // 0 = the first button is the default; 1 = the second, 2 = the third.
    int defaultButton = 0;
    QString title; // empty = the application's name
    // A part of the screen (global coordinates) the box stands clear of, as
    // the bounds a refused value is to be read against; empty = centred on
    // its parent.
    QRect keepClear;
};

// Where a message box of the given size stands clear of keepClear on the
// screen's free area: below it, else above, else to its right, else to its
// left, each time as near its middle as the screen allows; where none of
// these fits, at the screen's bottom edge below keepClear's middle.
QPoint MessageBoxPosition(const QSize& box, const QRect& keepClear, const QRect& screen);

class UiServices {
public:
    virtual ~UiServices() = default;

    virtual MsgAnswer MessageBox(QWidget* parent, const MessageRequest& request) = 0;
    // Runs dlg modally; returns the code the dialog ended with: IDOK,
    // IDCANCEL or another code given to its EndDialog (see ModalResult).
    virtual int RunModal(QDialog* dlg) = 0;
    // Empty string when the user cancelled.  filter in Qt's form
    // ("Kestrovan (*.kvp);;All files (*)").
    virtual QString GetOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                    const QString& filter) = 0;
    virtual QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                    const QString& filter) = 0;
    // A save chooser that proposes initialName, adds defaultSuffix to a name
    // typed without one and asks before replacing an existing file; empty
    // when the user cancelled.
    virtual QString GetSaveFileNameAs(QWidget* parent, const QString& caption, const QString& initialName,
                                      const QString& defaultSuffix) = 0;
    // Several existing files at once, in the order the chooser gives them;
    // empty when the user cancelled.  Not pure so that a service written
    // before it existed still compiles (it then offers a single file).
    virtual QStringList GetOpenFileNames(QWidget* parent, const QString& caption, const QString& dir,
                                         const QString& filter);
    // Lets the user choose a printer; false when cancelled.
    virtual bool ChoosePrinter(QWidget* parent, QPrinter* printer) = 0;
    virtual void ShowHelp(int topicId) = 0;
    // The help's search pane.  Not pure so that a service written before it
    // existed still compiles; the desktop and scripted services override it.
    virtual void ShowHelpSearch() { ShowHelp(0); }
    // The user's guide; false when the program has none to show.  Not pure
    // for the same reason.
    virtual bool ShowUsersGuide() { return false; }
    // Opens a file with the desktop's program for it; false when that failed.
    virtual bool OpenDocument(const QString& path) = 0;
    virtual void SetClipboardText(const QString& text) = 0;
    virtual QString ClipboardText() = 0;
    virtual qint64 NowMs() = 0; // a monotonic clock in milliseconds

protected:
    // The file choosers of a session start on the filter the user chose last
    // among the same filters ("" before any choice: the first filter).
    QString ChosenFilter(const QString& filters) const;
    void RememberChosenFilter(const QString& filters, const QString& chosen);

private:
    std::map<QString, QString> m_chosenFilters;
};

// The answers of a button set, in the order the buttons stand.
std::vector<MsgAnswer> ButtonAnswers(MsgButtons buttons);
// What pressing Enter gives: the answer of the request's default button.
MsgAnswer DefaultAnswer(const MessageRequest& request);

// The installed service (the desktop one unless a test installed its own).
UiServices& Ui();
// Installs s (not owned); nullptr restores the desktop service.
void SetUiServices(UiServices* s);
// The service a test installed, or nullptr while the desktop one is in use.
UiServices* InstalledUiServices();

// Message box helpers.
MsgAnswer MessageBoxText(QWidget* parent, const QString& text, MsgIcon icon = MsgIcon::None,
                         MsgButtons buttons = MsgButtons::Ok, int defaultButton = 0);
// "The entered value is not within the range of acceptable values.", the
// box standing clear of `bounds` (the control that shows the acceptable
// values), so that the range it speaks of can be read beside it.
void RangeMessage(QWidget* parent, const QWidget* bounds);
// A string-table text with %1, %2 ... replaced by args.
MsgAnswer MessageBoxId(QWidget* parent, StringId id, MsgIcon icon = MsgIcon::None,
                       MsgButtons buttons = MsgButtons::Ok, int defaultButton = 0,
                       const QStringList& args = {});

// UTF-8 engine text <-> QString.
inline QString QStr(const std::string& s) {
    return QString::fromStdString(s);
}
inline std::string StdStr(const QString& s) {
    return s.toStdString();
}

} // namespace kv
