#pragma once
// Written by make_representable_shapes_oracles.py (mpmath 1.2.1): do not edit.
namespace kv::representable {
inline constexpr double kPowerSum = 17.90220969274744;
inline constexpr double kPowerShapes[] = {0.09297041532228975, 1.0};
inline constexpr double kPowerMeanLogLikelihood = 7.380635898676017;
inline constexpr double kPowerAd = 0.3479378322335663;
inline constexpr double kPowerPoints[] = {1e-50, 1e-10, 0.3};
inline constexpr double kPowerPdf[] = {2.0884496285531325e+44, 109305148.30817541, 0.27708388115504895};
inline constexpr double kPowerCdf[] = {2.2463593620759317e-05, 0.11756981823654325, 0.8941033990044502};
inline constexpr double kPowerSf[] = {0.9999775364063792, 0.8824301817634568, 0.1058966009955498};
inline constexpr double kPowerProbabilities[] = {1e-06, 0.01, 0.5, 0.99};
inline constexpr double kPowerPercentiles[] = {2.9063030684710137e-65, 3.074541079761165e-22,
                                               0.0005782135948625252, 0.8975355795355354};
inline constexpr double kSecondKindSum = 1012.7785701239355;
inline constexpr double kSecondKindShapes[] = {160.2918278361404, 159.26598590274256};
inline constexpr double kSecondKindMeanLogLikelihood = 0.7633730194925282;
inline constexpr double kSecondKindAd = 0.4043495493583206;
inline constexpr double kSecondKindPoints[] = {0.8, 1.0, 1.3};
inline constexpr double kSecondKindPdf[] = {0.5448641392370643, 3.5571132086837403, 0.2017778006261428};
inline constexpr double kSecondKindCdf[] = {0.020261581332742966, 0.4770890187901244, 0.9887645295730582};
inline constexpr double kSecondKindSf[] = {0.9797384186672571, 0.5229109812098757, 0.011235470426941873};
inline constexpr double kSecondKindProbabilities[] = {1e-06, 0.01, 0.5, 0.99};
inline constexpr double kSecondKindPercentiles[] = {0.5893158969544866, 0.775399910834232, 1.0064545586895197,
                                                    1.306454291115895};
inline constexpr double kJohnsonSbSum = 0.006509533137170958;
inline constexpr double kJohnsonSbShapes[] = {3.060300878167303, 0.046257041834245324};
inline constexpr double kJohnsonSbMeanLogLikelihood = 61.66614061127037;
inline constexpr double kJohnsonSbAd = 0.18612295593575778;
inline constexpr double kJohnsonSbPoints[] = {1e-40, 1e-29, 1e-20};
inline constexpr double kJohnsonSbPdf[] = {8.98106993492537e+37, 1.844639059211596e+27,
                                           1.1974097429288026e+18};
inline constexpr double kJohnsonSbCdf[] = {0.11504440455458874, 0.48862705973364545, 0.8238365597608843};
inline constexpr double kJohnsonSbSf[] = {0.8849555954454112, 0.5113729402663546, 0.17616344023911562};
inline constexpr double kJohnsonSbProbabilities[] = {1e-06, 0.01, 0.5, 0.99};
inline constexpr double kJohnsonSbPercentiles[] = {4.356227578284571e-74, 2.6684262095601092e-51,
                                                   1.852198099220185e-29, 1.2856407066484416e-07};
inline constexpr double kWeibullSum = 195594947.11156753;
inline constexpr double kWeibullScale = 1002641.019023802;
inline constexpr double kWeibullMeanLogLikelihood = -12.327626760742552;
inline constexpr double kWeibullAd = 0.48025249883017584;
inline constexpr double kWeibullPoints[] = {800000.0, 1000000.0, 1100000.0};
inline constexpr double kWeibullPdf[] = {2.704460198952763e-07, 7.347536578996286e-06, 1.963332127105381e-07};
inline constexpr double kWeibullCdf[] = {0.010877213342393163, 0.6127235200694005, 0.9983079541752632};
inline constexpr double kWeibullSf[] = {0.9891227866576069, 0.38727647993059955, 0.0016920458247368225};
inline constexpr double kWeibullProbabilities[] = {1e-06, 0.01, 0.5, 0.99};
inline constexpr double kWeibullPercentiles[] = {502510.891208546, 796626.0369436389, 984434.309002576,
                                                 1082200.5548713247};
inline constexpr double kGammaSum = 499919.77335111005;
inline constexpr double kGammaParameters[] = {0.010004132836216288, 4997.132500493538};
inline constexpr double kGammaMeanLogLikelihood = -1.0724246007013625;
inline constexpr double kGammaAd = 0.38469570233147543;
inline constexpr double kGammaPoints[] = {45.0, 50.0, 52.0};
inline constexpr double kGammaPdf[] = {1.578753060624605e-12, 0.5639820854546942, 0.010692309481739142};
inline constexpr double kGammaCdf[] = {1.3993542961837606e-13, 0.5064063699480151, 0.997499456084269};
inline constexpr double kGammaSf[] = {0.9999999999998601, 0.49359363005198487, 0.0025005439157309356};
inline constexpr double kGammaProbabilities[] = {1e-06, 0.01, 0.5, 0.99};
inline constexpr double kGammaPercentiles[] = {46.70209164716753, 48.361519738495666, 49.98864266371367,
                                               51.651859174484656};
inline constexpr double kPearson5Sum = 20007.070650543992;
inline constexpr double kPearson5Parameters[] = {5975.396692095421, 2987.6425384804356};
inline constexpr double kPearson5MeanLogLikelihood = 1.8887924095957738;
inline constexpr double kPearson5Ad = 0.25569781056599244;
inline constexpr double kPearson5Points[] = {1.85, 2.0, 2.1};
inline constexpr double kPearson5Pdf[] = {0.0010514061564546712, 10.90264941946865, 0.31474123350068844};
inline constexpr double kPearson5Cdf[] = {7.64290677031074e-06, 0.4971597864838857, 0.995832623087255};
inline constexpr double kPearson5Sf[] = {0.9999923570932296, 0.5028402135161143, 0.004167376912745055};
inline constexpr double kPearson5Probabilities[] = {1e-06, 0.01, 0.5, 0.99};
inline constexpr double kPearson5Percentiles[] = {1.8359303278058672, 1.9174849358544908, 2.000260524947784,
                                                  2.087869876228895};
} // namespace kv::representable
