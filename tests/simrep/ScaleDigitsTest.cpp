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
#include "tests/support/FamilyTestKit.h"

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

// A shape or a log-scale parameter moves the model by a multiple of its own
// error, whatever the model's size: every package writes it with the
// digits that keep the model read back within 1e-6 of its scale (its
// quartiles and median; each number written for a stored parameter is put
// back in its place).  Before, six significant digits: a Gamma shape of
// 0.0512345678901 written "0.0512346" moved the model 2e-5 of its scale (now "0.05123457"), a
// Weibull shape of 0.312345678 beside a location of -1e9 "0.312346" 3e-4,
// a Lognormal's mu of 5.12345678901 beside sigma 0.031 "5.123457" 7e-6.
TEST(RepNumberPrecision, TrueDigitsShapesHoldTheModelAtItsScale) {
    RecordingNotifier quiet;
    const std::vector<RepModelData> models = {
        Model(fc::Gamma, {0.0, 1.0, 0.0512345678901}),
        Model(fc::Gamma, {0.0, 1e12, 0.0123456789}),
        Model(fc::Gamma, {1e9, 177.58, 4.10317123456}),
        Model(fc::Weibull, {0.0, 1.0, 0.0512345678901}),
        Model(fc::Weibull, {-1.0000000000000002e9, 300.0, 0.31234567891}),
        Model(fc::Lognormal, {0.0, 0.0123456789, 0.0123456789}),
        Model(fc::Lognormal, {1e9, 5.12345678901, 0.0312345678}),
        Model(fc::Beta, {0.0, 1.0, 0.0512345678, 0.0712345678}),
        Model(fc::LogLogistic, {0.0, 1.0, 0.0512345678901}),
        Model(fc::PearsonV, {0.0, 1.0, 0.312345678901}),
        Model(fc::Erlang, {-9.999999999999998e-10, 1.2345678901e-12, 3.0}),
        Model(fc::Normal, {-1.0000000000000002e9, 300.0}),
        Model(fc::Triangular, {-1e12, -1e12 + 1e-3, -1e12 + 3e-3}),
    };
    const double at[] = {0.25, 0.5, 0.75};
    int checked = 0;
    for (const Creator& create : Creators()) {
        for (const RepModelData& m : models) {
            auto rep = create();
            SCOPED_TRACE(std::string(rep->ClassName()) + " " + Describe(m));
            std::vector<RepWrittenNumber> written;
            rep->m_writtenNumbers = &written;
            if (rep->Represent(m) != RepResult::Built) continue;
            (void)WrittenRows(*rep);
            rep->m_writtenNumbers = nullptr;
            const double held = 1e-6 * m.QuartileScale();
            ASSERT_GT(held, 0.0);
            const auto model = familytest::Make(m.familyCode, m.stored);
            for (const RepWrittenNumber& n : written) {
                if (n.whole) continue;
                for (size_t i = 0; i < m.stored.size(); ++i) {
                    if (m.stored[i] != n.value) continue;
                    std::vector<double> back = m.stored;
                    back[i] = RepTextValue(n.text);
                    const auto read = familytest::Make(m.familyCode, back);
                    for (double p : at)
                        EXPECT_LE(std::fabs(read->Quantile(p) - model->Quantile(p)), held)
                            << "\"" << n.text << "\" for " << n.value << " at " << p;
                    ++checked;
                }
            }
        }
    }
    EXPECT_GT(checked, 300);

    const struct {
        int package;
        RepModelData model;
        const char* row;
    } rows[] = {
        {1, Model(fc::Gamma, {0.0, 1.0, 0.0512345678901}), "GAMM(1.000000, 0.05123457, <stream>)"},
        {1, Model(fc::Weibull, {-1e9, 300.0, 0.31234567891}),
         "-1000000000.000000 + WEIB(300.000000, 0.3123457, <stream>)"},
        {kMarrowgate, Model(fc::Weibull, {-1e9, 300.0, 0.31234567891}),
         "Evl(-1000000000.000000 + DrawRealSample(\"Wei(0.3123457, 300.000000, <stream>)\"))"},
        {kExtend, Model(fc::Gamma, {0.0, 1.0, 0.0512345678901}), "Shape | 0.05123457"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        auto rep = CreateRepresentation(r.package);
        ASSERT_EQ(rep->Represent(r.model), RepResult::Built);
        TableFixture f;
        rep->WriteToTable(f.rep);
        std::vector<std::string> written = TextsBelowTitle(f.table);
        for (const std::string& row : TallRows(f.table))
            written.push_back(row);
        EXPECT_TRUE(HasRow(written, r.row)) << Joined(written);
    }
}
