// The whole engine's fitted numbers over the project's data sets, written to
// a file for comparing two builds bit for bit: a change that should not move
// a result (a refactoring of the evaluation code) is checked by running this
// before and after it, on the vector path and on the scalar one
// (KV_SCALAR=1), and comparing the files.
//
//   KV_FIT_DUMP=/tmp/before.txt build/strict/test_families --gtest_filter='FitDump.*'
//
// The data sets: the examples and every "data" line of the families' test
// data.  For each, in normal and in high precision (where the location
// searches and their trial fits run), the automated fitting of every kind,
// the direct fit of every candidate family with all its parameters estimated
// and its trial fit at a given location (with the A² such a fit measures
// itself); for each model: family, status and value of every parameter, A²,
// the mean log-likelihood and one hash of F and S at every value (one value
// at a time and over the whole data set, all values and the distinct ones).
// Without KV_FIT_DUMP the test is skipped.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/AutoFit.h"
#include "core/EngineContext.h"
#include "core/FitStatistics.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "tests/support/ExampleData.h"

using namespace kv;

namespace {

struct DataSet {
    std::string name;
    std::vector<double> values;
};

std::vector<DataSet> ProjectDataSets() {
    std::vector<DataSet> sets;
    for (const char* file : {"discoveries.kvd", "faithful-eruptions.kvd", "precip.kvd", "rivers.kvd"})
        sets.push_back({file, testdata::ExampleValues(file)});
    std::set<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(KV_TEST_DATA_DIR))
        if (entry.path().extension() == ".txt") files.insert(entry.path());
    for (const auto& path : files) {
        std::ifstream in(path);
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            std::string tag, name;
            int n = 0;
            if (!(words >> tag >> name >> n) || tag != "data") continue;
            DataSet set{path.filename().string() + ":" + name, {}};
            double x = 0.0;
            while (words >> x)
                set.values.push_back(x);
            sets.push_back(std::move(set));
        }
    }
    return sets;
}

std::uint64_t Bits(double v) {
    std::uint64_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// FNV-1a over the bit patterns.
struct Hash {
    std::uint64_t h = 14695981039346656037ull;
    void Add(double v) {
        const std::uint64_t b = Bits(v);
        for (int k = 0; k < 8; ++k) {
            h ^= (b >> (8 * k)) & 0xffu;
            h *= 1099511628211ull;
        }
    }
};

void DumpModel(std::ostream& out, uCModel& model, const uCSample& sample) {
    int count = 0, status[kMaxParameters] = {};
    double value[kMaxParameters] = {};
    model.GetParameters(&count, status, value, 0);
    out << "  family " << model.GetFamilyCode();
    for (int i = 0; i < count; ++i)
        out << " " << status[i] << ":" << std::hex << Bits(value[i]) << std::dec;
    out << " AD " << std::hex << (model.HasADStatistic() ? Bits(model.GetADStatistic()) : 0) << std::dec;
    ComputeKsAdStatistics(model, sample);
    model.LogLikelihood(sample);
    out << " AD2 " << std::hex << Bits(model.GetADStatistic()) << " LL "
        << Bits(model.GetMeanLogLikelihood());
    Hash h;
    for (int i = 0; i < sample.m_nCount; ++i) {
        h.Add(model.Distribution(sample.m_pValues[i]));
        h.Add(model.Survival(sample.m_pValues[i]));
    }
    std::vector<double> at(static_cast<std::size_t>(sample.m_nCount));
    for (int distinct : {0, 1}) {
        model.DistributionAtSample(sample, at.data(), distinct);
        for (double v : at)
            h.Add(v);
        model.SurvivalAtSample(sample, at.data(), distinct);
        for (double v : at)
            h.Add(v);
    }
    out << " FS " << h.h << std::dec << "\n";
}

// The automated fitting of every kind and the direct fit of every family
// over one data set.
void DumpDataSet(std::ostream& out, const DataSet& set, const std::set<int>& families) {
    ASSERT_FALSE(set.values.empty()) << set.name;
    uCSample sample(set.values.data(), static_cast<int>(set.values.size()));
    const double range = sample.m_max - sample.m_min;
    const double lower = sample.m_min - 0.1 * range - 1.0, upper = sample.m_max + 0.1 * range + 1.0;
    for (int kind = 0; kind < kFittingKindCount; ++kind) {
        const double lo = kind == FIT_BOUNDED_KNOWN || kind == FIT_NONNEGATIVE_KNOWN ? lower : -1.1e99;
        const double hi = kind == FIT_BOUNDED_KNOWN ? upper : 1.1e99;
        ModelList none, added;
        double smallestAD = 1e99;
        FitCandidateFamiliesBatch(CountCandidateFamilies(kind, none, lo, hi), kind, none, sample, added, 0,
                                  kNoTailCheck, &smallestAD, lo, hi);
        out << set.name << " kind " << kind << " models " << added.size() << "\n";
        for (auto& model : added)
            DumpModel(out, *model, sample);
    }
    for (int code : families) {
        std::unique_ptr<uCModel> model = CreateModel(code);
        if (!model) continue;
        int count = 0;
        ParameterDescriptor d[kMaxParameters];
        model->ParameterInfo(&count, d);
        int status[kMaxParameters] = {};
        double values[kMaxParameters] = {};
        for (int i = 0; i < count; ++i)
            status[i] = kStatusEstimate;
        const int r = model->Estimate(sample, status, values);
        out << set.name << " direct " << code << " result " << r << "\n";
        if (r == FitResult::Fitted) DumpModel(out, *model, sample);
        // A trial fit of a location search, at a location below the data,
        // with the A² it measures itself.
        std::unique_ptr<uCModel> trial = CreateModel(code);
        status[0] = kStatusKnown;
        values[0] = lower;
        for (int i = 1; i < count; ++i)
            values[i] = 0.0;
        const int t = trial->EstimateGivenLocation(sample, status, values);
        out << set.name << " trial " << code << " result " << t << "\n";
        if (t == FitResult::Fitted) DumpModel(out, *trial, sample);
    }
}

} // namespace

TEST(FitDump, EveryFamilyOnTheProjectsDataSets) {
    const char* file = std::getenv("KV_FIT_DUMP");
    if (file == nullptr || *file == '\0') GTEST_SKIP() << "KV_FIT_DUMP names no file";
    std::ofstream out(file);
    ASSERT_TRUE(out) << file;
    const std::vector<DataSet> sets = ProjectDataSets();
    ASSERT_GT(sets.size(), 4u);
    std::set<int> families;
    for (int kind = 0; kind < kFittingKindCount; ++kind)
        for (int code : CandidateFamilies(kind))
            families.insert(code);
    for (const bool highPrecision : {false, true}) {
        EngineSettings settings = GetEngineSettings();
        settings.highPrecision = highPrecision;
        const ScopedEngineSettings scoped(settings);
        out << (highPrecision ? "high precision\n" : "normal precision\n");
        for (const DataSet& set : sets)
            DumpDataSet(out, set, families);
    }
    ASSERT_TRUE(out.good());
}
