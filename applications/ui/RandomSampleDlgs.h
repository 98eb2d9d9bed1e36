#pragma once
// "Generate Random Sample": samples drawn from a model into new data-analysis
// elements of the open project, one element a sample.  Two dialogs offer it
// with the same settings grid (number of samples, values per sample, the
// random-number stream, the stream's draws so far and the next element's
// number): CGenerateRandomSampleDlg for a fitted model of an element (it
// stays open for further runs) and CViewerRandomSampleDlg for the
// distribution viewer's model (it closes after generating).  The run itself
// is applications/RandomSamples.h behind a progress window with Cancel.

#include <string>

#include "output/ui/ElementOptionsDlg.h"
#include "platform/ui/DialogKit.h"

class QComboBox;

namespace kv {

class GridCtrl;
class uCModel;

// The settings grid both dialogs hold, and the run.
class SampleSettingsGrid {
public:
    enum Row : int {
        kSamplesRow = 2,
        kSizeRow = 3,
        kStreamRow = 4,
        kDrawsRow = 6,
        kNextRow = 7,
    };
    static constexpr int kLabelCol = 2;
    static constexpr int kValueCol = 3;
    static constexpr int kButtonCol = 4;

    int m_nSamples = 1;
    int m_nSampleSize = 10;
    int m_nStream = 1;

    // The grid under id in the builder's current place, in dlg.
    GridCtrl* Build(CDialog& dlg, CDialogBuilder& b, int id);
    GridCtrl* Grid() const { return m_grid; }
    // Rows 2, 3, 4, 6 and 7 from the settings, the stream and the project
    // (the dialog's DoDataExchange calls it; the grid only shows them).
    void Exchange(CDataExchange& dx);
    // The value entry of one row over parent (a click on its button).
    void Edit(QWidget* parent, int row);
    // Draws the samples into new elements with the comment, behind a
    // progress window over the dialog; the closing message; then rows 6 and 7.
    // The number of samples made.
    int Generate(uCModel& model, const std::string& comment);

private:
    void Show();

    CDialog* m_pDlg = nullptr;
    int m_id = 0;
    GridCtrl* m_grid = nullptr;
};

class CGenerateRandomSampleDlg : public CElementOptionsDlg {
    Q_OBJECT
public:
    enum : int {
        IDD = 230,
        IDC_MODEL_GROUP = 1145, // "Model for Application"
        IDC_MODEL = 1141,       // the element's models
        IDC_ACTION_GROUP = 1112,
        IDC_GENERATE_VALUES = 1352, // "Generate Values", the only action
        IDC_GRID = 1357,
    };
    explicit CGenerateRandomSampleDlg(QWidget* parent = nullptr);

    SampleSettingsGrid m_settings;
    int m_nModel = -1; // the model list's row
    int m_nAction = 0; // "Generate Values", the only action

    // Generates from the chosen model; the number of samples made.
    int OnApply();
    GridCtrl* Grid() const { return m_settings.Grid(); }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnHelp() override {
        CWaitCursor wait;
        CElementOptionsDlg::OnHelp();
    }
};

class CViewerRandomSampleDlg : public CDialog {
    Q_OBJECT
public:
    enum : int {
        IDD = 451,
        IDC_GRID = 1187,
        IDC_GENERATE = 1588,
    };
    explicit CViewerRandomSampleDlg(QWidget* parent = nullptr);

    uCModel* m_pModel = nullptr; // the viewer's, not owned
    SampleSettingsGrid m_settings;

    // Generates and closes the dialog.
    void OnGenerate();
    GridCtrl* Grid() const { return m_settings.Grid(); }

protected:
    void DoDataExchange(CDataExchange& dx) override;
    void OnHelp() override {
        CWaitCursor wait;
        CDialog::OnHelp();
    }
};

} // namespace kv
