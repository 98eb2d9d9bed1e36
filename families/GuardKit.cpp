#include "families/GuardKit.h"

#include "core/Random.h"
#include "core/Sample.h"

namespace kv {

int CheckEstimableData(const uCSample& sample) {
    return sample.HasObservations() ? FitResult::Fitted : FitResult::NotEstimable;
}

bool EstimatesMoreThanTheData(const uCModel& model, const uCSample& sample) {
    return model.EstimatedParameterCount() > sample.m_nDistinct;
}

int RefuseBeyondTheData(const uCModel& model, const uCSample& sample, int result, int refusal) {
    if (result != FitResult::Fitted && result != FitResult::NumericallyDifficult) return result;
    return EstimatesMoreThanTheData(model, sample) ? refusal : result;
}

double OpenUniform(int stream) {
    for (int attempt = 0; attempt < kRedrawCap; ++attempt) {
        const double u = RandUniform(stream);
        if (u > 0.0 && u < 1.0) return u;
    }
    return 0.5;
}

double PositiveUniform(int stream) {
    for (int attempt = 0; attempt < kRedrawCap; ++attempt) {
        const double u = RandUniform(stream);
        if (u > 0.0) return u;
    }
    return 1.0;
}

} // namespace kv
