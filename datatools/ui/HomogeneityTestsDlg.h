#pragma once
// The homogeneity-tests options: the data set of the current element set
// against other data sets of the project.  The list holds every
// data-analysis element with data; the current one stays selected.  Five
// tasks with their options (datatools/HomogeneityRules.h decides which
// options show), the histogram grid over all chosen data sets together, and
// on each Apply one more result window: for the Kruskal-Wallis test its
// table (datatools/KruskalWallis.h), computed on a worker thread behind a
// progress window; for the histogram and distribution-function comparisons
// their plots and tables (datatools/SetHistogramComparisons.h,
// datatools/DfDifferences.h); for the box-plot comparisons the modal
// CBoxPlotComparisonsDlg; and the merge of the chosen data sets into a new
// element "Merged data set" (datatools/MergeDataSets.h), behind a progress
// window whose Cancel alone takes input while the values are pooled.

#include <vector>

#include <functional>
#include <string>

#include "datatools/DfDifferences.h"
#include "datatools/HomogeneityRules.h"
#include "datatools/KruskalWallis.h"
#include "datatools/SetHistogramComparisons.h"
#include "output/ui/ElementOptionsDlg.h"
#include "platform/ui/DialogKit.h"

class QStackedWidget;

namespace kv {

class HistogramGridCtrl;

class CHomogeneityTestsDlg : public CElementOptionsDlg {
    Q_OBJECT
public:
    enum : int {
        IDD = HomogeneityId::Dialog,
        IDC_DATA_SETS = HomogeneityId::DataSets,   // list box, several selections
        IDC_COUNT_TEXT = HomogeneityId::CountText, // read-only edit
        // the task radios
        IDC_KRUSKAL_WALLIS = HomogeneityId::KruskalWallis,
        IDC_HISTOGRAMS = HomogeneityId::Histograms,
        IDC_DISTRIBUTION_FUNCTIONS = HomogeneityId::DistributionFunctions,
        IDC_BOX_PLOTS = HomogeneityId::BoxPlots,
        IDC_MERGE = HomogeneityId::Merge,
        // histogram comparisons: options, configuration group and grid
        IDC_HISTOGRAM_GROUP = HomogeneityId::HistogramGroup,
        IDC_FREQUENCY_COMPARISON = HomogeneityId::FrequencyComparison,
        IDC_FREQUENCY_PLOT = HomogeneityId::FrequencyPlot,
        IDC_FREQUENCY_TABLE = HomogeneityId::FrequencyTable,
        IDC_FREQUENCY_ERRORS = HomogeneityId::FrequencyErrors,
        IDC_RAW_ERROR_PLOT = HomogeneityId::RawErrorPlot,
        IDC_ABSOLUTE_ERROR_PLOT = HomogeneityId::AbsoluteErrorPlot,
        IDC_ERROR_TABLE = HomogeneityId::ErrorTable,
        IDC_CONFIGURATION_GROUP = HomogeneityId::ConfigurationGroup,
        IDC_GRID = HomogeneityId::Grid,
        // distribution-function comparisons
        IDC_FUNCTION_GROUP = HomogeneityId::FunctionGroup,
        IDC_FUNCTION_DIFFERENCES = HomogeneityId::FunctionDifferences,
        IDC_DIFFERENCES_PLOT = HomogeneityId::DifferencesPlot,
        IDC_DIFFERENCES_TABLE = HomogeneityId::DifferencesTable,
        IDC_FUNCTION_PLOT = HomogeneityId::FunctionPlot,
        IDC_SURVIVOR_PLOT = HomogeneityId::SurvivorPlot,
    };
    enum ResultKind : int {
        None = int(HomogeneityResult::None),
        KruskalWallisTable = int(HomogeneityResult::KruskalWallisTable),
    };

    explicit CHomogeneityTestsDlg(QWidget* parent = nullptr);

    // The listed elements, parallel to the list's items.
    std::vector<CDataFullElement*> m_listedElements;
    int m_nListedCount = 0;
    int m_nSelectedCount = -1;       // -1 before the first count
    int m_nCurrentIndex = -1;        // list index of the current element
    std::vector<int> m_selectedRows; // the list's selection, ascending
    QString m_strCountText;
    HomogeneityState m_state;
    // The grid over the chosen data sets (first, width, intervals) and its
    // data range.
    UnionHistogram m_union;
    HistogramGrid m_histogram;
    double m_dFirstHighest = 0.0; // the current data set's largest observation at opening
    int m_nResultKind = None;
    // The list indices Apply took, and the last test's result.
    std::vector<int> m_selectedIndices;
    KruskalWallisResult m_kruskalWallis;
    // The comparisons of the last Apply.
    SetHistograms m_histograms;
    std::vector<std::vector<double>> m_errors;
    SetFunctions m_functions;
    DFDifferences m_differences;
    // Data sets the merges made, and the number of data sets created.
    int m_nMergedCount = 0;
    bool m_bBusy = false; // a merge is pooling its values

    void OnSelectionChange();
    void OnRadio(int id);
    void OnApply();

    HistogramGridCtrl* Grid() const { return m_grid; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    void ListDataSets();
    void ShowState();
    // The grid over the chosen data sets, with its bounds.
    void SetUnionGrid();
    void RunKruskalWallis();
    void RunHistograms(HomogeneityResult kind);
    void RunFunctions(HomogeneityResult kind);
    void RunBoxPlots();
    void RunMerge();
    // The chosen data sets: the comparisons measure the others against the
    // current one, which comes first, the others following in list order
    // (currentFirst); the box plots take them all in list order.
    void ChosenSets(std::vector<const uCSample*>& sets, std::vector<std::string>& names,
                    bool currentFirst = true) const;
    // work behind a progress window of `steps` steps; false (after the memory
    // message) when it ran out of memory.
    bool RunTask(int steps, const std::function<void(ProgressSink&)>& work);
    // A table window filled under "Formatting..." by build(texts, the window's unit).
    void OpenUnitTable(const ResultSpec& spec,
                       const std::function<ReportTable(const ReportTexts&, int)>& build);
    // The merged data set as a new element, listed but not chosen.
    void AddMergedElement(CDataFullElement* element);

    HistogramGridCtrl* m_grid = nullptr;
    QStackedWidget* m_options = nullptr;
};

} // namespace kv
