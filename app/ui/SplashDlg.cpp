/*
 * Draws the program's logo in code and builds two dialogs around it, a frameless splash and an
 * about box. Both constructors call BuildLogoWindow, which installs the picture, emblems and texts
 * in a vertical layout and returns that layout so the caller can append its own button beneath.
 * The splash chooses between a form with an OK button and one without through m_bShowOk, which
 * OnInitDialog reads, so the flag must be set before the dialog initialises.
 */
#include "app/ui/SplashDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

#include "platform/ui/UiServices.h"

namespace kv {
namespace {

constexpr int kLogoCell = 1511;
constexpr int kSplashOk = 1515;
constexpr int kEmblemLeft = 2720;
constexpr int kEmblemRight = 2706;

// A histogram of a skewed sample with a fitted density over it.
QPixmap DrawLogo(const QSize& size, bool withBackground) {
    QPixmap pix(size);
    // A new pixmap's pixels are undefined, so they are cleared before painting; without a
    // background the logo stays transparent around its shapes.
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0, 0, size.width(), size.height());
    if (withBackground) {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, QColor(0, 0, 128));
        g.setColorAt(1, QColor(40, 70, 160));
        p.fillRect(r, g);
    }
    const double left = r.width() * 0.08, right = r.width() * 0.92;
    const double base = r.height() * 0.88, top = r.height() * 0.12;
    // A gamma(2) density shape on [0, 8].
    auto density = [](double x) { return x * std::exp(-x); };
    // x·exp(-x) is greatest at x = 1, so dividing by this value scales bars and curve to a maximum
    // of 1 whatever the pixmap's size.
    const double peak = density(1.0);
    const int bars = 12;
    const double w = (right - left) / bars;
    p.setPen(QPen(QColor(192, 192, 192), 1));
    for (int i = 0; i < bars; ++i) {
        // Each bar takes the density at the middle of its interval: bar 0 at x = 0.33, bar 1 at
        // exactly 1.0, which makes it the tallest, at 90% of the curve's peak.
        const double x = 8.0 * (i + 0.5) / bars;
        const double h = (base - top) * 0.9 * density(x) / peak;
        p.setBrush(QColor(130, 130, 130, withBackground ? 200 : 255));
        // One unit is left free on either side so that neighbouring bars stay apart; at 56 wide a
        // bar's slot is 3.92 and the bar itself 1.92.
        p.drawRect(QRectF(left + i * w + 1, base - h, w - 2, h));
    }
    QPainterPath curve;
    for (int k = 0; k <= 200; ++k) {
        const double x = 8.0 * k / 200;
        const QPointF pt(left + (right - left) * k / 200, base - (base - top) * density(x) / peak);
        if (k == 0)
            curve.moveTo(pt);
        else
            curve.lineTo(pt);
    }
    p.setBrush(Qt::NoBrush);
    // The line thickens with the height, 3 at 180, but keeps at least 2 so that the curve still
    // shows on the 40-high emblems.
    p.setPen(QPen(QColor(255, 200, 0), std::max(2.0, r.height() / 60)));
    p.drawPath(curve);
    p.setPen(QPen(withBackground ? Qt::white : Qt::black, 1.5));
    p.drawLine(QPointF(left, base), QPointF(right, base));
    return pix;
}

QLabel* Text(QWidget* parent, StringId id, int pointDelta, bool bold) {
    auto* l = new QLabel(QStr(LoadString(id)), parent);
    QFont f = l->font();
    f.setPointSize(f.pointSize() + pointDelta);
    f.setBold(bold);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// The controls both logo windows share; the button row is added by each.
QVBoxLayout* BuildLogoWindow(CDialog* dlg) {
    auto* layout = new QVBoxLayout(dlg);
    auto* picture = new QLabel(dlg);
    CDialog::SetControlId(picture, kLogoCell);
    picture->setPixmap(DrawLogo(QSize(420, 180), true));
    picture->setFrameStyle(QFrame::Box | QFrame::Plain);
    layout->addWidget(picture, 0, Qt::AlignCenter);

    auto* row = new QHBoxLayout;
    for (int id : {kEmblemLeft, kEmblemRight}) {
        auto* emblem = new QLabel(dlg);
        CDialog::SetControlId(emblem, id);
        emblem->setPixmap(DrawLogo(QSize(56, 40), false));
        if (id == kEmblemLeft) {
            row->addWidget(emblem);
            auto* texts = new QVBoxLayout;
            texts->addWidget(Text(dlg, 2_sid, 8, true));
            texts->addWidget(Text(dlg, 90010_sid, 1, false));
            texts->addWidget(Text(dlg, 90011_sid, 0, false));
            // The stretch of 1 gives the texts the spare width, which keeps the emblems at the
            // outer edges.
            row->addLayout(texts, 1);
        } else {
            row->addWidget(emblem);
        }
    }
    layout->addLayout(row);
    return layout;
}

} // namespace

QPixmap LogoPicture(const QSize& size) {
    return DrawLogo(size, true);
}

CSplashDlg::CSplashDlg(QWidget* parent) : CDialog(parent, 366) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // A window manager that frames every window anyway titles it with the
    // program's name rather than a blank or "Untitled".
    setWindowTitle(QStr(LoadString(2_sid)));
    // Keys and clicks keep going to the main window; the first one removes
    // the splash.
    setAttribute(Qt::WA_ShowWithoutActivating);
    QVBoxLayout* layout = BuildLogoWindow(this);
    QPushButton* ok = AddButton(kSplashOk, QStringLiteral("OK"));
    layout->addWidget(ok, 0, Qt::AlignCenter);
    OnCommandId(kSplashOk, [this] { OnOK(); });
    // Qt style sheets write the namespace separator :: as two hyphens; the selector must follow if
    // the class or namespace is renamed, or the border disappears.
    setStyleSheet(QStringLiteral("kv--CSplashDlg { border: 2px solid #000080; }"));
}

bool CSplashDlg::Create(QWidget* parent) {
    // Cleared ahead of the base call, so that OnInitDialog finds it 0 and hides the button.
    m_bShowOk = 0;
    return CDialog::Create(parent);
}

bool CSplashDlg::OnInitDialog() {
    CenterWindow();
    auto* ok = GetDlgItem<QPushButton>(kSplashOk);
    // Disabled as well as hidden, so the button cannot be triggered while out of view.
    ok->setEnabled(m_bShowOk == 1);
    ok->setVisible(m_bShowOk == 1);
    return true;
}

CAboutDlg::CAboutDlg(QWidget* parent) : CDialog(parent, 619) {
    setWindowTitle(QStr(LoadString(90012_sid)));
    QVBoxLayout* layout = BuildLogoWindow(this);
    // The OK button carries id 2: it closes the box as Escape does.
    QPushButton* ok = AddButton(IDCANCEL, QStringLiteral("OK"));
    ok->setDefault(true);
    layout->addWidget(ok, 0, Qt::AlignCenter);
}

bool CAboutDlg::OnInitDialog() {
    CenterWindow();
    return true;
}

} // namespace kv
