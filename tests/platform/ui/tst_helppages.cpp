// The built-in help: every topic the program can open has a page with a title
// and text, every link between pages leads to a page, the built-in pages are
// the ones in the sources, and the help window shows pages, follows links,
// goes back and forward and searches.
//
// The topic ids are read from the sources when the test runs, so a topic named
// later is checked without touching this test: the named help blocks
// (namespace kv::HelpTopic and every namespace whose name ends in "Help"), and
// topics given by number where the program hands one to the help service
// (ShowHelp(850), SetHelpTopic(3010), kHelpTopic = 800, a table window's
// ResultSpec{template, layout, help, owner}, a representation's
// RepWindowSpec{help, ...}).

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

#include <map>
#include <set>

#include "platform/ui/HelpBook.h"
#include "platform/ui/HelpViewer.h"
#include "platform/ui/ScriptedUiServices.h"
#include "platform/ui/UiServices.h"
#include "platform/ui/WindowPlacement.h"

using namespace kv;

namespace {

// The centre of the first link the browser shows, in its window's
// coordinates; (-1, -1) when it shows none.
QPoint FirstLinkPoint(QTextBrowser* browser) {
    for (QTextBlock b = browser->document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.isValid() || !f.charFormat().isAnchor() || f.length() < 2) continue;
            QTextCursor c(browser->document());
            c.setPosition(f.position() + 1);
            return browser->viewport()->mapTo(browser->window(), browser->cursorRect(c).center());
        }
    return {-1, -1};
}

// Where each topic id was found (file names relative to the source folder).
using TopicSources = std::map<int, QStringList>;

QString StripComments(const QString& code) {
    static const QRegularExpression line(QStringLiteral("//[^\\n]*"));
    static const QRegularExpression block(QStringLiteral("/\\*.*?\\*/"),
                                          QRegularExpression::DotMatchesEverythingOption);
    QString s = code;
    s.remove(block);
    s.remove(line);
    return s;
}

void AddIdsOf(const QString& code, const QString& file, TopicSources& out) {
    static const QRegularExpression namedBlock(
        QStringLiteral("namespace\\s+(?:kv::)?\\w*Help\\w*\\s*\\{([^}]*)\\}"));
    static const QRegularExpression value(QStringLiteral("=\\s*(\\d+)\\s*[,;]"));
    static const QRegularExpression byNumber[] = {
        QRegularExpression(QStringLiteral("\\b(?:ShowHelp|ShowHelpTopic|SetHelpTopic)\\(\\s*(\\d+)\\s*\\)")),
        QRegularExpression(QStringLiteral("\\bk\\w*Help(?:Topic|Id)?\\s*=\\s*(\\d+)\\s*;")),
        QRegularExpression(QStringLiteral("\\bResultSpec\\{\\s*[^,{}]+,\\s*[^,{}]+,\\s*(\\d+)\\s*,")),
        QRegularExpression(QStringLiteral("\\bResultSpec\\s+\\w+\\([^)]*\\)\\s*\\{\\s*return\\s*\\{\\s*[^,{}]"
                                          "+,\\s*[^,{}]+,\\s*(\\d+)\\s*,")),
        QRegularExpression(QStringLiteral("\\bRepWindowSpec\\s+\\w+\\s*\\{\\s*(\\d+)\\s*,")),
        QRegularExpression(QStringLiteral("\\bhelp(?:Topic|Id)\\s*=\\s*(\\d+)\\s*;")),
    };
    auto add = [&](const QString& number) {
        const int id = number.toInt();
        if (id > 0 && !out[id].contains(file)) out[id] << file; // 0 = no topic
    };
    auto blocks = namedBlock.globalMatch(code);
    while (blocks.hasNext()) {
        auto values = value.globalMatch(blocks.next().captured(1));
        while (values.hasNext())
            add(values.next().captured(1));
    }
    for (const QRegularExpression& re : byNumber) {
        auto it = re.globalMatch(code);
        while (it.hasNext())
            add(it.next().captured(1));
    }
}

// Every help topic id the program's sources name (tests and build folders
// aside).
TopicSources CollectTopicIds(const QString& sourceDir) {
    TopicSources ids;
    static const QRegularExpression skipped(QStringLiteral("^(tests|build[^/]*|fuzz|bench|\\.[^/]*)/"));
    QDirIterator it(sourceDir, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = QDir(sourceDir).relativeFilePath(path);
        if (skipped.match(rel).hasMatch()) continue;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) continue;
        AddIdsOf(StripComments(QString::fromUtf8(f.readAll())), rel, ids);
    }
    return ids;
}

QString ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The resource a link of the page at pagePath leads to; empty for a link out
// of the help (a web address) or to a place on the same page.
QString LinkTarget(const QString& pagePath, const QString& link) {
    const QUrl url(link);
    if (!url.scheme().isEmpty() && url.scheme() != QStringLiteral("qrc")) return {};
    if (link.startsWith(QLatin1Char('#'))) return {};
    if (url.scheme() == QStringLiteral("qrc")) return QLatin1Char(':') + url.path();
    const QString dir = QFileInfo(pagePath).path();
    return QDir::cleanPath(dir + QLatin1Char('/') + url.path());
}

const QString kSource = QStringLiteral(KV_SOURCE_DIR);

} // namespace

class TestHelpPages : public QObject {
    Q_OBJECT

private slots:
    // The collector finds topics of every kind it reads: named blocks of
    // several areas and topics given by number in several forms.
    void collectorFindsTopicsOfEveryForm() {
        const TopicSources ids = CollectTopicIds(kSource);
        for (int id : {1, 2, 5, 756,    // the Help menu
                       3000, 3103,      // kv::HelpTopic
                       804, 2001, 4006, // BatchHelp, TaskTimeHelp, MachineHelp
                       850, 950,        // ShowHelp(number)
                       800, 3116, 5501, // k...Help = number
                       3007, 3108,      // a ResultSpec function's help
                       2107, 4109})     // a representation window's help
            QVERIFY2(ids.count(id), qPrintable(QStringLiteral("topic %1 not collected").arg(id)));
        QVERIFY(!ids.count(0));
        QVERIFY(ids.size() >= 70);
        // The collector reads comments out: a number in a comment is no topic.
        TopicSources one;
        AddIdsOf(StripComments(QStringLiteral("// SetHelpTopic(7777);\nSetHelpTopic(7778);")), {}, one);
        QCOMPARE(one.size(), size_t(1));
        QVERIFY(one.count(7778));
    }

    // Every topic has its page: present, titled on its first line, and more
    // than a title.
    void everyTopicHasAPage() {
        const TopicSources ids = CollectTopicIds(kSource);
        QStringList faults;
        for (const auto& [id, files] : ids) {
            const QString path = HelpTopicPath(id);
            const QString where = QStringLiteral(" (named in %1)").arg(files.join(QStringLiteral(", ")));
            if (!QFile::exists(path)) {
                faults << QStringLiteral("topic %1 has no page help/topics/%1.md").arg(id) + where;
                continue;
            }
            const QString text = ReadAll(path);
            if (text.trimmed().isEmpty()) {
                faults << QStringLiteral("help/topics/%1.md is empty").arg(id) + where;
                continue;
            }
            const QString title = HelpPageTitle(text);
            if (title.isEmpty())
                faults << QStringLiteral("help/topics/%1.md has no '# Title' first line").arg(id);
            // A page says what its window is for and what its parts do: a
            // few sentences at the least.
            const QString body = HelpPlainText(text.mid(text.indexOf(QLatin1Char('\n')) + 1)).simplified();
            if (body.size() < 300)
                faults << QStringLiteral("help/topics/%1.md holds only %2 characters of text")
                              .arg(id)
                              .arg(body.size());
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // Pages say where things are and what they do as the program has them:
    // each page holds its sentence and not the one that was wrong.
    void pagesSayWhatTheProgramDoes() {
        struct Case {
            int topic;
            const char* says;
            const char* saysNot;
        } cases[] = {
            {3000, "View/Modify Data ... opens View/Modify Options",
             "View/Modify Data ... opens the data editor"},
            {3000, "use the data editor: Enter Data ..., then Enter/Edit Data Values", nullptr},
            {3029, "View/Modify Data ... opens View/Modify Options",
             "View/Modify Data ... opens the data editor"},
            {3029, "use the data editor: Enter Data ..., then Enter/Edit Data Values", nullptr},
            {950, "Data → Enter Data → Enter/Edit Data Values", nullptr},
            {5, "choose the model in the Model to Represent list", "check Model to Represent"},
            // Tutorial 3: the package before Apply.
            {5, "Simulation Representation ..., choose your package in Simulation Software", nullptr},
            {800, "Model removed: 3 - Pearson Type VI (the data set changed under it)", nullptr},
            {800, "field 8 Removed in place of an evaluation and field 9 the reason", nullptr},
            {801, "becomes real valued for good", "else they are left as they are"},
            {801, "keeps its discrete models beside the new continuous ones", nullptr},
            {803, "at most 260 characters", nullptr},
        };
        for (const Case& c : cases) {
            const QString text = HelpPlainText(ReadAll(HelpTopicPath(c.topic))).simplified();
            const QString topic = QString::number(c.topic);
            QVERIFY2(text.contains(QString::fromUtf8(c.says)),
                     qPrintable(topic + QStringLiteral(": ") + QString::fromUtf8(c.says)));
            if (c.saysNot)
                QVERIFY2(!text.contains(QString::fromUtf8(c.saysNot)),
                         qPrintable(topic + QStringLiteral(" still: ") + QString::fromUtf8(c.saysNot)));
        }
    }

    // Every page (topics and guide) has a title and every link between pages
    // leads to a page that exists.
    void everyLinkLeadsToAPage() {
        const std::vector<HelpPage> pages = LoadHelpPages();
        QVERIFY(pages.size() >= 70);
        QStringList faults;
        for (const HelpPage& p : pages) {
            if (p.title.isEmpty()) faults << p.path + QStringLiteral(": no title");
            for (const QString& link : HelpPageLinks(p.text)) {
                const QString target = LinkTarget(p.path, link);
                if (!target.isEmpty() && !QFile::exists(target))
                    faults << p.path + QStringLiteral(": broken link ") + link;
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The pages built in are exactly the Markdown files under help/ in the
    // sources, with the same text (the resource list is made at build time).
    void builtInPagesAreTheSourcePages() {
        QStringList source;
        QDirIterator it(kSource + QStringLiteral("/help"), {QStringLiteral("*.md")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            source << QStringLiteral(":/help/") +
                          QDir(kSource + QStringLiteral("/help")).relativeFilePath(it.next());
        source.sort();
        QStringList built;
        for (const HelpPage& p : LoadHelpPages())
            built << p.path;
        QCOMPARE(built, source);
        for (const HelpPage& p : LoadHelpPages())
            QVERIFY2(p.text == ReadAll(kSource + QStringLiteral("/help/") +
                                       p.path.mid(QStringLiteral(":/help/").size())),
                     qPrintable(p.path + QStringLiteral(" differs from its source: rebuild")));
    }

    // Titles, links and plain text of a page, on a small page with the
    // markup the pages use.
    void pageTitleLinksAndText() {
        const QString md =
            QStringLiteral("# Fitted models\n\nSee [Glossary](2.md) and [the guide](../guide/index.md#a).\n"
                           "`[not](a link)` **bold** and ![chart](pic.png)\n```\n[x](y.md)\n```\n");
        QCOMPARE(HelpPageTitle(md), QStringLiteral("Fitted models"));
        QCOMPARE(HelpPageLinks(md),
                 (QStringList{QStringLiteral("2.md"), QStringLiteral("../guide/index.md#a"),
                              QStringLiteral("pic.png")}));
        QVERIFY(HelpPlainText(md).contains(QStringLiteral("See Glossary and the guide")));
        QVERIFY(!HelpPlainText(md).contains(QStringLiteral("**")));
        QCOMPARE(HelpPlainText(QStringLiteral("- **Good**: fine\n12. *x* | y\n")),
                 QStringLiteral("Good: fine\nx   y\n"));
        QCOMPARE(HelpPageTitle(QStringLiteral("Fitted models\n# Later")), QString());
        QCOMPARE(HelpPageTitle(QStringLiteral("## Sub\n")), QString());
        QCOMPARE(LinkTarget(QStringLiteral(":/help/topics/1.md"), QStringLiteral("../guide/index.md#a")),
                 QStringLiteral(":/help/guide/index.md"));
        QCOMPARE(LinkTarget(QStringLiteral(":/help/topics/1.md"), QStringLiteral("https://example.org")),
                 QString());
    }

    // Words in angle brackets that are no tag stay text, with whatever
    // follows them in their paragraph, table or list; real tags and code stay
    // as they are.
    void angleBracketWordsShowAsWritten() {
        const QString md = QStringLiteral(
            "# Names\n\nAn element without a name shows \"<unnamed>\" in the list, and the\n"
            "rest of the line stays.\n\n| value | shown |\n|---|---|\n| none | \"<not applicable>\" |\n"
            "| later row | kept |\n\n- first <data outside\n  model range> item\n- second item\n\n"
            "A <b>bold</b> word, `<code>` and \\<escaped>.\n\n```\n<fenced>\n```\n");
        QTextDocument shown;
        shown.setMarkdown(HelpDisplayMarkdown(md));
        const QString text = shown.toPlainText();
        for (const char* kept :
             {"\"<unnamed>\" in the list", "rest of the line stays", "\"<not applicable>\"", "later row",
              "kept", "<data outside", "model range> item", "second item", "A bold word", "<code>",
              "<escaped>", "<fenced>"})
            QVERIFY2(text.contains(QString::fromUtf8(kept)),
                     qPrintable(QString::fromUtf8(kept) + QStringLiteral(" | ") + text));
        QVERIFY(!text.contains(QStringLiteral("<b>")));
        QVERIFY(!text.contains(QStringLiteral("\\")));
    }

    // Every page shows all of its text: the words of its source, markup
    // aside, appear in the window in the source's order.
    void everyPageIsShownWhole() {
        static const QRegularExpression entity(QStringLiteral("&[A-Za-z]+;|&#\\d+;"));
        static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}]+"));
        auto words = [](const QString& text) {
            QStringList out;
            auto it = word.globalMatch(text);
            while (it.hasNext())
                out << it.next().captured(0);
            return out;
        };
        const std::vector<HelpPage> pages = LoadHelpPages();
        QVERIFY(pages.size() > 100);
        CHelpBrowser browser;
        QStringList faults;
        for (const HelpPage& p : pages) {
            browser.setSource(HelpUrlOfPath(p.path), QTextDocument::MarkdownResource);
            const QStringList shown = words(browser.toPlainText());
            QString source = HelpPlainText(p.text);
            source.replace(entity, QStringLiteral(" "));
            const QStringList wanted = words(source);
            qsizetype at = 0;
            for (qsizetype k = 0; k < wanted.size(); ++k) {
                while (at < shown.size() && shown[at] != wanted[k])
                    ++at;
                if (at == shown.size()) {
                    faults << QStringLiteral("%1: \"%2\" (word %3 of %4) not shown")
                                  .arg(p.path,
                                       wanted.mid(std::max<qsizetype>(0, k - 3), 6).join(QLatin1Char(' ')))
                                  .arg(k + 1)
                                  .arg(wanted.size());
                    break;
                }
                ++at;
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // Search: every word must be there, title words count most, case does not
    // matter, an empty query finds nothing and its page is an index.
    void searchFindsPagesWithEveryWord() {
        const std::vector<HelpPage> pages = {
            {QStringLiteral(":/help/topics/10.md"), QStringLiteral("Anderson-Darling test"),
             QStringLiteral("# Anderson-Darling test\n\nThe statistic A2 weighs the tails.\n")},
            {QStringLiteral(":/help/topics/11.md"), QStringLiteral("Tests"),
             QStringLiteral("# Tests\n\nThe anderson-darling, Kolmogorov and chi-square tests. Tails.\n")},
            {QStringLiteral(":/help/topics/12.md"), QStringLiteral("Data"),
             QStringLiteral("# Data\n\nValues.\n")},
        };
        const auto hits = SearchHelpPages(pages, QStringLiteral("ANDERSON tails"));
        QCOMPARE(hits.size(), size_t(2));
        QCOMPARE(hits[0].page->title, QStringLiteral("Anderson-Darling test"));
        QCOMPARE(hits[1].page->title, QStringLiteral("Tests"));
        QCOMPARE(hits[0].excerpt, QStringLiteral("The statistic A2 weighs the tails."));
        QVERIFY(SearchHelpPages(pages, QStringLiteral("anderson values")).empty());
        QVERIFY(SearchHelpPages(pages, QStringLiteral("   ")).empty());
        const QString index = HelpSearchPageMarkdown(pages, {});
        QVERIFY(index.indexOf(QStringLiteral("[Anderson-Darling test](qrc:/help/topics/10.md)")) <
                index.indexOf(QStringLiteral("[Data](qrc:/help/topics/12.md)")));
        QVERIFY(
            HelpSearchPageMarkdown(pages, QStringLiteral("zzz")).contains(QStringLiteral("No page holds")));
        QVERIFY(
            HelpSearchPageMarkdown(pages, QStringLiteral("tails")).contains(QStringLiteral("2 pages found")));
        // What the user typed stays text: no link, no markup.
        const QString typed = HelpSearchPageMarkdown(pages, QStringLiteral("[x](y.md) <b>*z*</b>"));
        QVERIFY(HelpPageLinks(typed).isEmpty());
        QTextDocument shown;
        shown.setMarkdown(typed);
        QVERIFY2(shown.toPlainText().startsWith(QStringLiteral("Search: [x](y.md) <b>*z*</b>")),
                 qPrintable(shown.toPlainText()));
    }

    // The help window: a topic's page, a link followed, Back and Forward, a
    // search and a result opened; a topic without a page changes nothing.
    void viewerShowsFollowsAndSearches() {
        CHelpViewer viewer;
        QVERIFY(viewer.ShowTopic(1));
        QCOMPARE(viewer.CurrentPage(), QStringLiteral(":/help/topics/1.md"));
        QCOMPARE(viewer.CurrentTitle(), HelpPageTitle(ReadAll(HelpTopicPath(1))));
        QVERIFY(viewer.windowTitle().endsWith(viewer.CurrentTitle()));
        // The window names the help once, whatever the page's title says.
        QCOMPARE(viewer.windowTitle().count(QStringLiteral("Kestrovan Help")), 1);
        QVERIFY(viewer.Browser()->toPlainText().contains(viewer.CurrentTitle()));
        // Shown as formatted text, not as Markdown source.
        QVERIFY(!viewer.Browser()->toPlainText().startsWith(QStringLiteral("# ")));
        // The page's first link (relative, as the pages write them), followed
        // from the keyboard as a user would: Tab to it, Enter.
        const QString first = HelpPageLinks(ReadAll(HelpTopicPath(1))).front();
        const QString firstPath = LinkTarget(HelpTopicPath(1), first);
        QTest::keyClick(viewer.Browser(), Qt::Key_Tab);
        QTest::keyClick(viewer.Browser(), Qt::Key_Return);
        QCOMPARE(viewer.CurrentPage(), firstPath);
        QVERIFY(viewer.Browser()->toPlainText().startsWith(HelpPageTitle(ReadAll(firstPath))));
        QVERIFY2(viewer.windowTitle().endsWith(HelpPageTitle(ReadAll(firstPath))),
                 qPrintable(viewer.windowTitle() + QLatin1Char('|') + firstPath));
        QCOMPARE(viewer.windowTitle().count(QStringLiteral("Kestrovan Help")), 1);
        viewer.Browser()->backward();
        QCOMPARE(viewer.CurrentPage(), QStringLiteral(":/help/topics/1.md"));
        viewer.Browser()->forward();
        QCOMPARE(viewer.CurrentPage(), firstPath);

        QVERIFY(!viewer.ShowTopic(999999));
        QCOMPARE(viewer.CurrentPage(), firstPath);

        viewer.SearchBox()->setText(QStringLiteral("anderson darling"));
        QTest::keyClick(viewer.SearchBox(), Qt::Key_Return);
        QCOMPARE(viewer.CurrentPage(), QString());
        const QString results = viewer.Browser()->toPlainText();
        QVERIFY2(results.contains(QStringLiteral("pages found")), qPrintable(results));
        QVERIFY(results.contains(HelpPageTitle(ReadAll(HelpTopicPath(3103)))));
        viewer.Browser()->setSource(HelpTopicUrl(3103));
        QCOMPARE(viewer.CurrentPage(), QStringLiteral(":/help/topics/3103.md"));
        viewer.Browser()->backward(); // back to the results
        QVERIFY(viewer.Browser()->toPlainText().contains(QStringLiteral("pages found")));
    }

    // The help window on the automated-fitting results, the tutorials and a
    // search, saved as PNG files under KV_SCREENSHOT_DIR when it is set.
    void screenshots() {
        const QString dir = qEnvironmentVariable("KV_SCREENSHOT_DIR");
        if (dir.isEmpty()) QSKIP("KV_SCREENSHOT_DIR not set");
        QDir().mkpath(dir);
        CHelpViewer viewer;
        viewer.resize(900, 720);
        for (int topic : {3103, 5}) {
            QVERIFY(viewer.ShowTopic(topic));
            QVERIFY(viewer.grab().save(QStringLiteral("%1/help_topic%2.png").arg(dir).arg(topic)));
        }
        viewer.ShowSearch(QStringLiteral("relative score"));
        QVERIFY(viewer.grab().save(dir + QStringLiteral("/help_search.png")));
    }

    // Help opened from a modal dialog, as its Help button opens it: the help
    // window stands beside the dialog and below the main window's menu bar,
    // and a link clicked, Escape and Ctrl+W all work while the dialog runs.
    // The click and the keys go in through the window system, which drops
    // them for a window a modal one blocks.
    void helpWorksBesideAModalDialog() {
        delete CHelpViewer::Instance(false);
        QVERIFY(InstalledUiServices() == nullptr);
        const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
        QMainWindow main;
        main.menuBar()->addMenu(QStringLiteral("&File"));
        main.setCentralWidget(new QWidget);
        main.setGeometry(avail);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QDialog dlg(&main);
        dlg.setGeometry(QRect(avail.topLeft() + QPoint(20, 60), QSize(280, 220)));
        bool checked = false;
        QTimer::singleShot(0, &dlg, [&] {
            [&] {
                QVERIFY(QTest::qWaitForWindowExposed(&dlg));
                Ui().ShowHelp(1);
                CHelpViewer* viewer = CHelpViewer::Instance(false);
                QVERIFY(viewer && viewer->isVisible());
                QVERIFY(QTest::qWaitForWindowExposed(viewer));
                QVERIFY2(!viewer->frameGeometry().intersects(dlg.frameGeometry()),
                         qPrintable(QStringLiteral("help %1,%2 %3x%4")
                                        .arg(viewer->x())
                                        .arg(viewer->y())
                                        .arg(viewer->width())
                                        .arg(viewer->height())));
                const QRect bar(main.menuBar()->mapToGlobal(QPoint(0, 0)), main.menuBar()->size());
                QVERIFY(!viewer->frameGeometry().intersects(bar));
                QVERIFY(avail.contains(viewer->frameGeometry()));
                // The picture of the screen (under X) for a person to look at.
                if (const QString dir = qEnvironmentVariable("KV_SCREENSHOT_DIR");
                    !dir.isEmpty() && QGuiApplication::platformName() == QLatin1String("xcb")) {
                    QTest::qWait(200);
                    QGuiApplication::primaryScreen()->grabWindow(0).save(
                        dir + QStringLiteral("/help_beside_dialog.png"));
                }

                const QString first = HelpPageLinks(ReadAll(HelpTopicPath(1))).front();
                const QPoint at = FirstLinkPoint(viewer->Browser());
                QVERIFY(at.x() >= 0);
                QTest::mouseClick(viewer->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
                QTRY_COMPARE(viewer->CurrentPage(), LinkTarget(HelpTopicPath(1), first));

                QTest::keyClick(viewer->windowHandle(), Qt::Key_Escape);
                QTRY_VERIFY(!viewer->isVisible());
                QVERIFY(dlg.isVisible()); // the dialog stays open
                Ui().ShowHelp(1000);
                QVERIFY(viewer->isVisible());
                QTest::keyClick(viewer->windowHandle(), Qt::Key_W, Qt::ControlModifier);
                QTRY_VERIFY(!viewer->isVisible());
                Ui().ShowHelp(1);
                checked = true;
            }();
            dlg.reject();
        });
        dlg.exec();
        QVERIFY(checked);
        // The help outlives the dialog and belongs to no window any more.
        CHelpViewer* viewer = CHelpViewer::Instance(false);
        QVERIFY(viewer && viewer->isVisible());
        QTRY_VERIFY(viewer->windowHandle()->transientParent() == nullptr);
        delete viewer;
    }

    // A window beside another: right of it, else left, else below, else
    // above, narrowed to the room where there is enough, inside the area;
    // where there is no room anywhere, at the place covering it least.
    void placementBesideAWindow() {
        const QRect area(0, 30, 1000, 700); // below a 30-pixel menu bar
        struct Case {
            QRect anchor;
            QSize outer, minimum;
            QRect want;
        } cases[] = {
            {{100, 100, 300, 200}, {400, 300}, {}, {408, 100, 400, 300}},         // right
            {{550, 100, 300, 200}, {400, 300}, {}, {142, 100, 400, 300}},         // left (no room right)
            {{100, 100, 800, 200}, {400, 300}, {}, {100, 308, 400, 300}},         // below
            {{100, 400, 800, 300}, {400, 300}, {}, {100, 92, 400, 300}},          // above
            {{100, 100, 300, 200}, {700, 300}, {300, 200}, {408, 100, 592, 300}}, // narrowed right
            {{0, 30, 1000, 700}, {400, 300}, {}, {600, 30, 400, 300}},            // no room: least cover
            {{100, 10, 300, 100}, {400, 300}, {}, {408, 30, 400, 300}},           // never above the area
        };
        for (const Case& c : cases)
            QCOMPARE(PlaceBeside(c.anchor, c.outer, area, c.minimum), c.want);
    }

    // The scripted service records topics, the search and the guide and
    // opens no window.
    void scriptedServiceOpensNoWindow() {
        delete CHelpViewer::Instance(false);
        ScriptedUiServices ui;
        Ui().ShowHelp(3103);
        Ui().ShowHelpSearch();
        QVERIFY(Ui().ShowUsersGuide());
        QCOMPARE(ui.HelpTopics(), std::vector<int>{3103});
        QCOMPARE(ui.Calls().back().kind, QStringLiteral("guide"));
        QVERIFY(CHelpViewer::Instance(false) == nullptr);
    }

    // The desktop service shows topics, the search and the guide in the one
    // help window.
    void desktopServiceUsesTheHelpWindow() {
        QVERIFY(InstalledUiServices() == nullptr);
        Ui().ShowHelp(3000);
        CHelpViewer* viewer = CHelpViewer::Instance(false);
        QVERIFY(viewer);
        QVERIFY(viewer->isVisible());
        QVERIFY(!viewer->testAttribute(Qt::WA_QuitOnClose)); // never keeps the program running
        QCOMPARE(viewer->CurrentPage(), QStringLiteral(":/help/topics/3000.md"));
        QVERIFY(Ui().ShowUsersGuide());
        QCOMPARE(viewer->CurrentPage(), HelpGuidePath());
        Ui().ShowHelpSearch();
        QCOMPARE(CHelpViewer::Instance(false), viewer);
        QCOMPARE(viewer->CurrentPage(), QString());
        QVERIFY(viewer->Browser()->toPlainText().contains(QStringLiteral("Every page")));
        delete viewer;
    }
};

QTEST_MAIN(TestHelpPages)
#include "tst_helppages.moc"
