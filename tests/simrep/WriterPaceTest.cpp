// The writers of many points go at the pace of the progress window they are
// written behind: a step every kRepPaceStride points of each pass over the
// points, and a Cancel heard at the next stride ends the writing, with the
// answer RepResult::Cancelled from the callers' order and no message.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EveryPackage.h"
#include "SimrepTestKit.h"
#include "simrep/RepKit.h"
#include "tests/support/CallRecordingProgress.h"

using namespace kv;
using namespace kv::simreptest;

namespace {
namespace fc = FamilyCode;

constexpr int kPoints = 100000;

size_t TextCount(const ReportTable& t) {
    return TextCells(t).size();
}

// The table of a representation written through the callers' order, with
// the progress given to the table it opens.
struct PacedRun {
    int code = -1;
    ReportTable table;
    std::vector<std::string> messages;
};
PacedRun RunPaced(int software, const RepModelView& model, ProgressSink* progress) {
    PacedRun run;
    RecordingNotifier notifier;
    std::unique_ptr<RepTable> sink;
    std::unique_ptr<uCSimulation> object;
    run.code = RunEmpiricalRepresentation(
        software, model,
        [&]() -> RepTable* {
            sink = std::make_unique<RepTable>(run.table, RepTable::DefaultTexts(50960_sid));
            sink->SetProgress(progress);
            return sink.get();
        },
        object);
    for (const std::string& line : notifier.log)
        if (line.rfind("status", 0) != 0) run.messages.push_back(line);
    return run;
}
} // namespace

// Every package class that writes 100,000 points, continuous and discrete:
// Cancel pressed once the writer has made two steps stops it there, with
// a few thousand points handled and as few written.
TEST(RepWriterPace, CancelStopsEveryWriterWithinAStrideRoadTen) {
    RecordingNotifier quiet;
    int written = 0;
    for (int code : {fc::EmpiricalContinuous, fc::EmpiricalDiscrete}) {
        const RepModelData m = EmpiricalPoints(code, kPoints);
        for (const Creator& create : Creators()) {
            auto rep = create();
            SCOPED_TRACE(std::string(rep->ClassName()) + ", kind " + std::to_string(code));
            if (rep->RepresentEmpirical(m) != RepResult::Built) continue;
            kvtest::CancelAfterSteps cancel(2);
            rep->m_pace = RepPace(&cancel);
            TableFixture f(50960_sid);
            rep->WriteEmpiricalTable(m, f.rep);
            if (cancel.steps == 0) continue; // a writer that keeps only a few of the points
            ++written;
            EXPECT_TRUE(rep->m_pace.Stopped());
            EXPECT_EQ(cancel.steps, 2);
            EXPECT_LT(TextCount(f.table), size_t(kPoints / 4)); // a whole one holds one or more a point
        }
    }
    // The sweep reaches the packages that write every point.
    EXPECT_GT(written, 30);
}

// The callers' order: a cancelled writing answers Cancelled without a
// message; let run, the same progress sees every pass step by step on this
// thread and the table is the one written without a progress window.
TEST(RepWriterPace, CallersOrderAnswersCancelledRoadTen) {
    const RepModelData m = EmpiricalPoints(fc::EmpiricalContinuous, kPoints);
    for (int software : {4, 17, 15, 11}) { // Crystal Ball, WITNESS, SIMUL8, ProModel
        SCOPED_TRACE(software);
        kvtest::CancelAfterSteps cancel(2);
        const PacedRun stopped = RunPaced(software, m, &cancel);
        EXPECT_EQ(stopped.code, RepResult::Cancelled);
        EXPECT_EQ(cancel.steps, 2);
        EXPECT_TRUE(stopped.messages.empty());
        EXPECT_TRUE(RepResultMessage(RepResult::Cancelled).empty());

        kvtest::CallRecordingProgress progress;
        const PacedRun whole = RunPaced(software, m, &progress);
        const PacedRun plain = RunPaced(software, m, nullptr);
        EXPECT_EQ(whole.code, RepResult::Built);
        EXPECT_EQ(plain.code, RepResult::Built);
        EXPECT_EQ(TextCells(whole.table), TextCells(plain.table));
        EXPECT_FALSE(progress.otherThread);
        // A phase for each pass (the probability texts, then the rows), each
        // stepped to its end.
        const std::string phase = "start " + std::to_string((kPoints + kRepPaceStride - 1) / kRepPaceStride);
        int phases = 0, steps = 0;
        for (const std::string& call : progress.calls) {
            phases += call == phase;
            steps += call == "step";
        }
        EXPECT_GE(phases, 2);
        EXPECT_GE(steps, 2 * (kPoints / kRepPaceStride));
    }
}
