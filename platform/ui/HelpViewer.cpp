#include "platform/ui/HelpViewer.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QToolBar>
#include <QUrlQuery>
#include <QWindow>

#include <algorithm>

#include "platform/HelpTopic.h"
#include "platform/ui/WindowPlacement.h"

namespace kv {
namespace {
const QString kSearchScheme = QStringLiteral("kvsearch");
const QSize kUsualSize(860, 680);
} // namespace

CHelpBrowser::CHelpBrowser(QWidget* parent) : QTextBrowser(parent), m_pages(LoadHelpPages()) {
    setOpenExternalLinks(true);
}

QUrl CHelpBrowser::SearchUrl(const QString& query) {
    QUrl url;
    url.setScheme(kSearchScheme);
    url.setPath(QStringLiteral("search"));
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("q"), query);
    url.setQuery(q);
    return url;
}

QVariant CHelpBrowser::loadResource(int type, const QUrl& name) {
    if (name.scheme() == kSearchScheme) {
        const QString query = QUrlQuery(name).queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded);
        return HelpDisplayMarkdown(HelpSearchPageMarkdown(m_pages, query));
    }
    if (type == QTextDocument::MarkdownResource && name.scheme() == QStringLiteral("qrc")) {
        // A page is shown as written, whatever it holds in angle brackets.
        QFile f(QLatin1Char(':') + name.path());
        if (f.open(QIODevice::ReadOnly)) return HelpDisplayMarkdown(QString::fromUtf8(f.readAll()));
    }
    return QTextBrowser::loadResource(type, name);
}

CHelpViewer::CHelpViewer(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("helpViewer"));
    // The help window never keeps the program running once its main window
    // has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    m_pBrowser = new CHelpBrowser(this);
    m_pBrowser->setObjectName(QStringLiteral("helpBrowser"));
    setCentralWidget(m_pBrowser);

    QToolBar* bar = addToolBar(QStringLiteral("Help"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_pBack = bar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("Back"));
    m_pForward = bar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("Forward"));
    m_pBack->setShortcut(QKeySequence::Back);
    m_pForward->setShortcut(QKeySequence::Forward);
    m_pBack->setEnabled(false);
    m_pForward->setEnabled(false);
    QAction* contents = bar->addAction(QStringLiteral("Contents"));
    QAction* guide = bar->addAction(QStringLiteral("User's Guide"));
    bar->addSeparator();
    m_pSearch = new QLineEdit(bar);
    m_pSearch->setObjectName(QStringLiteral("helpSearch"));
    m_pSearch->setPlaceholderText(QStringLiteral("Search the help"));
    m_pSearch->setClearButtonEnabled(true);
    m_pSearch->setMaximumWidth(260);
    bar->addWidget(m_pSearch);
    QAction* search = bar->addAction(QStringLiteral("Search"));

    connect(m_pBack, &QAction::triggered, m_pBrowser, &QTextBrowser::backward);
    connect(m_pForward, &QAction::triggered, m_pBrowser, &QTextBrowser::forward);
    connect(m_pBrowser, &QTextBrowser::backwardAvailable, m_pBack, &QAction::setEnabled);
    connect(m_pBrowser, &QTextBrowser::forwardAvailable, m_pForward, &QAction::setEnabled);
    connect(contents, &QAction::triggered, this, [this] { ShowTopic(1); });
    connect(guide, &QAction::triggered, this, [this] { ShowPage(HelpGuidePath()); });
    connect(m_pSearch, &QLineEdit::returnPressed, this, [this] { ShowSearch(m_pSearch->text()); });
    connect(search, &QAction::triggered, this, [this] { ShowSearch(m_pSearch->text()); });
    connect(m_pBrowser, &QTextBrowser::sourceChanged, this, &CHelpViewer::SourceChanged);

    // Escape and Ctrl+W close the window, wherever the keyboard is in it.
    auto* close = new QAction(QStringLiteral("Close"), this);
    close->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)});
    close->setShortcutContext(Qt::WindowShortcut);
    connect(close, &QAction::triggered, this, &QWidget::close);
    addAction(close);

    resize(kUsualSize);
}

CHelpViewer* CHelpViewer::Instance(bool create) {
    static QPointer<CHelpViewer> viewer;
    if (!viewer && create) {
        viewer = new CHelpViewer();
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, viewer, &QObject::deleteLater);
    }
    return viewer;
}

bool CHelpViewer::ShowTopic(int topicId) {
    // The Help menu's topics are numbered below the windows' (HelpTopic.h).
    return OpenPage(HelpTopicPath(topicId), topicId >= HelpTopic::ProjectWindow);
}

bool CHelpViewer::ShowPage(const QString& resourcePath) {
    return OpenPage(resourcePath, false);
}

bool CHelpViewer::OpenPage(const QString& resourcePath, bool windowPage) {
    if (!QFile::exists(resourcePath)) return false;
    m_bWindowPage = windowPage;
    m_pBrowser->setSource(HelpUrlOfPath(resourcePath), QTextDocument::MarkdownResource);
    Raise();
    return true;
}

void CHelpViewer::ShowSearch(const QString& query) {
    m_pSearch->setText(query);
    m_pBrowser->setSource(CHelpBrowser::SearchUrl(query), QTextDocument::MarkdownResource);
    Raise();
    m_pSearch->setFocus();
}

QString CHelpViewer::CurrentPage() const {
    const QUrl url = m_pBrowser->source();
    return url.scheme() == QStringLiteral("qrc") ? QLatin1Char(':') + url.path() : QString();
}

void CHelpViewer::Raise() {
    // The window asking for help: the active one, else the modal one in front.
    const QWidget* anchor = QApplication::activeWindow();
    if (!anchor || anchor == this) anchor = QApplication::activeModalWidget();
    if (anchor == this) anchor = nullptr;
    FollowModal();
    if (!isVisible() || (anchor && frameGeometry().intersects(OuterRect(anchor)))) PlaceBeside(anchor);
    show();
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
}

void CHelpViewer::PlaceBeside(const QWidget* anchor) {
    // Placed afresh, the window takes its usual size again where there is
    // room: beside the window asking for help, narrowed to the room there
    // (a dialog opens with that room beside it), else where it hides none
    // of that window's controls, a dialog's texts too (the project window's
    // buttons, for help asked for from the menu), else the fewest: the
    // fewest of the element window in front (the one a tutorial explains)
    // and of the project window's buttons first.
    // A page of the window in front (what Shift+F1 opens) over a window that
    // leaves no room beside it, where even the least size would hide some of
    // what the page explains, keeps its usual height and its toolbar whole:
    // it stood 400 x 300 over the page, its toolbar cut.  A page of the Help
    // menu (the tutorials walk the project window's buttons) keeps the least
    // size that covers the fewest of them.
    const QToolBar* bar = findChild<QToolBar*>();
    const int wholeBar = bar ? bar->sizeHint().width() + FrameExtra(FrameMargins(this)).width() : 0;
    PlaceWindow(this, anchor, kUsualSize.expandedTo(minimumSizeHint()), kLeastBeside,
                [anchor, wholeBar, windowPage = m_bWindowPage](const QRect& area, QSize outer, QSize least) {
                    if (!anchor) {
                        // Nothing to stand beside: the right of the free area.
                        return QRect(QPoint(area.right() + 1 - outer.width(), area.top()), outer);
                    }
                    const bool dialog = qobject_cast<const QDialog*>(anchor) != nullptr;
                    const QRect at = OuterRect(anchor);
                    const std::vector<QRect> controls =
                        dialog ? ControlAndTextRects(anchor) : ControlRects(anchor);
                    const std::vector<QRect> explained = ExplainedControlRects(anchor);
                    const QRect place = PlaceClearOf(at, controls, outer, area, least, 8, explained);
                    const bool hides = std::any_of(explained.begin(), explained.end(),
                                                   [&](const QRect& c) { return c.intersects(place); });
                    if (dialog || !windowPage || !place.intersects(at) || !hides) return place;
                    const QSize tall =
                        QSize(std::max(least.width(), wholeBar), outer.height()).boundedTo(outer);
                    return PlaceClearOf(at, controls, outer, area, tall, 8, explained);
                });
}

void CHelpViewer::FollowModal() {
    QWindow* modal = QGuiApplication::modalWindow();
    if (!windowHandle()) winId();
    QWindow* self = windowHandle();
    if (!self || modal == self) return;
    if (self->transientParent() != modal) self->setTransientParent(modal);
    // When that window goes, the next modal one (or none) takes its place.
    if (modal)
        connect(modal, &QWindow::visibleChanged, this, &CHelpViewer::ModalVisibilityChanged,
                Qt::UniqueConnection);
}

void CHelpViewer::ModalVisibilityChanged(bool visible) {
    // Later: the window is still the modal one in front while it hides.
    if (!visible) QMetaObject::invokeMethod(this, &CHelpViewer::FollowModal, Qt::QueuedConnection);
}

bool CHelpViewer::event(QEvent* e) {
    // A modal window shown over the program would leave the help frozen
    // (links, scrolling, keys and its close box): the help follows it.
    if (e->type() == QEvent::WindowBlocked) FollowModal();
    return QMainWindow::event(e);
}

void CHelpViewer::SourceChanged(const QUrl& url) {
    // A page's first line is its title.  The URL is the signal's: a followed
    // link announces its page before source() gives it.
    const QString page = url.scheme() == QStringLiteral("qrc") ? QLatin1Char(':') + url.path() : QString();
    QString md;
    if (QFile f(page); !page.isEmpty() && f.open(QIODevice::ReadOnly))
        md = QString::fromUtf8(f.readLine());
    else
        md = m_pBrowser->toMarkdown();
    m_title = HelpPageTitle(md);
    // A page whose title already names the help ("Kestrovan Help: Contents")
    // is not named twice.
    const QString help = QStringLiteral("Kestrovan Help");
    setWindowTitle(m_title.isEmpty()          ? help
                   : m_title.startsWith(help) ? m_title
                                              : help + QStringLiteral(" - ") + m_title);
}

} // namespace kv
