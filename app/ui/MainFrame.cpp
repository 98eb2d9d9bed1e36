#include "app/ui/MainFrame.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStatusBar>

#include "app/ui/CommandIds.h"
#include "app/ui/Menus.h"
#include "app/ui/ProjectDoc.h"
#include "output/ui/PreferenceSetDlgs.h"
#include "platform/StringTable.h"
#include "platform/ui/Document.h"
#include "platform/ui/MDIChildWnd.h"
#include "platform/ui/MenuSet.h"
#include "platform/ui/UiServices.h"
#include "platform/ui/WindowPlacement.h"

namespace kv {

CMainFrame::CMainFrame(QWidget* parent) : CMDIFrameWnd(parent) {
    setObjectName(QStringLiteral("mainFrame"));
    setWindowTitle(QStr(LoadString(2_sid)));

    m_pMenu = std::make_unique<CMenuSet>(MainFrameMenu());
    SetDefaultMenuSet(m_pMenu.get());

    // The status bar: the message pane, then the indicators 56020 (the pane
    // the status texts go to, four times its default width), CAP, NUM, SCRL.
    m_wndStatusBar = statusBar();
    m_wndStatusBar->setObjectName(QString::number(0xE801));
    m_paneIds = {0, 56020, 59137, 59138, 59139};
    const QFontMetrics fm(m_wndStatusBar->font());
    for (size_t i = 0; i < m_paneIds.size(); ++i) {
        auto* pane = new QLabel(m_wndStatusBar);
        pane->setObjectName(QStringLiteral("pane%1").arg(i));
        const int id = m_paneIds[i];
        if (id == 0) {
            pane->setText(QStr(LoadString(57345_sid)));
            m_wndStatusBar->addWidget(pane, 1);
        } else {
            // An indicator pane is as wide as its text; the lock states are
            // not readable in a portable way, so those panes stay empty.
            const int w = fm.horizontalAdvance(QStr(LoadString(StringId{id}))) + fm.averageCharWidth() * 2;
            pane->setMinimumWidth(id == 56020 ? 4 * w : w);
            pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            if (id == 56020) pane->setText(QStr(LoadString(StringId{id})));
            m_wndStatusBar->addPermanentWidget(pane);
        }
        m_panes.push_back(pane);
    }
    OnUpdateId(56020, [](CCmdUI& ui) { ui.Enable(true); });
    Pane(1)->setEnabled(QueryCommandState(56020).IsEnabled());

    SetWindowListAnchor(cmd::WindowCascade);
    OnCommandId(cmd::WindowCascade, [this] {
        MdiArea()->cascadeSubWindows();
        KeepInsideScreen();
    });
    OnCommandId(cmd::WindowTile, [this] {
        MdiArea()->tileSubWindows();
        KeepInsideScreen();
    });
    OnCommandId(cmd::WindowArrange, [this] { ArrangeIcons(); });
    OnCommandId(cmd::PreferenceSetOptions, [this] {
        CGeneralStylesDlg dlg(this);
        dlg.DoModal();
    });

    connect(MdiArea(), &QMdiArea::subWindowActivated, this, [this] { OnUpdateFrameTitle(); });
    // The restored size fills the screen's free area, so the window looks
    // maximised even where no window manager honours the maximised state.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        setGeometry(screen->availableGeometry());
        // A window manager that frames the window without maximising it
        // would leave the frame past the screen's edges.
        PlaceAgainOnFrameChange(this, screen->availableGeometry(), [this] { KeepInsideScreen(); });
    } else {
        resize(1200, 800);
    }
}

CMainFrame::~CMainFrame() {
    // Before the menu set goes: the base removes it from the bar.
    SetDefaultMenuSet(nullptr);
    disconnect(MdiArea(), nullptr, this, nullptr);
}

QLabel* CMainFrame::Pane(int index) const {
    return index >= 0 && size_t(index) < m_panes.size() ? m_panes[size_t(index)] : nullptr;
}

int CMainFrame::PaneId(int index) const {
    return index >= 0 && size_t(index) < m_paneIds.size() ? m_paneIds[size_t(index)] : -1;
}

void CMainFrame::SetPaneText(int index, const QString& text) {
    QLabel* pane = Pane(index);
    if (!pane) return;
    pane->setText(text);
    pane->repaint();
    m_wndStatusBar->repaint();
}

// "Kestrovan - <title>" while a window with a document is active.  A
// maximised window's caption is added by the window area itself
// ("Kestrovan - [Data Analysis - Rain]"), so the document's title is left
// out then: the window would be named twice.
void CMainFrame::OnUpdateFrameTitle() {
    if (m_pTitleDoc) disconnect(m_pTitleDoc, &CDocument::titleChanged, this, nullptr);
    m_pTitleDoc = nullptr;
    QString title = QStr(LoadString(2_sid));
    if (CMDIChildWnd* f = MDIGetActive()) {
        // Later: the window area sets its own title as the state changes.
        connect(f, &QMdiSubWindow::windowStateChanged, this, &CMainFrame::OnUpdateFrameTitle,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
        if (CDocument* d = f->GetActiveDocument()) {
            m_pTitleDoc = d;
            connect(d, &CDocument::titleChanged, this, [this] { OnUpdateFrameTitle(); });
            if (!f->isMaximized()) title += QStringLiteral(" - ") + d->GetTitle();
        }
    }
    if (title != windowTitle()) setWindowTitle(title);
}

void CMainFrame::KeepInsideScreen() {
    // Arranging the child windows never changes the main window; should
    // anything have grown it, it goes back into the screen's free area.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen || isFullScreen()) return;
    const QRect avail = screen->availableGeometry();
    if (avail.contains(frameGeometry())) return;
    const QMargins frame(geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
                         frameGeometry().right() - geometry().right(),
                         frameGeometry().bottom() - geometry().bottom());
    setGeometry(avail.marginsRemoved(frame));
}

void CMainFrame::ArrangeIcons() {
    // Minimised windows in a row along the bottom of the area.
    int x = 0;
    for (QMdiSubWindow* w : MdiArea()->subWindowList()) {
        if (!w->isMinimized()) continue;
        w->move(x, MdiArea()->viewport()->height() - w->height());
        x += w->width();
    }
}

void CMainFrame::closeEvent(QCloseEvent* e) {
    // The project asks to be saved before any window goes.
    if (CProjectDoc* project = ProjectDoc()) {
        if (!project->SaveModified()) {
            e->ignore();
            return;
        }
        project->OnCloseDocument();
    }
    // Element and project windows close first, each through its own frame.
    for (QMdiSubWindow* w : MdiArea()->subWindowList())
        if (!w->close()) {
            e->ignore();
            return;
        }
    e->accept();
}

} // namespace kv
