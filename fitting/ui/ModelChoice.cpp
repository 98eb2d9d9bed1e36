#include "fitting/ui/ModelChoice.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QScreen>

#include <algorithm>

#include "app/ElementActions.h"
#include "app/ProjectElement.h"
#include "core/Model.h"
#include "platform/ui/UiServices.h"

namespace kv {

namespace {

// The width a window manager's title bar needs for title: the text in the
// application's font, bold as most draw it, and room for the bar's icon
// and three buttons.
int TitleBarWidth(const QString& title) {
    QFont font = QApplication::font();
    font.setBold(true);
    const QFontMetrics fm(font);
    return fm.horizontalAdvance(title) + 4 * fm.height() + 24;
}

} // namespace

void FitModelDialogWidth(QComboBox& combo) {
    // The combo is as wide as its longest name, and its dialog (laid out
    // around it) as wide as its title, within the screen.
    combo.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    QWidget* dialog = combo.window();
    if (!dialog || dialog == &combo) return;
    int most = QWIDGETSIZE_MAX;
    if (const QScreen* screen = dialog->screen()) most = screen->availableGeometry().width() * 9 / 10;
    const int wanted = std::min(most, TitleBarWidth(dialog->windowTitle()));
    if (dialog->minimumWidth() < wanted) dialog->setMinimumWidth(wanted);
}

int FillModelCombo(QComboBox& combo, const CDataFullElement* element) {
    FitModelDialogWidth(combo);
    combo.clear();
    if (!element) return -1;
    for (const std::unique_ptr<uCModel>& m : element->m_children)
        combo.addItem(m ? QStr(m->ListName()) : QString());
    return PreselectedModel(element->m_nSelectedModel, combo.count());
}

} // namespace kv
