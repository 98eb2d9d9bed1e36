#pragma once
// The help window: the built-in help pages (HelpBook.h) shown as formatted
// text, with Back, Forward, Contents and a search box.  One window serves the
// whole program; asking for a topic brings it to the front on that page,
// beside the window whose help it is.  It stays usable while a modal dialog
// runs (the help of a dialog is read while the dialog is open): whenever a
// modal window would block it, it becomes that window's transient, which a
// modal window lets through.  Escape and Ctrl+W close it.

#include <QMainWindow>
#include <QTextBrowser>

#include <vector>

#include "platform/ui/HelpBook.h"

class QLineEdit;
class QAction;

namespace kv {

// The page browser: loads the help's resource pages and the generated search
// pages ("kvsearch:?q=words"), so searches stay in Back/Forward's history.
class CHelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit CHelpBrowser(QWidget* parent = nullptr);
    QVariant loadResource(int type, const QUrl& name) override;
    static QUrl SearchUrl(const QString& query);

private:
    std::vector<HelpPage> m_pages; // read once, for searching
};

class CHelpViewer : public QMainWindow {
    Q_OBJECT
public:
    explicit CHelpViewer(QWidget* parent = nullptr);

    // The program's one help window, made on first use (nullptr when create
    // is false and there is none yet).
    static CHelpViewer* Instance(bool create = true);

    // Shows a page of the help; false (and nothing changes) when the program
    // has no such page.
    bool ShowTopic(int topicId);
    bool ShowPage(const QString& resourcePath);
    // The search page for query (an index of every page when it is empty),
    // with the search box holding query.
    void ShowSearch(const QString& query = {});

    CHelpBrowser* Browser() const { return m_pBrowser; }
    QLineEdit* SearchBox() const { return m_pSearch; }
    // The resource path of the page shown (":/help/topics/3103.md"), empty on
    // a search page.
    QString CurrentPage() const;
    // The title of the page shown.
    const QString& CurrentTitle() const { return m_title; }

protected:
    bool event(QEvent* e) override;

private:
    void Raise();
    // Shows the page; windowPage: a page of a window (its help topic), not
    // of the Help menu or the guide.
    bool OpenPage(const QString& resourcePath, bool windowPage);
    // Places the window beside anchor (the window asking for help), inside
    // the screen's free area; anchor may be nullptr.
    void PlaceBeside(const QWidget* anchor);
    // Makes the window the transient of the modal window in front (or of
    // none), so that a modal run does not block it.
    void FollowModal();
    void ModalVisibilityChanged(bool visible);
    void SourceChanged(const QUrl& url);

    CHelpBrowser* m_pBrowser = nullptr;
    QLineEdit* m_pSearch = nullptr;
    QAction* m_pBack = nullptr;
    QAction* m_pForward = nullptr;
    QString m_title;
    bool m_bWindowPage = false; // the page shown is a window's own
};

} // namespace kv
