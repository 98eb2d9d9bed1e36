/* UAUTOMOD.C
   Kestrovan support functions for AutoMod.

   A starting point, not a finished library: check every function in your
   AutoMod version before you rely on it.  The functions draw their variates
   with the same algorithms Kestrovan uses for its own random samples.

   The representations Kestrovan writes for AutoMod call these functions as
   written there, with the stream as the last argument, for example
       RVInvGauss(0.0, 5.0, 12.5, 3)
   Add this file to the model's source files, keep KVRANDOM.C (installed
   with it) in the same folder, and define KvUniform(stream) at the end of
   this file so that it returns AutoMod's uniform (0,1) random number of the
   given stream.

   Functions (every argument is a double unless marked int):
     RVBinomial(int t, p, int s)        successes in t trials of probability p
     RVGeometric(p, int s)              failures before the first success
     RVNegBinom(int k, p, int s)        failures before the k-th success
     RVPoisson(lambda, int s)           Poisson with mean lambda
     RVDUniform(int i, int j, int s)    integers i to j, equally likely
     RVLogSeries(theta, int s)          logarithmic series, 0 < theta < 1
     RVJohnsonSB(a, b, g, d, int s)     Johnson SB, ends a < b, shapes g, d > 0
     RVInvGauss(loc, mu, lambda, int s) inverse Gaussian, mean mu, shape lambda
     RVLaplace(loc, scale, int s)       Laplace (double exponential)
     RVJohnsonSU(loc, scale, g, d, int s) Johnson SU
     RVExpPower(loc, scale, p, int s)   exponential power, shape p
     RVStudentT(int nu, int s)          Student's t, nu degrees of freedom
     RVCauchy(loc, scale, int s)        Cauchy
*/

#include "KVRANDOM.C"

/* ------------------------------------------------------------------------
   The functions the representations call.
   ------------------------------------------------------------------------ */

double RVBinomial(int t, double p, int s)
{
    int j, successes = 0;
    for (j = 0; j < t; ++j)
        if (KvUniform(s) < p) ++successes;
    return successes;
}

double RVGeometric(double p, int s)
{
    return kv_geometric(p, s);
}

double RVNegBinom(int k, double p, int s)
{
    double sum = 0.0;
    int j;
    for (j = 0; j < k; ++j)
        sum += kv_geometric(p, s);
    return sum;
}

double RVPoisson(double lambda, int s)
{
    return kv_poisson(lambda, s);
}

double RVDUniform(int i, int j, int s)
{
    double v = i + floor(kv_open_uniform(s) * (j - i + 1.0));
    return v > j ? j : v;
}

double RVLogSeries(double theta, int s)
{
    return kv_log_series(theta, s);
}

double RVJohnsonSB(double a, double b, double g, double d, int s)
{
    return kv_johnson_sb(a, b, g, d, s);
}

double RVInvGauss(double loc, double mu, double lambda, int s)
{
    return loc + kv_inverse_gaussian(mu, lambda, s);
}

double RVLaplace(double loc, double scale, int s)
{
    return kv_laplace(loc, scale, s);
}

double RVJohnsonSU(double loc, double scale, double g, double d, int s)
{
    return kv_johnson_su(loc, scale, g, d, s);
}

double RVExpPower(double loc, double scale, double p, int s)
{
    return kv_exponential_power(loc, scale, p, s);
}

double RVStudentT(int nu, int s)
{
    return kv_student_t(nu, s);
}

double RVCauchy(double loc, double scale, int s)
{
    return loc + scale * tan((kv_open_uniform(s) - 0.5) * KV_PI);
}
