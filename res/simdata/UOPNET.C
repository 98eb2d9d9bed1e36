/* UOPNET.C
   Kestrovan support functions for OPNET Modeler.

   A starting point, not a finished library: check every function in your
   OPNET version before you rely on it.  The functions draw their variates
   with the same algorithms Kestrovan uses for its own random samples.

   The representations Kestrovan writes for OPNET call these functions as
   written there, for example
       RVGamma(0.0, 2.5, 1.8)
   Place this file in the function block (or an external source file) of the
   process model, keep KVRANDOM.C (installed with it) beside it, and define
   KvUniform(stream) at the end of it so that it
   returns a uniform (0,1) random number, for example from op_dist_uniform
   (1.0); the functions here draw from stream 0.

   Functions (every argument is a double unless marked int):
     RVBinomial(int t, p)              successes in t trials of probability p
     RVGeometric(p)                    failures before the first success
     RVNegBinom(p, int k)              failures before the k-th success
     RVLogSeries(theta)                logarithmic series, 0 < theta < 1
     RVBeta(a, b, p, q)                beta on [a, b] with shapes p, q
     RVJohnsonSB(a, b, g, d)           Johnson SB, ends a < b, shapes g, d > 0
     RVTriangular(min, mode, max)      triangular
     RVGamma(loc, scale, shape)        gamma
     RVInvGauss(loc, mu, lambda)       inverse Gaussian, mean mu, shape lambda
     RVInvWeibull(loc, scale, shape)   inverted Weibull
     RVLognormal(loc, mu, sigma)       lognormal; mu, sigma of the logarithm
     RVLogLaplace(loc, scale, shape)   log-Laplace
     RVLogLogis(loc, scale, shape)     log-logistic
     RVPareto(lnmin, shape)            Pareto; lnmin is ln of the minimum
     RVPearson5(loc, scale, shape)     Pearson type V
     RVPearson6(loc, scale, p, q)      Pearson type VI, shapes p, q
     RVRandomWalk(loc, scale, shape)   random walk (reciprocal inverse Gaussian)
     RVWeibull(loc, scale, shape)      Weibull
     RVExtValA(loc, scale)             extreme value type A (largest values)
     RVExtValB(loc, scale)             extreme value type B (smallest values)
     RVJohnsonSU(loc, scale, g, d)     Johnson SU
     RVLaplace(loc, scale)             Laplace (double exponential)
     RVLogistic(loc, scale)            logistic
     RVExpPower(loc, scale, p)         exponential power, shape p
     RVStudentT(nu)                    Student's t, nu degrees of freedom
     RVCauchy(loc, scale)              Cauchy
     RVEmpirical()                     continuous empirical distribution
     RVIEmpirical()                    discrete empirical distribution
   For the two empirical functions Kestrovan writes two arrays, MyProb (the
   cumulative probabilities) and MyData (the values); paste them over the
   example arrays in the function, keeping "static const double" in front.
*/

#include "KVRANDOM.C"

/* The empirical distribution of the points (data[j], cumulative prob[j]):
   between points linearly when continuous, else the first value whose
   cumulative probability reaches the uniform. */
static double kv_empirical(const double* prob, const double* data, int n, int continuous)
{
    double u = kv_open_uniform(0);
    int j;
    for (j = 0; j < n; ++j) {
        if (u <= prob[j]) {
            if (continuous && j > 0 && prob[j] > prob[j - 1])
                return data[j - 1] + (data[j] - data[j - 1]) * (u - prob[j - 1]) / (prob[j] - prob[j - 1]);
            return data[j];
        }
    }
    return n > 0 ? data[n - 1] : 0.0;
}

/* ------------------------------------------------------------------------
   The functions the representations call.
   ------------------------------------------------------------------------ */

double RVBinomial(int t, double p)
{
    int j, successes = 0;
    for (j = 0; j < t; ++j)
        if (KvUniform(0) < p) ++successes;
    return successes;
}

double RVGeometric(double p)
{
    return kv_geometric(p, 0);
}

double RVNegBinom(double p, int k)
{
    double sum = 0.0;
    int j;
    for (j = 0; j < k; ++j)
        sum += kv_geometric(p, 0);
    return sum;
}

double RVLogSeries(double theta)
{
    return kv_log_series(theta, 0);
}

double RVBeta(double a, double b, double p, double q)
{
    double g1 = kv_gamma(p, 0), g2 = kv_gamma(q, 0);
    return a + (b - a) * (g1 + g2 > 0.0 ? g1 / (g1 + g2) : 0.5);
}

double RVJohnsonSB(double a, double b, double g, double d)
{
    return kv_johnson_sb(a, b, g, d, 0);
}

double RVTriangular(double min, double mode, double max)
{
    double u = kv_open_uniform(0), share = (mode - min) / (max - min);
    double w = u <= share ? sqrt(u * share) : 1.0 - sqrt((1.0 - share) * (1.0 - u));
    return min + w * (max - min);
}

double RVGamma(double loc, double scale, double shape)
{
    return loc + scale * kv_gamma(shape, 0);
}

double RVInvGauss(double loc, double mu, double lambda)
{
    return loc + kv_inverse_gaussian(mu, lambda, 0);
}

double RVInvWeibull(double loc, double scale, double shape)
{
    return loc + kv_exp(log(scale) - log(-log(kv_open_uniform(0))) / shape);
}

double RVLognormal(double loc, double mu, double sigma)
{
    return loc + kv_exp(mu + sigma * kv_normal(0));
}

double RVLogLaplace(double loc, double scale, double shape)
{
    return loc + kv_exp(kv_laplace(log(scale), 1.0 / shape, 0));
}

double RVLogLogis(double loc, double scale, double shape)
{
    double u = kv_open_uniform(0);
    return loc + scale * kv_exp(log(1.0 / u - 1.0) / shape);
}

double RVPareto(double lnmin, double shape)
{
    return kv_exp(lnmin - log(kv_open_uniform(0)) / shape);
}

double RVPearson5(double loc, double scale, double shape)
{
    double g = kv_gamma(shape, 0);
    return g > 0.0 ? loc + scale / g : loc;
}

double RVPearson6(double loc, double scale, double p, double q)
{
    double g1 = kv_gamma(p, 0), g2 = kv_gamma(q, 0);
    return g1 > 0.0 && g2 > 0.0 ? loc + kv_exp(log(g1) + log(scale) - log(g2)) : loc;
}

double RVRandomWalk(double loc, double scale, double shape)
{
    return loc + 1.0 / kv_inverse_gaussian(scale, shape, 0);
}

double RVWeibull(double loc, double scale, double shape)
{
    return loc + kv_exp(log(-log(kv_open_uniform(0))) / shape + log(scale));
}

double RVExtValA(double loc, double scale)
{
    return loc + scale * log(-log(kv_open_uniform(0)));
}

double RVExtValB(double loc, double scale)
{
    return loc - scale * log(-log(kv_open_uniform(0)));
}

double RVJohnsonSU(double loc, double scale, double g, double d)
{
    return kv_johnson_su(loc, scale, g, d, 0);
}

double RVLaplace(double loc, double scale)
{
    return kv_laplace(loc, scale, 0);
}

double RVLogistic(double loc, double scale)
{
    double u = kv_open_uniform(0);
    return loc - scale * log((1.0 - u) / u);
}

double RVExpPower(double loc, double scale, double p)
{
    return kv_exponential_power(loc, scale, p, 0);
}

double RVStudentT(double nu)
{
    return kv_student_t(nu, 0);
}

double RVCauchy(double loc, double scale)
{
    return loc + scale * tan((kv_open_uniform(0) - 0.5) * KV_PI);
}

double RVEmpirical(void)
{
    static const double MyProb[3] = {0.0, 0.5, 1.0};
    static const double MyData[3] = {0.0, 1.0, 3.0};
    return kv_empirical(MyProb, MyData, (int)(sizeof MyProb / sizeof MyProb[0]), 1);
}

double RVIEmpirical(void)
{
    static const double MyProb[3] = {0.25, 0.75, 1.0};
    static const double MyData[3] = {1.0, 2.0, 3.0};
    return kv_empirical(MyProb, MyData, (int)(sizeof MyProb / sizeof MyProb[0]), 0);
}
