#include "platform/ui/HelpViewer.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QToolBar>
#include <QUrlQuery>

namespace kv {
namespace {
const QString kSearchScheme = QStringLiteral("kvsearch");
}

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
        return HelpSearchPageMarkdown(m_pages, query);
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

    resize(860, 680);
}

CHelpViewer* CHelpViewer::Instance(bool create) {
    static QPointer<CHelpViewer> viewer;
    if (!viewer && create) {
        viewer = new CHelpViewer();
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, viewer, &QObject::deleteLater);
    }
    return viewer;
}

bool CHelpViewer::ShowTopic(int topicId) { return ShowPage(HelpTopicPath(topicId)); }

bool CHelpViewer::ShowPage(const QString& resourcePath) {
    if (!QFile::exists(resourcePath)) return false;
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
    show();
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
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
    setWindowTitle(m_title.isEmpty() ? QStringLiteral("Kestrovan Help")
                                     : QStringLiteral("Kestrovan Help - ") + m_title);
}

} // namespace kv
