#pragma once
// The changes a data-analysis element goes through: a new data set, models
// added, models deleted, the limits of a fit stored with the data set.  Each
// action checks what it is given before it touches the element (values with
// the data-set checks of app/DataValues.h, the one place that decides
// what a data set may hold) and, when it refuses, leaves the element exactly
// as it was and says why; the caller (a dialog, the batch mode) turns the
// status into its message.  Nothing here asks the user anything: a dialog
// asks first, then calls the action.  Every change is told to the window
// open on the element (ElementDocument::ElementChanged), once, when the
// action is done with the element, so that it shows the element as it now
// is whoever made the change and on whatever thread (the window carries the
// notice over to its own thread).

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/AutoFit.h"
#include "core/HistogramConfig.h"

namespace kv {

class CDataFullElement;
class CProjectElement;
class ProgressSink;
class uCModel;
class uCSample;

enum class ActionStatus {
    Ok,
    // The data-set checks, in the order they are made.
    BadValue,    // a value that is not finite or of magnitude 1e99 or more
    TooFew,      // fewer than 10 values
    TooMany,     // more than 100,000 values
    OneDistinct, // every value equal to the first
    // The element's own conditions.
    NoDataSet,     // models and limits need a data set with observations
    NoModel,       // an empty place in the models to add
    TooManyModels, // more models than an element's record keeps
    BadIndex,      // a model index outside the list, repeated or out of order
    BadLimits,     // a limit not a number or past its none mark, or lower not below upper
    BadTies,       // ties that are not those of the data set, or a replacement not above them
    BadGrid,       // a histogram grid not finite, of no positive width or not of 1 .. 100 intervals
    // A long action the user stopped: the element as it was.
    Cancelled,
};

struct ActionResult {
    ActionStatus status = ActionStatus::Ok;
    // BadValue: the position of the value; BadIndex and NoModel: the position
    // in the list given.  -1 otherwise.
    int index = -1;

    bool Ok() const { return status == ActionStatus::Ok; }
    explicit operator bool() const { return Ok(); }
};

// The most models an element keeps: its record counts them in a signed
// 16-bit field.
inline constexpr int kMaxElementModels = 32767;

// ---------------------------------------------------------------- data set

// How a data set of whole numbers is taken (data with a fraction are real
// valued whatever is chosen).
enum class WholeNumbers {
    Discrete, // integer valued: the discrete families fit it
    Real,     // treated as real valued and no longer marked integer valued
    // Treated as real valued but still marked integer valued, so that its
    // summary shows its extremes as whole numbers (typed data).
    RealShownWhole,
};

// A data set built from checked values, not yet any element's.  A dialog
// prepares it, asks about whole numbers when IntegerValued(), then hands it
// to ReplaceDataSet.
class NewDataSet {
public:
    NewDataSet(NewDataSet&&) noexcept;
    NewDataSet& operator=(NewDataSet&&) noexcept;
    ~NewDataSet();

    // The result of the checks; a refused data set holds no values.
    const ActionResult& Check() const { return m_check; }
    // Every value a whole number.
    bool IntegerValued() const;
    const uCSample* Sample() const { return m_sample.get(); }

private:
    NewDataSet();
    friend NewDataSet PrepareDataSet(std::span<const double> values, std::string name);
    friend ActionResult ReplaceDataSet(CDataFullElement& element, NewDataSet&& data, WholeNumbers whole);
    ActionResult m_check;
    std::unique_ptr<uCSample> m_sample;
};

// Checks the values (in the order of entry) and builds the data set they
// make, with the given name.
NewDataSet PrepareDataSet(std::span<const double> values, std::string name);

// Makes the prepared data set the element's.  The old data set goes with
// everything made for it: its models, the selection, the comparison list and
// the empirical models.  A refused data set changes nothing and returns its
// status; data is consumed either way.
[[nodiscard]] ActionResult ReplaceDataSet(CDataFullElement& element, NewDataSet&& data, WholeNumbers whole);
// Both steps at once, for callers that need not ask in between.
[[nodiscard]] ActionResult ReplaceDataSet(CDataFullElement& element, std::span<const double> values,
                                          std::string name, WholeNumbers whole);

// Treats the element's data set as real valued: its statistics computed
// again and marked continuous (whole numbers keep their integer flag, as
// typed data do).  The models stay; the measures they had computed (A²,
// K-S, discrepancies, likelihood) are computed again when next needed.
[[nodiscard]] ActionResult MarkRealValued(CDataFullElement& element);

// ---------------------------------------------------------------- ties at a lower limit

// The ties at a lower limit: how many sorted observations equal it exactly,
// the next larger observation (+1.1e99 when every value is tied), and whether
// removing them leaves a data set: at least 10 observations, 2 of them
// distinct.
struct LowerLimitTies {
    int count = 0;
    double nextValue = 1.1e99;
    bool removable = false;
};
inline constexpr int kMinimumSampleSize = 10;
LowerLimitTies CountLowerLimitTies(const uCSample& sample, double lower);

enum class TieSettling {
    Replace, // every tied value becomes the replacement
    Remove,  // the tied values leave the data set
};
// What becomes of the models fitted to the values before the ties were settled.
enum class OldModels { Delete, Keep };

// Settles the ties at the smallest value of the element's data set (ties as
// CountLowerLimitTies gives them for that value).  A replacement must be a
// number above the tied value; where it lies beyond the next value the order
// of the values changes, which the caller's rule may forbid.  The new data
// set keeps the order of entry, the name, the file version and the fitting
// limits, and is continuous (an integer flag is kept).  The empirical models
// go; the other models go too (with the selection and the comparison list)
// unless models is Keep, when they stay and forget the measures they had
// computed on the old values.  Refused, the element unchanged: no data set
// (NoDataSet); ties that are not those of the data set or a bad replacement
// (BadTies); a removal that leaves fewer than 10 values or a single distinct
// one (TooFew, OneDistinct).
[[nodiscard]] ActionResult SettleLowerLimitTies(CDataFullElement& element, const LowerLimitTies& ties,
                                                TieSettling how, double replacement, OldModels models);

// ---------------------------------------------------------------- models

// Appends the models, each numbered by its new position.  The element needs
// a data set; every place of the list must hold a model and the element may
// not end with more than kMaxElementModels.  On success the list is emptied;
// on refusal it is left as it was.  The selection and the comparison list
// stay as they are (the caller ranks and chooses).
[[nodiscard]] ActionResult AddModels(CDataFullElement& element,
                                     std::vector<std::unique_ptr<uCModel>>& models);
// One model; a refused one is deleted.
[[nodiscard]] ActionResult AddModels(CDataFullElement& element, std::unique_ptr<uCModel> model);

// Deletes the models at the given indices, which must be strictly ascending
// and inside the list (none at all changes nothing).  The rest are numbered
// 1, 2, ... in order; comparison-list entries that named a deleted model go
// and the others follow their models to their new indices; a selected model
// that went leaves the first model selected (none when no model is left),
// one that stays is followed.
// taken, when given, receives the deleted models (in index order) instead of
// their being destroyed, so that an ElementCheckpoint can bring them back.
[[nodiscard]] ActionResult DeleteModels(CDataFullElement& element, std::span<const int> indices,
                                        std::vector<std::unique_ptr<uCModel>>* taken = nullptr);

// Puts the models in the given order: order[i] is the position before of the
// model that comes i-th, a permutation of 0..count-1.  The models are
// numbered 1, 2, ... in their new order; the selected model and the
// comparison list follow their models.
[[nodiscard]] ActionResult ReorderModels(CDataFullElement& element, std::span<const int> order);

// Chooses the model the element's windows start from: selected names a model
// (-1, none, only when the element has none) and the comparison list starts
// again from that model.
[[nodiscard]] ActionResult ResetModelChoice(CDataFullElement& element, int selected);

// The model a dialog's model choice starts on: the element's selected model
// when it names one of the count models, else the first (so that Apply always
// has a model), -1 only when there is none.  Every model combo of the options
// dialogs starts here.
constexpr int PreselectedModel(int selected, int count) {
    if (count <= 0) return -1;
    return selected >= 0 && selected < count ? selected : 0;
}

// ---------------------------------------------------------------- undoing a run of changes

// What a data-analysis element holds, kept so that a run of several changes
// (the batch's for one data set) can be undone as a whole when the user
// cancels it: a copy of the data set, the models in their order with the
// measures they had cached, the selection, the comparison list and the
// modified mark.  Models the run deletes are handed to it (TakenModels, for
// DeleteModels) and the empirical models before a change that drops them
// (HoldEmpiricalModels), so that they come back as they were.  Restore puts
// all of it back, the models added since going, and tells the window; a
// checkpoint that is let go without Restore keeps the changes (and destroys
// what it held).
class ElementCheckpoint {
public:
    explicit ElementCheckpoint(CDataFullElement& element);
    ~ElementCheckpoint();
    ElementCheckpoint(const ElementCheckpoint&) = delete;
    ElementCheckpoint& operator=(const ElementCheckpoint&) = delete;

    std::vector<std::unique_ptr<uCModel>>* TakenModels() { return &m_taken; }
    // Takes the element's empirical models over (the element has none after),
    // before a change that drops them; ReturnEmpiricalModels gives them back
    // when that change was refused.
    void HoldEmpiricalModels();
    void ReturnEmpiricalModels();
    void Restore();

    struct Held;

private:
    CDataFullElement& m_element;
    std::unique_ptr<Held> m_held;
    std::vector<std::unique_ptr<uCModel>> m_taken;
};

// ---------------------------------------------------------------- limits of a fit

// A pair of limits a data set may keep: each a number within the "none"
// marks (-1.1e99 for the lower, +1.1e99 for the upper, themselves included),
// the lower below the upper.
ActionResult CheckFitLimits(double lower, double upper);

// Stores the limits of a fit with the element's data set and marks them set.
[[nodiscard]] ActionResult StoreFitLimits(CDataFullElement& element, double lower, double upper);

// ---------------------------------------------------------------- what the windows keep with the element

// Chooses the model the element's windows show and evaluate: index names one
// of its models, or is -1 when it has none (BadIndex otherwise).  The
// comparison list stays, and the element is not marked modified: looking at
// another model changes nothing the project would lose; the selection is
// saved with the element all the same.  The same model again tells nothing.
[[nodiscard]] ActionResult SelectModel(CDataFullElement& element, int index);

// Keeps the models a comparison showed as the element's comparison list, the
// ones its comparison dialogs start from next time: each index must name one
// of its models (BadIndex with its position otherwise).  Told and kept as
// the selection is.
[[nodiscard]] ActionResult ChooseComparisonModels(CDataFullElement& element, std::span<const int> indices);

// Keeps a histogram grid as the current histogram settings of the element's
// data set (saved with it).  Refused without a data set (NoDataSet) or when
// the grid is not a finite one of positive width and 1 .. 100 intervals
// (BadGrid).
[[nodiscard]] ActionResult StoreHistogramSettings(CDataFullElement& element, const HistogramGrid& grid);

// Deletes the element's data set with everything made for it: its models,
// the selection, the comparison list and the empirical models.  NoDataSet
// when it has none.
[[nodiscard]] ActionResult DeleteDataSet(CDataFullElement& element);

// ---------------------------------------------------------------- empirical models

// Lets change make, re-estimate or replace the element's two empirical
// models (the unique-values model and the interval model, in that order).
// When the family or the parameters of either changed, the element is marked
// modified and its window told (ElementChange::Empirical); a change that
// leaves both as they were tells nothing.  Whatever change throws leaves
// both slots as change left them and is told the same way before it goes on.
using EmpiricalModelsChange =
    std::function<void(std::unique_ptr<uCModel>& unique, std::unique_ptr<uCModel>& intervals)>;
ActionResult ChangeEmpiricalModels(CDataFullElement& element, const EmpiricalModelsChange& change);

// ---------------------------------------------------------------- name and comments

// A new element of the given kind (ElementType) with its name and comments,
// for the project to add.
std::unique_ptr<CProjectElement> CreateNamedElement(int type, std::string name, std::string comments);

// Gives an element of any kind its name and comments: it is marked modified
// and the window open on it told (ElementChange::Name).  Texts equal to the
// element's change nothing and tell nothing.
ActionResult RenameElement(CProjectElement& element, std::string name, std::string comments);

// ---------------------------------------------------------------- ranking

// What the fitting dialogs keep of a ranking.
struct FitOutcome {
    AutoFitRanking ranking;
    int added = 0;
};

// What a fit does to the fitting limits stored with the data set.
enum class StoredLimits {
    Set,      // the limits and the flag that they were set
    FlagOnly, // only the flag; the stored limits stay
    Keep,     // nothing
};

// Appends the new models to the element (numbered by position), ranks all of
// its models, sorts them by score, selects the best (none without models) and
// resets the comparison list to it; the data set's limits as `limits` says.
// newModels is left empty.  Refused (the element unchanged, newModels only
// rid of empty places, the outcome not written) without a data set, with
// more models than an element keeps, or with limits to store that a data set
// may not keep.  Long: callers run it under the work runner, and the window
// is told once, at the end.  When progress.Cancelled() stops the ranking the
// element is as it was, the new models are back in newModels and the result
// is Cancelled (the outcome not written).
ActionResult AddAndRankModels(CDataFullElement& element, ModelList& newModels, StoredLimits limits,
                              double lower, double upper, ProgressSink& progress, FitOutcome* outcome);

// Ranks every model of the element on its data set and sorts the list by
// score, renumbering it 1..m; scores get one entry per model in the new
// order and *measureCount the number of measures ranked.  The selected model
// and the comparison list keep naming the same models.  The caller has
// started the progress over 2 m + 2 steps; this makes 2 m + 1.  Nothing
// happens (scores empty, *measureCount 0) without a data set or models.
void RankElementModels(CDataFullElement& element, ProgressSink& progress, std::vector<double>& scores,
                       int* measureCount);

} // namespace kv
