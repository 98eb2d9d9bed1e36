#include "app/ui/ProjectForm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "app/ElementActions.h"
#include "app/ProjectElement.h"
#include "app/ProjectFile.h"
#include "app/ui/App.h"
#include "app/ui/CommandIds.h"
#include "app/ui/ElementWindow.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ProjectDoc.h"
#include "app/ui/ProjectElementDlg.h"
#include "output/ui/GridCtrl.h"
#include "platform/HelpTopic.h"
#include "platform/WindowRoom.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/MDIChildWnd.h"
#include "platform/ui/ScrollingContent.h"
#include "platform/ui/UiServices.h"
#include "platform/ui/WindowPlacement.h"

namespace kv {

namespace {

// The widths of the project list's columns, in digit widths: the picture's,
// and the least and most of the name's and the comment's.
constexpr double kPictureChars = 6;
constexpr int kLeastChars = 10;
constexpr int kNameChars = 24;
constexpr int kCommentChars = 44;

// The space between the project window and the element windows beside it.
constexpr int kGapBeside = 4;
// The windows a cascade beside the project window makes room for: a
// window there is made smaller (down to its form's least size) to leave
// the steps of that many.
constexpr int kCascadeDepth = 8;

} // namespace

QPixmap ElementKindPicture(int type) {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    if (type == ElementType::DataAnalysis) {
        // A histogram with a fitted density over it.
        const int h[] = {6, 14, 22, 17, 9, 4};
        p.setBrush(QColor(0, 0, 128));
        for (int i = 0; i < 6; ++i)
            p.drawRect(3 + i * 4, 28 - h[i], 4, h[i]);
        p.setPen(QPen(QColor(200, 0, 0), 2));
        QPainterPath curve(QPointF(2, 27));
        curve.cubicTo(10, 27, 11, 2, 16, 4);
        curve.cubicTo(21, 6, 22, 26, 30, 27);
        p.setBrush(Qt::NoBrush);
        p.drawPath(curve);
    } else if (type == ElementType::TaskTime) {
        // A clock face.
        p.setBrush(QColor(255, 255, 224));
        p.drawEllipse(QPointF(16, 16), 13, 13);
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(QPointF(16, 16), QPointF(16, 7));
        p.drawLine(QPointF(16, 16), QPointF(23, 19));
    } else {
        // A gear wheel.
        p.setBrush(QColor(128, 128, 128));
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(16, 16);
            p.rotate(45.0 * i);
            p.drawRect(-3, -15, 6, 6);
            p.restore();
        }
        p.drawEllipse(QPointF(16, 16), 11, 11);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(16, 16), 4, 4);
    }
    return pm;
}

CProjectForm::CProjectForm() {
    setObjectName(QString::number(IDD));
    if (CKvanApp* app = CKvanApp::Instance()) app->m_pProjectForm = this;

    auto* layout = new QHBoxLayout(this);
    m_pGrid = new GridCtrl(this);
    m_pGrid->setObjectName(QString::number(IDC_GRID));
    // The row shown selected is the element Analyze, Edit and Delete act on:
    // it follows the click and the arrow keys.
    m_pGrid->SetRowSelection(true);
    layout->addWidget(m_pGrid, 1);
    auto* buttons = new QVBoxLayout;
    const std::pair<int, QString> specs[] = {{IDC_NEW, QStringLiteral("&New ...")},
                                             {IDC_EDIT, QStringLiteral("&Edit ...")},
                                             {IDC_ANALYZE, QStringLiteral("&Analyze ...")},
                                             {IDC_DELETE, QStringLiteral("&Delete ...")},
                                             {IDC_HELP, QStringLiteral("&Help")}};
    for (const auto& [id, text] : specs) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::number(id));
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, cmdId = id] { OnCommand(cmdId); });
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);

    OnCommandId(IDC_NEW, [this] { EditElement(0); });
    OnCommandId(IDC_EDIT, [this] { EditElement(m_pGrid->ActiveRow()); });
    OnCommandId(IDC_ANALYZE, [this] { AnalyzeElement(); });
    OnCommandId(IDC_DELETE, [this] { OnDeleteElement(); });
    OnCommandId(IDC_HELP, [] { ShowHelpTopic(HelpTopic::ProjectWindow); });
    OnCommandId(cmd::HelpContext, [] { ShowHelpTopic(HelpTopic::ProjectWindow); });
    OnUpdateId(cmd::HelpContext, [](CCmdUI& ui) { ui.Enable(true); });

    connect(m_pGrid, &GridCtrl::CellDoubleClicked, this, [this](int row, int) {
        if (m_pDoc && m_pDoc->m_nElementCount > 0 && row > 0) AnalyzeElement();
    });
    connect(m_pGrid, &GridCtrl::CellRightClicked, this, [this](int row, int) {
        if (m_pDoc && m_pDoc->m_nElementCount > 0) EditElement(row);
    });
    resize(640, 300);
}

CProjectForm::~CProjectForm() {
    if (CKvanApp* app = CKvanApp::Instance()) {
        if (app->m_pProjectForm == this) app->m_pProjectForm = nullptr;
    }
}

QPushButton* CProjectForm::Button(int id) const {
    return findChild<QPushButton*>(QString::number(id));
}

void CProjectForm::EnableElementButtons(bool on) {
    for (int id : {IDC_EDIT, IDC_ANALYZE, IDC_DELETE})
        Button(id)->setEnabled(on);
}

void CProjectForm::OnInitialUpdate() {
    m_pDoc = qobject_cast<CProjectDoc*>(GetDocument());
    if (CMDIChildWnd* f = GetParentFrame()) f->resize(f->sizeHint().expandedTo(QSize(0, 320)));
    m_pGrid->SetRedraw(false);
    m_pGrid->SetCols(3);
    m_pGrid->SetRows(0);
    m_pGrid->SetColWidth(2, kPictureChars);
    m_pGrid->SetRedraw(true);
    const int count = m_pDoc ? m_pDoc->m_nElementCount : 0;
    for (int i = 1; i <= count; ++i)
        ShowElementRow(i, true);
    FitColumns(true);
    if (count == 0) EnableElementButtons(false);
    Button(count > 0 ? IDC_ANALYZE : IDC_NEW)->setFocus();
    if (CKvanApp* app = CKvanApp::Instance()) app->ClearStatusText();
    update();
}

void CProjectForm::FitColumns(bool shrink, int row) {
    // The name and comment columns as wide as their widest texts, between a
    // few words and the widths a name (60 characters) and a comment show in
    // two or three lines; the window as wide as the list's columns and the
    // buttons need, and no wider, so that the element windows opened from
    // here find room beside it.
    for (const auto& [col, most] : {std::pair{1, kNameChars}, std::pair{3, kCommentChars}}) {
        int widest = 0;
        const int count = m_pDoc ? m_pDoc->m_nElementCount : 0;
        for (int i = row > 0 ? row - 1 : 0; i < (row > 0 ? std::min(row, count) : count); ++i)
            if (const CProjectElement* e = m_pDoc->Element(i))
                widest = std::max(widest, m_pGrid->fontMetrics().horizontalAdvance(
                                              QStr(col == 1 ? e->m_strName : e->m_strComments)));
        const int margins =
            2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_pGrid) + 1) + 1;
        const int digit = std::max(1, m_pGrid->fontMetrics().horizontalAdvance(QLatin1Char('0')));
        const double chars = ListColumnChars(double(widest + margins) / digit, kLeastChars, most);
        m_pGrid->SetColWidth(col, row > 0 ? std::max(chars, m_pGrid->ColWidth(col)) : chars);
    }
    // As wide as the list's columns need, where the window area (else the
    // screen) has room for that: the list never opens scrolled sideways.
    CMDIChildWnd* f = GetParentFrame();
    if (!f) return;
    const int want = f->sizeHint().width() - m_pGrid->sizeHint().width() + m_pGrid->ContentSize().width();
    int room = 0;
    const QMdiArea* area = f->mdiArea();
    if (area && area->isVisible()) room = area->viewport()->width();
    if (room <= 0 && f->screen()) room = f->screen()->availableGeometry().width();
    // Never past the windows that stand beside it (the element windows
    // opened beside the list): it would slide under them, its buttons out
    // of view.  Its name and comment columns give up what it lacks, their
    // texts wrapping within their cells.
    if (area && area->isVisible())
        for (const QMdiSubWindow* o : area->subWindowList())
            if (o != f && o->isVisible() && !o->isMinimized() && o->x() > f->geometry().right())
                room = std::min(room, std::max(f->width(), o->x() - kGapBeside - f->x()));
    const int fits = room > 0 ? std::min(want, room) : want;
    const int width = shrink ? fits : std::max(f->width(), fits);
    if (const int lacking = want - width; lacking > 0) {
        const int digit = std::max(1, m_pGrid->fontMetrics().horizontalAdvance(QLatin1Char('0')));
        int chars = (lacking + digit - 1) / digit;
        for (int col : {3, 1}) {
            const double now = m_pGrid->ColWidth(col);
            const double narrower = std::max<double>(kLeastChars, now - chars);
            chars -= int(std::lround(now - narrower));
            if (narrower < now) m_pGrid->SetColWidth(col, narrower);
        }
    }
    if (width != f->width()) f->resize(width, f->height());
}

QRect CProjectForm::RoomBesideProject(const QRect& keep, QSize least) const {
    const CMDIChildWnd* own = GetParentFrame();
    const QMdiArea* area = own ? own->mdiArea() : nullptr;
    if (!area) return {};
    const QSize size = area->viewport()->size();
    const RoomBox room =
        RoomBeside({0, 0, size.width(), size.height()}, {keep.x(), keep.y(), keep.width(), keep.height()},
                   least.width(), least.height(), kGapBeside);
    return room.Empty() ? QRect() : QRect(room.x, room.y, room.width, room.height);
}

void CProjectForm::ShowElementRow(int row, bool newRow) {
    const CProjectElement* e = m_pDoc ? m_pDoc->Element(row - 1) : nullptr;
    if (!e) return;
    m_pGrid->SetRedraw(false);
    if (newRow) {
        m_pGrid->SetRows(row);
        m_pGrid->SetActiveCell(row, 1);
        m_pGrid->SetSelection({row, 1, row, 3});
        if (row == 1) EnableElementButtons(true);
    }
    for (int col : {1, 3}) {
        m_pGrid->SetCellText(row, col, QStr(col == 1 ? e->m_strName : e->m_strComments));
        m_pGrid->SetCellWrap(row, col, true);
        m_pGrid->SetCellAlignment(row, col, Qt::AlignLeft | Qt::AlignVCenter);
    }
    m_pGrid->SetCellPicture(row, 2, ElementKindPicture(e->m_nType));
    m_pGrid->SetCellAlignment(row, 2, Qt::AlignCenter);
    m_pGrid->SetRowHeight(row, std::max(30.0, m_pGrid->RowHeight(row)));
    m_pGrid->SetRedraw(true);
}

CProjectElement* CProjectForm::CreateElement(int type, const std::string& name, const std::string& comments) {
    if (!m_pDoc || ProjectElementRoom(m_pDoc->m_nElementCount) == 0) return nullptr;
    std::unique_ptr<CProjectElement> e;
    try {
        e = CreateNamedElement(type, name, comments);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    CProjectElement* raw = e.get();
    m_pDoc->AddElement(std::move(e));
    ShowElementRow(m_pDoc->m_nElementCount, true);
    // A longer name or comment widens its column (up to its most).
    FitColumns(false, m_pDoc->m_nElementCount);
    return raw;
}

bool CProjectForm::RoomForElements(QWidget* parent, int adding) const {
    const int count = m_pDoc ? m_pDoc->m_nElementCount : 0;
    if (adding <= ProjectElementRoom(count)) return true;
    MessageBoxText(parent, QStr(ProjectFullMessage(count, adding)), MsgIcon::Warning);
    return false;
}

void CProjectForm::EditElement(int row) {
    if (!m_pDoc) return;
    CProjectElement* existing = row > 0 ? m_pDoc->Element(row - 1) : nullptr;
    if (row > 0 && !existing) return;
    if (!existing && !RoomForElements(this, 1)) return;
    CProjectElementDlg dlg(this);
    CKvanApp* app = CKvanApp::Instance();
    if (app) app->SetStatusText(56021_sid);
    if (existing) {
        dlg.m_strName = QStr(existing->m_strName);
        dlg.m_strComments = QStr(existing->m_strComments);
        dlg.m_bDataAnalysis = existing->m_nType == ElementType::DataAnalysis;
        dlg.m_bTaskTime = existing->m_nType == ElementType::TaskTime;
        dlg.m_bMachine = existing->m_nType == ElementType::Machine;
    } else {
        dlg.m_strName = QStr(LoadString(108_sid));
        dlg.m_strComments = QStr(LoadString(109_sid));
        dlg.m_bDataAnalysis = 1;
    }
    dlg.m_bNewElement = row == 0;
    const int result = dlg.DoModal();
    if (app) app->ClearStatusText();
    if (result != IDOK) return;

    if (existing) {
        // The element's window follows through the action's notice.
        (void)RenameElement(*existing, StdStr(dlg.m_strName), StdStr(dlg.m_strComments));
        ShowElementRow(row, false);
        FitColumns(); // the new texts may be longer or shorter than the old
    } else {
        const int type = dlg.m_bDataAnalysis ? ElementType::DataAnalysis
                         : dlg.m_bTaskTime   ? ElementType::TaskTime
                                             : ElementType::Machine;
        if (!CreateElement(type, StdStr(dlg.m_strName), StdStr(dlg.m_strComments))) return;
    }
    Button(IDC_ANALYZE)->setFocus();
}

void CProjectForm::AnalyzeElement() {
    if (!m_pDoc) return;
    const int row = m_pGrid->ActiveRow();
    CProjectElement* e = m_pDoc->Element(row - 1);
    if (!e) return;
    const bool knownType = e->m_nType >= ElementType::DataAnalysis && e->m_nType <= ElementType::Machine;
    if (auto* doc = dynamic_cast<CDocument*>(e->m_pDocument)) {
        if (!knownType) {
            MessageBoxText(this, QStringLiteral("ProjForm - bad m_Type in existing doc"));
            return;
        }
        for (CView* v : doc->Views())
            if (CMDIChildWnd* f = v->GetParentFrame()) {
                f->ActivateFrame();
                break;
            }
        return;
    }
    if (!knownType) {
        MessageBoxText(this, QStringLiteral("ProjForm - bad m_Type in new doc"));
        return;
    }
    CKvanApp* app = CKvanApp::Instance();
    if (!app) return;
    CDocTemplate* t = e->m_nType == ElementType::DataAnalysis ? app->m_pDataFullTemplate
                      : e->m_nType == ElementType::TaskTime   ? app->m_pActivityTemplate
                                                              : app->m_pMachineTemplate;
    if (!t) return;
    m_pDoc->m_nCurrent = row - 1;
    app->SetStatusText(56021_sid);
    if (CDocument* doc = t->OpenDocumentFile(QString()))
        for (CView* v : doc->Views())
            if (CMDIChildWnd* f = v->GetParentFrame()) PlaceClearOfButtons(f);
    app->ClearStatusText();
}

void CProjectForm::PlaceClearOfButtons(CMDIChildWnd* w) const {
    // The window area's coordinates: the windows' own.
    const CMDIChildWnd* own = GetParentFrame();
    const QMdiArea* area = w->mdiArea();
    if (!own || !area || own == w || w->isMaximized() || own->isMinimized() || !own->isVisible()) return;
    QWidget* room = area->viewport();
    std::vector<QRect> buttons;
    for (int id : {IDC_NEW, IDC_EDIT, IDC_ANALYZE, IDC_DELETE, IDC_HELP})
        if (const QPushButton* b = Button(id); b && b->isVisible())
            buttons.emplace_back(b->mapTo(room, QPoint(0, 0)), b->size());
    // Never smaller than its form's least size (where every control of the
    // form is whole and nothing scrolls), title bar and borders included,
    // where the window area holds that.
    const QWidget* form = CScrollingContent::ContentOf(w->widget());
    const QSize decoration = w->widget() ? w->size() - w->widget()->size() : QSize();
    const QSize formLeast =
        form ? form->minimumSize().expandedTo(form->minimumSizeHint()) + decoration : w->minimumSizeHint();
    const QSize least = formLeast.expandedTo(w->minimumSizeHint()).boundedTo(room->size());
    const QSize want = w->size().expandedTo(least).boundedTo(room->size());
    const int titleBar = w->widget() ? std::max(18, w->widget()->mapTo(w, QPoint(0, 0)).y()) : 22;
    // The element windows open before it, in the order they opened.
    std::vector<QRect> opened;
    for (const QMdiSubWindow* o : area->subWindowList(QMdiArea::CreationOrder))
        if (o != w && o != own && o->isVisible() && !o->isMinimized()) opened.push_back(o->geometry());
    // Where the area holds the window at its form's least size beside the
    // project window, it goes there, cascading with the windows there: the
    // list and the buttons stay whole in view however many windows the
    // user opens.  As large as it likes to be where that room holds it
    // with a cascade of a few windows more, never smaller than its form.
    if (const QRect beside = RoomBesideProject(own->geometry(), formLeast); !beside.isNull()) {
        // (The first one there takes its whole size where the room holds it.)
        const bool first =
            std::none_of(opened.begin(), opened.end(), [&](const QRect& o) { return o.intersects(beside); });
        const QSize cascade = first ? QSize(0, 0) : (kCascadeDepth - 1) * QSize(titleBar, titleBar);
        const QSize size =
            w->size().boundedTo(beside.size() - cascade).expandedTo(formLeast).boundedTo(beside.size());
        const QRect placed =
            CascadeClearOf(QRect(beside.topLeft(), size), opened, {}, beside, formLeast, titleBar);
        if (beside.contains(placed) && TitleBarsHidden(placed, opened, titleBar) == 0) {
            w->setGeometry(placed);
            return;
        }
    }
    // Beside the project window, whole or made smaller down to its least
    // size, in the free part of the window area: clear of the project's
    // buttons (so that the next click on New or Analyze lands there) and of
    // its list; else whole elsewhere clear of the buttons; else over the
    // fewest of them.
    std::vector<QRect> project = buttons;
    if (m_pGrid->isVisible()) project.emplace_back(m_pGrid->mapTo(room, QPoint(0, 0)), m_pGrid->size());
    const QRect free = PlaceClearOf(own->geometry(), project, want, room->rect(), least);
    const bool freeWhole =
        std::none_of(project.begin(), project.end(), [&](const QRect& c) { return c.intersects(free); });
    QRect place = freeWhole ? free : PlaceWholeClearOf(own->geometry(), buttons, want, room->rect(), least);
    // Over the project window all the same: as high up as its title bar and
    // buttons leave it, so that the windows after it cascade down from there.
    if (place.intersects(own->geometry()))
        for (int top = std::max(room->rect().top(), own->geometry().top() + titleBar); top < place.top();
             ++top) {
            const QRect higher = place.translated(0, top - place.top());
            if (std::none_of(buttons.begin(), buttons.end(),
                             [&](const QRect& b) { return b.intersects(higher); })) {
                place = higher;
                break;
            }
        }
    // A window opening where another one stands steps aside by a title
    // bar's height, so that the other one's title stays in view: the
    // project window's and the element windows' in the order they opened.
    // Clear of the project's list too where the area holds the window beside
    // it; else clear of its buttons, so that every title bar stays in reach.
    std::vector<QRect> others{own->geometry()};
    others.insert(others.end(), opened.begin(), opened.end());
    const auto covers = [](const std::vector<QRect>& controls, const QRect& r) {
        return std::any_of(controls.begin(), controls.end(), [&](const QRect& c) { return c.intersects(r); });
    };
    if (freeWhole) {
        const QRect clear = CascadeClearOf(place, others, project, room->rect(), least, titleBar);
        if (!covers(project, clear) && TitleBarsHidden(clear, others, titleBar) == 0) {
            w->setGeometry(clear);
            return;
        }
    }
    w->setGeometry(CascadeClearOf(place, others, buttons, room->rect(), least, titleBar));
}

void CProjectForm::SelectElementOf(const CDocument* doc) {
    if (!m_pDoc || !doc) return;
    for (int i = 0; i < m_pDoc->m_nElementCount; ++i) {
        const CProjectElement* e = m_pDoc->Element(i);
        if (!e || dynamic_cast<const CDocument*>(e->m_pDocument) != doc) continue;
        const int row = i + 1;
        if (m_pGrid->ActiveRow() != row) m_pGrid->SetActiveCell(row, 1);
        m_pGrid->SetSelection({row, 1, row, 3});
        return;
    }
}

void CProjectForm::OnDeleteElement() {
    if (!m_pDoc || m_pDoc->m_nElementCount == 0) return;
    // The element named in the question is the one the row shows selected,
    // and the one deleted.
    const int row = m_pGrid->ActiveRow();
    if (row < 1 || row > m_pDoc->m_nElementCount) return;
    const CProjectElement* e = m_pDoc->Element(row - 1);
    if (!e) return;
    m_pGrid->SetSelection({row, 1, row, 3});
    const QString name = QStr(e->m_strName);
    if (MessageBoxId(this, 40000_sid, MsgIcon::Warning, MsgButtons::OkCancel, 1, {name}) != MsgAnswer::Ok)
        return;
    m_pGrid->SetRedraw(false);
    m_pGrid->DeleteRows(row);
    m_pGrid->SetRows(m_pDoc->m_nElementCount - 1);
    m_pGrid->SetRedraw(true);
    m_pDoc->RemoveElement(row - 1);
    if (m_pDoc->m_nElementCount == 0) EnableElementButtons(false);
}

} // namespace kv
