#pragma once
// Written by make_representable_models_oracles.py (SciPy 1.10.1, mpmath 1.2.1): do not edit.
namespace kv::representable {
inline constexpr double kBinomialSum = 300635.0;
inline constexpr double kBinomialTrials = 1060.0;
inline constexpr double kBinomialP = 0.28361792452830187;
inline constexpr double kBinomialMeanLogLikelihood = -4.103868735285133;
inline constexpr double kBinomialKs = 0.018765801653944147;
inline constexpr double kBinomialAd = 0.898134884437999;
inline constexpr double kBinomialMoments[] = {300.635, 215.36952525943394, 0.029488939359943133,
                                              -0.0010171949082557852};
inline constexpr double kBinomialPoints[] = {0.0, 200.0, 250.0, 300.0, 350.0, 400.0, 1060.0};
inline constexpr double kBinomialCdf[] = {2.840491696063143e-154,
                                          6.237056758863283e-13,
                                          0.0002560226723981033,
                                          0.49829210310932737,
                                          0.9995970112781886,
                                          0.9999999999819732,
                                          1.0};
inline constexpr double kBinomialSf[] = {1.0,
                                         0.9999999999993763,
                                         0.9997439773276019,
                                         0.5017078968906726,
                                         0.00040298872181140265,
                                         1.8026855431867626e-11,
                                         0.0};
inline constexpr double kBinomialPmf[] = {2.8404916960628315e-154,
                                          2.608231446906473e-13,
                                          5.986587834807755e-05,
                                          0.027167816412435028,
                                          0.00010771705312602971,
                                          9.836759904127368e-12,
                                          0.0};
inline constexpr double kBinomialProbabilities[] = {1e-06, 0.001, 0.05, 0.5, 0.95, 0.999, 0.999999};
inline constexpr double kBinomialPercentiles[] = {233.0, 256.0, 277.0, 301.0, 325.0, 347.0, 372.0};
inline constexpr double kPoissonSum = 250333.0;
inline constexpr double kPoissonLambda = 250.333;
inline constexpr double kPoissonMeanLogLikelihood = -4.19024457574929;
inline constexpr double kPoissonKs = 0.01571573331891274;
inline constexpr double kPoissonAd = 1.0086337406566173;
inline constexpr double kPoissonMoments[] = {250.333, 250.333, 0.06320347369769726, 0.003994679087455509};
inline constexpr double kPoissonPoints[] = {0.0, 150.0, 200.0, 250.0, 300.0, 350.0, 2000.0};
inline constexpr double kPoissonCdf[] = {1.913195989032027e-109,
                                         4.937656053708733e-12,
                                         0.0005710584047898456,
                                         0.508413678593196,
                                         0.998975415767788,
                                         0.9999999988605249,
                                         1.0};
inline constexpr double kPoissonSf[] = {1.0,
                                        0.9999999999950624,
                                        0.9994289415952102,
                                        0.49158632140680414,
                                        0.0010245842322119446,
                                        1.139475046517047e-09,
                                        0.0};
inline constexpr double kPoissonPmf[] = {1.9131959890320156e-109,
                                         2.0071584132882223e-12,
                                         0.00012260032482912177,
                                         0.025217327878193765,
                                         0.00022458855282431233,
                                         4.689447131665295e-10,
                                         0.0};
inline constexpr double kPoissonProbabilities[] = {1e-06, 0.001, 0.05, 0.5, 0.95, 0.999, 0.999999};
inline constexpr double kPoissonPercentiles[] = {179.0, 203.0, 225.0, 250.0, 277.0, 301.0, 329.0};
inline constexpr double kNbSum = 199824596817.0;
inline constexpr double kNbSuccesses = 20.0;
inline constexpr double kNbP = 1.0008677682839127e-05;
inline constexpr double kNbMeanLogLikelihood = -14.410373442964486;
inline constexpr double kNbKs = 0.001644106008830526;
inline constexpr double kNbAd = 0.3439410728400886;
inline constexpr double kNbMoments[] = {1998245.9681699998, 199651345711.35117, 0.4472135955055579,
                                        0.30000000000500876};
inline constexpr double kNbPoints[] = {0.0, 500000.0, 1000000.0, 2000000.0, 3000000.0, 5000000.0, 10000000.0};
inline constexpr double kNbCdf[] = {1.0174991875053957e-100,
                                    3.499646366744726e-07,
                                    0.0034874389485788433,
                                    0.5313020489789082,
                                    0.9783604403101787,
                                    0.999999533915524,
                                    1.0};
inline constexpr double kNbSf[] = {1.0,
                                   0.9999996500353633,
                                   0.9965125610514212,
                                   0.46869795102109185,
                                   0.02163955968982131,
                                   4.660844760462169e-07,
                                   3.5069034827434675e-23};
inline constexpr double kNbPmf[] = {1.0174991875053932e-100, 1.0706978764941302e-11, 3.765188503241343e-08,
                                    8.883418914891534e-07,   8.862680039544259e-08,  2.9458445692472623e-12,
                                    2.8516438724866476e-28};
inline constexpr double kNbProbabilities[] = {1e-06, 0.001, 0.05, 0.5, 0.95, 0.999, 0.999999};
inline constexpr double kNbPercentiles[] = {535921.0,  895030.0,  1324299.0, 1965042.0,
                                            2785483.0, 3666887.0, 4878380.0};
inline constexpr double kSuSum = -380929.21025801636;
inline constexpr double kSuMlFit[] = {9.982056109495485, 3.044871841437028, 1.189867133804869,
                                      0.8022634761168743};
inline constexpr double kSuMlAd = 0.2438794321402881;
inline constexpr double kSuFit[] = {10.035866050539678, 3.060450009522171, 1.1997471086752256,
                                    0.8062255002614935};
inline constexpr double kSuKs = 0.0019444213153926406;
inline constexpr double kSuAd = 0.3740151556212615;
inline constexpr double kSuMeanLogLikelihood = -3.8182033935980138;
inline constexpr double kSuMoments[] = {-3.8437066191022984, 801.4779489193992, -12.333914492095523,
                                        698.2542775888995};
inline constexpr double kSuPoints[] = {-200.0, -20.0, 0.0, 5.0, 10.0, 12.0, 20.0};
inline constexpr double kSuCdf[] = {0.0028163752955414068, 0.1145941294742577, 0.3689317844415812,
                                    0.568891899475714,     0.8830355532551485, 0.9541949038937166,
                                    0.9968202729922278};
inline constexpr double kSuSf[] = {0.9971836247044586,   0.8854058705257423, 0.6310682155584187,
                                   0.43110810052428605,  0.1169644467448515, 0.04580509610628333,
                                   0.0031797270077722458};
inline constexpr double kSuPdf[] = {3.3171802519694414e-05, 0.005170256958730841, 0.02898539484218165,
                                    0.053764630231726805,   0.051748138452137625, 0.02131640802764241,
                                    0.0007457219899757561};
inline constexpr double kSuProbabilities[] = {1e-06, 0.001, 0.05, 0.5, 0.95, 0.999, 0.999999};
inline constexpr double kSuPercentiles[] = {-2453.65851373184,  -303.0436776494596, -42.047565006588364,
                                            3.6045005870531153, 11.812651370364263, 25.852182992621863,
                                            135.63080507002334};
} // namespace kv::representable
