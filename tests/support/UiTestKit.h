#pragma once
// Steps that many Qt tests take before they reach what they test: a profile
// of their own, a data-analysis element made as a user makes it, an example
// data set read through Enter Data, and elements with fitted, ranked models.

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>
#include <vector>

class QDialog;
class QImage;
class QListWidget;
class QTemporaryDir;
class QWidget;

namespace kv {
class ChartCtrl;
class GridCtrl;
class CDataFullDoc;
class CDataFullElement;
class ScriptedUiServices;
} // namespace kv

namespace kv::uitest {

// An empty Kestrovan.ini in `dir`, made the program's profile; false when it
// cannot be written.
bool UseEmptyProfile(const QTemporaryDir& dir);

// A data-analysis element named `name`, made through the open project
// window's New (its element dialog answered) and opened with Analyze; null
// when the element or its window was not made.
CDataFullElement* NewDataElement(ScriptedUiServices& ui, const QString& name);

// Enter Data on `doc`, reading `path` through the dialog's Apply and closing
// the table it shows; the command's result.
bool EnterDataFromFile(ScriptedUiServices& ui, CDataFullDoc& doc, const QString& path);

// An element holding `data` (continuous or discrete), with no models and no
// window.
std::unique_ptr<CDataFullElement> DataElement(const std::vector<double>& data, bool continuous = true);

// Fits a model of each family to the element's data (normal precision),
// adds those that fit and ranks them as the fitting dialogs leave them: best
// first, selected, in the comparison list; the element counts as unchanged.
void AddRankedModels(CDataFullElement& e, std::initializer_list<int> codes);

// Automated fitting on the element of doc as a user runs it in Advanced
// mode: the limits dialog's Apply, its table closed; the command's result.
bool RunAutomatedFitting(ScriptedUiServices& ui, CDataFullDoc& doc);

// The next real value entry answers with mantissa typed into its entry row
// (marker and exponent blank) and OK, then Cancel when the value was refused.
void QueueRealEntry(ScriptedUiServices& ui, const QString& mantissa);
// The next integer entry answers with text typed into its entry row and OK,
// then Cancel when the value was refused.
void QueueIntegerEntry(ScriptedUiServices& ui, const QString& text);

// Clicks the button (push, radio or check) whose object name is the control
// id, as a user does; a test fails when the dialog has no such button or it
// is disabled (a user could not click it).
void Click(QWidget* dlg, int id);
// Selects exactly the rows given (0-based) of a list, as clicks would.
void SelectRows(QListWidget* list, std::initializer_list<int> rows);

// The axis labels a chart writes at its present size, against those it was
// given: the first written and then every k-th, evenly, up to within k of
// the last; no two neighbours alike, no zero with a sign, no blank label, no
// label touching its neighbour; and a plot at least 45% of the chart wide
// whatever its legend.  A test fails (naming `name`) otherwise.
void CheckChartLabels(ChartCtrl& chart, const char* name);
// CheckChartLabels for the window when it is a chart and each chart shown in it.
void CheckChartsIn(QWidget& w, const char* name);

// Grabs a window (a test fails when no picture is made, or a chart in it
// fails CheckChartLabels) and saves the picture as name in the folder
// KV_SCREENSHOT_DIR names, when it is set.
void GrabWindow(QWidget& w, const char* name);
// Shows the dialog and checks its charts (CheckChartsIn); when
// KV_SCREENSHOT_DIR names a folder, saves its picture there as name.  A
// dialog that was hidden is hidden again.
void SaveDialogPicture(QDialog& d, const char* name);
// A list of texts written as plain literals.
QStringList Texts(std::initializer_list<const char*> texts);
// The texts of `shown` that do not read as those of `expected`, each as
// "i: shown vs expected": a number matches a reference number written with d
// decimals (of its mantissa, in the exponent form) when it lies within half
// a unit of the d-th decimal of it, as a table that writes every digit
// matches a reference printed to fewer; other texts match when equal.
QStringList MismatchedNumberTexts(const QStringList& shown, const QStringList& expected);

// Pixels of two pictures of one size that differ by more than a faint shade
// (their red, green and blue apart by more than 96 in all).
int DifferentPixels(const QImage& a, const QImage& b);

// The cells of a grid as shown (hidden rows and columns left out) whose text
// is wider than the cell: its column, or the columns its span covers, less
// the margins the style keeps at either side; a button's caption within the
// button's frame.  Each as "row,col: text (needs n px, has m)".  Wrapped
// cells and pictures are left out.
QStringList CutCellTexts(const GridCtrl& grid);

} // namespace kv::uitest
