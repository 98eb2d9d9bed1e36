#pragma once
// Small models with closed forms, for testing the model base, the family kit
// and the fit statistics before (and independently of) the real families.
// The normal and lognormal take their functions from Boost.Math.

#include "tests/support/BoostOracles.h"

#include <cmath>
#include <memory>

#include "families/FamilyKit.h"

namespace kv::testmodels {

// Exponential with location g and scale b (stored and user form alike).
class TestExponential : public uCFamilyModel {
public:
    static constexpr StoredParameterDef kStored[] = {{kNameLocation}, {kNameScale}};
    static constexpr UserParameterDef kUser[] = {{{kNameLocation, 1, 3}, 0}, {{kNameScale, 2, 3}, 1}};
    static constexpr ParameterLayout kLayout{kStored, kUser, {}};

    explicit TestExponential(int code = 302) : uCFamilyModel(code, kLayout) {}
    static std::unique_ptr<uCModel> NewModel() { return std::make_unique<TestExponential>(); }
    static std::unique_ptr<TestExponential> Make(double g, double b, int code = 302,
                                                 int status = kStatusKnown) {
        auto m = std::make_unique<TestExponential>(code);
        const int st[4] = {status, status};
        const double v[4] = {g, b};
        m->SetParameters(st, v);
        return m;
    }
    const char* ClassName() const override { return "TestExponential"; }

    double Density(double x) const override {
        const double z = (x - Value(0)) / Value(1);
        return z < 0 ? 0.0 : std::exp(-z) / Value(1);
    }
    double Distribution(double x) const override {
        ++calls;
        const double z = (x - Value(0)) / Value(1);
        return z <= 0 ? 0.0 : -std::expm1(-z);
    }
    double Survival(double x) const override {
        const double z = (x - Value(0)) / Value(1);
        return z <= 0 ? 1.0 : std::exp(-z);
    }
    double Quantile(double p) const override {
        if (p <= 0) return Value(0);
        if (p >= 1) return kUnbounded;
        return Value(0) - Value(1) * std::log1p(-p);
    }
    double UpperQuantile(double p) const override { return Quantile(1.0 - p); }

    mutable long calls = 0; // scalar Distribution evaluations
};

// Normal with mean m and standard deviation s.
class TestNormal : public uCFamilyModel {
public:
    static constexpr StoredParameterDef kStored[] = {{kNameLocation}, {kNameScale}};
    static constexpr UserParameterDef kUser[] = {{{kNameLocation, 1, 3}, 0}, {{kNameScale, 2, 3}, 1}};
    static constexpr ParameterLayout kLayout{kStored, kUser, {}};

    explicit TestNormal(int code = 406) : uCFamilyModel(code, kLayout) {}
    static std::unique_ptr<uCModel> NewModel() { return std::make_unique<TestNormal>(); }
    // Both parameters given; Model may be a class derived from this one.
    template <class Model = TestNormal> static std::unique_ptr<Model> Make(double m, double s) {
        auto model = std::make_unique<Model>();
        const int st[4] = {kStatusKnown, kStatusKnown};
        const double v[4] = {m, s};
        model->SetParameters(st, v);
        return model;
    }
    const char* ClassName() const override { return "TestNormal"; }

    double Density(double x) const override { return kvtest::oracle::pdf(dist_, x); }
    double Distribution(double x) const override { return kvtest::oracle::cdf(dist_, x); }
    double Survival(double x) const override {
        return kvtest::oracle::cdf(kvtest::oracle::complement(dist_, x));
    }
    double Quantile(double p) const override {
        if (p <= 0) return -kUnbounded;
        if (p >= 1) return kUnbounded;
        return kvtest::oracle::quantile(dist_, p);
    }
    double UpperQuantile(double p) const override { return Quantile(1.0 - p); }

protected:
    void UpdateConstants() override {
        if (Value(1) > 0) dist_ = kvtest::oracle::normal(Value(0), Value(1));
        ++updates;
    }

public:
    int updates = 0;

private:
    kvtest::oracle::normal dist_;
};

// The normal centred at 0 described by its precision h = 1/(sqrt(2) s): a
// derived family whose user form leaves the location out and shows the scale
// in other units.
class TestPrecision : public TestNormal {
public:
    static double ToPrecision(double s) { return 1.0 / (std::sqrt(2.0) * s); }
    static constexpr UserParameterDef kUser[] = {{{kNamePrecision, 2, 3}, 1, &ToPrecision, &ToPrecision}};
    static constexpr FixedParameterDef kFixed[] = {{0, kStatusKnown, 0.0}};
    static constexpr ParameterLayout kLayout{TestNormal::kStored, kUser, kFixed};

    TestPrecision() { SetFamily(409, kLayout); }
    static std::unique_ptr<uCModel> NewModel() { return std::make_unique<TestPrecision>(); }
    const char* ClassName() const override { return "TestPrecision"; }

    // The user form in, the stored form kept: h given or the root mean square about 0.
    int Estimate(const uCSample&, int status[4], double values[4]) override {
        int st[4];
        double v[4];
        UserToStored(status, values, st, v);
        SetParameters(st, v);
        int n = 0;
        GetParameters(&n, status, values, 1);
        return 0;
    }
};

// Lognormal with location g, log-scale m and log-shape s.
class TestLognormal : public uCFamilyModel {
public:
    static constexpr StoredParameterDef kStored[] = {{kNameLocation}, {kNameScale}, {kNameShape}};
    static constexpr UserParameterDef kUser[] = {
        {{kNameLocation, 1, 3}, 0}, {{kNameScale, 1, 3}, 1}, {{kNameShape, 2, 3}, 2}};
    static constexpr ParameterLayout kLayout{kStored, kUser, {}};

    TestLognormal() : uCFamilyModel(306, kLayout) {}
    static std::unique_ptr<uCModel> NewModel() { return std::make_unique<TestLognormal>(); }
    const char* ClassName() const override { return "TestLognormal"; }
    double Quantile(double p) const override {
        if (p <= 0) return Value(0);
        if (p >= 1) return kUnbounded;
        return Value(0) +
               std::exp(Value(1) + Value(2) * kvtest::oracle::quantile(kvtest::oracle::normal(), p));
    }
};

// Whole numbers a..b with equal probabilities: integer parameters that the
// archive keeps as whole numbers, and a check of a loaded record (a <= b).
class TestWholeNumbers : public uCFamilyModel {
public:
    static constexpr StoredParameterDef kStored[] = {{kNameLowerEndpoint, true}, {kNameUpperEndpoint, true}};
    static constexpr UserParameterDef kUser[] = {{{kNameLowerEndpoint, -1, 0}, 0},
                                                 {{kNameUpperEndpoint, -1, 0}, 1}};
    static constexpr ParameterLayout kLayout{kStored, kUser, {}};

    TestWholeNumbers() : uCFamilyModel(105, kLayout) {}
    static std::unique_ptr<uCModel> NewModel() { return std::make_unique<TestWholeNumbers>(); }
    const char* ClassName() const override { return "TestWholeNumbers"; }
    double Distribution(double x) const override {
        const double a = IntValue(0), b = IntValue(1);
        if (x < a) return 0.0;
        if (x >= b) return 1.0;
        return (std::floor(x) - a + 1.0) / (b - a + 1.0);
    }
    // Like every discrete family: no quantiles.
    double Quantile(double) const override { return -kUnbounded; }
    double QuantilesAtPlottingPositions(const uCSample&, double[], int) const override { return -kUnbounded; }

protected:
    bool AcceptsStoredParameters(const int[], const double values[]) const override {
        return values[0] <= values[1];
    }
};

} // namespace kv::testmodels
