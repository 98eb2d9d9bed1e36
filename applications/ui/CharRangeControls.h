#pragma once
// What the characteristics dialogs of models share (those of a data-analysis
// element's fitted models and those of the task-time and machine-breakdown
// records): the two plot ranges, the models frame, and the steps of an
// Apply that makes a table or a plot of several models.
//
// A plot range is a row "plot from: (0%) ( )[lower %] to: ( )[upper %] (100%)"
// whose radios the rules manage (not exclusive groups): a choice enables or
// disables the whole row; enabling offers "0%" and "100%" as RangeRadios
// says.  Both combos stay enabled whichever radio is checked until the user
// clicks a radio of the row: "0%" or "100%" then disables the combo beside
// the other radio of its side, the combo's own radio enables it.

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "applications/ModelCharacteristics.h"
#include "output/ui/ProgressDlg.h"
#include "platform/ui/DialogKit.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace kv {

class CModelListBox;

class CResultOptionsDlg;
class CTableDlg;

// The radios of the six choices, in CharChoice's order (a dialog may lack
// some: a discrete member has no percentile choices).
struct CharChoiceIds {
    enum : int {
        density = 1169,     // "Density Function Plot" / "Mass Function Plot"
        function = 1247,    // "Distribution Function Plot"
        moments = 1255,     // "Moment Table"
        percentiles = 1250, // "Percentile Table"
        probability = 1256, // "Probability for an x"
        percentile = 1257,  // "Percentile for a p"
    };
};
inline constexpr int kCharChoiceRadios[] = {CharChoiceIds::density,     CharChoiceIds::function,
                                            CharChoiceIds::moments,     CharChoiceIds::percentiles,
                                            CharChoiceIds::probability, CharChoiceIds::percentile};
// Routes a click on each choice radio the dialog has to choose.
void ConnectCharChoices(CDialog& dlg, const std::function<void(CharChoice)>& choose);
// The choice both ways (the dialog's DoDataExchange calls it).
void ExchangeCharChoice(CDataExchange& dx, CharChoice& choice);
// Shows the choice after a handler changed it.
void ShowCharChoice(CDialog& dlg);

// The controls of one plot range.
struct CharRangeIds {
    int fromZero, fromCombo, lower, toCombo, upper, toHundred;
};
inline constexpr CharRangeIds kDensityRangeIds{1471, 1468, 1242, 1469, 1243, 1470};
inline constexpr CharRangeIds kFunctionRangeIds{1472, 1473, 1245, 1474, 1246, 1475};

// What a range holds: combo rows and the end radios (each 0 or 1; a range
// that is off has every radio unchecked).
struct CharRangeValues {
    int lower = 0;
    int upper = 0;
    int fromZero = 0;
    int fromCombo = 0;
    int toCombo = 0;
    int toHundred = 0;
    // The probabilities the plot runs between.
    double LowerProbability() const;
    double UpperProbability() const;
};

class CharRangeControls {
public:
    explicit CharRangeControls(CDialog& dlg) : m_dlg(dlg) {}

    // The row of a range, with the radios made non-exclusive.
    void Build(CDialogBuilder& b, bool density);
    // Routes the radios' clicks (after both rows are built).
    void Connect();
    // Lower combos on their first entry (0.1%), upper ones on their last (99.9%).
    void ResetCombos();
    // Switches a range on or off.  On: the radios as ends gives them (called
    // only while on); off: every radio unchecked, all disabled.
    void Enable(bool density, bool enable, const std::function<RangeRadios()>& ends);
    bool Enabled(bool density) const { return density ? m_densityOn : m_functionOn; }
    // The combos and radios of both ranges (the dialog's DoDataExchange calls it).
    void Exchange(CDataExchange& dx);
    const CharRangeValues& Values(bool density) const { return density ? m_density : m_function; }

private:
    QRadioButton* Radio(int id) const;
    QComboBox* Combo(int id) const;
    // A click on a radio of one side: it alone of the side is checked, and
    // the combo beside the side goes with the combo's own radio.
    void ChooseEnd(bool density, bool lowerSide, bool extreme);

    CDialog& m_dlg;
    bool m_densityOn = false, m_functionOn = false;
    CharRangeValues m_density, m_function;
};

// The models frame: "Models for Plots and Tables" (a list of multiple
// selection with its count text) and "Model for Calculations" (a combo).
// List mode enables the list and the count, calculation mode the combo.
// The selection, the count text and the calculation model are members the
// dialog's DoDataExchange moves through Exchange.
struct CharModelIds {
    int listGroup, list, count, calcGroup, calc;
};

class CharModelControls {
public:
    CharModelControls(CDialog& dlg, const CharModelIds& ids) : m_dlg(dlg), m_ids(ids) {}

    void Build(CDialogBuilder& b);
    // The opening: the names into the list and the combo, current (or none)
    // chosen in both, list mode.
    void Fill(const std::vector<QString>& names, int current);
    void SetListMode(bool list);
    // After a selection change: takes the list's selection and shows the
    // count text (through text, rewritten only when the count changed); the
    // count of selected models.
    int ShowCount(std::string (*text)(int selected, int total));
    int LastCount() const { return m_lastCount; }
    // The selected rows, ascending, as last taken.
    std::vector<int> Selected() const;
    // The row of the calculation model's combo (-1 none), as last taken.
    int CalcRow() const { return m_nCalcRow; }
    void Exchange(CDataExchange& dx);

    CModelListBox* List() const;
    QLineEdit* Count() const;

private:
    CDialog& m_dlg;
    CharModelIds m_ids;
    bool m_listMode = false;
    int m_lastCount = -1;
    std::vector<int> m_numbers; // the selected models' numbers (row + 1)
    QString m_strCount;
    int m_nCalcRow = -1;
};

// The table and plot steps of a characteristics Apply over the selected
// models: one progress window for the run, "Formatting..." while a table
// fills, and the messages that stop a plot (50400 no common range, 50403 a
// range beyond the plot's ends, a range of more values than a plot holds
// (TooManyBarsMessage), 61275 a density that cannot be drawn, 1020 out of
// memory). The progress window closes and the status text clears when the run ends.
class CharApplyRun {
public:
    CharApplyRun(CResultOptionsDlg& dlg, int models);
    ~CharApplyRun();
    CharApplyRun(const CharApplyRun&) = delete;
    CharApplyRun& operator=(const CharApplyRun&) = delete;

    ProgressSink* Progress();
    // Shows the message and ends the run; false.
    bool Fail(StringId message, MsgIcon icon);
    bool Fail(const std::string& message, MsgIcon icon);
    // Fills a table window just opened with build(its texts, its unit 1)
    // under "Formatting...".
    void ShowTable(CTableDlg& table, const std::function<ReportTable(const ReportTexts&, int)>& build);
    // The common range of a plot; false after its message.
    bool Range(std::span<const uCModel* const> models, const CharRangeValues& ends, bool discrete,
               PlotRange* out);
    // The largest density over the range; false after 61275 when it cannot be drawn.
    bool Largest(std::span<const uCModel* const> models, const PlotRange& range, double* largest);
    // The progress window closed, the status text cleared (before a builder
    // goes to the runner behind a window of its own).
    void End();

private:
    CResultOptionsDlg& m_dlg;
    CTaskProgressDlg m_progress;
};

} // namespace kv
