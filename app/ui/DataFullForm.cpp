/*
 * Runs the form of a data-analysis window as one flat set of child widgets, looked up by numeric
 * id, which the four tabs show, hide, place and enable according to PageControls and ControlRect.
 * A page turn goes through HidePage for the old page and ShowPage for the new one, and ShowPage
 * then refreshes the texts of the page it shows. Button clicks go out to the document's
 * RunActivity, and changes to the element come back as view hints through OnUpdate. The form keeps
 * its own flags for data, models and data kind; they feed State, so they must be up to date before
 * a page is applied or laid out. OnInitialUpdate ties form, document and current project element
 * together, and until it has run, tab clicks are ignored.
 */
#include "app/ui/DataFullForm.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>

#include "app/ElementActions.h"
#include "app/ui/App.h"
#include "app/ui/CommandIds.h"
#include "app/ui/DataFullDoc.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ProjectDoc.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Ranking.h"
#include "core/Sample.h"
#include "platform/HelpTopic.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MDIChildWnd.h"
#include "platform/ui/MenuSet.h"
#include "platform/ui/UiServices.h"

namespace kv {
namespace {

using namespace DataCtl;

// The form's template: 402 by 295 dialog units, with the tab control and the
// two bottom buttons at fixed places; everything else is placed from the
// layout strings.
constexpr double kTemplateWidth = 402.0, kTemplateHeight = 295.0;
// The preferred size in pixels. The height is also the least height, while the width is only where
// LeastWidth starts its search, so the least width may come out smaller or larger than 760.
constexpr int kFormWidth = 760, kFormHeight = 540;

QString T(const char* text) {
    return QString::fromUtf8(text);
}

// "\r\n" line ends become the edit's own.
QString EditText(const std::string& text) {
    QString s = QStr(text);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

// The widest row the list of models can hold, as its items take it: a
// model number of up to three digits (of the widest digit), any family's
// name and a location mark, within the item's text margins.
int WidestModelRow(const QListWidget* list) {
    const QFontMetrics fm = list->fontMetrics();
    QChar digit = QLatin1Char('0');
    // In a proportional font the digits may differ in width, so the widest one is looked for; '0'
    // is the starting candidate and needs no turn of its own.
    for (char d = '1'; d <= '9'; ++d)
        if (fm.horizontalAdvance(QLatin1Char(d)) > fm.horizontalAdvance(digit)) digit = QLatin1Char(d);
    const QString number(3, digit);
    int widest = 0;
    for (const FamilyInfo& family : FamilyTable())
        for (const int status : {int(kStatusML), int(kStatusKnown)}) {
            // The row is joined the way a list item shows it and measured as a whole, so the
            // spacing between its parts is counted too.
            const QString row = number + QStringLiteral(" - ") + QStr(FamilyName(family.code)) +
                                QStr(LocationMark(status, 1.0));
            widest = std::max(widest, fm.horizontalAdvance(row));
        }
    // Qt's item views pad an item's text by the focus frame margin plus one pixel on each side,
    // which is why the sum below takes it twice.
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    return widest + 2 * margin;
}

} // namespace

// The order of the calls matters. LeastWidth measures the tab bar, the two help buttons and the
// controls of all pages, so every Make call has to come before it. The pages fill the id map that
// PlacedRect and Control read, and the tab stops need the status box made by MakeDataPage.
CDataFullForm::CDataFullForm() {
    setObjectName(QStringLiteral("CDataFullForm"));
    MakeTabs();
    // Picture labels first, so that they stand behind the controls they frame.
    MakeFrames();
    MakeDataPage();
    MakeModelsPage();
    MakeComparisonsPage();
    MakeApplicationsPage();
    MakeHelpButtons();
    HandleMenuCommands();
    // Its controls are whole down to its least width and never squeezed
    // below it: a smaller window (made so by the user, Tile or a small
    // screen) scrolls the form.
    setMinimumSize(LeastWidth(), kFormHeight);
    resize(kFormWidth, kFormHeight);
    SetStatusTabStops();
}

// The pages are not widgets of their own: a bare QTabBar sits over a plain frame, and all controls
// are children of the form. Turning a page therefore means hiding and showing single controls,
// which HidePage and ApplyPage do.
void CDataFullForm::MakeTabs() {
    m_pPanel = new QFrame(this);
    static_cast<QFrame*>(m_pPanel)->setFrameShape(QFrame::StyledPanel);
    m_pTabs = new QTabBar(this);
    m_pTabs->setObjectName(QString::number(Tab));
    for (const char* t : {"Data", "Models", "Comparisons", "Applications"})
        m_pTabs->addTab(T(t));
    // tabBarClicked comes only from the user's mouse, whereas currentChanged would also answer the
    // setCurrentIndex calls in ShowPage and OnTabClick and turn the page a second time. A click
    // beside the tabs reports -1, hence the test.
    connect(m_pTabs, &QTabBar::tabBarClicked, this, [this](int tab) {
        if (tab >= 0) OnTabClick(tab);
    });
}

void CDataFullForm::MakeFrames() {
    auto frame = [this](int id, const char* title) { Add(id, new QGroupBox(T(title), this)); };
    for (int id : {Pic1236, Pic1241, Pic1055, Pic1054, Pic1006, Pic2713, Pic1067, Pic1066})
        frame(id, "");
    frame(Pic200, "Empirical Distribution");
    for (int id : {Pic1245, Pic1246}) {
        auto* l =
            new QLabel(T("Enter or read a data set, fit models on the Models tab, then compare them."), this);
        l->setAlignment(Qt::AlignCenter);
        // Wrapping also keeps these labels out of the width test in WholeAt; otherwise the form
        // could never be narrower than this sentence set on one line.
        l->setWordWrap(true);
        Add(id, l);
    }
}

void CDataFullForm::AddLabel(int id, const char* text) {
    // Labels keep their text at the top of their (sometimes tall) rectangles.
    auto* l = new QLabel(T(text), this);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Add(id, l);
}

void CDataFullForm::AddButtons(std::initializer_list<ButtonText> buttons) {
    for (const ButtonText& t : buttons) {
        auto* b = new QPushButton(T(t.text), this);
        // The id is copied into the handler because t refers to an entry of the initializer list,
        // which is gone once this call has returned.
        connect(b, &QPushButton::clicked, this, [this, id = t.id] { OnButton(id); });
        Add(t.id, b);
    }
}

void CDataFullForm::AddReadOnlyText(int id) {
    auto* e = new QPlainTextEdit(this);
    e->setReadOnly(true);
    e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Add(id, e);
}

void CDataFullForm::AddModelSelector(const ModelSelectorIds& ids) {
    AddLabel(ids.label, "Selected Model:");
    auto* c = new QComboBox(this);
    // activated is sent only for a choice made by the user, not for setCurrentIndex, so
    // UpdateModels, ShowPage and ShowSelection can set the boxes without running OnSelectModel.
    connect(c, &QComboBox::activated, this, [this, id = ids.combo] { OnSelectModel(id); });
    Add(ids.combo, c);
    AddLabel(ids.evaluationLabel, "Evaluation of the Selected Model:");
    AddLabel(ids.suggestionLabel, "Suggestion:");
    auto* e = new QLineEdit(this);
    e->setReadOnly(true);
    Add(ids.evaluation, e);
    AddReadOnlyText(ids.suggestion);
}

void CDataFullForm::MakeDataPage() {
    AddLabel(StatusLabel, "Status:");
    AddReadOnlyText(Status);
    AddButtons({{DataCtl::EnterData, "Enter Data ..."},
                {DataCtl::ViewModifyData, "View/Modify Data ..."},
                {DataCtl::DataSummary, "Data Summary ..."},
                {DataCtl::Histogram, "Histogram ..."},
                {AdditionalSummaries, "Additional Data Summaries ..."},
                {AssessIndependence, "Assess Independence ..."},
                {DataCtl::HomogeneityTests, "Homogeneity Tests ..."}});
}

void CDataFullForm::MakeModelsPage() {
    AddLabel(ModelsLabel, "Specified Models:");
    // The form connects none of the list's signals, so picking a row here leaves the element's
    // selected model as it is; the form changes that through the combo boxes.
    Add(DataCtl::ModelList, new QListWidget(this));
    AddButtons({{DataCtl::AutomatedFitting, "Automated Fitting ..."},
                {DataCtl::FitModelClass, "Fit a Class of Models ..."},
                {DataCtl::FitIndividual, "Fit Individual Models ..."},
                {DataCtl::ViewDeleteModels, "View/Delete Models ..."}});
}

void CDataFullForm::MakeComparisonsPage() {
    AddModelSelector(
        {SelectedLabel2, ModelCombo2, EvaluationLabel2, SuggestionLabel2, Evaluation2, Suggestion2});
    AddButtons({{DataCtl::EvaluateModel, "Evaluate a Model ..."},
                {DataCtl::HistogramComparisons, "Histogram Comparisons ..."},
                {GraphicalComparisons, "Graphical Comparisons ..."},
                {DataCtl::DfComparisons, "Distribution Comparisons ..."},
                {DataCtl::GofTests, "Goodness-of-Fit Tests ..."},
                {DataCtl::AdditionalComparisons, "Additional Comparisons ..."},
                {DataCtl::ProbabilityPlots, "Probability Plots ..."}});
}

void CDataFullForm::MakeApplicationsPage() {
    AddModelSelector(
        {SelectedLabel3, ModelCombo3, EvaluationLabel3, SuggestionLabel3, Evaluation3, Suggestion3});
    // Two captions occur twice on this page. Only the ids tell those buttons apart when OnButton
    // looks up the activity.
    AddButtons({{DataCtl::ModelCharacteristics, "Characteristics ..."},
                {DataCtl::ModelSimRep, "Simulation Representation ..."},
                {DataCtl::GenerateSample, "Generate Random Sample ..."},
                {DataCtl::EmpiricalCharacteristics, "Characteristics ..."},
                {DataCtl::EmpiricalSimRep, "Simulation Representation ..."}});
}

// These two buttons do not go through Add, so unlike the page controls they start out visible and
// enabled and are not in the id map. Control therefore has a case for each of them, and Relayout
// places them whatever the page is.
void CDataFullForm::MakeHelpButtons() {
    m_pFeatureIndex = new QPushButton(T("Feature Index"), this);
    m_pFeatureIndex->setObjectName(QString::number(FeatureIndex));
    connect(m_pFeatureIndex, &QPushButton::clicked, this, [] {
        CWaitCursor wait;
        Ui().ShowHelp(HelpTopic::FeatureIndex);
    });
    m_pHelp = new QPushButton(T("Help"), this);
    m_pHelp->setObjectName(QString::number(Help));
    connect(m_pHelp, &QPushButton::clicked, this, [this] {
        CWaitCursor wait;
        Ui().ShowHelp(ContextHelpTopic());
    });
}

void CDataFullForm::HandleMenuCommands() {
    // Context help, Mode and Precision.
    OnCommandId(cmd::HelpContext, [this] {
        CWaitCursor wait;
        Ui().ShowHelp(ContextHelpTopic());
    });
    OnUpdateId(cmd::HelpContext, [](CCmdUI& ui) { ui.Enable(true); });
    OnCommandId(cmd::ModeStandard, [this] { OnMode(false); });
    OnCommandId(cmd::ModeAdvanced, [this] { OnMode(true); });
    OnCommandId(cmd::PrecisionHigh, [this] { OnPrecision(true); });
    OnCommandId(cmd::PrecisionNormal, [this] { OnPrecision(false); });
    OnCommandId(cmd::ModeOverview, [] {
        CWaitCursor wait;
        Ui().ShowHelp(HelpTopic::ModeOverview);
    });
    OnCommandId(cmd::PrecisionOverview, [] {
        CWaitCursor wait;
        Ui().ShowHelp(HelpTopic::PrecisionOverview);
    });
    // The check marks follow the program-wide settings whenever a menu opens.
    auto checks = [](CCmdUI& ui) {
        // Without an application object both settings read as off, so the marks fall on standard
        // mode and normal precision.
        const CKvanApp* app = CKvanApp::Instance();
        const bool adv = app && app->m_bAdvancedMode;
        const bool high = app && app->HighPrecision();
        ui.Enable(true);
        switch (ui.ID()) {
        case cmd::ModeStandard:
            ui.SetCheck(!adv);
            break;
        case cmd::ModeAdvanced:
            ui.SetCheck(adv);
            break;
        case cmd::PrecisionHigh:
            ui.SetCheck(high);
            break;
        case cmd::PrecisionNormal:
            ui.SetCheck(!high);
            break;
        default:
            break;
        }
    };
    for (int id : {cmd::ModeStandard, cmd::ModeAdvanced, cmd::PrecisionHigh, cmd::PrecisionNormal})
        OnUpdateId(id, checks);
}

QSize CDataFullForm::sizeHint() const {
    return {kFormWidth, kFormHeight};
}

// Tells whether the tab bar, the two bottom buttons and every page's buttons and one-line labels
// would show their full text at the given width. It only calculates rectangles, through the same
// functions that place the controls, and moves no widget. A button without a layout rectangle gets
// an empty one and so counts as not fitting at any width.
bool CDataFullForm::WholeAt(int width) const {
    const QSize form(width, kFormHeight);
    const auto fits = [](const QWidget* w, const QRect& r) { return w->sizeHint().width() <= r.width(); };
    if (!fits(m_pTabs, TabRect(form)) || !fits(m_pFeatureIndex, TemplateRect(form, 85, 275, 101, 14)) ||
        !fits(m_pHelp, TemplateRect(form, 293, 275, 101, 14)))
        return false;
    // With data and models every page shows all the buttons of its mode and
    // data kind.
    for (const bool advanced : {false, true})
        for (const bool continuous : {false, true}) {
            // The values are given by position, so they depend on the order of the fields in
            // AnalysisState.
            const AnalysisState s{advanced, continuous, true, true};
            for (int page = 0; page < DataPage::Count; ++page)
                for (const ControlRule& c : PageControls(page, s)) {
                    const QWidget* w = Control(c.id);
                    const auto* label = qobject_cast<const QLabel*>(w);
                    // Combo boxes, edits, lists and group boxes are left out, as they may be
                    // narrower than their size hint. A missing widget gives null in both casts and
                    // is passed over.
                    const bool text = qobject_cast<const QPushButton*>(w) ||
                                      (label && !label->wordWrap() && !label->text().isEmpty());
                    if (text && !fits(w, PlacedRect(c.id, page, s, form))) return false;
                }
        }
    return true;
}

// Works in two steps: the width first shrinks while the texts still fit, then grows until the
// model list is wide enough. With a preferred width of 760 the first step can go down to 253 (760
// / 3 in whole numbers). If 759 already fails, it stays at 760. The second step adds one pixel at
// a time, to 1520 at most. The fonts and style in force decide the result, so changeEvent has to
// ask again when they change.
int CDataFullForm::LeastWidth() const {
    // From the preferred width down, as long as everything still reads whole
    // (never below a third of it).
    int width = kFormWidth;
    while (width > kFormWidth / 3 && WholeAt(width - 1))
        --width;
    // And wide enough for the list of models to show the widest row it can
    // hold whole beside its scroll bar, in either mode and for either data
    // kind (the list spreads with its page's controls).
    const auto* list = ControlAs<QListWidget>(DataCtl::ModelList);
    if (!list) return width;
    // The room the list needs from edge to edge: the row itself, a vertical scroll bar and the
    // list's frame on both sides.
    const int row = WidestModelRow(list) +
                    list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list) +
                    2 * list->frameWidth();
    const auto listWhole = [&](int w) {
        for (const bool advanced : {false, true})
            for (const bool continuous : {false, true})
                if (PlacedRect(DataCtl::ModelList, DataPage::Models,
                               AnalysisState{advanced, continuous, true, true}, QSize(w, kFormHeight))
                        .width() < row)
                    return false;
        return true;
    };
    // Capped at twice the preferred width: a list that wide holds any row.
    while (width < 2 * kFormWidth && !listWhole(width))
        ++width;
    return width;
}

void CDataFullForm::changeEvent(QEvent* e) {
    CView::changeEvent(e);
    // Texts of another size need another least width.
    if ((e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) && m_pHelp) {
        // The help button is the last widget the constructor makes, so once its pointer is set,
        // everything LeastWidth measures exists. Qt widens a form that is below its new minimum,
        // and the resize event then lays it out again. The least height does not depend on the
        // font and is left alone.
        setMinimumWidth(LeastWidth());
        SetStatusTabStops();
    }
}

CDataFullForm::~CDataFullForm() {
    m_bFormReady = 0;
    if (CKvanApp* app = CKvanApp::Instance()) app->m_bFormReady = 0;
}

// Registers a widget under its id. The map holds plain pointers, while the widget belongs to its
// Qt parent, the form. It stays hidden and disabled until ApplyPage finds it among the controls of
// a page. An id must be added only once: a second widget would take over the entry, and the first
// could no longer be reached through Control.
void CDataFullForm::Add(int id, QWidget* w) {
    w->setObjectName(QString::number(id));
    w->hide();
    w->setEnabled(false);
    m_controls[id] = w;
}

// Gives null for an id that was never added. The layout and show functions rely on that and pass
// over such ids, so a rule may name a control this form lacks.
QWidget* CDataFullForm::Control(int id) const {
    if (id == Tab) return m_pTabs;
    if (id == FeatureIndex) return m_pFeatureIndex;
    if (id == Help) return m_pHelp;
    const auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second;
}

CDataFullDoc* CDataFullForm::Doc() const {
    return qobject_cast<CDataFullDoc*>(GetDocument());
}

// Built from the form's own flags, not from the element as the document's State does, so it
// describes what the form last took in. Without data the kind always reads as not continuous,
// whatever value m_bContinuous has kept.
AnalysisState CDataFullForm::State() const {
    AnalysisState s;
    const CKvanApp* app = CKvanApp::Instance();
    s.advanced = app && app->m_bAdvancedMode;
    s.hasData = m_bHasData;
    s.hasModels = m_bHasModels;
    s.continuous = m_bHasData && m_bContinuous;
    return s;
}

void CDataFullForm::OnInitialUpdate() {
    // Hidden until the end, so that the half-filled form is not seen while flags, frame size and
    // page are being set.
    hide();
    if (CKvanApp* app = CKvanApp::Instance()) app->m_bFormReady = 1;
    m_bFormReady = 1;
    m_bPageBusy = 0;
    CDataFullDoc* doc = Doc();
    CDataFullElement* e = nullptr;
    // The cast gives null when the project's current element is of another kind. The form then
    // opens without data or models and with an empty name in its title.
    if (CProjectDoc* project = ProjectDoc())
        e = dynamic_cast<CDataFullElement*>(project->Element(project->m_nCurrent));
    if (doc) {
        doc->m_pFrame = GetParentFrame();
        doc->m_pElement = e;
        if (e) e->m_pDocument = doc;
    }
    const uCSample* sample = e ? e->m_pSample.get() : nullptr;
    // The flags are set here, ahead of Relayout and ShowPage, because both choose and place
    // controls by State. When m_bHasData is true, e cannot be null, which lets the model count
    // below be read without another test.
    m_bHasData = sample && sample->m_nCount > 0;
    if (m_bHasData) m_bContinuous = sample->m_bContinuous ? 1 : 0;
    m_bHasModels = m_bHasData && e->m_nChildCount > 0;
    SetTitle(e ? QStr(e->m_strName) : QString());
    // The frame holds the whole form (title bar and borders come on top),
    // as far as the window area allows.
    if (CMDIChildWnd* f = GetParentFrame()) {
        // The window area limits the wanted size, but the frame's own minimum is applied last and
        // wins. A frame wanting 780 in an area 600 wide with a minimum of 650 becomes 650 wide.
        QSize want = f->sizeHint();
        if (const QMdiArea* area = f->mdiArea()) want = want.boundedTo(area->viewport()->size());
        f->resize(want.expandedTo(f->minimumSizeHint()));
    }
    Relayout();
    UpdateModels();
    ShowPage(DataPage::Data);
    if (QWidget* w = Control(DataCtl::EnterData)) w->setFocus();
    if (CKvanApp* app = CKvanApp::Instance()) app->ClearStatusText();
    show();
}

void CDataFullForm::resizeEvent(QResizeEvent* e) {
    CView::resizeEvent(e);
    Relayout();
}

// Turns template units into pixels of a form of the given size, cutting fractions off. At 760 by
// 540 the units are about 1.89 and 1.83 pixels, so the Feature Index button at 85, 275 with size
// 101 by 14 lands at 160, 503 with size 190 by 25.
QRect CDataFullForm::TemplateRect(QSize form, double left, double top, double width, double height) {
    const double tx = form.width() / kTemplateWidth, ty = form.height() / kTemplateHeight;
    return QRect(int(left * tx), int(top * ty), int(width * tx), int(height * ty));
}

QRect CDataFullForm::TabRect(QSize form) const {
    const QRect tab = TemplateRect(form, 22, 20, 379, 274);
    return QRect(tab.topLeft(), QSize(tab.width(), m_pTabs->sizeHint().height()));
}

// The panel starts one pixel above the lower edge of the tab bar, so that bar and frame join
// without a gap, and it gains that pixel in height to keep its bottom edge. With the tab area at
// top 36 and height 501 and a bar 30 high, the panel has top 65 and height 472, and both end at
// 537.
QRect CDataFullForm::PanelRect(QSize form) const {
    const QRect tab = TemplateRect(form, 22, 20, 379, 274);
    const int barHeight = m_pTabs->sizeHint().height();
    return QRect(tab.left(), tab.top() + barHeight - 1, tab.width(), tab.height() - barHeight + 1);
}

// Places the fixed parts and the controls of the current page only. The other pages need nothing
// here, because ShowPage places its controls afresh for the size the form has by then.
void CDataFullForm::Relayout() {
    const QSize form = size();
    m_scaleX = double(form.width()) / kLayoutWidth;
    m_scaleY = double(form.height()) / kLayoutHeight;
    m_pTabs->setGeometry(TabRect(form));
    m_pPanel->setGeometry(PanelRect(form));
    m_pPanel->lower();
    m_pFeatureIndex->setGeometry(TemplateRect(form, 85, 275, 101, 14));
    m_pHelp->setGeometry(TemplateRect(form, 293, 275, 101, 14));
    const AnalysisState s = State();
    for (const ControlRule& c : PageControls(m_nPage, s))
        PlaceControl(c.id);
}

void CDataFullForm::SetStatusTabStops() {
    auto* status = ControlAs<QPlainTextEdit>(Status);
    if (!status) return;
    // Tab stops every 60 dialog units (60 and 120 for the status lines), a
    // dialog unit being a quarter of the font's average character: the
    // values stand in one column at any width of the form, and never less
    // far in than the longest of the names of minimum, maximum and mean.
    const QFontMetricsF fm(status->font());
    // With an average character 6 pixels wide the stop is 60 * 6 / 4 = 90. If the longest name
    // below measures 95, the stop moves to 95 + 6 = 101, which leaves one character of space after
    // the name. The result is in pixels, so it has to be worked out again for another font.
    double stop = 60 * fm.averageCharWidth() / 4;
    for (const char* name : {"Minimum value ", "Maximum value ", "Mean value "})
        stop = std::max(stop, fm.horizontalAdvance(T(name)) + fm.averageCharWidth());
    status->setTabStopDistance(stop);
}

void CDataFullForm::PageSpan(int page, const AnalysisState& s, double* left, double* right) {
    // The rectangles of a page keep their order and grouping but are spread
    // over the page's whole width: from the leftmost edge of any of them to
    // the rightmost one.
    double lo = kLayoutWidth, hi = 0;
    for (const ControlRule& c : PageControls(page, s)) {
        LayoutRect r;
        // Controls without a rectangle in this state do not count towards the span.
        if (!ControlRect(c.id, s, &r)) continue;
        lo = std::min(lo, double(r.left));
        hi = std::max(hi, double(r.left + r.width));
    }
    // If no control had a rectangle, lo and hi still hold their starting values. The full layout
    // width then stands in, which also keeps PlacedRect from dividing by zero or a negative span.
    if (hi <= lo) lo = 0, hi = kLayoutWidth;
    *left = lo;
    *right = hi;
}

// Across, the page's span is stretched over the panel less a margin on each side; down, positions
// scale with the height of the whole form. For a panel 716 wide the margin is 11 and the inner
// width 694. If the page spans 20 to 220, one layout unit is 3.47 pixels, and a control at 70 with
// width 50 starts 173 pixels into the inner area and is 173 wide. An unknown control or one
// without a rectangle gives an empty result.
QRect CDataFullForm::PlacedRect(int id, int page, const AnalysisState& s, QSize form) const {
    const QWidget* w = Control(id);
    LayoutRect r;
    if (!w || !ControlRect(id, s, &r)) return {};
    double lo = 0, hi = kLayoutWidth;
    PageSpan(page, s, &lo, &hi);
    const QRect panel = PanelRect(form);
    const int margin = std::max(6, panel.width() / 60);
    const QRect inner = panel.adjusted(margin, 0, -margin, 0);
    const double sx = inner.width() / (hi - lo);
    const double sy = double(form.height()) / kLayoutHeight;
    // A combo box's rectangle includes its drop-down list; the box itself is
    // one line high.
    const int height = qobject_cast<const QComboBox*>(w) ? w->sizeHint().height() : int(r.height * sy);
    return QRect(inner.left() + int((r.left - lo) * sx), int(r.top * sy), int(r.width * sx), height);
}

void CDataFullForm::PlaceControl(int id) {
    if (QWidget* w = Control(id)) {
        // The span comes from m_nPage, so the page number must be set before its controls are
        // placed, as ShowPage does. An empty rectangle leaves the control where it was.
        const QRect r = PlacedRect(id, m_nPage, State(), size());
        if (r.isValid()) w->setGeometry(r);
    }
}

void CDataFullForm::ShowControl(int id, bool enable) {
    if (QWidget* w = Control(id)) {
        w->setEnabled(enable);
        w->show();
    }
}

void CDataFullForm::HideControl(int id) {
    if (QWidget* w = Control(id)) {
        w->setEnabled(false);
        w->hide();
    }
}

// Brings the controls of one page in line with the current state: hides what the rules leave out,
// then places, enables and shows the rest. It does not touch controls belonging only to other
// pages, so HidePage must clear the old page before another one is applied.
void CDataFullForm::ApplyPage(int page, bool placeControls) {
    const AnalysisState s = State();
    std::vector<ControlRule> rules = PageControls(page, s);
    // Controls of the page that the rules do not show now stay hidden.
    for (int id : PageMembers(page)) {
        const bool shown =
            std::any_of(rules.begin(), rules.end(), [id](const ControlRule& c) { return c.id == id; });
        if (!shown) HideControl(id);
    }
    for (const ControlRule& c : rules) {
        if (placeControls) PlaceControl(c.id);
        bool enable = c.enabled;
        // A button whose dialog the program does not have yet is not offered.
        if (const int code = ButtonActivity(c.id, s.advanced, s.continuous);
            code != Activity::None && !ActivityDialogs().Has(code))
            enable = false;
        ShowControl(c.id, enable);
    }
    // Picture labels stay behind the controls they frame.
    for (int id : {Pic1236, Pic1241, Pic1055, Pic1054, Pic1006, Pic2713, Pic1067, Pic1066, Pic200})
        if (QWidget* w = Control(id)) w->lower();
    // Each lower call puts its widget at the very bottom, so the panel has to come after the
    // picture labels or it would cover them. The tab bar is raised because it shares a row of
    // pixels with the panel.
    m_pPanel->lower();
    m_pTabs->raise();
}

void CDataFullForm::ShowPage(int page) {
    m_bPageBusy = 1;
    // Set before ApplyPage, since PlaceControl and the refresh below go by it. A page number out
    // of range is moved to the nearest page.
    m_nPage = std::clamp(page, 0, DataPage::Count - 1);
    if (m_pTabs->currentIndex() != m_nPage) m_pTabs->setCurrentIndex(m_nPage);
    ApplyPage(m_nPage, true);
    m_bPageBusy = 0;
    CDataFullDoc* doc = Doc();
    CDataFullElement* e = doc ? doc->m_pElement : nullptr;
    switch (m_nPage) {
    case DataPage::Data:
        UpdateDataStatus();
        break;
    case DataPage::Comparisons:
    case DataPage::Applications: {
        auto* c = ControlAs<QComboBox>(m_nPage == DataPage::Comparisons ? ModelCombo2 : ModelCombo3);
        // Rows of the combo box match model indices. The range is checked because the element's
        // selection can be -1 or lie beyond the rows filled in so far.
        if (e && e->m_nSelectedModel >= 0 && c && e->m_nSelectedModel < c->count())
            c->setCurrentIndex(e->m_nSelectedModel);
        UpdateEvaluation();
        if (m_nPage == DataPage::Applications)
            if (QWidget* w = Control(DataCtl::ModelCharacteristics)) w->setFocus();
        break;
    }
    default:
        break;
    }
}

// Goes by m_nPage, so it has to run while that still names the page on screen, before ShowPage
// changes it.
void CDataFullForm::HidePage() {
    m_bPageBusy = 1;
    for (int id : PageMembers(m_nPage))
        HideControl(id);
    m_bPageBusy = 0;
}

void CDataFullForm::OnTabClick(int tab) {
    CWaitCursor wait;
    // Until OnInitialUpdate has set the flag there is no element bound to show, and the click is
    // dropped.
    if (!m_bFormReady) return;
    HidePage();
    ShowPage(tab);
    m_nPage = tab;
    m_pTabs->setCurrentIndex(tab);
}

// A page turn takes two hints: ShowPage only stores the number, and PageRequestDue carries it out
// here. The request is spent either way, even if the page is already showing. For a menu command
// the document sends the second hint before and after the dialog; the later one acts only if the
// dialog's refresh has asked for another page meanwhile.
void CDataFullForm::HonourPageRequest() {
    if (m_nRequestedPage >= 0 && m_nRequestedPage != m_nPage) OnTabClick(m_nRequestedPage);
    m_nRequestedPage = -1;
}

void CDataFullForm::OnUpdate(CView*, int hint, QObject* pHint) {
    switch (hint) {
    case DataHint::ShowPage:
        if (auto* h = qobject_cast<CElementViewHint*>(pHint)) m_nRequestedPage = h->GetPage();
        break;
    case DataHint::PageRequestDue:
        HonourPageRequest();
        break;
    case DataHint::DataChanged:
        UpdateDataStatus();
        break;
    case DataHint::ModelsChanged:
        UpdateModels();
        break;
    case DataHint::Evaluation:
        UpdateEvaluation();
        break;
    case DataHint::SelectionChanged:
        ShowSelection();
        break;
    case DataHint::ElementNameChanged: {
        CDataFullDoc* doc = Doc();
        SetTitle(doc && doc->m_pElement ? QStr(doc->m_pElement->m_strName) : QString());
        break;
    }
    default:
        break;
    }
}

// Rewrites the status box and refreshes the flags for data and kind. The kind is handed in with
// its last value and taken over only when there is data. The flags must be stored before
// ApplyPage, which reads them through State.
void CDataFullForm::UpdateDataStatus() {
    auto* status = ControlAs<QPlainTextEdit>(Status);
    if (status) status->clear();
    CDataFullDoc* doc = Doc();
    uCSample* sample = doc && doc->m_pElement ? doc->m_pElement->m_pSample.get() : nullptr;
    const int old = m_bHasData;
    m_bHasData = sample && sample->m_nCount > 0;
    bool continuous = m_bContinuous;
    const std::string text = DataStatusText(sample, &continuous);
    if (m_bHasData) m_bContinuous = continuous ? 1 : 0;
    if (status) status->setPlainText(EditText(text));
    // The page is rebuilt only when data appears or disappears, for instance when a first data set
    // is entered while the Data page is open. Otherwise new text in the status box is enough.
    if (old != m_bHasData && m_nPage != DataPage::Comparisons) {
        m_bPageBusy = 1;
        ApplyPage(m_nPage, true);
        m_bPageBusy = 0;
    }
}

// Refills the model list and both combo boxes from the element in one order, so that a row number
// is the model's index in all three. The rest of the form relies on that match. The three widgets
// are used without a null test, so the pages must have been made before.
void CDataFullForm::UpdateModels() {
    auto* list = ControlAs<QListWidget>(DataCtl::ModelList);
    auto* c2 = ControlAs<QComboBox>(ModelCombo2);
    auto* c3 = ControlAs<QComboBox>(ModelCombo3);
    list->clear();
    c2->clear();
    c3->clear();
    CDataFullDoc* doc = Doc();
    CDataFullElement* e = doc ? doc->m_pElement : nullptr;
    const int old = m_bHasModels;
    m_bHasModels = e && e->m_nChildCount > 0 ? 1 : 0;
    if (m_bHasModels) {
        for (const auto& m : e->m_children) {
            const QString name = QStr(m->ListName());
            list->addItem(name);
            c2->addItem(name);
            c3->addItem(name);
        }
        const int shown = PreselectedModel(e->m_nSelectedModel, e->m_nChildCount);
        list->setCurrentRow(shown);
        c2->setCurrentIndex(shown);
        c3->setCurrentIndex(shown);
        // A selection that names no model (models added to an element without
        // one) becomes the model shown.
        if (shown != e->m_nSelectedModel) (void)SelectModel(*e, shown);
    } else {
        // Without models each box still gets one row, holding a message. That row is no model,
        // which is why OnSelectModel also asks m_bHasModels before it trusts a row number.
        const QString none = QStr(LoadString(50130_sid));
        list->addItem(none);
        c2->addItem(none);
        c3->addItem(none);
        list->setCurrentRow(0);
        c2->setCurrentIndex(0);
        c3->setCurrentIndex(0);
        // An index left from a deleted model would name nothing, so the element's selection goes
        // back to -1 along with the emptied list.
        if (e) (void)SelectModel(*e, -1);
    }
    // Only the step between no models and some models changes which controls are offered. Going
    // from two models to three needs no new layout, just the rows filled in above.
    if (old != m_bHasModels && m_nPage != DataPage::Data) {
        m_bPageBusy = 1;
        ApplyPage(m_nPage, true);
        m_bPageBusy = 0;
    }
    UpdateEvaluation();
}

void CDataFullForm::UpdateEvaluation() {
    CDataFullDoc* doc = Doc();
    CDataFullElement* e = doc ? doc->m_pElement : nullptr;
    // The single space stands for "nothing evaluated" and is what EvaluationTexts receives when
    // there is no element, no sample or no valid selection.
    std::string text = " ", suggestion;
    // The index is checked on both sides before it is used on m_children, as the selection may be
    // -1. The kv:: prefix is needed because DataCtl, opened by the using directive above, has an
    // id of the same name.
    if (e && e->m_pSample && e->m_nSelectedModel >= 0 && e->m_nSelectedModel < e->m_nChildCount)
        kv::EvaluateModel(*e->m_children[static_cast<size_t>(e->m_nSelectedModel)], *e->m_pSample, text,
                          suggestion);
    const EvaluationBoxes boxes = EvaluationTexts(m_bHasModels, text);
    for (int id : {Evaluation2, Evaluation3})
        if (auto* w = ControlAs<QLineEdit>(id)) {
            // Both pages' boxes are filled, whichever page is showing. Setting the text leaves the
            // cursor at its end, so it is moved back to let a long evaluation be read from its
            // beginning.
            w->setText(QStr(boxes.evaluation));
            w->setCursorPosition(0);
        }
    for (int id : {Suggestion2, Suggestion3})
        if (auto* w = ControlAs<QPlainTextEdit>(id)) w->setPlainText(QStr(boxes.suggestion));
}

// Ignores the id it is given and reads the combo box of the current page.
void CDataFullForm::OnSelectModel(int) {
    CDataFullDoc* doc = Doc();
    CDataFullElement* e = doc ? doc->m_pElement : nullptr;
    if (!e || !m_bHasData || !m_bHasModels) return;
    auto* c = ControlAs<QComboBox>(m_nPage == DataPage::Comparisons ? ModelCombo2 : ModelCombo3);
    const int sel = c ? c->currentIndex() : -1;
    if (sel >= 0 && sel < e->m_nChildCount && sel != e->m_nSelectedModel) {
        (void)SelectModel(*e, sel); // its notice shows the model's evaluation
        return;
    }
    // Reached when the chosen row is the model already selected or no valid row. No selection
    // change is made then, so no notice would come to refresh the evaluation.
    UpdateEvaluation();
}

void CDataFullForm::ShowSelection() {
    // On the other pages no selection is on view, and ShowPage sets the combo box and evaluation
    // when one of these two pages is opened.
    if (m_nPage != DataPage::Comparisons && m_nPage != DataPage::Applications) return;
    CDataFullDoc* doc = Doc();
    CDataFullElement* e = doc ? doc->m_pElement : nullptr;
    // A selection of -1 becomes row 0, which exists even without models because UpdateModels puts
    // its message row there.
    const int sel = e ? std::max(e->m_nSelectedModel, 0) : 0;
    if (auto* c = ControlAs<QComboBox>(ModelCombo2); c && sel < c->count()) c->setCurrentIndex(sel);
    UpdateEvaluation();
}

void CDataFullForm::SetTitle(const QString& name) {
    const QString title = T("Data Analysis - ") + name;
    if (CDataFullDoc* doc = Doc()) doc->SetTitle(title);
    if (CMDIChildWnd* f = GetParentFrame()) f->setWindowTitle(title);
}

int CDataFullForm::ContextHelpTopic() const {
    const CKvanApp* app = CKvanApp::Instance();
    // The prefix picks the free function; without it the name would mean this member itself, which
    // takes no arguments.
    return kv::ContextHelpTopic(m_bContinuous != 0, app && app->m_bAdvancedMode, m_nPage);
}

// Turns a button id into an activity code by mode and data kind, and lets the document run it. The
// same button may thus open a different dialog in another mode or for another kind of data. A
// button with no activity in the present state does nothing.
void CDataFullForm::OnButton(int id) {
    CDataFullDoc* doc = Doc();
    if (!doc) return;
    // Buttons read the kind from the form's own flags; those of the
    // Applications page from the data set itself.
    bool continuous = m_bHasData && m_bContinuous;
    if (m_nPage == DataPage::Applications)
        continuous =
            doc->m_pElement && doc->m_pElement->m_pSample && doc->m_pElement->m_pSample->m_bContinuous;
    const CKvanApp* app = CKvanApp::Instance();
    const int code = ButtonActivity(id, app && app->m_bAdvancedMode, continuous);
    if (code == Activity::None) return;
    // The dialog is modal, so the lines below run after it has closed and the document has sent
    // its refresh hints. The flags and the element already show the outcome.
    doc->RunActivity(code);
    if (id == DataCtl::EnterData || id == DataCtl::ViewModifyData) UpdateDataStatus();
    // The comparisons are where a fit leads; without a model (the fit
    // cancelled or refused) they would offer nothing but grey buttons.
    if (id == DataCtl::AutomatedFitting && doc->State().hasModels) OnTabClick(DataPage::Comparisons);
}

void CDataFullForm::OnMode(bool advanced) {
    CKvanApp* app = CKvanApp::Instance();
    if (!app) return;
    // The mode belongs to the whole program, not to this form. It must be stored before the page
    // is shown again, because State reads it from the application object.
    app->m_bAdvancedMode = advanced ? 1 : 0;
    if (CMenuSet* menu = app->m_hDataFullMenu.get()) {
        // Sets every action the menu has for an id. A check value of -1 leaves the check mark
        // alone, for items that are not choices between two settings.
        auto set = [menu](int id, bool enabled, int check) {
            for (QAction* a : menu->Actions(id)) {
                a->setEnabled(enabled);
                if (check >= 0) {
                    a->setCheckable(true);
                    a->setChecked(check != 0);
                }
            }
        };
        set(cmd::ModeStandard, true, advanced ? 0 : 1);
        set(cmd::ModeAdvanced, true, advanced ? 1 : 0);
        set(cmd::ModeOverview, true, -1);
        // These items are enabled in advanced mode and greyed in standard mode.
        for (int id : {DataCmd::HomogeneityTests, DataCmd::DfComparisons, DataCmd::ProbabilityPlots,
                       DataCmd::AdditionalComparisons})
            set(id, advanced, -1);
    }
    // Mode affects which controls the page offers and where they stand, so the same page is taken
    // down and built again in full.
    HidePage();
    ShowPage(m_nPage);
}

void CDataFullForm::OnPrecision(bool high) {
    CKvanApp* app = CKvanApp::Instance();
    if (!app) return;
    app->SetHighPrecisionChecked(high ? 1 : 0);
    if (CMenuSet* menu = app->m_hDataFullMenu.get()) {
        for (QAction* a : menu->Actions(cmd::PrecisionOverview))
            a->setEnabled(true);
    }
    // Showing the page again also runs its refresh, so a status text or evaluation on view is
    // worked out anew. This has to follow the change of the setting above.
    HidePage();
    ShowPage(m_nPage);
}

} // namespace kv
