#pragma once
// Data and models several benchmarks share, made from fixed seeds or formulas
// so that every run (and every benchmark program) sees the same input.

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"

namespace kv::benchdata {

// count gamma data sets of n values each (shape 2 + 0.1 j, scale 3), named
// "Set 1", "Set 2", ...
struct GammaSets {
    std::vector<std::unique_ptr<uCSample>> samples;
    std::vector<const uCSample*> sets;
    std::vector<std::string> names;

    GammaSets(int count, int n) {
        std::mt19937_64 gen(20261215u);
        for (int j = 0; j < count; ++j) {
            std::gamma_distribution<double> d(2.0 + 0.1 * j, 3.0);
            std::vector<double> v(static_cast<size_t>(n));
            for (double& x : v)
                x = d(gen);
            samples.push_back(std::make_unique<uCSample>(v.data(), n));
            sets.push_back(samples.back().get());
            names.push_back("Set " + std::to_string(j + 1));
        }
    }
};

// 100,000 distinct values: i + a fraction that keeps them apart, shuffled by a stride.
inline uCSample DistinctData() {
    const int n = 100000;
    std::vector<double> x(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const int j = static_cast<int>((static_cast<long long>(i) * 7919) % n);
        x[static_cast<size_t>(i)] = static_cast<double>(j) + 0.25;
    }
    return uCSample(x.data(), n);
}

// A Poisson model with the given mean.
inline std::unique_ptr<uCModel> Poisson(double mean) {
    std::unique_ptr<uCModel> m = CreateModel(FamilyCode::Poisson);
    const int st[4] = {kStatusKnown};
    const double v[4] = {mean};
    m->SetParameters(st, v);
    return m;
}

} // namespace kv::benchdata
