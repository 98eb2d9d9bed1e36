#include "datatools/ui/BoxPlotDlgs.h"

#include <QVBoxLayout>

#include <utility>

#include "output/ui/BoxPlotCanvas.h"
#include "platform/Preferences.h"
#include "platform/Profile.h"
#include "platform/ui/WindowPlacement.h"

namespace kv {

namespace {

// The canvas at the left, Help and Done at the right; the templates' 486 x 358
// dialog units.
BoxPlotCanvas* BuildBoxPlotWindow(CDialog* dlg, int chartId) {
    CDialogBuilder b(dlg);
    auto* canvas = b.Add(chartId, new BoxPlotCanvas, 1);
    // Narrowed down to this to stand beside its dialog, as a result window is.
    canvas->setMinimumSize(kLeastBeside);
    b.Buttons({IDHELP, {IDC_DONE, QStringLiteral("Done")}});
    dlg->resize(850, 660);
    return canvas;
}

// The colours of the preference set in use.
ChartColors ColorsInUse() {
    const Profile& profile = AppProfile();
    ChartColors colors = DefaultChartColors();
    LoadColors(profile, colors, PreferenceSetInUse(profile));
    return colors;
}

} // namespace

CBoxPlotDlg::CBoxPlotDlg(QWidget* parent, const BoxValues& values, double min, double max, int continuous)
    : CDialog(parent, IDD), m_dMax(max), m_dMin(min), m_bContinuous(continuous), m_values(values) {
    setWindowTitle(QStringLiteral("Box Plot"));
    SetHelpTopic(HelpTopic::BoxPlot);
    m_canvas = BuildBoxPlotWindow(this, IDC_CHART);
    OnCommandId(IDC_DONE, [this] { EndDialog(IDOK); });
}

bool CBoxPlotDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Beside the dialog whose data it shows, not over it.
    PlaceBesideParent(this);
    m_canvas->SetPicture(BuildBoxPlotPicture(m_values, m_dMin, m_dMax, m_bContinuous != 0));
    return true;
}

CBoxPlotComparisonsDlg::CBoxPlotComparisonsDlg(QWidget* parent, std::vector<double> values,
                                               std::vector<std::string> names, double min, double max,
                                               int continuous)
    : CDialog(parent, IDD), m_dMax(max), m_dMin(min), m_bContinuous(continuous),
      m_nSets(int(std::min(values.size() / 7, names.size()))), m_values(std::move(values)),
      m_names(std::move(names)) {
    setWindowTitle(QStringLiteral("Box-Plot Comparisons"));
    SetHelpTopic(HelpTopic::BoxPlotComparisons);
    m_canvas = BuildBoxPlotWindow(this, IDC_CHART);
    OnCommandId(IDC_DONE, [this] { EndDialog(IDOK); });
}

bool CBoxPlotComparisonsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Beside the dialog whose data it shows, not over it.
    PlaceBesideParent(this);
    m_canvas->SetPicture(
        BuildBoxPlotComparisons(m_values, m_names, m_dMin, m_dMax, m_bContinuous != 0, ColorsInUse()));
    return true;
}

} // namespace kv
