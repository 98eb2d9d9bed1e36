#pragma once
// Watches for the progress window with Cancel while long work runs behind
// it (a representation's writing, a chart's builder), and presses its
// Cancel when told to: as soon as it shows, or once its bar has counted a
// number of steps (then it also watches whether the bar moves on after).

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include "output/ui/ProgressDlg.h"
#include "tests/support/UiTestKit.h"

namespace kv {

class ProgressWatch {
public:
    // afterSteps < 0: at once; else once the bar has counted that many steps.
    explicit ProgressWatch(bool cancel, int afterSteps = -1) {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this, cancel, afterSteps] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* progress = qobject_cast<CCancelProgressDlg*>(w);
                if (!progress || !progress->isVisible()) continue;
                auto* button = progress->GetDlgItem<QPushButton>(1577);
                if (!shown && button && button->isVisible() && picture)
                    uitest::GrabWindow(*progress, picture);
                shown = shown || (button && button->isVisible());
                if (pressed) {
                    // The steps the bar counts after the press, over every
                    // phase: those the work had made before it heard Cancel
                    // (it runs ahead of the bar), then none.
                    const bool samePhase = progress->m_nTotal == m_total && progress->m_nCount >= m_count;
                    stepsAfter += samePhase ? progress->m_nCount - m_count : progress->m_nCount;
                    m_total = progress->m_nTotal;
                    m_count = progress->m_nCount;
                } else if (cancel && button && button->isVisible() && progress->m_nCount >= afterSteps) {
                    button->click();
                    pressed = true;
                    m_total = progress->m_nTotal;
                    m_count = progress->m_nCount;
                }
            }
        });
        m_timer.start();
    }
    bool shown = false;
    bool pressed = false;
    int stepsAfter = 0;            // the steps the bar counted after the press
    const char* picture = nullptr; // the window's picture, kept when KV_SCREENSHOT_DIR is set

private:
    QTimer m_timer;
    int m_total = 0;
    int m_count = 0;
};

} // namespace kv
