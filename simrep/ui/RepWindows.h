#pragma once
// The windows side of the representations: the table window a representation
// is written into, and the notifier that shows a representation's messages
// through the UI service.
//
// A dialog that represents something makes an opener for its kind of window
// and a notifier with itself as parent, and runs the engine's order
// (simrep/Representations.h) with them:
//
//     RepTableOpener opener(RepWindow::FittedModel, this);
//     UiRepNotifier notifier(this);
//     const ScopedRepNotifier scope(notifier);
//     if (RunModelRepresentation(software, ModelView(model), opener.Opener(), m_pRep) == RepResult::Built)
//         m_pTable = opener.Window();
//
// The window shows the report table the writers filled, cell for cell with
// its row heights, column widths and per-side borders, and Copy offers the
// whole table or the selected cells, as the representation's lines alone.
//
// A representation of many points (an empirical distribution of 100,000
// values takes a second or more to write) is written apart from its window,
// on the runner behind a progress window with Cancel, and the window opens
// with the table written (RunApart):
//
//     RepTableOpener opener(RepWindow::EmpiricalStandard, this);
//     opener.RunApart(large, [&](const RepOpenTable& open) {
//         code = RunEmpiricalRepresentation(software, view, open, object);
//     });
//
// There the writers step the progress window every kRepPaceStride points and
// stop within a stride once its Cancel is pressed (RepPace, simrep/RepSinks.h).
// A model's representation (a fitted model, the distribution viewer's, a
// task-time or machine-breakdown record's) writes a generator of a few dozen
// rows whatever the model's support: the slowest of every package over the
// hardest models opens in under 20 ms (bench/ui/long_opens.cpp), so it is
// written in place through Opener().

#include <QPointer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "output/ui/TableDlg.h"
#include "simrep/RepSinks.h"
#include "simrep/Representations.h"

class QWidget;

namespace kv {

// A representation's table window: every form of Copy gives the
// representation's lines alone (simrep/RepSinks.h RepresentationCopyText),
// without the empty margin cells and spacer rows of the table's layout.
class CRepTableDlg : public CTableDlg {
public:
    void OnCopy() override;

protected:
    // A representation is read down its lines, which run on past its few
    // narrow columns: with no room for its whole width beside its dialog it
    // stands there narrowed (the long lines scroll across) at its height,
    // not lowered to a strip of a few lines above or below the dialog.
    QSize LeastSize(QSize outer) const override;
};

// Makes a new table window each time its opener is called (the help topic,
// layout descriptor, owner code and template of a RepWindowSpec), as a child
// of the owner, and hands the writers its table with the window's preference
// texts.
// Once the writer is done the window shows the table and offers the
// selection for Copy.
class RepTableOpener {
public:
    RepTableOpener(const RepWindowSpec& spec, QWidget* owner);
    ~RepTableOpener();
    RepTableOpener(const RepTableOpener&) = delete;
    RepTableOpener& operator=(const RepTableOpener&) = delete;

    // For the engine's callers' order; valid while this object lives.
    RepOpenTable Opener();
    // The window of the last call, finished; null when none was made.
    CRepTableDlg* Window();

    // Runs run(open), whose writers fill a table of their own, then opens
    // the window with the table written when run opened one.  With onRunner
    // run goes to the runner behind a progress window with Cancel, and the
    // representation's messages are shown once it is over, in the order it
    // gave them (the installed notifier takes them then).  Cancel throws
    // away what run built: no window, no message.  False when cancelled.
    // An exception from run (a shortage of memory) reaches the caller.
    bool RunApart(bool onRunner, const std::function<void(const RepOpenTable&)>& run);

private:
    RepTable* Open();
    void Finish();
    // The preference texts the window this opener opens will have.
    std::vector<std::string> WindowTexts() const;

    RepWindowSpec m_spec;
    QPointer<QWidget> m_owner;
    QPointer<CRepTableDlg> m_window;
    std::unique_ptr<RepTable> m_sink;
};

// A representation's messages as message boxes of the UI service over a
// parent window; the status text goes to the application's status bar.
class UiRepNotifier final : public RepNotifier {
public:
    explicit UiRepNotifier(QWidget* parent) : m_parent(parent) {}
    void Warning(const std::string& text) override;
    void Information(const std::string& text) override;
    void SetStatusText(StringId id) override;
    void ClearStatusText() override;

private:
    QPointer<QWidget> m_parent;
};

} // namespace kv
