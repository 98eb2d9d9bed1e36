/* KVRANDOM.C
   Kestrovan's random-variate building blocks, shared by the support files
   UAUTOMOD.C and UOPNET.C, which include it: keep it in the same folder.

   A starting point, not a finished library: check it in your package before
   you rely on it.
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
