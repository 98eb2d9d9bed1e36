#pragma once
// The distribution viewer's "Other Options": its model handed to the other
// applications (a simulation package's representation, a table of moments,
// a table of percentiles, random samples into the open project, the
// probability and percentile calculators), and the two modal table dialogs
// with Copy, Print, Help and Done.  Nothing here owns the model.

#include <QPointer>

#include <memory>
#include <vector>

#include "platform/ReportTable.h"
#include "platform/ui/DialogKit.h"
#include "simrep/ui/SoftwareCombo.h"

class QComboBox;
class QPrinter;
class QPushButton;

namespace kv {

class CTableDlg;
class GridCtrl;
class uCModel;
class uCSimulation;

class CViewerOtherOptionsDlg : public CDialog {
    Q_OBJECT
public:
    enum : int {
        IDD = 449,
        IDC_SOFTWARE = SoftwareCtl::List,
        IDC_MAKE_DEFAULT = SoftwareCtl::MakeDefault,
        IDC_REPRESENT = 1590,   // "Display Simulation-Software Representation"
        IDC_MOMENTS = 1588,     // "Display Table of Moments"
        IDC_PERCENTILES = 1701, // "Display Table of Percentiles"
        IDC_SAMPLE = 1702,      // "Generate Random Sample"
        IDC_PROBABILITY = 1703, // "Calculate a Probability"
        IDC_PERCENTILE = 1704,  // "Calculate a Percentile"
    };
    explicit CViewerOtherOptionsDlg(QWidget* parent = nullptr);
    ~CViewerOtherOptionsDlg() override;

    uCModel* m_pModel = nullptr; // the viewer's
    bool m_bDiscrete = false;
    // The representation of the last display, and the windows opened (they
    // close with this dialog).
    std::unique_ptr<uCSimulation> m_pRepresentation;
    std::vector<QPointer<CTableDlg>> m_tables;
    int m_nSoftwareRow = -1;

    // A representation window; false when none opened.
    bool OnRepresent();
    void OnMoments();
    void OnPercentiles();
    void OnSample();
    void OnProbability();
    void OnPercentile();

    QPushButton* Button(int id) const;
    QComboBox* SoftwareList() const;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnHelp() override {
        CWaitCursor wait;
        CDialog::OnHelp();
    }
};

// A modal table of the model: the grid, Copy, Print, Help and Done.
class CViewerTableDlg : public CDialog {
    Q_OBJECT
public:
    enum : int {
        IDC_GRID = 1187,
        IDC_COPY = 1706,
        IDC_PRINT = 1588,
    };
    const uCModel* m_pModel = nullptr;
    GridCtrl* Grid() const { return m_grid; }
    // What the grid shows, computed when the dialog opens and shown by its
    // data exchange.
    const ReportTable& Table() const { return m_table; }
    // Copy: the whole table on the clipboard.
    void OnCopy();
    // Print: the margins, the printer, the pages, as every table window.
    void OnPrint();
    // The printer Print uses, made on first use and kept with the dialog.
    QPrinter& Printer();

    ~CViewerTableDlg() override;

protected:
    CViewerTableDlg(QWidget* parent, int templateId, int helpTopic, const QString& caption);
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    virtual ReportTable Build(const uCModel& model) const = 0;

private:
    GridCtrl* m_grid = nullptr;
    ReportTable m_table;
    std::unique_ptr<QPrinter> m_printer;
};

class CMomentsTableDlg : public CViewerTableDlg {
    Q_OBJECT
public:
    enum : int { IDD = 452 };
    explicit CMomentsTableDlg(QWidget* parent = nullptr);

protected:
    ReportTable Build(const uCModel& model) const override;
};

class CPercentileTableDlg : public CViewerTableDlg {
    Q_OBJECT
public:
    enum : int { IDD = 450 };
    explicit CPercentileTableDlg(QWidget* parent = nullptr);

protected:
    ReportTable Build(const uCModel& model) const override;
};

} // namespace kv
