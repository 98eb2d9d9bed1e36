/*
 * Turns Markdown help pages into what the help window shows and searches. LoadHelpPages reads the
 * pages into HelpPage records, SearchHelpPages reduces their Markdown to plain text and scores it,
 * and HelpSearchPageMarkdown writes the hits as Markdown again, so that results are rendered and
 * followed like a stored page. HelpDisplayMarkdown is the last step before rendering, for stored
 * pages and search pages alike. No state is kept between calls apart from constant patterns and
 * tables, but hits point into the caller's page vector, which must outlive them unchanged.
 */
#include "platform/ui/HelpBook.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace kv {
namespace {

// Fenced code blocks and code spans: text shown as it stands, never links.
QString WithoutCode(const QString& markdown) {
    // The lazy match ends at the nearest closing fence, so text between two blocks survives. A
    // fence that is never closed matches nothing and stays.
    static const QRegularExpression fenced(QStringLiteral("^```.*?^```"),
                                           QRegularExpression::MultilineOption |
                                               QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression span(QStringLiteral("`[^`\\n]*`"));
    QString s = markdown;
    // Fences go before spans: the span pattern would take two of a fence's three backticks as an
    // empty span, and the block would no longer be recognised.
    s.remove(fenced);
    s.remove(span);
    return s;
}

// Group 1 is the text, group 2 the target: [Start](3.md "First") gives "Start" and "3.md". The
// optional "!" makes images match too. A target ends at a blank or a closing bracket.
const QRegularExpression& LinkPattern() {
    static const QRegularExpression link(
        QStringLiteral("!?\\[([^\\]]*)\\]\\(\\s*([^)\\s]+)(?:\\s+\"[^\"]*\")?\\s*\\)"));
    return link;
}

QStringList Words(const QString& query) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QStringList words = query.toLower().split(blanks, Qt::SkipEmptyParts);
    // Done after lowercasing, so "Map map" is one word and does not score twice.
    words.removeDuplicates();
    return words;
}

// Text typed by the user, shown literally inside Markdown: its markup
// characters as character references.
QString MarkdownLiteral(const QString& text) {
    static const QString special = QStringLiteral("\\`*_[]()<>#!|{}+-&");
    QString out;
    // simplified() turns line breaks into blanks, which keeps the text within the one heading line
    // it is put into. Each character is handled once, so the & and # of a reference are not
    // escaped again: "a*b" becomes "a&#42;b".
    for (QChar c : text.simplified()) {
        if (special.contains(c))
            out += QStringLiteral("&#%1;").arg(c.unicode());
        else
            out += c;
    }
    return out;
}

// The tags of the renderer's rich-text subset: only these may stand as HTML
// in a page.
bool IsKnownTag(const QString& name) {
    static const QStringList known = {
        QStringLiteral("a"),     QStringLiteral("address"),    QStringLiteral("b"),
        QStringLiteral("big"),   QStringLiteral("blockquote"), QStringLiteral("body"),
        QStringLiteral("br"),    QStringLiteral("center"),     QStringLiteral("cite"),
        QStringLiteral("code"),  QStringLiteral("dd"),         QStringLiteral("dfn"),
        QStringLiteral("div"),   QStringLiteral("dl"),         QStringLiteral("dt"),
        QStringLiteral("em"),    QStringLiteral("font"),       QStringLiteral("h1"),
        QStringLiteral("h2"),    QStringLiteral("h3"),         QStringLiteral("h4"),
        QStringLiteral("h5"),    QStringLiteral("h6"),         QStringLiteral("head"),
        QStringLiteral("hr"),    QStringLiteral("html"),       QStringLiteral("i"),
        QStringLiteral("img"),   QStringLiteral("kbd"),        QStringLiteral("li"),
        QStringLiteral("meta"),  QStringLiteral("nobr"),       QStringLiteral("ol"),
        QStringLiteral("p"),     QStringLiteral("pre"),        QStringLiteral("qt"),
        QStringLiteral("s"),     QStringLiteral("samp"),       QStringLiteral("small"),
        QStringLiteral("span"),  QStringLiteral("strong"),     QStringLiteral("sub"),
        QStringLiteral("sup"),   QStringLiteral("table"),      QStringLiteral("tbody"),
        QStringLiteral("td"),    QStringLiteral("tfoot"),      QStringLiteral("th"),
        QStringLiteral("thead"), QStringLiteral("title"),      QStringLiteral("tr"),
        QStringLiteral("tt"),    QStringLiteral("u"),          QStringLiteral("ul"),
        QStringLiteral("var")};
    return known.contains(name.toLower());
}

// One line outside fenced code: every "<name" (or "</name") that opens no
// known tag gets a backslash, outside code spans.
QString EscapeUnknownTags(const QString& line) {
    // The name must follow the bracket directly and end at a blank, "/", ">" or the end of the
    // line. So "a < b" is no tag, and neither is "<http:", whose name is followed by a colon.
    static const QRegularExpression tag(QStringLiteral("</?([A-Za-z][A-Za-z0-9-]*)(?=[\\s/>]|$)"));
    QString out;
    out.reserve(line.size() + 8);
    qsizetype i = 0;
    while (i < line.size()) {
        const QChar c = line[i];
        if (c == QLatin1Char('`')) {
            // A code span runs to the next run of as many backticks.
            qsizetype run = 0;
            while (i + run < line.size() && line[i + run] == QLatin1Char('`'))
                ++run;
            const QString fence(run, QLatin1Char('`'));
            const qsizetype close = line.indexOf(fence, i + run);
            // Without a closing run just the opening backticks are copied, and the text after them
            // is still scanned for tags.
            const qsizetype end = close < 0 ? i + run : close + run;
            out += line.mid(i, end - i);
            i = end;
            continue;
        }
        // The pair is copied as one: a second backslash before the "<" of "\<" would escape the
        // first one and leave the tag live.
        if (c == QLatin1Char('\\') && i + 1 < line.size()) {
            out += line.mid(i, 2); // already escaped
            i += 2;
            continue;
        }
        if (c == QLatin1Char('<')) {
            // Anchored at i, since an unanchored match could find a tag further on and put the
            // backslash before the wrong bracket.
            const QRegularExpressionMatch m = tag.match(line, i, QRegularExpression::NormalMatch,
                                                        QRegularExpression::AnchorAtOffsetMatchOption);
            if (m.hasMatch() && !IsKnownTag(m.captured(1))) out += QLatin1Char('\\');
        }
        out += c;
        ++i;
    }
    return out;
}

} // namespace

QString HelpTopicPath(int topicId) {
    return QStringLiteral(":/help/topics/%1.md").arg(topicId);
}

QUrl HelpUrlOfPath(const QString& resourcePath) {
    // ":/help/x.md" is the resource URL "qrc:/help/x.md".
    QUrl url;
    url.setScheme(QStringLiteral("qrc"));
    url.setPath(resourcePath.startsWith(QLatin1Char(':')) ? resourcePath.mid(1) : resourcePath);
    return url;
}

QUrl HelpTopicUrl(int topicId) {
    return HelpUrlOfPath(HelpTopicPath(topicId));
}

QString HelpGuidePath() {
    return QStringLiteral(":/help/guide/index.md");
}

QString HelpPageTitle(const QString& markdown) {
    const qsizetype end = markdown.indexOf(QLatin1Char('\n'));
    // Trimming also drops the carriage return of a CRLF file. A first line of "#" alone fails the
    // test below and gives no title.
    const QString first = (end < 0 ? markdown : markdown.left(end)).trimmed();
    if (!first.startsWith(QStringLiteral("# "))) return {};
    return first.mid(2).trimmed();
}

QStringList HelpPageLinks(const QString& markdown) {
    QStringList links;
    auto it = LinkPattern().globalMatch(WithoutCode(markdown));
    while (it.hasNext())
        links << it.next().captured(2);
    return links;
}

// The order matters: links are reduced to their text while their brackets are whole, and table
// rules such as "|---|---|" go before the bars become blanks. "| **Name** | [Open](4.md) |" ends
// as "Name" and "Open" among blanks. Unlike in HelpPageLinks, the text of code stays, so it can be
// searched.
QString HelpPlainText(const QString& markdown) {
    static const QRegularExpression heading(QStringLiteral("^#+\\s*"), QRegularExpression::MultilineOption);
    static const QRegularExpression rule(QStringLiteral("^\\s*[-|: ]{3,}\\s*$"),
                                         QRegularExpression::MultilineOption);
    static const QRegularExpression item(QStringLiteral("^\\s*(?:[-*+]|\\d+\\.)\\s+"),
                                         QRegularExpression::MultilineOption);
    static const QRegularExpression emphasis(QStringLiteral("\\*\\*|\\*|`"));
    QString s = markdown;
    s.replace(LinkPattern(), QStringLiteral("\\1"));
    s.remove(heading);
    s.remove(rule);
    s.remove(item);
    s.remove(emphasis);
    s.replace(QLatin1Char('|'), QLatin1Char(' '));
    return s;
}

QString HelpDisplayMarkdown(const QString& markdown) {
    QStringList lines = markdown.split(QLatin1Char('\n'));
    bool fenced = false;
    for (QString& line : lines) {
        if (line.trimmed().startsWith(QStringLiteral("```"))) {
            // The fence line itself is left as it is. After a fence that is never closed, the rest
            // of the page counts as code.
            fenced = !fenced;
            continue;
        }
        if (!fenced && line.contains(QLatin1Char('<'))) line = EscapeUnknownTags(line);
    }
    return lines.join(QLatin1Char('\n'));
}

std::vector<HelpPage> LoadHelpPages(const QString& root) {
    std::vector<HelpPage> pages;
    QDirIterator it(root, {QStringLiteral("*.md")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QString text = QString::fromUtf8(f.readAll());
        pages.push_back({path, HelpPageTitle(text), text});
    }
    // The directory iterator promises no order. Paths compare as text, so "10.md" comes before
    // "9.md".
    std::sort(pages.begin(), pages.end(),
              [](const HelpPage& a, const HelpPage& b) { return a.path < b.path; });
    return pages;
}

std::vector<HelpSearchHit> SearchHelpPages(const std::vector<HelpPage>& pages, const QString& query) {
    const QStringList words = Words(query);
    std::vector<HelpSearchHit> hits;
    if (words.isEmpty()) return hits;
    for (const HelpPage& page : pages) {
        const QString plain = HelpPlainText(page.text);
        const QString text = plain.toLower();
        const QString title = page.title.toLower();
        int score = 0;
        bool all = true;
        for (const QString& w : words) {
            // Counts substrings, so "map" is also found in "mapping". The plain text still holds
            // the title line: a word once in the title and twice below it scores 3 + 10 = 13.
            const auto inText = int(text.count(w));
            if (inText == 0) {
                all = false;
                break;
            }
            score += inText + (title.contains(w) ? 10 : 0);
        }
        if (!all) continue;
        QString excerpt;
        for (const QString& line : plain.split(QLatin1Char('\n'))) {
            // Stays empty when the words occur in the title line alone; the result list then shows
            // just the link.
            if (line.trimmed() == page.title) continue;
            const QString lower = line.toLower();
            if (std::any_of(words.begin(), words.end(),
                            [&](const QString& w) { return lower.contains(w); })) {
                excerpt = line.simplified();
                break;
            }
        }
        // 157 characters and three dots make 160.
        if (excerpt.size() > 160) excerpt = excerpt.left(157) + QStringLiteral("...");
        hits.push_back({&page, score, excerpt});
    }
    // Stable, so hits equal in score and title keep the order of pages.
    std::stable_sort(hits.begin(), hits.end(), [](const HelpSearchHit& a, const HelpSearchHit& b) {
        if (a.score != b.score) return a.score > b.score;
        return a.page->title < b.page->title;
    });
    return hits;
}

QString HelpSearchPageMarkdown(const std::vector<HelpPage>& pages, const QString& query) {
    auto link = [](const HelpPage& p) {
        // Both values go into one arg() call, so a "%2" inside a title is not taken for a
        // placeholder. A page without a title is listed by its path.
        return QStringLiteral("[%1](%2)")
            .arg(p.title.isEmpty() ? p.path : p.title, HelpUrlOfPath(p.path).toString());
    };
    QString md;
    if (query.trimmed().isEmpty()) {
        md = QStringLiteral(
            "# Search\n\nType words into the search box above and press Enter: the help lists every "
            "page holding all of them, the best matches first (a word in a page's title counts "
            "most). Upper and lower case are the same.\n\n## Every page\n\n");
        // Pointers are sorted because pages is const and its texts need no copying. Untitled pages
        // come first.
        std::vector<const HelpPage*> sorted;
        for (const HelpPage& p : pages)
            sorted.push_back(&p);
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const HelpPage* a, const HelpPage* b) { return a->title < b->title; });
        for (const HelpPage* p : sorted)
            md += QStringLiteral("- ") + link(*p) + QLatin1Char('\n');
        return md;
    }
    const std::vector<HelpSearchHit> hits = SearchHelpPages(pages, query);
    // The escaped query holds no "<", backtick or backslash, so the later pass through
    // HelpDisplayMarkdown leaves it unchanged.
    md = QStringLiteral("# Search: %1\n\n").arg(MarkdownLiteral(query));
    if (hits.empty())
        return md + QStringLiteral("No page holds all of these words. Try fewer or shorter words.\n");
    md += hits.size() == 1 ? QStringLiteral("1 page found.\n\n")
                           : QStringLiteral("%1 pages found.\n\n").arg(hits.size());
    for (const HelpSearchHit& h : hits) {
        md += QStringLiteral("- ") + link(*h.page);
        if (!h.excerpt.isEmpty()) md += QStringLiteral(" — ") + h.excerpt;
        md += QLatin1Char('\n');
    }
    return md;
}

} // namespace kv
