// The packages that write a geometric draw as floor(ln U / ln(1 - p)) write
// a function of p, not p itself: what the package reads back must give the
// model's mean (1 - p)/p within 5e-6 of itself at every p, tiny ones (counts
// of mean 10^6 and more) and ones near 1 included.  A written 1 - p of six
// decimals gave LOG(0.999999) (a mean of 10^6) for counts of mean 1.5 10^6,
// and LOG(1.000000), a division by zero, for a mean of 3 10^6.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PackageGoldenKit.h"

using namespace kv;
using namespace kv::simreptest;

namespace {
namespace fc = FamilyCode;

// The rate lambda = -ln(1 - p) that a written draw stands for, read from the
// one number c in the row between `before` and `after`: lambda = sign/c when
// `inverse` (c a factor of ln U), else sign c (c a divisor).
struct DrawForm {
    std::string before, after;
    bool inverse;
    double sign;
};

bool ReadRate(const std::string& row, const std::vector<DrawForm>& forms, double* lambda) {
    for (const DrawForm& f : forms) {
        const size_t at = row.find(f.before);
        if (at == std::string::npos) continue;
        const size_t from = at + f.before.size();
        const size_t to = row.find(f.after, from);
        if (to == std::string::npos) continue;
        const double c = RepTextValue(row.substr(from, to - from));
        *lambda = f.sign * (f.inverse ? 1.0 / c : c);
        return true;
    }
    return false;
}

} // namespace

TEST(GeometricDraws, ThePackageMeanReadsBackAtEveryProbability) {
    struct Package {
        int number;
        std::vector<DrawForm> forms;
    };
    const Package packages[] = {
        {26, {{"INT(-LOG(RANDOM(<stream>))*", ")", true, 1}, {"INT(-LOG(RANDOM(<stream>))/", ")", false, 1}}},
        {1, {{"AINT(", "*LN(RA(", true, -1}, {"AINT(-LN(RA(<stream>))/", ")", false, 1}}},
        {25, {{"INT(log(DRAND(<stream>))/", ")", false, -1}}},
    };
    // Means of 1.5 10^6 and 3 10^6, and p from 1e-9 to 1 - 1e-6.
    const double ps[] = {1e-9, 1.0 / 3000001.0, 1.0 / 1500001.0, 1e-4, 0.3, 0.5, 0.7, 0.999999};
    for (const Package& pkg : packages)
        for (double p : ps) {
            const std::string at = "package " + std::to_string(pkg.number) + ", p = " + RepRealText(p, -1);
            auto rep = CreateRepresentation(pkg.number);
            ASSERT_EQ(rep->RepresentModel(Model(fc::Geometric, {p})), RepResult::Built) << at;
            double lambda = 0.0;
            bool found = false;
            for (const std::string& row : WrittenRows(*rep))
                found = found || ReadRate(row, pkg.forms, &lambda);
            ASSERT_TRUE(found) << at;
            // floor(E / lambda) for a standard exponential E: mean 1/(e^lambda - 1).
            const double mean = 1.0 / std::expm1(lambda), want = (1.0 - p) / p;
            EXPECT_LE(std::fabs(mean / want - 1.0), 5e-6) << at << ": mean " << mean << " for " << want;
        }
}
