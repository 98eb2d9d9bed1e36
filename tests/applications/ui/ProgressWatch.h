#pragma once
// Watches for the progress window with Cancel while long work runs behind
// it (a representation's writing, a chart's builder), and presses its
// Cancel when told to.

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include "output/ui/ProgressDlg.h"
#include "tests/support/UiTestKit.h"

namespace kv {

class ProgressWatch {
public:
    explicit ProgressWatch(bool cancel) {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this, cancel] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* progress = qobject_cast<CCancelProgressDlg*>(w);
                if (!progress || !progress->isVisible()) continue;
                auto* button = progress->GetDlgItem<QPushButton>(1577);
                if (!shown && button && button->isVisible() && picture)
                    uitest::GrabWindow(*progress, picture);
                shown = shown || (button && button->isVisible());
                if (cancel && button && button->isVisible() && !pressed) {
                    button->click();
                    pressed = true;
                }
            }
        });
        m_timer.start();
    }
    bool shown = false;
    bool pressed = false;
    const char* picture = nullptr; // the window's picture, kept when KV_SCREENSHOT_DIR is set

private:
    QTimer m_timer;
};

} // namespace kv
