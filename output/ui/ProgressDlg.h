#pragma once
// Progress windows of long computations, which run in the user-interface
// thread.  CTaskProgressDlg shows the current task and a percentage bar that
// the computation advances step by step; CCancelProgressDlg adds a Cancel
// button the computation polls (letting pending events through first);
// CProgressDlg shows a fixed text while one model is fitted.  All three are
// the engine's ProgressSink, so engine routines advance them directly.  The
// computing code owns the object and deletes it when done.  In the two
// windows without Cancel, Enter or Escape only close the window early (later
// calls then show nothing); in CCancelProgressDlg Escape is Cancel.

#include <string>

#include "core/EngineContext.h"
#include "platform/ui/Dialog.h"

class QLineEdit;
class QProgressBar;

namespace kv {

// What every progress window shares: quick work hides or destroys its window
// at once, so the window system is given the time to show it first (a window
// manager asked to place a window already gone may hold the display).
class CProgressWindow : public CDialog, public ProgressSink {
public:
    ~CProgressWindow() override;
    void setVisible(bool visible) override;

protected:
    CProgressWindow(QWidget* parent, int templateId) : CDialog(parent, templateId) {}
};

class CTaskProgressDlg : public CProgressWindow {
    Q_OBJECT
public:
    explicit CTaskProgressDlg(QWidget* parent = nullptr);

    // Sets the total, counts from 0 and shows the window over parent.
    bool Start(QWidget* parent, int total);
    // A further phase of the same window: new total, count from 0, task kept.
    void Reset(int total);
    void SetTask(const QString& text);

    // ProgressSink: the first Start creates the window over the construction
    // parent; later ones begin a further phase (Reset), so a window the user
    // closed with Enter or Escape does not come back.
    void Start(int total) override;
    void SetTask(const std::string& text) override { SetTask(QString::fromStdString(text)); }
    void Step() override;

    // The bar's position for count steps of total.
    static int Position(int count, int total);

    int m_nTotal = 0;
    int m_nCount = 0;
    int m_bStartText = 0;

    QLineEdit* TaskEdit() const { return m_pTask; }
    QProgressBar* Bar() const { return m_pBar; }

    // Closes the window and clears the status bar's text of the work.
    void Close();

protected:
    CTaskProgressDlg(QWidget* parent, int templateId);
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override { Close(); }
    void OnCancel() override { Close(); }

private:
    bool m_bOpened = false; // Start made the window (it may be closed since)
    QString m_strTask;      // the task's text as shown, two blanks after it
    int m_nPosition = 0;    // the bar's position, 0 to 100
    QLineEdit* m_pTask = nullptr;
    QProgressBar* m_pBar = nullptr;
};

class CCancelProgressDlg : public CTaskProgressDlg {
    Q_OBJECT
public:
    explicit CCancelProgressDlg(QWidget* parent = nullptr);

    void OnCancelButton() { m_bContinue = 0; }
    int ShouldContinue() const { return m_bContinue; }
    // ProgressSink: lets pending events (a press on Cancel) through, then asks.
    bool Cancelled() const override;

    int m_bContinue = 1;

protected:
    // Escape, and closing the window, ask the work to stop as Cancel does:
    // the window stays until the work has stopped and deletes it.  Enter
    // does nothing (the work is not the user's to finish).
    void OnOK() override {}
    void OnCancel() override { OnCancelButton(); }
};

class CProgressDlg : public CProgressWindow {
    Q_OBJECT
public:
    explicit CProgressDlg(QWidget* parent = nullptr);

    bool Start(QWidget* parent);

    // ProgressSink: the window has nothing that moves.
    void Start(int) override;
    void SetTask(const std::string&) override {}
    void Step() override {}

protected:
    bool OnInitDialog() override;
    void OnOK() override { DestroyWindow(); }
    void OnCancel() override { DestroyWindow(); }

private:
    bool m_bOpened = false;
};

} // namespace kv
