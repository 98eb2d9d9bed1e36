// The data-analysis form's texts read whole on every page in both modes, for
// real and for whole-number data of large values, at the form's least width
// (the width a laptop's tiled or narrowed window shows it at) and at its
// preferred one: every label, frame title, field and list entry within its
// control, the status and the suggestion in view with no number or word
// broken over two lines.

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <random>
#include <vector>

#include "app/DataAnalysisRules.h"
#include "app/ProjectElement.h"
#include "app/ui/App.h"
#include "app/ui/CommandIds.h"
#include "app/ui/DataFullDoc.h"
#include "app/ui/DataFullForm.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ProgramDialogs.h"
#include "app/ui/ProjectDoc.h"
#include "app/ui/ProjectForm.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "output/ui/GridCtrl.h"
#include "platform/ui/MDIChildWnd.h"
#include "platform/ui/ScriptedUiServices.h"
#include "tests/support/UiTestKit.h"

using namespace kv;

namespace {

// n values from low to high, whole numbers where asked, the same every run.
std::vector<double> MadeValues(int n, double low, double high, bool whole) {
    std::mt19937_64 rng(17);
    std::uniform_real_distribution<double> u(low, high);
    std::vector<double> x(static_cast<size_t>(n));
    for (double& v : x)
        v = whole ? std::round(u(rng)) : u(rng);
    return x;
}

// "what: text" where text does not read whole in c, else empty.
QString CutText(const QWidget* c) {
    const QFontMetrics fm = c->fontMetrics();
    if (const auto* l = qobject_cast<const QLabel*>(c)) {
        if (l->text().isEmpty()) return {};
        const bool whole = l->wordWrap() ? l->heightForWidth(l->width()) <= l->height()
                                         : fm.horizontalAdvance(l->text()) <= l->contentsRect().width();
        return whole ? QString() : QStringLiteral("label \"%1\"").arg(l->text());
    }
    if (const auto* g = qobject_cast<const QGroupBox*>(c)) {
        if (g->title().isEmpty()) return {};
        QStyleOptionGroupBox o;
        o.initFrom(g);
        o.text = g->title();
        o.subControls = QStyle::SC_GroupBoxLabel;
        const QRect title = g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, g);
        return fm.horizontalAdvance(g->title()) <= title.width() && title.right() <= g->width()
                   ? QString()
                   : QStringLiteral("frame title \"%1\"").arg(g->title());
    }
    if (const auto* e = qobject_cast<const QLineEdit*>(c)) {
        const int room = e->contentsRect().width() - e->textMargins().left() - e->textMargins().right() - 4;
        return fm.horizontalAdvance(e->text()) <= room ? QString()
                                                       : QStringLiteral("field \"%1\"").arg(e->text());
    }
    if (const auto* b = qobject_cast<const QComboBox*>(c)) {
        // The text beside the arrow: the box's own least size for it.
        const int least = fm.horizontalAdvance(b->currentText()) +
                          b->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, b) + 12;
        return least <= b->width() ? QString() : QStringLiteral("model box \"%1\"").arg(b->currentText());
    }
    if (const auto* list = qobject_cast<const QListWidget*>(c)) {
        for (int i = 0; i < list->count(); ++i)
            if (fm.horizontalAdvance(list->item(i)->text()) > list->viewport()->width())
                return QStringLiteral("list entry \"%1\"").arg(list->item(i)->text());
        return {};
    }
    if (const auto* t = qobject_cast<const QPlainTextEdit*>(c)) {
        // Every line of the text in view, and no word or number broken over
        // two lines (a value too long for the line of its name goes whole
        // under it).
        if (t->verticalScrollBar()->maximum() > 0)
            return QStringLiteral("text \"%1\" scrolls").arg(t->toPlainText().left(40));
        for (QTextBlock b = t->document()->begin(); b.isValid(); b = b.next()) {
            const QTextLayout* layout = b.layout();
            for (int i = 1; layout && i < layout->lineCount(); ++i) {
                const int start = layout->lineAt(i).textStart();
                if (start > 0 && !b.text().at(start - 1).isSpace())
                    return QStringLiteral("text line \"%1\" broken at %2").arg(b.text()).arg(start);
            }
        }
        return {};
    }
    return {};
}

} // namespace

class TestDataFormTexts : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedUiServices> m_ui;

    CKvanApp* app() { return CKvanApp::Instance(); }
    CProjectForm* projectForm() { return qobject_cast<CProjectForm*>(app()->m_pProjectForm); }

    CDataFullForm* Open(const char* name, const std::vector<double>& data, const char* file) {
        auto* e =
            static_cast<CDataFullElement*>(projectForm()->CreateElement(ElementType::DataAnalysis, name, ""));
        e->m_pSample = std::make_unique<uCSample>(data.data(), static_cast<int>(data.size()));
        e->m_pSample->m_strName = file;
        projectForm()->Grid()->SetActiveCell(ProjectDoc()->m_nElementCount, 1);
        projectForm()->AnalyzeElement();
        auto* d = dynamic_cast<CDataFullDoc*>(e->m_pDocument);
        if (!d || d->Views().empty()) return nullptr;
        uitest::AddRankedModels(*e, {FamilyCode::Normal, FamilyCode::Weibull, FamilyCode::Lognormal});
        d->UpdateAllViews(nullptr, DataHint::ModelsChanged);
        return qobject_cast<CDataFullForm*>(d->Views().front());
    }

    // Every page of f in both modes at the form width given: the texts that
    // do not read whole, named.
    QStringList CutTexts(CDataFullForm* f, int width) {
        QStringList out;
        CMDIChildWnd* w = f->GetParentFrame();
        w->resize(width + (w->width() - f->width()), w->height());
        QCoreApplication::processEvents();
        if (f->width() != width) out << QStringLiteral("form %1 wide, not %2").arg(f->width()).arg(width);
        for (const bool advanced : {false, true}) {
            app()->MainFrame()->SendCommand(advanced ? cmd::ModeAdvanced : cmd::ModeStandard);
            for (int page = 0; page < DataPage::Count; ++page) {
                f->OnTabClick(page);
                QCoreApplication::processEvents();
                for (const QWidget* c : f->findChildren<QWidget*>()) {
                    if (!c->isVisibleTo(f)) continue;
                    const QString cut = CutText(c);
                    if (!cut.isEmpty())
                        out << QStringLiteral("%1 page %2 at %3: %4")
                                   .arg(QLatin1String(advanced ? "Advanced" : "Standard"))
                                   .arg(page)
                                   .arg(width)
                                   .arg(cut);
                }
            }
        }
        return out;
    }

private slots:
    void init() {
        m_ui = std::make_unique<ScriptedUiServices>();
        RegisterProjectTemplates(*app());
        QVERIFY(app()->InitInstance());
        app()->m_bAdvancedMode = 0;
    }
    void cleanup() {
        app()->ExitInstance();
        m_ui.reset();
    }

    void dataFormTextsReadWholeOnALaptop_data() {
        QTest::addColumn<std::vector<double>>("data");
        QTest::addColumn<QString>("file");
        QTest::newRow("2,164 real values")
            << MadeValues(2164, 0.5, 60.0, false) << QStringLiteral("counts.txt");
        QTest::newRow("100,000 real values to 1e9")
            << MadeValues(100000, 1e6, 1e9, false) << QStringLiteral("large.txt");
        std::vector<double> wholeEnds = MadeValues(5000, 1e6, 1e12, false);
        wholeEnds.push_back(1e6);
        wholeEnds.push_back(999999999999.0);
        QTest::newRow("real values with whole extremes to 1e12") << wholeEnds << QStringLiteral("ends.txt");
        QTest::newRow("whole numbers to 2e9")
            << MadeValues(5000, 1e6, 2e9, true) << QStringLiteral("whole.txt");
    }
    void dataFormTextsReadWholeOnALaptop() {
        QFETCH(std::vector<double>, data);
        QFETCH(QString, file);
        CDataFullForm* f = Open("Laptop", data, file.toStdString().c_str());
        QVERIFY(f);
        QVERIFY(QTest::qWaitForWindowExposed(f));
        for (const int width : {f->minimumWidth(), f->sizeHint().width()}) {
            const QStringList cut = CutTexts(f, width);
            QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1String("; "))));
        }
    }
};

int main(int argc, char** argv) {
    CKvanApp app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    TestDataFormTexts t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_dataformtexts.moc"
