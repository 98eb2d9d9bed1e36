// Writes the seed corpus of the fuzz targets with the program's own save
// functions: data-set records, the model record of every family in the
// factory table (fitted to data, with its statistics), profile texts, number
// texts, the layout descriptors of the string table and project files (whole
// and one element record at a time).
//   fuzz_make_seeds [folder]   (default: the source tree's fuzz/corpus)

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/ProjectElement.h"
#include "app/ProjectFile.h"
#include "core/AutoFit.h"
#include "core/EngineContext.h"
#include "core/FitStatistics.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "platform/Archive.h"
#include "platform/NumberText.h"
#include "platform/Profile.h"
#include "platform/Sentinels.h"
#include "platform/StringTable.h"

using namespace kv;
namespace fs = std::filesystem;

namespace {

void Write(const fs::path& dir, const std::string& name, const std::vector<uint8_t>& bytes) {
    fs::create_directories(dir);
    std::ofstream(dir / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void Write(const fs::path& dir, const std::string& name, const std::string& text) {
    Write(dir, name, std::vector<uint8_t>(text.begin(), text.end()));
}

uCSample Data(const std::vector<double>& v) {
    return uCSample(v.data(), static_cast<int>(v.size()));
}

// Annual precipitation of 70 United States cities (inches), R's datasets::precip.
const std::vector<double> kPrecip = {67.0, 54.7, 7.0,  48.5, 14.0, 17.2, 20.7, 13.0, 43.4, 40.2, 38.9, 54.5,
                                     59.8, 48.3, 22.9, 11.5, 34.4, 35.1, 38.7, 30.8, 30.6, 43.1, 56.8, 40.8,
                                     41.8, 42.5, 31.0, 31.7, 30.2, 25.9, 49.2, 37.0, 35.9, 15.0, 30.2, 7.2,
                                     36.2, 45.5, 7.8,  33.4, 36.1, 40.2, 42.7, 42.5, 16.2, 39.0, 35.0, 37.0,
                                     31.4, 37.6, 39.9, 36.2, 42.8, 46.4, 24.7, 49.1, 46.0, 35.9, 7.8,  48.2,
                                     15.2, 32.5, 44.7, 42.6, 38.8, 17.4, 40.8, 29.1, 14.6, 59.2};

void SampleSeeds(const fs::path& dir) {
    uCSample a = Data({3, 1, 3, 2});
    a.m_strName = "ties";
    uCSample b = Data(kPrecip);
    b.m_strName = "precip";
    b.m_bFitLimitsSet = 1;
    b.m_fitLowerLimit = 0.0;
    b.m_histIntervals = 12;
    b.m_histWidth = 5.0;
    b.m_histFirst = 5.0;
    uCSample c = Data({-1e98, 0.5, 2.5e-300, 7e97});
    int i = 0;
    for (uCSample* s : {&a, &b, &c}) {
        Archive out;
        out.WriteByte(0); // the target's version byte: the current form
        s->Serialize(out);
        Write(dir, "dataset-" + std::to_string(i++), out.Bytes());
    }
}

void ModelSeeds(const fs::path& dir) {
    const uCSample positive = Data(kPrecip);
    for (bool high : {false, true}) {
        ScopedEngineSettings precision(EngineSettings{high});
        for (const FamilyInfo& f : FamilyTable()) {
            std::unique_ptr<uCModel> m = CreateModel(f.code);
            if (!m) continue;
            const int kind = f.code / 100 == 3 ? FIT_NONNEGATIVE_ESTIMATED : FIT_UNBOUNDED;
            int status[kMaxParameters] = {};
            double values[kMaxParameters] = {};
            PrepareCandidateParameters(kind, f.code, -kUnbounded, kUnbounded, status, values);
            if (f.code == FamilyCode::StudentT) {
                status[0] = kStatusKnown;
                values[0] = 4.0;
            }
            if (m->Estimate(positive, status, values) != 0) continue;
            ComputeKsAdStatistics(*m, positive);
            m->LogLikelihood(positive);
            m->SetNumber(high ? 40000 : 3); // the second one takes the number escape
            Archive out;
            out.WriteWord(static_cast<uint16_t>(f.code));
            m->Serialize(out);
            Write(dir, "model-" + std::to_string(f.code) + (high ? "-high" : "-normal"), out.Bytes());
        }
    }
}

void ProfileSeeds(const fs::path& dir) {
    Profile p;
    p.WriteString("Preference_Sets", "Use", "Mine");
    p.WriteString("Preference_Sets", "Set1", "Mine");
    p.WriteString("Mine", "DATAFULL_0_RT_SUMMARY_S1", "Summary");
    p.WriteInt("Mine", "DATAFULL_0_RT_HISTOGRAM_U1", 2);
    p.WriteString("Mine", "DATAFULL_0_RT_HISTOGRAM_D1", "0.25");
    Write(dir, "profile-sets", p.Text());
    Write(dir, "profile-marks",
          Profile::FromText("\xEF\xBB\xBF\xEF\xBB\xBF[S]\r\r\nK = 1 \r\n;c=2\r\nraw\r\r\n").Text());
}

void NumberSeeds(const fs::path& dir) {
    int i = 0;
    for (double v :
         {0.0, -1.5, 1234567.25, 1e-300, 6.02214076e23, -kUnbounded, kUnbounded, 0.1, 2147483648.0}) {
        std::string m, k, x;
        FormatRealParts(v, m, k, x);
        Write(dir, "number-" + std::to_string(i++), m + std::string(1, '\0') + k + std::string(1, '\0') + x);
        Write(dir, "number-" + std::to_string(i++), RealText(v));
    }
    Write(dir, "number-" + std::to_string(i++), IntText(-2147483647L));
}

void DescriptorSeeds(const fs::path& dir) {
    const std::string profile = "[Preference_Sets]\nUse=Mine\n[Mine]\nDATAFULL_0_RT_SUMMARY_S1=Summary\n"
                                "DATAFULL_0_RT_SUMMARY_U1=1\nDATAFULL_0_RT_SUMMARY_D1=2.5\n";
    int i = 0;
    for (int id : {41000, 41200, 50050, 50069, 50094})
        Write(dir, "descriptor-" + std::to_string(i++), LoadString(StringId{id}) + "\n" + profile);
}

// A project of the three element kinds as the program saves it: a data
// set with fitted models of several families and both empirical models, a
// task-time element with one model of each kind, a machine element.
ElementList SeedProject() {
    ElementList list;
    auto full = std::make_unique<CDataFullElement>();
    full->m_strName = "precip";
    full->m_strComments = "R datasets::precip";
    full->m_pSample = std::make_unique<uCSample>(Data(kPrecip));
    const std::vector<std::pair<int, std::vector<double>>> fits = {
        {FamilyCode::Normal, {}},
        {FamilyCode::Beta, {}},
        {FamilyCode::PearsonVI, {}},
        {FamilyCode::Weibull, {}},
        {FamilyCode::EmpiricalContinuous, {0, 2000}},
        {FamilyCode::EmpiricalCondensed, {10, 0, 100}}};
    for (const auto& [code, start] : fits) {
        std::unique_ptr<uCModel> m = CreateModel(code);
        int status[kMaxParameters] = {};
        double values[kMaxParameters] = {};
        if (start.empty()) {
            const bool bounded = code / 100 == 2; // known ends around the data
            PrepareCandidateParameters(bounded           ? FIT_BOUNDED_KNOWN
                                       : code / 100 == 3 ? FIT_NONNEGATIVE_ESTIMATED
                                                         : FIT_UNBOUNDED,
                                       code, bounded ? 0.0 : -kUnbounded, bounded ? 100.0 : kUnbounded,
                                       status, values);
        }
        for (size_t i = 0; i < start.size(); ++i)
            values[i] = start[i];
        if (!m || m->Estimate(*full->m_pSample, status, values) != 0) continue;
        if (code == FamilyCode::EmpiricalContinuous)
            full->m_pExtraModel1 = std::move(m);
        else if (code == FamilyCode::EmpiricalCondensed)
            full->m_pExtraModel2 = std::move(m);
        else
            full->AddModel(std::move(m));
    }
    full->m_nSelectedModel = 1;
    full->StoreComparisonList({0, 2});
    list.push_back(std::move(full));

    auto task = std::make_unique<CActivityElement>();
    task->m_strName = "Assembly";
    for (int t : {0, 1, 2}) {
        auto r = std::make_unique<CActivityDocModRec>();
        r->m_nType = t;
        r->m_minimum = 1.0;
        r->m_mostLikely = 2.5;
        r->m_percentileValue = 7.25;
        r->m_percentileProb = t == 2 ? 1.0 : 0.95;
        r->m_scale = 3.0;
        r->m_shape = t == 2 ? 0.0 : 1.7;
        task->m_children.push_back(std::move(r));
    }
    task->m_nSelectedModel = 1;
    list.push_back(std::move(task));

    auto machine = std::make_unique<CMachineElement>();
    machine->m_strName = "Press 4";
    auto r = std::make_unique<CMachineDocModRec>();
    r->m_nTimeUnit = 1;
    r->m_nInputKind = 2;
    // Three downs a day of 1.25 hours each, as the assumptions dialog derives
    // them: busy 24/3 - 1.25 = 6.75 hours between downs, efficiency 6.75/8.
    r->m_efficiency = 0.84375;
    r->m_meanDowntime = 1.25;
    r->m_meanDowns = 3;
    r->m_meanBusyTime = 6.75;
    r->m_minDowntime = 1;
    machine->m_children.push_back(std::move(r));
    machine->m_nSelectedModel = 0;
    list.push_back(std::move(machine));
    return list;
}

// The target's first byte: 0 for a whole file, else the element type of a
// lone record.
void ProjectSeeds(const fs::path& dir) {
    const ElementList list = SeedProject();
    std::vector<uint8_t> whole = {0};
    const std::vector<uint8_t> file = StoreProject(list);
    whole.insert(whole.end(), file.begin(), file.end());
    Write(dir, "project-whole", whole);
    ElementList none;
    std::vector<uint8_t> empty = {0};
    const std::vector<uint8_t> emptyFile = StoreProject(none);
    empty.insert(empty.end(), emptyFile.begin(), emptyFile.end());
    Write(dir, "project-empty", empty);
    for (const auto& e : list) {
        Archive record;
        record.SetFileVersion(kProjectFileVersion);
        e->Serialize(record);
        std::vector<uint8_t> bytes = {static_cast<uint8_t>(e->m_nType)};
        bytes.insert(bytes.end(), record.Bytes().begin(), record.Bytes().end());
        Write(dir, "project-element-" + std::to_string(e->m_nType), bytes);
    }
}

} // namespace

int main(int argc, char** argv) {
    const fs::path root = argc > 1 ? fs::path(argv[1]) : fs::path(KV_SOURCE_DIR) / "fuzz" / "corpus";
    SampleSeeds(root / "SampleRecord");
    ModelSeeds(root / "ModelRecord");
    ProfileSeeds(root / "ProfileText");
    NumberSeeds(root / "NumberText");
    DescriptorSeeds(root / "LayoutDescriptor");
    ProjectSeeds(root / "ProjectFile");
    return 0;
}
