// Projects written by an earlier build of the program (data/old_*.kvp, made
// by data/make_old_projects.cpp against commit 2b012ae1, which also wrote
// data/old_projects.txt, the list of what they hold) open with every element
// and every model they hold, each model with its parameters as stored.  The
// models that put much of their probability beyond 1e99 are computed there
// too, against mpmath (data/make_old_far_values.py).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/ProjectElement.h"
#include "app/ProjectFile.h"
#include "core/Model.h"
#include "core/ModelFactory.h"

using namespace kv;

namespace {

const std::string kDir = KV_TEST_DATA_DIR;

struct ListedModel {
    std::string role; // model, extra1, extra2
    int code = 0;
    std::vector<int> status;
    std::vector<double> values;
};

struct ListedElement {
    std::string kind; // data, activity, machine
    size_t children = 0;
    std::string name;
    std::vector<ListedModel> models; // data elements: the models, then the extra ones
};

struct ListedProject {
    std::string file;
    std::vector<ListedElement> elements;
};

// old_projects.txt: "project <file> <elements>", then per element
// "<kind> <children> <name>", and for a data element per model
// "<role> <code> <count> (<status> <value>)...".
std::vector<ListedProject> ReadList() {
    std::ifstream in(kDir + "/old_projects.txt");
    std::vector<ListedProject> projects;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        std::string word;
        ls >> word;
        if (word == "project") {
            projects.emplace_back();
            ls >> projects.back().file;
        } else if (word == "data" || word == "activity" || word == "machine") {
            ListedElement e;
            e.kind = word;
            ls >> e.children;
            ls.get();
            std::getline(ls, e.name);
            projects.back().elements.push_back(e);
        } else {
            ListedModel m;
            m.role = word;
            int count = 0;
            ls >> m.code >> count;
            for (int i = 0; i < count; ++i) {
                int st = 0;
                std::string v;
                ls >> st >> v;
                m.status.push_back(st);
                m.values.push_back(std::strtod(v.c_str(), nullptr));
            }
            projects.back().elements.back().models.push_back(m);
        }
    }
    return projects;
}

void ExpectModel(const uCModel* m, const ListedModel& want) {
    ASSERT_NE(m, nullptr) << want.role << " " << want.code;
    EXPECT_EQ(m->GetFamilyCode(), want.code);
    int count = 0, st[kMaxParameters] = {};
    double v[kMaxParameters] = {};
    m->GetParameters(&count, st, v, 0);
    ASSERT_EQ(count, static_cast<int>(want.values.size())) << want.code;
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(st[i], want.status[size_t(i)]) << want.code << " parameter " << i;
        EXPECT_EQ(v[i], want.values[size_t(i)]) << want.code << " parameter " << i;
    }
}

std::vector<uint8_t> Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

// Every element and model of each old project is there, as it was stored,
// and nothing is left out.
TEST(SoundFits, ProjectsOfTheEarlierBuildOpenWithEveryModelTheyHold) {
    const std::vector<ListedProject> projects = ReadList();
    ASSERT_EQ(projects.size(), 2u);
    size_t models = 0;
    for (const ListedProject& p : projects) {
        SCOPED_TRACE(p.file);
        const std::string path = kDir + "/" + p.file;
        LoadedProject back;
        ASSERT_NO_THROW(back = LoadProjectFile(path));
        EXPECT_TRUE(back.leftOut.empty()) << LeftOutList(back.leftOut);
        ASSERT_EQ(back.elements.size(), p.elements.size());
        for (size_t i = 0; i < p.elements.size(); ++i) {
            const ListedElement& want = p.elements[i];
            SCOPED_TRACE(want.name);
            const CProjectElement& got = *back.elements[i];
            EXPECT_EQ(got.m_strName, want.name);
            if (want.kind == "data") {
                const auto* d = dynamic_cast<const CDataFullElement*>(&got);
                ASSERT_NE(d, nullptr);
                ASSERT_EQ(d->m_children.size(), want.children);
                size_t child = 0;
                for (const ListedModel& m : want.models) {
                    if (m.role == "model")
                        ExpectModel(d->m_children[child++].get(), m);
                    else
                        ExpectModel(m.role == "extra1" ? d->m_pExtraModel1.get() : d->m_pExtraModel2.get(),
                                    m);
                    ++models;
                }
                EXPECT_EQ(child, want.children);
            } else if (want.kind == "activity") {
                const auto* a = dynamic_cast<const CActivityElement*>(&got);
                ASSERT_NE(a, nullptr);
                EXPECT_EQ(a->m_children.size(), want.children);
            } else {
                const auto* mc = dynamic_cast<const CMachineElement*>(&got);
                ASSERT_NE(mc, nullptr);
                EXPECT_EQ(mc->m_children.size(), want.children);
            }
        }
        // Saved again, the project is as long as it was (the data sets'
        // summaries, worked out again at the open, may differ in a last
        // bit), and opens to the same bytes once more.
        const std::vector<uint8_t> saved = StoreProject(back.elements);
        EXPECT_EQ(saved.size(), Bytes(path).size());
        EXPECT_EQ(StoreProject(LoadProject(saved).elements), saved);
    }
    EXPECT_EQ(models, 111u);
}

namespace {

struct FarValues {
    size_t element, model;
    double F500;  // F(500)
    double S99;   // S(1e99)
    double S300;  // S(1e300)
    double p, Q;  // Q(p)
    double bound; // relative, the family's stated accuracy at these shapes
};

double Rel(double got, double want) {
    return std::fabs(got - want) / std::fabs(want);
}

} // namespace

// The models of old_far_models.kvp that put up to 2.4 % of their probability
// beyond 1e99 (the old build took that mass as 0) are computed there.
TEST(SoundFits, FarModelsOfAnOldProjectAreComputedBeyondOneE99) {
    const FarValues rows[] = {
        // Pearson V (0, 1e-63, 0.01), (100, 1e-40, 0.012), (0, 1e-90, 0.0105)
        {0, 1, 0.77844499297717536, 0.024125219274395371, 0.00023576062238659692, 0.99,
         1.766554067721777e+137, 1e-6},
        {0, 2, 0.68973533250819444, 0.021625046074301043, 8.3744644140552853e-5, 0.99,
         8.1862836213195949e+126, 1e-6},
        {0, 3, 0.89303202087704722, 0.010425405981618433, 8.0833796389725847e-5, 0.99,
         5.2861633485388989e+100, 1e-6},
        // Pearson VI (0, 1, 2, 0.0266), (0, 1, 0.1, 0.0253), (0, 1e10, 0.1, 0.028)
        {0, 4, 0.12991212839833132, 0.0023878182101641758, 1.0749821674290542e-8, 0.999,
         1.6239538433053592e+113, 1e-7},
        {0, 5, 0.31542713214462601, 0.0025061456515063877, 2.0592368797882062e-8, 0.999,
         5.9020148855582964e+114, 1e-7},
        {0, 6, 0.040895544343669911, 0.0025270914696071667, 5.9514249558380697e-9, 0.999,
         2.3950802124002524e+113, 1e-7},
        // Weibull (0, 1, 0.024): S(1e300) below the doubles
        {0, 7, 0.68677947793562164, 5.9585133312313509e-104, 0.0, 0.99, 4.3175447588245823e+27, 1e-11},
        // Pearson V fitted to its own draws: shape 0.011
        {1, 0, 0.80853952205027354, 0.016706214500418713, 0.00010282723457785829, 0.99,
         1.8354818350834417e+119, 1e-6},
    };
    const LoadedProject back = LoadProjectFile(kDir + "/old_far_models.kvp");
    EXPECT_TRUE(back.leftOut.empty()) << LeftOutList(back.leftOut);
    for (const FarValues& r : rows) {
        SCOPED_TRACE(testing::Message() << "element " << r.element << " model " << r.model);
        const auto& d = dynamic_cast<const CDataFullElement&>(*back.elements.at(r.element));
        ASSERT_LT(r.model, d.m_children.size());
        const uCModel& m = *d.m_children[r.model];
        EXPECT_LT(Rel(m.Distribution(500.0), r.F500), r.bound) << m.Distribution(500.0);
        EXPECT_LT(Rel(m.Survival(1e99), r.S99), r.bound) << m.Survival(1e99);
        if (r.S300 > 0.0)
            EXPECT_LT(Rel(m.Survival(1e300), r.S300), r.bound) << m.Survival(1e300);
        else
            EXPECT_EQ(m.Survival(1e300), 0.0);
        EXPECT_LT(Rel(m.Quantile(r.p), r.Q), r.bound) << m.Quantile(r.p);
    }
}
