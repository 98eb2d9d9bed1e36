#pragma once
// Automated fitting of discrete data: every discrete family is fitted as soon
// as the dialog opens, all of the element's models are ranked and the ranking
// with the evaluation of the best model shows in "Automated-Fitting Results",
// which becomes the dialog's one window.  Nothing left to fit, or nothing
// fitted, ends the dialog.

#include "fitting/ui/FittingDlg.h"

namespace kv {

class CFitAllDiscreteDlg : public CFittingDlg {
    Q_OBJECT
public:
    enum : int {
        IDD = 469,
        IDC_FIT_DISCRETE = 1280, // radio: "Fit Discrete Models", the only choice
    };
    explicit CFitAllDiscreteDlg(QWidget* parent = nullptr);

    int m_nChoice = 0; // the checked button of the "Models" group

    void RunFit();

    // The one choice leaves the dialog nothing to show once it has fitted:
    // its results window becomes its content, so that no dialog stays over
    // the results.
    bool HostsResultWindows() const override { return true; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
};

} // namespace kv
