/* UAUTOMOD.C
   Kestrovan support functions for AutoMod.

   A starting point, not a finished library: check every function in your
   AutoMod version before you rely on it.  The functions draw their variates
   with the same algorithms Kestrovan uses for its own random samples.

   The representations Kestrovan writes for AutoMod call these functions as
   written there, with the stream as the last argument, for example
       RVInvGauss(0.0, 5.0, 12.5, 3)
   Add this file to the model's source files and define KvUniform(stream) at
   the end of it so that it returns AutoMod's uniform (0,1) random number of
   the given stream.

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

/* ------------------------------------------------------------------------
   Building blocks.  KvUniform(stream) is the only link to the package:
   define it to return the package's uniform (0,1) variate of a stream.
   Every loop below has a cap, so a broken uniform source cannot hang the
   model; a capped draw returns a central value instead.
   ------------------------------------------------------------------------ */

#include <math.h>

double KvUniform(int stream);

#define KV_PI 3.14159265358979323846
#define KV_E 2.71828182845904523536
#define KV_CAP 1000
#define KV_EXP_LIMIT 227.95592420641054

/* A uniform strictly between 0 and 1. */
static double kv_open_uniform(int s)
{
    int k;
    for (k = 0; k < KV_CAP; ++k) {
        double u = KvUniform(s);
        if (u > 0.0 && u < 1.0)
            return u;
    }
    return 0.5;
}

/* exp() with its argument kept where the result is finite. */
static double kv_exp(double x)
{
    if (x > KV_EXP_LIMIT) x = KV_EXP_LIMIT;
    if (x < -KV_EXP_LIMIT) x = -KV_EXP_LIMIT;
    return exp(x);
}

/* Standard normal: the polar method. */
static double kv_normal(int s)
{
    int k;
    for (k = 0; k < KV_CAP; ++k) {
        double y1 = 2.0 * KvUniform(s) - 1.0;
        double y2 = 2.0 * KvUniform(s) - 1.0;
        double w = y1 * y1 + y2 * y2;
        if (w > 0.0 && w <= 1.0)
            return y1 * sqrt(-2.0 * log(w) / w);
    }
    return 0.0;
}

/* Gamma with shape alpha and scale 1: Ahrens and Dieter's GS method below
   shape 1, Cheng's GB method above. */
static double kv_gamma(double alpha, int s)
{
    int k;
    if (!(alpha > 0.0))
        return 0.0;
    if (alpha == 1.0)
        return -log(kv_open_uniform(s));
    if (alpha < 1.0) {
        double b = (alpha + KV_E) / KV_E;
        for (k = 0; k < KV_CAP; ++k) {
            double u1 = kv_open_uniform(s), u2 = kv_open_uniform(s);
            double p = b * u1, x;
            if (p <= 1.0) {
                x = exp(log(p) / alpha);
                if (log(u2) <= -x) return x;
            } else {
                x = -log((b - p) / alpha);
                if ((alpha - 1.0) * log(x) >= log(u2)) return x;
            }
        }
        return alpha;
    } else {
        double a = sqrt(2.0 * alpha - 1.0);
        double q = alpha + a, c = alpha - log(4.0), d = 1.0 + log(4.5);
        for (k = 0; k < KV_CAP; ++k) {
            double u1 = kv_open_uniform(s), u2 = kv_open_uniform(s);
            double v = log(u1 / (1.0 - u1)) / a;
            double y = alpha * exp(v), z = u1 * u1 * u2, w = c + q * v - y;
            if (4.5 * z <= w + d || log(z) <= w) return y;
        }
        return alpha;
    }
}

/* Inverse Gaussian with mean mu and shape lambda (Michael, Schucany and
   Haas: one normal, one uniform). */
static double kv_inverse_gaussian(double mu, double lambda, int s)
{
    double nu = kv_normal(s);
    double c = mu * nu * nu, small = mu, large = mu;
    if (c > 0.0) {
        double root = mu + mu / (2.0 * lambda) * (c + sqrt(c * c + 4.0 * lambda * c));
        if (root > 0.0 && root < HUGE_VAL) {
            large = root;
            small = mu * (mu / large);
            if (small < 1e-300) small = 1e-300;
        }
    }
    return KvUniform(s) >= mu / (mu + small) ? large : small;
}

/* Geometric number of failures before the first success, probability p. */
static double kv_geometric(double p, int s)
{
    if (p >= 1.0) return 0.0;
    return floor(log(kv_open_uniform(s)) / log(1.0 - p));
}

/* Poisson with mean lambda: the product of uniforms, in pieces of mean at
   most 30 (a sum of independent Poisson variates is Poisson). */
static double kv_poisson(double lambda, int s)
{
    double total = 0.0;
    while (lambda > 0.0) {
        double part = lambda > 30.0 ? 30.0 : lambda, limit = exp(-part), product = 1.0;
        int used = 0;
        do {
            product *= KvUniform(s);
            ++used;
        } while (product >= limit && used < KV_CAP);
        total += used - 1;
        lambda -= part;
    }
    return total;
}

/* Laplace with location a and scale b. */
static double kv_laplace(double a, double b, int s)
{
    double u = kv_open_uniform(s);
    return a + b * (u <= 0.5 ? log(2.0 * u) : -log(2.0 * (1.0 - u)));
}

/* Exponential power (general error) with location a, scale b and shape p:
   |X - a|^(2/p) / (2b) is a gamma variate of shape p/2, on either side. */
static double kv_exponential_power(double a, double b, double p, int s)
{
    double d = kv_exp(0.5 * p * log(2.0 * b * kv_gamma(0.5 * p, s)));
    return KvUniform(s) < 0.5 ? a - d : a + d;
}

/* Student's t with nu degrees of freedom. */
static double kv_student_t(double nu, int s)
{
    double chi = 2.0 * kv_gamma(0.5 * nu, s);
    return chi > 0.0 ? kv_normal(s) / sqrt(chi / nu) : 0.0;
}

/* Johnson SB with lower end a, upper end b and shapes gamma, delta. */
static double kv_johnson_sb(double a, double b, double gamma, double delta, int s)
{
    return a + (b - a) / (kv_exp((kv_normal(s) + gamma) / delta) + 1.0);
}

/* Johnson SU with location a, scale b and shapes gamma, delta. */
static double kv_johnson_su(double a, double b, double gamma, double delta, int s)
{
    double k = (kv_normal(s) - gamma) / delta;
    if (k > KV_EXP_LIMIT) k = KV_EXP_LIMIT;
    if (k < -KV_EXP_LIMIT) k = -KV_EXP_LIMIT;
    return a + b * sinh(k);
}

/* Logarithmic series with parameter theta (Kemp's method). */
static double kv_log_series(double theta, int s)
{
    double u1 = kv_open_uniform(s), u2 = kv_open_uniform(s);
    double q = -expm1(u2 * log1p(-theta));
    double v = q > 0.0 && q < 1.0 ? floor(log(u1) / log(q) + 1.0) : 1.0;
    return v < 1.0 ? 1.0 : v;
}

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
