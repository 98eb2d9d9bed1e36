#pragma once
// A model's point operations over many points at once: the model's vector
// form when it writes its results, else one scalar call per point (the
// discrete families and models without a vector form answer that way).

#include <span>

namespace kv {

class uCModel;

// out[i] for x[i], i < x.size(); out holds at least x.size() entries.
void DensityValues(const uCModel& model, std::span<const double> x, std::span<double> out);
void DistributionValues(const uCModel& model, std::span<const double> x, std::span<double> out);
void SurvivalValues(const uCModel& model, std::span<const double> x, std::span<double> out);
void QuantileValues(const uCModel& model, std::span<const double> p, std::span<double> out);

} // namespace kv
