#pragma once
// The UI service of tests: nothing is shown and nothing blocks.  Every call is
// recorded (message texts with icon and buttons, dialogs run modally, help
// topics, file requests, opened documents) and answered from queues that the
// test fills beforehand; an empty queue gives the answer a user pressing Enter
// (message boxes) or Escape (dialogs: IDCANCEL) would give.  The clock only moves when the test moves it.
//
// A test drives a chain such as "Apply -> warning -> Yes -> tie dialog -> OK"
// by queueing the answer Yes and a modal handler that presses OK on the dialog
// it is given.

#include <deque>
#include <functional>
#include <vector>

#include "platform/ui/UiServices.h"

namespace kv {

class ScriptedUiServices : public UiServices {
public:
    // Installs itself; the destructor puts back the service that was there.
    ScriptedUiServices();
    ~ScriptedUiServices() override;
    ScriptedUiServices(const ScriptedUiServices&) = delete;
    ScriptedUiServices& operator=(const ScriptedUiServices&) = delete;

    // One recorded call; kind is "message", "modal", "open", "open files", "save", "printer",
    // "help", "search", "guide" or "document".
    struct Call {
        QString kind;
        QString text; // message text, dialog name, caption or path
        int topic = 0;
        MessageRequest message; // for "message"
    };
    const std::vector<Call>& Calls() const { return m_calls; }
    // The texts of every message box shown, in order.
    QStringList MessageTexts() const;
    const MessageRequest* LastMessage() const;
    // The help topics asked for, in order.
    std::vector<int> HelpTopics() const;
    // The object names (or class names) of the dialogs run modally, in order.
    QStringList ModalDialogs() const;
    QStringList OpenedDocuments() const;
    // The default suffixes the suffixed save choosers offered, in order.
    const QStringList& SaveSuffixes() const { return m_saveSuffixes; }
    void ClearCalls() { m_calls.clear(); }

    // Answers.  A modal handler gets the dialog (initialised, not shown) and
    // returns its result code (0 counts as IDCANCEL); it may press buttons on
    // it first.  A modal run with no handler queued gives IDCANCEL.
    using ModalHandler = std::function<int(QDialog*)>;
    void QueueAnswer(MsgAnswer answer) { m_answers.push_back(answer); }
    void QueueModal(ModalHandler handler) { m_modal.push_back(std::move(handler)); }
    void QueueModalResult(int result);
    // Presses the push button whose control id is buttonId (its objectName)
    // and returns the dialog's result; IDCANCEL when there is no such button.
    void QueueModalPress(int buttonId);
    void QueueOpenFileName(const QString& path) { m_openNames.push_back(path); }
    void QueueSaveFileName(const QString& path) { m_saveNames.push_back(path); }
    // The answer of one multiple-file chooser (an empty list = Cancel).
    void QueueOpenFileNames(const QStringList& paths) { m_openLists.push_back(paths); }
    // The filter the last file chooser was given.
    const QString& LastFileFilter() const { return m_lastFilter; }
    // The filter the next open chooser that gives a name is left on (as the
    // user would choose it); without one the chooser stays where it started.
    void QueueChosenFilter(const QString& filter) { m_chosenFilters.push_back(filter); }
    // The filter the last open chooser started on ("" = the first one).
    const QString& LastStartFilter() const { return m_lastStartFilter; }
    void QueuePrinterChoice(bool accept) { m_printer.push_back(accept); }
    void SetOpenDocumentResult(bool ok) { m_openDocumentResult = ok; }
    // Answers not used yet (a test can check that its script was played out).
    size_t PendingAnswers() const {
        return m_answers.size() + m_modal.size() + m_openNames.size() + m_saveNames.size() +
               m_printer.size() + m_openLists.size();
    }

    // The clock.
    void SetNow(qint64 ms) { m_now = ms; }
    void Advance(qint64 ms) { m_now += ms; }

    // UiServices
    MsgAnswer MessageBox(QWidget* parent, const MessageRequest& request) override;
    int RunModal(QDialog* dlg) override;
    QString GetOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                            const QString& filter) override;
    QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                            const QString& filter) override;
    QString GetSaveFileNameAs(QWidget* parent, const QString& caption, const QString& initialName,
                              const QString& defaultSuffix) override;
    QStringList GetOpenFileNames(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter) override;
    bool ChoosePrinter(QWidget* parent, QPrinter* printer) override;
    void ShowHelp(int topicId) override;
    void ShowHelpSearch() override;
    // Recorded as "guide"; answers as OpenDocument does (SetOpenDocumentResult).
    bool ShowUsersGuide() override;
    bool OpenDocument(const QString& path) override;
    void SetClipboardText(const QString& text) override { m_clipboard = text; }
    QString ClipboardText() override { return m_clipboard; }
    qint64 NowMs() override { return m_now; }

private:
    QStringList TextsOf(const QString& kind) const;

    UiServices* m_previous = nullptr;
    std::vector<Call> m_calls;
    std::deque<MsgAnswer> m_answers;
    std::deque<ModalHandler> m_modal;
    std::deque<QString> m_openNames, m_saveNames;
    std::deque<bool> m_printer;
    QStringList m_saveSuffixes;
    std::deque<QStringList> m_openLists;
    QString m_lastFilter;
    std::deque<QString> m_chosenFilters;
    QString m_lastStartFilter;
    void ChooseFilter(const QString& filters, bool answered);
    bool m_openDocumentResult = true;
    QString m_clipboard;
    qint64 m_now = 0;
};

} // namespace kv
