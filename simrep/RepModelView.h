#pragma once
// The few facts of a model that a simulation representation reads: family
// code, parameter values in the stored form (a derived family gives its base
// family's list) and in the user's natural form, the display name, the
// estimated-parameter count (an empirical model's point count), the count of
// parameter descriptors, and an empirical model's points.  The package
// classes read models only through this view, so that tests can hand them
// small fakes, and a family that does not exist yet can be represented.

#include <array>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "core/Model.h"

namespace kv {

// Which list GetParameters gives: the stored form (flag 0) or the natural one (flag 1).
enum RepParameterForm : int { kStoredForm = 0, kNaturalForm = 1 };

// How near its value a number written for a model must read (RepNumberFormat):
// - a number that is one of the model's stored parameters (value[i]):
//   within allowed[i], the change of it that moves the model's quartiles or
//   median by 1e-6 of its scale (a shape of 0.05 moves them 20 times as far
//   as it changes, a log-scale mu of 5 beside a sigma of 0.03 170 times, a
//   location once);
// - any other (a mean, a rate, a reciprocal formed from them): within
//   `relative` of its own size, 1e-6 over the largest share of the scale by
//   which a relative change of one parameter other than a location moves
//   the model.
// Nothing (count 0, relative 0) for a discrete or empirical model and where
// there is no scale.
struct RepHolds {
    std::array<double, kMaxParameters> value{}, allowed{};
    int count = 0;
    double relative = 0.0;
};

class RepModelView {
public:
    virtual ~RepModelView() = default;

    virtual int FamilyCode() const = 0;
    int Category() const { return FamilyCode() / 100; }
    // Writes the values of the form and returns their count (0 to
    // kMaxParameters); values beyond the count are 0.
    virtual int Parameters(RepParameterForm form, double values[kMaxParameters]) const = 0;
    virtual std::string DisplayName() const = 0;
    virtual int EstimatedParameterCount() const = 0;
    // The count ParameterInfo reports (the discrete empirical model: its
    // number of observations).
    virtual int DescriptorCount() const = 0;
    // The empirical points: values increasing, cumulative probabilities;
    // empty for any other model.  Owned by the model.
    virtual std::span<const double> PointValues() const { return {}; }
    virtual std::span<const double> PointProbabilities() const { return {}; }
    // True when the model is a continuous family whose lower and upper
    // quartiles are not two finite numbers, the upper above the lower: its
    // scale is zero or negative (or too small to tell its values apart), and
    // a generator written from it would be meaningless.  Views of bare values
    // (no model to ask) answer false.
    virtual bool WithoutSpread() const { return false; }

    // The values of a form as an array of four, missing ones 0.
    std::array<double, kMaxParameters> ParameterArray(RepParameterForm form) const;

    // The distance between the model's quartiles (between those of its
    // points for an empirical model) over 1.3489795, the standard deviation
    // of a normal with those quartiles: the scale its written numbers are
    // held to (RepNumberFormat::resolution).  0 where there are no two
    // finite quartiles, the upper above the lower.
    double QuartileScale() const;
    // How near its value each number written for the model must read, so
    // that the model read back stays within 1e-6 of its scale (its
    // quartiles and median): RepHolds.
    RepHolds Holds() const;

protected:
    // The quartiles of a model that is no point list; NaN where it cannot
    // tell them.
    virtual double QuartileOf(double) const { return NAN; }
};

// A view over a real model.  An empirical model's points are handed in by the
// caller that built them (the arrays stay the model's).
class ModelView final : public RepModelView {
public:
    explicit ModelView(const uCModel& model, std::span<const double> pointValues = {},
                       std::span<const double> pointProbabilities = {})
        : m_model(model), m_values(pointValues), m_probs(pointProbabilities) {}

    int FamilyCode() const override { return m_model.GetFamilyCode(); }
    int Parameters(RepParameterForm form, double values[kMaxParameters]) const override;
    std::string DisplayName() const override { return m_model.DisplayName(); }
    int EstimatedParameterCount() const override { return m_model.EstimatedParameterCount(); }
    int DescriptorCount() const override;
    std::span<const double> PointValues() const override { return m_values; }
    std::span<const double> PointProbabilities() const override { return m_probs; }
    bool WithoutSpread() const override;

protected:
    double QuartileOf(double p) const override { return m_model.Quantile(p); }

private:
    const uCModel& m_model;
    std::span<const double> m_values;
    std::span<const double> m_probs;
};

// A model given by its values: a family that has no class yet, a model derived
// on the spot (the machine-breakdown gamma pair), or a test's fake.
struct RepModelData final : public RepModelView {
    int familyCode = 0;
    std::vector<double> stored;  // the stored form
    std::vector<double> natural; // the natural form; empty = the same as stored
    std::string displayName;
    int estimatedCount = 0;
    int descriptorCount = -1; // -1 = the stored count
    std::vector<double> pointValues;
    std::vector<double> pointProbs;

    RepModelData() = default;
    RepModelData(int code, std::vector<double> storedValues, std::string name = {})
        : familyCode(code), stored(std::move(storedValues)), displayName(std::move(name)) {}

    int FamilyCode() const override { return familyCode; }
    int Parameters(RepParameterForm form, double values[kMaxParameters]) const override;
    std::string DisplayName() const override { return displayName; }
    int EstimatedParameterCount() const override { return estimatedCount; }
    int DescriptorCount() const override;
    std::span<const double> PointValues() const override { return pointValues; }
    std::span<const double> PointProbabilities() const override { return pointProbs; }

protected:
    // From a model of the family with the stored values, when the family has a class.
    double QuartileOf(double p) const override;
};

} // namespace kv
