#pragma once
// The modal box-plot windows of data sets: the box plot of one data set
// (opened by the additional data summaries) and the stacked box plots of
// several (opened by the homogeneity tests).  Each gets its seven values per
// data set (smallest, lower eighth, lower fourth, median, upper fourth, upper
// eighth, largest), the value range and the data kind from its creator, and
// draws them in the shared box-plot window (output/ui/BoxPlotWindow.h); the
// colours are those of the preference set in use.

#include <string>
#include <vector>

#include "output/BoxPlot.h"
#include "output/ui/BoxPlotWindow.h"

namespace kv {

class CBoxPlotDlg : public CBoxPlotWindow {
    Q_OBJECT
public:
    enum : int { IDD = 625 };

    CBoxPlotDlg(QWidget* parent, const BoxValues& values, double min, double max, int continuous);

    double m_dMax = 0.0;
    double m_dMin = 0.0;
    int m_bContinuous = 1;
    BoxValues m_values{};

protected:
    void DoDataExchange(CDataExchange& dx) override;
};

class CBoxPlotComparisonsDlg : public CBoxPlotWindow {
    Q_OBJECT
public:
    enum : int { IDD = 633 };

    // values: 7 per data set, in the order of names.
    CBoxPlotComparisonsDlg(QWidget* parent, std::vector<double> values, std::vector<std::string> names,
                           double min, double max, int continuous);

    double m_dMax = 0.0;
    double m_dMin = 0.0;
    int m_bContinuous = 1;
    int m_nSets = 0;
    std::vector<double> m_values;
    std::vector<std::string> m_names;

protected:
    void DoDataExchange(CDataExchange& dx) override;
};

} // namespace kv
