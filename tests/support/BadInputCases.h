#pragma once
// Every family of the factory table against degenerate data sets: each fit
// must end in a clear status or in a model whose parameters, distribution
// function, quantiles, A² and log-likelihood are finite and consistent.
// Shared by the bad-input test (which checks every case) and its benchmark
// (which times them), so that both see the same cases.

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/AutoFit.h"
#include "core/EngineContext.h"
#include "core/FitStatistics.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "platform/Sentinels.h"

namespace kv::badinput {

struct DataCase {
    std::string name;
    std::vector<double> values; // empty: the data set a refused construction or load leaves
    bool large = false;         // the 100,000-value case
};

inline std::vector<DataCase> DegenerateDataSets() {
    std::vector<DataCase> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"one value", {5.0}});
    cases.push_back({"two values", {1.0, 2.0}});
    cases.push_back({"constant", std::vector<double>(12, 3.0)});
    DataCase tiny{"near 1e-300", {}}, huge{"near 1e98", {}}, ints{"integers near 2^31", {}};
    for (int k = 0; k < 20; ++k) {
        tiny.values.push_back(1e-300 * (1.0 + 0.37 * k));
        huge.values.push_back(1e98 * (1.0 + 0.013 * k));
        ints.values.push_back(2147483647.0 - 3.0 * k);
    }
    cases.push_back(tiny);
    cases.push_back(huge);
    cases.push_back(ints);
    // A skewed positive sample from a fixed sequence (no stream is disturbed).
    DataCase large{"100,000 values", {}, true};
    large.values.reserve(100000);
    unsigned long long state = 12345;
    for (int i = 0; i < 100000; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        const double u = (static_cast<double>(state >> 11) + 0.5) / 9007199254740992.0;
        large.values.push_back(2.0 + std::exp(1.5 * std::sqrt(-2.0 * std::log(u)) * std::cos(6.283 * u)));
    }
    cases.push_back(std::move(large));
    return cases;
}

inline uCSample SampleOf(const DataCase& c) {
    if (c.values.empty()) return uCSample();
    return uCSample(c.values.data(), static_cast<int>(c.values.size()));
}

// The fitting kinds the automated fitting tries a family under, by category.
inline std::vector<int> KindsOf(int code) {
    switch (code / 100) {
    case 1:
        return {FIT_DISCRETE};
    case 2:
        return {FIT_BOUNDED_UNIT, FIT_BOUNDED_ESTIMATED};
    case 3:
        return {FIT_NONNEGATIVE_ZERO, FIT_NONNEGATIVE_ESTIMATED};
    case 4:
        return {FIT_UNBOUNDED};
    default:
        return {};
    }
}

inline bool IsClearStatus(int r) {
    return r == FitResult::NotEstimable || r == FitResult::NotEstimableData ||
           r == FitResult::NumericallyDifficult || r == FitResult::OutOfMemory ||
           r == FitResult::Inconsistent;
}

inline bool Finite(double x) {
    return std::isfinite(x) && std::fabs(x) <= kUnbounded;
}

// Fits one family under one kind and returns what is wrong with the outcome,
// or an empty string.
inline std::string CheckCase(int code, int kind, const uCSample& s) {
    std::unique_ptr<uCModel> m = CreateModel(code);
    if (!m) return {};
    int status[kMaxParameters] = {};
    double values[kMaxParameters] = {};
    PrepareCandidateParameters(kind, code, -kUnbounded, kUnbounded, status, values);
    const int r = m->Estimate(s, status, values);
    if (r != FitResult::Fitted) return IsClearStatus(r) ? std::string() : "result " + std::to_string(r);

    int count = 0, st[kMaxParameters] = {};
    double v[kMaxParameters] = {};
    m->GetParameters(&count, st, v, 0);
    for (int i = 0; i < count; ++i)
        if (!Finite(v[i])) return "parameter " + std::to_string(i) + " is " + std::to_string(v[i]);
    if (m->EstimatedParameterCount() > s.m_nDistinct)
        return std::to_string(m->EstimatedParameterCount()) + " parameters from " +
               std::to_string(s.m_nDistinct) + " distinct values";

    const int n = s.m_nCount;
    std::vector<double> F(static_cast<size_t>(n));
    if (m->DistributionAtSample(s, F.data(), 0) != 0.0) return "no distribution function at the sample";
    for (int j = 0; j < n; ++j) {
        if (!(F[j] >= 0.0 && F[j] <= 1.0)) return "F = " + std::to_string(F[j]);
        // A sum of two terms (the inverse Gaussian's) may step back by an ulp
        // near 1: rounding, not a fault.
        if (j > 0 && F[j] < F[j - 1] - 4.0 * std::numeric_limits<double>::epsilon()) return "F decreases";
    }
    // The engine's values end at 1e99 in size and 1e-99 in distance from a
    // bound: quantiles inside those limits agree with F, those beyond them
    // (true values up to the largest double, infinity beyond it) only have to
    // be ordered up to that resolution.  A discrete quantile is
    // the smallest whole number k with F(k) >= p: F jumps past p at k, so it
    // is checked on both sides of the jump, up to the sums' accuracy of a
    // few ulps of 1 (1e-12 leaves a hundredfold margin).
    const bool discrete = code / 100 == 1;
    SupportRange support;
    m->Support(&support);
    const double p[] = {1e-6, 0.1, 0.5, 0.9, 1.0 - 1e-6};
    double previous = -std::numeric_limits<double>::infinity();
    for (double pi : p) {
        const double q = m->Quantile(pi);
        if (std::isnan(q) || q < previous - kTinyPositive)
            return "Q(" + std::to_string(pi) + ") = " + std::to_string(q);
        previous = q;
        if (discrete) {
            if (std::fabs(q) >= kOverflow) continue;
            if (m->Density(q) <= 0.0) return "no mass at Q(" + std::to_string(pi) + ")";
            if (m->Distribution(q) < pi - 1e-12 || m->Distribution(q - 1.0) >= pi + 1e-12)
                return "F(Q(" + std::to_string(pi) + ")) = " + std::to_string(m->Distribution(q)) +
                       ", F(Q - 1) = " + std::to_string(m->Distribution(q - 1.0));
            continue;
        }
        // A quantile is exact to within one step of the doubles around it: a
        // law packed into a few ulps of its location (a Wald fitted at 2^31
        // holds its quantiles 0.1 to 0.5 within 100 ulps) moves F by more than
        // 1e-4 a step.
        const bool ordinary = std::fabs(q) < kOverflow &&
                              q - support.lower > 1e-90 * std::max(1.0, std::fabs(q)) && m->Density(q) > 0.0;
        const double below = std::nextafter(q, -kUnbounded), above = std::nextafter(q, kUnbounded);
        if (ordinary && (m->Distribution(above) < pi - 1e-4 || m->Distribution(below) > pi + 1e-4))
            return "F(Q(" + std::to_string(pi) + ")) = " + std::to_string(m->Distribution(q));
    }
    // A fit of given parameters holds without data (models of task times are
    // made so), but no statistic of the data can be: none may be cached.
    if (s.m_nCount < 1) {
        ComputeKsAdStatistics(*m, s);
        m->LogLikelihood(s);
        if (m->HasADStatistic() || m->HasKSStatistic() || m->HasMeanLogLikelihood())
            return "a statistic of no data";
        return {};
    }
    ComputeKsAdStatistics(*m, s);
    if (!m->HasADStatistic() || !Finite(m->GetADStatistic()) || !(m->GetADStatistic() >= 0.0))
        return "A2 = " + std::to_string(m->GetADStatistic());
    if (!m->HasKSStatistic() || !Finite(m->GetKSStatistic()))
        return "K-S = " + std::to_string(m->GetKSStatistic());
    m->LogLikelihood(s);
    if (!m->HasMeanLogLikelihood() || !Finite(m->GetMeanLogLikelihood()))
        return "log-likelihood " + std::to_string(m->GetMeanLogLikelihood());
    double x[64];
    m->GenerateVariates(64, x, 1);
    for (double xi : x)
        if (!Finite(xi)) return "variate " + std::to_string(xi);
    return {};
}

} // namespace kv::badinput
