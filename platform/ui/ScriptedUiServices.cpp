#include "platform/ui/ScriptedUiServices.h"

#include <QDialog>

namespace kv {

ScriptedUiServices::ScriptedUiServices() : m_previous(InstalledUiServices()) { SetUiServices(this); }

ScriptedUiServices::~ScriptedUiServices() {
    if (InstalledUiServices() == this) SetUiServices(m_previous);
}

QStringList ScriptedUiServices::TextsOf(const QString& kind) const {
    QStringList out;
    for (const Call& c : m_calls)
        if (c.kind == kind) out << c.text;
    return out;
}

QStringList ScriptedUiServices::MessageTexts() const { return TextsOf(QStringLiteral("message")); }
QStringList ScriptedUiServices::ModalDialogs() const { return TextsOf(QStringLiteral("modal")); }
QStringList ScriptedUiServices::OpenedDocuments() const { return TextsOf(QStringLiteral("document")); }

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

MsgAnswer ScriptedUiServices::MessageBox(QWidget*, const MessageRequest& request) {
    m_calls.push_back({QStringLiteral("message"), request.text, 0, request});
    if (m_answers.empty()) return DefaultAnswer(request);
    const MsgAnswer a = m_answers.front();
    m_answers.pop_front();
    return a;
}

int ScriptedUiServices::RunModal(QDialog* dlg) {
    QString name = dlg->objectName();
    if (name.isEmpty()) name = QString::fromLatin1(dlg->metaObject()->className());
    m_calls.push_back({QStringLiteral("modal"), name, 0, {}});
    if (m_modal.empty()) return QDialog::Rejected;
    // Taken off the queue before it runs: the handler may open further
    // dialogs whose handlers follow it in the queue.
    ModalHandler h = std::move(m_modal.front());
    m_modal.pop_front();
    return h(dlg);
}

QString ScriptedUiServices::GetOpenFileName(QWidget*, const QString& caption, const QString&, const QString&) {
    m_calls.push_back({QStringLiteral("open"), caption, 0, {}});
    if (m_openNames.empty()) return {};
    QString s = m_openNames.front();
    m_openNames.pop_front();
    return s;
}

QString ScriptedUiServices::GetSaveFileName(QWidget*, const QString& caption, const QString&, const QString&) {
    m_calls.push_back({QStringLiteral("save"), caption, 0, {}});
    if (m_saveNames.empty()) return {};
    QString s = m_saveNames.front();
    m_saveNames.pop_front();
    return s;
}

bool ScriptedUiServices::ChoosePrinter(QWidget*, QPrinter*) {
    m_calls.push_back({QStringLiteral("printer"), {}, 0, {}});
    if (m_printer.empty()) return false;
    const bool b = m_printer.front();
    m_printer.pop_front();
    return b;
}

void ScriptedUiServices::ShowHelp(int topicId) { m_calls.push_back({QStringLiteral("help"), {}, topicId, {}}); }

void ScriptedUiServices::ShowHelpSearch() { m_calls.push_back({QStringLiteral("search"), {}, 0, {}}); }

bool ScriptedUiServices::OpenDocument(const QString& path) {
    m_calls.push_back({QStringLiteral("document"), path, 0, {}});
    return m_openDocumentResult;
}

} // namespace kv
