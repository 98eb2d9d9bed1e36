#pragma once
// The help window: the built-in help pages (HelpBook.h) shown as formatted
// text, with Back, Forward, Contents and a search box.  One window serves the
// whole program; asking for a topic brings it to the front on that page.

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
    std::vector<HelpPage> m_pages;  // read once, for searching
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

private:
    void Raise();
    void SourceChanged(const QUrl& url);

    CHelpBrowser* m_pBrowser = nullptr;
    QLineEdit* m_pSearch = nullptr;
    QAction* m_pBack = nullptr;
    QAction* m_pForward = nullptr;
    QString m_title;
};

} // namespace kv
