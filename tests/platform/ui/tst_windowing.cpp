#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <new>
#include <stdexcept>

#include "platform/ui/Dialog.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/Document.h"
#include "platform/ui/KeyboardReturn.h"
#include "platform/ui/MDIChildWnd.h"
#include "platform/ui/MDIFrameWnd.h"
#include "platform/ui/MenuSet.h"
#include "platform/ui/ScriptedUiServices.h"
#include "platform/ui/WinApp.h"

using namespace kv;

namespace {

QStringList g_log;

// Each layer of the chain handles 100 and one id of its own; the log says who took it.
class TestApp : public CWinApp {
public:
    using CWinApp::CWinApp;
    void Wire() {
        OnCommandId(100, [] { g_log << QStringLiteral("app"); });
        OnCommandId(104, [] { g_log << QStringLiteral("app104"); });
    }
};

class TestDoc : public CDocument {
public:
    TestDoc() {
        OnCommandId(100, [] { g_log << QStringLiteral("doc"); });
        OnCommandId(101, [] { g_log << QStringLiteral("doc101"); });
        OnUpdateId(105, [this](CCmdUI& ui) {
            ui.Enable(m_bAllow);
            ui.SetCheck(m_bAllow);
            ui.SetText(m_bAllow ? QStringLiteral("&Allowed") : QStringLiteral("&Refused"));
        });
        OnCommandId(105, [] { g_log << QStringLiteral("doc105"); });
    }
    bool m_bAllow = false;
};

class TestView : public CView {
public:
    TestView() {
        OnCommandId(100, [] { g_log << QStringLiteral("view"); });
    }
    void OnInitialUpdate() override { ++m_nInitial; }
    void OnUpdate(CView* sender, int hint, QObject*) override { m_hints.push_back({sender, hint}); }
    int m_nInitial = 0;
    std::vector<std::pair<CView*, int>> m_hints;
};

class TestFrame : public CMDIChildWnd {
public:
    TestFrame() {
        OnCommandId(100, [] { g_log << QStringLiteral("frame"); });
        OnCommandId(102, [] { g_log << QStringLiteral("frame102"); });
    }
};

class TestMain : public CMDIFrameWnd {
public:
    TestMain() {
        OnCommandId(100, [] { g_log << QStringLiteral("main"); });
        OnCommandId(103, [] { g_log << QStringLiteral("main103"); });
        OnCommandId(200, [] { g_log << QStringLiteral("main200"); });
        OnUpdateId(200, [this](CCmdUI& ui) { ui.Enable(m_bAccelOn); });
    }
    bool m_bAccelOn = false;
};

DocTemplateFactories Factories() {
    return {[] { return new TestDoc; }, [] { return new TestFrame; }, [] { return new TestView; }};
}

MenuDesc Menu(int id, const QString& popup, int firstId) {
    return {id,
            {MenuItem::Popup(
                popup, {{firstId, QStringLiteral("&One")},
                        MenuItem::Separator(),
                        {105, QStringLiteral("&State")},
                        MenuItem::Popup(QStringLiteral("&More"), {{firstId + 1, QStringLiteral("Two")}})})},
            {{QKeySequence(Qt::CTRL | Qt::Key_K), 200}}};
}

} // namespace

class TestWindowing : public QObject {
    Q_OBJECT

    std::unique_ptr<TestMain> m_main;
    std::unique_ptr<CMenuSet> m_defaultMenu, m_sharedMenu;
    CDocTemplate* m_a = nullptr; // shares m_sharedMenu
    CDocTemplate* m_b = nullptr; // owns its menu

private slots:
    void init() {
        g_log.clear();
        m_main = std::make_unique<TestMain>();
        m_defaultMenu = std::make_unique<CMenuSet>(Menu(2, QStringLiteral("&File"), 300));
        m_sharedMenu = std::make_unique<CMenuSet>(Menu(286, QStringLiteral("&Data"), 400));
        m_main->SetDefaultMenuSet(m_defaultMenu.get());
        auto* app = static_cast<TestApp*>(CWinApp::Instance());
        app->SetMainWnd(m_main.get());
        m_a = app->AddDocTemplate(std::make_unique<CSharedDocTemplate>(
            4, QStringLiteral("\nData Analysis \n\n\n\nX\nX\n"), Factories(), m_sharedMenu.get()));
        m_b = app->AddDocTemplate(
            std::make_unique<CMultiDocTemplate>(3, QStringLiteral("\nProject \nKestrovan \n"), Factories(),
                                                Menu(3, QStringLiteral("&Project"), 500)));
        m_main->resize(800, 600);
        m_main->show();
        m_main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
    }
    void cleanup() {
        m_main.reset(); // frames, views and documents first
        CWinApp::Instance()->ExitInstance();
        m_sharedMenu.reset();
        m_defaultMenu.reset();
    }

    // The first target in view, document, frame, main frame, application
    // order that handles a command takes it.
    void routesAlongTheChainInOrder() {
        QVERIFY(!m_main->SendCommand(101)); // no document active: nobody handles it
        QVERIFY(!m_main->QueryCommandState(101).IsEnabled());
        QVERIFY(m_main->SendCommand(100));
        QVERIFY(m_main->SendCommand(104));
        QCOMPARE(g_log, (QStringList{QStringLiteral("main"), QStringLiteral("app104")}));

        g_log.clear();
        QVERIFY(m_a->OpenDocumentFile(QString()));
        for (int id : {100, 101, 102, 103, 104})
            QVERIFY(m_main->SendCommand(id));
        QCOMPARE(g_log,
                 (QStringList{QStringLiteral("view"), QStringLiteral("doc101"), QStringLiteral("frame102"),
                              QStringLiteral("main103"), QStringLiteral("app104")}));
        QVERIFY(!m_main->SendCommand(999));
        QVERIFY(!m_main->QueryCommandState(999).IsEnabled());
    }

    // An update handler decides enable, check and text; a disabled command is
    // not run even when sent directly.
    void updateHandlerGovernsStateAndSending() {
        auto* doc = static_cast<TestDoc*>(m_a->OpenDocumentFile(QString()));
        QVERIFY(doc);
        CCmdUI s = m_main->QueryCommandState(105);
        QVERIFY(!s.IsEnabled());
        QVERIFY(!s.IsChecked());
        QCOMPARE(*s.Text(), QStringLiteral("&Refused"));
        QVERIFY(!m_main->SendCommand(105));
        doc->m_bAllow = true;
        QVERIFY(m_main->SendCommand(105));
        QCOMPARE(g_log, QStringList{QStringLiteral("doc105")});

        // The menu's items take the state when the menu opens.
        QMenu* data = m_sharedMenu->FindPopup(QStringLiteral("Data"));
        QVERIFY(data);
        QAction* item = m_sharedMenu->Actions(105).front();
        doc->m_bAllow = false;
        emit data->aboutToShow();
        QVERIFY(!item->isEnabled());
        QCOMPARE(item->text(), QStringLiteral("&Refused"));
        doc->m_bAllow = true;
        emit data->aboutToShow();
        QVERIFY(item->isEnabled());
        QVERIFY(item->isChecked());
        QCOMPARE(item->text(), QStringLiteral("&Allowed"));
        // Choosing the item routes its id.
        g_log.clear();
        item->trigger();
        QCOMPARE(g_log, QStringList{QStringLiteral("doc105")});
    }

    // Windows of one kind share one menu set; the bar swaps on activation and
    // falls back to the main frame's set when no window is left.
    void menuSetsSwapOnActivation() {
        QCOMPARE(m_main->ActiveMenuSet(), m_defaultMenu.get());
        QCOMPARE(m_main->menuBar()->actions().size(), 1);
        QCOMPARE(m_main->menuBar()->actions().front()->text(), QStringLiteral("&File"));

        CDocument* d1 = m_a->OpenDocumentFile(QString());
        CDocument* d2 = m_a->OpenDocumentFile(QString());
        QVERIFY(d1 && d2 && d1 != d2);
        QCOMPARE(m_main->ActiveMenuSet(), m_sharedMenu.get());
        QCOMPARE(m_main->menuBar()->actions().front()->text(), QStringLiteral("&Data"));

        CDocument* p = m_b->OpenDocumentFile(QString());
        QVERIFY(p);
        QCOMPARE(m_main->ActiveMenuSet(), m_b->MenuSet());
        QCOMPARE(m_main->menuBar()->actions().size(), 1);
        QCOMPARE(m_main->menuBar()->actions().front()->text(), QStringLiteral("&Project"));

        CMDIChildWnd* f1 = d1->Views().front()->GetParentFrame();
        f1->ActivateFrame();
        QCOMPARE(m_main->ActiveMenuSet(), m_sharedMenu.get());

        // Closing both windows of the kind leaves the shared set intact for the next one.
        QPointer<CDocument> g1(d1), g2(d2);
        delete f1;
        delete d2->Views().front()->GetParentFrame();
        QVERIFY(!g1 && !g2);
        QCOMPARE(m_a->Documents().size(), size_t(0));
        QCOMPARE(m_sharedMenu->Popups().size(), size_t(1));
        QVERIFY(m_a->OpenDocumentFile(QString()));
        QCOMPARE(m_main->ActiveMenuSet(), m_sharedMenu.get());
        QCOMPARE(m_main->menuBar()->actions().front()->text(), QStringLiteral("&Data"));

        for (QMdiSubWindow* w : m_main->MdiArea()->subWindowList())
            delete w;
        QCOMPARE(m_main->ActiveMenuSet(), m_defaultMenu.get());
        QCOMPARE(m_main->menuBar()->actions().front()->text(), QStringLiteral("&File"));
    }

    // The accelerator's state is asked for when the key comes, not when a
    // menu last opened.
    void shortcutAsksForStateFirst() {
        QWidget* target = m_main->MdiArea();
        QTest::keyClick(target, Qt::Key_K, Qt::ControlModifier);
        QVERIFY(g_log.isEmpty());
        m_main->m_bAccelOn = true;
        QTest::keyClick(target, Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(g_log, QStringList{QStringLiteral("main200")});
        m_main->m_bAccelOn = false;
        QTest::keyClick(target, Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(g_log, QStringList{QStringLiteral("main200")});
        // Only the shown set's accelerators are live: the shared set has its
        // own Ctrl+K, which must not fire a second time.
        QCOMPARE(m_main->actions().size(), 1);
    }

    void documentsViewsAndTitles() {
        CDocument* p1 = m_b->OpenDocumentFile(QString());
        CDocument* p2 = m_b->OpenDocumentFile(QString());
        QCOMPARE(p1->GetTitle(), QStringLiteral("Project 1"));
        QCOMPARE(p2->GetTitle(), QStringLiteral("Project 2"));
        auto* v1 = static_cast<TestView*>(p1->Views().front());
        QCOMPARE(v1->m_nInitial, 1);
        QCOMPARE(v1->GetParentFrame()->windowTitle(), QStringLiteral("Project 1"));
        p1->SetTitle(QStringLiteral("Renamed"));
        QCOMPARE(v1->GetParentFrame()->windowTitle(), QStringLiteral("Renamed"));

        // A second view on the same document; hints skip the sender.
        CMDIChildWnd* f2 = m_b->CreateNewFrame(p1);
        QVERIFY(f2);
        auto* v2 = static_cast<TestView*>(f2->GetActiveView());
        p1->UpdateAllViews(v1, 3);
        QVERIFY(v1->m_hints.empty());
        QCOMPARE(v2->m_hints.size(), size_t(1));
        QCOMPARE(v2->m_hints.front().second, 3);
        QCOMPARE(v2->m_hints.front().first, static_cast<CView*>(v1));

        // Closing the document closes both of its frames.
        QPointer<CDocument> g(p1);
        p1->OnCloseDocument();
        QVERIFY(!g);
        QCOMPARE(m_main->MdiArea()->subWindowList().size(), 1);
        QCOMPARE(m_b->Documents().size(), size_t(1));

        // A frame whose caption belongs to its view keeps the view's text.
        CMDIChildWnd* f = p2->Views().front()->GetParentFrame();
        f->SetAddToTitle(false);
        f->setWindowTitle(QStringLiteral("Data Analysis - x"));
        p2->SetTitle(QStringLiteral("other"));
        QCOMPARE(f->windowTitle(), QStringLiteral("Data Analysis - x"));
    }

    void dialogsRunThroughTheServiceAndRouteButtons() {
        ScriptedUiServices ui;
        struct Dlg : CDialog {
            Dlg() : CDialog(nullptr, 619) {
                AddButton(IDOK, QStringLiteral("OK"));
                AddButton(7, QStringLiteral("Seven"));
                OnCommandId(7, [this] { ++m_nSeven; });
            }
            bool OnInitDialog() override {
                ++m_nInit;
                return true;
            }
            int m_nInit = 0, m_nSeven = 0;
        } dlg;
        ui.QueueModal([](QDialog* d) {
            auto* c = static_cast<CDialog*>(d);
            c->GetDlgItem<QPushButton>(7)->click();
            c->GetDlgItem<QPushButton>(IDOK)->click();
            return d->result();
        });
        QCOMPARE(dlg.DoModal(), IDOK);
        QCOMPARE(dlg.m_nInit, 1);
        QCOMPARE(dlg.m_nSeven, 1);
        QCOMPARE(ui.ModalDialogs(), QStringList{QStringLiteral("dialog619")});

        // Modeless: Escape ends it through OnCancel; the object stays.
        QVERIFY(dlg.Create(m_main.get()));
        QVERIFY(dlg.isVisible());
        QCOMPARE(dlg.m_nInit, 1);
        QTest::keyClick(&dlg, Qt::Key_Escape);
        QVERIFY(!dlg.isVisible());
        QCOMPARE(dlg.result(), IDCANCEL);
    }

    void standardButtonColumnAndHelp() {
        ScriptedUiServices ui;
        struct Dlg : CDialog {
            Dlg() {
                SetHelpTopic(5300);
                setLayout(AddButtonColumn({IDHELP, IDCANCEL, IDOK}));
            }
            bool OnInitDialog() override {
                ++m_nInit;
                return true;
            }
            int m_nInit = 0;
        } dlg;
        auto* column = static_cast<QVBoxLayout*>(dlg.layout());
        QStringList order;
        for (int i = 0; i < column->count(); ++i)
            if (auto* b = qobject_cast<QPushButton*>(column->itemAt(i)->widget()))
                order << b->objectName() + QLatin1Char(' ') + b->text();
        QCOMPARE(order, (QStringList{QStringLiteral("1587 Help"), QStringLiteral("2 Cancel"),
                                     QStringLiteral("1 OK")}));
        QVERIFY(dlg.GetDlgItem<QPushButton>(IDOK)->isDefault());
        QVERIFY(!dlg.GetDlgItem<QPushButton>(IDHELP)->isDefault());

        // Help opens the dialog's topic.
        dlg.GetDlgItem<QPushButton>(IDHELP)->click();
        QCOMPARE(ui.HelpTopics(), std::vector<int>{5300});

        // Every modal run starts from OnInitDialog; Enter presses the default OK.
        for (int run = 1; run <= 2; ++run) {
            ui.QueueModal([](QDialog* d) {
                QTest::keyClick(d, Qt::Key_Return);
                return d->result();
            });
            QCOMPARE(dlg.DoModal(), IDOK);
            QCOMPARE(dlg.m_nInit, run);
        }
    }

    // F1 anywhere in a dialog of its own opens the dialog's page, as its Help
    // button does; a dialog without a page opens the contents.  The key is
    // pressed in a text box, which leaves it to the dialog.
    void f1InADialogOpensItsPage_data() {
        QTest::addColumn<bool>("helpButton");
        QTest::addColumn<int>("topic");
        QTest::addColumn<bool>("modal");
        QTest::addColumn<int>("shown");
        QTest::newRow("Help button") << true << 5300 << true << 5300;
        QTest::newRow("Help button, modeless") << true << 5300 << false << 5300;
        QTest::newRow("topic, no button") << false << 3103 << true << 3103;
        QTest::newRow("no page") << false << 0 << true << 1;
    }
    void f1InADialogOpensItsPage() {
        QFETCH(bool, helpButton);
        QFETCH(int, topic);
        QFETCH(bool, modal);
        QFETCH(int, shown);
        ScriptedUiServices ui;
        struct Dlg : CDialog {
            Dlg(QWidget* parent, bool help, int topicId) : CDialog(parent) {
                SetHelpTopic(topicId);
                auto* row = new QHBoxLayout(this);
                edit = new QLineEdit(this);
                row->addWidget(edit);
                row->addLayout(help ? AddButtonColumn({IDOK, IDCANCEL, IDHELP})
                                    : AddButtonColumn({IDOK, IDCANCEL}));
            }
            QLineEdit* edit = nullptr;
        } dlg(m_main.get(), helpButton, topic);
        dlg.setModal(modal);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        dlg.activateWindow();
        dlg.edit->setFocus();
        QTest::keyClick(dlg.edit, Qt::Key_F1);
        QCOMPARE(ui.HelpTopics(), std::vector<int>{shown});
    }

    // The program asks for the keyboard for one window at a time: a newer
    // asking ends the older one.  The window asked for first can take the
    // keyboard only once the second asking has begun; it must not take it
    // from the window asked for since, however long that asking goes on.
    void newerAskingForTheKeyboardEndsTheOlder() {
        QLineEdit older;
        older.setWindowTitle(QStringLiteral("Older"));
        older.show();
        QVERIFY(QTest::qWaitForWindowExposed(&older));
        older.windowHandle()->setFlag(Qt::WindowDoesNotAcceptFocus, true);
        m_main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
        int olderTook = 0;
        QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, &older, [&](QWindow* w) {
            if (w && w == older.windowHandle()) ++olderTook;
        });

        ReturnKeyboard(&older);
        QCOMPARE(KeyboardAskedFor(), static_cast<QWidget*>(&older));
        ReturnKeyboard(m_main.get());
        QCOMPARE(KeyboardAskedFor(), static_cast<QWidget*>(m_main.get()));
        older.windowHandle()->setFlag(Qt::WindowDoesNotAcceptFocus, false);
        // The newer asking settles once its window has held the keyboard for
        // a number of its steps; an older one still running would have asked
        // at each of them.
        QVERIFY(QTest::qWaitFor([] { return !KeyboardAskedFor(); }, 10000));
        QCOMPARE(olderTook, 0);
        QCOMPARE(QGuiApplication::focusWindow(), m_main->windowHandle());
    }

    // An exception that escapes an event handler ends that action only: it is
    // told through the UI service, and the windows and the event loop carry on.
    void exceptionInAHandlerIsToldAndTheProgramGoesOn() {
        ScriptedUiServices ui;
        struct Thrower : QObject {
            int m_nSeen = 0;
            bool event(QEvent* e) override {
                if (e->type() == QEvent::User) throw std::length_error("vector::_M_default_append");
                if (e->type() == QEvent::Type(QEvent::User + 1)) ++m_nSeen;
                return QObject::event(e);
            }
        } thrower;
        QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
        QCoreApplication::postEvent(&thrower, new QEvent(QEvent::Type(QEvent::User + 1)));
        QCoreApplication::processEvents();
        QCOMPARE(thrower.m_nSeen, 1);
        QCOMPARE(ui.MessageTexts().size(), 1);
        QVERIFY(ui.MessageTexts()[0].contains(QStringLiteral("vector::_M_default_append")));
        QCOMPARE(ui.LastMessage()->icon, MsgIcon::Error);

        // A button whose command throws, pressed with the mouse.
        QPushButton button(QStringLiteral("Plot"), m_main.get());
        int pressed = 0;
        QObject::connect(&button, &QPushButton::clicked, [&] {
            if (++pressed == 1) throw std::bad_alloc();
        });
        button.show();
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(ui.MessageTexts().size(), 2);
        QVERIFY(ui.MessageTexts()[1].contains(QStringLiteral("not enough memory")));
        QVERIFY(m_main->isVisible());
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(pressed, 2);
        QCOMPARE(ui.MessageTexts().size(), 2);
    }
};

int main(int argc, char** argv) {
    TestApp app(argc, argv);
    app.Wire();
    TestWindowing t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_windowing.moc"
