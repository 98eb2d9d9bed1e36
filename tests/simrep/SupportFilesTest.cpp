// The support files built into the program: the manifest check (on the shipped
// manifest and on broken ones), what the dialog shows per package, and that
// every function a representation's note sends the user to is defined in the
// file shipped for that package.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "SimrepTestKit.h"
#include "core/ModelFactory.h"
#include "simrep/Representations.h"
#include "simrep/Simulation.h"
#include "simrep/SupportFiles.h"
#include "simrep/SupportManifest.h"

using namespace kv;

namespace {

bool ReadFolderFile(const std::string& folder, const std::string& name, std::string& bytes) {
    std::ifstream in(folder + "/" + name, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    bytes = s.str();
    return true;
}

SupportManifest ReadManifestIn(const std::string& folder) {
    std::string text;
    if (!ReadFolderFile(folder, "MANIFEST.TXT", text)) return {{}, "no manifest"};
    return ReadSupportManifest(text, [&](const std::string& name, std::string& bytes) {
        return ReadFolderFile(folder, name, bytes);
    });
}

const std::string kShipped = std::string(KV_SOURCE_DIR) + "/res/simdata";

} // namespace

TEST(SupportManifest, ShippedManifestPassesAndIsWhatTheProgramHolds) {
    const SupportManifest m = ReadManifestIn(kShipped);
    ASSERT_TRUE(m.Ok()) << m.error;
    const auto built = BuiltInSupportPackages();
    ASSERT_EQ(built.size(), m.entries.size());
    for (size_t i = 0; i < built.size(); ++i) {
        EXPECT_EQ(built[i].number, m.entries[i].package);
        EXPECT_EQ(built[i].description, m.entries[i].description);
        ASSERT_EQ(built[i].files.size(), m.entries[i].files.size());
        for (size_t f = 0; f < built[i].files.size(); ++f) {
            std::string bytes;
            ASSERT_TRUE(ReadFolderFile(kShipped, m.entries[i].files[f], bytes));
            EXPECT_EQ(built[i].files[f].name, m.entries[i].files[f]);
            EXPECT_EQ(built[i].files[f].bytes, bytes) << m.entries[i].files[f];
        }
    }
    // The packages whose representations send the user to a support file.
    std::set<int> numbers;
    for (const SupportPackage& p : built)
        numbers.insert(p.number);
    EXPECT_EQ(numbers, (std::set<int>{2, 7, 9, 11, 12, 17}));
}

TEST(SupportManifest, BrokenManifestsAreRefusedWithTheirLine) {
    // A reader that knows a few files: "D" a description, "F.C" a file,
    // "EMPTY" an empty one and "LONG" a description of 2,049 bytes.
    const auto read = [](const std::string& name, std::string& bytes) {
        static const std::map<std::string, std::string> files = {{"D", "About."},
                                                                 {"F.C", "int x;"},
                                                                 {"EMPTY", ""},
                                                                 {"LONG", std::string(2049, 'x')},
                                                                 {"SIXTEEN_CHARS.AB", "ok"},
                                                                 {"SEVENTEEN_CHAR.AB", "ok"}};
        const auto it = files.find(name);
        if (it == files.end()) return false;
        bytes = it->second;
        return true;
    };
    const struct {
        const char* text;
        const char* error; // empty: accepted
    } cases[] = {
        {"package 2\ndescription D\nfile F.C\n", ""},
        {"# comment\n\npackage 26\ndescription D\nfile SIXTEEN_CHARS.AB\n", ""},
        {"package 27\ndescription D\nfile F.C\n", "line 1: package number must be 0 to 26"},
        {"package -1\ndescription D\nfile F.C\n", "line 1: package number must be 0 to 26"},
        {"package 2x\ndescription D\nfile F.C\n", "line 1: package number must be 0 to 26"},
        {"package 2\ndescription D\nfile F.C\npackage 2\n", "line 4: package 2 listed twice"},
        {"package 2\nfile F.C\n", "line 3: package 2 has no description"},
        {"package 2\ndescription D\npackage 3\n", "line 3: package 2 lists no file"},
        {"package 2\ndescription D\n", "line 3: package 2 lists no file"},
        {"package 2\ndescription D\ndescription D\n", "line 3: second description of package 2"},
        {"package 2\ndescription LONG\n", "line 2: LONG is longer than 2048 bytes"},
        {"package 2\ndescription D\nfile ../F.C\n", "line 3: bad file name '../F.C'"},
        {"package 2\ndescription D\nfile sub/F.C\n", "line 3: bad file name 'sub/F.C'"},
        {"package 2\ndescription D\nfile sub\\F.C\n", "line 3: bad file name 'sub\\F.C'"},
        // The embedded source holds each name in a string literal.
        {"package 2\ndescription D\nfile F\".C\n", "line 3: bad file name 'F\".C'"},
        {"package 2\ndescription \"D\n", "line 2: bad file name '\"D'"},
        {"package 2\ndescription D\nfile SEVENTEEN_CHAR.AB\n", "line 3: bad file name 'SEVENTEEN_CHAR.AB'"},
        {"package 2\ndescription D\nfile MISSING.C\n", "line 3: MISSING.C cannot be read"},
        {"package 2\ndescription D\nfile EMPTY\n", "line 3: EMPTY is empty"},
        {"package 2\ndescription D\nfile F.C\nfile F.C\n", "line 4: F.C listed twice for package 2"},
        {"file F.C\n", "line 1: 'file' before the first package"},
        {"package 2\nname D\n", "line 2: unknown keyword 'name'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const SupportManifest m = ReadSupportManifest(c.text, read);
        EXPECT_EQ(m.error, c.error);
        if (!m.Ok()) {
            EXPECT_TRUE(m.entries.empty());
        }
    }
}

TEST(SupportManifest, BrokenFolderIsRefused) {
    const SupportManifest m = ReadManifestIn(std::string(KV_TEST_DATA_DIR) + "/broken_simdata");
    EXPECT_EQ(m.error, "line 4: bad file name '../ESCAPE.C'");
}

TEST(SupportFiles, DescriptionsAndSuffixes) {
    for (int number : {-1, 0, 1, 3, 18, 19, 26, 27})
        EXPECT_EQ(SupportDescription(FindSupportPackage(number)), "No files required.") << number;
    EXPECT_EQ(SupportDescription(FindSupportPackage(2)).rfind("UAUTOMOD.C: ", 0), 0u);
    EXPECT_EQ(SupportDescription(FindSupportPackage(17)).rfind("UWITNESS.DOC: ", 0), 0u);
    // One document serves the three packages of that family.
    for (int number : {7, 11, 12}) {
        ASSERT_NE(FindSupportPackage(number), nullptr);
        ASSERT_EQ(FindSupportPackage(number)->files.size(), 1u);
        EXPECT_EQ(FindSupportPackage(number)->files[0].name, "PROMODEL.DOC");
    }
    const std::pair<const char*, const char*> suffixes[] = {
        {"UWAM.SIM", "SIM"}, {"UAUTOMOD.C", "C"}, {"README", ""}, {"A.B.C", "B.C"}, {"X.", ""}};
    for (const auto& [name, suffix] : suffixes)
        EXPECT_EQ(SupportFileSuffix(name), suffix) << name;
}

// For every family row that carries a note, each function the written text
// calls is one the package has built in or one the shipped file defines.
TEST(SupportFiles, EveryNotedFunctionIsDefinedInTheShippedFile) {
    simreptest::RecordingNotifier quiet;
    namespace fc = FamilyCode;
    const std::vector<std::pair<int, std::vector<double>>> families = {
        {fc::Binomial, {0.3, 4}},
        {fc::Geometric, {0.25}},
        {fc::NegativeBinomial, {0.4, 3}},
        {fc::Poisson, {2.5}},
        {fc::DiscreteUniform, {1, 6}},
        {fc::Bernoulli, {0.3, 1}},
        {fc::LogarithmicSeries, {0.6}},
        {fc::Beta, {2, 5, 2, 3}},
        {fc::JohnsonSB, {0, 1, 0.5, 1.5}},
        {fc::PowerFunction, {0, 1, 2, 1}},
        {fc::Uniform, {1, 7}},
        {fc::Triangular, {0, 4, 1}},
        {fc::Erlang, {1, 2, 3}},
        {fc::Exponential, {1, 3}},
        {fc::Gamma, {1, 2, 3}},
        {fc::InverseGaussian, {1, 2, 3}},
        {fc::InvertedWeibull, {1, 2, 3}},
        {fc::Lognormal, {1, 1, 0.5}},
        {fc::LogLaplace, {1, 2, 3}},
        {fc::LogLogistic, {1, 2, 3}},
        {fc::Pareto, {1, 2}},
        {fc::PearsonV, {1, 2, 3}},
        {fc::PearsonVI, {1, 1, 2, 3}},
        {fc::RandomWalk, {1, 2, 3}},
        {fc::Rayleigh, {1, 2, 2}},
        {fc::Wald, {1, 1, 3}},
        {fc::Weibull, {1, 2, 3}},
        {fc::ChiSquare, {1, 2, 2.5}},
        {fc::F, {1, 1, 2, 3}},
        {fc::ExtremeValueA, {0, 1}},
        {fc::ExtremeValueB, {0, 1}},
        {fc::JohnsonSU, {0, 1, 0.5, 1.5}},
        {fc::Laplace, {0, 1}},
        {fc::Logistic, {0, 1}},
        {fc::Normal, {0, 1}},
        {fc::ExponentialPower, {0, 1, 2}},
        {fc::StudentT, {5}},
        {fc::Error, {0, 1}},
        {fc::Cauchy, {0, 1}},
    };
    // Functions of the package's own language that the written texts use.
    const std::map<int, std::set<std::string>> builtIns = {{2, {"EXP", "LOG"}}};
    const std::regex call(R"(([A-Za-z_][A-Za-z_0-9]*)\s*\()");
    const std::regex definition(R"((?:^|\n)(?:double|Subroutine|FUNCTION)\s+([A-Za-z_][A-Za-z_0-9]*)\s*\()");
    for (const SupportPackage& package : BuiltInSupportPackages()) {
        std::set<std::string> defined;
        for (const SupportFile& f : package.files) {
            const std::string text(f.bytes);
            for (auto it = std::sregex_iterator(text.begin(), text.end(), definition);
                 it != std::sregex_iterator(); ++it)
                defined.insert((*it)[1]);
        }
        int noted = 0;
        for (const auto& [code, values] : families) {
            SCOPED_TRACE(std::to_string(package.number) + " / " + std::to_string(code));
            auto rep = CreateRepresentation(package.number);
            const RepModelData model(code, values, "1 - model");
            if (rep->RepresentModel(model) != RepResult::Built || !rep->m_hasNote) continue;
            ++noted;
            const std::string written = rep->m_setupTemplate + " " + rep->m_expressionTemplate;
            for (auto it = std::sregex_iterator(written.begin(), written.end(), call);
                 it != std::sregex_iterator(); ++it) {
                const std::string name = (*it)[1];
                const auto b = builtIns.find(package.number);
                if (b != builtIns.end() && b->second.count(name)) continue;
                EXPECT_TRUE(defined.count(name)) << name << " is not defined in the shipped file";
            }
        }
        EXPECT_GT(noted, 10) << package.number;
    }
}
