#pragma once
// The help pages built into the program: Markdown files under help/ in the
// sources, compiled in as the resource folder :/help (help/topics/<id>.md is
// the page of help topic id, help/guide/*.md the user's guide).  Pages link to
// each other with relative links, [Title](<id>.md).  This file reads them,
// finds a page's title and links, and searches their text; the viewer
// (HelpViewer.h) only shows what it gives.

#include <QString>
#include <QStringList>
#include <QUrl>

#include <vector>

namespace kv {

// The resource path of topic id's page (":/help/topics/<id>.md") and its URL.
QString HelpTopicPath(int topicId);
QUrl HelpTopicUrl(int topicId);
// The first page of the user's guide.
QString HelpGuidePath();
QUrl HelpUrlOfPath(const QString& resourcePath);

// The title of a page: the text of its first line when that line is a level-1
// heading ("# Title"); empty otherwise.
QString HelpPageTitle(const QString& markdown);
// The targets of the page's Markdown links [text](target), in order (links
// inside code spans and fenced code are not links).
QStringList HelpPageLinks(const QString& markdown);
// The page's text for reading and searching: the Markdown without its markup
// characters.
QString HelpPlainText(const QString& markdown);
// The page as the viewer renders it: a word in angle brackets that is no HTML
// tag the renderer knows ("<unnamed>", "<not applicable>") is escaped so that
// it shows as written; taken for a tag, it would swallow the rest of its
// paragraph, table or list.  Code spans and fenced code stay as they are.
QString HelpDisplayMarkdown(const QString& markdown);

// One page of the help.
struct HelpPage {
    QString path; // resource path, ":/help/topics/3103.md"
    QString title;
    QString text; // Markdown as stored
};
// Every page under root (":/help" in the program), sorted by path; unreadable
// files are skipped.
std::vector<HelpPage> LoadHelpPages(const QString& root = QStringLiteral(":/help"));

// A page found by a search, with the lines that matched.
struct HelpSearchHit {
    const HelpPage* page = nullptr;
    int score = 0;
    QString excerpt; // the first line of the page's text (title aside) holding a searched word
};
// The pages holding every word of query (case-insensitive; words are split on
// blanks), best first: a word in the title counts ten times an occurrence in
// the text; equal scores in title order.  An empty query finds nothing.
std::vector<HelpSearchHit> SearchHelpPages(const std::vector<HelpPage>& pages, const QString& query);
// The search page shown in the viewer: the hits of query as Markdown links,
// or, for an empty query, an index of every page by title.
QString HelpSearchPageMarkdown(const std::vector<HelpPage>& pages, const QString& query);

} // namespace kv
