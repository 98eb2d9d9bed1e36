#pragma once
// The common frame of the families' ParameterIntervals and the auxiliary
// models whose quantiles give exact interval ends.

#include <initializer_list>

#include "core/Model.h"

namespace kv {

// Quantiles at pLow and pHigh of a fresh model of family `code` whose stored
// parameters are `values`, every one with status Known.  False (nothing
// written) when the model cannot be created.
bool AuxiliaryQuantiles(int code, std::initializer_list<double> values, double pLow, double pHigh,
                        double* qLow, double* qHigh);

// The frame every ParameterIntervals override follows: 1 when mask is 0
// (nothing estimated); else PrepareParameterIntervals, then fill(pLow, pHigh)
// sets the family's kinds, exact ends, methods and covariance entries and
// returns 0 or a result to give up with (3 when an auxiliary model failed);
// then the asymptotic intervals, whose failure gives 3.
template <class Fill>
int RunParameterIntervals(const uCModel& model, int mask, int* count, int kinds[],
                          ParameterInterval intervals[], int methods[], CovarianceMatrix* covariance,
                          double level, Fill&& fill) {
    if (mask == 0) return 1;
    double pLow = 0.0, pHigh = 0.0;
    model.PrepareParameterIntervals(count, kinds, intervals, methods, level, &pLow, &pHigh);
    if (const int r = fill(pLow, pHigh); r != 0) return r;
    if (model.ComputeAsymptoticIntervals(*count, kinds, intervals, methods, *covariance, pLow, pHigh) != 0)
        return 3;
    return 0;
}

} // namespace kv
