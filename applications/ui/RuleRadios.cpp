/*
 * Creates radio buttons outside any exclusive group and moves the choice among them to and from an
 * index.
 */
#include "applications/ui/RuleRadios.h"

#include <QRadioButton>

#include "platform/ui/DialogKit.h"

namespace kv {

QRadioButton* AddRuleRadio(CDialogBuilder& b, int id, const QString& text) {
    auto* r = b.Add(id, new QRadioButton(text, b.Parent()));
    // Qt would otherwise uncheck sibling radios under the same parent.
    r->setAutoExclusive(false);
    return r;
}

void ExchangeChoice(CDataExchange& dx, std::span<const int> ids, int& index) {
    int chosen = -1;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (!dx.m_pDlg->GetDlgItem<QRadioButton>(ids[i])) continue;
        // An index of -1 matches no radio, so all are shown unchecked.
        int on = int(i) == index ? 1 : 0;
        dx.Check(ids[i], on);
        if (on && chosen < 0) chosen = int(i);
    }
    if (dx.m_bSaveAndValidate && !dx.Failed() && chosen >= 0) index = chosen;
}

} // namespace kv
