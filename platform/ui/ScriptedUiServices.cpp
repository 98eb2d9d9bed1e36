/*
 * Answers UI requests from a script instead of a user. Message boxes, modal runs, choosers and
 * help or document requests are appended to one log, m_calls, which the query methods filter by
 * the kind string. Answers come from a separate queue per sort of question, so order matters
 * within a queue but not between queues. Results that are not queued, such as the one for opening
 * documents, stay in force until set again.
 */
#include "platform/ui/ScriptedUiServices.h"

#include <QAbstractButton>
#include <QDialog>

namespace kv {
namespace {

// The next scripted answer, or fallback when the script has none left.
template <typename T> T Take(std::deque<T>& queue, T fallback) {
    // The caller works out fallback even when a scripted answer is waiting, so it should have no
    // side effects.
    if (queue.empty()) return fallback;
    T v = std::move(queue.front());
    queue.pop_front();
    return v;
}

} // namespace

// The installed service is read before the body replaces it with this one.
ScriptedUiServices::ScriptedUiServices() : m_previous(InstalledUiServices()) {
    SetUiServices(this);
}

ScriptedUiServices::~ScriptedUiServices() {
    // If another service has been installed since, it stays in place.
    if (InstalledUiServices() == this) SetUiServices(m_previous);
}

QStringList ScriptedUiServices::TextsOf(const QString& kind) const {
    QStringList out;
    for (const Call& c : m_calls)
        if (c.kind == kind) out << c.text;
    return out;
}

QStringList ScriptedUiServices::MessageTexts() const {
    return TextsOf(QStringLiteral("message"));
}
QStringList ScriptedUiServices::ModalDialogs() const {
    return TextsOf(QStringLiteral("modal"));
}
QStringList ScriptedUiServices::OpenedDocuments() const {
    return TextsOf(QStringLiteral("document"));
}

// Searches from the newest call back. The pointer leads into m_calls, so it holds only until the
// next recorded call or ClearCalls.
const MessageRequest* ScriptedUiServices::LastMessage() const {
    for (auto it = m_calls.rbegin(); it != m_calls.rend(); ++it)
        if (it->kind == QLatin1String("message")) return &it->message;
    return nullptr;
}

std::vector<int> ScriptedUiServices::HelpTopics() const {
    std::vector<int> out;
    for (const Call& c : m_calls)
        if (c.kind == QLatin1String("help")) out.push_back(c.topic);
    return out;
}

void ScriptedUiServices::QueueModalResult(int result) {
    m_modal.push_back([result](QDialog*) { return result; });
}

void ScriptedUiServices::QueueModalPress(int buttonId) {
    // click() runs the connected slots before it returns, so result() already shows what the
    // button did. A button that leaves the dialog open yields whatever result the dialog held.
    m_modal.push_back([buttonId](QDialog* d) {
        auto* b = d->findChild<QAbstractButton*>(QString::number(buttonId));
        if (!b) return IDCANCEL;
        b->click();
        return d->result();
    });
}

MsgAnswer ScriptedUiServices::MessageBox(QWidget*, const MessageRequest& request) {
    m_calls.push_back({QStringLiteral("message"), request.text, 0, request});
    return Take(m_answers, DefaultAnswer(request));
}

int ScriptedUiServices::RunModal(QDialog* dlg) {
    QString name = dlg->objectName();
    // A dialog without an object name is logged by its class name, namespace included, as in
    // "kv::COptionsDlg".
    if (name.isEmpty()) name = QString::fromLatin1(dlg->metaObject()->className());
    // Logged before the handler runs, so a dialog opened from inside it comes later in
    // ModalDialogs.
    m_calls.push_back({QStringLiteral("modal"), name, 0, {}});
    // Nothing scripted: the user closed the dialog without an answer.
    if (m_modal.empty()) return IDCANCEL;
    // Taken off the queue before it runs: the handler may open further
    // dialogs whose handlers follow it in the queue.
    ModalHandler h = std::move(m_modal.front());
    m_modal.pop_front();
    return ModalResult(h(dlg));
}

QString ScriptedUiServices::GetOpenFileName(QWidget*, const QString& caption, const QString&,
                                            const QString& filter) {
    m_lastFilter = filter;
    m_calls.push_back({QStringLiteral("open"), caption, 0, {}});
    const QString name = Take(m_openNames, QString());
    // An empty name means the chooser was cancelled.
    ChooseFilter(filter, !name.isEmpty());
    return name;
}

void ScriptedUiServices::ChooseFilter(const QString& filters, bool answered) {
    // Read before a new choice is remembered, so LastStartFilter gives the filter this chooser
    // opened on, not the one it was left on.
    m_lastStartFilter = ChosenFilter(filters);
    // A cancelled chooser uses up no filter: with one filter queued, a cancelled open followed by
    // one that gives a name applies it to the second.
    if (answered && !m_chosenFilters.empty()) RememberChosenFilter(filters, Take(m_chosenFilters, QString()));
}

QString ScriptedUiServices::GetSaveFileName(QWidget*, const QString& caption, const QString&,
                                            const QString& filter) {
    m_lastFilter = filter;
    m_calls.push_back({QStringLiteral("save"), caption, 0, {}});
    // Save choosers bypass ChooseFilter, so queued filters wait for an open chooser.
    return Take(m_saveNames, QString());
}

// Recorded as a "save" call whose text is the name proposed.
QString ScriptedUiServices::GetSaveFileNameAs(QWidget*, const QString&, const QString& initialName,
                                              const QString& defaultSuffix) {
    m_calls.push_back({QStringLiteral("save"), initialName, 0, {}});
    m_saveSuffixes.push_back(defaultSuffix);
    // Shares its queue with GetSaveFileName, so names are handed out in call order across both.
    return Take(m_saveNames, QString());
}

QStringList ScriptedUiServices::GetOpenFileNames(QWidget*, const QString& caption, const QString&,
                                                 const QString& filter) {
    m_lastFilter = filter;
    m_calls.push_back({QStringLiteral("open files"), caption, 0, {}});
    // One queue entry is the whole list for one chooser.
    const QStringList names = Take(m_openLists, QStringList());
    ChooseFilter(filter, !names.isEmpty());
    return names;
}

bool ScriptedUiServices::ChoosePrinter(QWidget*, QPrinter*) {
    m_calls.push_back({QStringLiteral("printer"), {}, 0, {}});
    // With nothing queued the choice counts as refused; the printer is left untouched either way.
    return Take(m_printer, false);
}

void ScriptedUiServices::ShowHelp(int topicId) {
    // The id goes into the topic field, where HelpTopics reads it, and the text stays empty.
    m_calls.push_back({QStringLiteral("help"), {}, topicId, {}});
}

void ScriptedUiServices::ShowHelpSearch() {
    m_calls.push_back({QStringLiteral("search"), {}, 0, {}});
}

bool ScriptedUiServices::ShowUsersGuide() {
    m_calls.push_back({QStringLiteral("guide"), {}, 0, {}});
    return m_openDocumentResult;
}

bool ScriptedUiServices::OpenDocument(const QString& path) {
    m_calls.push_back({QStringLiteral("document"), path, 0, {}});
    return m_openDocumentResult;
}

} // namespace kv
