// Every number a representation writes keeps the model within 1e-6 of its
// own scale (its interquartile range over 1.349, the standard deviation of
// a normal) at every magnitude: a location
// far from zero or far below 1e-6 carries the digits that tell it apart at
// that scale, in every package.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EveryPackage.h"
#include "PackageGoldenKit.h"
#include "PackageGoldens.h"
#include "SimrepTestKit.h"

using namespace kv;
using namespace kv::simreptest;

namespace {
namespace fc = FamilyCode;
constexpr int kExtend = 5;
constexpr int kMarrowgate = 14;

bool HasRow(const std::vector<std::string>& rows, const std::string& row) {
    for (const std::string& r : rows)
        if (r == row) return true;
    return false;
}

std::string Joined(const std::vector<std::string>& rows) {
    std::string all;
    for (const std::string& r : rows)
        all += r + "\n";
    return all;
}

} // namespace

// Before: "Mean | 1e-09" and "Nrm(1e-09, 1e-16, <stream>)", 1.2 standard
// deviations off; "Mean | 1000000000.123457", 2,000 millionths of one.
TEST(RepNumberPrecision, TrueDigitsLocationsCarryTheDigitsOfTheirScale) {
    const RepModelData tiny = Model(fc::Normal, {1.00000012e-9, 1e-16});
    const RepModelData far = Model(fc::Normal, {1e9 + 0.123456789, 1e-4});
    const struct {
        int package;
        const RepModelData* model;
        const char* row;
    } rows[] = {
        {kExtend, &tiny, "Mean | 1.00000012e-09"},
        {kExtend, &tiny, "Std Dev | 1e-16"},
        {kMarrowgate, &tiny, "Nrm(1.00000012e-09, 1e-16, <stream>)"},
        {kExtend, &far, "Mean | 1000000000.1234568"},
        {kMarrowgate, &far, "Nrm(1000000000.1234568, 0.000100, <stream>)"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        auto rep = CreateRepresentation(r.package);
        ASSERT_EQ(rep->Represent(*r.model), RepResult::Built);
        // The cells, and the rows of the tabbed packages ("Mean | ...").
        TableFixture f;
        rep->WriteToTable(f.rep);
        std::vector<std::string> written = TextsBelowTitle(f.table);
        for (const std::string& row : TallRows(f.table))
            written.push_back(row);
        EXPECT_TRUE(HasRow(written, r.row)) << Joined(written);
    }
}

// Every package, every number it writes of models far from 1 in size, with
// a location: each reads back within 1e-6 of the model's scale.
TEST(RepNumberPrecision, TrueDigitsEveryPackageHoldsTheModelAtItsScale) {
    RecordingNotifier quiet;
    const std::vector<RepModelData> models = {
        Model(fc::Normal, {1.00000012e-9, 1e-16}),         Model(fc::Normal, {-1e9 - 0.123456789, 1e-4}),
        Model(fc::Gamma, {1.00000012e-9, 1e-16, 2.5}),     Model(fc::Weibull, {1e9 + 0.123456789, 1e-4, 1.7}),
        Model(fc::Uniform, {1.23456789e-7, 1.2345679e-7}), Model(fc::Logistic, {123.456789123, 1e-5}),
    };
    int checked = 0;
    for (const Creator& create : Creators()) {
        for (const RepModelData& m : models) {
            auto rep = create();
            SCOPED_TRACE(std::string(rep->ClassName()) + " " + Describe(m));
            const double held = 1e-6 * m.QuartileScale();
            ASSERT_GT(held, 0.0);
            std::vector<RepWrittenNumber> written;
            rep->m_writtenNumbers = &written;
            if (rep->Represent(m) != RepResult::Built) continue;
            (void)WrittenRows(*rep);
            for (const RepWrittenNumber& n : written) {
                if (n.whole) continue;
                const double back = RepTextValue(n.text);
                EXPECT_TRUE(back == n.value || std::fabs(back - n.value) <= held)
                    << "\"" << n.text << "\" for " << n.value;
                ++checked;
            }
            rep->m_writtenNumbers = nullptr;
        }
    }
    EXPECT_GT(checked, 100);
}
