/*
 * Builds the viewer dialog in code and runs its single cycle: a control changes a member, the
 * model is made or updated from m_params, the plot range is reset where needed, and DrawPlot
 * writes the moments and the chart. The members are the truth and the controls only show them,
 * through UpdateData(false, ids) and DoDataExchange. A new family replaces the model, whereas a
 * new parameter value is applied to the existing one. Box, grid and scroll bar k belong to
 * parameter k, counted from 0. m_bDiscrete must agree with the model before the range or the plot
 * is worked out.
 */
#include "applications/ui/DistributionViewerDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <array>

#include "app/ui/App.h"
#include "app/ui/CommandIds.h"
#include "app/ui/MainFrame.h"
#include "applications/ui/ViewerOptionsDlgs.h"
#include "core/DensityCurves.h"
#include "core/Model.h"
#include "output/ui/ChartCtrl.h"
#include "output/ui/EnterValueDlg.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/ValueGrid.h"
#include "platform/NumberText.h"

namespace kv {

namespace {

// The control ids are not consecutive, so box k is looked up in these tables. The three tables
// must keep the same order, since k is also the index into the values of m_params.
constexpr int kBoxIds[4] = {CDistributionViewerDlg::IDC_BOX1, CDistributionViewerDlg::IDC_BOX2,
                            CDistributionViewerDlg::IDC_BOX3, CDistributionViewerDlg::IDC_BOX4};
constexpr int kGridIds[4] = {CDistributionViewerDlg::IDC_GRID1, CDistributionViewerDlg::IDC_GRID2,
                             CDistributionViewerDlg::IDC_GRID3, CDistributionViewerDlg::IDC_GRID4};
constexpr int kScrollIds[4] = {CDistributionViewerDlg::IDC_SCROLL1, CDistributionViewerDlg::IDC_SCROLL2,
                               CDistributionViewerDlg::IDC_SCROLL3, CDistributionViewerDlg::IDC_SCROLL4};
// Column of the entry button. Columns 2 to 4 before it hold the three texts that ParameterTexts
// returns, so DoDataExchange's 2 + c must stay below this number.
constexpr int kButtonCol = 5;

// The texts of box k's value row: mantissa, exponent marker and exponent (a
// whole number in the first cell alone); none for a box the family does not use.
std::array<QString, 3> ParameterTexts(const ViewerParams& params, int k) {
    // Empty texts also wipe what a previous family with more parameters left in the row.
    if (k >= params.count) return {};
    const double v = params.values[size_t(k)];
    // The whole number is not split, so the marker and exponent cells stay empty.
    if (params.Integer(k)) return {QStr(IntText(long(v))), QString(), QString()};
    std::string m, e, x;
    ViewerValueParts(v, m, e, x);
    return {QStr(m), QStr(e), QStr(x)};
}

// The percentages of a range list, as every plot range offers them.
QComboBox* PercentList(QWidget* parent, int id, void (*fill)(std::vector<std::string>&)) {
    // The rows keep the order in which fill gives them, because the row number alone is later
    // turned into a probability by LowerPercentileProbability or UpperPercentileProbability.
    auto* list = new QComboBox(parent);
    CDialog::SetControlId(list, id);
    std::vector<std::string> items;
    fill(items);
    for (const std::string& text : items)
        list->addItem(QStr(text));
    return list;
}

} // namespace

// Controls get their ids as they are created, and the connections at the end find the range radios
// by id, so those lines must stay after the radios are built. Nothing is computed here; the model
// and the first plot come in OnInitDialog.
CDistributionViewerDlg::CDistributionViewerDlg(QWidget* parent) : CDialog(parent, IDD) {
    setWindowTitle(QStringLiteral("Distribution Viewer"));
    SetHelpTopic(HelpTopic::DistributionViewer);
    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    top->addLayout(left);

    left->addWidget(new QLabel(QStringLiteral("Probability Distribution:"), this));
    auto* family = new QComboBox(this);
    SetControlId(family, IDC_FAMILY);
    // A row of this list is the position in ViewerFamilies(), which OnFamilyChange passes on to
    // StartParams; sorting the list would break that match.
    for (const ViewerFamily& f : ViewerFamilies())
        family->addItem(QString::fromLatin1(f.name));
    family->setMaxVisibleItems(12);
    left->addWidget(family);

    for (int k = 0; k < 4; ++k) {
        auto* box = new QGroupBox(this);
        SetControlId(box, kBoxIds[k]);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(6, 4, 6, 4);
        GridCtrl* grid = MakeValueGrid(box, kValueRow, kButtonCol);
        SetControlId(grid, kGridIds[k]);
        grid->SetRowHidden(1, true);
        grid->SetColWidth(1, 0.5);
        grid->SetColWidth(2, 11);
        grid->SetColWidth(3, 1.5);
        grid->SetColWidth(4, 3);
        grid->SetColWidth(kButtonCol, 2.5);
        grid->SetCellAlignment(kValueRow, 2, Qt::AlignRight | Qt::AlignVCenter);
        AddValueButton(*grid, kValueRow, kButtonCol);
        grid->setFixedSize(grid->FullSize() + QSize(4, 4));
        row->addWidget(grid);
        auto* bar = new QScrollBar(Qt::Vertical, box);
        SetControlId(bar, kScrollIds[k]);
        bar->setRange(-1, 1); // no position of its own (it stays at 0): it only delivers steps
        bar->setFixedHeight(grid->height());
        row->addWidget(bar);
        row->addStretch();
        left->addWidget(box);
        connect(grid, &GridCtrl::ButtonClicked, this, [this, k](int, int) { OnGridButtonClicked(k); });
        // Only the two line steps change a value: the upper arrow (Sub) raises it and the lower
        // one (Add) reduces it. Other actions, such as a page step or a drag, just fall through to
        // the reset below.
        connect(bar, &QScrollBar::actionTriggered, this, [this, k, bar](int action) {
            if (action == QAbstractSlider::SliderSingleStepSub)
                StepParameter(k, true);
            else if (action == QAbstractSlider::SliderSingleStepAdd)
                StepParameter(k, false);
            // Qt emits actionTriggered after moving the slider position but before taking it over
            // as the value. Putting the position back to 0 here cancels the move, so the bar
            // always has room for a step in both directions; the blocker keeps the reset from
            // sending signals of its own.
            const QSignalBlocker quiet(bar);
            bar->setSliderPosition(0);
        });
    }

    auto* range = new QGroupBox(this);
    SetControlId(range, IDC_RANGE_GROUP);
    auto* g = new QGridLayout(range);
    const auto radio = [&](int id, const QString& text) {
        auto* r = new QRadioButton(text, range);
        // Radios with the same parent are exclusive by default, which would allow one checked
        // radio among the four. Two must be checked, one for each end, so ShowEnd manages the
        // pairs itself.
        r->setAutoExclusive(false);
        SetControlId(r, id);
        return r;
    };
    QComboBox* lower = PercentList(range, IDC_LOWER, &FillLowerPercentileCombo);
    QComboBox* upper = PercentList(range, IDC_UPPER, &FillUpperPercentileCombo);
    g->addWidget(new QLabel(QStringLiteral("Plot from:"), range), 0, 0, Qt::AlignRight);
    g->addWidget(radio(IDC_FROM_ZERO, QStringLiteral(" 0%")), 0, 1, 1, 2);
    g->addWidget(radio(IDC_FROM_LIST, QString()), 1, 1);
    g->addWidget(lower, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("to:"), range), 2, 0, Qt::AlignRight);
    g->addWidget(radio(IDC_TO_LIST, QString()), 2, 1);
    g->addWidget(upper, 2, 2);
    g->addWidget(radio(IDC_TO_HUNDRED, QStringLiteral(" 100%")), 3, 1, 1, 2);
    left->addWidget(range);

    const std::pair<int, const char*> buttons[] = {
        {IDC_OTHER_OPTIONS, "Other Options ..."}, {IDHELP, "Help"}, {IDOK, "Done"}};
    for (const auto& [id, text] : buttons) {
        auto* button = new QPushButton(QString::fromLatin1(text), this);
        SetControlId(button, id);
        left->addWidget(button);
        const int command = id;
        connect(button, &QPushButton::clicked, this, [this, command] { SendDlgCommand(command); });
    }
    left->addStretch();

    auto* right = new QVBoxLayout;
    top->addLayout(right, 1);
    auto* moments = new QHBoxLayout;
    moments->addStretch();
    const std::pair<int, const char*> fields[] = {{IDC_MEAN, "Mean:"}, {IDC_VARIANCE, "Var.:"}};
    for (const auto& [id, text] : fields) {
        moments->addWidget(new QLabel(QString::fromLatin1(text), this));
        auto* edit = new QLineEdit(this);
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus);
        edit->setFixedWidth(110);
        SetControlId(edit, id);
        moments->addWidget(edit);
    }
    right->addLayout(moments);
    // Both charts sit in the same layout, and a hidden widget takes no room there, so the visible
    // one fills the space. DrawPlot swaps them by the kind of the model.
    for (int id : {int(IDC_DENSITY_CHART), int(IDC_MASS_CHART)}) {
        auto* chart = new ChartCtrl(this);
        SetControlId(chart, id);
        chart->setMinimumSize(560, 440);
        right->addWidget(chart, 1);
    }
    MassChart()->hide();

    OnCommandId(IDC_OTHER_OPTIONS, [this] { OnOtherOptions(); });
    // The signals activated and clicked come from the user's actions, not from setting an index or
    // a check in code, so the handlers can write to these controls through UpdateData without
    // calling themselves again.
    connect(family, &QComboBox::activated, this, [this](int i) { OnFamilyChange(i); });
    connect(Radio(IDC_FROM_ZERO), &QRadioButton::clicked, this, [this] { OnPlotFromZero(); });
    connect(Radio(IDC_FROM_LIST), &QRadioButton::clicked, this, [this] { OnPlotFromPercentile(); });
    connect(Radio(IDC_TO_HUNDRED), &QRadioButton::clicked, this, [this] { OnPlotToHundred(); });
    connect(Radio(IDC_TO_LIST), &QRadioButton::clicked, this, [this] { OnPlotToPercentile(); });
    connect(lower, &QComboBox::activated, this, [this](int i) { OnFromPercentileChange(i); });
    connect(upper, &QComboBox::activated, this, [this](int i) { OnToPercentileChange(i); });
}

// Defined here and not in the header because unique_ptr needs the complete uCModel to delete it,
// and the header only forward-declares that class.
CDistributionViewerDlg::~CDistributionViewerDlg() = default;

QComboBox* CDistributionViewerDlg::FamilyList() const {
    return GetDlgItem<QComboBox>(IDC_FAMILY);
}
GridCtrl* CDistributionViewerDlg::ValueGrid(int k) const {
    // The mask keeps the index inside the four-entry table: 4 gives 0 and -1 gives 3. It prevents
    // a read out of bounds but does not tell whether parameter k is in use; callers compare k with
    // m_params.count for that.
    return GetDlgItem<GridCtrl>(kGridIds[k & 3]);
}
QScrollBar* CDistributionViewerDlg::ScrollBar(int k) const {
    return GetDlgItem<QScrollBar>(kScrollIds[k & 3]);
}
QGroupBox* CDistributionViewerDlg::Box(int k) const {
    return GetDlgItem<QGroupBox>(kBoxIds[k & 3]);
}
QRadioButton* CDistributionViewerDlg::Radio(int id) const {
    return GetDlgItem<QRadioButton>(id);
}
ChartCtrl* CDistributionViewerDlg::DensityChart() const {
    return GetDlgItem<ChartCtrl>(IDC_DENSITY_CHART);
}
ChartCtrl* CDistributionViewerDlg::MassChart() const {
    return GetDlgItem<ChartCtrl>(IDC_MASS_CHART);
}
QLineEdit* CDistributionViewerDlg::MeanField() const {
    return GetDlgItem<QLineEdit>(IDC_MEAN);
}
QLineEdit* CDistributionViewerDlg::VarianceField() const {
    return GetDlgItem<QLineEdit>(IDC_VARIANCE);
}

// The family row, the list rows, the parameters and the model are set before the base class call,
// so that any exchange made there already finds the opening state. kViewerStartPosition and
// OpeningParams must describe the same family, a continuous one, as m_bDiscrete is set directly
// here. The range is reset before the plot is drawn because DrawPlot reads the ends it leaves.
bool CDistributionViewerDlg::OnInitDialog() {
    m_nFamily = kViewerStartPosition;
    m_nLower = 0;
    m_nUpper = GetDlgItem<QComboBox>(IDC_UPPER)->count() - 1;
    m_params = OpeningParams();
    m_pModel = MakeViewerModel(m_params);
    m_bDiscrete = false;
    CDialog::OnInitDialog();
    for (int k = 0; k < 4; ++k)
        ShowParameterBox(k);
    ResetPlotRange();
    DrawPlot();
    ValueGrid(0)->SetActiveCell(kValueRow, 2);
    return true;
}

// Callers pass the ids they want refreshed, so a value that changes in a member appears only when
// its id is in that list. The grids are written but not read, which is why edits go into m_params
// first and ShowValue follows.
void CDistributionViewerDlg::DoDataExchange(CDataExchange& dx) {
    dx.ComboIndex(IDC_FAMILY, m_nFamily);
    for (int k = 0; k < 4; ++k) {
        const std::array<QString, 3> texts = ParameterTexts(m_params, k);
        for (int c = 0; c < 3; ++c)
            dx.ShowGridText(kGridIds[k], kValueRow, 2 + c, texts[size_t(c)]);
    }
    // Each end has its extreme's radio or its list's radio checked.
    int fromList = 1 - m_bFromZero, toList = 1 - m_bToHundred;
    // The list radios have no members: they are the complement of the extremes, so m_bFromZero = 1
    // gives fromList = 0. Each pair therefore shows exactly one check as long as the members are 0
    // or 1.
    dx.Check(IDC_FROM_ZERO, m_bFromZero);
    dx.Check(IDC_FROM_LIST, fromList);
    dx.Check(IDC_TO_LIST, toList);
    dx.Check(IDC_TO_HUNDRED, m_bToHundred);
    dx.ComboIndex(IDC_LOWER, m_nLower);
    dx.ComboIndex(IDC_UPPER, m_nUpper);
    dx.Text(IDC_MEAN, m_strMean);
    dx.Text(IDC_VARIANCE, m_strVariance);
    dx.Show(m_nPlotChart, m_plot.chart);
}

// The percentages chosen in the two lists carry over to the new family; only the radios return to
// what its model allows.
void CDistributionViewerDlg::OnFamilyChange(int position) {
    if (position < 0 || position >= int(ViewerFamilies().size())) return;
    m_nFamily = position;
    UpdateData(false, {IDC_FAMILY});
    m_pModel.reset();
    m_params = StartParams(position);
    m_pModel = MakeViewerModel(m_params);
    // Integer division picks out the codes 100 to 199 as discrete: 105 / 100 is 1, while 205 / 100
    // is 2. This must precede ResetPlotRange and DrawPlot, which both read the flag.
    m_bDiscrete = m_params.Family().code / 100 == 1;
    for (int k = 0; k < 4; ++k)
        ShowParameterBox(k);
    ResetPlotRange();
    DrawPlot();
}

// A box without a parameter keeps its place with an empty title, a disabled scroll bar and a
// hidden grid, so the column of boxes does not shift between families.
void CDistributionViewerDlg::ShowParameterBox(int k) {
    const bool used = k < m_params.count;
    ScrollBar(k)->setEnabled(used);
    Box(k)->setTitle(used ? QStr(ViewerCaption(m_params, k)) : QString());
    ValueGrid(k)->setVisible(used);
    ShowValue(k);
}

void CDistributionViewerDlg::ShowValue(int k) {
    UpdateData(false, {kGridIds[k & 3]});
}

// Resetting the range here means that a changed value also undoes the user's choice of ends. The
// new value can alter whether the density is bounded or finite at an end, so the old radios might
// no longer be allowed.
void CDistributionViewerDlg::Refresh() {
    if (m_pModel) ApplyParameters(*m_pModel, m_params);
    ResetPlotRange();
    DrawPlot();
}

void CDistributionViewerDlg::StepParameter(int k, bool up) {
    if (k < 0 || k >= m_params.count) return;
    ValueGrid(k)->SetRedraw(false);
    // The kv:: is needed because the member function of the same name hides the free one that does
    // the stepping.
    kv::StepParameter(m_params, k, up);
    ShowValue(k);
    ValueGrid(k)->SetRedraw(true);
    Refresh();
}

void CDistributionViewerDlg::OnGridButtonClicked(int k) {
    if (k < 0 || k >= m_params.count) return;
    const size_t i = size_t(k);
    const QString caption = QStr(ViewerCaption(m_params, k));
    bool changed = false;
    if (m_params.Integer(k)) {
        CEnterIntegerDlg dlg(this);
        dlg.m_strLabel = caption;
        dlg.m_nValue = int(m_params.values[i]);
        dlg.m_strValue = QStr(IntText(dlg.m_nValue));
        // A bound may lie far outside the range of int, and converting such a double is undefined,
        // so it is clamped first. An upper bound of 1e300 becomes 2147483646, while 50 stays 50.
        // The limits stop one short of the largest int, which leaves room to add 1.
        dlg.m_nLower = int(std::max(m_params.lower[i], -2147483646.0));
        dlg.m_nUpper = int(std::min(m_params.upper[i], 2147483646.0));
        dlg.m_bLowerStrict = m_params.lowerStrict[i] ? 1 : 0;
        dlg.m_bUpperStrict = m_params.upperStrict[i] ? 1 : 0;
        // The largest count as a bound the value may take (the binomial's
        // trials, the hypergeometric's sizes) reads as that count.
        dlg.m_bUpperIsCount = !m_params.upperStrict[i];
        dlg.m_bLowerIsCount = !m_params.lowerStrict[i];
        if (dlg.DoModal() == IDOK) {
            m_params.values[i] = dlg.m_nValue;
            changed = true;
        }
    } else {
        CEnterValueDlg dlg(this);
        dlg.m_strLabel = caption;
        std::string m, e, x;
        // The entry opens with the same three texts as the box, and m_value carries the unrounded
        // number beside them.
        ViewerValueParts(m_params.values[i], m, e, x);
        dlg.m_strMantissa = QStr(m);
        dlg.m_strExpMark = QStr(e);
        dlg.m_strExponent = QStr(x);
        dlg.m_value = m_params.values[i];
        dlg.m_lower = m_params.lower[i];
        dlg.m_upper = m_params.upper[i];
        dlg.m_bLowerStrict = m_params.lowerStrict[i] ? 1 : 0;
        dlg.m_bUpperStrict = m_params.upperStrict[i] ? 1 : 0;
        if (dlg.DoModal() == IDOK) {
            m_params.values[i] = dlg.m_value; // full precision, not only what the box shows
            changed = true;
        }
    }
    // Some limits depend on the other parameters' values, so they are worked out again after the
    // new value is stored and before the next entry reads them. After a cancel this runs on
    // unchanged values, and the return below then skips the redraw.
    UpdateDependentBounds(m_params);
    if (!changed) return;
    ShowValue(k);
    Refresh();
}

void CDistributionViewerDlg::OnOtherOptions() {
    if (!m_pModel) return;
    CViewerOtherOptionsDlg dlg(this);
    // The viewer keeps ownership. The pointer stays valid because the options dialog is modal and
    // the family cannot be changed while it is open.
    dlg.m_pModel = m_pModel.get();
    dlg.m_bDiscrete = m_bDiscrete;
    dlg.DoModal();
}

void CDistributionViewerDlg::ShowEnd(bool lower, bool extreme) {
    (lower ? m_bFromZero : m_bToHundred) = extreme ? 1 : 0;
    // The list counts only while its own radio is checked, so it is disabled at the extreme.
    // ShowEnd(false, true) sets m_bToHundred to 1, disables the upper list and checks the 100%
    // radio.
    GetDlgItem<QComboBox>(lower ? IDC_LOWER : IDC_UPPER)->setEnabled(!extreme);
    // The pair is written back even when the state is unchanged: a click on a checked radio that
    // is not exclusive unchecks it, and this restores the check.
    if (lower)
        UpdateData(false, {IDC_FROM_ZERO, IDC_FROM_LIST});
    else
        UpdateData(false, {IDC_TO_LIST, IDC_TO_HUNDRED});
}

void CDistributionViewerDlg::ChooseEnd(bool lower, bool extreme) {
    ShowEnd(lower, extreme);
    DrawPlot();
}

void CDistributionViewerDlg::OnPlotFromZero() {
    ChooseEnd(true, true);
}
void CDistributionViewerDlg::OnPlotFromPercentile() {
    ChooseEnd(true, false);
}
void CDistributionViewerDlg::OnPlotToHundred() {
    ChooseEnd(false, true);
}
void CDistributionViewerDlg::OnPlotToPercentile() {
    ChooseEnd(false, false);
}
void CDistributionViewerDlg::OnFromPercentileChange(int index) {
    // No radio needs changing, because ShowEnd leaves the list enabled only while the plot already
    // uses it.
    m_nLower = index;
    DrawPlot();
}
void CDistributionViewerDlg::OnToPercentileChange(int index) {
    m_nUpper = index;
    DrawPlot();
}

void CDistributionViewerDlg::ResetPlotRange() {
    // Each end is described by one bool that is true if the model is unbounded there or its
    // density is infinite there. With only kRangeUpperUnbounded set, ends is {false, true}.
    // Without a model both are false. RangeRadioState turns the pair into the enabled and checked
    // states of the 0% and 100% radios; the list radios are available in either case.
    const int flags = m_pModel ? ViewerRangeFlags(*m_pModel, m_bDiscrete) : 0;
    const RangeEnds ends{(flags & (kRangeLowerUnbounded | kRangeLowerInfiniteDensity)) != 0,
                         (flags & (kRangeUpperUnbounded | kRangeUpperInfiniteDensity)) != 0};
    const RangeRadios r = RangeRadioState(ends);
    for (int id : {IDC_FROM_LIST, IDC_TO_LIST})
        Radio(id)->setEnabled(true);
    Radio(IDC_FROM_ZERO)->setEnabled(r.zeroEnabled);
    Radio(IDC_TO_HUNDRED)->setEnabled(r.hundredEnabled);
    // Setting the ends while the range is reset draws nothing.
    ShowEnd(true, r.zeroChecked);
    ShowEnd(false, r.hundredChecked);
}

void CDistributionViewerDlg::DrawPlot() {
    if (!m_pModel) return;
    // The moments are shown before the plot is tried, so they match the current parameters even if
    // the plot is refused.
    const ViewerMoments moments = ViewerMomentTexts(*m_pModel);
    m_strMean = QStr(moments.mean);
    m_strVariance = QStr(moments.variance);
    UpdateData(false, {IDC_MEAN, IDC_VARIANCE});
    ChartCtrl* shown = m_bDiscrete ? MassChart() : DensityChart();
    (m_bDiscrete ? DensityChart() : MassChart())->hide();
    shown->show();
    // The ends are probabilities, not x values: the extremes are exactly 0 and 1, and otherwise
    // the list's row is translated. BuildViewerPlot finds the x range from them.
    const double p0 = m_bFromZero ? 0.0 : LowerPercentileProbability(m_nLower);
    const double p1 = m_bToHundred ? 1.0 : UpperPercentileProbability(m_nUpper);
    ViewerPlot plot = BuildViewerPlot(*m_pModel, m_bDiscrete, p0, p1, m_allocate);
    switch (plot.status) {
    case ViewerPlotStatus::Ok:
        // m_plot and m_nPlotChart change only on success, and together, before the update:
        // DoDataExchange hands m_plot.chart to the control that m_nPlotChart names. The other
        // cases leave both as they were.
        m_plot = std::move(plot);
        m_nPlotChart = m_bDiscrete ? IDC_MASS_CHART : IDC_DENSITY_CHART;
        UpdateData(false, {m_nPlotChart});
        shown->Refresh();
        return;
    case ViewerPlotStatus::NotPossible:
        MessageBoxId(this, 61275_sid, MsgIcon::Information);
        return;
    case ViewerPlotStatus::TooManyBars: {
        // The message needs only the two ends of the refused range, so just those are copied.
        PlotRange refused;
        refused.low = plot.low;
        refused.high = plot.high;
        MessageBoxText(this, QStr(TooManyBarsMessage(refused)), MsgIcon::Warning);
        return;
    }
    case ViewerPlotStatus::NoMemory:
        MessageBoxId(this, 1020_sid, MsgIcon::Warning);
        return;
    }
}

void RunDistributionViewer(QWidget* parent) {
    // The dialog lives on the stack, so its model is released on return and the next opening
    // starts again from OpeningParams.
    CDistributionViewerDlg dlg(parent);
    dlg.DoModal();
}

void RegisterDistributionViewer(CKvanApp& app) {
    // The main window is asked for when the command runs, so it need not exist at registration.
    // The handler holds app by reference, so app must outlive it.
    app.SetCommandHandler(cmd::ViewDistribution, [&app] { RunDistributionViewer(app.MainFrame()); });
}

} // namespace kv
