#include "datatools/ui/BoxPlotDlgs.h"

#include <algorithm>
#include <utility>

#include "platform/HelpTopic.h"
#include "platform/Preferences.h"
#include "platform/Profile.h"

namespace kv {

CBoxPlotDlg::CBoxPlotDlg(QWidget* parent, const BoxValues& values, double min, double max, int continuous)
    : CBoxPlotWindow(parent, IDD, QStringLiteral("Box Plot"), HelpTopic::BoxPlot), m_dMax(max), m_dMin(min),
      m_bContinuous(continuous), m_values(values) {}

void CBoxPlotDlg::DoDataExchange(CDataExchange& dx) {
    dx.Show(IDC_CHART, BuildBoxPlotPicture(m_values, m_dMin, m_dMax, m_bContinuous != 0));
}

CBoxPlotComparisonsDlg::CBoxPlotComparisonsDlg(QWidget* parent, std::vector<double> values,
                                               std::vector<std::string> names, double min, double max,
                                               int continuous)
    : CBoxPlotWindow(parent, IDD, QStringLiteral("Box-Plot Comparisons"), HelpTopic::BoxPlotComparisons),
      m_dMax(max), m_dMin(min), m_bContinuous(continuous),
      m_nSets(int(std::min(values.size() / 7, names.size()))), m_values(std::move(values)),
      m_names(std::move(names)) {}

void CBoxPlotComparisonsDlg::DoDataExchange(CDataExchange& dx) {
    dx.Show(IDC_CHART, BuildBoxPlotComparisons(m_values, m_names, m_dMin, m_dMax, m_bContinuous != 0,
                                               ColorsInUse(AppProfile())));
}

} // namespace kv
