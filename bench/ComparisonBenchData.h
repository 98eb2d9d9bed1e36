#pragma once
// The data the comparison benchmarks share: 100,000 values of a shifted gamma
// (a fixed seed, so every run sees the same data) and ten models of five
// families with given parameters, numbered 1 to 10.

#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"

namespace kv::bench {

struct ComparisonBenchData {
    uCSample sample;
    std::vector<std::unique_ptr<uCModel>> owned;
    std::vector<uCModel*> models;
};

inline ComparisonBenchData& TenModelsOn100k() {
    static ComparisonBenchData s = [] {
        std::mt19937_64 gen(7);
        std::gamma_distribution<double> g(2.5, 1.6);
        std::vector<double> v(100000);
        for (double& x : v)
            x = 1.0 + g(gen);
        ComparisonBenchData out{uCSample(v.data(), int(v.size())), {}, {}};
        out.sample.m_bContinuous = 1;
        const std::pair<int, std::vector<double>> specs[] = {
            {FamilyCode::Normal, {5.0, 2.5}},       {FamilyCode::Normal, {5.2, 2.6}},
            {FamilyCode::Gamma, {1.0, 1.6, 2.5}},   {FamilyCode::Gamma, {0.9, 1.5, 2.7}},
            {FamilyCode::Weibull, {0.5, 5.5, 1.7}}, {FamilyCode::Weibull, {1.0, 4.5, 1.9}},
            {FamilyCode::Logistic, {5.0, 1.7}},     {FamilyCode::Logistic, {4.8, 1.5}},
            {FamilyCode::Pareto, {1.0, 1.5}},       {FamilyCode::Cauchy, {4.5, 1.2}},
        };
        for (const auto& [code, params] : specs) {
            auto m = CreateModel(code);
            int st[kMaxParameters] = {kStatusKnown, kStatusKnown, kStatusKnown, kStatusKnown};
            double p[kMaxParameters] = {};
            for (size_t i = 0; i < params.size(); ++i)
                p[i] = params[i];
            m->SetParameters(st, p);
            m->SetNumber(int(out.models.size()) + 1);
            out.models.push_back(m.get());
            out.owned.push_back(std::move(m));
        }
        return out;
    }();
    return s;
}

} // namespace kv::bench
