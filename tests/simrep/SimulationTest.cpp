// The representation object, its factory, the result codes and the order in
// which callers use a representation.

#include <gtest/gtest.h>

#include "SimrepTestKit.h"
#include "core/ModelFactory.h"
#include "simrep/Representations.h"

using namespace kv;
using namespace kv::simreptest;

TEST(Simulation, ConstructorDefaults) {
    uCSimulation s;
    EXPECT_EQ(s.m_software, 19);
    EXPECT_EQ(s.m_softwareName, "");
    EXPECT_EQ(s.m_displayName, "");
    EXPECT_TRUE(s.m_setupTemplate.empty() && s.m_expressionTemplate.empty() && s.m_whereTemplate.empty());
    EXPECT_EQ(s.m_shift, 0.0);
    EXPECT_EQ(s.m_shift2, 0.0);
    EXPECT_EQ(s.m_scale, 1.0);
    EXPECT_EQ(s.m_useShift + s.m_useShift2 + s.m_useScale + s.m_hasNote, 0);
    EXPECT_EQ(s.m_operatorStyle, 0);
    EXPECT_TRUE(s.m_params.empty());
    EXPECT_EQ(s.m_paramIndex, 0);
    EXPECT_EQ(s.m_nOutputParams, 0);
    EXPECT_EQ(s.m_empiricalContinuous + s.m_empiricalCondensed + s.m_nEmpiricalPoints, 0);
    EXPECT_TRUE(s.m_empiricalProbs.empty() && s.m_empiricalValues.empty());
    const double heights[4] = {11.0, 8.25, 5.5, 2.75};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(s.m_rowHeights[i], heights[i]);
    EXPECT_EQ(s.m_fullPrecision, 1);
    EXPECT_EQ(s.m_plainIntegers, 1);
}

// The base answers NotAvailable to every check and writes nothing.
TEST(Simulation, BaseRefusesEverythingAndWritesNothing) {
    uCSimulation s;
    const RepModelData normal(FamilyCode::Normal, {0.0, 1.0}, "1 - Normal");
    const RepModelData gamma(FamilyCode::Gamma, {0.0, 2.0, 3.0});
    EXPECT_EQ(s.RepresentModel(normal), RepResult::NotAvailable);
    EXPECT_EQ(s.RepresentEmpirical(normal), RepResult::NotAvailable);
    EXPECT_EQ(s.RepresentBreakdown(gamma, gamma, "m"), RepResult::NotAvailable);
    TableFixture f;
    s.WriteToTable(f.rep);
    s.WriteEmpiricalTable(normal, f.rep);
    s.WriteBreakdownTable(f.rep);
    s.WriteExtraRowsBefore(f.rep);
    s.WriteExtraRowsAfter(f.rep);
    ReportGridSink grid(f.table, 7);
    s.WriteToGrid(grid);
    EXPECT_EQ(f.table.Rows(), 0);
    EXPECT_EQ(grid.ActiveRow(), 7);
}

TEST(Simulation, FactoryOverEveryNumber) {
    struct Case {
        int number;
        const char* className;
        const char* name;
    } cases[] = {
        {-1, "uCS_Arena", ""},
        {0, "uCS_AnyLogic", "AnyLogic"},
        {1, "uCS_Arena", "Arena"},
        {2, "uCS_AutoMod", "AutoMod"},
        {3, "uCS_AutoSchedAP", "AutoSched AP"},
        {4, "uCS_CrystalBall", "Crystal Ball"},
        {5, "uCS_Extend", "ExtendSim"},
        {6, "uCS_Brellic", "Brellic"},
        {7, "uCS_ProModelWin", "MedModel"},
        {8, "uCS_MicroSaint", "Micro Saint"},
        {9, "uCS_OPNET", "OPNET Modeler"},
        {10, "uCS_ProcessModel", "ProcessModel"},
        {11, "uCS_ProModelWin", "ProModel"},
        {12, "uCS_ProModelWin", "ServiceModel"},
        {13, "uCS_Simio", "Simio"},
        {14, "uCS_MARROWGATE", "MARROWGATE"},
        {15, "uCS_Simul8", "SIMUL8"},
        {16, "uCS_SLX", "SLX"},
        {17, "uCS_Witness", "WITNESS"},
        {18, "uCS_AtRisk", "@Risk"},
        {19, "uCS_Arena", ""},
        {20, "uCS_WAM", ""},
        {21, "uCS_eMPlant", ""},
        {22, "uCS_SES", ""},
        {23, "uCS_SimScript", ""},
        {24, "uCS_GPSSH", ""},
        {25, "uCS_AweSim", ""},
        {26, "uCS_FactorAim", ""},
        {27, "uCS_Arena", ""},
        // 28 has a text in the string table ("AweSim"), which must not title Arena output.
        {28, "uCS_Arena", ""},
    };
    const RepModelData normal(FamilyCode::Normal, {0.0, 1.0}, "1 - Normal");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        auto rep = CreateRepresentation(c.number);
        ASSERT_TRUE(rep);
        EXPECT_STREQ(rep->ClassName(), c.className);
        EXPECT_EQ(rep->m_software, c.number);
        EXPECT_EQ(rep->m_softwareName, c.name);
        EXPECT_EQ(rep->m_displayName, c.name);
        EXPECT_STREQ(FindRepresentation(c.number).className, c.className);
        // No package class is built yet: each answers as the base does.
        if (!rep->IsAvailable()) {
            EXPECT_EQ(rep->RepresentModel(normal), RepResult::NotAvailable);
        }
    }
    EXPECT_EQ(RepresentationTable().size(), 27u);
}

// An object without a name writes a title that starts with a blank.
TEST(Simulation, NamelessObjectTitleStartsWithBlank) {
    auto rep = CreateRepresentation(19);
    rep->m_expressionTemplate = "EXPO(%, $)";
    rep->SetParams(std::vector<double>{2.0});
    rep->m_modelName = "1 - Exponential";
    TableFixture f;
    rep->WriteExpressionTable(f.rep);
    EXPECT_EQ(f.table.Text(2, 2), " Representation of Model 1 - Exponential");
}

TEST(Simulation, ResultMessages) {
    const char* texts[] = {
        "",
        "An appropriate generator is available in your software, but the required parameter values are not "
        "feasible.",
        "This distribution is not available in the current version of your simulation software.",
        "An appropriate generator is available in your software, but cannot be used due to the non-zero "
        "value of "
        "the model's location parameter.",
        "Machine-breakdown models are not appropriate for simulations of communication systems.",
        "A representation can only be created when both the minimum downtime and minimum busy time values "
        "are "
        "zero.",
        "Machine-breakdown models are not appropriate\nfor Monte Carlo spreadsheet simulations.",
        "An appropriate generator is available in your software, but cannot be used due to the non-one "
        "value of "
        "the model's scale parameter.",
        "The generator in your software is only valid when the scale parameter is equal to one.",
    };
    for (int code = 0; code <= 8; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(RepResultMessage(code), texts[code]);
        EXPECT_EQ(RepResultMessageId(code).value, code == 0 ? 0 : 50310 + code);
    }
    EXPECT_EQ(RepResultMessage(RepResult::EmpiricalRefused), "");
    EXPECT_EQ(RepResultMessage(-1), "");
    EXPECT_EQ(RepResultMessage(9), "");
    EXPECT_EQ(LoadString(kNoPackageMessageId), "A simulation software package must be selected.");
}

TEST(Simulation, WindowLayoutsHaveTheirTexts) {
    const std::vector<std::string> model = RepTable::DefaultTexts(RepWindow::FittedModel.descriptor);
    EXPECT_EQ(model, (std::vector<std::string>{"DATAFULL_3_RT_M_SIMREP", "Representation of Model",
                                               "First Do:", "Then Use:", "Use:", "Where:", "Note:"}));
    const auto empirical = RepTable::DefaultTexts(RepWindow::EmpiricalAdvanced.descriptor);
    ASSERT_EQ(empirical.size(), 8u);
    EXPECT_EQ(empirical[1], "Representation");
    EXPECT_EQ(empirical[7], "File Data:");
    EXPECT_EQ(RepTable::DefaultTexts(RepWindow::TaskTime.descriptor)[0], "ACTIVITY_1_RT_SIMREP");
    const auto machine = RepTable::DefaultTexts(RepWindow::MachineBreakdown.descriptor);
    ASSERT_EQ(machine.size(), 9u);
    EXPECT_EQ(machine[7], "Busy-Time Distribution");
    EXPECT_EQ(machine[8], "Downtime Distribution");
}

// ---------------------------------------------------------------- the callers' order

namespace {
// A package that takes only normal models (code 0) and refuses the rest with 3.
class uCS_NormalOnly final : public uCSimulation {
public:
    int RepresentModel(const RepModelView& m) override {
        if (m.FamilyCode() != FamilyCode::Normal) return RepResult::LocationNotZero;
        m_expressionTemplate = "NORM(%, %)";
        const auto v = m.ParameterArray(kStoredForm);
        SetParams(std::vector<double>{v[0], v[1]});
        m_modelName = m.DisplayName();
        return RepResult::Built;
    }
    void WriteToTable(RepTable& t) override { WriteExpressionTable(t); }
    void WriteToGrid(RepGridSink& g) override { WriteExpressionGrid(g); }
};
} // namespace

TEST(Simulation, ModelRoadMessagesAndStatusText) {
    RecordingNotifier notifier;
    std::unique_ptr<uCSimulation> object;
    int opened = 0;
    TableFixture f;
    const RepOpenTable open = [&]() -> RepTable* {
        ++opened;
        return &f.rep;
    };
    const RepModelData normal(FamilyCode::Normal, {1.0, 2.0}, "1 - Normal");

    EXPECT_EQ(RunModelRepresentation(kNoSoftwareSelected, normal, open, object), RepResult::NotAvailable);
    EXPECT_EQ(notifier.log,
              std::vector<std::string>{"information: A simulation software package must be selected."});
    EXPECT_FALSE(object);

    // A refused model (Arena takes no lognormal whose log-scale moments overflow).
    notifier.log.clear();
    const RepModelData refused(FamilyCode::Lognormal, {0.0, 0.0, 12.0}, "2 - Lognormal");
    EXPECT_EQ(RunModelRepresentation(1, refused, open, object), RepResult::NotFeasible);
    EXPECT_EQ(notifier.log, std::vector<std::string>{"warning: " + RepResultMessage(1)});
    EXPECT_EQ(opened, 0);
    ASSERT_TRUE(object);
    EXPECT_STREQ(object->ClassName(), "uCS_Arena");

    notifier.log.clear();
    EXPECT_EQ(RunViewerRepresentation(kNoSoftwareSelected, normal, open, object), RepResult::NotAvailable);
    // A package that refuses everything, whatever number 3 is built as.
    const auto refuseAll = []() -> std::unique_ptr<uCSimulation> { return std::make_unique<uCSimulation>(); };
    const ScopedRepresentationCreator refusing3(3, refuseAll);
    const ScopedRepresentationCreator refusing5(5, refuseAll);
    EXPECT_EQ(RunViewerRepresentation(3, normal, open, object), RepResult::NotAvailable);
    // The viewer's refusals say why, as a fitted model's do.
    EXPECT_EQ(RunViewerRepresentation(1, refused, open, object), RepResult::NotFeasible);
    EXPECT_EQ(notifier.log, (std::vector<std::string>{
                                "information: You must first select a default simulation software package.",
                                "warning: " + RepResultMessage(RepResult::NotAvailable),
                                "warning: " + RepResultMessage(RepResult::NotFeasible)}));
    EXPECT_EQ(opened, 0);

    // Empirical refusals stay silent in the caller.
    notifier.log.clear();
    const RepModelData empirical(FamilyCode::EmpiricalContinuous, {});
    EXPECT_EQ(RunEmpiricalRepresentation(5, empirical, open, object), RepResult::NotAvailable);
    EXPECT_TRUE(notifier.log.empty());
    EXPECT_EQ(opened, 0);
}

TEST(Simulation, BatchRoadWritesTheNotAvailableLine) {
    ReportTable t;
    ReportGridSink grid(t, 10);
    const RepModelData refused(FamilyCode::Lognormal, {0.0, 0.0, 12.0}, "1 - Lognormal");
    EXPECT_EQ(AppendBatchRepresentation(-7, refused, grid), RepResult::NotFeasible);
    EXPECT_EQ(t.Text(12, 3), "Model 1 is not available in the current version of your software.");
    EXPECT_EQ(grid.ActiveRow(), 10);
}

// The road of a built representation: one window, "Formatting..." while it is written.
TEST(Simulation, BuiltRepresentationIsWrittenBetweenStatusTexts) {
    RecordingNotifier notifier;
    ScopedRepresentationCreator scope(1, [] { return std::unique_ptr<uCSimulation>(new uCS_NormalOnly); });
    std::unique_ptr<uCSimulation> object;
    TableFixture f;
    int opened = 0;
    const RepOpenTable open = [&]() -> RepTable* {
        ++opened;
        return &f.rep;
    };
    const RepModelData normal(FamilyCode::Normal, {1.0, 2.0}, "1 - Normal");
    EXPECT_EQ(RunModelRepresentation(1, normal, open, object), RepResult::Built);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(f.table.Text(2, 2), "Arena Representation of Model 1 - Normal");
    EXPECT_EQ(f.table.Text(7, 3), "NORM(1.000000, 2.000000)");
    EXPECT_EQ(notifier.log, (std::vector<std::string>{"status: Formatting...", "status cleared"}));

    // A refusal leaves the earlier window as it was and opens none.
    notifier.log.clear();
    const RepModelData gamma(FamilyCode::Gamma, {1.0, 2.0, 3.0}, "2 - Gamma");
    const CellList before = TextCells(f.table);
    EXPECT_EQ(RunModelRepresentation(1, gamma, open, object), RepResult::LocationNotZero);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(TextCells(f.table), before);
    EXPECT_EQ(notifier.log, std::vector<std::string>{"warning: " + RepResultMessage(3)});

    // The batch grid takes the representation below its active row.
    ReportTable t;
    ReportGridSink grid(t, 4);
    EXPECT_EQ(AppendBatchRepresentation(1, normal, grid), RepResult::Built);
    EXPECT_EQ(t.Text(6, 3), "Arena Representation of Model 1 - Normal");
    EXPECT_EQ(t.Text(8, 3), "Use:");
    EXPECT_EQ(t.Text(10, 3), "NORM(1.000000, 2.000000)");
    EXPECT_EQ(grid.ActiveRow(), 11);
}
