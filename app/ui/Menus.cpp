/*
 * Builds the menus as plain values: a menu number, the popups and the keyboard accelerators.
 * Helpers make the parts that several menus share, and the public functions at the end join them
 * with the items of one window kind. File menus grow in layers, a window's own items first and the
 * common ones appended behind them. A command item carries just an id and a text, so its effect
 * lies with whoever handles that id.
 */
#include "app/ui/Menus.h"

#include "app/ui/CommandIds.h"
#include "taskmachine/TaskTimeRules.h"

namespace kv {
namespace {

QString T(const char* text) {
    return QString::fromUtf8(text);
}

// An ampersand marks the item's keyboard letter, and a tab sets off the name of its shortcut. That
// name is text alone: the key is bound by the accelerator list of the same menu, so the two have
// to change together.
MenuItem Item(int id, const char* text) {
    return {id, T(text)};
}

// A window's own File items, then the settings every File menu offers.
std::vector<MenuItem> WithSettings(std::vector<MenuItem> head) {
    // The separator goes in first, so head should not end with one of its own, or two would stand
    // together.
    head.push_back(MenuItem::Separator());
    head.push_back(Item(cmd::FilePrintSetup, "P&rint Setup ..."));
    head.push_back(Item(cmd::PreferenceSetOptions, "Chart and Table &Options ..."));
    head.push_back(Item(cmd::SimSoftwareFiles, "Simulation-Software &Files ..."));
    head.push_back(Item(cmd::LoadRecentOnStartup, "&Load Recent on Startup"));
    return head;
}

// The file items every element window shares after its own close and save items.
std::vector<MenuItem> ElementFileMenu(const char* closeText) {
    // Five items of the window's own become ten with the settings and their separator, then twelve
    // with the last separator and Exit. Callers differ only in closeText.
    std::vector<MenuItem> items = WithSettings(
        {Item(cmd::CloseElement, closeText), Item(cmd::CloseProject, "C&lose Project"), MenuItem::Separator(),
         Item(cmd::SaveProject, "&Save Project\tCtrl+S"), Item(cmd::SaveProjectAs, "Save Project &As ...")});
    items.push_back(MenuItem::Separator());
    items.push_back(Item(cmd::AppExit, "E&xit"));
    return items;
}

// The recent projects, one item each (an update handler gives their texts).
std::vector<MenuItem> RecentFileItems() {
    std::vector<MenuItem> items;
    // The items start with the same text and differ by id alone, FileMruFirst + 0 to + 3. Their
    // number equals the size of the list RecordRecentProject keeps, so the two have to change
    // together.
    for (int k = 0; k < kRecentFileItems; ++k)
        items.push_back(Item(cmd::FileMruFirst + k, "Recent File"));
    return items;
}

// A project window's File items: its own, the settings, and the recent
// projects before the closing Exit.
std::vector<MenuItem> WithRecentFiles(std::vector<MenuItem> head) {
    head = WithSettings(std::move(head));
    // The temporary list lives until the loop ends, so its items can be moved out. For the main
    // frame, two own items become seven with the settings, eleven with these and thirteen with the
    // separator and Exit.
    for (MenuItem& m : RecentFileItems())
        head.push_back(std::move(m));
    head.push_back(MenuItem::Separator());
    head.push_back(Item(cmd::AppExit, "E&xit"));
    return head;
}

MenuItem DistributionViewerMenu() {
    return MenuItem::Popup(T("&Distribution Viewer"), {Item(cmd::ViewDistribution, "&View Distribution"),
                                                       Item(cmd::ViewDistributionOverview, "Overview")});
}

// Shared by the project and element menus; the main frame's own menu goes without it.
MenuItem WindowMenu() {
    return MenuItem::Popup(T("&Window"),
                           {Item(cmd::WindowCascade, "&Cascade"), Item(cmd::WindowTile, "&Tile"),
                            Item(cmd::WindowArrange, "&Arrange Icons")});
}

// Stops before the separator and About because the callers differ there: ElementHelpMenu puts the
// context-dependent item in between, MainFrameMenu does not.
std::vector<MenuItem> HelpItems() {
    return {Item(cmd::HelpContents, "&Contents ...\tF1"), Item(cmd::HelpGlossary, "&Glossary ..."),
            Item(cmd::HelpSearch, "&Search ..."), Item(cmd::HelpTutorials, "&Tutorials ..."),
            Item(cmd::UsersGuide, "User's Guide ...")};
}

MenuItem ElementHelpMenu() {
    std::vector<MenuItem> items = HelpItems();
    items.push_back(Item(cmd::HelpContext, "Context-&Dependent\tShift+F1"));
    items.push_back(MenuItem::Separator());
    items.push_back(Item(cmd::AppAbout, "&About Kestrovan ..."));
    return MenuItem::Popup(T("&Help"), std::move(items));
}

// The project window uses these too. There the Save item sends FileSave while Ctrl+S sends
// SaveProject; CProjectDoc answers both with DoFileSave, so key and item give the same result.
std::vector<Accelerator> ElementAccelerators() {
    return {{QKeySequence(Qt::CTRL | Qt::Key_S), cmd::SaveProject},
            {QKeySequence(Qt::Key_F1), cmd::HelpContents},
            {QKeySequence(Qt::SHIFT | Qt::Key_F1), cmd::HelpContext}};
}

} // namespace

// Ctrl+N and Ctrl+O are bound in this menu alone, which is why the New and Open texts in
// ProjectMenu name no shortcut.
MenuDesc MainFrameMenu() {
    std::vector<MenuItem> help = HelpItems();
    help.push_back(MenuItem::Separator());
    help.push_back(Item(cmd::AppAbout, "&About Kestrovan ..."));
    return {2,
            {MenuItem::Popup(T("&File"), WithRecentFiles({Item(cmd::FileNew, "&New Project ...\tCtrl+N"),
                                                          Item(cmd::FileOpen, "&Open Project ...\tCtrl+O")})),
             DistributionViewerMenu(), MenuItem::Popup(T("&Help"), std::move(help))},
            {{QKeySequence(Qt::CTRL | Qt::Key_N), cmd::FileNew},
             {QKeySequence(Qt::CTRL | Qt::Key_O), cmd::FileOpen},
             {QKeySequence(Qt::Key_F1), cmd::HelpContents}}};
}

// Close and save carry the ids FileClose, FileSave and FileSaveAs here, where the element windows
// send CloseProject, SaveProject and SaveProjectAs. CProjectDoc handles both sets, so a change to
// one usually concerns the other.
MenuDesc ProjectMenu() {
    return {3,
            {MenuItem::Popup(T("&File"),
                             WithRecentFiles({Item(cmd::FileNew, "&New Project ..."),
                                              Item(cmd::FileOpen, "&Open Project ..."),
                                              Item(cmd::FileClose, "&Close Project"), MenuItem::Separator(),
                                              Item(cmd::FileSave, "&Save Project\tCtrl+S"),
                                              Item(cmd::FileSaveAs, "Save Project &As ...")})),
             DistributionViewerMenu(),
             MenuItem::Popup(T("&Batch Mode"), {Item(cmd::BatchDataEntry, "Data &Entry"),
                                                Item(cmd::BatchAnalysisOptions, "&Analysis Options"),
                                                Item(cmd::BatchPerform, "&Perform Analyses"),
                                                Item(cmd::BatchReview, "&Review Results"),
                                                Item(cmd::BatchOverview, "&Overview")}),
             WindowMenu(), ElementHelpMenu()},
            ElementAccelerators()};
}

// Data, Models, Comparisons and Applications each begin with an item of the same text, Options,
// but with its own id (32811, 32817, 32820, 32826), so the id tells whose options are meant. The
// nine popups use nine different keyboard letters: Models has M, so Mode takes O. A new popup
// needs a letter that is still free.
MenuDesc DataFullMenu() {
    return {
        286,
        {MenuItem::Popup(T("&File"), ElementFileMenu("&Close Data Analysis")),
         MenuItem::Popup(T("&Data"),
                         {Item(32811, "&Options"), MenuItem::Separator(), Item(32796, "&Enter Data ..."),
                          Item(32848, "&View/Modify Data ..."), Item(32846, "&Data Summary ..."),
                          Item(32814, "&Histogram ..."), Item(32844, "Additional Data Summaries ..."),
                          Item(32845, "&Homogeneity Tests ...")}),
         MenuItem::Popup(T("&Models"),
                         {Item(32817, "&Options"), MenuItem::Separator(),
                          Item(32797, "&Automated Fitting ..."), Item(32798, "Fit a &Class of Models ..."),
                          Item(32818, "Fit &Individual Models ..."), Item(32819, "&View/Delete Models ...")}),
         MenuItem::Popup(
             T("&Comparisons"),
             {Item(32820, "&Options"), MenuItem::Separator(), Item(32842, "&Evaluate a Model ..."),
              Item(cmd::HistogramComparisons, "Histogram Comparisons ..."),
              Item(32822, "&Distribution Comparisons ..."), Item(32823, "&Goodness-of-Fit Tests ..."),
              Item(32825, "&Additional Comparisons ..."), Item(32892, "&Probability Plots ...")}),
         MenuItem::Popup(T("&Applications"), {Item(32826, "&Options"), MenuItem::Separator(),
                                              Item(32827, "Model &Characteristics ..."),
                                              Item(32828, "Model &Simulation Representation ..."),
                                              Item(32847, "Generate &Random Sample ..."),
                                              Item(32831, "Empirical C&haracteristics ..."),
                                              Item(32832, "Empirical S&imulation Representation ...")}),
         MenuItem::Popup(T("M&ode"),
                         {Item(cmd::ModeStandard, "Standard"), Item(cmd::ModeAdvanced, "Advanced"),
                          MenuItem::Separator(), Item(cmd::ModeOverview, "&Overview")}),
         MenuItem::Popup(T("P&recision"),
                         {Item(cmd::PrecisionNormal, "Normal"), Item(cmd::PrecisionHigh, "High"),
                          MenuItem::Separator(), Item(cmd::PrecisionOverview, "Overview")}),
         WindowMenu(), ElementHelpMenu()},
        ElementAccelerators()};
}

// The ids come from TaskTimeCmd, so a number changed there reaches this menu by itself. Mode and
// Precision are offered for data analysis alone.
MenuDesc ActivityMenu() {
    return {
        285,
        {MenuItem::Popup(T("&File"), ElementFileMenu("&Close Task-Time Models")),
         MenuItem::Popup(T("&Models"), {Item(TaskTimeCmd::ModelsOptions, "&Options"), MenuItem::Separator(),
                                        Item(TaskTimeCmd::SpecifyModel, "&Specify a Model ..."),
                                        Item(TaskTimeCmd::ViewDeleteModels, "&View/Delete Models ...")}),
         MenuItem::Popup(T("&Applications"),
                         {Item(TaskTimeCmd::ApplicationsOptions, "&Options"), MenuItem::Separator(),
                          Item(TaskTimeCmd::Characteristics, "&Characteristics ..."),
                          Item(TaskTimeCmd::SimRepresentation, "&Simulation Representation ...")}),
         WindowMenu(), ElementHelpMenu()},
        ElementAccelerators()};
}

// Laid out like ActivityMenu, plus the time-frame report. None of its literal ids recurs in
// DataFullMenu: the Models options are 32794 here and 32817 there.
MenuDesc MachineMenu() {
    return {287,
            {MenuItem::Popup(T("&File"), ElementFileMenu("&Close Machine-Breakdown Models")),
             MenuItem::Popup(T("&Models"),
                             {Item(32794, "&Options"), MenuItem::Separator(),
                              Item(32784, "&Specify a Model ..."), Item(32836, "&View/Delete Models ...")}),
             MenuItem::Popup(T("&Applications"),
                             {Item(32837, "&Options"), MenuItem::Separator(),
                              Item(32853, "&Time-Frame Report ..."), Item(32786, "&Characteristics ..."),
                              Item(32787, "&Simulation Representation ...")}),
             WindowMenu(), ElementHelpMenu()},
            ElementAccelerators()};
}

} // namespace kv
