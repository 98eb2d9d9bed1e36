#include "platform/ui/ResultWindow.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/ui/KeyboardReturn.h"
#include "platform/ui/ScrollingContent.h"
#include "platform/ui/UiServices.h"
#include "platform/ui/WindowPlacement.h"

namespace kv {
namespace {

// Set on a window created but not yet on the screen: it waits for its content.
const char* const kAwaitingContent = "kvAwaitingContent";
// The content size a window was last placed for.
const char* const kPlacedFor = "kvPlacedFor";
// How long a window waits for its owner, just shown, to come on the screen.
constexpr int kOwnerShownMs = 1500;

} // namespace

// ============================================================ CResultWindow

CResultWindow::CResultWindow(std::initializer_list<int> buttons, QWidget* parent) : CDialog(parent) {
    m_buttonFrame = new QFrame(this);
    m_buttonFrame->setFrameShape(QFrame::StyledPanel);
    auto* column = new QVBoxLayout(m_buttonFrame);
    for (int id : buttons) {
        const QString text = id == IDC_RESULT_COPY    ? QStringLiteral("Copy")
                             : id == IDC_RESULT_PRINT ? QStringLiteral("Print")
                             : id == IDHELP           ? QStringLiteral("Help")
                             : id == IDC_RESULT_DONE  ? QStringLiteral("Done")
                                                      : QString();
        QPushButton* b = AddButton(id, text);
        b->setParent(m_buttonFrame);
        column->addWidget(b);
    }
    OnCommandId(IDC_RESULT_COPY, [this] { OnCopy(); });
    OnCommandId(IDC_RESULT_PRINT, [this] { OnPrint(); });
    OnCommandId(IDC_RESULT_DONE, [this] { OnDone(); });

    m_side = new QVBoxLayout;
    m_side->addWidget(m_buttonFrame);
    m_side->addStretch(1);
}

void CResultWindow::keyPressEvent(QKeyEvent* e) {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
        e->accept();
        return;
    }
    CDialog::keyPressEvent(e);
}

void CResultWindow::SetContent(QWidget* content) {
    // Where the screen is too small for it, the content scrolls, the buttons
    // stay in view.
    MarkScrollablePage(content);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(content, 1);
    layout->addLayout(m_side);
}

int CResultWindow::Create(int templateId, QWidget* owner) {
    const QString caption = CaptionOf(templateId);
    if (caption.isEmpty()) {
        MessageBoxText(owner, QStringLiteral("Error Creating Dialog"), MsgIcon::Information);
        return 0;
    }
    SetTemplateId(templateId);
    setObjectName(QStringLiteral("dialog%1").arg(templateId));
    setProperty("templateId", templateId);
    // A window of its own with a caption but no close box: Done closes it.
    // An owner that shows it as its content takes it as a plain child, so
    // that it never opens as a window of its own first.
    const auto* host = dynamic_cast<IResultWindowOwner*>(owner);
    if (host && host->HostsResultWindows()) {
        setParent(owner, Qt::Widget);
    } else {
        setParent(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        if (owner) owner->installEventFilter(this);
    }
    setWindowTitle(caption);
    // A window of its own whose size follows its content (a table) comes on
    // the screen once the call that opened it is over (its owner has written
    // its content by then): sized and placed for what it shows, once, before
    // the window system sees it.  Until then it is shown to the program only.
    // Any other is placed as it initialises.
    const bool awaits = isWindow() && FitsContentExactly() && !isVisible();
    if (awaits) {
        setAttribute(Qt::WA_DontShowOnScreen);
        setProperty(kAwaitingContent, true);
    }
    if (!CDialog::Create(owner)) return 0;
    if (awaits)
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!property(kAwaitingContent).toBool()) return;
                setProperty(kAwaitingContent, false);
                const bool shown = isVisible();
                if (shown) hide();
                setAttribute(Qt::WA_DontShowOnScreen, false);
                if (!shown || !IsWindow()) return;
                // An owner shown a moment ago (a dialog that opens with its
                // first table) is placed beside once the window system has
                // framed it: its frame, still unknown, is where the window
                // must not go.
                if (QWidget* shownOwner = parentWidget() ? parentWidget()->window() : nullptr) {
                    const QPointer<CResultWindow> self(this);
                    WaitUntilShown(shownOwner, kOwnerShownMs);
                    if (!self || !IsWindow()) return;
                }
                resize(WantedSize(AvailableArea(), FrameMargins(this)));
                Place();
                show();
            },
            Qt::QueuedConnection);
    if (IResultWindowOwner* o = Owner()) o->OnResultWindowCreated(this);
    return 1;
}

bool CResultWindow::OnInitDialog() {
    CDialog::OnInitDialog();
    // A table is placed as it comes on the screen, with its content.
    if (!property(kAwaitingContent).toBool()) Place();
    return true;
}

QRect CResultWindow::AvailableArea() const {
    // The screen's free area below the main window's menu bar: a window
    // there would take the clicks meant for the menus.
    return FreeScreenArea(parentWidget(), this);
}

QSize CResultWindow::WantedSize(const QRect& avail, const QMargins& frame) const {
    // Large enough to show the content whole, never past nine tenths of the
    // screen, frame included; a table (a window that fits its content
    // exactly) as wide as its grid where the free area holds it, scrolling
    // across where not.
    const QSize content = ContentSizeHint();
    QSize base = size().expandedTo(content);
    if (FitsContentExactly()) {
        // A table not placed yet takes its content's size, narrow where its
        // columns are; once placed, lower but never narrower: a width measured
        // while the columns still size themselves would hide values.
        if (!property(kPlacedFor).isValid()) base.setWidth(content.width());
        base.setHeight(std::max(content.height(), minimumSizeHint().height()));
    }
    const int width = FitsContentExactly() ? avail.width() : avail.width() * 9 / 10;
    return base.boundedTo(QSize(width, avail.height() * 9 / 10) - FrameExtra(frame));
}

void CResultWindow::FitToContent() {
    // Shown inside another window, its layout sizes the window.
    if (!isWindow()) return;
    // Not on the screen yet: sized as it comes there.
    if (property(kAwaitingContent).toBool()) return;
    const QRect avail = AvailableArea();
    const QSize want = WantedSize(avail, FrameMargins(this));
    // Placed for this content (perhaps lower than it, beside its owner).
    if (want == size() || ContentSizeHint() == property(kPlacedFor).toSize()) {
        KeepInside(avail);
        return;
    }
    resize(want);
    // Grown over its owner or past the screen's edge (its owner wrote more
    // after it came on the screen), the window is placed afresh.
    const QRect outer(pos(), want + FrameExtra(FrameMargins(this)));
    const QWidget* owner = parentWidget();
    if (avail.contains(outer) && !(owner && owner->isVisible() && outer.intersects(OuterRect(owner)))) return;
    Place();
}

void CResultWindow::KeepInside(const QRect& avail) {
    // The frame counts, the window system's own or the one it will add.
    const QPoint at = ClampInto(pos(), size() + FrameExtra(FrameMargins(this)), avail);
    if (at != pos()) MoveFrameTo(this, at);
}

QRect CResultWindow::Place() {
    // Shown inside another window, its layout places the window.
    if (!isWindow()) return {};
    // Beside the owner, so that its controls stay in view (narrowed to the
    // room there, down to a readable size), cascaded from the screen's corner
    // where it has none; a window of the owner already there moves the new
    // one on by a step of the cascade, held inside the screen, so that a new
    // window never hides the last one.
    QWidget* owner = parentWidget();
    std::vector<QPoint> taken;
    if (owner)
        for (const CResultWindow* w : owner->findChildren<CResultWindow*>(Qt::FindDirectChildrenOnly))
            if (w != this && w->isVisible()) taken.push_back(w->pos());
    const QSize inner = WantedSize(AvailableArea(), FrameMargins(this));
    setProperty(kPlacedFor, ContentSizeHint());
    return PlaceWindow(this, owner, inner, inner, [&](const QRect& avail, QSize outer, QSize) {
        QPoint step(kCascadeStep, kCascadeStep);
        QPoint beside = avail.topLeft();
        std::vector<QRect> controls, lists;
        if (owner) {
            const QRect r = PlaceBesideMovingDialog(owner, this, outer, avail, LeastSize(outer), 8,
                                                    CResultWindow::LeastSize(outer));
            // Left of the owner, the cascade goes on leftwards, away from it.
            if (r.right() < OuterRect(owner).left()) step.setX(-kCascadeStep);
            outer = r.size();
            beside = r.topLeft() - step;
            controls = ControlRects(owner->window());
            lists = ListRects(owner->window());
        }
        const auto inside = [&](QPoint at) { return ClampInto(at, outer, avail); };
        // How many of the owner's lists, then of its controls, a place covers.
        const auto covered = [&](QPoint at) {
            const QRect r(at, outer);
            const auto count = [&](const std::vector<QRect>& rects) {
                return int(std::count_if(rects.begin(), rects.end(),
                                         [&](const QRect& c) { return c.intersects(r); }));
            };
            return std::pair{count(lists), count(controls)};
        };
        // The cascade's next free place (near is as bad as on top): on from
        // the place beside the owner, turned back up or across where the
        // screen's edge stops it, else from the screen's corner; the first
        // that covers none of the owner's controls, else the one covering
        // the fewest (its lists first).
        QPoint at = inside(beside + step);
        std::optional<std::pair<int, int>> atCovers;
        const std::pair<int, int> none{0, 0};
        const QPoint turns[] = {step, QPoint(step.x(), -step.y()), QPoint(-step.x(), step.y()), -step};
        for (const auto& [origin, dirs] :
             {std::pair{beside, std::vector<QPoint>(std::begin(turns), std::end(turns))},
              std::pair{avail.topLeft(), std::vector<QPoint>{step}}}) {
            for (const QPoint dir : dirs)
                for (int k = 1; k <= 16 && atCovers != none; ++k) {
                    const QPoint p = inside(origin + step - dir + dir * k);
                    if (std::any_of(taken.begin(), taken.end(), [&](const QPoint& t) {
                            return (t - p).manhattanLength() < kCascadeStep / 2;
                        }))
                        continue;
                    const std::pair<int, int> covers = covered(p);
                    if (!atCovers || covers < *atCovers) {
                        at = p;
                        atCovers = covers;
                    }
                }
            if (atCovers == none) break;
        }
        // Every free place of the cascade covers some of the owner's
        // controls (the room beside the owner holds few steps of a tall
        // window): the cascade starts over beside the owner, at the place of
        // its oldest window there, rather than hide the owner's controls.
        if (owner && atCovers != none) {
            std::optional<size_t> oldest;
            for (const QPoint dir : turns)
                for (int k = 1; k <= 16; ++k) {
                    const QPoint p = inside(beside + step - dir + dir * k);
                    if (covered(p) != none) continue;
                    // The newest window standing there.
                    size_t newest = 0;
                    for (size_t i = 0; i < taken.size(); ++i)
                        if ((taken[i] - p).manhattanLength() < kCascadeStep / 2) newest = i + 1;
                    if (!oldest || newest < *oldest) {
                        oldest = newest;
                        at = p;
                    }
                }
        }
        return QRect(at, outer);
    });
}

QSize CResultWindow::LeastSize(QSize outer) const {
    return kLeastBeside.boundedTo(outer);
}

QSize CResultWindow::ContentSizeHint() const {
    return sizeHint();
}

IResultWindowOwner* CResultWindow::Owner() const {
    return dynamic_cast<IResultWindowOwner*>(parentWidget());
}

void CResultWindow::Dismiss() {
    if (OwnerEndsWithWindow())
        if (IResultWindowOwner* o = Owner()) o->OnResultWindowDone(this);
    // The owner destroys the window as it ends; any other window goes alone.
    if (!IsDestroyed()) DestroyWindow();
}

void CResultWindow::DestroyWindow() {
    // The activation goes back to the owner, not to whichever window the
    // window system picks next.
    const bool active = isActiveWindow();
    CDialog::DestroyWindow();
    OnReleaseContent();
    QWidget* owner = parentWidget();
    if (!active || !owner || !owner->isVisible()) return;
    // The window system may hand the activation on to the window that came
    // on the screen last as this one goes, or to none: the owner asks until
    // it has it.
    ReturnKeyboard(owner->window());
}

void CResultWindow::showEvent(QShowEvent* e) {
    CDialog::showEvent(e);
    // The owner may have moved since the window was placed.  (Shown inside
    // another window, it is placed by that window's layout.)
    if (!e->spontaneous() && isWindow()) KeepInside(AvailableArea());
}

bool CResultWindow::eventFilter(QObject* watched, QEvent* e) {
    QWidget* owner = parentWidget();
    if (e->type() == QEvent::Move && watched == owner && isWindow() && isVisible()) {
        // Moved there by the program (KeepWholeInside), not by the user:
        // the window goes where the owner leaves it room, once the owner
        // stands there (give or take the border a window manager moves a
        // framed window by).
        const QVariant at = owner->property(kMovedBackInside);
        if (at.isValid() && (at.toPoint() - owner->pos()).manhattanLength() <= 8) MoveClearOfOwner();
    }
    if (e->type() == QEvent::Resize && watched == owner && isWindow() && isVisible()) {
        // Grown (a dialog shows the options of another choice): once its
        // layout has put its controls in their new places, the window moves
        // off any it now covers.  (Grown past the screen's edge, the owner
        // moves back inside first, and the window with it.)
        const auto* resize = static_cast<QResizeEvent*>(e);
        if (resize->oldSize().isValid() && (resize->size().width() > resize->oldSize().width() ||
                                            resize->size().height() > resize->oldSize().height()))
            QTimer::singleShot(0, this, [this] {
                if (isWindow() && isVisible()) MoveClearOfOwner();
            });
    }
    return CDialog::eventFilter(watched, e);
}

void CResultWindow::MoveClearOfOwner() {
    QWidget* owner = parentWidget();
    if (!owner || !owner->isVisible()) return;
    const std::vector<QRect> controls = ControlRects(owner);
    const auto covered = [&](const QRect& r) {
        return std::count_if(controls.begin(), controls.end(),
                             [&](const QRect& c) { return c.intersects(r); });
    };
    const QRect before = OuterRect(this);
    const auto was = covered(before);
    if (was == 0) return;
    // Kept where it was unless the new place covers fewer of the owner's
    // controls (the window system may not show the owner's new place yet).
    const QMargins frame = FrameMargins(this);
    if (covered(Place()) >= was) SetFrameGeometry(this, before, frame);
}

void CResultWindow::closeEvent(QCloseEvent* e) {
    e->ignore();
    Dismiss();
}

// ============================================================ COptionsDlg

COptionsDlg::~COptionsDlg() = default;

namespace {
// Where each options dialog (by class and template) stood as it last closed.
std::map<QString, QPoint>& LastPlaces() {
    static std::map<QString, QPoint> places;
    return places;
}
} // namespace

void COptionsDlg::ForgetPlaces() {
    LastPlaces().clear();
}

QString COptionsDlg::PlaceKey() const {
    return QString::fromLatin1(metaObject()->className()) + QLatin1Char('/') + QString::number(TemplateId());
}

int COptionsDlg::RoomBeside() const {
    // An owner that shows its results inside itself keeps room for its help only.
    return HostsResultWindows() ? CDialog::RoomBeside() : kRoomForResults;
}

void COptionsDlg::showEvent(QShowEvent* e) {
    if (!e->spontaneous() && isWindow() && !testAttribute(Qt::WA_DontShowOnScreen)) {
        const auto last = LastPlaces().find(PlaceKey());
        if (last != LastPlaces().end()) {
            // Kept inside the free screen area as it shows (GiveEveryWindowAPosition).
            MoveFrameTo(this, last->second);
            LeaveRoomBeside(this, 0);
        }
    }
    CDialog::showEvent(e);
}

void COptionsDlg::RememberPlace() {
    if (isWindow() && isVisible() && !testAttribute(Qt::WA_DontShowOnScreen))
        LastPlaces()[PlaceKey()] = pos();
}

std::vector<CResultWindow*> COptionsDlg::ResultWindows() const {
    std::vector<CResultWindow*> out;
    for (const QPointer<CResultWindow>& w : m_windows)
        if (w && !w->IsDestroyed()) out.push_back(w);
    return out;
}

void COptionsDlg::OnResultWindowCreated(CResultWindow* window) {
    m_windows.erase(std::remove_if(m_windows.begin(), m_windows.end(),
                                   [](const QPointer<CResultWindow>& w) { return w.isNull(); }),
                    m_windows.end());
    if (std::find(m_windows.begin(), m_windows.end(), window) == m_windows.end())
        m_windows.emplace_back(window);
}

void COptionsDlg::CloseResultWindows() {
    // Taken out first: a window's Done may be what is closing the dialog.
    std::vector<QPointer<CResultWindow>> windows;
    windows.swap(m_windows);
    for (const QPointer<CResultWindow>& w : windows) {
        if (!w) continue;
        if (!w->IsDestroyed()) w->DestroyWindow();
        // Later, not now: the call may come from one of the window's own buttons.
        w->deleteLater();
    }
}

void COptionsDlg::OnResultWindowDone(CResultWindow* window) {
    window->DestroyWindow();
    EndDialog(IDOK);
}

void COptionsDlg::done(int result) {
    RememberPlace();
    CloseResultWindows();
    CDialog::done(result);
}

void COptionsDlg::DestroyWindow() {
    RememberPlace();
    CloseResultWindows();
    CDialog::DestroyWindow();
}

} // namespace kv
