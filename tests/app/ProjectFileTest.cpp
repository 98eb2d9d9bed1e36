// Element records and the project file: byte layouts, round trips, and the
// refusal of damaged or foreign input without a change to what is loaded.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <new>

#include "app/ProjectElement.h"
#include "app/ProjectFile.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "platform/Archive.h"
#include "platform/StringTable.h"

using namespace kv;
namespace fs = std::filesystem;

namespace {

// R datasets::rivers, the first 30 lengths (miles) of the 141 rivers.
const std::vector<double> kRivers = {735,  320, 325, 392, 524, 450,  1459, 135, 465, 600,
                                     330,  336, 350, 360, 906, 1020, 710,  165, 652, 330,
                                     1410, 720, 475, 660, 250, 500,  350,  810, 630, 730};

std::vector<uint8_t> Store(CProjectElement& e) {
    Archive ar;
    ar.SetFileVersion(kProjectFileVersion);
    e.Serialize(ar);
    return ar.Bytes();
}

// The element the bytes hold; what its reader left out goes to leftOut.
template <typename E>
std::unique_ptr<E> Load(const std::vector<uint8_t>& bytes, std::vector<std::string>* leftOut = nullptr) {
    Archive ar(bytes);
    ar.SetFileVersion(kProjectFileVersion);
    auto e = std::make_unique<E>();
    e->m_fileVersion = static_cast<float>(kProjectFileVersion);
    e->Serialize(ar);
    EXPECT_EQ(ar.Remaining(), 0u);
    if (leftOut) *leftOut = ar.LeftOut();
    return e;
}

std::unique_ptr<uCModel> Fitted(int code, const uCSample& s, std::vector<double> values = {0, 0, 0, 0}) {
    std::unique_ptr<uCModel> m = CreateModel(code);
    int st[kMaxParameters] = {};
    double v[kMaxParameters] = {};
    std::copy(values.begin(), values.end(), v);
    EXPECT_EQ(m->Estimate(s, st, v), 0) << code;
    return m;
}

// A data-analysis element with everything its record holds.
std::unique_ptr<CDataFullElement> FullElement() {
    auto e = std::make_unique<CDataFullElement>();
    e->m_strName = "Rivers";
    e->m_strComments = "R datasets::rivers, first 30 — miles";
    e->m_pSample = std::make_unique<uCSample>(kRivers.data(), static_cast<int>(kRivers.size()));
    for (int code : {FamilyCode::Normal, FamilyCode::Exponential, FamilyCode::Lognormal})
        e->AddModel(Fitted(code, *e->m_pSample));
    e->m_nSelectedModel = 2;
    e->StoreComparisonList({2, 0, 1});
    e->m_pExtraModel1 = Fitted(FamilyCode::EmpiricalContinuous, *e->m_pSample, {0, 2000});
    e->m_pExtraModel2 = Fitted(FamilyCode::EmpiricalCondensed, *e->m_pSample, {10, 100, 1500});
    return e;
}

std::unique_ptr<CActivityElement> TaskElement() {
    auto e = std::make_unique<CActivityElement>();
    e->m_strName = "Assembly";
    for (int t : {0, 1, 2}) {
        auto r = std::make_unique<CActivityDocModRec>();
        r->m_nType = t;
        r->m_minimum = 1.0 / 3.0;
        r->m_mostLikely = 2.5;
        r->m_percentileValue = 7.25;
        r->m_percentileProb = t == 2 ? 1.0 : 0.95;
        r->m_scale = std::nextafter(3.0, 4.0);
        r->m_shape = t == 2 ? 0.0 : 1.7;
        e->m_children.push_back(std::move(r));
    }
    e->m_nSelectedModel = 1;
    return e;
}

std::unique_ptr<CMachineElement> MachineElement() {
    auto e = std::make_unique<CMachineElement>();
    e->m_strName = "Press 4";
    auto r = std::make_unique<CMachineDocModRec>();
    r->m_nTimeUnit = 1;
    r->m_nTimeFrame = 0;
    r->m_nInputKind = 2;
    // Three downs a day of 1.25 hours each: busy 24/3 - 1.25 = 6.75 hours
    // between them, an efficiency of 6.75/8.
    r->m_efficiency = 0.84375;
    r->m_meanDowntime = 1.25;
    r->m_meanDowns = 3;
    r->m_meanBusyTime = 6.75;
    r->m_minDowntime = 1;
    e->m_children.push_back(std::move(r));
    e->m_nSelectedModel = 0;
    e->m_nTimeUnit = 1;
    return e;
}

ElementList ThreeKinds() {
    ElementList list;
    list.push_back(FullElement());
    list.push_back(TaskElement());
    list.push_back(MachineElement());
    return list;
}

std::vector<uint8_t> ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const fs::path& p, const std::vector<uint8_t>& b) {
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

class TempDir : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/kvprojXXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override {
        SetBeforeRenameHook({});
        fs::remove_all(dir);
    }
    size_t FilesIn() const { return static_cast<size_t>(std::distance(fs::directory_iterator(dir), {})); }
    fs::path dir;
};

} // namespace

TEST(ElementRecord, KeysAreTheStringTableTexts) {
    EXPECT_EQ(LoadString(392_sid), kDataFullElementKey);
    EXPECT_EQ(LoadString(394_sid), kMachineElementKey);
    EXPECT_EQ(LoadString(395_sid), kActivityElementKey);
    EXPECT_EQ(LoadString(391_sid), kProjectFileKey);
}

// The base record's bytes pin the string form: marker, UTF-16 length, code units.
TEST(ElementRecord, EmptyDataElementBytes) {
    CDataFullElement e;
    e.m_strName = "Ab";
    const std::vector<uint8_t> b = Store(e);
    Archive key;
    key.WriteString(kDataFullElementKey);
    const size_t k = key.Bytes().size();
    const std::vector<uint8_t> want = {0,    0,    1,    0, 0,   0,         // reserved, type 1, no children
                                       0xFF, 0xFE, 0xFF, 2, 'A', 0, 'b', 0, // name
                                       0xFF, 0xFE, 0xFF, 0,                 // comments
                                       0,    0,                             // no data set
                                       0xFF, 0xFF,                          // selected -1
                                       0,    0,                             // no comparisons
                                       0,    0,    0,    0};                // no extra models
    ASSERT_EQ(b.size(), k + want.size());
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + static_cast<long>(k), b.end()), want);
    auto back = Load<CDataFullElement>(b);
    EXPECT_EQ(back->m_pSample, nullptr);
    EXPECT_EQ(back->m_nSelectedModel, -1);
    EXPECT_EQ(back->m_strName, "Ab");
}

TEST(ElementRecord, DataElementRoundTripIsIdentical) {
    auto e = FullElement();
    e->m_bModified = 1;
    const std::vector<uint8_t> first = Store(*e);
    auto back = Load<CDataFullElement>(first);
    EXPECT_EQ(Store(*back), first);
    EXPECT_EQ(back->m_nChildCount, 3);
    EXPECT_EQ(back->m_nSelectedModel, 2);
    EXPECT_EQ(back->m_comparisonList, (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(back->RestoreComparisonList(), (std::vector<int>{1, 0, 2}));
    ASSERT_TRUE(back->m_pExtraModel1 && back->m_pExtraModel2);
    EXPECT_EQ(back->m_pExtraModel2->GetFamilyCode(), FamilyCode::EmpiricalCondensed);
    EXPECT_EQ(back->m_bModified, 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(back->m_children[size_t(i)]->GetNumber(), i + 1);
    // The empirical model builds its points from the loaded element's data set.
    auto* emp = dynamic_cast<uCF_Empirical*>(back->m_pExtraModel1.get());
    ASSERT_NE(emp, nullptr);
    EXPECT_EQ(emp->BuildPoints(back.get()), 1);
    EXPECT_DOUBLE_EQ(emp->Distribution(2000), 1.0);
}

// 65,536 observations cut to a 16-bit presence word of 0 used to drop the data set.
TEST(ElementRecord, DataSetOf65536ValuesSurvives) {
    std::vector<double> x(65536);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = static_cast<double>((i * 7919) % 1000) + 0.5;
    CDataFullElement e;
    e.m_pSample = std::make_unique<uCSample>(x.data(), static_cast<int>(x.size()));
    auto back = Load<CDataFullElement>(Store(e));
    ASSERT_NE(back->m_pSample, nullptr);
    EXPECT_EQ(back->m_pSample->m_nCount, 65536);
    EXPECT_EQ(back->m_pSample->m_mean, e.m_pSample->m_mean);
}

TEST(ElementRecord, ComparisonListReset) {
    CDataFullElement e;
    e.ResetComparisonList();
    EXPECT_TRUE(e.m_comparisonList.empty());
    const uCSample s(kRivers.data(), 30);
    for (int i = 0; i < 5; ++i)
        e.AddModel(Fitted(FamilyCode::Normal, s));
    e.StoreComparisonList({1, 3});
    e.ResetComparisonList();
    EXPECT_EQ(e.m_comparisonList, std::vector<int>{0});
    e.DeleteDataAndModels();
    EXPECT_EQ(e.m_nChildCount, 0);
    EXPECT_EQ(e.m_bModified, 1);
    EXPECT_TRUE(e.m_comparisonList.empty());
}

TEST(ElementRecord, TaskAndMachineRoundTripsAndEmptyForms) {
    auto t = TaskElement();
    const auto tb = Store(*t);
    auto tBack = Load<CActivityElement>(tb);
    EXPECT_EQ(Store(*tBack), tb);
    EXPECT_EQ(tBack->m_children[0]->m_scale, std::nextafter(3.0, 4.0));
    EXPECT_EQ(tBack->m_nSelectedModel, 1);

    // An empty machine element ends with the words 2, 1 and 0xFFFF.
    CMachineElement m;
    const auto mb = Store(m);
    ASSERT_GE(mb.size(), 6u);
    EXPECT_EQ(std::vector<uint8_t>(mb.end() - 6, mb.end()), (std::vector<uint8_t>{2, 0, 1, 0, 0xFF, 0xFF}));
    EXPECT_EQ(Load<CMachineElement>(mb)->m_nSelectedModel, -1);
    auto full = MachineElement();
    const auto fb = Store(*full);
    EXPECT_EQ(Store(*Load<CMachineElement>(fb)), fb);
}

// Older task-time layout: old types 0, 2, 1, 3 give two triangular models.
TEST(ElementRecord, OlderTaskTimeLayoutIsConverted) {
    Archive ar;
    ar.WriteString("Kestrovan_Activity_Element");
    ar.WriteWord(0);
    ar.WriteWord(2);
    ar.WriteWord(4);
    ar.WriteString("Old");
    ar.WriteString("");
    for (int type : {0, 2, 1, 3}) {
        ar.WriteWord(static_cast<uint16_t>(type));
        for (double v : {1.0 + type, 9.0 + type, 4.0 + type, 123.0})
            ar.WriteDouble(v);
    }
    ar.WriteWord(0);
    Archive in(ar.Bytes());
    CActivityElement e;
    e.Serialize(in);
    ASSERT_EQ(e.m_children.size(), 2u);
    EXPECT_EQ(e.m_nSelectedModel, 1);
    const CActivityDocModRec& r = *e.m_children[1];
    EXPECT_EQ(r.m_nType, 2);
    EXPECT_EQ(r.m_minimum, 2.0);
    EXPECT_EQ(r.m_percentileValue, 10.0);
    EXPECT_EQ(r.m_scale, 10.0);
    EXPECT_EQ(r.m_mostLikely, 5.0);
    EXPECT_EQ(r.m_percentileProb, 1.0);
    ASSERT_EQ(in.Warnings().size(), 1u);
    EXPECT_NE(in.Warnings()[0].find("\"Old\""), std::string::npos);
}

// Each damage is refused with an ArchiveError and leaves the element as it was.
TEST(ElementRecord, DamagedRecordsAreRefusedAndChangeNothing) {
    const std::vector<uint8_t> good = Store(*FullElement());
    Archive key;
    key.WriteString(kDataFullElementKey);
    const size_t base = key.Bytes().size();
    // Offsets of the fields after the key: reserved, type, child count.
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
    };
    const size_t modelCodeAt = [&] {
        // The first model's code follows the data-set record: find it by
        // storing the element without models.
        auto e = FullElement();
        e->m_children.clear();
        e->m_nSelectedModel = -1;
        e->m_comparisonList.clear();
        e->m_pExtraModel1.reset();
        e->m_pExtraModel2.reset();
        return Store(*e).size() - 8;
    }();
    const std::vector<Case> cases = {
        {"bad key", [](auto& b) { b[4] ^= 1; }},
        {"wrong type", [&](auto& b) { b[base + 2] = 2; }},
        {"negative child count", [&](auto& b) { b[base + 5] = 0xFF; }},
        {"child count beyond the bytes", [&](auto& b) { b[base + 4] = 200; }},
        {"unknown family code",
         [&](auto& b) {
             b[modelCodeAt] = 0x3E;
             b[modelCodeAt + 1] = 0x01;
         }}, // 318
        {"code of no family",
         [&](auto& b) {
             b[modelCodeAt] = 7;
             b[modelCodeAt + 1] = 0;
         }},
        {"truncated", [](auto& b) { b.resize(b.size() - 3); }},
        {"truncated in the data set", [&](auto& b) { b.resize(base + 60); }},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        CDataFullElement target;
        target.m_strName = "kept";
        target.m_nSelectedModel = -1;
        Archive ar(bytes);
        ar.SetFileVersion(kProjectFileVersion);
        EXPECT_THROW(target.Serialize(ar), ArchiveError) << c.what;
        EXPECT_EQ(target.m_strName, "kept") << c.what;
        EXPECT_EQ(target.m_pSample, nullptr) << c.what;
        EXPECT_TRUE(target.m_children.empty()) << c.what;
    }
}

// A model left out at load takes its place in the selection and the
// comparison list with it; the others keep naming their models.
TEST(ElementRecord, SelectionAndComparisonsFollowTheModelsKept) {
    struct Case {
        int selected;
        std::vector<int> comparisons;
        int selectedAfter;
        std::vector<int> comparisonsAfter;
    };
    // Models: Normal, a Beta these data refuse, Exponential, Lognormal.
    for (const Case& c : std::vector<Case>{{3, {0, 1, 3}, 2, {0, 2}}, {1, {1}, 0, {}}, {-1, {}, -1, {}}}) {
        auto e = FullElement();
        std::unique_ptr<uCModel> beta = CreateModel(FamilyCode::Beta);
        const int st[kMaxParameters] = {kStatusKnown, kStatusKnown, kStatusKnown, kStatusKnown};
        const double v[kMaxParameters] = {0.0, 2000.0, 2.0, 1e8};
        beta->SetParameters(st, v);
        e->m_children.insert(e->m_children.begin() + 1, std::move(beta));
        e->m_nChildCount = 4;
        e->m_nSelectedModel = c.selected;
        e->StoreComparisonList(c.comparisons);
        std::vector<std::string> leftOut;
        auto back = Load<CDataFullElement>(Store(*e), &leftOut);
        ASSERT_EQ(back->m_children.size(), 3u);
        EXPECT_EQ(back->m_nChildCount, 3);
        EXPECT_EQ(back->m_children[1]->GetFamilyCode(), FamilyCode::Exponential);
        EXPECT_EQ(back->m_children[2]->GetNumber(), 3);
        EXPECT_EQ(back->m_nSelectedModel, c.selectedAfter);
        EXPECT_EQ(back->m_comparisonList, c.comparisonsAfter);
        ASSERT_EQ(leftOut.size(), 1u);
        EXPECT_EQ(leftOut[0], "model 2: the parameters of a Beta model cause numerical difficulties");
        EXPECT_NE(back->m_pExtraModel1, nullptr);
    }
    // The message lists the first lines and counts the rest.
    const std::vector<std::string> many(kLeftOutLinesShown + 3, "x");
    std::string expected;
    for (int i = 0; i < kLeftOutLinesShown; ++i)
        expected += "x\n";
    EXPECT_EQ(LeftOutList(many), expected + "and 3 more\n");
    EXPECT_EQ(LeftOutList({}), "");
}

TEST(ElementRecord, IndicesOutsideTheModelListAreRefused) {
    for (auto edit : std::vector<std::function<void(CDataFullElement&)>>{
             [](CDataFullElement& e) { e.m_nSelectedModel = 3; },
             [](CDataFullElement& e) { e.m_nSelectedModel = -2; },
             [](CDataFullElement& e) {
                 e.m_comparisonList = {0, 3};
             },
             [](CDataFullElement& e) {
                 e.m_comparisonList = {0, 1, 2, 0};
             }}) {
        auto e = FullElement();
        edit(*e);
        Archive ar(Store(*e));
        CDataFullElement target;
        EXPECT_THROW(target.Serialize(ar), ArchiveError);
    }
    // Codes of the other kinds: a machine record with time unit 4, a task model of type 3.
    auto m = MachineElement();
    m->m_children[0]->m_nTimeUnit = 4;
    Archive am(Store(*m));
    CMachineElement mt;
    EXPECT_THROW(mt.Serialize(am), ArchiveError);
    auto t = TaskElement();
    t->m_children[0]->m_nType = 3;
    Archive at(Store(*t));
    CActivityElement tt;
    EXPECT_THROW(tt.Serialize(at), ArchiveError);
    t = TaskElement();
    t->m_children[0]->m_shape = std::numeric_limits<double>::quiet_NaN();
    Archive an(Store(*t));
    EXPECT_THROW(tt.Serialize(an), ArchiveError);
}

// ---------------------------------------------------------------- the file

TEST_F(TempDir, ThreeKindsSaveAndOpenIdentically) {
    const ElementList list = ThreeKinds();
    const fs::path p = dir / "three.kvp";
    ASSERT_EQ(SaveProjectFile(p.string(), list), "");
    LoadedProject back = LoadProjectFile(p.string());
    ASSERT_EQ(back.elements.size(), 3u);
    EXPECT_TRUE(back.warnings.empty());
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back.elements[i]->m_nType, static_cast<int>(i) + 1);
        EXPECT_EQ(back.elements[i]->m_fileVersion, 8.0f);
        EXPECT_EQ(Store(*back.elements[i]), Store(*list[i]));
    }
    EXPECT_EQ(ReadFile(p), StoreProject(back.elements));
    EXPECT_EQ(FilesIn(), 1u); // no temporary file left behind
}

TEST_F(TempDir, ForeignAndDamagedFilesAreRefused) {
    const std::vector<uint8_t> good = StoreProject(ThreeKinds());
    std::vector<std::vector<uint8_t>> bad;
    bad.push_back({});                           // empty
    bad.push_back({'P', 'K', 3, 4, 0, 0, 0, 0}); // some other format
    for (size_t cut : {size_t{10}, good.size() / 2, good.size() - 1})
        bad.emplace_back(good.begin(), good.begin() + long(cut));
    bad.push_back(good);
    bad.back().push_back(0); // trailing byte
    bad.push_back(good);
    bad.back()[70] ^= 0x40; // version or count field
    for (size_t i = 0; i < bad.size(); ++i) {
        const fs::path p = dir / ("bad" + std::to_string(i) + ".kvp");
        WriteFile(p, bad[i]);
        EXPECT_THROW(LoadProjectFile(p.string()), ArchiveError) << i;
    }
    EXPECT_THROW(LoadProjectFile((dir / "missing.kvp").string()), ArchiveError);
}

// Records the entry dialogs or the fits would never have made: each one in
// an otherwise sound project file is left out when the file is opened, named
// with its element and the reason, and everything else opens; saved again,
// the project opens whole.
TEST_F(TempDir, EachRefusedRecordIsLeftOutAtOpen) {
    const auto taskRecord = [](ElementList& l) -> CActivityDocModRec& {
        return *static_cast<CActivityElement&>(*l[1]).m_children[0];
    };
    const auto triangle = [&](ElementList& l) -> CActivityDocModRec& {
        return *static_cast<CActivityElement&>(*l[1]).m_children[2];
    };
    const auto machineRecord = [](ElementList& l) -> CMachineDocModRec& {
        return *static_cast<CMachineElement&>(*l[2]).m_children[0];
    };
    // A model of the data element given its stored values directly.
    const auto givenModel = [](int code, std::vector<double> stored) {
        return [code, stored](ElementList& l) {
            std::unique_ptr<uCModel> m = CreateModel(code);
            int st[kMaxParameters] = {kStatusKnown, kStatusKnown, kStatusKnown, kStatusKnown};
            double v[kMaxParameters] = {};
            std::copy(stored.begin(), stored.end(), v);
            m->SetParameters(st, v);
            static_cast<CDataFullElement&>(*l[0]).AddModel(std::move(m));
        };
    };
    struct Case {
        const char* what;
        std::function<void(ElementList&)> damage;
        const char* reason; // a part of the refusal's text
    };
    const std::vector<Case> cases = {
        {"Weibull of scale -5", [&](ElementList& l) { taskRecord(l).m_scale = -5.0; },
         "Weibull model are out of range"},
        {"Weibull of shape 0", [&](ElementList& l) { taskRecord(l).m_shape = 0.0; },
         "Weibull model are out of range"},
        {"lognormal of sigma -1",
         [&](ElementList& l) {
             auto& r = *static_cast<CActivityElement&>(*l[1]).m_children[1];
             r.m_shape = -1.0;
         },
         "Lognormal model are out of range"},
        {"mode beyond the upper end",
         [&](ElementList& l) {
             auto& r = triangle(l);
             r.m_minimum = 1.0;
             r.m_mostLikely = 30.0;
             r.m_percentileValue = 31.0;
             r.m_scale = 10.0;
         },
         "Triangular model are out of range"},
        {"triangle a few units of the last place wide",
         [&](ElementList& l) {
             auto& r = triangle(l);
             r.m_minimum = 0.0;
             r.m_mostLikely = 1e-310;
             r.m_percentileValue = 2e-310;
             r.m_scale = 2e-310;
         },
         "Triangular model are out of range"},
        {"minimum above the most likely value", [&](ElementList& l) { taskRecord(l).m_minimum = 3.0; },
         "increasing order"},
        {"probability no list entry has", [&](ElementList& l) { taskRecord(l).m_percentileProb = 0.5; },
         "probability"},
        {"maximum of a Weibull", [&](ElementList& l) { taskRecord(l).m_percentileProb = 1.0; },
         "probability"},
        {"efficiency above 0.999", [&](ElementList& l) { machineRecord(l).m_efficiency = 1.5; },
         "efficiency"},
        {"negative downtime", [&](ElementList& l) { machineRecord(l).m_meanDowntime = -1.0; }, "downtime"},
        {"downs that leave no busy time", [&](ElementList& l) { machineRecord(l).m_meanDowns = 30.0; },
         "Gamma model are out of range"},
        {"minimum downtime above its mean", [&](ElementList& l) { machineRecord(l).m_minDowntime = 2.0; },
         "Gamma model are out of range"},
        {"Beta with end points 5e-324 apart", givenModel(FamilyCode::Beta, {0.0, 5e-324, 2.0, 3.0}),
         "Beta model are out of range"},
        {"Power Function with end points 5e-324 apart",
         givenModel(FamilyCode::PowerFunction, {0.0, 5e-324, 2.0, 1.0}),
         "Power Function model are out of range"},
        // Values inside every stored range that the entry of the model for
        // these data (the rivers, 135 to 1459 miles) refuses: F(Q(p)) came
        // out far from p, every percentile of the negative binomial at
        // 2,147,366,780 and its table took seconds, the Pearson VI's took
        // seconds and gave F(Q(0.5)) = 0.
        {"Beta(2, 1e8)", givenModel(FamilyCode::Beta, {0.0, 2000.0, 2.0, 1e8}),
         "\"Rivers\", model 4: the parameters of a Beta model cause numerical difficulties"},
        {"Beta of first shape 1e8", givenModel(FamilyCode::Beta, {0.0, 2000.0, 1e8, 3.0}),
         "model 4: the parameters of a Beta model cause numerical difficulties"},
        {"Power Function of shape 1e8", givenModel(FamilyCode::PowerFunction, {0.0, 2000.0, 1e8, 1.0}),
         "model 4: the parameters of a Power Function model cause numerical difficulties"},
        {"Pearson VI of shape 1e8", givenModel(FamilyCode::PearsonVI, {0.0, 100.0, 1e8, 3.0}),
         "model 4: the parameters of a Pearson Type VI model cause numerical difficulties"},
        {"Pearson VI of second shape 1e43", givenModel(FamilyCode::PearsonVI, {0.0, 100.0, 2.0, 1e43}),
         "model 4: the parameters of a Pearson Type VI model cause numerical difficulties"},
        {"Negative Binomial of p = 5.4e-312", givenModel(FamilyCode::NegativeBinomial, {5.4e-312, 2.0}),
         "model 4: the parameters of a Negative Binomial model put more than 1e-10 of the probability beyond "
         "2,147,483,646, the largest count a model holds"},
        // A Weibull whose survival at the largest observation underflows.
        {"Weibull beyond its tail", givenModel(FamilyCode::Weibull, {0.0, 1.0, 2.0}),
         "model 4: the parameters of a Weibull model cause numerical difficulties"},
    };
    const auto modelCounts = [](const ElementList& l) {
        return std::vector<size_t>{static_cast<CDataFullElement&>(*l[0]).m_children.size(),
                                   static_cast<CActivityElement&>(*l[1]).m_children.size(),
                                   static_cast<CMachineElement&>(*l[2]).m_children.size()};
    };
    for (const Case& c : cases) {
        ElementList list = ThreeKinds();
        c.damage(list);
        const fs::path p = dir / "bad.kvp";
        ASSERT_EQ(SaveProjectFile(p.string(), list), "") << c.what;
        LoadedProject back;
        ASSERT_NO_THROW(back = LoadProjectFile(p.string())) << c.what;
        ASSERT_EQ(back.elements.size(), 3u) << c.what;
        ASSERT_EQ(back.leftOut.size(), 1u) << c.what;
        EXPECT_NE(back.leftOut[0].find(c.reason), std::string::npos) << c.what << ": " << back.leftOut[0];
        // One model less, in the element that held it; the others all there.
        const std::vector<size_t> before = modelCounts(list), after = modelCounts(back.elements);
        size_t less = 0;
        for (size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(back.elements[k]->m_strName, list[k]->m_strName) << c.what;
            if (after[k] + 1 == before[k] &&
                back.leftOut[0].rfind("Element " + std::to_string(k + 1), 0) == 0)
                ++less;
            else
                EXPECT_EQ(after[k], before[k]) << c.what << ", element " << k + 1;
        }
        EXPECT_EQ(less, 1u) << c.what << ": " << back.leftOut[0];
        // The user is told once, naming the model and why.
        EXPECT_EQ(LeftOutList(back.leftOut), back.leftOut[0] + "\n") << c.what;
        // What opened is saved and opens again whole.
        ASSERT_EQ(SaveProjectFile(p.string(), back.elements), "") << c.what;
        const LoadedProject again = LoadProjectFile(p.string());
        EXPECT_TRUE(again.leftOut.empty()) << c.what;
        EXPECT_EQ(StoreProject(again.elements), ReadFile(p)) << c.what;
    }
    // The sound file itself opens, and so does one whose given models these
    // data allow, byte for byte.
    const fs::path p = dir / "good.kvp";
    ASSERT_EQ(SaveProjectFile(p.string(), ThreeKinds()), "");
    EXPECT_EQ(LoadProjectFile(p.string()).elements.size(), 3u);
    ElementList allowed = ThreeKinds();
    givenModel(FamilyCode::Beta, {0.0, 2000.0, 2.0, 3.0})(allowed);
    givenModel(FamilyCode::PowerFunction, {0.0, 2000.0, 2.0, 1.0})(allowed);
    givenModel(FamilyCode::PearsonVI, {0.0, 100.0, 2.0, 3.0})(allowed);
    givenModel(FamilyCode::NegativeBinomial, {0.01, 2.0})(allowed);
    givenModel(FamilyCode::Weibull, {0.0, 500.0, 2.0})(allowed);
    ASSERT_EQ(SaveProjectFile(p.string(), allowed), "");
    const LoadedProject back = LoadProjectFile(p.string());
    ASSERT_EQ(back.elements.size(), 3u);
    EXPECT_EQ(static_cast<CDataFullElement&>(*back.elements[0]).m_children.size(), 8u);
    EXPECT_EQ(StoreProject(back.elements), ReadFile(p));
}

// Models of the rivers' data that put much of their probability beyond 1e99
// (the Pearson Type V of shape 0.01 that older projects hold, the Weibull and
// Pearson Type VI of small shapes) open with the project, and the project
// saved again opens byte for byte.  Before, each was left out, "cause
// numerical difficulties".
TEST_F(TempDir, SoundFitsModelsWithProbabilityBeyondOneE99OpenWithTheirProject) {
    const auto given = [](ElementList& l, int code, std::vector<double> stored) {
        std::unique_ptr<uCModel> m = CreateModel(code);
        int st[kMaxParameters] = {kStatusKnown, kStatusKnown, kStatusKnown, kStatusKnown};
        double v[kMaxParameters] = {};
        std::copy(stored.begin(), stored.end(), v);
        m->SetParameters(st, v);
        static_cast<CDataFullElement&>(*l[0]).AddModel(std::move(m));
    };
    ElementList list = ThreeKinds();
    const size_t before = static_cast<CDataFullElement&>(*list[0]).m_children.size();
    given(list, FamilyCode::PearsonV, {0.0, 1e-63, 0.01}); // 2.4 % beyond 1e99
    given(list, FamilyCode::PearsonV, {100.0, 1e-40, 0.012});
    given(list, FamilyCode::Weibull, {0.0, 1.0, 0.0151});
    given(list, FamilyCode::PearsonVI, {0.0, 1.0, 2.0, 0.01});
    const fs::path p = dir / "far.kvp";
    ASSERT_EQ(SaveProjectFile(p.string(), list), "");
    const LoadedProject back = LoadProjectFile(p.string());
    EXPECT_TRUE(back.leftOut.empty()) << LeftOutList(back.leftOut);
    ASSERT_EQ(back.elements.size(), 3u);
    EXPECT_EQ(static_cast<CDataFullElement&>(*back.elements[0]).m_children.size(), before + 4);
    EXPECT_EQ(StoreProject(back.elements), ReadFile(p));
}

// Johnson SU models of the rivers' data whose 0.05 % or 99.95 % point lies
// beyond 1e99 (at 7.6e149, at +-1.3e99, beyond the largest double) open with
// the project, and the project saved again opens byte for byte.  Before,
// each was left out, "cause numerical difficulties".
TEST_F(TempDir, SoundFitsJohnsonSUModelsWithPercentilesBeyondOneE99OpenWithTheirProject) {
    ElementList list = ThreeKinds();
    auto& data = static_cast<CDataFullElement&>(*list[0]);
    const size_t before = data.m_children.size();
    const std::vector<std::vector<double>> models = {
        {0.0, 1.0, -14.0, 0.05}, {0.0, 1e98, 0.0, 1.0}, {0.0, 1.0, 14.0, 0.05}, {0.0, 1.0, -34.0, 0.05}};
    for (const std::vector<double>& v : models) {
        std::unique_ptr<uCModel> m = CreateModel(FamilyCode::JohnsonSU);
        int st[kMaxParameters] = {kStatusKnown, kStatusKnown, kStatusKnown, kStatusKnown};
        double values[kMaxParameters] = {};
        std::copy(v.begin(), v.end(), values);
        m->SetParameters(st, values);
        data.AddModel(std::move(m));
    }
    const fs::path p = dir / "far_su.kvp";
    ASSERT_EQ(SaveProjectFile(p.string(), list), "");
    const LoadedProject back = LoadProjectFile(p.string());
    EXPECT_TRUE(back.leftOut.empty()) << LeftOutList(back.leftOut);
    ASSERT_EQ(back.elements.size(), 3u);
    EXPECT_EQ(static_cast<CDataFullElement&>(*back.elements[0]).m_children.size(), before + models.size());
    EXPECT_EQ(StoreProject(back.elements), ReadFile(p));
}

// A model refused at the open is named with its family's own cause where
// the family gives one (before, only "cause numerical difficulties"); a
// family without one keeps the general line.  The rivers run 135 to 1459.
TEST_F(TempDir, SoundFitsAModelLeftOutAtTheOpenIsToldWithItsFamilysCause) {
    struct Case {
        int code;
        std::vector<double> stored;
        std::string line; // the left-out line after "Element 1 \"Rivers\", model 4: "
    };
    const std::string tail =
        "lies so far in the model's upper tail that the probability above it is below "
        "1e-99, beyond what the Anderson-Darling statistic that judges the fit can count";
    const Case cases[] = {
        {FamilyCode::Gamma,
         {0.0, 1.0, 2e8},
         "the parameters of a Gamma model cause numerical difficulties: the shape exceeds 100,000,000, "
         "beyond "
         "which the model's likelihood cannot be computed to double precision"},
        {FamilyCode::Gamma,
         {0.0, 1.0, 2.0},
         "the parameters of a Gamma model cause numerical difficulties: the largest value " + tail},
        {FamilyCode::Weibull,
         {0.0, 1.0, 2.0},
         "the parameters of a Weibull model cause numerical difficulties: the largest value " + tail},
        {FamilyCode::PearsonV,
         {0.0, 1.0, 2e8},
         "the parameters of a Pearson Type V model cause numerical difficulties: the shape exceeds "
         "100,000,000, "
         "beyond which the model's likelihood cannot be computed to double precision"},
        {FamilyCode::PearsonV,
         {0.0, 1e6, 2.0},
         "the parameters of a Pearson Type V model cause numerical difficulties: the smallest value lies so "
         "far "
         "in the model's lower tail that the probability below it is below 1e-99, beyond what the "
         "Anderson-Darling statistic that judges the fit can count"},
        {FamilyCode::PearsonV,
         {200.0, 1.0, 2.0},
         "the parameters of a Pearson Type V model cause numerical difficulties: a value of the data set "
         "lies "
         "on the location or below it, where the model has no density"},
        // No cause of its own: the general line.
        {FamilyCode::Beta,
         {0.0, 2000.0, 2.0, 1e8},
         "the parameters of a Beta model cause numerical difficulties"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ElementList list = ThreeKinds();
        std::unique_ptr<uCModel> m = CreateModel(c.code);
        int st[kMaxParameters] = {kStatusKnown, kStatusKnown, kStatusKnown, kStatusKnown};
        double v[kMaxParameters] = {};
        std::copy(c.stored.begin(), c.stored.end(), v);
        m->SetParameters(st, v);
        static_cast<CDataFullElement&>(*list[0]).AddModel(std::move(m));
        const fs::path p = dir / "cause.kvp";
        ASSERT_EQ(SaveProjectFile(p.string(), list), "");
        const LoadedProject back = LoadProjectFile(p.string());
        ASSERT_EQ(back.leftOut.size(), 1u);
        EXPECT_EQ(back.leftOut[0], "Element 1 \"Rivers\", model 4: " + c.line);
    }
}

// Foreign and missing files get message 399; a file of ours that is damaged
// gets the reason its reader gave.
TEST_F(TempDir, RefusalsAreToldWithTheirReason) {
    const auto told = [](const fs::path& p) {
        try {
            LoadProjectFile(p.string());
        } catch (const std::exception& e) {
            return DescribeLoadFailure(e);
        }
        ADD_FAILURE() << p << " opened";
        return LoadFailureText{};
    };
    const std::vector<uint8_t> good = StoreProject(ThreeKinds());
    WriteFile(dir / "other.kvp", {'P', 'K', 3, 4, 0, 0, 0, 0});
    EXPECT_EQ(told(dir / "other.kvp").message.value, 399);
    EXPECT_EQ(told(dir / "missing.kvp").message.value, 399);
    EXPECT_EQ(told(dir / "missing.kvp").reason, "");
    // The data element's key of another program.
    std::vector<uint8_t> badKey = good;
    Archive key;
    key.WriteString(kDataFullElementKey);
    const std::vector<uint8_t>& k = key.Bytes();
    auto at = std::search(badKey.begin(), badKey.end(), k.begin() + 4, k.end());
    ASSERT_NE(at, badKey.end());
    *at ^= 0x20;
    WriteFile(dir / "key.kvp", badKey);
    EXPECT_EQ(told(dir / "key.kvp").message.value, 399);
    // Cut short: our file, damaged.
    WriteFile(dir / "cut.kvp", {good.begin(), good.end() - 9});
    const LoadFailureText cut = told(dir / "cut.kvp");
    EXPECT_EQ(cut.message.value, 90102);
    EXPECT_NE(cut.reason, "");
    EXPECT_EQ(LoadString(90102_sid), "The project could not be loaded from %1.\n%2");
    EXPECT_EQ(DescribeLoadFailure(std::bad_alloc()).reason, "there is not enough memory to read it");
}

// A model that a fit made loads back with its data set, for every family
// that fits these data.
TEST(ElementRecord, EveryFittedFamilyLoadsBack) {
    auto e = std::make_unique<CDataFullElement>();
    e->m_strName = "Rivers";
    e->m_pSample = std::make_unique<uCSample>(kRivers.data(), static_cast<int>(kRivers.size()));
    auto counts = std::make_unique<CDataFullElement>();
    const std::vector<double> yearly = {5, 3, 0, 2, 0, 3,  2, 3,  6, 1, 2, 1, 2, 1, 3, 3, 3, 5, 2, 4,
                                        4, 0, 2, 3, 7, 12, 3, 10, 9, 2, 3, 7, 7, 2, 3, 3, 6, 2, 4, 3};
    counts->m_pSample = std::make_unique<uCSample>(yearly.data(), static_cast<int>(yearly.size()));
    size_t fitted[2] = {0, 0};
    for (const FamilyInfo& f : FamilyTable()) {
        if (f.code / 100 == 5) continue;
        CDataFullElement& into = f.code / 100 == 1 ? *counts : *e;
        std::unique_ptr<uCModel> m = CreateModel(f.code);
        int st[kMaxParameters] = {};
        double v[kMaxParameters] = {};
        if (m->Estimate(*into.m_pSample, st, v) != FitResult::Fitted) continue;
        into.AddModel(std::move(m));
        ++fitted[f.code / 100 == 1 ? 1 : 0];
    }
    EXPECT_GE(fitted[0], 20u);
    EXPECT_GE(fitted[1], 3u);
    for (CDataFullElement* el : {e.get(), counts.get()}) {
        const std::vector<uint8_t> first = Store(*el);
        auto back = Load<CDataFullElement>(first);
        EXPECT_EQ(back->m_children.size(), el->m_children.size());
        EXPECT_EQ(Store(*back), first);
    }
}

// The file's record length must be what the element reads.
TEST_F(TempDir, RecordLengthMustMatch) {
    ElementList one;
    one.push_back(std::make_unique<CMachineElement>());
    std::vector<uint8_t> b = StoreProject(one);
    // Append a byte to the record and grow its length field.
    b.push_back(0);
    Archive key;
    key.WriteString(kProjectFileKey);
    const size_t lengthAt = key.Bytes().size() + 4 + 4 + 2;
    b[lengthAt] = static_cast<uint8_t>(b[lengthAt] + 1);
    EXPECT_THROW(LoadProject(b), ArchiveError);
}

TEST_F(TempDir, SaveKeepsModeAndReplacesOnlyWhenWritten) {
    const fs::path p = dir / "p.kvp";
    WriteFile(p, {1, 2, 3});
    ASSERT_EQ(::chmod(p.c_str(), 0640), 0);
    ASSERT_EQ(SaveProjectFile(p.string(), ThreeKinds()), "");
    struct stat st {};
    ASSERT_EQ(::stat(p.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(LoadProjectFile(p.string()).elements.size(), 3u);
    // A folder that cannot be written: the reason comes back, the old file stays.
    EXPECT_NE(SaveProjectFile((dir / "no" / "such.kvp").string(), ThreeKinds()), "");
    // A link is followed: the link stays, its file is replaced.
    const fs::path link = dir / "link.kvp";
    fs::create_symlink(p, link);
    ElementList one;
    one.push_back(std::make_unique<CActivityElement>());
    ASSERT_EQ(SaveProjectFile(link.string(), one), "");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(LoadProjectFile(p.string()).elements.size(), 1u);
}

// A process that dies between writing the temporary file and the rename
// leaves the old project whole.
TEST_F(TempDir, CrashBeforeRenameLeavesOldFile) {
    const fs::path p = dir / "p.kvp";
    ElementList one;
    one.push_back(std::make_unique<CMachineElement>());
    ASSERT_EQ(SaveProjectFile(p.string(), one), "");
    const std::vector<uint8_t> before = ReadFile(p);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SetBeforeRenameHook([](const std::string&) { ::_exit(7); });
        SaveProjectFile(p.string(), ThreeKinds());
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 7);
    EXPECT_EQ(ReadFile(p), before);
    EXPECT_EQ(LoadProjectFile(p.string()).elements.size(), 1u);
    EXPECT_EQ(FilesIn(), 2u); // the dead process's temporary file, beside the old one
    // The next save removes it.
    ASSERT_EQ(SaveProjectFile(p.string(), ThreeKinds()), "");
    EXPECT_EQ(FilesIn(), 1u);
}

// Hidden temporaries that earlier project saves left (".NAME.XXXXXX") go
// with the next save of that file; another file's stay.
TEST_F(TempDir, SaveRemovesEarlierHiddenTemporaries) {
    const fs::path p = dir / "p.kvp";
    WriteFile(p, {1});
    for (const char* name : {".p.kvp.Ab3xZ9", ".p.kvp.000001", ".q.kvp.Ab3xZ9", ".p.kvp.Ab3xZ9.keep"})
        WriteFile(dir / name, {2});
    ASSERT_EQ(SaveProjectFile(p.string(), ThreeKinds()), "");
    EXPECT_FALSE(fs::exists(dir / ".p.kvp.Ab3xZ9"));
    EXPECT_FALSE(fs::exists(dir / ".p.kvp.000001"));
    EXPECT_TRUE(fs::exists(dir / ".q.kvp.Ab3xZ9"));
    EXPECT_TRUE(fs::exists(dir / ".p.kvp.Ab3xZ9.keep"));
    EXPECT_EQ(FilesIn(), 3u);
}

// A name that fits the folder's limit saves, up to the last byte: the
// temporary's name is the one shortened.  A crash of such a save leaves a
// temporary the next save finds.
TEST_F(TempDir, NamesAtTheLengthLimitSave) {
    const long limit = ::pathconf(dir.c_str(), _PC_NAME_MAX);
    ASSERT_GT(limit, 20);
    for (const size_t length : {static_cast<size_t>(limit) - 8, static_cast<size_t>(limit)}) {
        // Two-byte characters, so a cut in the middle of one would show.
        std::string name;
        while (name.size() + 2 <= length - 4)
            name += "\xC3\xA9";
        name.resize(length - 4, 'x');
        name += ".kvp";
        const fs::path p = dir / name;
        ASSERT_EQ(SaveProjectFile(p.string(), ThreeKinds()), "") << length;
        EXPECT_EQ(LoadProjectFile(p.string()).elements.size(), 3u);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SetBeforeRenameHook([](const std::string&) { ::_exit(7); });
            SaveProjectFile(p.string(), ThreeKinds());
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_EQ(WEXITSTATUS(status), 7);
        EXPECT_EQ(FilesIn(), 2u);
        ASSERT_EQ(SaveProjectFile(p.string(), ThreeKinds()), "");
        EXPECT_EQ(FilesIn(), 1u);
        fs::remove(p);
    }
}

// Every single-byte change and every cut of a sound file either loads or is
// refused with ArchiveError: nothing else escapes, nothing crashes.
TEST(ProjectFile, MutatedFilesLoadOrAreRefused) {
    const std::vector<uint8_t> good = StoreProject(ThreeKinds());
    uint32_t state = 12345;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    int refused = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        std::vector<uint8_t> b = good;
        if (trial % 3 == 0) {
            b.resize(next() % b.size());
        } else {
            b[next() % b.size()] ^= static_cast<uint8_t>(1u << (next() % 8));
        }
        try {
            LoadProject(b);
        } catch (const ArchiveError&) {
            ++refused;
        }
    }
    EXPECT_GT(refused, 1000);
}

// What a project can still take before its file could not hold it, and the
// refusal that names it.
TEST(ProjectFile, RoomBeforeTheElementLimit) {
    struct Case {
        int count;
        int room;
    };
    for (const Case& c : {Case{0, 32767}, Case{1, 32766}, Case{32765, 2}, Case{32766, 1}, Case{32767, 0},
                          Case{40000, 0}, Case{-3, 32767}})
        EXPECT_EQ(ProjectElementRoom(c.count), c.room) << c.count;
    EXPECT_EQ(ProjectFullMessage(32765, 3),
              "A project file holds at most 32,767 elements, and this project holds 32,765.\n"
              "Adding 3 would pass that limit: at most 2 more elements can be added.");
    EXPECT_EQ(ProjectFullMessage(32766, 5),
              "A project file holds at most 32,767 elements, and this project holds 32,766.\n"
              "Adding 5 would pass that limit: at most 1 more element can be added.");
    EXPECT_EQ(ProjectFullMessage(32767, 1),
              "A project file holds at most 32,767 elements, and this project holds 32,767.\n"
              "No element can be added; start a new project for more.");
}

// A data set's remark made while loading is shown under the data set's own
// title, any other under the program's name.
TEST(ProjectLoadWarnings, DataSetRemarkHasItsOwnTitle) {
    EXPECT_STREQ(LoadWarningTitle(kSampleOldRanksMessage), "Sample Error");
    EXPECT_STREQ(LoadWarningTitle("Another remark."), "");
}
