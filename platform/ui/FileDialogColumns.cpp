#include "platform/ui/FileDialogColumns.h"

#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QScreen>
#include <QTreeView>

#include <algorithm>

namespace kv {
namespace {

void FitColumns(QFileDialog* dlg) {
    auto* tree = dlg->findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!tree || !tree->model()) return;
    QHeaderView* header = tree->header();
    // The columns after the name: as wide as their heading and their entries.
    for (int c = 1; c < header->count(); ++c) {
        if (header->isSectionHidden(c)) continue;
        const int want = std::max(header->sectionSizeHint(c),
                                  static_cast<const QAbstractItemView*>(tree)->sizeHintForColumn(c));
        if (header->sectionSize(c) < want) header->resizeSection(c, want);
    }
    // The dialog wider by what the list lacks, inside the screen.
    const int lacking = header->length() - tree->viewport()->width();
    if (lacking <= 0) return;
    const QScreen* screen = dlg->screen();
    const int room = screen ? screen->availableGeometry().width() * 9 / 10 : dlg->width() + lacking;
    const int width = std::min(dlg->width() + lacking, std::max(room, dlg->width()));
    if (width > dlg->width()) dlg->resize(width, dlg->height());
}

// Fits the columns as the dialog shows (after it restored the sizes it keeps
// from earlier runs and made its list, which it makes only then), and again
// as a folder's entries come in, after it shows.
class ColumnsOnShow : public QObject {
public:
    explicit ColumnsOnShow(QFileDialog* dlg) : QObject(dlg), m_dlg(dlg) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o != m_dlg || e->type() != QEvent::Show) return false;
        if (!m_connected)
            if (auto* files = m_dlg->findChild<QFileSystemModel*>()) {
                QFileDialog* dlg = m_dlg;
                connect(files, &QFileSystemModel::directoryLoaded, this, [dlg] { FitColumns(dlg); });
                m_connected = true;
            }
        FitColumns(m_dlg);
        return false;
    }

private:
    QFileDialog* m_dlg;
    bool m_connected = false;
};

} // namespace

void KeepFileColumnsWhole(QFileDialog* dlg) {
    dlg->setViewMode(QFileDialog::Detail);
    dlg->installEventFilter(new ColumnsOnShow(dlg));
}

} // namespace kv
