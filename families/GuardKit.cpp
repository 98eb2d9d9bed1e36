/*
 * Screens a sample before a fit, measures its spread, turns down a finished fit that has too few
 * distinct values behind it, and draws uniforms clear of the ends that would make a variate
 * infinite.
 */
#include "families/GuardKit.h"

#include <cmath>

#include "core/Random.h"
#include "core/Sample.h"

namespace kv {

int CheckEstimableData(const uCSample& sample) {
    return sample.HasObservations() ? FitResult::Fitted : FitResult::NotEstimable;
}

double VarianceDivisorN(const uCSample& sample) {
    const int n = sample.m_nCount;
    if (n < 1) return 0.0;
    const double mean = sample.m_mean;
    double sum = 0.0, carry = 0.0;
    for (int i = 0; i < n; ++i) {
        const double d = sample.m_pValues[i] - mean;
        const double term = d * d, t = sum + term;
        // The rounding lost in t is recovered from the larger operand: sum 1e16 plus term 1 gives
        // t = 1e16 and carry 1.
        carry += std::fabs(sum) >= term ? (sum - t) + term : (term - t) + sum;
        sum = t;
    }
    return (sum + carry) / sample.m_realCount;
}

bool EstimatesMoreThanTheData(const uCModel& model, const uCSample& sample) {
    return model.EstimatedParameterCount() > sample.m_nDistinct;
}

int RefuseBeyondTheData(const uCModel& model, const uCSample& sample, int result, int refusal) {
    // An earlier failure keeps its own code.
    if (result != FitResult::Fitted && result != FitResult::NumericallyDifficult) return result;
    return EstimatesMoreThanTheData(model, sample) ? refusal : result;
}

double OpenUniform(int stream) {
    for (int attempt = 0; attempt < kRedrawCap; ++attempt) {
        const double u = RandUniform(stream);
        if (u > 0.0 && u < 1.0) return u;
    }
    // An inverse transform gives its median here.
    return 0.5;
}

double PositiveUniform(int stream) {
    for (int attempt = 0; attempt < kRedrawCap; ++attempt) {
        const double u = RandUniform(stream);
        if (u > 0.0) return u;
    }
    // ln 1 = 0, so the geometric variate becomes 0.
    return 1.0;
}

} // namespace kv
