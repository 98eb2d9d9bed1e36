#include "core/ModelVectors.h"

#include <cstddef>

#include "core/Model.h"

namespace kv {

namespace {

using VectorOp = double (uCModel::*)(const double[], double[], int) const;
using ScalarOp = double (uCModel::*)(double) const;

void Evaluate(const uCModel& model, VectorOp vector, ScalarOp scalar, std::span<const double> x,
              std::span<double> out) {
    const std::size_t n = x.size() < out.size() ? x.size() : out.size();
    if (n == 0) return;
    if ((model.*vector)(x.data(), out.data(), static_cast<int>(n)) == 0.0) return;
    for (std::size_t i = 0; i < n; ++i)
        out[i] = (model.*scalar)(x[i]);
}

} // namespace

void DensityValues(const uCModel& model, std::span<const double> x, std::span<double> out) {
    Evaluate(model, &uCModel::DensityVector, &uCModel::Density, x, out);
}

void DistributionValues(const uCModel& model, std::span<const double> x, std::span<double> out) {
    Evaluate(model, &uCModel::DistributionVector, &uCModel::Distribution, x, out);
}

void SurvivalValues(const uCModel& model, std::span<const double> x, std::span<double> out) {
    Evaluate(model, &uCModel::SurvivalVector, &uCModel::Survival, x, out);
}

void QuantileValues(const uCModel& model, std::span<const double> p, std::span<double> out) {
    Evaluate(model, &uCModel::QuantileVector, &uCModel::Quantile, p, out);
}

} // namespace kv
