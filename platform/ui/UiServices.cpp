/*
 * Puts the real desktop behind the UiServices interface and adds the helpers callers use to raise
 * message boxes. A helper fills a MessageRequest and hands it to Ui(), which picks the installed
 * service or else the one desktop instance, so a replacement service receives the helpers'
 * messages too. ButtonAnswers fixes the order of a box's answers; the buttons added and the
 * default index both rest on it. The open choosers share one routine, which keeps the last chosen
 * filter in the service object for the session.
 */
#include "platform/ui/UiServices.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

#include <algorithm>
#include <iterator>

#include <vector>

#include "platform/ui/FileDialogColumns.h"
#include "platform/ui/HelpViewer.h"
#include "platform/ui/KeyboardReturn.h"

namespace kv {
namespace {

// A value outside the enum falls past the switch and gives Ok.
QMessageBox::StandardButton ToStandard(MsgAnswer a) {
    switch (a) {
    case MsgAnswer::Ok:
        return QMessageBox::Ok;
    case MsgAnswer::Cancel:
        return QMessageBox::Cancel;
    case MsgAnswer::Yes:
        return QMessageBox::Yes;
    case MsgAnswer::No:
        return QMessageBox::No;
    case MsgAnswer::Retry:
        return QMessageBox::Retry;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon ToQtIcon(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::None:
        return QMessageBox::NoIcon;
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::Warning:
        return QMessageBox::Warning;
    case MsgIcon::Error:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// A message box that, once it has its size, stands clear of a part of the
// screen.
class PlacedMessageBox : public QMessageBox {
public:
    PlacedMessageBox(QWidget* parent, const QRect& keepClear) : QMessageBox(parent), m_keepClear(keepClear) {}

protected:
    // The base runs first; the frame is measured after it, title bar included, since the whole
    // frame has to stand clear. An empty keepClear leaves the box where Qt put it. Without a
    // screen, free is empty and MessageBoxPosition returns its first choice, below.
    void showEvent(QShowEvent* e) override {
        QMessageBox::showEvent(e);
        if (m_keepClear.isEmpty()) return;
        const QScreen* s = screen();
        const QRect free = s ? s->availableGeometry() : QRect();
        const QRect frame = frameGeometry();
        const QPoint at = MessageBoxPosition(frame.size(), m_keepClear, free);
        // Moves by the difference between the wanted and the present frame corner.
        move(pos() + (at - frame.topLeft()));
    }

private:
    QRect m_keepClear;
};

// The desktop: real message boxes, file dialogs and help pages.
class DesktopUiServices final : public UiServices {
public:
    MsgAnswer MessageBox(QWidget* parent, const MessageRequest& r) override {
        PlacedMessageBox box(parent, r.keepClear);
        box.setIcon(ToQtIcon(r.icon));
        box.setWindowTitle(r.title.isEmpty() ? QApplication::applicationName() : r.title);
        box.setText(r.text);
        const std::vector<MsgAnswer> answers = ButtonAnswers(r.buttons);
        for (MsgAnswer a : answers)
            box.addButton(ToStandard(a));
        // An index outside the set falls back to the first button, as in DefaultAnswer:
        // defaultButton 2 with YesNo, which has two answers, gives 0 and so Yes.
        const size_t def =
            r.defaultButton >= 0 && size_t(r.defaultButton) < answers.size() ? size_t(r.defaultButton) : 0;
        box.setDefaultButton(ToStandard(answers[def]));
        // Closing the box by Escape or its close button answers with Cancel
        // where there is one (as the system's boxes do), else with the default.
        const bool hasCancel = std::find(answers.begin(), answers.end(), MsgAnswer::Cancel) != answers.end();
        box.setEscapeButton(ToStandard(hasCancel ? MsgAnswer::Cancel : answers[def]));
        // The window and control the message interrupted get the keyboard back.
        const QPointer<QWidget> window = QApplication::activeWindow();
        // Both are read before exec(), which moves the keyboard to the box. The QPointers turn
        // null should either widget be destroyed while the box runs its events.
        const QPointer<QWidget> focus = QApplication::focusWidget();
        const int result = box.exec();
        ReturnKeyboard(window, focus);
        // For a standard button exec() returns that button's value, so the same mapping that added
        // the buttons finds the answer again.
        for (MsgAnswer a : answers)
            if (result == ToStandard(a)) return a;
        // A result that matches no button is answered as Escape would be.
        return hasCancel ? MsgAnswer::Cancel : answers[def];
    }

    // A rejected plain dialog ends with 0, which ModalResult turns into IDCANCEL; an accepted one
    // ends with 1, which is IDOK already.
    int RunModal(QDialog* dlg) override { return ModalResult(dlg->exec()); }

    QString GetOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                            const QString& filter) override {
        const QStringList names = RunOpenDialog(parent, caption, dir, filter, QFileDialog::ExistingFile);
        return names.isEmpty() ? QString() : names.constFirst();
    }

    QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                            const QString& filter) override {
        // Unlike the open choosers, this one neither starts on a remembered filter nor records the
        // one chosen.
        return QFileDialog::getSaveFileName(parent, caption, dir, filter);
    }

    QString GetSaveFileNameAs(QWidget* parent, const QString& caption, const QString& initialName,
                              const QString& defaultSuffix) override {
        QFileDialog dlg(parent, caption);
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setFileMode(QFileDialog::AnyFile); // the folder must exist; the file need not
        // Applies to a name typed without a suffix: with "txt", "report" comes back as
        // "report.txt".
        dlg.setDefaultSuffix(defaultSuffix);
        dlg.selectFile(initialName);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
        return dlg.selectedFiles().constFirst();
    }

    QStringList GetOpenFileNames(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter) override {
        return RunOpenDialog(parent, caption, dir, filter, QFileDialog::ExistingFiles);
    }

    // The files chosen in an Open dialog whose list shows its size and
    // type columns whole; the filter chosen is offered first next time.
    QStringList RunOpenDialog(QWidget* parent, const QString& caption, const QString& dir,
                              const QString& filter, QFileDialog::FileMode mode) {
        QFileDialog dlg(parent, caption, dir, filter);
        dlg.setFileMode(mode);
        // Looked up by the whole filter string, so choosers offering different filter lists don't
        // affect each other. With nothing remembered the dialog stays on its first filter.
        if (const QString chosen = ChosenFilter(filter); !chosen.isEmpty()) dlg.selectNameFilter(chosen);
        KeepFileColumnsWhole(&dlg);
        // Cancelling leaves here, before the filter is recorded, so a filter merely tried out in a
        // cancelled dialog is not remembered.
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
        RememberChosenFilter(filter, dlg.selectedNameFilter());
        return dlg.selectedFiles();
    }

    // The dialog works on the caller's printer, which stays the caller's and carries the chosen
    // settings after true is returned.
    bool ChoosePrinter(QWidget* parent, QPrinter* printer) override {
        QPrintDialog dlg(printer, parent);
        return dlg.exec() == QDialog::Accepted;
    }

    // The help pages are built into the program and shown in its own help
    // window; a topic without a page says so.
    // As the help window goes, the keyboard goes back to the window it was
    // opened from.
    void ShowHelp(int topicId) override {
        ReturnKeyboardWhenHidden(CHelpViewer::Instance());
        // The warning names the topic by its path without the first two characters, put in for %1
        // of the string.
        if (!CHelpViewer::Instance()->ShowTopic(topicId))
            MessageBoxId(QApplication::activeWindow(), 90000_sid, MsgIcon::Warning, MsgButtons::Ok, 0,
                         {HelpTopicPath(topicId).mid(2)});
    }
    void ShowHelpSearch() override {
        ReturnKeyboardWhenHidden(CHelpViewer::Instance());
        CHelpViewer::Instance()->ShowSearch();
    }
    bool ShowUsersGuide() override {
        ReturnKeyboardWhenHidden(CHelpViewer::Instance());
        return CHelpViewer::Instance()->ShowPage(HelpGuidePath());
    }

    bool OpenDocument(const QString& path) override {
        // openUrl reports whether the desktop took the request, not whether the other program
        // managed to show the file; a missing file is therefore caught here.
        if (!QFileInfo::exists(path)) return false;
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }

    void SetClipboardText(const QString& text) override { QGuiApplication::clipboard()->setText(text); }
    QString ClipboardText() override { return QGuiApplication::clipboard()->text(); }

    qint64 NowMs() override {
        // Started by the first call, which so returns about 0. The values serve for differences
        // between calls, not as a time of day.
        static QElapsedTimer timer = [] {
            QElapsedTimer t;
            t.start();
            return t;
        }();
        return timer.elapsed();
    }
};

// Built at first use and kept until the program ends, so the filters it remembers last the whole
// session.
DesktopUiServices& Desktop() {
    static DesktopUiServices desktop;
    return desktop;
}

// Not owned; null means that Ui() gives the desktop service.
UiServices* g_installed = nullptr;

} // namespace

// Uses find, as operator[] would add an empty entry for each list asked about.
QString UiServices::ChosenFilter(const QString& filters) const {
    const auto it = m_chosenFilters.find(filters);
    return it == m_chosenFilters.end() ? QString() : it->second;
}

// An empty choice leaves the earlier one in place.
void UiServices::RememberChosenFilter(const QString& filters, const QString& chosen) {
    if (!chosen.isEmpty()) m_chosenFilters[filters] = chosen;
}

// A cancelled chooser gives an empty list, not a list holding one empty name.
QStringList UiServices::GetOpenFileNames(QWidget* parent, const QString& caption, const QString& dir,
                                         const QString& filter) {
    const QString one = GetOpenFileName(parent, caption, dir, filter);
    return one.isEmpty() ? QStringList() : QStringList{one};
}

// The list is never empty, not even for a value outside the enum; callers rely on that when they
// take the first answer without a check. The order gives defaultButton its meaning: 2 in
// YesNoCancel is Cancel.
std::vector<MsgAnswer> ButtonAnswers(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::Ok:
        return {MsgAnswer::Ok};
    case MsgButtons::OkCancel:
        return {MsgAnswer::Ok, MsgAnswer::Cancel};
    case MsgButtons::YesNo:
        return {MsgAnswer::Yes, MsgAnswer::No};
    case MsgButtons::YesNoCancel:
        return {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Cancel};
    case MsgButtons::RetryCancel:
        return {MsgAnswer::Retry, MsgAnswer::Cancel};
    }
    return {MsgAnswer::Ok};
}

MsgAnswer DefaultAnswer(const MessageRequest& request) {
    const std::vector<MsgAnswer> answers = ButtonAnswers(request.buttons);
    const int d = request.defaultButton;
    return d >= 0 && size_t(d) < answers.size() ? answers[size_t(d)] : answers.front();
}

// Decided anew at each call, so a change of service takes effect with the next one; a reference
// kept from earlier still points to the old service.
UiServices& Ui() {
    return g_installed ? *g_installed : Desktop();
}

// The caller must keep s alive while it is installed and pass nullptr, or another service, before
// destroying it.
void SetUiServices(UiServices* s) {
    g_installed = s;
}

UiServices* InstalledUiServices() {
    return g_installed;
}

// Title and keepClear keep their defaults, so the box bears the application's name and isn't moved
// clear of anything.
MsgAnswer MessageBoxText(QWidget* parent, const QString& text, MsgIcon icon, MsgButtons buttons,
                         int defaultButton) {
    MessageRequest r;
    r.text = text;
    r.icon = icon;
    r.buttons = buttons;
    r.defaultButton = defaultButton;
    return Ui().MessageBox(parent, r);
}

QPoint MessageBoxPosition(const QSize& box, const QRect& keepClear, const QRect& screen) {
    constexpr int gap = 8;
    const QPoint middle = keepClear.center();
    // QRect's bottom() and right() are the last row and column inside, hence the + 1. For
    // keepClear at y 100, 50 high, bottom() is 149 and the box below starts at 158; a box 120 high
    // placed above starts at 100 - 8 - 120 = -28, off a screen that begins at 0.
    const QPoint tries[] = {
        {middle.x() - box.width() / 2, keepClear.bottom() + 1 + gap},
        {middle.x() - box.width() / 2, keepClear.top() - gap - box.height()},
        {keepClear.right() + 1 + gap, middle.y() - box.height() / 2},
        {keepClear.left() - gap - box.width(), middle.y() - box.height() / 2},
    };
    // With no screen known there is nothing to slide within or test against.
    if (screen.isEmpty()) return tries[0];
    // Slid along the side it stands on into the screen; taken when it then
    // lies on the screen whole and clear of keepClear.
    const auto within = [](int v, int lo, int hi) { return std::max(lo, std::min(v, hi)); };
    for (size_t i = 0; i < std::size(tries); ++i) {
        QPoint p = tries[i];
        // The first two places lie below and above and slide sideways; the other two slide up or
        // down. On a screen 1024 wide from 0, a box 300 wide gets an x from 0 to 724. If the box
        // is larger than the screen the upper limit falls below the lower one, and within gives
        // the lower.
        if (i < 2)
            p.setX(within(p.x(), screen.left(), screen.right() + 1 - box.width()));
        else
            p.setY(within(p.y(), screen.top(), screen.bottom() + 1 - box.height()));
        const QRect r(p, box);
        // Sliding leaves the distance from keepClear alone, so a place that runs off the screen in
        // that direction is rejected here and the next one tried.
        if (screen.contains(r) && !r.intersects(keepClear)) return p;
    }
    // Here the box may cover keepClear. One taller than the screen starts at the top edge, which
    // keeps its title bar in view.
    return {within(tries[0].x(), screen.left(), screen.right() + 1 - box.width()),
            std::max(screen.top(), screen.bottom() + 1 - box.height())};
}

void RangeMessage(QWidget* parent, const QWidget* bounds) {
    MessageRequest r;
    r.text = QStr(LoadString(49010_sid));
    // keepClear is in screen coordinates, so the control's corner is mapped to them. Without
    // bounds it stays empty and the box is not moved.
    if (bounds) r.keepClear = QRect(bounds->mapToGlobal(QPoint(0, 0)), bounds->size());
    Ui().MessageBox(parent, r);
}

MsgAnswer MessageBoxId(QWidget* parent, StringId id, MsgIcon icon, MsgButtons buttons, int defaultButton,
                       const QStringList& args) {
    // The string table's text and its substitution work on std::string, so the arguments go over
    // to UTF-8 and the finished text comes back as a QString. The first argument replaces %1.
    std::vector<std::string> a;
    a.reserve(size_t(args.size()));
    for (const QString& s : args)
        a.push_back(StdStr(s));
    return MessageBoxText(parent, QStr(SubstitutePlaceholders(LoadString(id), a)), icon, buttons,
                          defaultButton);
}

} // namespace kv
