#pragma once
// Automated fitting of a continuous data set: every suitable family is fitted
// within the limits of the underlying random variable, the new models join
// the element's models, all of them are ranked and the ranking with the
// evaluation of the best model shows in "Automated-Fitting Results".
// CAutoFitLimitsDlg (Advanced mode) shows the default limits and lets the user
// change them before Apply; CAutoFitDefaultDlg (Standard mode) fits with the
// default limits as soon as it opens and ends when its results window closes.

#include "fitting/ui/FittingDlg.h"

namespace kv {

class GridCtrl;

class CAutoFitDlgBase : public CFittingDlg {
    Q_OBJECT
public:
    FitLimits m_limits;
    int m_nMomentOrder = 2; // every model must have a finite variance

    // The whole fit; 1 when it reached the results window (Standard: also
    // when nothing new was fitted and the dialog ends), else 0.
    int RunFit();

protected:
    CAutoFitDlgBase(QWidget* parent, int templateId, bool standard);
    // Default limits from the data, nothing ranked yet.
    void InitialiseRun();

private:
    bool m_bStandard;
};

class CAutoFitLimitsDlg : public CAutoFitDlgBase {
    Q_OBJECT
public:
    enum : int {
        IDD = 201,
        IDC_GRID = 1187,          // rows 2 "Lower Limit" and 3 "Upper Limit", values in columns 3 to 5
        IDC_MODIFY_LIMITS = 1226, // "Modify Default Limits ..."
    };
    explicit CAutoFitLimitsDlg(QWidget* parent = nullptr);

    void OnApply() { RunFit(); }
    void OnModifyLimits();
    GridCtrl* LimitsGrid() const { return m_grid; }

protected:
    bool OnInitDialog() override;
    // Rows 2 and 3 of the limits grid show the limits.
    void DoDataExchange(CDataExchange& dx) override;

private:
    GridCtrl* m_grid = nullptr;
};

class CAutoFitDefaultDlg : public CAutoFitDlgBase {
    Q_OBJECT
public:
    enum : int {
        IDD = 631,
    };
    explicit CAutoFitDefaultDlg(QWidget* parent = nullptr);

    // The dialog has nothing of its own to show: its results window becomes
    // its content, so that the user sees one window, the results.
    bool HostsResultWindows() const override { return true; }

protected:
    bool OnInitDialog() override;
};

} // namespace kv
