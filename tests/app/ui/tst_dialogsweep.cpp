// Every options dialog the program registers (the data-analysis activities
// and those of the task-time and machine-breakdown elements), opened as the
// element's window opens it, and the distribution viewer, opened from its
// menu command: Cancel ends it with IDCANCEL and leaves the element as it
// was, its Help button opens its own named topic, and the dialogs' sources
// read and write their controls' values only in their data exchange.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include "app/DataAnalysisRules.h"
#include "app/ProjectElement.h"
#include "app/ui/App.h"
#include "app/ui/CommandIds.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ProgramDialogs.h"
#include "app/ui/ProjectElementDlg.h"
#include "applications/ui/DistributionViewerDlg.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "output/ui/GridCtrl.h"
#include "platform/HelpTopic.h"
#include "platform/ui/DialogKit.h"
#include "platform/ui/ScriptedUiServices.h"
#include "taskmachine/MachineRules.h"
#include "taskmachine/TaskTimeRules.h"
#include "tests/support/TaskMachineRecordKit.h"
#include "tests/support/UiTestKit.h"

using namespace kv;
namespace A = Activity;

namespace {

// The element a dialog opens on: a data-analysis element with continuous or
// discrete data and models fitted to it, or a task-time or machine-breakdown
// element with model records.  Each kind of element has its registry.
enum class Kind { Continuous, Discrete, TaskTime, Machine };
enum class Registry { DataAnalysis, TaskTime, Machine };
Registry RegistryOf(Kind k) {
    return k == Kind::TaskTime  ? Registry::TaskTime
           : k == Kind::Machine ? Registry::Machine
                                : Registry::DataAnalysis;
}
// The smallest laptop's screen, and what a window manager's frame (a title
// bar and borders) adds to a dialog on it.
constexpr QSize kSmallestScreen(1024, 768);
constexpr QSize kFrameAllowance(8, 32);

const char* const kRegistryNames[] = {"data-analysis", "task-time", "machine-breakdown"};

// What a dialog of the registries must show: its help topic, the element it
// opens on, and whether it acts as it opens (the Standard automated fitting,
// which has no Help button, and the fit of all discrete models fit at once;
// Cancel then leaves the element as the opening left it).
struct SweepRow {
    int code;
    int helpTopic;
    Kind element;
    bool actsOnOpening;
};
const SweepRow kSweep[] = {
    {A::ENTER_DATA, HelpTopic::EnterData, Kind::Continuous, false},
    {A::DATA_SUMMARY, HelpTopic::DataSummaryOptions, Kind::Continuous, false},
    {A::DATA_SUMMARY_ADVANCED, HelpTopic::DataSummaryOptions, Kind::Continuous, false},
    // Histogram, additional summaries, independence
    {A::HISTOGRAM, HelpTopic::HistogramOptions, Kind::Continuous, false},
    {A::ADDITIONAL_SUMMARIES, HelpTopic::AdditionalSummaries, Kind::Continuous, false},
    {A::ASSESS_INDEPENDENCE, HelpTopic::AssessIndependence, Kind::Continuous, false},
    {A::AUTO_FIT_LIMITS, HelpTopic::AutomatedFitting, Kind::Continuous, false},
    {A::AUTO_FIT, 0, Kind::Continuous, true},
    {A::FIT_ALL_DISCRETE, HelpTopic::FitAllDiscrete, Kind::Discrete, true},
    {A::FIT_MODEL_CLASS, HelpTopic::FitModelClass, Kind::Continuous, false},
    {A::FIT_MODEL, HelpTopic::FitContinuousModel, Kind::Continuous, false},
    {A::FIT_MODEL_DISCRETE, HelpTopic::FitDiscreteModel, Kind::Discrete, false},
    {A::VIEW_DELETE_MODELS, HelpTopic::ViewDeleteModels, Kind::Continuous, false},
    {A::MODEL_SIM_REPRESENTATION, HelpTopic::ModelSimRepOptions, Kind::Continuous, false},
    // Viewing and modifying a data set
    {A::VIEW_MODIFY_DATA, HelpTopic::ViewModifyData, Kind::Continuous, false},
    // Homogeneity tests of several data sets
    {A::HOMOGENEITY_TESTS, HelpTopic::HomogeneityTests, Kind::Continuous, false},
    // Goodness of fit, model comparisons
    {A::GOF_TESTS_ADVANCED, HelpTopic::GofTestsAdvanced, Kind::Continuous, false},
    {A::GOF_TESTS, HelpTopic::GofTests, Kind::Continuous, false},
    {A::GOF_TESTS_ADVANCED_DISCRETE, HelpTopic::GofTestsAdvancedDiscrete, Kind::Discrete, false},
    {A::GOF_TESTS_DISCRETE, HelpTopic::GofTestsDiscrete, Kind::Discrete, false},
    {A::PROBABILITY_PLOTS, HelpTopic::ProbabilityPlots, Kind::Continuous, false},
    {A::PROBABILITY_PLOTS_DISCRETE, HelpTopic::ProbabilityPlotsDiscrete, Kind::Discrete, false},
    {A::ADDITIONAL_COMPARISONS, HelpTopic::AdditionalComparisons, Kind::Continuous, false},
    {A::ADDITIONAL_COMPARISONS_DISCRETE, HelpTopic::AdditionalComparisons, Kind::Discrete, false},
    // Distribution-function comparisons, model evaluation, graphical comparisons
    {A::DF_COMPARISONS, HelpTopic::DistributionComparisons, Kind::Continuous, false},
    {A::EVALUATE_MODEL, HelpTopic::EvaluateModel, Kind::Continuous, false},
    {A::GRAPHICAL_COMPARISONS, HelpTopic::GraphicalComparisons, Kind::Continuous, false},
    {A::GRAPHICAL_COMPARISONS_DISCRETE, HelpTopic::GraphicalComparisonsDiscrete, Kind::Discrete, false},
    // Histogram comparisons
    {A::HISTOGRAM_COMPARISONS, HelpTopic::HistogramComparisons, Kind::Continuous, false},
    {A::HISTOGRAM_COMPARISONS_DISCRETE, HelpTopic::HistogramComparisonsDiscrete, Kind::Discrete, false},
    // Model characteristics
    {A::MODEL_CHARACTERISTICS_ADVANCED, HelpTopic::ModelCharacteristics, Kind::Continuous, false},
    {A::MODEL_CHARACTERISTICS, HelpTopic::ModelCharacteristics, Kind::Continuous, false},
    {A::MODEL_CHARACTERISTICS_ADVANCED_DISCRETE, HelpTopic::ModelCharacteristicsAdvancedDiscrete,
     Kind::Discrete, false},
    {A::MODEL_CHARACTERISTICS_DISCRETE, HelpTopic::ModelCharacteristicsDiscrete, Kind::Discrete, false},
    // Empirical characteristics
    {A::EMPIRICAL_CHARACTERISTICS_ADVANCED, HelpTopic::EmpiricalCharacteristicsAdvanced, Kind::Continuous,
     false},
    {A::EMPIRICAL_CHARACTERISTICS, HelpTopic::EmpiricalCharacteristics, Kind::Continuous, false},
    {A::EMPIRICAL_CHARACTERISTICS_DISCRETE, HelpTopic::EmpiricalCharacteristicsDiscrete, Kind::Discrete,
     false},
    {A::EMPIRICAL_CHARACTERISTICS_ADVANCED_DISCRETE, HelpTopic::EmpiricalCharacteristicsAdvancedDiscrete,
     Kind::Discrete, false},
    // Random samples
    {A::GENERATE_RANDOM_SAMPLE, HelpTopic::GenerateRandomSample, Kind::Continuous, false},
    // Empirical simulation representation
    {A::EMPIRICAL_SIM_REPRESENTATION_ADVANCED, HelpTopic::EmpiricalSimRepOptions, Kind::Continuous, false},
    {A::EMPIRICAL_SIM_REPRESENTATION, HelpTopic::EmpiricalSimRepOptions, Kind::Continuous, false},
    {A::EMPIRICAL_SIM_REPRESENTATION_DISCRETE, HelpTopic::EmpiricalSimRepOptionsDiscrete, Kind::Discrete,
     false},
    // Task-time models, their views, characteristics and representations
    {TaskTimeActivity::SpecifyModel, TaskTimeHelp::SpecifyDialog, Kind::TaskTime, false},
    {TaskTimeActivity::ViewDeleteModels, HelpTopic::TaskTimeViewDeleteModels, Kind::TaskTime, false},
    {TaskTimeActivity::Characteristics, HelpTopic::TaskTimeCharOptions, Kind::TaskTime, false},
    {TaskTimeActivity::SimRepresentation, HelpTopic::TaskTimeSimRepOptions, Kind::TaskTime, false},
    // Machine-breakdown models, their views, the time-frame report,
    // characteristics and representations
    {MachineActivity::SpecifyModels, MachineHelp::SpecifyDialog, Kind::Machine, false},
    {MachineActivity::ViewDeleteModels, HelpTopic::MachineViewDeleteModels, Kind::Machine, false},
    {MachineActivity::TimeFrameReport, HelpTopic::TimeFrameReportOptions, Kind::Machine, false},
    {MachineActivity::Characteristics, HelpTopic::MachineCharOptions, Kind::Machine, false},
    {MachineActivity::SimRepresentation, HelpTopic::MachineSimRepOptions, Kind::Machine, false},
};

std::vector<double> Real() {
    std::vector<double> x;
    for (int i = 1; i <= 40; ++i)
        x.push_back(0.37 * i + 0.011 * i * i);
    return x;
}
std::vector<double> Counts() {
    std::vector<double> x;
    for (int i = 0; i < 40; ++i)
        x.push_back(static_cast<double>((i * 7) % 9));
    return x;
}

// The element a row's dialog opens on, its models or records in place,
// unmodified.
std::unique_ptr<CProjectElement> ElementFor(Kind kind) {
    switch (kind) {
    case Kind::Continuous:
    case Kind::Discrete: {
        const bool discrete = kind == Kind::Discrete;
        std::unique_ptr<CDataFullElement> e = uitest::DataElement(discrete ? Counts() : Real(), !discrete);
        if (discrete)
            uitest::AddRankedModels(*e, {FamilyCode::Poisson, FamilyCode::Geometric});
        else
            uitest::AddRankedModels(*e, {FamilyCode::Normal, FamilyCode::Lognormal, FamilyCode::Gamma});
        e->m_bModified = 0;
        return e;
    }
    case Kind::TaskTime: {
        auto e = std::make_unique<CActivityElement>();
        AddModel(*e, testkit::kTaskTimeWeibull);
        AddModel(*e, testkit::kTaskTimeLognormal);
        AddModel(*e, testkit::kTaskTimeTriangular);
        e->m_nSelectedModel = 1;
        e->m_bModified = 0;
        return e;
    }
    case Kind::Machine: {
        auto e = std::make_unique<CMachineElement>();
        AddModel(*e, testkit::MachineRecord());
        AddModel(*e, testkit::MachineRecord(0, 1, 5));
        e->m_nSelectedModel = 0;
        e->m_bModified = 0;
        return e;
    }
    }
    return nullptr;
}

// What Cancel must leave as it was: the data, the models or records (the
// same objects, and the records' values), the selection and the comparison
// list, a machine element's time unit and frame, and whether the element is
// marked modified.
struct Snapshot {
    int count = 0;
    std::vector<double> values;
    int continuous = 0;
    std::vector<const void*> models;
    int selected = 0;
    std::vector<int> comparisons;
    int modified = 0;
    bool operator==(const Snapshot&) const = default;
};
void AddRecord(Snapshot& s, const TaskTimeModelValues& r) {
    s.models.push_back(&r);
    s.values.insert(s.values.end(), {double(r.m_nType), r.m_minimum, r.m_mostLikely, r.m_percentileValue,
                                     r.m_percentileProb, r.m_scale, r.m_shape});
}
void AddRecord(Snapshot& s, const MachineModelValues& r) {
    s.models.push_back(&r);
    s.values.insert(s.values.end(),
                    {double(r.m_bBlockingStarving), double(r.m_nTimeUnit), double(r.m_nTimeFrame),
                     double(r.m_nInputKind), r.m_efficiency, r.m_meanDowntime, r.m_meanDowns, r.m_meanParts,
                     r.m_meanPartTime, r.m_meanBusyTime, r.m_minBusyTime, r.m_minDowntime});
}
Snapshot Take(const CProjectElement& element) {
    Snapshot s;
    s.modified = element.m_bModified;
    if (const auto* e = dynamic_cast<const CDataFullElement*>(&element)) {
        if (const uCSample* x = e->m_pSample.get()) {
            s.count = x->m_nCount;
            s.values.assign(x->m_pValues, x->m_pValues + x->m_nCount);
            s.continuous = x->m_bContinuous;
        }
        for (const auto& m : e->m_children)
            s.models.push_back(m.get());
        s.selected = e->m_nSelectedModel;
        s.comparisons = e->m_comparisonList;
    } else if (const auto* t = dynamic_cast<const CActivityElement*>(&element)) {
        for (const auto& r : t->m_children)
            AddRecord(s, *r);
        s.selected = t->m_nSelectedModel;
    } else if (const auto* m = dynamic_cast<const CMachineElement*>(&element)) {
        s.values = {double(m->m_nTimeUnit), double(m->m_nTimeFrame)};
        for (const auto& r : m->m_children)
            AddRecord(s, *r);
        s.selected = m->m_nSelectedModel;
    }
    return s;
}

// The codes registered without a row of the sweep, and the rows whose
// code is not registered, as a message; empty when they are the same.
QString Unswept(Registry registry, const std::vector<int>& registered) {
    std::set<int> rows;
    for (const SweepRow& row : kSweep)
        if (RegistryOf(row.element) == registry) rows.insert(row.code);
    const std::set<int> codes(registered.begin(), registered.end());
    QStringList missing, stale;
    for (int code : codes)
        if (!rows.count(code)) missing << QString::number(code);
    for (int code : rows)
        if (!codes.count(code)) stale << QString::number(code);
    QStringList said;
    if (!missing.isEmpty()) said << QStringLiteral("no row for ") + missing.join(u',');
    if (!stale.isEmpty()) said << QStringLiteral("no dialog for ") + stale.join(u',');
    if (said.isEmpty()) return {};
    return QLatin1String(kRegistryNames[int(registry)]) + QStringLiteral(" registry: ") +
           said.join(QStringLiteral("; "));
}

// The body of each function (or class) of a source file, by its name.  A
// namespace's braces enclose no body: what stands inside one is at the top.
struct FunctionText {
    QString name;
    QString body;
};
std::vector<FunctionText> Functions(const QString& source) {
    static const QRegularExpression head(
        QStringLiteral(R"(^(?:(?:class|struct)\s+(\w+)\b[^;]*$|[A-Za-z].*?\b(?:\w+::)?(~?\w+)\s*\())"));
    static const QRegularExpression space(QStringLiteral(R"(^\s*(inline\s+)?namespace\b[^;]*\{)"));
    std::vector<FunctionText> out;
    std::vector<bool> braces; // open braces, true where a namespace opened it
    for (const QString& line : source.split(QLatin1Char('\n'))) {
        const bool top = std::count(braces.begin(), braces.end(), false) == 0;
        if (top) {
            const auto m = head.match(line);
            if (m.hasMatch())
                out.push_back({m.captured(1).isEmpty() ? m.captured(2) : m.captured(1), QString()});
        }
        if (!out.empty() && (!top || line.contains(QLatin1Char('{')))) out.back().body += line + u'\n';
        bool opensNamespace = space.match(line).hasMatch();
        for (const QChar c : line) {
            if (c == u'{') {
                braces.push_back(opensNamespace);
                opensNamespace = false;
            } else if (c == u'}' && !braces.empty()) {
                braces.pop_back();
            }
        }
    }
    return out;
}

// A read of a control's value: standard controls, and grid cells (a cell's
// text, not SetCellText; the active cell's; the values a histogram grid
// keeps behind its cells, its Grid()).
const QRegularExpression& ControlRead() {
    static const QRegularExpression read(QStringLiteral(
        R"((isChecked|currentIndex|currentText|currentRow|selectedItems|toPlainText|isSelected)\s*\(\s*\)|->text\s*\(\s*\)|->value\s*\(\s*\))"
        R"(|(?<!\w)(CellText|ActiveText)\s*\(|->Grid\s*\(\s*\))"));
    return read;
}

// A write of a control's value: checking boxes and radios, choosing a
// combo's or a list's item, the text of an edit or of a label, a spin box's
// or a bar's value, a grid cell's text (not its caption, SetCellCaption), a
// value row's three cells, a whole report table shown in a grid and a
// chart's data handed to a chart control.
const QRegularExpression& ControlWrite() {
    static const QRegularExpression write(QStringLiteral(
        R"((setChecked|setCurrentIndex|setCurrentText|setCurrentRow|setPlainText|CheckOnly|CheckRadioButton|ShowValueParts)\s*\()"
        R"(|->setText\s*\(|->setValue\s*\(|->SetData\s*\(|(?<!\w)(SetCellText|ShowReportTable)\s*\()"));
    return write;
}

// The keys a user types with Alt in dlg (its buttons', its labels' with a
// buddy, its group boxes' and its tabs' underlined letters) given to more
// than one of the controls it shows, each with the texts that give it.
QStringList TwiceGivenMnemonics(const QWidget* dlg) {
    std::map<QChar, QStringList> given;
    const auto add = [&](const QString& text) {
        for (qsizetype i = 0; i + 1 < text.size(); ++i) {
            if (text[i] != u'&') continue;
            if (text[i + 1] != u'&') given[text[i + 1].toLower()] << text;
            ++i;
        }
    };
    for (const QWidget* w : dlg->findChildren<QWidget*>()) {
        if (w->window() != dlg || !w->isVisibleTo(dlg)) continue;
        if (const auto* b = qobject_cast<const QAbstractButton*>(w))
            add(b->text());
        else if (const auto* l = qobject_cast<const QLabel*>(w); l && l->buddy())
            add(l->text());
        else if (const auto* g = qobject_cast<const QGroupBox*>(w))
            add(g->title());
        else if (const auto* t = qobject_cast<const QTabBar*>(w))
            for (int i = 0; i < t->count(); ++i)
                add(t->tabText(i));
    }
    QStringList twice;
    for (const auto& [key, texts] : given)
        if (texts.size() > 1)
            twice << QStringLiteral("Alt+%1: %2").arg(key, texts.join(QStringLiteral(", ")));
    return twice;
}

class TestDialogSweep : public QObject {
    Q_OBJECT
private slots:
    // The sweep's rows are the program's registrations, every one: a dialog
    // registered later needs its row here, and a row whose dialog is gone goes.
    void theSweepListsEveryRegisteredDialog() {
        ActivityRegistry dataAnalysis;
        TaskTimeDialogRegistry taskTime;
        MachineDialogRegistry machine;
        RegisterProgramDialogs(dataAnalysis, taskTime, machine);
        QVERIFY(!dataAnalysis.Codes().empty() && !taskTime.Codes().empty() && !machine.Codes().empty());
        for (const QString& unswept :
             {Unswept(Registry::DataAnalysis, dataAnalysis.Codes()),
              Unswept(Registry::TaskTime, taskTime.Codes()), Unswept(Registry::Machine, machine.Codes())})
            QVERIFY2(unswept.isEmpty(), qPrintable(unswept));
        // A code listed twice for one registry would be swept twice, on what
        // may be the wrong element.
        std::set<std::pair<Registry, int>> rows;
        for (const SweepRow& row : kSweep)
            QVERIFY2(rows.insert({RegistryOf(row.element), row.code}).second,
                     qPrintable(QString::number(row.code)));
    }

    void everyRegisteredDialogCancelsCleanlyWithItsHelpTopic() {
        ActivityRegistry dataAnalysis;
        TaskTimeDialogRegistry taskTime;
        MachineDialogRegistry machine;
        RegisterProgramDialogs(dataAnalysis, taskTime, machine);

        for (const SweepRow& row : kSweep) {
            const QString what = QLatin1String(kRegistryNames[int(RegistryOf(row.element))]) + u' ' +
                                 QString::number(row.code);
            const std::unique_ptr<CProjectElement> e = ElementFor(row.element);
            Snapshot before = Take(*e);

            ScriptedUiServices ui;
            int topic = -1;
            bool opened = false;
            ui.QueueModal([&](QDialog* d) {
                opened = true;
                if (row.actsOnOpening) before = Take(*e);
                auto* dlg = qobject_cast<CDialog*>(d);
                if (!dlg) return -1;
                topic = dlg->HelpTopic();
                if (dlg->GetDlgItem(IDHELP)) {
                    dlg->SendDlgCommand(IDHELP);
                    if (ui.HelpTopics() != std::vector<int>{topic}) return -2;
                }
                dlg->SendDlgCommand(IDCANCEL);
                return dlg->result();
            });
            bool ran = false;
            int result = 0;
            switch (RegistryOf(row.element)) {
            case Registry::DataAnalysis: {
                ActivityOutcome outcome;
                ran =
                    dataAnalysis.Run(row.code, {static_cast<CDataFullElement*>(e.get()), nullptr}, &outcome);
                result = outcome.result;
                break;
            }
            case Registry::TaskTime:
                ran = taskTime.Run(row.code, {static_cast<CActivityElement*>(e.get()), nullptr}, &result);
                break;
            case Registry::Machine:
                ran = machine.Run(row.code, {static_cast<CMachineElement*>(e.get()), nullptr}, &result);
                break;
            }
            QVERIFY2(ran, qPrintable(what));
            QVERIFY2(opened, qPrintable(what));
            QVERIFY2(result == IDCANCEL,
                     qPrintable(what + QStringLiteral(" gave ") + QString::number(result)));
            if (opened) QCOMPARE(topic, row.helpTopic);
            QVERIFY2(Take(*e) == before, qPrintable(what + QStringLiteral(" changed the element")));
            if (!row.actsOnOpening)
                QVERIFY2(ui.MessageTexts().isEmpty(), qPrintable(what + QStringLiteral(" said something")));
            QCoreApplication::processEvents();
        }
    }

    // Every number cell of every registered dialog's grids given the widest
    // values a double shows (a negative number of 17 digits, 1e-300 and
    // 1e301, each in the cell's own form: one cell, or mantissa, marker and
    // exponent), written as the dialogs' data exchange writes a value:
    // the text, then the column fitted to it.  Each text is whole, measured
    // with the grid's font against its column, and the grid stays inside its
    // dialog.  And no dialog asks for more than a 1024 x 768 screen holds,
    // frame included: a larger one would be squeezed or cut there.
    void everyDialogGridHoldsFarValuesShownDigits() {
        ActivityRegistry dataAnalysis;
        TaskTimeDialogRegistry taskTime;
        MachineDialogRegistry machine;
        RegisterProgramDialogs(dataAnalysis, taskTime, machine);
        static const QRegularExpression number(QStringLiteral(R"(^\s*-?[0-9][0-9,]*(\.[0-9]*)?\s*$)"));
        static const QRegularExpression exponent(QStringLiteral(R"(^\s*-?[0-9]+\s*$)"));
        QStringList faults, large;
        int cells = 0;
        for (const SweepRow& row : kSweep) {
            const QString what = QLatin1String(kRegistryNames[int(RegistryOf(row.element))]) + u' ' +
                                 QString::number(row.code);
            const std::unique_ptr<CProjectElement> e = ElementFor(row.element);
            ScriptedUiServices ui;
            ui.QueueModal([&](QDialog* d) {
                d->show();
                QApplication::processEvents();
                for (GridCtrl* grid : d->findChildren<GridCtrl*>()) {
                    // The dialog's own grids (a result window it opens is a table's).
                    if (!grid->isVisible() || grid->window() != d) continue;
                    // The number cells as the dialog opened: a value alone, or
                    // the mantissa of one written in three cells.
                    std::vector<std::tuple<int, int, bool>> found;
                    for (int r = 1; r <= grid->Rows(); ++r)
                        for (int c = 1; c <= grid->Cols(); ++c) {
                            if (grid->RowHidden(r) || grid->ColHidden(c) || grid->IsCellButton(r, c) ||
                                grid->SpanAnchor(r, c) != std::pair{r, c} ||
                                !number.match(grid->CellText(r, c)).hasMatch())
                                continue;
                            const bool three = c + 2 <= grid->Cols() &&
                                               grid->CellText(r, c + 1).trimmed() == QStringLiteral("e") &&
                                               exponent.match(grid->CellText(r, c + 2)).hasMatch();
                            found.emplace_back(r, c, three);
                            if (three) c += 2;
                        }
                    // The texts of the widest values, in three cells.
                    const char* const texts[][3] = {{"-1,234,567.8901234567", "", ""},
                                                    {"-1.2345678901234567", "e", "-300"},
                                                    {"1.2345678901234567", "e", "301"}};
                    for (const auto& parts : texts) {
                        const QString v = QString::fromLatin1(parts[0]) + QString::fromLatin1(parts[1]) +
                                          QString::fromLatin1(parts[2]);
                        for (const auto& [r, c, three] : found) {
                            const int n = three ? 3 : 1;
                            for (int i = 0; i < n; ++i) {
                                grid->SetCellText(r, c + i, three ? QString::fromLatin1(parts[i]) : v);
                                grid->FitColToText(r, c + i);
                            }
                            ++cells;
                        }
                        QApplication::processEvents();
                        for (const QString& cut : uitest::CutCellTexts(*grid))
                            faults << QStringLiteral("%1 %2 (%3): %4")
                                          .arg(what, grid->objectName())
                                          .arg(v)
                                          .arg(cut);
                        const QRect inside = QRect(grid->mapTo(d, QPoint(0, 0)), grid->size());
                        if (!found.empty() && !d->rect().contains(inside))
                            faults << QStringLiteral(
                                          "%1 (%2): its grid reaches %3, %4 beyond the dialog's %5 x %6")
                                          .arg(what)
                                          .arg(v)
                                          .arg(inside.right())
                                          .arg(inside.bottom())
                                          .arg(d->width())
                                          .arg(d->height());
                    }
                }
                // Whole inside the free area of the smallest laptop's screen,
                // with the frame a window manager puts around it.
                const QSize hint = d->sizeHint().expandedTo(d->minimumSizeHint()) + kFrameAllowance;
                if (hint.width() > kSmallestScreen.width() || hint.height() > kSmallestScreen.height())
                    large << QStringLiteral("%1 (%2): %3 x %4 with its frame")
                                 .arg(what, d->windowTitle())
                                 .arg(hint.width())
                                 .arg(hint.height());
                return int(IDCANCEL);
            });
            switch (RegistryOf(row.element)) {
            case Registry::DataAnalysis: {
                ActivityOutcome outcome;
                (void)dataAnalysis.Run(row.code, {static_cast<CDataFullElement*>(e.get()), nullptr},
                                       &outcome);
                break;
            }
            case Registry::TaskTime: {
                int result = 0;
                (void)taskTime.Run(row.code, {static_cast<CActivityElement*>(e.get()), nullptr}, &result);
                break;
            }
            case Registry::Machine: {
                int result = 0;
                (void)machine.Run(row.code, {static_cast<CMachineElement*>(e.get()), nullptr}, &result);
                break;
            }
            }
            QCoreApplication::processEvents();
        }
        QVERIFY(cells > 0);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        QVERIFY2(large.isEmpty(), qPrintable(QStringLiteral("larger than a 1024 x 768 screen with the widest "
                                                            "values (RoadEleven):\n") +
                                             large.join(u'\n')));
    }

    // Every dialog of the registries, and the project-element dialog the
    // project window opens: each Alt key given to one of its controls only.
    void eachMnemonicOncePerDialogRoadTen() {
        ActivityRegistry dataAnalysis;
        TaskTimeDialogRegistry taskTime;
        MachineDialogRegistry machine;
        RegisterProgramDialogs(dataAnalysis, taskTime, machine);
        QStringList faults;
        int looked = 0;
        for (const SweepRow& row : kSweep) {
            const QString what = QLatin1String(kRegistryNames[int(RegistryOf(row.element))]) + u' ' +
                                 QString::number(row.code);
            const std::unique_ptr<CProjectElement> e = ElementFor(row.element);
            ScriptedUiServices ui;
            ui.QueueModal([&](QDialog* d) {
                ++looked;
                for (const QString& twice : TwiceGivenMnemonics(d))
                    faults << what + QStringLiteral(" (") + d->windowTitle() + QStringLiteral("): ") + twice;
                return int(IDCANCEL);
            });
            int result = 0;
            ActivityOutcome outcome;
            switch (RegistryOf(row.element)) {
            case Registry::DataAnalysis:
                dataAnalysis.Run(row.code, {static_cast<CDataFullElement*>(e.get()), nullptr}, &outcome);
                break;
            case Registry::TaskTime:
                taskTime.Run(row.code, {static_cast<CActivityElement*>(e.get()), nullptr}, &result);
                break;
            case Registry::Machine:
                machine.Run(row.code, {static_cast<CMachineElement*>(e.get()), nullptr}, &result);
                break;
            }
            QCoreApplication::processEvents();
        }
        QCOMPARE(looked, int(std::size(kSweep)));
        // The project-element dialog, for a new element and for one of each kind.
        for (const auto& [dataAnalysis2, taskTime2] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{0, 0}}) {
            CProjectElementDlg dlg;
            dlg.m_bNewElement = 1;
            dlg.m_bDataAnalysis = dataAnalysis2;
            dlg.m_bTaskTime = taskTime2;
            dlg.m_bMachine = !dataAnalysis2 && !taskTime2;
            ScriptedUiServices ui;
            ui.QueueModal([&](QDialog* d) {
                for (const QString& twice : TwiceGivenMnemonics(d))
                    faults << QStringLiteral("project element: ") + twice;
                return int(IDCANCEL);
            });
            dlg.DoModal();
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The distribution viewer belongs to no element: the program registers it
    // as the handler of its menu command, which opens it with no project.
    void theDistributionViewerCancelsFromItsCommandWithItsHelpTopic() {
        QTemporaryDir dir;
        QVERIFY(uitest::UseEmptyProfile(dir));
        CKvanApp* app = CKvanApp::Instance();
        RegisterDistributionViewer(*app);
        QVERIFY(app->InitInstance());
        ScriptedUiServices ui;
        int topic = -1;
        int result = 0;
        ui.QueueModal([&](QDialog* d) {
            auto* dlg = qobject_cast<CDialog*>(d);
            if (!dlg) return -1;
            topic = dlg->HelpTopic();
            dlg->SendDlgCommand(IDHELP);
            dlg->SendDlgCommand(IDCANCEL);
            result = dlg->result();
            return result;
        });
        const bool sent = app->MainFrame()->SendCommand(cmd::ViewDistribution);
        const std::vector<int> helped = ui.HelpTopics();
        const QStringList said = ui.MessageTexts();
        const std::size_t unanswered = ui.PendingAnswers();
        app->ExitInstance();
        QVERIFY(sent);
        QCOMPARE(unanswered, std::size_t(0));
        QCOMPARE(result, int(IDCANCEL));
        QCOMPARE(topic, HelpTopic::DistributionViewer);
        QCOMPARE(helped, std::vector<int>{HelpTopic::DistributionViewer});
        QCOMPARE(said, QStringList());
    }

    // The dialogs' controls hold no values of their own: a value moves
    // between a member and its control only in DoDataExchange, both ways.  A
    // read or a write of a control's value anywhere else in the windows'
    // sources is listed here with its reason.
    void controlValuesMoveOnlyInDataExchange() {
        // Reads: shared helpers that answer a list's change at once, and the
        // windows that are not dialogs (the element forms, the grid control itself).
        const std::set<QString> reads = {
            // The package list of every representation dialog answers its change at once.
            QStringLiteral("SoftwareCombo.cpp:GetSelectedSoftware"),
            // The element forms are windows, not dialogs: they have no OK to
            // exchange on; their tab bars follow the page shown, and a model
            // combo takes effect when chosen.
            QStringLiteral("DataFullForm.cpp:ShowPage"),
            QStringLiteral("DataFullForm.cpp:OnSelectModel"),
            // The form's least width measures its labels' texts, and the
            // scroll area brings the control the user tabbed to into view from
            // where its scroll bar stands: sizes and positions, no values.
            QStringLiteral("DataFullForm.cpp:WholeAt"),
            QStringLiteral("ScrollingContent.cpp:FollowFocus"),
            QStringLiteral("ModelElementWindow.cpp:ApplyPage"),
            // A table window measures the texts of the rows coming into view
            // to let a long line run over the cells beside it: a layout.
            QStringLiteral("TableDlg.cpp:ShowTextOverflow"),
            // The document lists the models a form's list box has selected.
            QStringLiteral("DataFullDoc.cpp:GetListIndices"),
            // The model list box reports its own selection (to the exchange).
            QStringLiteral("DialogBuilder.cpp:SelectedNumbers"),
            // Not dialogs: the help window searches as its search box is
            // used, the main frame compares its actions with the command
            // state before it updates them, the desktop gives the clipboard's text.
            QStringLiteral("HelpViewer.cpp:CHelpViewer"),
            QStringLiteral("MDIFrameWnd.cpp:ApplyState"),
            QStringLiteral("UiServices.cpp:DesktopUiServices"),
            // A value row's button starts the value entry from the label and
            // the texts the row shows; the value comes back from the entry
            // into the dialog's member, and the row shows it.
            QStringLiteral("ValueGrid.cpp:EnterGridValue"),
            QStringLiteral("HistogramGridCtrl.cpp:EditRow"),
            QStringLiteral("FitModelClassDlg.cpp:OnGridButton"),
            QStringLiteral("GoodnessOfFitDlgs.cpp:OnEditIntervals"),
            QStringLiteral("ModelParametersDlg.cpp:OnParameterGridButton"),
            // The data editor shows the chosen data row in its value box,
            // which the exchange then reads.
            QStringLiteral("DataEditorDlg.cpp:ShowRowValue"),
        };
        // Writes: the windows that are not dialogs, the controls that show
        // what they keep themselves, and the output-only result windows.
        const std::set<QString> writes = {
            // Not dialogs: the element forms and the project form show their
            // element as it changes (pages, model lists, texts, the elements'
            // rows); the main frame and the element windows their titles and
            // status panes; the menus' precision marks follow the setting; the
            // frame's actions and window list their command state; the help
            // window its search; the desktop fills the clipboard.
            QStringLiteral("DataFullForm.cpp:ShowPage"),
            QStringLiteral("DataFullForm.cpp:OnTabClick"),
            QStringLiteral("DataFullForm.cpp:UpdateDataStatus"),
            QStringLiteral("DataFullForm.cpp:UpdateModels"),
            QStringLiteral("DataFullForm.cpp:UpdateEvaluation"),
            QStringLiteral("DataFullForm.cpp:ShowSelection"),
            QStringLiteral("DataFullForm.cpp:OnMode"),
            QStringLiteral("ProjectForm.cpp:ShowElementRow"),
            QStringLiteral("ElementWindow.cpp:SetTitle"),
            QStringLiteral("MainFrame.cpp:CMainFrame"),
            QStringLiteral("MainFrame.cpp:SetPaneText"),
            QStringLiteral("App.cpp:SetHighPrecisionChecked"),
            QStringLiteral("MDIFrameWnd.cpp:ApplyState"),
            QStringLiteral("MDIFrameWnd.cpp:UpdateWindowList"),
            QStringLiteral("HelpViewer.cpp:ShowSearch"),
            // The task-time and machine element windows are forms too: their
            // lists and model combo follow the element's models, their page
            // stack and tab bar the page shown.
            QStringLiteral("ModelElementWindow.cpp:RebuildLists"),
            QStringLiteral("ModelElementWindow.cpp:ReselectModel"),
            QStringLiteral("ModelElementWindow.cpp:ApplyPage"),
            // The homogeneity options show the option group of the task
            // chosen: a page of a stack, no value.
            QStringLiteral("HomogeneityTestsDlg.cpp:ShowState"),
            QStringLiteral("UiServices.cpp:DesktopUiServices"),
            // The model list box selects what the exchange gives it.
            QStringLiteral("DialogBuilder.cpp:SelectNumbers"),
            // The value rows of the shared value grid: the writers themselves,
            // and the value entry that shows the accepted texts in its row (the
            // value goes into the dialog's member).
            QStringLiteral("ValueGrid.cpp:ShowValueParts"),
            QStringLiteral("ValueGrid.cpp:EnterGridValue"),
            // The histogram grid keeps its first end point, width and count
            // itself and shows them (and the last end point they give).
            QStringLiteral("HistogramGridCtrl.cpp:ShowValue"),
            QStringLiteral("HistogramGridCtrl.cpp:SetGrid"),
            QStringLiteral("HistogramGridCtrl.cpp:EditRow"),
            // The histogram plot's scroll bar steps the intervals: it is put
            // back in the middle after every step, a position that is no value.
            QStringLiteral("ChartDlg.cpp:OnInitDialog"),
            QStringLiteral("ChartDlg.cpp:OnHScroll"),
            // The preference editor's note says which set it created; the
            // scroll area moves its bars to the control tabbed to. Neither is
            // a value the user enters.
            QStringLiteral("PreferenceSetDlgs.cpp:OnNameEditDone"),
            QStringLiteral("ScrollingContent.cpp:FollowFocus"),
            // The batch results' line above the table says where a cancelled
            // run stopped: no value the user enters.
            QStringLiteral("BatchViewResultsDlg.cpp:SetNote"),
        };
        // Whole files where moving values in and out of controls is the
        // point: the exchange itself, and the grid control (its editor, its
        // current cell, its cells measured, copied and printed).
        const std::set<QString> kit = {QStringLiteral("DataExchange.cpp"), QStringLiteral("GridCtrl.cpp")};

        struct Scan {
            const QRegularExpression& pattern;
            const std::set<QString>& allowed;
            const char* what;
            QStringList found;
            std::set<QString> excused;
        };
        Scan scans[] = {{ControlRead(), reads, "read", {}, {}}, {ControlWrite(), writes, "write", {}, {}}};
        int files = 0;
        for (const char* folder : {"datatools/ui", "fitting/ui", "simrep/ui", "batch/ui", "output/ui",
                                   "app/ui", "taskmachine/ui", "applications/ui", "platform/ui"}) {
            QDirIterator it(QStringLiteral(KV_SOURCE_DIR "/") + QLatin1String(folder),
                            {QStringLiteral("*.cpp")});
            while (it.hasNext()) {
                QFile f(it.next());
                QVERIFY(f.open(QIODevice::ReadOnly));
                ++files;
                const QString name = QFileInfo(f.fileName()).fileName();
                if (kit.count(name)) continue;
                for (const FunctionText& fn : Functions(QString::fromUtf8(f.readAll()))) {
                    if (fn.name == QLatin1String("DoDataExchange")) continue;
                    const QString where = name + u':' + fn.name;
                    for (Scan& scan : scans) {
                        if (!fn.body.contains(scan.pattern)) continue;
                        if (scan.allowed.count(where))
                            scan.excused.insert(where);
                        else
                            scan.found << where;
                    }
                }
            }
        }
        QVERIFY(files >= 50);
        for (const Scan& scan : scans) {
            QVERIFY2(scan.found.isEmpty(), qPrintable(QLatin1String(scan.what) + QStringLiteral("s: ") +
                                                      scan.found.join(QStringLiteral(", "))));
            // An exception that no longer reads (or writes) is struck from its list.
            for (const QString& a : scan.allowed)
                QVERIFY2(scan.excused.count(a),
                         qPrintable(a + QStringLiteral(" does not ") + QLatin1String(scan.what) +
                                    QStringLiteral(" now")));
        }
    }

    // What the scan takes for a read, what for a write, and what is neither:
    // building and dressing cells, captions, enabling, the exchange's own calls.
    void theScanTellsReadsAndWritesFromTheRest_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("read");
        QTest::addColumn<bool>("write");
        QTest::newRow("check box") << "if (Box(1)->isChecked()) Go();" << true << false;
        QTest::newRow("cell text") << "const QString t = m_grid->CellText(2, 3);" << true << false;
        QTest::newRow("own cell text") << "return CellText(row, 1);" << true << false;
        QTest::newRow("active cell") << "x = g.ActiveText ();" << true << false;
        QTest::newRow("histogram values") << "const HistogramGrid g = m_grid->Grid();" << true << false;
        QTest::newRow("edit text") << "const QString s = m_edit->text();" << true << false;
        QTest::newRow("cell written") << "m_grid->SetCellText(2, 3, t);" << false << true;
        QTest::newRow("own cell written") << "SetCellText(row, 1, t);" << false << true;
        QTest::newRow("values shown") << "ShowValueParts(*m_grid, 2, 3, x);" << false << true;
        QTest::newRow("report shown") << "m_grid->ShowReportTable(m_table);" << false << true;
        QTest::newRow("chart shown") << "m_chart->SetData(std::move(chart));" << false << true;
        QTest::newRow("box checked") << "Box(1)->setChecked(true);" << false << true;
        QTest::newRow("radio checked") << "CheckRadioButton(IDC_A, IDC_C, IDC_B);" << false << true;
        QTest::newRow("radio helper") << "CheckOnly(IDC_B);" << false << true;
        QTest::newRow("combo chosen") << "m_combo->setCurrentIndex(2);" << false << true;
        QTest::newRow("list row chosen") << "m_list->setCurrentRow (0);" << false << true;
        QTest::newRow("combo text") << "m_combo->setCurrentText(t);" << false << true;
        QTest::newRow("label text") << "m_count->setText(t);" << false << true;
        QTest::newRow("report text") << "m_text->setPlainText(t);" << false << true;
        QTest::newRow("spin value") << "m_spin->setValue(3);" << false << true;
        QTest::newRow("caption") << "m_grid->SetCellCaption(1, 2, t);" << false << false;
        QTest::newRow("cell colour") << "m_grid->SetCellTextColor(2, 3, c);" << false << false;
        QTest::newRow("grid lines") << "m_grid->GridLines(false);" << false << false;
        QTest::newRow("enabling") << "Box(1)->setEnabled(false);" << false << false;
        QTest::newRow("items") << "m_combo->addItem(t);" << false << false;
        QTest::newRow("exchange") << "dx.Check(IDC_B, m_bOn);" << false << false;
        QTest::newRow("shown by the exchange") << "dx.ShowGridText(IDC_GRID, 2, 3, t);" << false << false;
        QTest::newRow("report shown by the exchange")
            << "dx.ShowReport(IDC_GRID, m_table);" << false << false;
    }
    void theScanTellsReadsAndWritesFromTheRest() {
        QFETCH(QString, line);
        QFETCH(bool, read);
        QFETCH(bool, write);
        QCOMPARE(line.contains(ControlRead()), read);
        QCOMPARE(line.contains(ControlWrite()), write);
    }

    // The scan finds a read where it stands, inside namespaces, in free
    // functions and in classes of the file, and passes the exchange.
    void theScanSeesReadsOutsideTheExchange() {
        const QString source = QStringLiteral("namespace kv {\n"
                                              "namespace {\n"
                                              "bool Ticked(QCheckBox* b) {\n"
                                              "    return b->isChecked();\n"
                                              "}\n"
                                              "class Helper : public QObject {\n"
                                              "    int Row() const { return m_list->currentRow(); }\n"
                                              "};\n"
                                              "} // namespace\n"
                                              "void CX::DoDataExchange(CDataExchange& dx) {\n"
                                              "    dx.Check(1, m_b);\n"
                                              "}\n"
                                              "void CX::OnApply() {\n"
                                              "    if (Box(1)->isChecked()) Go();\n"
                                              "}\n"
                                              "} // namespace kv\n");
        const auto fns = Functions(source);
        QCOMPARE(fns.size(), size_t(4));
        QCOMPARE(fns[0].name, QStringLiteral("Ticked"));
        QVERIFY(fns[0].body.contains(QStringLiteral("isChecked()")));
        QCOMPARE(fns[1].name, QStringLiteral("Helper"));
        QVERIFY(fns[1].body.contains(QStringLiteral("currentRow()")));
        QCOMPARE(fns[2].name, QStringLiteral("DoDataExchange"));
        QVERIFY(!fns[2].body.contains(QStringLiteral("isChecked()")));
        QCOMPARE(fns[3].name, QStringLiteral("OnApply"));
        QVERIFY(fns[3].body.contains(QStringLiteral("isChecked()")));
    }
};

} // namespace

int main(int argc, char** argv) {
    CKvanApp app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    TestDialogSweep t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_dialogsweep.moc"
