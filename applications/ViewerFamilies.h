#pragma once
// The distribution viewer without windows: the forty families its list
// offers (each with its shown parameters, their kind, start value and
// allowed range), the state of the parameter boxes, the one-step rule of the
// scroll bars, the bounds that follow other parameters, and the conversion
// of the shown values into the values the family keeps.  The viewer dialog
// (applications/ui) keeps a ViewerParams and calls these; tests read them.

#include <array>
#include <memory>
#include <span>
#include <string>

namespace kv {

class uCModel;

// Kind of a shown parameter: a real steps by 0.1 and shows in three cells,
// an integer steps by 1 and shows in one.
enum class ViewerParamKind : unsigned char { Real, Integer };

// Bounds that follow the values of other parameters.
enum class ViewerDependence : unsigned char {
    None,
    Endpoints,       // lower end below the upper end (the bounded families)
    Triangular,      // lower end <= mode <= upper end, never all three equal
    DiscreteUniform, // lower end < upper end, whole numbers
    Hypergeometric,  // success and sample size at most the population size
};

// "No limit" for a bound (always strict).
inline constexpr double kViewerNoBound = 1.1e99;

struct ViewerParam {
    int nameId = 0; // string id of the shown name (core/Model.h)
    ViewerParamKind kind = ViewerParamKind::Real;
    double start = 0.0;
    double lower = -kViewerNoBound;
    double upper = kViewerNoBound;
    bool lowerStrict = true; // the value must stay strictly above lower
    bool upperStrict = true;
};

struct ViewerFamily {
    const char* name = ""; // the list text
    int code = 0;          // the family code of CreateModel
    int count = 0;         // shown parameters
    std::array<ViewerParam, 4> params{};
    ViewerDependence dependence = ViewerDependence::None;
    // Captions are the bare names (else the name and " Parameter").
    bool plainCaptions = false;
};

// The forty list entries, in list order.
std::span<const ViewerFamily> ViewerFamilies();
// The list position the viewer opens on (Exponential).
inline constexpr int kViewerStartPosition = 8;
// The list position of a family code; -1 when the list does not offer it.
int ViewerPosition(int code);

// The parameter boxes: the shown values with their current bounds.
struct ViewerParams {
    int position = kViewerStartPosition;
    int count = 0;
    std::array<double, 4> values{};
    std::array<double, 4> lower{};
    std::array<double, 4> upper{};
    std::array<bool, 4> lowerStrict{};
    std::array<bool, 4> upperStrict{};

    const ViewerFamily& Family() const;
    bool Integer(int k) const;
};

// The family at a list position with its start values and bounds (the
// dependent ones applied).
ViewerParams StartParams(int position);
// The viewer's opening state: Exponential(0, 1) with an unbounded location
// and a scale that only has to stay above 0, until a family is chosen.
ViewerParams OpeningParams();

// The caption of box k (0-based): the parameter name, with " Parameter"
// unless the family shows bare names.
std::string ViewerCaption(const ViewerParams& p, int k);

// Recomputes the bounds that follow other parameters.
void UpdateDependentBounds(ViewerParams& p);

// The three cells a box shows for a real: those of FormatRealPartsShort,
// except that a value too small for its zero rule (below 1e-99 but not 0)
// keeps its exponent, so that a box never shows 0.00000 for a parameter the
// model does not have at 0.  Every digit that reads back as the value.
void ViewerValueParts(double v, std::string& mantissa, std::string& marker, std::string& exponent);
// The value to the digits a box steps on (five decimals from 0.001 to below
// 9,999, else six significant digits): a stepped value is always one of
// these, so that repeated steps do not drift (0.1 added three times to 0 is
// 0.3) and a box shows it in those digits.
double ShownValue(double v);
// One step of 0.1 from v: a step that would leave the bounds (with a margin
// of 0.00001 at a strict bound) leaves v as it is; a value within 1e-15 of a
// bound that is not strict becomes that bound; a value within 0.00001 of 0
// becomes 0.
double StepReal(double v, double lower, double upper, bool lowerStrict, bool upperStrict, bool up);
// One step of 1 within the bounds, or v itself.
double StepInteger(double v, double lower, double upper, bool lowerStrict, bool upperStrict, bool up);
// Steps box k up or down, then updates the dependent bounds; whether the
// value changed.
bool StepParameter(ViewerParams& p, int k, bool up);
// Whether a typed value is acceptable for box k.
bool AcceptsValue(const ViewerParams& p, int k, double v);

// The values the family keeps for the shown ones, and how many.
struct FamilyValues {
    int count = 0;
    std::array<double, 4> values{};
};
FamilyValues ToFamilyValues(const ViewerParams& p);
// Hands the values to the model (every status "given").
void ApplyParameters(uCModel& model, const ViewerParams& p);
// A model of the family at p.position with p's values; null when the
// family cannot be made.
std::unique_ptr<uCModel> MakeViewerModel(const ViewerParams& p);

} // namespace kv
