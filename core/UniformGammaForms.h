#pragma once
// The pieces of Temme's uniform expansion of the incomplete gamma at large
// shapes (core/LargeShapeTails.cpp), shared by the one-value routine
// UniformIncompleteGamma and its lanes over a data set
// (core/fast/UniformGammaLanes.cpp), so that both take the same
// coefficients, term counts and shape parts.  Internal to the two.

#include <cstddef>

namespace kv::uniform_gamma {

// The Taylor series in eta of the coefficients c_0 .. c_7 of Temme's
// expansion of Q(a, x) (tools/make_large_shape_coefficients.py).
inline constexpr double kC0[47] = {
    -3.3333333333333333e-1,  8.3333333333333333e-2,   -1.4814814814814815e-2,  1.1574074074074074e-3,
    3.527336860670194e-4,    -1.7875514403292181e-4,  3.9192631785224378e-5,   -2.1854485106799922e-6,
    -1.85406221071516e-6,    8.296711340953086e-7,    -1.7665952736826079e-7,  6.7078535434014986e-9,
    1.0261809784240308e-8,   -4.3820360184533532e-9,  9.1476995822367902e-10,  -2.551419399494625e-11,
    -5.8307721325504251e-11, 2.4361948020667416e-11,  -5.0276692801141756e-12, 1.1004392031956135e-13,
    3.3717632624009854e-13,  -1.3923887224181621e-13, 2.8534893807047443e-14,  -5.1391118342425726e-16,
    -1.9752288294349443e-15, 8.0995211567045613e-16,  -1.6522531216398162e-16, 2.5305430097478884e-18,
    1.1686939738559577e-17,  -4.7700370498204848e-18, 9.6991260590562371e-19,  -1.2932565538038175e-20,
    -6.9692302531856934e-20, 2.8351454321769366e-20,  -5.7509821590070475e-21, 6.7929537834889146e-23,
    4.1821254261113359e-22,  -1.6971539620047604e-22, 3.4362159383943199e-23,  -3.643995779628021e-25,
    -2.5225356635784338e-24, 1.0217275578876768e-24,  -2.0656189282895156e-25, 1.9877282123870351e-27,
    1.5280113092999194e-26,  -6.1796603680532579e-27, 1.2478240525293549e-27};
inline constexpr double kC1[41] = {
    -1.8518518518518519e-3,  -3.4722222222222222e-3,  2.6455026455026455e-3,   -9.9022633744855967e-4,
    2.0576131687242798e-4,   -4.0187757201646091e-7,  -1.8098550334489978e-5,  7.6491609160811101e-6,
    -1.6120900894563446e-6,  4.6471278028074343e-9,   1.378633446915721e-7,    -5.752545603517705e-8,
    1.1951628599778147e-8,   -1.7543241719747648e-11, -1.0091543710600413e-9,  4.1627929918425826e-10,
    -8.5639070264929806e-11, 6.0672151016047586e-14,  7.1624989648114854e-12,  -2.9331866437714371e-12,
    5.9966963656836887e-13,  -2.1671786527323314e-16, -4.9783399723692616e-14, 2.0291628823713425e-14,
    -4.13125571381061e-15,   8.2865162398830964e-19,  3.4100308869333328e-16,  -1.3854195302893972e-16,
    2.8123466532288747e-17,  -3.4064441941430288e-21, -2.3109797315115572e-18, 9.3667570641322559e-19,
    -1.8972570152858487e-19, 1.4912630740339598e-23,  1.5534900047251396e-20,  -6.2851304542371875e-21,
    1.2709110113722471e-21,  -6.8633857176278837e-26, -1.0376493982513262e-22, 4.192119650489165e-23,
    -8.4653881935177627e-24};
inline constexpr double kC2[35] = {
    4.1335978835978836e-3,   -2.6813271604938272e-3,  7.7160493827160494e-4,   2.0093878600823045e-6,
    -1.0736653226365161e-4,  5.2923448829120125e-5,   -1.2760635188618728e-5,  3.4235787340961381e-8,
    1.3721957309062933e-6,   -6.298992138380055e-7,   1.4280614206064242e-7,   -2.0477098421990866e-10,
    -1.4092529910867521e-8,  6.228974084922022e-9,    -1.3670488396617113e-9,  9.4283561590146782e-13,
    1.2872252400089318e-10,  -5.5645956134363321e-11, 1.1975935546366981e-11,  -4.1689782251838635e-15,
    -1.0940640427884594e-12, 4.6622399463901357e-13,  -9.905105763906906e-14,  1.8931876768373515e-17,
    8.8592218725911273e-15,  -3.7378203980464055e-15, 7.8688336390351553e-16,  -9.0000273957412112e-20,
    -6.9288812293476717e-17, 2.9020384270164783e-17,  -6.0678546968108769e-18, 4.4721207297968528e-22,
    5.2794461444497853e-19,  -2.198811233485732e-19,  4.5732827721348787e-20};
inline constexpr double kC3[28] = {
    6.4943415637860082e-4,   2.2947209362139918e-4,   -4.6918949439525571e-4,  2.6772063206283885e-4,
    -7.5618016718839764e-5,  -2.3965051138672967e-7,  1.1082654115347302e-5,   -5.6749528269915966e-6,
    1.4230900732435884e-6,   -2.7861080291528142e-11, -1.6958404091930277e-7,  8.0994649053880824e-8,
    -1.9111168485973654e-8,  2.3928620439808118e-12,  2.0620131815488798e-9,   -9.4604966618551322e-10,
    2.1541049775774908e-10,  -1.388823336813903e-14,  -2.1894761681963939e-11, 9.7909989511716851e-12,
    -2.1782191880180962e-12, 6.2088195734079014e-17,  2.126978363279737e-13,   -9.3446887915174333e-14,
    2.0453671226782849e-14,  -2.5826079040349502e-19, -1.9405297673344544e-15, 8.4159792904848155e-16};
inline constexpr double kC4[21] = {-8.618882909167117e-4,   7.8403922172006663e-4,   -2.9907248030319018e-4,
                                   -1.4638452578843418e-6,  6.6414982154651222e-5,   -3.9683650471794347e-5,
                                   1.1375726970678419e-5,   2.5074972262375328e-10,  -1.6954149536558306e-6,
                                   8.9075075322053097e-7,   -2.2929348340008049e-7,  2.956794137544049e-11,
                                   2.8865829742708784e-8,   -1.4189739437803219e-8,  3.4463580499464897e-9,
                                   -2.3024517174528067e-13, -3.9409233028046405e-10, 1.8602338968504502e-10,
                                   -4.356323005056618e-11,  1.2786001016296231e-15,  4.6792750266579195e-12};
inline constexpr double kC5[12] = {-3.3679855336635815e-4, -6.9728137583658578e-5, 2.7727532449593921e-4,
                                   -1.9932570516188848e-4, 6.7977804779372078e-5,  1.419062920643967e-7,
                                   -1.3594048189768693e-5, 8.0184702563342015e-6,  -2.2914811765080952e-6,
                                   -3.252473551298454e-10, 3.4652846491085265e-7,  -1.8447187191171343e-7};
inline constexpr double kC6[10] = {5.3130793646399222e-4,  -5.9216643735369388e-4, 2.7087820967180448e-4,
                                   7.9023532326603279e-7,  -8.1539693675619688e-5, 5.6116827531062497e-5,
                                   -1.8329116582843376e-5, -3.0796134506033048e-9, 3.4651553688036091e-6,
                                   -2.0291327396058604e-6};
inline constexpr double kC7[5] = {3.4436760689237767e-4, 5.1717909082605922e-5, -3.3493161081142236e-4,
                                  2.812695154763237e-4, -1.0976582244684731e-4};

// The first terms of the series c at x: c[0] + c[1] x + ... + c[terms-1]
// x^(terms-1).
inline double Horner(const double c[], double x, std::size_t terms) {
    if (terms == 0) return 0.0;
    double s = c[terms - 1];
    for (std::size_t i = terms - 1; i-- > 0;)
        s = s * x + c[i];
    return s;
}

// The largest |c_k| from each k on.
template <std::size_t N> struct TailBounds {
    double from[N] = {};
};
template <std::size_t N> inline constexpr TailBounds<N> BoundsOf(const double (&c)[N]) {
    TailBounds<N> b;
    double m = 0.0;
    for (std::size_t k = N; k-- > 0;) {
        const double a = c[k] < 0.0 ? -c[k] : c[k];
        m = a > m ? a : m;
        b.from[k] = m;
    }
    return b;
}
inline constexpr TailBounds<47> kB0 = BoundsOf(kC0);
inline constexpr TailBounds<41> kB1 = BoundsOf(kC1);
inline constexpr TailBounds<35> kB2 = BoundsOf(kC2);
inline constexpr TailBounds<28> kB3 = BoundsOf(kC3);
inline constexpr TailBounds<21> kB4 = BoundsOf(kC4);
inline constexpr TailBounds<12> kB5 = BoundsOf(kC5);
inline constexpr TailBounds<10> kB6 = BoundsOf(kC6);
inline constexpr TailBounds<5> kB7 = BoundsOf(kC7);

// The rows c_j of the expansion.
inline constexpr int kUniformGammaRows = 8;

// How many terms of a series with these bounds reach an absolute error
// below tol at |x| = ax: the terms from K on add at most
// max_{k>=K} |c_k| ax^K/(1 - ax).  All of them from ax = 1/2 on.  Near the
// mean of a large shape (eta about 1e-4 at a shape of 1e8, where the first
// coefficients are below 1e-2) a handful of terms of c_0 and c_1 and none
// of the others' reach 1e-18 of the sum, where the full series would take
// 184 dependent steps per value.
template <std::size_t N> std::size_t TermsFor(const TailBounds<N>& b, double ax, double tol) {
    if (!(ax < 0.5)) return N;
    const double g = 1.0 / (1.0 - ax);
    double power = g;
    for (std::size_t k = 0; k < N; ++k) {
        if (b.from[k] * power <= tol) return k;
        power *= ax;
    }
    return N;
}

// The expansion's reach in eta: beyond it the smaller tail lies below
// exp(-700 * 1.5^2 / 2), under the smallest double (below a shape of 700
// only a deviance up to 25 is taken, |eta| <= sqrt(50/a) < 1.5).
inline constexpr double kEtaReach = 1.5;

// 1/(2j + 1), correctly rounded, for the steps of UniformGammaDeviance's
// series, and how many it takes at most (its terms fall by v^2 <= 1/4 a
// step: below an ulp of the sum within 30).
inline constexpr int kDevianceSteps = 64;
struct OddReciprocals {
    double r[kDevianceSteps] = {};
};
inline constexpr OddReciprocals kOddReciprocals = [] {
    OddReciprocals o;
    for (int j = 0; j < kDevianceSteps; ++j)
        o.r[j] = 1.0 / (2 * j + 1);
    return o;
}();

// What depends on the shape alone: 1/a, sqrt(2 pi a), and the tolerance
// of each series c_j (1e-18 a^j: each to 1e-18 of the sum, the one of c_j
// weighted by a^-j).
struct UniformGammaShape {
    double a, r, root;
    double tol[kUniformGammaRows];
};
UniformGammaShape UniformGammaShapeOf(double a);

} // namespace kv::uniform_gamma
