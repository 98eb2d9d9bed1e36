#include "simrep/ui/SoftwareCombo.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>

#include "platform/Profile.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogBuilder.h"
#include "platform/ui/DialogIds.h"
#include "platform/ui/UiServices.h"
#include "simrep/SoftwareList.h"

namespace kv {

namespace {

// A click on the list opens it: a window manager that moves the keyboard as
// the list's popup takes the pointer can close the popup the press opened;
// the release on the box, after a press on it, opens it again.
class OpenOnClick : public QObject {
public:
    explicit OpenOnClick(QComboBox* combo) : QObject(combo), m_combo(combo) {
        combo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == m_combo && e->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
            m_pressed = true;
        if (watched == m_combo && e->type() == QEvent::MouseButtonRelease && m_pressed) {
            m_pressed = false;
            if (m_combo->isEnabled() && !m_combo->view()->isVisible() &&
                m_combo->rect().contains(static_cast<QMouseEvent*>(e)->position().toPoint()))
                QMetaObject::invokeMethod(
                    m_combo,
                    [c = m_combo] {
                        if (!c->view()->isVisible()) c->showPopup();
                    },
                    Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, e);
    }

private:
    QComboBox* m_combo;
    bool m_pressed = false;
};

} // namespace

void AddSoftwareChoice(CDialogBuilder& b) {
    b.BeginGroup(SoftwareCtl::Group, QStringLiteral("Simulation Software"));
    b.BeginRow();
    new OpenOnClick(b.Combo(SoftwareCtl::List));
    b.Button(SoftwareCtl::MakeDefault, QStringLiteral("Make Default"));
    b.End();
    b.End();
}

void AddRepresentationControls(CDialogBuilder& b, int modelGroup, int modelList) {
    AddSoftwareChoice(b);
    b.BeginGroup(modelGroup, QStringLiteral("Model to Represent"));
    b.Combo(modelList);
    b.End();
    b.Stretch();
    b.Buttons({{IDC_APPLY, QStringLiteral("Apply")}, {IDC_DONE, QStringLiteral("Done")}, IDHELP});
}

void FollowSoftwareChoice(QComboBox* combo, QPushButton* makeDefault, std::function<void()> then) {
    QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [combo, makeDefault, then] {
        UpdateMakeDefaultButton(combo, makeDefault);
        if (then) then();
    });
}

int FillSoftwareNames(QComboBox* combo) {
    const SoftwareList& list = TheSoftwareList();
    if (combo) {
        // Filling is not a choice of the user's: no selection-change handler runs.
        const QSignalBlocker block(combo);
        combo->clear();
        for (const std::string& name : list.Names())
            combo->addItem(QStr(name));
    }
    return InitialSoftwarePosition(list, AppProfile());
}

int SoftwareAtRow(int row) {
    return TheSoftwareList().NumberAt(row);
}

int GetSelectedSoftware(const QComboBox* combo) {
    return combo ? SoftwareAtRow(combo->currentIndex()) : -1;
}

void UpdateMakeDefaultButton(const QComboBox* combo, QPushButton* makeDefault) {
    if (!makeDefault) return;
    makeDefault->setEnabled(MakeDefaultEnabled(TheSoftwareList(), AppProfile(), GetSelectedSoftware(combo)));
}

void MakeDefaultSoftware(const QComboBox* combo, QPushButton* makeDefault) {
    const bool stored = StoreDefaultSoftware(TheSoftwareList(), AppProfile(), GetSelectedSoftware(combo));
    // When the profile could not be written the choice still differs from the
    // stored default, and the button says so by staying on.
    if (makeDefault) makeDefault->setEnabled(!stored);
}

} // namespace kv
