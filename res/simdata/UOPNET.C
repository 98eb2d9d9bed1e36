/* UOPNET.C
   Kestrovan support functions for OPNET Modeler.

   A starting point, not a finished library: check every function in your
   OPNET version before you rely on it.  The functions draw their variates
   with the same algorithms Kestrovan uses for its own random samples.

   The representations Kestrovan writes for OPNET call these functions as
   written there, for example
       RVGamma(0.0, 2.5, 1.8)
   Place this file in the function block (or an external source file) of the
   process model, and define KvUniform(stream) at the end of it so that it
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
