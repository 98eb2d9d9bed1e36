#pragma once
// uCSimulation: one representation of a model in the syntax of one simulation
// package.  A check operation (Represent, RepresentEmpirical or
// RepresentBreakdown, each refusing unusable values first, then the
// package's RepresentModel, BuildEmpirical or BuildBreakdown) takes the model, fills the templates and the
// parameter values and answers a result code (RepResults.h); on 0 the caller writes the representation into a
// table window (WriteToTable, WriteEmpiricalTable, WriteBreakdownTable) or appends it to the batch results
// grid (WriteToGrid). A package class (uCS_ + the package) overrides the seven operations and picks the
// standard writers below; this base refuses everything with NotAvailable and writes nothing.
//
// Layout of a table: a title row framed by two spacer rows, then labelled
// blocks, each a label row in column 2 and its text rows in column 3 inside a
// box (FrameRowBlock).  One object serves one representation; writing it twice
// gives the same table.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "simrep/RepModelView.h"
#include "simrep/RepResults.h"
#include "simrep/RepSinks.h"
#include "simrep/RepTemplates.h"

namespace kv {

// Bits of WriteEmpiricalPoints' flags.
namespace PointFlag {
inline constexpr int Percent = 1;          // probabilities x 100
inline constexpr int PointProbability = 2; // each point's own probability, not the cumulative one
inline constexpr int MoreDecimals = 4;
inline constexpr int ProbabilityFirst = 8;
} // namespace PointFlag

// The row heights of the table layout, in the grid's units.
namespace RepRowHeight {
inline constexpr double Tall = 11.0;
inline constexpr double Spacer = 8.25;
inline constexpr double Title = 5.5;
inline constexpr double Thin = 2.75;
} // namespace RepRowHeight

class uCSimulation {
public:
    uCSimulation() = default;
    virtual ~uCSimulation() = default;
    uCSimulation(const uCSimulation&) = delete;
    uCSimulation& operator=(const uCSimulation&) = delete;

    // The class name ("uCS_Arena"); stands in for the runtime class.
    virtual const char* ClassName() const { return "uCSimulation"; }
    // False for a package whose class is not built yet (it answers like the base).
    virtual bool IsAvailable() const { return true; }

    // ---- the operations every package class overrides
    // The number and the package name (text 10600 + number for the packages
    // the list offers, 0 to 18; empty for every other number).
    virtual void SetSoftware(int number);
    virtual int RepresentModel(const RepModelView& model);
    // What every caller uses: RefuseUnusableModel (RepKit.h) for a package
    // whose class is built, then the package's RepresentModel.
    int Represent(const RepModelView& model);
    virtual void WriteToTable(RepTable& table);
    virtual void WriteToGrid(RepGridSink& grid);
    // The package's empirical representation (RepresentEmpirical runs it).
    virtual int BuildEmpirical(const RepModelView& model);
    // What every caller uses: for a package whose class is built, a point
    // list with a value that is not a finite number or a probability that is
    // not one within [0, 1] (RefuseUnusablePoints, RepKit.h)
    // is refused with the NotFeasible message shown and EmpiricalRefused;
    // then the package's BuildEmpirical.
    int RepresentEmpirical(const RepModelView& model);
    virtual void WriteEmpiricalTable(const RepModelView& model, RepTable& table);
    // The package's machine-breakdown representation (RepresentBreakdown runs it).
    virtual int BuildBreakdown(const RepModelView& downtime, const RepModelView& busy,
                               const std::string& text);
    // What every caller uses: for a package whose class is built, NotFeasible
    // when either model of the pair is one RefuseUnusableModel refuses (a
    // value that is not a finite number, no spread); then the package's
    // BuildBreakdown.
    int RepresentBreakdown(const RepModelView& downtime, const RepModelView& busy, const std::string& text);
    virtual void WriteBreakdownTable(RepTable& table);
    // Hooks of WriteExpressionTable and WriteTabbedTable: after the title rows
    // and after the last block.
    virtual void WriteExtraRowsBefore(RepTable& table);
    virtual void WriteExtraRowsAfter(RepTable& table);

    // ---- template expansion and numbers
    void ExpandTemplate(std::string_view tmpl, std::string& out);
    void RealToText(double value, std::string& out, int decimals) const {
        out = RepRealText(value, decimals, Format());
    }
    void IntToText(long long value, std::string& out) const { out = RepIntText(value, Format()); }
    void RoundedToText(double value, std::string& out) const { out = RepRoundedText(value, Format()); }
    std::string RealText(double value, int decimals = -1) const {
        return RepRealText(value, decimals, Format());
    }
    std::string RoundedText(double value) const { return RepRoundedText(value, Format()); }
    RepNumberFormat Format() const {
        RepNumberFormat f{m_fullPrecision != 0, m_plainIntegers != 0, m_writtenNumbers, m_resolution,
                          m_relative};
        for (int i = 0; i < m_holds.count && i < int(f.heldValues.size()); ++i) {
            f.heldValues[size_t(i)] = m_holds.value[size_t(i)];
            f.heldWithin[size_t(i)] = m_holds.allowed[size_t(i)];
            f.heldCount = i + 1;
        }
        return f;
    }
    RepParamCursor Cursor() { return RepParamCursor(m_params, m_paramIndex, m_paramOverruns); }

    // Shift, factor and the expanded expression template, as the expression
    // writers put them in the main block.
    std::string DecoratedExpression();
    // A breakdown block's main text: the location (when used and not 0), then
    // the expanded expression template.
    std::string BreakdownMainText(double shift, int useShift);

    // ---- layout primitives
    // Cuts the table to 1 x 1, then sizes it and sets the column widths.
    void PrepareTable(RepTable& table, int rows, std::span<const double> widths);
    // Rows 1 to 3: spacer, the title in column 2, spacer.
    void WriteTitleRows(RepTable& table, const std::string& title);
    // One labelled block whose label is already in row m_row.
    void WriteTextRows(RepTable& table, const std::string& text);
    void WriteGridTextRows(RepGridSink& grid, const std::string& text);
    // Row heights and the box of one block: rows first..last, label above.
    void FrameRowBlock(RepTable& table, int first, int last);
    // Opens a block under a label already written in row m_row: returns first
    // and moves m_row to the first text row.  CloseBlock frames it.
    int OpenBlock();
    void CloseBlock(RepTable& table, int first);
    // One text row into column 3 of row m_row; m_row advances.
    void WriteRow(RepTable& table, const std::string& text);

    // ---- the standard writers
    void WriteExpressionTable(RepTable& table);
    void WriteExpressionGrid(RepGridSink& grid);
    void WriteTabbedTable(RepTable& table);
    void WriteTabbedGrid(RepGridSink& grid);
    void PrepareEmpirical(const RepModelView& model);
    void WriteEmpiricalTitle(RepTable& table);
    void WriteEmpiricalPoints(RepTable& table, const std::string& prefix, const std::string& valueSeparator,
                              const std::string& itemSeparator, const std::string& lastSeparator, int flags);
    void WriteBreakdownExpressionTable(RepTable& table);
    void WriteBreakdownTabbedTable(RepTable& table);
    // The "Where" block (when the row has one) and the note block, from m_row on.
    void WriteWhereAndNoteRows(RepTable& table);

    // ---- parameter values
    // Makes room for n values (a package class does it in its constructor).
    void AllocateParams(int n) {
        m_params.assign(static_cast<size_t>(n > 0 ? n : 0), 0.0);
        m_nFilledParams = 0;
    }
    // Puts the values a representation's templates read into m_params from
    // the start and remembers how many they are; grows m_params when needed.
    void SetParams(std::span<const double> values);
    void SetParam(int i, double value);
    // How many values the last check operation filled, and how many the last
    // writer read (a read beyond m_params is counted as an overrun).
    int FilledParamCount() const { return m_nFilledParams; }
    int ReadParamCount() const { return m_paramIndex; }
    int ParamOverruns() const { return m_paramOverruns; }
    void ResetParamCursor() {
        m_paramIndex = 0;
        m_paramOverruns = 0;
    }

    // ---- members
    std::string m_displayName;     // package name, read by the batch results
    double m_outputParams[4] = {}; // values for the batch results file (classes that offer them)
    int m_nOutputParams = 0;
    int m_row = 0; // next row of the table being written
    double m_rowHeights[4] = {RepRowHeight::Tall, RepRowHeight::Spacer, RepRowHeight::Title,
                              RepRowHeight::Thin};
    int m_software = 19;
    std::string m_setupTemplate; // "First do:" rows; the whole body in the tabbed dialect
    std::string m_expressionTemplate;
    std::string m_whereTemplate;
    std::string m_softwareName; // package name, in titles
    std::string m_modelName;
    std::string m_note;    // the "Note:" block, written as it stands
    double m_shift = 0.0;  // location in front of the expression; busy-time location
    double m_shift2 = 0.0; // downtime location
    double m_scale = 1.0;  // factor in front of the expression
    int m_useShift = 0;
    int m_useShift2 = 0;
    int m_useScale = 0;
    int m_hasNote = 0;
    // 0 blanks around operators, no parentheses; 1 blanks and parentheses
    // around a scaled expression; 2 parentheses, no blanks.
    int m_operatorStyle = 0;
    std::vector<double> m_params;  // the values the templates read, in order
    int m_paramIndex = 0;          // next value a template reads
    int m_empiricalContinuous = 0; // family 502 or 503
    int m_empiricalCondensed = 0;  // family 503 (histogram based)
    int m_nEmpiricalPoints = 0;
    std::span<const double> m_empiricalProbs;  // the model's; never freed here
    std::span<const double> m_empiricalValues; // the model's; never freed here
    int m_fullPrecision = 1;
    int m_plainIntegers = 1;
    // How near its value every real written must read (RepNumberFormat::
    // resolution): 1e-6 of the model's scale, set by Represent,
    // RepresentEmpirical and RepresentBreakdown (the smaller of the pair's).
    double m_resolution = 0.0;
    // How near its own size every such real must read, and each stored
    // parameter near itself (RepNumberFormat::relative, heldValues), set
    // alike from the model (RepModelView::Holds; a breakdown's pair: both
    // models' parameters, the smaller relative share).
    double m_relative = 0.0;
    RepHolds m_holds;
    // When set, every number the writers put down goes into it beside the
    // value it stands for (a reader that checks them; never owned).
    std::vector<RepWrittenNumber>* m_writtenNumbers = nullptr;
    // The pace of the writing under way: whoever writes behind a progress
    // window sets it from the table's progress (RepTable::Progress); the
    // writers' point loops ask it and end once Cancel is heard.
    mutable RepPace m_pace;

protected:
    // The main-block label after a setup block is "Then do:" (grid: "Then:")
    // in place of "Then use:"; the SIMUL8 class sets it.
    bool m_thenDoLabels = false;
    RepNotifier& Notifier() const { return GetRepNotifier(); }

private:
    int m_nFilledParams = 0;
    int m_paramOverruns = 0;
};

} // namespace kv
