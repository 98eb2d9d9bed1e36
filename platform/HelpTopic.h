/*
 * Maps each help topic to a distinct integer constant, grouped by the subject a window deals with
 * rather than by number, so that callers pass a name and no bare id; being inline constexpr, the
 * constants can be included in several source files without clashing at link time and can serve
 * wherever the language asks for a compile-time value.
 */
#pragma once
// The help topics by name.  The numbers are the help file's context ids and
// never change; a window names its topic from here, at its Help button, its
// help command or the table and chart windows it opens.

namespace kv::HelpTopic {

// The Help menu
inline constexpr int Contents = 1;
inline constexpr int Glossary = 2;
inline constexpr int Tutorials = 5;
// The number belongs to the run of the distribution viewer's topics (750 to 755) near the end of
// the list, although the name stands here. Groups follow subject, so a search for a taken number
// has to cover the whole list.
inline constexpr int DistributionOverview = 756;
inline constexpr int FeatureIndex = 950;
inline constexpr int ModeOverview = 900;
inline constexpr int PrecisionOverview = 850;

// The project window
inline constexpr int ProjectWindow = 1000;
inline constexpr int ProjectElement = 1001;

// The data-analysis window, one topic a page by data kind and mode
inline constexpr int DataPageAdvanced = 3000;
// The step from an advanced page to its standard page is not constant: 3000 to 3029 here, 3100 to
// 3110 for the models page, 3200 to 3231 for the comparisons page. A caller has to choose between
// the names; adding an offset to the advanced id would land on another topic.
inline constexpr int DataPageStandard = 3029;
inline constexpr int ModelsPageRealAdvanced = 3100;
inline constexpr int ModelsPageRealStandard = 3110;
// For integer data the two modes have neighbouring ids, 3114 and 3115, while the real pair is ten
// apart.
inline constexpr int ModelsPageIntegerAdvanced = 3114;
inline constexpr int ModelsPageIntegerStandard = 3115;
inline constexpr int ComparisonsPageRealAdvanced = 3200;
inline constexpr int ComparisonsPageRealStandard = 3231;
inline constexpr int ComparisonsPageIntegerAdvanced = 3241;
inline constexpr int ComparisonsPageIntegerStandard = 3242;
inline constexpr int ApplicationsPageRealAdvanced = 3300;
// Unlike the models and comparisons pages, this name carries no data kind: the advanced mode has
// one applications topic for real and one for integer data, the standard mode this single one.
// Code that picks a page by kind and mode therefore has three results here, not four.
inline constexpr int ApplicationsPageStandard = 3320;
inline constexpr int ApplicationsPageIntegerAdvanced = 3326;

// Data
inline constexpr int EnterData = 3001;
inline constexpr int DataEditor = 3002;
inline constexpr int DataSummaryOptions = 3006;
inline constexpr int DataSummaryTable = 3007;

// Viewing and modifying a data set
inline constexpr int CreateSubset = 3003;
inline constexpr int Transformation = 3004;
inline constexpr int DataListing = 3005;
inline constexpr int ViewModifyData = 3031;
// Histogram, additional data summaries, independence, box plots
inline constexpr int HistogramOptions = 3008;
inline constexpr int HistogramPlot = 3009;
inline constexpr int HistogramTable = 3010;
inline constexpr int AdditionalSummaries = 3011;
inline constexpr int ScatterPlot = 3012;
inline constexpr int LagCorrelationPlot = 3013;
inline constexpr int LagCorrelationTable = 3014;
inline constexpr int MovingAveragePlot = 3015;
inline constexpr int BoxPlot = 3016;
inline constexpr int BoxPlotTable = 3017;
inline constexpr int AssessIndependence = 3032;
// Numbered among the 3200s with the comparison topics, though grouped with the data plots. It is a
// separate topic from ModelBoxPlotComparisons (5223), and the two are easy to swap.
inline constexpr int BoxPlotComparisons = 3227;
// Homogeneity tests of several data sets
inline constexpr int HomogeneityTests = 3018;
// Out of numeric order: 3027 falls between SetErrorTable (3026) and SetDifferencesTable (3028), so
// the Set topics do not form an unbroken range that could be tested with two bounds.
inline constexpr int KruskalWallisTable = 3027;
inline constexpr int SetFrequencyPlot = 3019;
inline constexpr int SetRawErrorPlot = 3020;
inline constexpr int SetAbsoluteErrorPlot = 3021;
inline constexpr int SetDifferencesPlot = 3022;
inline constexpr int SetDistributionPlot = 3023;
inline constexpr int SetSurvivorPlot = 3024;
inline constexpr int SetFrequencyTable = 3025;
inline constexpr int SetErrorTable = 3026;
inline constexpr int SetDifferencesTable = 3028;

// Models
inline constexpr int AutomatedFitting = 3101;
inline constexpr int TieHandling = 3102;
inline constexpr int AutomatedFittingResults = 3103;
inline constexpr int FitContinuousModel = 3104;
inline constexpr int ModelParameters = 3105;
inline constexpr int FitModelClass = 3106;
inline constexpr int ViewDeleteModels = 3107;
inline constexpr int FittedModelsTable = 3108;
inline constexpr int ModifyLimits = 3109;
inline constexpr int FitAllDiscrete = 3111;
inline constexpr int FitDiscreteModel = 3112;
inline constexpr int StandardFittingResults = 3113;

// Goodness-of-fit tests
inline constexpr int GofTestsAdvanced = 3215;
inline constexpr int AndersonDarlingTable = 3218;
inline constexpr int KolmogorovSmirnovTable = 3219;
inline constexpr int EqualProbableTable = 3220;
inline constexpr int TestComparisonTable = 3222;
inline constexpr int GofTests = 3236;
inline constexpr int ChiSquareTableStandard = 3239;

// Equal-width chi-square
inline constexpr int EqualWidthTable = 3221;
inline constexpr int EqualWidthTableDiscrete = 3243;
// One above ChiSquareTableStandard (3239), which is a different table's topic in the group before;
// a slip of one in the number would still open a valid topic, only the wrong one.
inline constexpr int EqualWidthTableStandard = 3240;
inline constexpr int EqualWidthConfiguration = 3216;
inline constexpr int ChiSquareCells = 3217;
inline constexpr int GofTestsAdvancedDiscrete = 3235;
inline constexpr int GofTestsDiscrete = 3237;
// Model comparisons
inline constexpr int AdditionalComparisons = 3223;
inline constexpr int PPPlot = 3224;
inline constexpr int QQPlot = 3225;
inline constexpr int RelativeDiscrepanciesTable = 3226;
inline constexpr int BoxPlotPercentileTable = 3228;
inline constexpr int LikelihoodFunctionTable = 3229;
inline constexpr int MomentComparisonTable = 3230;
inline constexpr int ProbabilityPlots = 3244;
inline constexpr int ProbabilityPlotsDiscrete = 3245;
// The one number in this group outside the 3200s. It differs from AdditionalComparisons (3223)
// only in its first digit, so a mistyped digit gives another existing topic.
inline constexpr int ModelBoxPlotComparisons = 5223;
// Distribution-function comparisons, model evaluation, graphical comparisons
inline constexpr int EvaluateModel = 3201;
inline constexpr int EvaluationDifferencesPlot = 3202;
inline constexpr int DistributionComparisons = 3210;
inline constexpr int DFErrorTable = 3211;
inline constexpr int DFDifferencesPlot = 3212;
inline constexpr int DFComparisonDistributionPlot = 3213;
inline constexpr int DFComparisonSurvivorPlot = 3214;
inline constexpr int GraphicalComparisons = 3233;
inline constexpr int GraphicalComparisonsDiscrete = 3234;
// Continues the numbers of the models topics, after ModelsPageIntegerStandard (3115), and not
// those of the comparisons around it.
inline constexpr int DiscreteFittingResults = 3116;
// Histogram comparisons
inline constexpr int HistogramComparisons = 3203;
inline constexpr int FrequencyComparisonPlot = 3204;
inline constexpr int FrequencyTable = 3205;
inline constexpr int RawErrorPlot = 3206;
inline constexpr int AbsoluteErrorPlot = 3207;
inline constexpr int HistogramErrorTable = 3208;
inline constexpr int DensityHistogramPlot = 3209;
inline constexpr int HistogramComparisonsDiscrete = 3232;

// Applications
inline constexpr int ModelSimRepOptions = 3308;
inline constexpr int FittedModelRepresentation = 3309;
// Falls inside the run of the empirical simulation topics, between EmpiricalSimRepOptions (3315)
// and EmpiricalMeansTable (3317), so 3316 is not free there.
inline constexpr int EmpiricalRepresentation = 3316;

// Model characteristics
inline constexpr int ModelCharacteristics = 3301;
inline constexpr int DistributionFunctionPlot = 3302;
inline constexpr int SurvivorFunctionPlot = 3303;
inline constexpr int DensityFunctionPlot = 3304;
inline constexpr int MassFunctionPlot = 3305;
inline constexpr int PercentileTable = 3306;
inline constexpr int MomentTable = 3307;
inline constexpr int ModelCharacteristicsAdvancedDiscrete = 3321;
// The model characteristics have three option topics: 3301 with no suffix, 3321 and this one. The
// empirical characteristics below have four, with an Advanced one of their own (3312), so one
// selection rule by mode and kind does not fit both.
inline constexpr int ModelCharacteristicsDiscrete = 3322;
inline constexpr int ProbabilityForX = 5100;
inline constexpr int ProbabilityForIntegerX = 5101;
inline constexpr int PercentileForP = 5102;

// Empirical characteristics
inline constexpr int EmpiricalCharacteristicsAdvanced = 3312;
inline constexpr int EmpiricalDistributionPlot = 3313;
inline constexpr int EmpiricalSurvivorPlot = 3314;
inline constexpr int EmpiricalCharacteristicsAdvancedDiscrete = 3323;
inline constexpr int EmpiricalCharacteristicsDiscrete = 3324;
// The name without a suffix has the highest number of the four, 3328, and the Advanced one the
// lowest, 3312; the suffix cannot be worked out from the order of the ids.
inline constexpr int EmpiricalCharacteristics = 3328;
// Empirical simulation representation and its evaluations
inline constexpr int EmpiricalSimRepOptions = 3315;
inline constexpr int EmpiricalMeansTable = 3317;
inline constexpr int EmpiricalComparisonPlot = 3318;
inline constexpr int EmpiricalDifferencesPlot = 3319;
inline constexpr int EmpiricalSimRepOptionsDiscrete = 3325;

// Value entry, tables and charts, preferences
inline constexpr int EnterInteger = 5000;
inline constexpr int EnterIntegerWide = 5001;
inline constexpr int EnterValue = 5002;
inline constexpr int ChartCopy = 5200;
inline constexpr int ChartPrint = 5201;
inline constexpr int TablePrintMargins = 5300;
inline constexpr int GeneralStyles = 5400;
inline constexpr int StringSelections = 5401;
inline constexpr int UnitSelections = 5402;
inline constexpr int ColorSelections = 5403;
// Far from ChartCopy (5200) and from TablePrintMargins (5300): chart and table topics share no
// numbering pattern.
inline constexpr int TableCopy = 5584;

// Task-time and machine-breakdown models: viewing, representations, time-frame report
inline constexpr int TaskTimeViewDeleteModels = 2003;
inline constexpr int TaskTimeParametersTable = 2004;
inline constexpr int TaskTimeSimRepOptions = 2106;
inline constexpr int TaskTimeRepresentation = 2107;
// The machine ids are not the task-time ids plus a fixed amount. Here the difference is 2000 (2003
// and 4003), but for the simulation options it is 2002 (2106 and 4108), because the time-frame
// report takes 4101 and 4102.
inline constexpr int MachineViewDeleteModels = 4003;
inline constexpr int MachineParametersTable = 4004;
inline constexpr int TimeFrameReportOptions = 4101;
inline constexpr int TimeFrameReportTable = 4102;
inline constexpr int MachineSimRepOptions = 4108;
inline constexpr int MachineRepresentation = 4109;

// Task-time and machine-breakdown characteristics
inline constexpr int TaskTimeCharOptions = 2101;
inline constexpr int TaskTimeDensityPlot = 2102;
inline constexpr int TaskTimeFunctionPlot = 2103;
inline constexpr int TaskTimeMomentTable = 2104;
inline constexpr int TaskTimePercentileTable = 2105;
// From here to MachinePercentileTable each id is its task-time counterpart plus 2002, for example
// 2105 and 4107.
inline constexpr int MachineCharOptions = 4103;
inline constexpr int MachineDensityPlot = 4104;
inline constexpr int MachineFunctionPlot = 4105;
inline constexpr int MachineMomentTable = 4106;
inline constexpr int MachinePercentileTable = 4107;

// Simulation-software support files and the batch mode
inline constexpr int SimSoftwareFiles = 5501;
inline constexpr int BatchViewResults = 800;

// Random samples and the distribution viewer
inline constexpr int DistributionViewer = 750;
inline constexpr int ViewerOtherOptions = 751;
inline constexpr int ViewerMomentTable = 753;
inline constexpr int ViewerPercentileTable = 754;
inline constexpr int ViewerRandomSample = 755;
// A separate topic from ViewerRandomSample (755), which carries the viewer's own prefix and number
// range.
inline constexpr int GenerateRandomSample = 5713;

} // namespace kv::HelpTopic
