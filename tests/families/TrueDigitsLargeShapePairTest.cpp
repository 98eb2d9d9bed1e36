// The incomplete beta where a large shape meets a small one next to x = 1
// (or 0), and the Beta, Pearson VI, F and Student's t models there, to the
// digits a double holds, against mpmath (make_true_digits_large_shape_pair.py
// beside this file): the smaller tail within 2e-14 of itself besides the
// rounding of its exponent, on the fast and the scalar path alike, and the
// quantiles to the root.  The continued fraction once took these tails with
// its first steps cancelling: 3e-11 of the tail at shapes 0.001 and 100, 4e-10
// at 0.9 and 4e6.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

#include "core/EngineContext.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "core/SpecialFunctions.h"
#include "families/FamilyKit.h"

using namespace kv;

namespace {

namespace FC = FamilyCode;

// {a, b, x, y, T, lower, c}: the small shape a, the large one b, x and y = 1
// - x both exact, T the smaller tail, lower whether it is I_x(a, b), c = |d
// ln T/d ln x|.
struct PairRow {
    // y is stored beside x because neither can always be rebuilt from the other: in the first row
    // x is 2.5e-47 while y is 1.0, so 1 - y would give 0 and lose x altogether.
    double a, b, x, y, tail;
    // Chooses how a row is checked. Where true, I_x(a, b) is compared with the tail itself; where
    // false, the tail is I_y(b, a), and I_x is only compared through 1 - I_x.
    bool lower;
    // A relative error e in x becomes about c e in the tail. With c = 681 a rounding of 1.1e-16 in
    // x already moves the tail by 7.5e-14 of itself, so the slacks below have to grow with c.
    double condition;
};
// clang-format off
const PairRow kPairRows[] = {
    {0.5, 4000000.0, 2.50000015625001e-47, 1.0, 1.1283791670955137e-20, true, 0.5},
    {0.5, 4000000.0, 2.55351295663786e-15, 0.9999999999999974, 0.0001140391765849612, true, 0.5},
    {0.5, 4000000.0, 2.5000002068509275e-09, 0.9999999974999998, 0.11246291721868484, true, 0.497},
    {0.5, 4000000.0, 5.000000313781783e-08, 0.9999999499999969, 0.47291074835183476, true, 0.437},
    {0.5, 4000000.0, 1.7500001092685125e-07, 0.9999998249999891, 0.23672355014163032, false, 0.99},
    {0.5, 4000000.0, 3.7500002347812256e-07, 0.9999996249999765, 0.083264487738033086, false, 1.85},
    {0.5, 4000000.0, 1.000000062534312e-06, 0.9999989999999375, 0.0046777246468494882, false, 4.42},
    {0.5, 4000000.0, 6.250000390672916e-06, 0.9999937499996093, 1.5373373698418834e-12, false, 25.5},
    {0.5, 4000000.0, 1.7500001093795348e-05, 0.9999824999989062, 2.6603933950097478e-32, false, 70.5},
    {0.5, 4000000.0, 5.7500003593724536e-05, 0.9999424999964063, 4.7754375228058811e-102, false, 231.0},
    {0.5, 4000000.0, 0.00011500000718744907, 0.9998849999928126, 4.2915409301822631e-202, false, 461.0},
    {0.5, 4000000.0, 0.00017000001062494885, 0.999829999989375, 9.7606932402081096e-298, false, 681.0},
    {0.05, 100000.0, 1.0000047500225626e-45, 1.0, 0.010272168652718896, true, 0.05},
    {0.05, 100000.0, 1.000310945187266e-13, 0.9999999999999, 0.40894865945256368, true, 0.05},
    {0.05, 100000.0, 1.0000047501179665e-07, 0.999999899999525, 0.18444019223511107, false, 0.219},
    {0.05, 100000.0, 2.0000095000138884e-06, 0.9999979999905, 0.06079087250160254, false, 0.638},
    {0.05, 100000.0, 7.000033250159632e-06, 0.9999929999667498, 0.019379138928640109, false, 1.29},
    {0.05, 100000.0, 1.5000071250326208e-05, 0.9999849999287497, 0.0053355061674479744, false, 2.19},
    {0.05, 100000.0, 4.00001900009439e-05, 0.9999599998099991, 0.00020989432823877742, false, 4.8},
    {0.05, 100000.0, 0.00025000118750562184, 0.9997499988124944, 3.2225117570909996e-14, false, 25.9},
    {0.05, 100000.0, 0.0007000033250157411, 0.9992999966749843, 3.4722659804087274e-34, false, 71.0},
    {0.05, 100000.0, 0.002300010925051943, 0.9976999890749481, 2.8970537064863912e-104, false, 231.0},
    {0.05, 100000.0, 0.004600021850103775, 0.9953999781498962, 8.7661253852074065e-205, false, 463.0},
    {0.9, 500000.0, 2.00000020000002e-46, 1.0, 1.0397541343476638e-36, true, 0.9},
    {0.9, 500000.0, 1.9984014443252818e-14, 0.99999999999998, 6.5556850377663369e-8, true, 0.9},
    {0.9, 500000.0, 2.0000001987874327e-08, 0.999999979999998, 0.016401189322001663, true, 0.895},
    {0.9, 500000.0, 4.0000003997953115e-07, 0.99999959999996, 0.22256616463488293, true, 0.809},
    {0.9, 500000.0, 1.4000001400393813e-06, 0.99999859999986, 0.44720036302919837, false, 0.754},
    {0.9, 500000.0, 3.000000299957506e-06, 0.9999969999997, 0.19182170736703021, false, 1.57},
    {0.9, 500000.0, 8.000000800034712e-06, 0.9999919999992, 0.014617990510686426, false, 4.08},
    {0.9, 500000.0, 5.000000499999491e-05, 0.999949999995, 9.3772381792548532e-12, false, 25.1},
    {0.9, 500000.0, 0.00014000001400005235, 0.999859999986, 2.4171689487528299e-31, false, 70.1},
    {0.9, 500000.0, 0.00046000004599999755, 0.999539999954, 6.6694557935236821e-101, false, 230.0},
    {0.9, 500000.0, 0.0009200000919999951, 0.999079999908, 6.8765157503367279e-201, false, 461.0},
    {0.9, 500000.0, 0.001360000136000017, 0.998639999864, 1.4675106215671193e-296, false, 681.0},
    {0.001, 2000000.0, 5.000001248750312e-47, 1.0, 0.087463331907119558, false, 0.0104},
    {0.001, 2000000.0, 4.9960036108132044e-15, 0.999999999999995, 0.017686806346897471, false, 0.0555},
    {0.001, 2000000.0, 5.000001301880275e-09, 0.9999999949999987, 0.0040305969535436993, false, 0.245},
    {0.001, 2000000.0, 1.0000002492738247e-07, 0.9999998999999751, 0.0012225477989684244, false, 0.669},
    {0.001, 2000000.0, 3.5000008746788325e-07, 0.9999996499999125, 0.0003740532789747671, false, 1.33},
    {0.001, 2000000.0, 7.500001872884354e-07, 0.9999992499998127, 0.0001001528759081591, false, 2.23},
    {0.001, 2000000.0, 2.00000049954685e-06, 0.9999979999995005, 3.7874351268753816e-6, false, 4.85},
    {0.001, 2000000.0, 1.2500003121918013e-05, 0.9999874999968781, 5.3685672386387026e-16, false, 26.0},
    {0.001, 2000000.0, 3.500000874123721e-05, 0.9999649999912588, 5.620484126824194e-36, false, 71.0},
    {0.001, 2000000.0, 0.00011500002872122383, 0.9998849999712788, 5.5655789630738065e-106, false, 231.0},
    {0.001, 2000000.0, 0.0002300000574425587, 0.9997699999425574, 3.4731693292070231e-206, false, 461.0},
    {0.5, 100.0, 1.0025062656641604e-42, 1.0, 1.128380939010159e-20, true, 0.5},
    {0.5, 100.0, 1.00250585610695e-10, 0.9999999998997494, 0.00011283807047865441, true, 0.5},
    {0.5, 100.0, 0.00010025062656637829, 0.9998997493734336, 0.11246589265062519, true, 0.497},
    {0.5, 100.0, 0.002005012531328343, 0.9979949874686717, 0.47311877749369175, true, 0.437},
    {0.5, 100.0, 0.007017543859649145, 0.9929824561403509, 0.23589789107266374, false, 0.996},
    {0.5, 100.0, 0.015037593984962405, 0.9849624060150376, 0.082101390501038263, false, 1.88},
    {0.5, 100.0, 0.040100250626566414, 0.9598997493734336, 0.0042708410426581504, false, 4.6},
    {3.0, 1000000.0, 9.99999000001e-47, 1.0, 1.6666666666649996e-121, true, 3.0},
    {3.0, 1000000.0, 9.992007221626409e-15, 0.99999999999999, 1.6626784464177821e-25, true, 3.0},
    {3.0, 1000000.0, 9.999989947218069e-09, 0.99999999000001, 1.654216526691096e-7, true, 2.99},
    {3.0, 1000000.0, 1.999998000545844e-07, 0.9999998000002, 0.0011484815732435579, true, 2.85},
    {3.0, 1000000.0, 6.999992999690008e-07, 0.9999993000007, 0.03414161392934224, true, 2.49},
    {3.0, 1000000.0, 1.4999984999652938e-06, 0.9999985000015, 0.19115345185184262, true, 1.97},
    {3.0, 1000000.0, 3.999995999981465e-06, 0.999996000004, 0.23810213335673889, false, 2.46},
    {3.0, 1000000.0, 2.499997500005069e-05, 0.999975000025, 4.6997129276223686e-9, false, 23.1},
    {3.0, 1000000.0, 6.999993000011973e-05, 0.9999300000699999, 9.9982734377379428e-28, false, 68.0},
    {3.0, 1000000.0, 0.0002299997700002665, 0.9997700002299997, 3.3657502808892928e-96, false, 228.0},
    {3.0, 1000000.0, 0.000459999540000422, 0.9995400004599996, 1.6037962888776473e-195, false, 458.0},
    {3.0, 1000000.0, 0.0006799993200007348, 0.9993200006799993, 8.8076111151410315e-291, false, 678.0},
    {20.0, 1000000.0, 9.992007221626409e-15, 0.99999999999999, 4.0458770359689472e-179, true, 20.0},
    {20.0, 1000000.0, 9.999905015156685e-09, 0.999999990000095, 4.0713585011289536e-59, true, 20.0},
    {20.0, 1000000.0, 1.999980999700668e-07, 0.9999998000019, 3.5626355384905898e-33, true, 19.8},
    {20.0, 1000000.0, 6.999933500617672e-07, 0.9999993000066499, 1.6847400926251528e-22, true, 19.3},
    {20.0, 1000000.0, 1.499985750164079e-06, 0.9999985000142498, 3.2834799422871666e-16, true, 18.6},
    {20.0, 1000000.0, 3.9999620004005365e-06, 0.9999960000379996, 1.0200853205578163e-8, true, 16.2},
    {20.0, 1000000.0, 2.4999762502253553e-05, 0.9999750002374977, 0.13356185515012739, false, 7.77},
    {20.0, 1000000.0, 6.999933500628774e-05, 0.9999300006649937, 5.0686928111297519e-13, false, 51.4},
    {20.0, 1000000.0, 0.0002299978150207549, 0.9997700021849792, 8.4473643775518456e-73, false, 211.0},
    {20.0, 1000000.0, 0.0004599956300415098, 0.9995400043699585, 5.0821971338700375e-167, false, 441.0},
    {20.0, 1000000.0, 0.0006799935400613188, 0.9993200064599387, 2.1230705185166887e-259, false, 661.0},
};
// clang-format on

// The smaller tail within 2e-14 of itself besides the rounding of its
// exponent ln T, formed from terms as large as itself and as the condition
// c: 4.4e-16 (|ln T| + c).
double TailSlack(double tail, double condition) {
    // At a tail of 9.76e-298 with c = 681, |ln T| is 684 and the second term is 6.0e-13, far above
    // the fixed 2e-14; at a tail of 0.47 it is about 5e-16 and the fixed part rules. The smallest
    // subnormal keeps the slack above zero should the product underflow. The tail has to be
    // positive: at zero, the infinite logarithm times zero would make the slack a NaN.
    return (2e-14 + 4.4e-16 * (std::fabs(std::log(tail)) + condition)) * tail +
           std::numeric_limits<double>::denorm_min();
}

// I_x(a, b) from a value of whichever tail the form returns.
void ExpectTail(double gotIx, const PairRow& r, const char* what) {
    // The slack is scaled by the smaller tail even where gotIx is the larger one, so both branches
    // start from the same measure.
    const double slack = TailSlack(r.tail, r.condition);
    // For an upper row gotIx lies near 1, where doubles are spaced about 1.1e-16 apart, hence the
    // extra 1.2e-16. At a tail of 1.5e-12 that absolute term outweighs the relative slack, and at
    // 1e-200 the check asks no more than that gotIx be 1 to rounding. The digits of such a tail
    // are held by ExpectComplement instead.
    if (r.lower)
        EXPECT_NEAR(gotIx, r.tail, slack) << what << " a = " << r.a << ", b = " << r.b << ", x = " << r.x;
    else
        EXPECT_NEAR(1.0 - gotIx, r.tail, slack + 1.2e-16)
            << what << " a = " << r.a << ", b = " << r.b << ", x = " << r.x;
}
// Takes I_y(b, a), which equals 1 - I_x(a, b), and so sees an upper tail directly without
// subtracting from 1. This is where tails such as 4.3e-202 are held to their relative slack.
void ExpectComplement(double gotIy, const PairRow& r, const char* what) {
    const double slack = TailSlack(r.tail, r.condition);
    // For a lower row the complement is the larger tail, and the stored value does not describe
    // it; ExpectTail has already compared the smaller one directly.
    if (!r.lower) {
        EXPECT_NEAR(gotIy, r.tail, slack) << what << " a = " << r.a << ", b = " << r.b << ", x = " << r.x;
    }
}

// {model, x, T, lower, c, root, p}: T the smaller tail at the double x (F
// where lower), c its condition in the standardized value, root the exact x
// where that tail is p.
struct ModelRow {
    // An index into kModels, not a family code, so the rows depend on the order of that array.
    int model;
    // The tail belongs to the rounded x and not to p, since a steep tail shows the rounding of x.
    // For model 0 at p = 1e-250 the tail at the stored x is 9.9999999999994578e-251, about 5.4e-14
    // of itself away from p. Distribution and Survival are therefore compared with tail.
    double x, tail;
    bool lower;
    // Quantiles are asked for at p and compared with root, so the rounding of the stored x does
    // not enter that check.
    double condition, root, p;
};
// The parameters in the order the family stores them. A family with fewer than kMaxParameters
// lists just its own, and Make fills the rest with zeros.
struct ModelCase {
    int code;
    std::vector<double> params;
};
// New cases belong at the end: inserting one earlier would shift the index that every later row of
// kModelRows refers to. Cases 2 and 3 describe one distribution at two scales: the median 4.549e-7
// of case 2 is 0.4549 in case 3, a factor of 1e6, with equal tails and conditions.
const ModelCase kModels[] = {
    {FC::Beta, {0.0, 1.0, 0.5, 4e6}},
    {FC::Beta, {0.0, 1.0, 0.05, 1e5}},
    {FC::PearsonVI, {0.0, 1.0, 0.5, 5e5}},
    {FC::F, {0.0, 1e6, 0.5, 5e5}},
    {FC::StudentT, {1e6}},
    {FC::StudentT, {250.0}},
};
// clang-format off
const ModelRow kModelRows[] = {
    {0, 5.686705482720647e-08, 0.49999999999999999, false, 0.429, 5.686705482720647e-8, 0.5},
    {0, 1.9738468830962937e-09, 0.099999999999999998, true, 0.497, 1.9738468830962938e-9, 0.1},
    {0, 3.3819289571175486e-07, 0.10000000000000001, false, 1.7, 3.3819289571175487e-7, 0.1},
    {0, 1.9634965592964507e-13, 0.001, true, 0.5, 1.9634965592964507e-13, 0.001},
    {0, 1.353444940015766e-06, 0.0010000000000000003, false, 5.85, 1.3534449400157661e-6, 0.001},
    {0, 1.9634955312120875e-27, 9.9999999999999997e-11, true, 0.5, 1.9634955312120876e-27, 1.0e-10},
    {0, 5.2276687080174755e-06, 9.9999999999999978e-11, false, 21.4, 5.2276687080174754e-6, 1.0e-10},
    {0, 1.9634955312120877e-67, 1.0e-30, true, 0.5, 1.9634955312120876e-67, 1.0e-30},
    {0, 1.6599849846592328e-05, 1.0000000000000017e-30, false, 66.9, 1.6599849846592329e-5, 1.0e-30},
    {0, 1.9634955312120875e-207, 9.9999999999999996e-101, true, 0.5, 1.9634955312120876e-207, 1.0e-100},
    {0, 5.674127897899664e-05, 9.9999999999999961e-101, false, 227.0, 5.674127897899664e-5, 1.0e-100},
    {0, 0.000114213821841714, 9.9999999999999881e-201, false, 457.0, 0.000114213821841714, 1.0e-200},
    {0, 0.0001429644273267449, 9.9999999999994578e-251, false, 572.0, 0.00014296442732674489, 1.0e-250},
    {1, 5.5739049167559015e-12, 0.5, false, 0.05, 5.5739049167559013e-12, 0.5},
    {1, 5.844659819396364e-26, 0.1, true, 0.05, 5.8446598193963648e-26, 0.1},
    {1, 7.631744729508257e-07, 0.099999999999999998, false, 0.418, 7.6317447295082568e-7, 0.1},
    {1, 5.844659819396395e-66, 0.001, true, 0.05, 5.8446598193963947e-66, 0.001},
    {1, 2.736434155885265e-05, 0.001, false, 3.5, 2.7364341558852651e-5, 0.001},
    {1, 5.844659819396499e-206, 1.0e-10, true, 0.05, 5.8446598193964993e-206, 1.0e-10},
    {1, 0.0001729662712938405, 9.9999999999999857e-11, false, 18.2, 0.0001729662712938405, 1.0e-10},
    {1, 0.0006215132889752928, 9.9999999999999535e-31, false, 63.1, 0.00062151328897529273, 1.0e-30},
    {1, 0.002219066645885299, 1.0000000000000104e-100, false, 223.0, 0.0022190666458852989, 1.0e-100},
    {1, 0.0045072192592611054, 9.9999999999999108e-201, false, 454.0, 0.0045072192592611054, 1.0e-200},
    {1, 0.005650531876210659, 9.9999999999997403e-251, false, 569.0, 0.0056505318762106588, 1.0e-250},
    {2, 4.5493675407152627e-07, 0.5, true, 0.429, 4.5493675407152627e-7, 0.5},
    {2, 1.5790782113494635e-08, 0.1, true, 0.497, 1.5790782113494634e-8, 0.1},
    {2, 2.7055484668568264e-06, 0.10000000000000001, false, 1.7, 2.7055484668568265e-6, 0.1},
    {2, 1.5707979346624946e-12, 0.001, true, 0.5, 1.5707979346624946e-12, 0.001},
    {2, 1.0827630202807058e-05, 0.0010000000000000003, false, 5.85, 1.0827630202807059e-5, 0.001},
    {2, 1.5707971121932563e-26, 9.9999999999999999e-11, true, 0.5, 1.5707971121932564e-26, 1.0e-10},
    {2, 4.1822351805593914e-05, 1.0000000000000009e-10, false, 21.4, 4.1822351805593916e-5, 1.0e-10},
    {2, 1.5707971121932563e-66, 9.9999999999999997e-31, true, 0.5, 1.5707971121932564e-66, 1.0e-30},
    {2, 0.00013280877740916392, 9.9999999999999646e-31, false, 66.9, 0.00013280877740916391, 1.0e-30},
    {2, 1.5707971121932564e-206, 1.0e-100, true, 0.5, 1.5707971121932564e-206, 1.0e-100},
    {2, 0.00045404635705783376, 9.9999999999999013e-101, false, 227.0, 0.00045404635705783374, 1.0e-100},
    {2, 0.0009141807663754864, 1.0000000000000068e-200, false, 457.0, 0.00091418076637548642, 1.0e-200},
    {2, 0.0011444520681145576, 1.0000000000000206e-250, false, 572.0, 0.0011444520681145577, 1.0e-250},
    {2, 0.0013748175143798252, 1.0000000000000154e-300, false, 687.0, 0.0013748175143798252, 1.0e-300},
    {3, 0.4549367540715263, 0.49999999999999999, false, 0.429, 0.45493675407152627, 0.5},
    {3, 0.015790782113494634, 0.1, true, 0.497, 0.015790782113494634, 0.1},
    {3, 2.7055484668568264, 0.10000000000000001, false, 1.7, 2.7055484668568265, 0.1},
    {3, 1.5707979346624945e-06, 0.00099999999999999999, true, 0.5, 1.5707979346624946e-6, 0.001},
    {3, 10.82763020280706, 0.00099999999999999987, false, 5.85, 10.827630202807059, 0.001},
    {3, 1.5707971121932562e-20, 9.9999999999999995e-11, true, 0.5, 1.5707971121932564e-20, 1.0e-10},
    {3, 41.82235180559392, 9.9999999999999883e-11, false, 21.4, 41.822351805593916, 1.0e-10},
    {3, 1.5707971121932564e-60, 1.0e-30, true, 0.5, 1.5707971121932564e-60, 1.0e-30},
    {3, 132.80877740916392, 9.9999999999999427e-31, false, 66.9, 132.80877740916391, 1.0e-30},
    {3, 1.5707971121932562e-200, 9.9999999999999996e-101, true, 0.5, 1.5707971121932564e-200, 1.0e-100},
    {3, 454.04635705783375, 9.9999999999999865e-101, false, 227.0, 454.04635705783374, 1.0e-100},
    {3, 914.1807663754864, 9.9999999999999603e-201, false, 457.0, 914.18076637548642, 1.0e-200},
    {3, 1144.4520681145577, 9.9999999999996759e-251, false, 572.0, 1144.4520681145577, 1.0e-250},
    {4, 1.2815524121299384, 0.10000000000000001, false, 2.25, 1.2815524121299385, 0.1},
    {4, 3.09024045631652, 0.00099999999999999943, false, 10.4, 3.0902404563165196, 0.001},
    {4, 6.361406848876743, 9.9999999999999891e-11, false, 41.4, 6.3614068488767426, 1.0e-10},
    {4, 11.464404226614269, 1.0000000000000088e-30, false, 132.0, 11.464404226614269, 1.0e-30},
    {4, 21.27586598549062, 1.000000000000012e-100, false, 453.0, 21.275865985490619, 1.0e-100},
    {4, 30.212492774639323, 9.9999999999996732e-201, false, 913.0, 30.212492774639322, 1.0e-200},
    {4, 33.80925019034945, 1.0000000000000807e-250, false, 1.14e+3, 33.809250190349455, 1.0e-250},
    {4, 37.05982087277439, 1.0000000000001195e-300, false, 1.37e+3, 37.059820872774391, 1.0e-300},
    {5, 1.2849470554222557, 0.10000000000000001, false, 2.24, 1.2849470554222558, 0.1},
    {5, 3.1231502290270914, 0.0010000000000000004, false, 10.2, 3.1231502290270915, 0.001},
    {5, 6.634744172349958, 1.0000000000000025e-10, false, 38.2, 6.6347441723499583, 1.0e-10},
    {5, 13.16565517686118, 1.0000000000000014e-30, false, 103.0, 13.165655176861179, 1.0e-30},
    {5, 35.81487740674406, 9.9999999999998373e-101, false, 209.0, 35.814877406744057, 1.0e-100},
    {5, 97.03039046984424, 9.9999999999998804e-201, false, 244.0, 97.03039046984423, 1.0e-200},
    {5, 155.00192131443242, 9.9999999999998201e-251, false, 247.0, 155.00192131443241, 1.0e-250},
    {5, 246.42651763443766, 1.0000000000000016e-300, false, 249.0, 246.42651763443766, 1.0e-300},
};
// clang-format on

std::unique_ptr<uCModel> Make(const ModelCase& c) {
    // The array has the full kMaxParameters length and starts at zero, so a Student's t with its
    // single parameter still hands over defined values in every slot.
    double values[kMaxParameters] = {};
    // The copy does not check the length, so a case must not list more than kMaxParameters values.
    std::copy(c.params.begin(), c.params.end(), values);
    // The caller owns the model and tests it for null before using it.
    return MakeKnownModel(c.code, values);
}

} // namespace

// Each pair of shapes is run as one batch and then point by point through the other forms, every
// result being held to the same table row. The forms differ in what they are given: x and both
// logarithms, x alone, or x and y together. An error in one of them thus shows under its own
// label.
TEST(TrueDigitsLargeShapePair, EveryFormOfTheIncompleteBetaHoldsTheSmallerTail) {
    for (bool scalar : {false, true}) {
        // Puts the path's name into any failure message below, since the same rows are run twice.
        SCOPED_TRACE(scalar ? "scalar path" : "fast path");
        EngineSettings settings;
        settings.scalarPath = scalar;
        // Declared inside the loop body so that it stays in force for all the evaluations of this
        // pass.
        ScopedEngineSettings scoped(settings);
        // Only the first row of each run of equal shapes gets past the test below; the address
        // comparison comes first so that the first element never looks at a row before the array.
        // The inner loops gather the pair's rows from the whole table, so a pair split into two
        // runs would be tested twice rather than in part.
        for (const PairRow& first : kPairRows) {
            // The rows of one pair of shapes side by side, as a data set.
            if (&first != kPairRows && first.a == (&first - 1)->a && first.b == (&first - 1)->b) continue;
            // B(a, b) is symmetric, so this one logarithm also serves the calls with the shapes
            // exchanged.
            const double a = first.a, b = first.b, lnB = LogBetaFunction(a, b);
            std::vector<double> values, lnX, lnY;
            for (const PairRow& r : kPairRows) {
                if (r.a != a || r.b != b) continue;
                values.push_back(r.x);
                lnX.push_back(std::log(r.x));
                // log1p keeps what 1 - x would drop: at x = 2.5e-47 the difference rounds to 1 and
                // its logarithm to 0, while log1p gives -2.5e-47.
                lnY.push_back(std::log1p(-r.x));
            }
            // Works in place: values goes in holding the points and comes back holding I_x(a, b).
            // From here on the points have to be read from r.x.
            IncompleteBetaFromLogsMany(values.data(), lnX.data(), lnY.data(), static_cast<int>(values.size()),
                                       a, b, lnB, std::log(a), std::log(b));
            // Counts only the rows of this pair. The loop below has to filter the table exactly as
            // the gathering loop did, or values[i] would be compared with another row's tail.
            std::size_t i = 0;
            for (const PairRow& r : kPairRows) {
                if (r.a != a || r.b != b) continue;
                ExpectTail(values[i], r, "many");
                // Given the very logarithms the batch received, so a disagreement between the two
                // comes from the evaluation and not from the inputs.
                ExpectTail(IncompleteBetaFromLogs(r.x, lnX[i], lnY[i], a, b, lnB, std::log(a), std::log(b)),
                           r, "one from logs");
                ExpectTail(IncompleteBeta(r.x, a, b, lnB), r, "one");
                // Here y comes from the table instead of being formed from x. The exchanged calls
                // that follow ask for I_y(b, a). The last of them passes y alone and runs only
                // where 1 - y gives back x exactly: for y = 1.0 and x = 2.5e-47 it would give 0,
                // and the point would be lost.
                ExpectTail(IncompleteBetaOfPair(r.x, r.y, a, b, lnB), r, "pair");
                // The large shape's side: the complement itself.
                ExpectComplement(IncompleteBetaOfPair(r.y, r.x, b, a, lnB), r, "pair exchanged");
                // (y alone where it holds x: 1 - y).
                if (1.0 - r.y == r.x)
                    ExpectComplement(IncompleteBeta(r.y, b, a, lnB, std::log(b), std::log(a)), r,
                                     "exchanged");
                // Advances only for rows that passed the filter, in step with the gathered arrays.
                ++i;
            }
        }
    }
}

// The inverse at each tail: x (or 1 - x) within 1e-13 of itself besides the
// tail's slack carried through its condition c and the search's 1e-14 |ln
// x|.
TEST(TrueDigitsLargeShapePair, TheInverseFindsEachPoint) {
    for (const PairRow& r : kPairRows) {
        if (r.tail < 1e-290) continue; // a tail of a few subnormal steps
        const double lnB = LogBetaFunction(r.a, r.b);
        // For an upper row the tail is I_y(b, a), so the shapes are exchanged and the search runs
        // in y. With shapes 4e6 and 0.5 and a tail of 0.2367, res.x is to be about 0.999999825 and
        // res.complement about 1.75e-7.
        const InverseBetaResult res = r.lower ? InverseIncompleteBetaChecked(r.tail, r.a, r.b, lnB, 0.5)
                                              : InverseIncompleteBetaChecked(r.tail, r.b, r.a, lnB, 0.5);
        // Reading the complement keeps the digits of a small x, which 1 - res.x would lose next to
        // 1.
        const double got = r.lower ? res.x : res.complement;
        // Dividing the tail's relative slack by c turns it into a relative slack of x. In the
        // first row the tail allows 4.0e-14, which over c = 0.5 is 8.1e-14; |ln x| is 107.3 and
        // adds 1.07e-12, about 1.25e-12 in all. A flat tail gives a wide slack, as a small change
        // in it moves x a long way. The floor of 1e-300 guards the division against a zero
        // condition.
        const double slack = (1e-13 + 1e-14 * std::fabs(std::log(r.x)) +
                              TailSlack(r.tail, r.condition) / r.tail / std::max(r.condition, 1e-300)) *
                             r.x;
        // Asked separately from the value, so a search that stops near the point without reporting
        // convergence still fails.
        EXPECT_TRUE(res.converged) << r.a << " " << r.b << " " << r.x;
        EXPECT_NEAR(got, r.x, slack) << "a = " << r.a << ", b = " << r.b << ", tail " << r.tail;
    }
}

// Takes every row through the one-value forms, the vector forms and the quantile, then all the
// points of a model through the data-set forms. The largest errors are gathered over both paths
// and printed at the end; they decide nothing, the expectations do.
TEST(TrueDigitsLargeShapePair, BetaPearsonVIFAndStudentTModelsHoldTheirTailsAndQuantiles) {
    // The largest errors seen, relative to the tail and to the root.
    double tailSeen[std::size(kModels)] = {}, rootSeen[std::size(kModels)] = {};
    for (bool scalar : {false, true}) {
        SCOPED_TRACE(scalar ? "scalar path" : "fast path");
        EngineSettings settings;
        settings.scalarPath = scalar;
        ScopedEngineSettings scoped(settings);
        for (const ModelRow& r : kModelRows) {
            // Built anew for each row, after the settings of this pass are in force.
            const std::unique_ptr<uCModel> m = Make(kModels[r.model]);
            // A null model ends the whole test here, before it is dereferenced, and the summary at
            // the end is then not printed.
            ASSERT_TRUE(m) << "model " << r.model;
            const double slack = TailSlack(r.tail, r.condition);
            // Both are needed: the one that is the smaller tail is held relative to itself, the
            // other through its difference from 1.
            const double F = m->Distribution(r.x), S = m->Survival(r.x);
            EXPECT_NEAR(r.lower ? F : S, r.tail, slack) << "model " << r.model << " x = " << r.x;
            // The added 2.3e-16 is about the spacing of doubles at 1. For a tail of 1e-100 this
            // only asks that the larger probability be 1 within that amount.
            EXPECT_NEAR(r.lower ? 1.0 - S : 1.0 - F, r.tail, slack + 2.3e-16)
                << "model " << r.model << " x = " << r.x;
            const auto m0 = static_cast<std::size_t>(r.model);
            tailSeen[m0] = std::max(tailSeen[m0], std::fabs((r.lower ? F : S) - r.tail) / r.tail);
            double v = 0.0;
            // A return of 0.0 is taken to mean that v was filled; otherwise the comparison is
            // skipped. Where there is a value it must equal the one-value form exactly, with no
            // slack.
            if (m->DistributionVector(&r.x, &v, 1) == 0.0) {
                EXPECT_EQ(v, F) << "model " << r.model << " x = " << r.x;
            }
            if (m->SurvivalVector(&r.x, &v, 1) == 0.0) {
                EXPECT_EQ(v, S) << "model " << r.model << " x = " << r.x;
            }
            // The quantile of p: the root within 1e-13 of itself besides the
            // tail's slack carried through the condition.
            const double q = r.lower ? m->Quantile(r.p) : m->UpperQuantile(r.p);
            // Built from p and root where the tail check uses tail and x. For model 1 at p =
            // 1e-10, c = 0.05 turns a tail slack of 3.0e-14 into 6.0e-13 of the root, well above
            // the fixed 1e-13; for model 5 at 1e-300, c = 249 leaves only 1.7e-15 and the fixed
            // part rules.
            const double qSlack =
                (1e-13 + TailSlack(r.p, r.condition) / r.p / std::max(r.condition, 1e-300)) * r.root;
            EXPECT_NEAR(q, r.root, qSlack)
                << "model " << r.model << (r.lower ? " Q(" : " upper Q(") << r.p << ")";
            rootSeen[m0] = std::max(rootSeen[m0], std::fabs(q - r.root) / r.root);
            // Where the vector form returns nonzero, qv falls back to q and the comparison below
            // holds trivially.
            const double qv = r.lower ? (m->QuantileVector(&r.p, &v, 1) == 0.0 ? v : q)
                                      : (m->UpperQuantileVector(&r.p, &v, 1) == 0.0 ? v : q);
            EXPECT_EQ(qv, q) << "model " << r.model << " vector at " << r.p;
        }
        // Each model's points as one data set: its tails as the data-set
        // forms take them.
        for (std::size_t model = 0; model < std::size(kModels); ++model) {
            std::vector<double> x;
            for (const ModelRow& r : kModelRows)
                if (static_cast<std::size_t>(r.model) == model) x.push_back(r.x);
            const std::unique_ptr<uCModel> m = Make(kModels[model]);
            ASSERT_TRUE(m);
            const int n = static_cast<int>(x.size());
            // The sample may hold the points in another order than the table, so the results are
            // matched through sample.m_pValues and not by row number.
            uCSample sample(x.data(), n);
            std::vector<double> F(x.size()), S(x.size());
            // The last argument 0 asks for every value, not just the distinct ones, so F needs one
            // place per point. A nonzero return passes over this model's data-set check without
            // failing.
            if (m->DistributionAtSample(sample, F.data(), 0) != 0.0) continue;
            // A model that gave its distribution at the sample must give its survival there too.
            ASSERT_EQ(m->SurvivalAtSample(sample, S.data(), 0), 0.0);
            for (int k = 0; k < n; ++k) {
                for (const ModelRow& r : kModelRows) {
                    // Exact equality is the right match here, as both sides come from the same
                    // stored double. A point is compared with each row of its model that has this
                    // x.
                    if (static_cast<std::size_t>(r.model) != model || r.x != sample.m_pValues[k]) continue;
                    const std::size_t kk = static_cast<std::size_t>(k);
                    EXPECT_NEAR(r.lower ? F[kk] : S[kk], r.tail, TailSlack(r.tail, r.condition))
                        << "model " << model << " data set at " << r.x;
                    // Feeds the same maxima as the one-value checks, so the printed figure is the
                    // worst over both forms.
                    tailSeen[model] =
                        std::max(tailSeen[model], std::fabs((r.lower ? F[kk] : S[kk]) - r.tail) / r.tail);
                }
            }
        }
    }
    // Reached after both passes, so each line sums up the fast and the scalar path together, the
    // tail error relative to the tail and the quantile error relative to the root.
    for (std::size_t model = 0; model < std::size(kModels); ++model)
        std::printf("model %zu (family %d): tails within %.3g of themselves, quantiles %.3g of the root\n",
                    model, kModels[model].code, tailSeen[model], rootSeen[model]);
}
