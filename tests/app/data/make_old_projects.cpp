// Writes the project fixtures old_*.kvp beside this file with an earlier
// build of the program (commit 2b012ae1), and old_projects.txt, the list of
// what each holds: per element its kind, name and number of models, per
// model its family code and stored parameters (%.17g).  It is not part of
// the build: it is compiled against that commit's engine,
//
//   git worktree add --detach /tmp/old 2b012ae1 && cd /tmp/old
//   cmake --preset strict && cmake --build --preset strict --target kv_engine
//   g++ -std=c++20 -O2 -I/tmp/old -I/tmp/old/build/strict/generated \
//       <this file> build/strict/libkv_engine.a -lfmt -o make_old_projects
//   ./make_old_projects <this folder>
//
// Every model is made as the program made it: Estimate with the parameters
// to estimate (a fit) or all given (entered by the user), kept only when
// the program kept it (result 0).  A model the old program refused is named
// on the standard output and not written.

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/ProjectElement.h"
#include "app/ProjectFile.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"

using namespace kv;

namespace {

std::string g_list; // old_projects.txt

// R datasets::rivers, the first 30 lengths (miles) of the 141 rivers.
const std::vector<double> kRivers = {735,  320, 325, 392, 524, 450,  1459, 135, 465, 600,
                                     330,  336, 350, 360, 906, 1020, 710,  165, 652, 330,
                                     1410, 720, 475, 660, 250, 500,  350,  810, 630, 730};
// R datasets::discoveries, the first 50 yearly counts.
const std::vector<double> kDiscoveries = {5, 3, 0, 2, 0, 3, 2, 3, 6,  1, 2,  1, 2, 1, 3, 3, 3,
                                          5, 2, 4, 4, 0, 2, 3, 7, 12, 3, 10, 9, 2, 3, 7, 7, 2,
                                          3, 3, 6, 2, 4, 3, 5, 2, 2,  4, 0,  4, 2, 5, 2, 3};

// R datasets::faithful, the first 60 eruption times (minutes).
const std::vector<double> kEruptions = {
    3.6,   1.8,   3.333, 2.283, 4.533, 2.883, 4.7,   3.6,   1.95,  4.35,  1.833, 3.917, 4.2,   1.75,  4.7,
    2.167, 1.75,  4.8,   1.6,   4.25,  1.8,   1.75,  3.45,  3.067, 4.533, 3.6,   1.967, 4.083, 3.85,  4.433,
    4.3,   4.467, 3.367, 4.033, 3.833, 2.017, 1.867, 4.833, 1.833, 4.783, 4.35,  1.883, 4.567, 1.75,  4.533,
    3.317, 3.833, 2.1,   4.633, 2,     4.8,   4.716, 1.833, 4.833, 1.733, 4.883, 3.717, 1.667, 4.567, 4.317};

// The model Estimate makes from status and values, or null where the
// program refused it.
std::unique_ptr<uCModel> Make(int code, const uCSample& s, std::vector<int> status,
                              std::vector<double> values, const char* what) {
    std::unique_ptr<uCModel> m = CreateModel(code);
    if (!m) return nullptr;
    int st[kMaxParameters] = {};
    double v[kMaxParameters] = {};
    for (size_t i = 0; i < status.size() && i < kMaxParameters; ++i)
        st[i] = status[i];
    for (size_t i = 0; i < values.size() && i < kMaxParameters; ++i)
        v[i] = values[i];
    const int r = m->Estimate(s, st, v);
    if (r != 0) {
        std::printf("refused %s: %s %d (%s)\n", what, FamilyName(code).c_str(), r,
                    ModelDataRefusal(*m, s).c_str());
        return nullptr;
    }
    return m;
}

std::unique_ptr<uCModel> Fit(int code, const uCSample& s, const char* what, std::vector<int> status = {},
                             std::vector<double> values = {}) {
    return Make(code, s, std::move(status), std::move(values), what);
}

std::unique_ptr<uCModel> Given(int code, const uCSample& s, std::vector<double> values, const char* what) {
    std::vector<int> status(values.size(), kStatusKnown);
    return Make(code, s, std::move(status), std::move(values), what);
}

void ListModel(const char* role, const uCModel& m) {
    int count = 0, st[kMaxParameters] = {};
    double v[kMaxParameters] = {};
    m.GetParameters(&count, st, v, 0);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s %d %d", role, m.GetFamilyCode(), count);
    g_list += buf;
    for (int i = 0; i < count; ++i) {
        std::snprintf(buf, sizeof buf, " %d %.17g", st[i], v[i]);
        g_list += buf;
    }
    g_list += "\n";
}

// A data-analysis element of the data set with the models that were kept.
std::unique_ptr<CDataFullElement> DataElement(const char* name, const std::vector<double>& x) {
    auto e = std::make_unique<CDataFullElement>();
    e->m_strName = name;
    e->m_pSample = std::make_unique<uCSample>(x.data(), static_cast<int>(x.size()));
    return e;
}

void Add(CDataFullElement& e, std::unique_ptr<uCModel> m) {
    if (m) e.AddModel(std::move(m));
}

// Each family of the categories fitted with every parameter estimated, and
// the location-bounded ones also with the location given as 0.
void FitFamilies(CDataFullElement& e, std::vector<int> categories) {
    const uCSample& s = *e.m_pSample;
    for (const FamilyInfo& f : FamilyTable()) {
        const int category = f.code / 100;
        bool take = false;
        for (int c : categories)
            take = take || c == category;
        if (!take || !f.create) continue;
        Add(e, Fit(f.code, s, e.m_strName.c_str()));
        if (category == 3 && s.m_min > 0.0)
            Add(e, Fit(f.code, s, e.m_strName.c_str(), {kStatusKnown}, {0.0}));
    }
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

// n draws of scale / G, G a gamma variable of the shape; draws of 1e99 or
// more (which a data set cannot hold) drawn again.
std::vector<double> PearsonVDraws(double scale, double shape, int n, unsigned seed) {
    std::mt19937_64 gen(seed);
    std::gamma_distribution<double> g(shape, 1.0);
    std::vector<double> x;
    while (static_cast<int>(x.size()) < n) {
        const double v = scale / g(gen);
        if (std::isfinite(v) && v < 1e99 && v > 0.0) x.push_back(v);
    }
    return x;
}

// n draws of E^(1/shape), E exponential.
std::vector<double> WeibullDraws(double shape, int n, unsigned seed) {
    std::mt19937_64 gen(seed);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::vector<double> x;
    while (static_cast<int>(x.size()) < n) {
        const double v = std::pow(-std::log1p(-u(gen)), 1.0 / shape);
        if (v > 0.0 && v < 1e99) x.push_back(v);
    }
    return x;
}

void Write(const std::string& dir, const char* file, const ElementList& list) {
    g_list += std::string("project ") + file + " " + std::to_string(list.size()) + "\n";
    for (const auto& el : list) {
        if (auto* d = dynamic_cast<const CDataFullElement*>(el.get())) {
            g_list += "data " + std::to_string(d->m_children.size()) + " " + d->m_strName + "\n";
            for (const auto& m : d->m_children)
                ListModel("model", *m);
            if (d->m_pExtraModel1) ListModel("extra1", *d->m_pExtraModel1);
            if (d->m_pExtraModel2) ListModel("extra2", *d->m_pExtraModel2);
        } else if (auto* a = dynamic_cast<const CActivityElement*>(el.get())) {
            g_list += "activity " + std::to_string(a->m_children.size()) + " " + a->m_strName + "\n";
        } else if (auto* mc = dynamic_cast<const CMachineElement*>(el.get())) {
            g_list += "machine " + std::to_string(mc->m_children.size()) + " " + mc->m_strName + "\n";
        }
    }
    const std::string why = SaveProjectFile(dir + "/" + file, list);
    if (!why.empty()) std::printf("not saved %s: %s\n", file, why.c_str());
}

} // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : ".";

    // Every kind of element, every family fitted to the data sets it takes,
    // the empirical models.
    {
        ElementList list;
        auto rivers = DataElement("Rivers", kRivers);
        FitFamilies(*rivers, {2, 3, 4});
        rivers->m_pExtraModel1 =
            Fit(FamilyCode::EmpiricalContinuous, *rivers->m_pSample, "Rivers", {}, {0, 2000});
        rivers->m_pExtraModel2 =
            Fit(FamilyCode::EmpiricalCondensed, *rivers->m_pSample, "Rivers", {}, {10, 100, 1500});
        rivers->m_nSelectedModel = 2;
        rivers->StoreComparisonList({2, 0, 1});
        list.push_back(std::move(rivers));
        auto counts = DataElement("Discoveries", kDiscoveries);
        FitFamilies(*counts, {1});
        counts->m_pExtraModel1 = Fit(FamilyCode::EmpiricalDiscrete, *counts->m_pSample, "Discoveries");
        list.push_back(std::move(counts));
        // The families these data do not take, given.
        auto given = DataElement("Given", {1.0, 2.0, 3.0, 4.0, 4.5});
        const uCSample& g = *given->m_pSample;
        Add(*given, Given(FamilyCode::PowerFunction, g, {0.0, 5.0, 2.0}, "given"));
        Add(*given, Given(FamilyCode::Triangular, g, {0.0, 5.0, 2.0}, "given"));
        Add(*given, Given(FamilyCode::PearsonVI, g, {0.0, 100.0, 2.0, 3.0}, "given"));
        Add(*given, Given(FamilyCode::F, g, {5.0, 9.0}, "given"));
        Add(*given, Given(FamilyCode::JohnsonSU, g, {2.5, 1.3, 0.2, 1.5}, "given"));
        Add(*given, Given(FamilyCode::ExponentialPower, g, {2.5, 1.0, 1.5}, "given"));
        Add(*given, Given(FamilyCode::StudentT, g, {9.0}, "given"));
        Add(*given, Given(FamilyCode::Binomial, g, {0.3, 20.0}, "given"));
        Add(*given, Given(FamilyCode::LogarithmicSeries, g, {0.5}, "given"));
        Add(*given, Given(FamilyCode::Hypergeometric, g, {1000.0, 100.0, 20.0}, "given"));
        list.push_back(std::move(given));
        auto yesNo = DataElement("Yes or no", {0, 1, 1, 0, 1, 0, 0, 1, 1, 1, 0, 1});
        FitFamilies(*yesNo, {1});
        list.push_back(std::move(yesNo));
        auto eruptions = DataElement("Eruptions", kEruptions);
        FitFamilies(*eruptions, {2, 3, 4});
        list.push_back(std::move(eruptions));
        list.push_back(TaskElement());
        list.push_back(MachineElement());
        Write(dir, "old_every_family.kvp", list);
    }

    // Models that put much of their probability beyond 1e99, which the old
    // program kept: the Pearson Type V of shape near 0.01 (its check counted
    // the mass beyond 1e99 and the old incomplete gamma gave 0 of it), the
    // Pearson Type VI with mass out to the doubles' end, the Weibull of the
    // smallest shape its check allowed, given and fitted.
    {
        ElementList list;
        auto rivers = DataElement("Rivers", kRivers);
        const uCSample& s = *rivers->m_pSample;
        Add(*rivers, Fit(FamilyCode::Normal, s, "Rivers"));
        Add(*rivers, Given(FamilyCode::PearsonV, s, {0.0, 1e-63, 0.01}, "PV 0.01"));
        Add(*rivers, Given(FamilyCode::PearsonV, s, {100.0, 1e-40, 0.012}, "PV 0.012"));
        Add(*rivers, Given(FamilyCode::PearsonV, s, {0.0, 1e-90, 0.0105}, "PV 0.0105"));
        // The smallest second shapes the old check took here: 0.24 % of the
        // probability beyond 1e99, some out to the doubles' end.
        Add(*rivers, Given(FamilyCode::PearsonVI, s, {0.0, 1.0, 2.0, 0.0266}, "PVI 0.0266"));
        Add(*rivers, Given(FamilyCode::PearsonVI, s, {0.0, 1.0, 0.1, 0.0253}, "PVI 0.0253"));
        Add(*rivers, Given(FamilyCode::PearsonVI, s, {0.0, 1e10, 0.1, 0.028}, "PVI 0.028"));
        // The old check refused a Weibull shape below ln(227.95592)/227.95592
        // = 0.023817: 0.0151 is refused here, 0.024 kept.
        Add(*rivers, Given(FamilyCode::Weibull, s, {0.0, 1.0, 0.0151}, "W 0.0151"));
        Add(*rivers, Given(FamilyCode::Weibull, s, {0.0, 1.0, 0.024}, "W 0.024"));
        rivers->m_nSelectedModel = 1;
        list.push_back(std::move(rivers));

        auto heavy = DataElement("Pearson V draws", PearsonVDraws(1e-63, 0.01, 500, 7));
        for (int code :
             {FamilyCode::PearsonV, FamilyCode::PearsonVI, FamilyCode::Weibull, FamilyCode::Lognormal,
              FamilyCode::InvertedWeibull, FamilyCode::LogLogistic, FamilyCode::Pareto})
            Add(*heavy, Fit(code, *heavy->m_pSample, "Pearson V draws", {kStatusKnown}, {0.0}));
        list.push_back(std::move(heavy));

        // Weibull data of small shapes: the old program refused every
        // Weibull fit of them, so its projects hold their other models only.
        for (double shape : {0.0151, 0.0201}) {
            const std::string name = "Weibull draws " + std::to_string(shape).substr(0, 6);
            auto w = DataElement(name.c_str(), WeibullDraws(shape, 200, 12345));
            for (int code : {FamilyCode::Weibull, FamilyCode::PearsonV, FamilyCode::Lognormal,
                             FamilyCode::InvertedWeibull})
                Add(*w, Fit(code, *w->m_pSample, name.c_str(), {kStatusKnown}, {0.0}));
            list.push_back(std::move(w));
        }
        list.push_back(TaskElement());
        list.push_back(MachineElement());
        Write(dir, "old_far_models.kvp", list);
    }

    std::FILE* f = std::fopen((dir + "/old_projects.txt").c_str(), "w");
    if (!f) return 1;
    std::fputs(g_list.c_str(), f);
    std::fclose(f);
    return 0;
}
