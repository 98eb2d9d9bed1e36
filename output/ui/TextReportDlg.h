#pragma once
// Plain-text result windows and two small result dialogs.
//
// CTextReportDlg shows a composed report in a read-only multi-line edit with
// Copy (the whole text to the clipboard) and OK.  CTextLogDlg is a log that
// grows while something runs (on COutputDlgBase, the base of output panes
// with a frame that can be hidden).  CResultBlank is an empty result dialog
// to derive from.  (A table is printed through the margins dialog of the
// table window, output/ui/TablePrintMarginsDlg.h.)  The text itself is composed without windows
// (output/TextReport.h); these classes compose through the same TextComposer.

#include <QString>

#include <string>

#include "output/TextReport.h"
#include "platform/ui/Dialog.h"

class QPlainTextEdit;

namespace kv {

// Eight tab stops at 100, 150, ..., 450 dialog units, and no horizontal
// scroll bar: reports line up in columns and wrap at the window's edge.
void SetupReportEdit(QPlainTextEdit* edit);
// Select all, copy through the UI service, then no selection at the start.
void CopyAllOfEdit(QPlainTextEdit* edit);

class CTextReportDlg : public CDialog, public TextComposer {
    Q_OBJECT
public:
    enum : int {
        IDD = 365,
        IDC_REPORT = 1443, // multi-line edit: the report
        IDC_COPY = 1183,   // button: copy the whole report
    };
    explicit CTextReportDlg(QWidget* parent = nullptr);

    QPlainTextEdit* m_edit = nullptr;
    // The report shown is the composed text (TextComposer::Text).

    void OnCopy();

protected:
    bool OnInitDialog() override;
    // The report goes to the edit (read only: what comes back is the same).
    void DoDataExchange(CDataExchange& dx) override;

private:
    QString m_shown;
};

// The base of output panes: a child dialog whose frame may be hidden.
class COutputDlgBase : public CDialog {
    Q_OBJECT
public:
    enum : int { IDD = 288 };
    explicit COutputDlgBase(QWidget* parent = nullptr, int templateId = IDD);

    void* m_pOwnerData = nullptr;
    int m_nValue = 0;
    int m_bActive = 0;      // set by Activate
    int m_bFrameHidden = 0; // 1: the window draws no frame

    virtual void Activate() { m_bActive = 1; }
    virtual void Clear() {}
    virtual void Refresh() {}
    virtual void CopyAll() {}
    virtual void Release() {}

    // Applies m_bFrameHidden to the window.
    void ApplyFrame();
};

class CTextLogDlg : public COutputDlgBase, public TextComposer {
    Q_OBJECT
public:
    enum : int {
        IDC_LOG = 1443, // multi-line edit: the log
    };
    explicit CTextLogDlg(QWidget* parent = nullptr);

    QPlainTextEdit* m_edit = nullptr;

    // The edit shows the log text.
    void Show();
    // Empties the log; the edit shows a single blank.
    void Clear() override;
    void CopyAll() override;
    virtual void Flush() {}

protected:
    bool OnInitDialog() override;
    // The log goes to the edit (read only: what comes back is the same).
    void DoDataExchange(CDataExchange& dx) override;

private:
    QString m_shown;
};

class CResultBlank : public CDialog {
    Q_OBJECT
public:
    CResultBlank() : CDialog(nullptr, 0) {}
    CResultBlank(const char* templateName, QWidget* parent) : CDialog(parent, 0) {
        setObjectName(QString::fromUtf8(templateName));
    }
    CResultBlank(int templateId, QWidget* parent) : CDialog(parent, templateId) {}

    virtual void Fill() {}
    virtual void Refresh() {}
    virtual void Release() {}
    virtual void Reset() {}
};

} // namespace kv
