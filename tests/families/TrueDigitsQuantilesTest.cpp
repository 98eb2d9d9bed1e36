// Percentiles to the digits a double holds, and one percentile per model
// and probability.  The families whose quantile inverts the incomplete
// gamma (gamma, Erlang, Pearson Type V, exponential power), and Student's
// t, against mpmath (make_true_digits_quantiles.py, 40 digits, 60 for the
// t from 200 degrees of freedom on): the offset from the location within
// 1e-13 of itself (the search alone stopped at 1e-8: a Gamma(0, 1, 3.5) 0.1
// percentile 1.416553456099614 for 1.416553458907672; the t from 200
// degrees of freedom on stopped on Hill's approximation: at 2147483646
// degrees the 0.9 percentile 1.2815515337784702 for 1.2815515659388223;
// next to the centre t from a tail near 1/2 held 1e-16 q/(f t) of itself,
// at 0.4999999 and 1000 degrees 1.1e-9).  The
// percentile table takes the vector forms, the calculator the single ones:
// both give the same bits (the vector forms of the beta, Pearson Type VI,
// inverse Gaussian and random walk started each search from the one before
// and ended elsewhere within the search's tolerance).  The hypergeometric's
// percentile is the smallest count whose F reaches p, a tie with p
// included.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/Model.h"
#include "core/ModelFactory.h"
#include "tests/support/FamilyTestKit.h"

using namespace kv;
using familytest::Make;

namespace {

namespace FC = FamilyCode;

// Checks percentiles of models built through Make in two ways: against a table of reference
// values, and against the models' own Distribution, Survival and single-value forms. Each table
// row pairs a family code and its parameters with a probability and the percentile expected there,
// and the first test sends it through both Quantile and a one-element QuantileVector. The later
// tests build models from parameters written in place: long vectors must equal the single forms,
// the hypergeometric must settle a tie, and inverse Gaussian percentiles put back into F and S
// must return their probability. No test depends on another having run.
struct PercentileRow {
    int code;
    // Handed to Make as it stands, so its length and order are the family's own: a Student's t row
    // holds the degrees of freedom alone, a gamma row holds location, scale and shape.
    std::vector<double> stored;
    // The expected percentile is lower + offset, kept in two parts because the sum drops digits:
    // near 999999285.6 doubles lie 1.2e-7 apart, so an offset of 1.4652214524844071 would keep
    // only about seven. For the symmetric families lower is the centre and offset is negative
    // below p = 1/2. Offsets belong to the double nearest the written p, not to the decimal: for
    // one degree of freedom, 0.4999999 and 0.5000001 give 3.14159265368e-7 and 3.14159265194e-7 in
    // size, which differ from the tenth digit on.
    double p, lower, offset;
};

// clang-format off
const PercentileRow kRows[] = {
    {FC::Gamma, {0.0, 1.0, 3.5}, 1e-10, 0.0, 0.0028028342462406225},
    {FC::Gamma, {0.0, 1.0, 3.5}, 0.001, 0.0, 0.29924687618768797},
    {FC::Gamma, {0.0, 1.0, 3.5}, 0.1, 0.0, 1.416553458907672},
    {FC::Gamma, {0.0, 1.0, 3.5}, 0.5, 0.0, 3.1729055977607588},
    {FC::Gamma, {0.0, 1.0, 3.5}, 0.9, 0.0, 6.0085183118902649},
    {FC::Gamma, {0.0, 1.0, 3.5}, 0.999, 0.0, 12.160943173928427},
    {FC::Gamma, {999999285.60477, 177.58, 4.10317}, 1e-10, 999999285.60477, 1.4652214524844071},
    {FC::Gamma, {999999285.60477, 177.58, 4.10317}, 0.001, 999999285.60477, 81.254160652429284},
    {FC::Gamma, {999999285.60477, 177.58, 4.10317}, 0.1, 999999285.60477, 322.12044261513129},
    {FC::Gamma, {999999285.60477, 177.58, 4.10317}, 0.5, 999999285.60477, 670.37940723812654},
    {FC::Gamma, {999999285.60477, 177.58, 4.10317}, 0.9, 999999285.60477, 1210.7455734835134},
    {FC::Gamma, {999999285.60477, 177.58, 4.10317}, 0.999, 999999285.60477, 2352.0384914043415},
    {FC::Gamma, {0.0, 1e-100, 3.5}, 1e-10, 0.0, 2.8028342462406226e-103},
    {FC::Gamma, {0.0, 1e-100, 3.5}, 0.001, 0.0, 2.9924687618768798e-101},
    {FC::Gamma, {0.0, 1e-100, 3.5}, 0.1, 0.0, 1.4165534589076721e-100},
    {FC::Gamma, {0.0, 1e-100, 3.5}, 0.5, 0.0, 3.1729055977607588e-100},
    {FC::Gamma, {0.0, 1e-100, 3.5}, 0.9, 0.0, 6.008518311890265e-100},
    {FC::Gamma, {0.0, 1e-100, 3.5}, 0.999, 0.0, 1.2160943173928427e-99},
    {FC::Gamma, {0.0, 2.0, 0.3}, 1e-10, 0.0, 6.4728804532071034e-34},
    {FC::Gamma, {0.0, 2.0, 0.3}, 0.001, 0.0, 1.3945398193566689e-10},
    {FC::Gamma, {0.0, 2.0, 0.3}, 0.1, 0.0, 0.00064744924364686546},
    {FC::Gamma, {0.0, 2.0, 0.3}, 0.5, 0.0, 0.14626227173390379},
    {FC::Gamma, {0.0, 2.0, 0.3}, 0.9, 0.0, 1.7696215467204881},
    {FC::Gamma, {0.0, 2.0, 0.3}, 0.999, 0.0, 9.2378720855826669},
    {FC::Gamma, {0.0, 1.0, 120.0}, 1e-10, 0.0, 62.874551046286729},
    {FC::Gamma, {0.0, 1.0, 120.0}, 0.001, 0.0, 88.974552729178224},
    {FC::Gamma, {0.0, 1.0, 120.0}, 0.1, 0.0, 106.19280396943984},
    {FC::Gamma, {0.0, 1.0, 120.0}, 0.5, 0.0, 119.66683177688659},
    {FC::Gamma, {0.0, 1.0, 120.0}, 0.9, 0.0, 134.2353713543479},
    {FC::Gamma, {0.0, 1.0, 120.0}, 0.999, 0.0, 156.71844940582446},
    {FC::Erlang, {0.0, 2.0, 3.0}, 1e-10, 0.0, 0.0016872211249694549},
    {FC::Erlang, {0.0, 2.0, 3.0}, 0.001, 0.0, 0.38106675513680638},
    {FC::Erlang, {0.0, 2.0, 3.0}, 0.1, 0.0, 2.2041306564986422},
    {FC::Erlang, {0.0, 2.0, 3.0}, 0.5, 0.0, 5.3481206274471206},
    {FC::Erlang, {0.0, 2.0, 3.0}, 0.9, 0.0, 10.64464067566842},
    {FC::Erlang, {0.0, 2.0, 3.0}, 0.999, 0.0, 22.457744484825323},
    {FC::PearsonV, {0.0, 2.0, 3.5}, 1e-10, 0.0, 0.065686627262562199},
    {FC::PearsonV, {0.0, 2.0, 3.5}, 0.001, 0.0, 0.16446092802141819},
    {FC::PearsonV, {0.0, 2.0, 3.5}, 0.1, 0.0, 0.33286076469837788},
    {FC::PearsonV, {0.0, 2.0, 3.5}, 0.5, 0.0, 0.63033706436506549},
    {FC::PearsonV, {0.0, 2.0, 3.5}, 0.9, 0.0, 1.4118775309350016},
    {FC::PearsonV, {0.0, 2.0, 3.5}, 0.999, 0.0, 6.6834448716035961},
    {FC::PearsonV, {5.0, 0.5, 0.7}, 1e-10, 5.0, 0.022907456969819761},
    {FC::PearsonV, {5.0, 0.5, 0.7}, 0.001, 5.0, 0.082457367228922587},
    {FC::PearsonV, {5.0, 0.5, 0.7}, 0.1, 5.0, 0.28455516881890083},
    {FC::PearsonV, {5.0, 0.5, 0.7}, 0.5, 5.0, 1.2272235034647516},
    {FC::PearsonV, {5.0, 0.5, 0.7}, 0.9, 5.0, 15.085005019516472},
    {FC::PearsonV, {5.0, 0.5, 0.7}, 0.999, 5.0, 11069.138667709578},
    {FC::ExponentialPower, {0.0, 1.0, 1.5}, 1e-10, 0.0, -16.705763496034073},
    {FC::ExponentialPower, {0.0, 1.0, 1.5}, 0.001, 0.0, -6.0769386131296813},
    {FC::ExponentialPower, {0.0, 1.0, 1.5}, 0.1, 0.0, -1.9637443820819971},
    {FC::ExponentialPower, {0.0, 1.0, 1.5}, 0.5, 0.0, 0.0},
    {FC::ExponentialPower, {0.0, 1.0, 1.5}, 0.9, 0.0, 1.9637443820819974},
    {FC::ExponentialPower, {0.0, 1.0, 1.5}, 0.999, 0.0, 6.0769386131296806},
    {FC::ExponentialPower, {3.0, 0.25, 4.0}, 1e-10, 3.0, -164.02112718844968},
    {FC::ExponentialPower, {3.0, 0.25, 4.0}, 0.001, 3.0, -17.900849466879076},
    {FC::ExponentialPower, {3.0, 0.25, 4.0}, 0.1, 3.0, -2.2414706192316451},
    {FC::ExponentialPower, {3.0, 0.25, 4.0}, 0.5, 3.0, 0.0},
    {FC::ExponentialPower, {3.0, 0.25, 4.0}, 0.9, 3.0, 2.2414706192316456},
    {FC::ExponentialPower, {3.0, 0.25, 4.0}, 0.999, 3.0, 17.900849466879072},
    {FC::StudentT, {1.0}, 1e-10, 0.0, -3.1830988618379066e+9},
    {FC::StudentT, {1.0}, 0.001, 0.0, -318.30883898555044},
    {FC::StudentT, {1.0}, 0.025, 0.0, -12.706204736174704},
    {FC::StudentT, {1.0}, 0.3, 0.0, -0.72654252800536094},
    {FC::StudentT, {1.0}, 0.49, 0.0, -0.031426266043351176},
    {FC::StudentT, {1.0}, 0.9, 0.0, 3.0776835371752541},
    {FC::StudentT, {1.0}, 0.999, 0.0, 318.30883898555016},
    {FC::StudentT, {3.0}, 1e-10, 0.0, -2225.7692846830932},
    {FC::StudentT, {3.0}, 0.001, 0.0, -10.214531852407386},
    {FC::StudentT, {3.0}, 0.025, 0.0, -3.1824463052837095},
    {FC::StudentT, {3.0}, 0.3, 0.0, -0.58438972743981871},
    {FC::StudentT, {3.0}, 0.49, 0.0, -0.02721146704911802},
    {FC::StudentT, {3.0}, 0.9, 0.0, 1.6377443536962103},
    {FC::StudentT, {3.0}, 0.999, 0.0, 10.214531852407383},
    {FC::StudentT, {9.0}, 1e-10, 0.0, -30.737330949971978},
    {FC::StudentT, {9.0}, 0.001, 0.0, -4.2968056627299185},
    {FC::StudentT, {9.0}, 0.025, 0.0, -2.2621571627982055},
    {FC::StudentT, {9.0}, 0.3, 0.0, -0.54348024145429706},
    {FC::StudentT, {9.0}, 0.49, 0.0, -0.025774047507690514},
    {FC::StudentT, {9.0}, 0.9, 0.0, 1.3830287383966325},
    {FC::StudentT, {9.0}, 0.999, 0.0, 4.2968056627299179},
    {FC::StudentT, {30.0}, 1e-10, 0.0, -9.3774897804071432},
    {FC::StudentT, {30.0}, 0.001, 0.0, -3.3851848668293051},
    {FC::StudentT, {30.0}, 0.025, 0.0, -2.0422724563012383},
    {FC::StudentT, {30.0}, 0.3, 0.0, -0.53001900390650451},
    {FC::StudentT, {30.0}, 0.49, 0.0, -0.025278783971765814},
    {FC::StudentT, {30.0}, 0.9, 0.0, 1.3104150253913957},
    {FC::StudentT, {30.0}, 0.999, 0.0, 3.3851848668293048},
    {FC::StudentT, {150.0}, 1e-10, 0.0, -6.828178213655793},
    {FC::StudentT, {150.0}, 0.001, 0.0, -3.1454525319823562},
    {FC::StudentT, {150.0}, 0.025, 0.0, -1.9759053308966205},
    {FC::StudentT, {150.0}, 0.3, 0.0, -0.52551674496524932},
    {FC::StudentT, {150.0}, 0.49, 0.0, -0.025110750674291234},
    {FC::StudentT, {150.0}, 0.9, 0.0, 1.2872209136149462},
    {FC::StudentT, {150.0}, 0.999, 0.0, 3.1454525319823559},
    {FC::StudentT, {200.0}, 1e-300, 0.0, -439.07652658315339},
    {FC::StudentT, {200.0}, 1e-100, 0.0, -41.604283576931696},
    {FC::StudentT, {200.0}, 1e-20, 0.0, -10.365731871756134},
    {FC::StudentT, {200.0}, 1e-10, 0.0, -6.706200879452119},
    {FC::StudentT, {200.0}, 0.001, 0.0, -3.1314798142211215},
    {FC::StudentT, {200.0}, 0.025, 0.0, -1.9718962236339094},
    {FC::StudentT, {200.0}, 0.3, 0.0, -0.52523733401555349},
    {FC::StudentT, {200.0}, 0.49, 0.0, -0.025100283615498634},
    {FC::StudentT, {200.0}, 0.9, 0.0, 1.2857987939948012},
    {FC::StudentT, {200.0}, 0.999, 0.0, 3.1314798142211212},
    {FC::StudentT, {200.0}, 0.9999999999999999, 0.0, 8.96507750081442},
    {FC::StudentT, {1000.0}, 1e-300, 0.0, -54.291388553051743},
    {FC::StudentT, {1000.0}, 1e-100, 0.0, -23.930617087826443},
    {FC::StudentT, {1000.0}, 1e-20, 0.0, -9.4670448152559242},
    {FC::StudentT, {1000.0}, 1e-10, 0.0, -6.4278762831342136},
    {FC::StudentT, {1000.0}, 0.001, 0.0, -3.0984021639129229},
    {FC::StudentT, {1000.0}, 0.025, 0.0, -1.9623390808264085},
    {FC::StudentT, {1000.0}, 0.3, 0.0, -0.52456770730922693},
    {FC::StudentT, {1000.0}, 0.49, 0.0, -0.025075180209466442},
    {FC::StudentT, {1000.0}, 0.9, 0.0, 1.2823987214609246},
    {FC::StudentT, {1000.0}, 0.999, 0.0, 3.0984021639129226},
    {FC::StudentT, {1000.0}, 0.9999999999999999, 0.0, 8.3519683378688547},
    {FC::StudentT, {100000.0}, 1e-300, 0.0, -37.174670665466219},
    {FC::StudentT, {100000.0}, 1e-100, 0.0, -21.297598389715318},
    {FC::StudentT, {100000.0}, 1e-20, 0.0, -9.2643501762794229},
    {FC::StudentT, {100000.0}, 1e-10, 0.0, -6.3620004198436912},
    {FC::StudentT, {100000.0}, 0.001, 0.0, -3.0903138094272376},
    {FC::StudentT, {100000.0}, 0.025, 0.0, -1.9599877075346096},
    {FC::StudentT, {100000.0}, 0.3, 0.0, -0.52440218423354574},
    {FC::StudentT, {100000.0}, 0.49, 0.0, -0.025068970970446705},
    {FC::StudentT, {100000.0}, 0.9, 0.0, 1.2815600314493611},
    {FC::StudentT, {100000.0}, 0.999, 0.0, 3.0903138094272373},
    {FC::StudentT, {100000.0}, 0.9999999999999999, 0.0, 8.2109401136056795},
    {FC::StudentT, {1000000.0}, 1e-300, 0.0, -37.059820872774391},
    {FC::StudentT, {1000000.0}, 1e-100, 0.0, -21.275865985490619},
    {FC::StudentT, {1000000.0}, 1e-20, 0.0, -9.2625410652916584},
    {FC::StudentT, {1000000.0}, 1e-10, 0.0, -6.3614068488767426},
    {FC::StudentT, {1000000.0}, 0.001, 0.0, -3.0902404563165196},
    {FC::StudentT, {1000000.0}, 0.025, 0.0, -1.959966356814107},
    {FC::StudentT, {1000000.0}, 0.3, 0.0, -0.52440067986020892},
    {FC::StudentT, {1000000.0}, 0.49, 0.0, -0.025068914529877549},
    {FC::StudentT, {1000000.0}, 0.9, 0.0, 1.2815524121299386},
    {FC::StudentT, {1000000.0}, 0.999, 0.0, 3.0902404563165193},
    {FC::StudentT, {1000000.0}, 0.9999999999999999, 0.0, 8.2096765294877211},
    {FC::StudentT, {2147483646.0}, 1e-300, 0.0, -37.047102223006391},
    {FC::StudentT, {2147483646.0}, 1e-100, 0.0, -21.273454684231658},
    {FC::StudentT, {2147483646.0}, 1e-20, 0.0, -9.2623401833832002},
    {FC::StudentT, {2147483646.0}, 1e-10, 0.0, -6.361340933112503},
    {FC::StudentT, {2147483646.0}, 0.001, 0.0, -3.0902323099630131},
    {FC::StudentT, {2147483646.0}, 0.025, 0.0, -1.9599639856447291},
    {FC::StudentT, {2147483646.0}, 0.3, 0.0, -0.52440051278587709},
    {FC::StudentT, {2147483646.0}, 0.49, 0.0, -0.025068908261631297},
    {FC::StudentT, {2147483646.0}, 0.9, 0.0, 1.2815515659388223},
    {FC::StudentT, {2147483646.0}, 0.999, 0.0, 3.0902323099630129},
    {FC::StudentT, {2147483646.0}, 0.9999999999999999, 0.0, 8.2095362169689871},
    {FC::StudentT, {1.0}, 0.4999999, 0.0, -3.1415926536802352e-7},
    {FC::StudentT, {1.0}, 0.5000001, 0.0, 3.1415926519363009e-7},
    {FC::StudentT, {9.0}, 0.4999999, 0.0, -2.5770877237220148e-7},
    {FC::StudentT, {9.0}, 0.5000001, 0.0, 2.5770877222914438e-7},
    {FC::StudentT, {150.0}, 0.4999999, 0.0, -2.5108094408613762e-7},
    {FC::StudentT, {150.0}, 0.5000001, 0.0, 2.510809439467597e-7},
    {FC::StudentT, {200.0}, 0.4999999, 0.0, -2.5097635060947471e-7},
    {FC::StudentT, {200.0}, 0.5000001, 0.0, 2.5097635047015485e-7},
    {FC::StudentT, {1000000.0}, 0.4999999, 0.0, -2.5066289013602535e-7},
    {FC::StudentT, {1000000.0}, 0.5000001, 0.0, 2.506628899968795e-7},
    {FC::StudentT, {2147483646.0}, 0.4999999, 0.0, -2.5066282749949165e-7},
    {FC::StudentT, {2147483646.0}, 0.5000001, 0.0, 2.5066282736034582e-7},
};
// clang-format on

} // namespace

// Runs the whole table through the single form and the vector form with the same allowance, so a
// row can fail for one and pass for the other. The messages carry the code and p, and for the
// single form the first parameter, which tells the Student's t rows apart.
TEST(TrueDigitsQuantiles, SearchedPercentilesHoldEveryDigitOfTheirOffset) {
    for (const PercentileRow& r : kRows) {
        const auto m = Make(r.code, r.stored);
        // ASSERT leaves the test at once, so a null model is never dereferenced, but the rows
        // after it go unchecked too. The EXPECT lines below let the loop go on.
        ASSERT_NE(m, nullptr) << r.code;
        // Which part of the slack rules depends on the row. For the gamma at 999999285.60477 and p
        // = 1e-10, 1e-13 of the offset is 1.5e-13 and the spacing of doubles, 1.2e-7, decides. For
        // the scale of 1e-100 the slack is about 1.4e-113, so an answer of 0 fails, as it would
        // not under a fixed allowance. Where want is 0 the slack is the smallest subnormal, which
        // in effect asks for 0 itself.
        const double want = r.lower + r.offset;
        // The offset within 1e-13 of itself, and the sum's own rounding.
        const double slack =
            1e-13 * std::fabs(r.offset) +
            (std::nextafter(std::fabs(want), std::numeric_limits<double>::infinity()) - std::fabs(want));
        EXPECT_NEAR(m->Quantile(r.p), want, slack) << r.code << " at " << r.p << ", " << r.stored[0];
        double got = 0;
        // A vector of one has no earlier element to start from, so this checks accuracy alone;
        // whether neighbours in a longer vector affect each other is left to
        // TheVectorFormsGiveTheSingleFormsBits.
        m->QuantileVector(&r.p, &got, 1);
        EXPECT_NEAR(got, want, slack) << r.code << " vector at " << r.p;
    }
}

// Checks the two functions that the percentiles invert, one point on each side: F in the body and
// S far out in the upper tail.
TEST(TrueDigitsQuantiles, TheGammaOfShapeThreeAndAHalfHoldsItsTails) {
    const auto m = Make(FC::Gamma, {0.0, 1.0, 3.5});
    ASSERT_NE(m, nullptr);
    // EXPECT_EQ allows no rounding at all: a change in the last bit of F(7) fails here, even one
    // that leaves the percentiles within their slack.
    EXPECT_EQ(m->Distribution(7.0), 0.94881864658693455);
    // The allowance is relative, about 1.5e-23, which S can meet only if it is worked out as a
    // tail. Taken as 1 - F it would come in steps of 1.1e-16, some 7e-7 of a value of 1.5e-10.
    EXPECT_NEAR(m->Survival(30.0), 1.5095553022989121e-10, 1e-13 * 1.5095553022989121e-10);
}

// Asks for equality, not closeness, between one call over the whole list and a call for each p,
// for the lower and the upper percentiles.
TEST(TrueDigitsQuantiles, TheVectorFormsGiveTheSingleFormsBits) {
    // With the loop below this makes 108 probabilities, nine towards the tails and then 0.01 to
    // 0.99. The order is not sorted: 1 - 1e-9 is followed by 0.01, so a search that began from its
    // neighbour's answer would begin from the far end there.
    std::vector<double> ps = {1e-12, 1e-6, 0.001, 0.005, 0.025, 0.975, 0.995, 0.999, 1 - 1e-9};
    for (int i = 1; i < 100; ++i)
        ps.push_back(i / 100.0);
    const int n = static_cast<int>(ps.size());
    // The families whose searches once ran on from element to element, with the gamma and two
    // Student's t models of more than 200 degrees of freedom beside them.
    const struct {
        int code;
        std::vector<double> stored;
    } models[] = {
        {FC::Beta, {0.0, 1.0, 0.7, 3.2}},
        {FC::Beta, {-2.0, 5.0, 0.05, 2.0}},
        {FC::PearsonVI, {0.0, 1.0, 2.5, 4.0}},
        {FC::InverseGaussian, {0.0, 1.5, 2.0}},
        {FC::InverseGaussian, {10.0, 0.2, 40.0}},
        {FC::RandomWalk, {0.0, 1.3, 2.1}},
        {FC::RandomWalk, {1.0, 0.01, 0.3}},
        {FC::Gamma, {0.0, 1.0, 3.5}},
        {FC::StudentT, {1000.0}},
        {FC::StudentT, {2147483646.0}},
    };
    for (const auto& c : models) {
        const auto m = Make(c.code, c.stored);
        ASSERT_NE(m, nullptr) << c.code;
        // Sized before the calls, which get bare pointers and a count and so cannot grow the
        // vectors.
        std::vector<double> lower(ps.size()), upper(ps.size());
        // The whole list goes in one call on purpose: split into calls of one element, it could
        // not show an answer that depends on the element before.
        m->QuantileVector(ps.data(), lower.data(), n);
        m->UpperQuantileVector(ps.data(), upper.data(), n);
        for (int i = 0; i < n; ++i) {
            // Compared with ==, so a NaN fails even when both forms return it.
            EXPECT_EQ(lower[size_t(i)], m->Quantile(ps[size_t(i)])) << c.code << " at " << ps[size_t(i)];
            // The upper form takes the upper tail's probability itself, not 1 - p, so p = 1e-12
            // arrives with all its digits.
            EXPECT_EQ(upper[size_t(i)], m->UpperQuantile(ps[size_t(i)]))
                << c.code << " upper at " << ps[size_t(i)];
        }
    }
}

// The hypergeometric of 2^31 - 2 items, half of them successes, half drawn:
// symmetric about 2^29 - 1/2, so F(2^29 - 1) is exactly 1/2 and the median
// is 2^29 - 1.
TEST(TrueDigitsQuantiles, TheHypergeometricMedianIsTheCountWhoseFReachesOneHalf) {
    // The counts run from 0 to 1073741823, and k has the same probability as 1073741823 - k. All
    // of them are whole numbers far below 2^53, so doubles hold them exactly and the comparisons
    // below can be exact.
    const auto m = Make(FC::Hypergeometric, {2147483646.0, 1073741823.0, 1073741823.0});
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Distribution(536870911.0), 0.5);
    // S leaves out the count itself: it covers 536870912 to 1073741823, as many counts as F covers
    // from 0 to 536870911, so each is 1/2.
    EXPECT_EQ(m->Survival(536870911.0), 0.5);
    // Shows that no smaller count reaches 1/2. The standard deviation is about 11585, so the count
    // 536870911 alone weighs some 3.4e-5 and F one below it is near 0.499966.
    EXPECT_LT(m->Distribution(536870910.0), 0.5);
    // The tie rests on F being exactly 0.5 here: one rounding step lower and the smallest count to
    // reach p would be 536870912.
    EXPECT_EQ(m->Quantile(0.5), 536870911.0);
    // From the other side the same count answers, since S is 1/2 here and above 1/2 one count
    // lower.
    EXPECT_EQ(m->UpperQuantile(0.5), 536870911.0);
}

// The inverse Gaussian types: the search stops at 1e-9 of the probability;
// Halley's steps then take the percentile to the root of the family's own
// tail (whose normal integral holds some 4e-11 of it), so that the tail at
// the percentile gives the probability back to its last digits, besides the
// rounding of the percentile itself (its density times 2.2e-16 |x|).
TEST(TrueDigitsQuantiles, InverseGaussianPercentilesAreRootsOfTheirOwnTails) {
    const struct {
        int code;
        std::vector<double> stored;
    } models[] = {
        {FC::InverseGaussian, {0.0, 1.5, 2.0}},  {FC::InverseGaussian, {10.0, 0.2, 40.0}},
        {FC::InverseGaussian, {0.0, 1.0, 0.05}}, {FC::RandomWalk, {0.0, 1.3, 2.1}},
        {FC::RandomWalk, {1.0, 0.01, 0.3}},
    };
    for (const auto& c : models) {
        const auto m = Make(c.code, c.stored);
        ASSERT_NE(m, nullptr) << c.code;
        // All below 1/2, so x lies in the lower half and u in the upper, and each is checked
        // through the function that gives its small tail directly. Through 1 - F, p = 1e-6 would
        // come back in steps of 1.1e-16, against an allowance of 1e-19.
        for (double p : {1e-6, 0.001, 0.05, 0.3, 0.45}) {
            const double x = m->Quantile(p), u = m->UpperQuantile(p);
            // An error dx in the percentile moves the tail by density times dx, and storing x as a
            // double can cost up to 2.2e-16 |x|. At x = 10 with density 2 that would be 4.4e-15,
            // about as much as 1e-13 * p gives at p = 0.05, so without this term a correctly
            // rounded percentile could fail.
            const double rx = 2.2e-16 * std::fabs(x) * m->Density(x),
                         ru = 2.2e-16 * std::fabs(u) * m->Density(u);
            // The model is compared with itself here, not with outside figures as in kRows. A
            // percentile left where the search stops could be off by 1e-9 of p, ten thousand times
            // the 1e-13 allowed, so this fails if the closing Halley steps are lost.
            EXPECT_NEAR(m->Distribution(x), p, 1e-13 * p + rx) << c.code << " F at Q(" << p << ") = " << x;
            EXPECT_NEAR(m->Survival(u), p, 1e-13 * p + ru)
                << c.code << " S at the upper Q(" << p << ") = " << u;
        }
    }
}
