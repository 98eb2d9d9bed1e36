/*
 * Runs a goodness-of-fit test on one model, or compares the test statistics of several, and opens
 * the result as a table. ChooseTest sets which controls are in use, DoDataExchange carries values
 * between members and controls, and OnApply reads them back and goes to RunSingleTest or
 * RunComparison. The standard and advanced dialogs share this path and differ in the tests they
 * offer and in how they show the interval grid. Rows of the model combo and list serve as indexes
 * into the element's m_children, so their order must agree with it.
 */
#include "fitting/ui/GoodnessOfFitDlgs.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>
#include <numeric>

#include "app/ElementActions.h"
#include "app/ProjectElement.h"
#include "app/ui/DataFullDoc.h"
#include "core/AutoFit.h"
#include "core/IntervalProbabilities.h"
#include "core/Model.h"
#include "core/Sample.h"
#include "fitting/ModelListRules.h"
#include "fitting/ui/ModelChoice.h"
#include "output/ui/EnterValueDlg.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/ProgressDlg.h"
#include "output/ui/ValueGrid.h"
#include "platform/NumberText.h"

namespace kv {
namespace {

// Cell positions in the interval grid, shared by the code that builds it, the exchange that fills
// it and the edit dialog that reads its label.
constexpr int kIntervalRow = 2;
constexpr int kExpectedRow = 3;
constexpr int kValueCol = 3;
constexpr int kButtonCol = 4;

// A value's mantissa alone, as the expected-count row shows it.
QString MantissaText(double value) {
    // FormatRealParts delivers three pieces; the other two are dropped here.
    std::string m, k, e;
    FormatRealParts(value, m, k, e);
    return QStr(m);
}

// Titles, notes and headings run on over the empty cells to their right.
void ShowWithOverflow(CTableDlg& t) {
    t.SetTextOverflow(true);
    t.RefreshGrid();
}

// EqualProbableChiSquare's answer when it has nothing to compute.
bool IsChiSquareValue(double x) {
    // A result of 1e99 or more means that no statistic was found, so 12.6 passes and 1e99 doesn't.
    // A NaN fails the comparison too and counts as not computed.
    return x < 1e99;
}

} // namespace

// ------------------------------------------------------------ building

CGoodnessOfFitDlgBase::CGoodnessOfFitDlgBase(QWidget* parent, int templateId, int ownerCode, GofLayout layout)
    : CElementOptionsDlg(parent, templateId), m_nOwnerCode(ownerCode), m_layout(layout) {
    setWindowTitle(QStringLiteral("Options for Goodness-of-Fit Tests"));
}

void CGoodnessOfFitDlgBase::AddIntervalGrid(CDialogBuilder& b, int groupId, const QString& title) {
    b.BeginGroup(groupId, title);
    m_grid = b.Add(IDC_INTERVAL_GRID, MakeValueGrid(nullptr, 3, kButtonCol));
    m_grid->SetColWidth(1, 1);
    m_grid->SetColWidth(kValueCol, 10);
    m_grid->SetColWidth(kButtonCol, 3);
    m_grid->SetCellCaption(kIntervalRow, 2, QStringLiteral("Number of intervals  "));
    m_grid->SetCellCaption(kExpectedRow, 2, QStringLiteral("Expected model count  "));
    m_grid->SetCellAlignment(kIntervalRow, 2, Qt::AlignRight | Qt::AlignVCenter);
    m_grid->SetCellAlignment(kExpectedRow, 2, Qt::AlignRight | Qt::AlignVCenter);
    AddValueButton(*m_grid, kIntervalRow, kButtonCol);
    // The captions must be in place before the column is fitted to them, and the fixed size comes
    // last because it is taken from the final column widths.
    m_grid->FitColWidth(2);
    m_grid->setFixedSize(m_grid->FullSize() + QSize(4, 4));
    b.End();
    // The cell that was clicked is ignored, since the grid has one button.
    connect(m_grid, &GridCtrl::ButtonClicked, this, [this](int, int) { OnEditIntervals(); });
}

void CGoodnessOfFitDlgBase::AddModelChoice(CDialogBuilder& b) {
    b.BeginGroup(IDC_MODEL_GROUP, QStringLiteral("Model for Tests"));
    // Starts out empty; OnInitDialog fills it once the element is known.
    b.Combo(IDC_MODEL);
    b.End();
}

void CGoodnessOfFitDlgBase::AddButtons(CDialogBuilder& b) {
    b.Buttons({{IDC_APPLY, QStringLiteral("Apply")}, {IDC_DONE, QStringLiteral("Done")}, IDHELP});
    OnCommandId(IDC_APPLY, [this] { OnApply(); });
    OnCommandId(IDC_DONE, [this] { EndDialog(IDOK); });
}

void CGoodnessOfFitDlgBase::AddTestRadios(CDialogBuilder& b, int chiSquareId, const QString& chiSquareText,
                                          bool advanced) {
    b.BeginGroup(IDC_TESTS_GROUP, QStringLiteral("Goodness-of-Fit Tests"));
    const auto radio = [&](int id, const QString& text, GofTest test) {
        connect(b.Radio(id, text), &QRadioButton::clicked, this, [this, test] { ChooseTest(test); });
    };
    // The order of these calls is a numbering: DoDataExchange takes the radio index plus one as
    // the GofTest value, so the third button, index 2, must stand for value 3. A new test has to
    // take the same place here as in the enum.
    radio(IDC_AD, QStringLiteral("Anderson-Darling Test"), GofTest::AndersonDarling);
    radio(IDC_KS, QStringLiteral("Kolmogorov-Smirnov Test"), GofTest::KolmogorovSmirnov);
    radio(chiSquareId, chiSquareText, GofTest::EqualProbable);
    if (advanced) {
        radio(IDC_EW, QStringLiteral("Equal-Width Chi-Square Test"), GofTest::EqualWidth);
        radio(IDC_COMPARISON, QStringLiteral("Test-Statistics Comparison"), GofTest::Comparison);
    }
    b.End();
}

CGoodnessOfFitOptionsAdvDlg::CGoodnessOfFitOptionsAdvDlg(QWidget* parent)
    : CGoodnessOfFitDlgBase(parent, IDD, OwnerCode::GofTestsAdvanced, GofLayout::Advanced) {
    SetHelpTopic(kHelpTopic);
    CDialogBuilder b(this);
    AddTestRadios(b, IDC_EP, QStringLiteral("Equal-Probable Chi-Square Test"), true);
    AddIntervalGrid(b, IDC_EP_GROUP, QStringLiteral("Equal-Probable Chi-Square Test Configuration"));
    // Kept for ShowIntervalGrid, which ChooseTest calls as soon as the dialog starts.
    m_intervalGroup = GetDlgItem<QGroupBox>(IDC_EP_GROUP);
    AddModelChoice(b);
    // Starts a second set of radio buttons. In one set with the tests, picking a table choice
    // would uncheck the test, and the index exchanged for IDC_USE_ALL would not start at 0.
    b.NewRadioGroup();
    b.BeginGroup(IDC_TABLES_GROUP, QStringLiteral("Models for Tables"));
    b.Radio(IDC_USE_ALL, QStringLiteral("Use All Models"));
    b.Radio(IDC_USE_SELECTED, QStringLiteral("Use Models Selected Below"));
    b.List(IDC_MODEL_LIST, true);
    b.Edit(IDC_SELECTION_COUNT)->setReadOnly(true);
    b.End();
    AddButtons(b);
    connect(GetDlgItem<QRadioButton>(IDC_USE_ALL), &QRadioButton::clicked, this, [this] { OnUseAll(); });
    connect(GetDlgItem<QRadioButton>(IDC_USE_SELECTED), &QRadioButton::clicked, this,
            [this] { OnUseSelected(); });
    connect(ModelList(), &QListWidget::itemSelectionChanged, this, [this] { OnModelListSelection(); });
}

// Here the whole group disappears when the test has no use for an interval count; the standard
// dialog greys its grid instead.
void CGoodnessOfFitOptionsAdvDlg::ShowIntervalGrid(bool inUse) {
    m_intervalGroup->setVisible(inUse);
    ShowValueGrid(IntervalGrid(), inUse);
}

CGoodnessOfFitOptionsDlg::CGoodnessOfFitOptionsDlg(QWidget* parent)
    : CGoodnessOfFitDlgBase(parent, IDD, OwnerCode::GofTests, GofLayout::Standard) {
    SetHelpTopic(kHelpTopic);
    CDialogBuilder b(this);
    AddTestRadios(b, IDC_CHI_SQUARE, QStringLiteral("Chi-Square Test"), false);
    AddIntervalGrid(b, IDC_CHI_GROUP, QStringLiteral("Chi-Square Test Configuration"));
    AddModelChoice(b);
    AddButtons(b);
}

void CGoodnessOfFitOptionsDlg::ShowIntervalGrid(bool inUse) {
    // Always there; white and enabled while the chi-square test is chosen,
    // grey and disabled otherwise.
    GridCtrl* g = IntervalGrid();
    g->setEnabled(inUse);
    QPalette p = g->palette();
    // Given no colour group, setColor sets Base for the active, inactive and disabled states
    // alike, so the grey also shows on the disabled grid.
    p.setColor(QPalette::Base, inUse ? QColor(Qt::white) : QColor(192, 192, 192));
    // The style's grey text for a disabled widget vanishes on that grey: the
    // labels and values stay readable, only dimmed.
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(72, 72, 72));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(72, 72, 72));
    g->setPalette(p);
}

QComboBox* CGoodnessOfFitDlgBase::ModelCombo() const {
    return GetDlgItem<QComboBox>(IDC_MODEL);
}
// The standard dialog builds no such list. That is why OnInitDialog tests the result for null and
// ChooseTest asks HasComparison first.
QListWidget* CGoodnessOfFitDlgBase::ModelList() const {
    return GetDlgItem<QListWidget>(IDC_MODEL_LIST);
}

// ------------------------------------------------------------ start

bool CGoodnessOfFitDlgBase::OnInitDialog() {
    CElementOptionsDlg::OnInitDialog();
    // No real count equals -1, so the next OnModelListSelection writes the count text even when
    // nothing is selected.
    m_nLastSelectionCount = -1;
    m_nResultKind = 0;
    m_equalWidth.Reset();
    QComboBox* combo = ModelCombo();
    QListWidget* list = ModelList();
    const int n = m_pElement && m_pElement->m_pSample ? m_pElement->m_pSample->m_nCount : 0;
    // The row returned becomes the current model, and the update names only the combo because the
    // other values aren't ready yet.
    m_nModel = FillModelCombo(*combo, m_pElement);
    UpdateData(false, {IDC_MODEL});
    if (list) {
        // "Models for Tables" lists the same models.
        list->clear();
        // Copied row by row, so a row number means the same model in the list as in the combo.
        for (int row = 0; row < combo->count(); ++row)
            list->addItem(combo->itemText(row));
        // Every name whole, beside the scroll bar a long list shows.
        list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth() +
                              list->verticalScrollBar()->sizeHint().width() + 4);
    }
    ChooseTest(GofTest::AndersonDarling);
    if (list && m_pElement) {
        // Rows the element remembers are kept only if the list still has them: with 3 models
        // listed, a remembered row 5 is dropped.
        m_selectedModels.clear();
        for (int row : m_pElement->RestoreComparisonList())
            if (row >= 0 && row < list->count()) m_selectedModels.push_back(row);
        UpdateData(false, {IDC_MODEL_LIST});
    }
    // Called directly because restoring an empty selection changes nothing in the list and so
    // would send no signal to fill in the count text.
    if (list) OnModelListSelection();
    // The rule gets the number of observations and the sample's own interval count, or 0 and -1
    // when there is no sample. Its limits later bound what OnEditIntervals accepts.
    const IntervalCountRule k = EqualProbableIntervals(
        n, m_pElement && m_pElement->m_pSample ? m_pElement->m_pSample->m_epChiSquareIntervals : -1);
    m_nMinIntervals = k.minimum;
    m_nMaxIntervals = k.maximum;
    m_nIntervals = k.start;
    UpdateData(false, {IDC_INTERVAL_GRID});
    // Centred at the size its names and title ask for (FillModelCombo).
    CenterWindow();
    return true;
}

// ------------------------------------------------------------ choices

void CGoodnessOfFitDlgBase::ChooseTest(GofTest test) {
    // Sets the state of every control that depends on the test, both at the start and on each
    // click of a test button.
    m_test = test;
    const GofControls c = ControlsForTest(test);
    ModelCombo()->setEnabled(c.modelCombo);
    ShowIntervalGrid(c.intervalGrid);
    // Neither table choice is checked unless the comparison is chosen, which
    // starts from all models.
    m_nModelsForTables = kNoTables;
    if (HasComparison()) {
        GetDlgItem(IDC_USE_ALL)->setEnabled(c.tablesGroup);
        GetDlgItem(IDC_USE_SELECTED)->setEnabled(c.tablesGroup);
        if (c.tablesGroup) {
            OnUseAll();
        } else {
            ModelList()->setEnabled(false);
            GetDlgItem(IDC_SELECTION_COUNT)->setEnabled(false);
        }
    }
    // Comes last because OnUseAll may have changed m_nModelsForTables; written earlier, the table
    // buttons would show the old choice.
    UpdateData(false, {IDC_AD, IDC_USE_ALL});
}

// Only disables the list. The selected rows stay in m_selectedModels, so they are there again when
// the user goes back to them.
void CGoodnessOfFitDlgBase::OnUseAll() {
    m_nModelsForTables = kAllModels;
    ModelList()->setEnabled(false);
    GetDlgItem(IDC_SELECTION_COUNT)->setEnabled(false);
}

void CGoodnessOfFitDlgBase::OnUseSelected() {
    m_nModelsForTables = kSelectedModels;
    ModelList()->setEnabled(true);
    GetDlgItem(IDC_SELECTION_COUNT)->setEnabled(true);
}

void CGoodnessOfFitDlgBase::OnModelListSelection() {
    if (!UpdateData(true, {IDC_MODEL_LIST})) return;
    const int count = int(m_selectedModels.size());
    if (count == m_nLastSelectionCount) return;
    m_nLastSelectionCount = count;
    m_strSelectionCount = QStr(ModelSelectionCountText(count, ModelList()->count()));
    UpdateData(false, {IDC_SELECTION_COUNT});
    // The rows go to the element at once, not on Apply or Done, so a selection counts even if no
    // comparison is run.
    if (m_pElement) (void)ChooseComparisonModels(*m_pElement, m_selectedModels);
}

// The label and current text come from the grid itself, and the limits are those found at the
// start. Cancel leaves the count alone. After OK the grid is written again, which also
// recalculates the expected count.
void CGoodnessOfFitDlgBase::OnEditIntervals() {
    CEnterIntegerDlg dlg(this);
    dlg.m_strLabel = m_grid->CellText(kIntervalRow, 2);
    dlg.m_strValue = m_grid->CellText(kIntervalRow, kValueCol);
    dlg.m_nValue = m_nIntervals;
    dlg.m_nLower = m_nMinIntervals;
    dlg.m_nUpper = m_nMaxIntervals;
    if (dlg.DoModal() != IDOK) return;
    m_nIntervals = dlg.m_nValue;
    UpdateData(false, {IDC_INTERVAL_GRID});
}

// ------------------------------------------------------------ Apply

void CGoodnessOfFitDlgBase::DoDataExchange(CDataExchange& dx) {
    // The test radios stand in the order of GofTest.
    int test = int(m_test) - 1;
    // A GofTest value is one more than its radio index, so value 1 checks the first button. A
    // negative index read back leaves m_test as it was.
    dx.Radio(IDC_AD, test);
    if (dx.m_bSaveAndValidate && test >= 0) m_test = GofTest(test + 1);
    dx.ComboIndex(IDC_MODEL, m_nModel);
    // These controls exist only in the dialog that offers the comparison.
    if (HasComparison()) {
        dx.Radio(IDC_USE_ALL, m_nModelsForTables);
        dx.ListSelection(IDC_MODEL_LIST, m_selectedModels);
        dx.Text(IDC_SELECTION_COUNT, m_strSelectionCount);
    }
    std::string intervals;
    FormatInt(m_nIntervals, intervals);
    // Both grid rows are for display: the text comes from a local string, so m_nIntervals changes
    // through OnEditIntervals and not by reading the grid.
    dx.ShowGridText(IDC_INTERVAL_GRID, kIntervalRow, kValueCol, QStr(intervals));
    const double n = m_pElement && m_pElement->m_pSample ? m_pElement->m_pSample->m_realCount : 0.0;
    // The average number of observations per interval: 100 observations in 8 intervals give 12.5.
    // With no intervals 0 is shown, which avoids dividing by zero.
    dx.ShowGridText(IDC_INTERVAL_GRID, kExpectedRow, kValueCol,
                    MantissaText(m_nIntervals > 0 ? n / m_nIntervals : 0.0));
    // The count in every digit it is written with: the value column, and the
    // grid with it, grow to hold it beside the "..." button.
    if (!dx.m_bSaveAndValidate && m_grid) {
        m_grid->FitColToText(kIntervalRow, kValueCol);
        m_grid->FitColToText(kExpectedRow, kValueCol);
        m_grid->FitColToText(kIntervalRow, kButtonCol);
    }
}

bool CGoodnessOfFitDlgBase::event(QEvent* e) {
    // The base class handles the event first, so the size hint read below reflects the new layout.
    const bool handled = CElementOptionsDlg::event(e);
    // Placed where the screen is short, the dialog has had its least size
    // bounded to the free area, set by hand: its layout no longer widens it
    // as the interval grid grows with the expected count, and the grid was
    // cut at the edge of its group.  It widens here instead (a least size the
    // layout keeps is its own hint already).
    if (e->type() == QEvent::LayoutRequest && layout()) {
        int least = minimumSizeHint().width();
        // Never asks for more than the screen offers: a hint of 700 on a screen with 640 free
        // becomes 640. The width is only raised here, so a smaller hint later doesn't shrink the
        // dialog.
        if (const QScreen* s = screen()) least = std::min(least, s->availableGeometry().width());
        if (minimumWidth() < least) setMinimumWidth(least);
    }
    return handled;
}

// Null when there is no element or the combo's row matches no model. The model stays owned by the
// element.
uCModel* CGoodnessOfFitDlgBase::ChosenModel() const {
    if (!m_pElement) return nullptr;
    const int i = m_nModel;
    if (i < 0 || size_t(i) >= m_pElement->m_children.size()) return nullptr;
    return m_pElement->m_children[size_t(i)].get();
}

bool CGoodnessOfFitDlgBase::OnApply() {
    if (!m_pElement || !m_pElement->m_pSample || !m_pElement->m_pSample->HasObservations()) return false;
    if (!UpdateData(true)) return false;
    // The comparison branches off before ChosenModel because it takes its models from the list and
    // needs no row in the combo. False means that no result table was opened.
    if (m_test == GofTest::Comparison) return RunComparison();
    uCModel* model = ChosenModel();
    if (!model) return false;
    return RunSingleTest(*model);
}

bool CGoodnessOfFitDlgBase::RunSingleTest(uCModel& model) {
    uCSample& sample = *m_pElement->m_pSample;
    // The equal-width test runs through m_equalWidth, which gets OpenTable as a callback so that
    // its tables are opened by this dialog. It returns here and skips the shared steps below.
    if (m_test == GofTest::EqualWidth) {
        CTableDlg* t = m_equalWidth.Run(
            this, m_pDoc, m_nModel, model, sample, m_layout, m_nOwnerCode,
            [this](const ResultSpec& spec, const TableBuilder& build) { return OpenTable(spec, build); });
        if (!t) return false;
        m_nResultKind = int(GofTest::EqualWidth);
        return true;
    }
    if (m_test == GofTest::EqualProbable) {
        int e = 0, nonML = 0;
        CountEstimatedParameters(model, &e, &nonML);
        // The minimum depends on how many parameters of the model were estimated, so a count
        // allowed by the grid's limits can still be too low for this model. The check comes before
        // any computing.
        if (m_nIntervals < RequiredIntervals(e)) {
            MessageBoxText(this, QStr(TooFewIntervalsForModel(RequiredIntervals(e))), MsgIcon::Warning);
            return false;
        }
        // The statistic starts at 0.0 and is filled in below; the other values are already final.
        m_epResult = {m_nIntervals, 0.0, e, nonML};
    }
    bool computed = true;
    {
        CTaskProgressDlg progress(nullptr);
        progress.Start(this, 1);
        if (m_test == GofTest::EqualProbable) {
            m_epResult.statistic = EqualProbableChiSquare(m_nIntervals, model, sample);
            computed = IsChiSquareValue(m_epResult.statistic);
        } else {
            // Anderson-Darling and Kolmogorov-Smirnov share this call. Their table builders below
            // receive only the model and the sample, so the statistics must be ready before a
            // table is opened.
            computed = EnsureKsAdStatistics(model, sample);
        }
        progress.Step();
        progress.DestroyWindow();
    }
    if (!computed) {
        MessageBoxText(this, QStr(CannotEvaluateModel(model)), MsgIcon::Warning);
        return false;
    }
    const ResultSpec spec = GofResultSpec(m_test, m_nOwnerCode);
    CTableDlg* t = nullptr;
    switch (m_test) {
    case GofTest::AndersonDarling:
        t = OpenTable(spec,
                      [&](const ReportTexts& x) { return BuildAndersonDarlingTable(model, sample, x); });
        break;
    case GofTest::KolmogorovSmirnov:
        t = OpenTable(spec,
                      [&](const ReportTexts& x) { return BuildKolmogorovSmirnovTable(model, sample, x); });
        break;
    case GofTest::EqualProbable:
        t = OpenTable(spec, [&](const ReportTexts& x) {
            return FillEqualProbableTable(model, sample, m_epResult, m_layout, x);
        });
        break;
    // Neither value gets this far: the equal-width test returned above and OnApply sends the
    // comparison elsewhere. If one did, t would stay null and the result would be false.
    case GofTest::EqualWidth:
    case GofTest::Comparison:
        break;
    }
    if (!t) return false;
    ShowWithOverflow(*t);
    // Noted only once a table is open, so a failed run leaves the kind of the last result in
    // place.
    m_nResultKind = int(m_test);
    return true;
}

bool CGoodnessOfFitDlgBase::RunComparison() {
    uCSample& sample = *m_pElement->m_pSample;
    // Anything but an explicit choice of selected models counts as all models, and an empty
    // selection then doesn't matter.
    const bool useAll = m_nModelsForTables != kSelectedModels;
    if (!useAll && m_selectedModels.empty()) {
        MessageBoxId(this, 50131_sid, MsgIcon::Information);
        return false;
    }
    std::vector<int> rows = m_selectedModels;
    if (useAll) {
        rows.resize(size_t(ModelList()->count()));
        // Numbers all rows from 0, so 4 listed models give 0, 1, 2, 3.
        std::iota(rows.begin(), rows.end(), 0);
    }
    std::vector<uCModel*> models;
    // Rows without a model are skipped; a negative row fails the test too, as the cast makes it
    // huge. Positions in models can therefore differ from those in rows.
    for (int i : rows)
        if (size_t(i) < m_pElement->m_children.size() && m_pElement->m_children[size_t(i)])
            models.push_back(m_pElement->m_children[size_t(i)].get());
    if (models.empty()) return false;
    // A vector of plain pointers doesn't convert to one of const pointers, so the list is copied
    // for LargestEstimatedCount.
    const std::vector<const uCModel*> listed(models.begin(), models.end());
    // One interval count serves every model, so the model with the most estimated parameters sets
    // the minimum.
    const int required = RequiredIntervals(LargestEstimatedCount(listed));
    if (m_nIntervals < required) {
        MessageBoxText(this, QStr(TooFewIntervalsForModels(required)), MsgIcon::Information);
        return false;
    }
    int failed = -1;
    {
        CTaskProgressDlg progress(nullptr);
        progress.Start(this, 1);
        // Two steps for each model: 5 models make a range of 10.
        progress.Reset(2 * int(models.size()));
        failed = CompareTestStatistics(models, sample, m_nIntervals, progress, m_comparison);
        progress.DestroyWindow();
    }
    // A result of 0 or more is a position in models, not a list row, and names the model that
    // could not be evaluated. No table is opened then, even if other models were computed.
    if (failed >= 0) {
        MessageBoxText(this, QStr(CannotEvaluateModel(*models[size_t(failed)])), MsgIcon::Warning);
        return false;
    }
    CTableDlg* t = OpenTable(GofResultSpec(GofTest::Comparison, m_nOwnerCode), [&](const ReportTexts& x) {
        return FillComparisonTable(m_comparison, sample, x);
    });
    if (!t) return false;
    ShowWithOverflow(*t);
    m_nResultKind = int(GofTest::Comparison);
    return true;
}

} // namespace kv
