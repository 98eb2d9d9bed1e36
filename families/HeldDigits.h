#pragma once
// The significant decimal digits a model's routines hold, from the accuracy
// each family states (its header): how many digits of a percentile and of a
// mean or variance are worth writing.  One table for every family, so that
// the writers of percentiles and moments ask here and never per family.

#include <span>
#include <vector>

#include "core/Model.h"
#include "platform/NumberText.h"

namespace kv {

struct HeldDigits {
    // A percentile from a search to a relative 1e-8 in the probability or in
    // the standardized value holds seven digits of that value; a closed form
    // within a few ulps fifteen.  Digits of the standardized value, which
    // QuantileDigitsAt carries to x.
    int quantiles = 7;
    // The mean (of the standardized mean, as above) and the variance
    // (skewness and kurtosis are statistics).
    int moments = 12;
};

// The digits of the model's family (its code), the defaults above for a
// family the table does not name.
HeldDigits ModelHeldDigits(const uCModel& model);
HeldDigits FamilyHeldDigits(int familyCode);

// The digits of F and S the family's routines hold, relative to the smaller
// of the two (each family states its accuracy that way): 12 for the
// incomplete gamma's 5e-14 plus 2.5e-16 |ln T|, 15 for a closed form within
// a few ulps.
int FamilyProbabilityDigits(int familyCode);
// The digits of F and S where the smaller tail is `tail` (0 to 1/2): more
// than the count above where the family states its error per tail (the
// normal integral within 1e-15 + 4.4e-16 |ln T| relative: 14 digits at a
// tail of 0.07, 13 at 1e-9), never fewer.
int TailDigits(int familyCode, double tail);

// Where the family's values are measured from: its quantiles and its mean
// are formed as origin + (x - origin), the origin being the location or
// the lower end (the first stored parameter) and x - origin the
// standardized value times the scale, which holds the family's stated
// digits.  0 for the families whose values are held relative to themselves
// (the Pareto's theta e^w, the Student t) and for one the table does not name.
double HeldOrigin(const uCModel& model);

// The significant digits of x when x - origin holds `held` of its own: more
// where x lies far from the origin against its distance from it (a
// quantile 2,352 above a location of 1e9 held to 7 digits holds 12), fewer
// where x - origin cancels; every digit a double carries (15) at the origin
// itself; from 1 to 15.
int DigitsFromOrigin(double x, double origin, int held);
// The digits the model's percentile x and its mean hold, counted that way;
// for a mean that holds 15 and whose 15 do not read back within 1e-6 of
// the model's standard deviation, above 15 (every digit of the double,
// HeldKind).
int QuantileDigitsAt(const uCModel& model, double x);
int MeanDigitsAt(const uCModel& model, double mean);
// The digits a probability p (F or S) of the model holds: its family's
// count at the smaller of p and 1 - p (TailDigits), relative to it, so that
// a p near 1, whose complement holds that count, holds more (0.99999 of a
// 7-digit tail: 11).
int ProbabilityDigitsAt(const uCModel& model, double p);

// The significant digits each of `values` is written with, so that the
// percentiles of a column stand among their neighbours: each its own count
// (held[i] for values[i]; above 15, every digit of the double, as a given
// value is written), and two different neighbours that read alike both one
// digit more, until every two read apart: past the 15 a double carries,
// every digit of the double (above 15).  Equal values take the largest
// count among them, so that one value reads alike wherever it stands.
std::vector<int> DigitsApart(std::span<const double> values, std::span<const int> held);
// How a value holding `digits` is written: ComputedTo(digits), or for more
// than 15 every digit of the double (kGivenValue).
NumberKind HeldKind(int digits);

} // namespace kv
