#pragma once
// Small helpers for the family tests: fixed data sets and quantiles at the
// plotting positions, models with given parameters, fits through Estimate
// with user-form arrays, intervals in one record, critical value tables
// compared, and Boost.Math stand-ins for the auxiliary models (Gamma 303,
// Pearson Type V 310) that exact intervals ask CreateModel for.

#include <gtest/gtest.h>

#include "tests/support/BoostOracles.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "families/FamilyKit.h"

namespace kv::familytest {

inline std::vector<double> OneToTen() {
    return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
}
// Positive data with the smallest observation 5.
inline std::vector<double> FromFive() {
    return {5.0, 6.1, 7.5, 8.2, 9.0, 10.4, 12.0, 13.3, 15.0, 18.5, 24.0};
}

// gamma + the quantiles of the distribution at the plotting positions (the
// oracles' stand-ins or Boost.Math's own distributions, found by argument).
template <class Dist> std::vector<double> ShiftedQuantiles(const Dist& d, double gamma, int n) {
    std::vector<double> v;
    for (int i = 1; i <= n; ++i)
        v.push_back(gamma + quantile(d, (i - 0.5) / n));
    return v;
}

// A model of the family with these stored parameters, all with one status;
// null when the code names no family.
inline std::unique_ptr<uCModel> Make(int code, const std::vector<double>& values, int status = kStatusKnown) {
    std::unique_ptr<uCModel> m = CreateModel(code);
    if (!m) return m;
    int st[kMaxParameters] = {};
    double v[kMaxParameters] = {};
    int i = 0;
    for (double x : values) {
        st[i] = status;
        v[i++] = x;
    }
    m->SetParameters(st, v);
    return m;
}
inline std::unique_ptr<uCModel> Make(int code, std::initializer_list<double> values,
                                     int status = kStatusKnown) {
    return Make(code, std::vector<double>(values), status);
}

// The numbers of a text file of values, in the file's order (empty when it
// cannot be read).
inline std::vector<double> ValuesOfFile(const std::string& path) {
    std::ifstream in(path);
    std::vector<double> x;
    for (double v = 0.0; in >> v;)
        x.push_back(v);
    return x;
}

inline uCSample SampleOf(const std::vector<double>& x) {
    return uCSample(x.data(), static_cast<int>(x.size()));
}

// Estimate with user-form statuses and values; out receives the four values
// after the call, outStatus the four statuses.
inline int Fit(uCModel& m, const uCSample& s, std::vector<int> status, std::vector<double> values,
               std::vector<double>* out = nullptr, std::vector<int>* outStatus = nullptr) {
    int st[kMaxParameters] = {};
    double v[kMaxParameters] = {};
    std::copy(status.begin(), status.end(), st);
    std::copy(values.begin(), values.end(), v);
    const int r = m.Estimate(s, st, v);
    if (out) out->assign(v, v + kMaxParameters);
    if (outStatus) outStatus->assign(st, st + kMaxParameters);
    return r;
}

// The stored-form parameters of a model.
struct Stored {
    int count = 0;
    int status[kMaxParameters] = {};
    double value[kMaxParameters] = {};
};
inline Stored StoredOf(const uCModel& m, int userForm = 0) {
    Stored s;
    m.GetParameters(&s.count, s.status, s.value, userForm);
    return s;
}

struct Intervals {
    int result = -1;
    int count = 0;
    int kinds[kMaxParameters] = {-9, -9, -9, -9};
    ParameterInterval intervals[kMaxParameters];
    int methods[kMaxParameters] = {-9, -9, -9, -9};
    CovarianceMatrix cov;
};
inline Intervals IntervalsOf(const uCModel& m, const uCSample& s, double level = 90.0) {
    Intervals r;
    r.result = m.ParameterIntervals(s, &r.count, r.kinds, r.intervals, r.methods, &r.cov, level);
    return r;
}

// Two critical-value tables agree in every field that is filled.
inline void ExpectSameTable(const CriticalValueTable& a, const CriticalValueTable& b) {
    EXPECT_EQ(a.status, b.status);
    EXPECT_EQ(a.levelSet, b.levelSet);
    ASSERT_EQ(a.rowCount, b.rowCount);
    for (int r = 0; r < a.rowCount; ++r) {
        EXPECT_EQ(a.rows[r].sampleSize, b.rows[r].sampleSize);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(a.rows[r].values[i], b.rows[r].values[i]);
    }
}

// Quantiles of location + Dist(shape, scale); stored (location, scale, shape).
template <class Dist> class BoostThreeParameter : public uCFamilyModel {
public:
    static constexpr StoredParameterDef kStored[] = {{kNameLocation}, {kNameScale}, {kNameShape}};
    static constexpr ParameterLayout kLayout{kStored, {}, {}};
    explicit BoostThreeParameter(int code) : uCFamilyModel(code, kLayout) {}
    double Quantile(double p) const override {
        if (p <= 0) return Value(0);
        if (p >= 1) return kUnbounded;
        return Value(0) + kvtest::oracle::quantile(Dist(Value(2), Value(1)), p);
    }
};

inline std::unique_ptr<uCModel> NewBoostInverseGamma() {
    return std::make_unique<BoostThreeParameter<kvtest::oracle::inverse_gamma_distribution<double>>>(310);
}
inline std::unique_ptr<uCModel> NewBoostGamma() {
    return std::make_unique<BoostThreeParameter<kvtest::oracle::gamma_distribution<double>>>(303);
}

// The seed whose next draw is the generator state z (z times the inverse of
// the multiplier, modulo 2^31 - 1), to make a stream give a chosen uniform.
inline int32_t SeedBefore(int64_t z) {
    const int64_t m = 2147483647, a = 630360016;
    // a^(m - 2) mod m is the inverse of a.
    int64_t inv = 1, base = a, e = m - 2;
    while (e > 0) {
        if (e & 1) inv = inv * base % m;
        base = base * base % m;
        e >>= 1;
    }
    return static_cast<int32_t>(z * inv % m);
}

// While alive, CreateModel(303) and CreateModel(310) give the Boost stand-ins.
struct BoostAuxiliaryModels {
    ScopedModelCreator gamma{303, &NewBoostGamma};
    ScopedModelCreator pearson5{310, &NewBoostInverseGamma};
};

} // namespace kv::familytest
