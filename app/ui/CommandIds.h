#pragma once
// Command ids of menus, accelerators and buttons shared across the program.
// The framework's own commands keep the framework's numbers.

namespace kv::cmd {

// Framework commands.
constexpr int FileNew = 57600;
constexpr int FileOpen = 57601;
constexpr int FileClose = 57602;
constexpr int FileSave = 57603;
constexpr int FileSaveAs = 57604;
constexpr int FilePrintSetup = 57606;
constexpr int FileMruFirst = 57616; // "Recent File": the first of the recent projects (Menus.h)
constexpr int WindowArrange = 57649;
constexpr int WindowCascade = 57650;
constexpr int WindowTile = 57651;
constexpr int AppAbout = 57664;
constexpr int AppExit = 57665;

// Project and element files.
constexpr int SaveProject = 32849;
constexpr int SaveProjectAs = 32850;
constexpr int CloseProject = 32851;
constexpr int CloseElement = 32852;
constexpr int LoadRecentOnStartup = 32857;

// Help.
constexpr int HelpContents = 32813;
constexpr int HelpGlossary = 32861;
constexpr int HelpSearch = 32859;
constexpr int HelpTutorials = 32812;
constexpr int HelpContext = 32860;
constexpr int UsersGuide = 32906;

// The preference-set editor (chart and table texts, units and colours).
constexpr int PreferenceSetOptions = 32907;
// File menu: installs the simulation packages' support files.
constexpr int SimSoftwareFiles = 32950;

// Distribution viewer.
constexpr int ViewDistribution = 32868;
constexpr int ViewDistributionOverview = 32895;

// Batch mode.
constexpr int BatchDataEntry = 32877;
constexpr int BatchAnalysisOptions = 32878;
constexpr int BatchPerform = 32879;
constexpr int BatchReview = 32880;
constexpr int BatchOverview = 32881;

// Mode and precision of the data-analysis windows.
constexpr int ModeStandard = 32884;
constexpr int ModeAdvanced = 32883;
constexpr int ModeOverview = 32897;
constexpr int PrecisionNormal = 32889;
constexpr int PrecisionHigh = 32888;
constexpr int PrecisionOverview = 32896;
constexpr int AlwaysDisabled = 32862; // held by no menu; its update handler greys it

// Greyed at start-up until its update handler enables it.
constexpr int HistogramComparisons = 32821;

} // namespace kv::cmd
