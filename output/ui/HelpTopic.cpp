/*
 * Opens a help topic between one push and one pop of Qt's override cursor stack.
 */
#include "output/ui/HelpTopic.h"

#include <QCursor>
#include <QGuiApplication>

#include "platform/ui/UiServices.h"

namespace kv {

void ShowHelpTopic(int topicId) {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    Ui().ShowHelp(topicId);
    QGuiApplication::restoreOverrideCursor();
}

} // namespace kv
