#include "app/DataAnalysisRules.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "core/Sample.h"
#include "platform/NumberText.h"
#include "platform/StringTable.h"

namespace kv {
namespace {

using namespace DataCmd;
namespace A = Activity;

int ByKind(bool continuous, int cont, int disc) {
    return continuous ? cont : disc;
}
int ByMode(bool advanced, int adv, int std) {
    return advanced ? adv : std;
}

constexpr std::array<int, 21> kAnalysisCommands = {
    EnterData,        ViewModifyData,       DataSummary,   Histogram,      AdditionalSummaries,
    HomogeneityTests, AutomatedFitting,     FitModelClass, FitIndividual,  ViewDeleteModels,
    EvaluateModel,    HistogramComparisons, DfComparisons, GofTests,       AdditionalComparisons,
    ProbabilityPlots, ModelCharacteristics, ModelSimRep,   GenerateSample, EmpiricalCharacteristics,
    EmpiricalSimRep};

constexpr std::array<int, 23> kActivityButtons = {DataCtl::EnterData,
                                                  DataCtl::ViewModifyData,
                                                  DataCtl::DataSummary,
                                                  DataCtl::Histogram,
                                                  DataCtl::AdditionalSummaries,
                                                  DataCtl::AssessIndependence,
                                                  DataCtl::HomogeneityTests,
                                                  DataCtl::AutomatedFitting,
                                                  DataCtl::FitModelClass,
                                                  DataCtl::FitIndividual,
                                                  DataCtl::ViewDeleteModels,
                                                  DataCtl::EvaluateModel,
                                                  DataCtl::HistogramComparisons,
                                                  DataCtl::GraphicalComparisons,
                                                  DataCtl::DfComparisons,
                                                  DataCtl::GofTests,
                                                  DataCtl::AdditionalComparisons,
                                                  DataCtl::ProbabilityPlots,
                                                  DataCtl::ModelCharacteristics,
                                                  DataCtl::ModelSimRep,
                                                  DataCtl::GenerateSample,
                                                  DataCtl::EmpiricalCharacteristics,
                                                  DataCtl::EmpiricalSimRep};

} // namespace

std::span<const int> AnalysisCommands() {
    return kAnalysisCommands;
}
std::span<const int> ActivityButtons() {
    return kActivityButtons;
}

MenuActivity MenuCommandActivity(int command, bool adv, bool cont) {
    switch (command) {
    case EnterData:
        return {A::ENTER_DATA, DataPage::Data};
    case DataSummary:
        return {ByMode(adv, A::DATA_SUMMARY_ADVANCED, A::DATA_SUMMARY), DataPage::Data};
    case Histogram:
        return {A::HISTOGRAM, DataPage::Data};
    case AdditionalSummaries:
        return {ByMode(adv, A::ADDITIONAL_SUMMARIES, A::ASSESS_INDEPENDENCE), DataPage::Data};
    case HomogeneityTests:
        return {A::HOMOGENEITY_TESTS, DataPage::Data};
    case ViewModifyData:
        return {A::VIEW_MODIFY_DATA, DataPage::Data};
    case AutomatedFitting:
        return {cont ? ByMode(adv, A::AUTO_FIT_LIMITS, A::AUTO_FIT) : A::FIT_ALL_DISCRETE, DataPage::Models};
    case FitModelClass:
        return {A::FIT_MODEL_CLASS, DataPage::Models};
    case FitIndividual:
        return {ByKind(cont, A::FIT_MODEL, A::FIT_MODEL_DISCRETE), DataPage::Models};
    case ViewDeleteModels:
        return {A::VIEW_DELETE_MODELS, DataPage::Models};
    case EvaluateModel:
        return {A::EVALUATE_MODEL, DataPage::Comparisons};
    case HistogramComparisons:
        return {adv ? ByKind(cont, A::HISTOGRAM_COMPARISONS, A::HISTOGRAM_COMPARISONS_DISCRETE)
                    : ByKind(cont, A::GRAPHICAL_COMPARISONS, A::GRAPHICAL_COMPARISONS_DISCRETE),
                DataPage::Comparisons};
    case DfComparisons:
        return {A::DF_COMPARISONS, DataPage::Comparisons};
    case GofTests:
        return {adv ? ByKind(cont, A::GOF_TESTS_ADVANCED, A::GOF_TESTS_ADVANCED_DISCRETE)
                    : ByKind(cont, A::GOF_TESTS, A::GOF_TESTS_DISCRETE),
                DataPage::Comparisons};
    case AdditionalComparisons:
        if (!adv) return {};
        return {ByKind(cont, A::ADDITIONAL_COMPARISONS, A::ADDITIONAL_COMPARISONS_DISCRETE),
                DataPage::Comparisons};
    case ProbabilityPlots:
        // Discrete data get the discrete plots from the menu as from the button.
        return {ByKind(cont, A::PROBABILITY_PLOTS, A::PROBABILITY_PLOTS_DISCRETE), DataPage::Comparisons};
    case ModelCharacteristics:
        return {
            adv ? ByKind(cont, A::MODEL_CHARACTERISTICS_ADVANCED, A::MODEL_CHARACTERISTICS_ADVANCED_DISCRETE)
                : ByKind(cont, A::MODEL_CHARACTERISTICS, A::MODEL_CHARACTERISTICS_DISCRETE),
            DataPage::Applications};
    case ModelSimRep:
        return {A::MODEL_SIM_REPRESENTATION, DataPage::Applications};
    case GenerateSample:
        return {A::GENERATE_RANDOM_SAMPLE, DataPage::Applications};
    case EmpiricalCharacteristics:
        return {adv ? ByKind(cont, A::EMPIRICAL_CHARACTERISTICS_ADVANCED,
                             A::EMPIRICAL_CHARACTERISTICS_ADVANCED_DISCRETE)
                    : ByKind(cont, A::EMPIRICAL_CHARACTERISTICS, A::EMPIRICAL_CHARACTERISTICS_DISCRETE),
                DataPage::Applications};
    case EmpiricalSimRep:
        return {cont ? ByMode(adv, A::EMPIRICAL_SIM_REPRESENTATION_ADVANCED, A::EMPIRICAL_SIM_REPRESENTATION)
                     : A::EMPIRICAL_SIM_REPRESENTATION_DISCRETE,
                DataPage::Applications};
    default:
        return {};
    }
}

int ButtonActivity(int button, bool adv, bool cont) {
    using namespace DataCtl;
    switch (button) {
    case DataCtl::EnterData:
        return A::ENTER_DATA;
    case DataCtl::DataSummary:
        return ByMode(adv, A::DATA_SUMMARY_ADVANCED, A::DATA_SUMMARY);
    case DataCtl::Histogram:
        return A::HISTOGRAM;
    case DataCtl::AdditionalSummaries:
        return A::ADDITIONAL_SUMMARIES;
    case AssessIndependence:
        return A::ASSESS_INDEPENDENCE;
    case DataCtl::HomogeneityTests:
        return A::HOMOGENEITY_TESTS;
    case DataCtl::ViewModifyData:
        return A::VIEW_MODIFY_DATA;
    case DataCtl::AutomatedFitting:
        return cont ? ByMode(adv, A::AUTO_FIT_LIMITS, A::AUTO_FIT) : A::FIT_ALL_DISCRETE;
    case DataCtl::FitModelClass:
        return A::FIT_MODEL_CLASS;
    case DataCtl::FitIndividual:
        return ByKind(cont, A::FIT_MODEL, A::FIT_MODEL_DISCRETE);
    case DataCtl::ViewDeleteModels:
        return A::VIEW_DELETE_MODELS;
    case DataCtl::EvaluateModel:
        return A::EVALUATE_MODEL;
    case DataCtl::HistogramComparisons:
        return ByKind(cont, A::HISTOGRAM_COMPARISONS, A::HISTOGRAM_COMPARISONS_DISCRETE);
    case GraphicalComparisons:
        return ByKind(cont, A::GRAPHICAL_COMPARISONS, A::GRAPHICAL_COMPARISONS_DISCRETE);
    case DataCtl::DfComparisons:
        return A::DF_COMPARISONS;
    case DataCtl::GofTests:
        return adv ? ByKind(cont, A::GOF_TESTS_ADVANCED, A::GOF_TESTS_ADVANCED_DISCRETE)
                   : ByKind(cont, A::GOF_TESTS, A::GOF_TESTS_DISCRETE);
    case DataCtl::AdditionalComparisons:
        return ByKind(cont, A::ADDITIONAL_COMPARISONS, A::ADDITIONAL_COMPARISONS_DISCRETE);
    case DataCtl::ProbabilityPlots:
        return ByKind(cont, A::PROBABILITY_PLOTS, A::PROBABILITY_PLOTS_DISCRETE);
    case DataCtl::ModelCharacteristics:
        return adv ? ByKind(cont, A::MODEL_CHARACTERISTICS_ADVANCED,
                            A::MODEL_CHARACTERISTICS_ADVANCED_DISCRETE)
                   : ByKind(cont, A::MODEL_CHARACTERISTICS, A::MODEL_CHARACTERISTICS_DISCRETE);
    case DataCtl::ModelSimRep:
        return A::MODEL_SIM_REPRESENTATION;
    case DataCtl::GenerateSample:
        return A::GENERATE_RANDOM_SAMPLE;
    case DataCtl::EmpiricalCharacteristics:
        return adv ? ByKind(cont, A::EMPIRICAL_CHARACTERISTICS_ADVANCED,
                            A::EMPIRICAL_CHARACTERISTICS_ADVANCED_DISCRETE)
                   : ByKind(cont, A::EMPIRICAL_CHARACTERISTICS, A::EMPIRICAL_CHARACTERISTICS_DISCRETE);
    case DataCtl::EmpiricalSimRep:
        return cont ? ByMode(adv, A::EMPIRICAL_SIM_REPRESENTATION_ADVANCED, A::EMPIRICAL_SIM_REPRESENTATION)
                    : A::EMPIRICAL_SIM_REPRESENTATION_DISCRETE;
    default:
        return A::None;
    }
}

// ---------------------------------------------------------------- registry
void ActivityRegistry::Register(int code, ActivityRunner runner) {
    if (code > Activity::None && runner) m_runners[code] = std::move(runner);
}
void ActivityRegistry::Unregister(int code) {
    m_runners.erase(code);
}
bool ActivityRegistry::Has(int code) const {
    return m_runners.count(code) != 0;
}

bool ActivityRegistry::Run(int code, const ActivityContext& ctx, ActivityOutcome* outcome) const {
    const auto it = m_runners.find(code);
    if (it == m_runners.end() || !it->second) return false;
    const ActivityOutcome o = it->second(ctx);
    if (outcome) *outcome = o;
    return true;
}

ActivityRegistry& ActivityDialogs() {
    static ActivityRegistry registry;
    return registry;
}

std::vector<int> RefreshAfterActivity(int code, const ActivityOutcome& outcome) {
    switch (code) {
    case A::ENTER_DATA:
        return {DataHint::DataChanged, DataHint::ModelsChanged};
    case A::HOMOGENEITY_TESTS:
    case A::VIEW_MODIFY_DATA:
        return {DataHint::ModelsChanged, DataHint::DataChanged};
    case A::FIT_MODEL_CLASS:
    case A::FIT_MODEL:
    case A::VIEW_DELETE_MODELS:
    case A::FIT_MODEL_DISCRETE:
        return {DataHint::ModelsChanged};
    case A::AUTO_FIT_LIMITS:
    case A::AUTO_FIT:
        if (outcome.fitted == 1) return {DataHint::ModelsChanged, DataHint::ShowPage};
        return {};
    case A::FIT_ALL_DISCRETE:
        if (outcome.fitted) return {DataHint::ModelsChanged, DataHint::ModelsChanged, DataHint::ShowPage};
        return {DataHint::ModelsChanged};
    default:
        return {};
    }
}

// ---------------------------------------------------------------- menu items
MenuItemRule MenuItemUpdate(int command, const AnalysisState& s) {
    const bool d = s.hasData, m = s.hasModels, adv = s.advanced;
    switch (command) {
    case DataOptions:
    case ModelsOptions:
    case ComparisonsOptions:
    case ApplicationsOptions:
    case EnterData:
    case 32849:
    case 32850:
    case 32851:
    case 32852:
        return {true, nullptr, true};
    case AutomatedFitting:
    case Histogram:
    case FitIndividual:
    case EmpiricalCharacteristics:
    case EmpiricalSimRep:
    case DataSummary:
    case ViewModifyData:
        return {d, nullptr, true};
    case AdditionalSummaries:
        return {d, adv ? "Additional Data Summaries ..." : "Assess Independence ...", true};
    case HomogeneityTests:
        return {d && adv, nullptr, true};
    case FitModelClass:
        return {d && s.continuous && adv, nullptr, true};
    case ViewDeleteModels:
    case GofTests:
    case ModelCharacteristics:
    case ModelSimRep:
    case EvaluateModel:
        return {m, nullptr, true};
    case HistogramComparisons:
        return {m, adv ? "Histogram Comparisons ..." : "Graphical Comparisons ...", true};
    case DfComparisons:
    case AdditionalComparisons:
    case GenerateSample:
    case ProbabilityPlots:
        return {m && adv, nullptr, true};
    default:
        return {true, nullptr, false};
    }
}

// ---------------------------------------------------------------- pages
std::vector<ControlRule> PageControls(int page, const AnalysisState& s) {
    using namespace DataCtl;
    const bool d = s.hasData, m = s.hasModels, adv = s.advanced, cont = s.hasData && s.continuous;
    std::vector<ControlRule> c;
    switch (page) {
    case DataPage::Data:
        c = {{StatusLabel, true},        {Status, true},
             {DataCtl::EnterData, true}, {DataCtl::ViewModifyData, d},
             {DataCtl::DataSummary, d},  {DataCtl::Histogram, d}};
        if (adv) {
            c.push_back({DataCtl::AdditionalSummaries, d});
            c.push_back({DataCtl::HomogeneityTests, d});
        } else {
            c.push_back({AssessIndependence, d});
        }
        c.push_back({Pic1241, true});
        c.push_back({Pic1236, true});
        c.push_back({adv ? Pic1246 : Pic1245, true});
        break;
    case DataPage::Models:
        c = {{ModelsLabel, true}, {ModelList, true}, {DataCtl::AutomatedFitting, d}};
        if (adv && cont) c.push_back({DataCtl::FitModelClass, d});
        c.push_back({DataCtl::ViewDeleteModels, m});
        c.push_back({DataCtl::FitIndividual, d});
        c.push_back({Pic1054, true});
        c.push_back({Pic1055, true});
        break;
    case DataPage::Comparisons:
        c = {{SelectedLabel2, true},     {ModelCombo2, true}, {EvaluationLabel2, true},
             {SuggestionLabel2, true},   {Evaluation2, true}, {Suggestion2, true},
             {DataCtl::EvaluateModel, m}};
        if (adv) {
            c.push_back({DataCtl::HistogramComparisons, m});
            c.push_back({DataCtl::DfComparisons, m});
        } else {
            c.push_back({GraphicalComparisons, m});
        }
        c.push_back({DataCtl::GofTests, m});
        if (adv) {
            c.push_back({DataCtl::AdditionalComparisons, m});
            c.push_back({DataCtl::ProbabilityPlots, m});
        }
        c.push_back({Pic2713, true});
        c.push_back({Pic1006, true});
        break;
    case DataPage::Applications:
        c = {{SelectedLabel3, true},
             {ModelCombo3, true},
             {EvaluationLabel3, true},
             {SuggestionLabel3, true},
             {Evaluation3, true},
             {Suggestion3, true},
             {DataCtl::ModelCharacteristics, m},
             {DataCtl::ModelSimRep, m}};
        if (adv) c.push_back({DataCtl::GenerateSample, m});
        c.push_back({DataCtl::EmpiricalCharacteristics, d});
        c.push_back({DataCtl::EmpiricalSimRep, d});
        c.push_back({Pic1066, true});
        c.push_back({Pic1067, true});
        c.push_back({Pic200, true});
        break;
    default:
        break;
    }
    return c;
}

std::span<const int> PageMembers(int page) {
    using namespace DataCtl;
    static constexpr int p0[] = {StatusLabel,
                                 Status,
                                 DataCtl::EnterData,
                                 DataCtl::ViewModifyData,
                                 DataCtl::DataSummary,
                                 DataCtl::Histogram,
                                 DataCtl::AdditionalSummaries,
                                 AssessIndependence,
                                 DataCtl::HomogeneityTests,
                                 Pic1241,
                                 Pic1236,
                                 Pic1245,
                                 Pic1246};
    static constexpr int p1[] = {ModelsLabel,
                                 ModelList,
                                 DataCtl::AutomatedFitting,
                                 DataCtl::FitModelClass,
                                 DataCtl::FitIndividual,
                                 DataCtl::ViewDeleteModels,
                                 Pic1054,
                                 Pic1055};
    static constexpr int p2[] = {SelectedLabel2,
                                 ModelCombo2,
                                 EvaluationLabel2,
                                 SuggestionLabel2,
                                 Evaluation2,
                                 Suggestion2,
                                 DataCtl::EvaluateModel,
                                 DataCtl::HistogramComparisons,
                                 GraphicalComparisons,
                                 DataCtl::DfComparisons,
                                 DataCtl::GofTests,
                                 DataCtl::AdditionalComparisons,
                                 DataCtl::ProbabilityPlots,
                                 Pic2713,
                                 Pic1006};
    static constexpr int p3[] = {SelectedLabel3,
                                 ModelCombo3,
                                 EvaluationLabel3,
                                 SuggestionLabel3,
                                 Evaluation3,
                                 Suggestion3,
                                 DataCtl::ModelCharacteristics,
                                 DataCtl::ModelSimRep,
                                 DataCtl::GenerateSample,
                                 DataCtl::EmpiricalCharacteristics,
                                 DataCtl::EmpiricalSimRep,
                                 Pic1066,
                                 Pic1067,
                                 Pic200};
    switch (page) {
    case DataPage::Data:
        return p0;
    case DataPage::Models:
        return p1;
    case DataPage::Comparisons:
        return p2;
    case DataPage::Applications:
        return p3;
    default:
        return {};
    }
}

StringId ControlRectString(int control, const AnalysisState& s) {
    using namespace DataCtl;
    const bool adv = s.advanced;
    const bool classShown = adv && s.hasData && s.continuous;
    switch (control) {
    case StatusLabel:
        return 50043_sid;
    case Status:
        return 50044_sid;
    case DataCtl::EnterData:
        return 50037_sid;
    case DataCtl::ViewModifyData:
        return 50054_sid;
    case DataCtl::DataSummary:
        return 50038_sid;
    case DataCtl::Histogram:
        return 50039_sid;
    case DataCtl::AdditionalSummaries:
    case AssessIndependence:
        return 50040_sid;
    case DataCtl::HomogeneityTests:
        return 50046_sid;
    case Pic1241:
        return 50041_sid;
    case Pic1236:
        return adv ? 50055_sid : 50042_sid;
    case Pic1245:
        return 50059_sid;
    case Pic1246:
        return 50060_sid;
    case ModelsLabel:
        return 50004_sid;
    case ModelList:
        return 50005_sid;
    case DataCtl::AutomatedFitting:
        return 50006_sid;
    case DataCtl::FitModelClass:
        return 50007_sid;
    case DataCtl::FitIndividual:
        return 50008_sid;
    case DataCtl::ViewDeleteModels:
        return classShown ? 50009_sid : 50007_sid;
    case Pic1054:
        return 50001_sid;
    case Pic1055:
        return 50000_sid;
    case SelectedLabel2:
        return 50011_sid;
    case ModelCombo2:
        return 50012_sid;
    case EvaluationLabel2:
        return 50013_sid;
    case SuggestionLabel2:
        return 50047_sid;
    case Evaluation2:
        return 50014_sid;
    case Suggestion2:
        return 50048_sid;
    case DataCtl::HistogramComparisons:
    case GraphicalComparisons:
        return 50015_sid;
    case DataCtl::DfComparisons:
        return 50016_sid;
    case DataCtl::ProbabilityPlots:
        return 50061_sid;
    case DataCtl::GofTests:
        return adv ? 50017_sid : 50057_sid;
    case DataCtl::AdditionalComparisons:
        return 50018_sid;
    case DataCtl::EvaluateModel:
        return adv ? 50045_sid : 50058_sid;
    case Pic2713:
        return 50019_sid;
    case Pic1006:
        return 50020_sid;
    case SelectedLabel3:
        return 50021_sid;
    case ModelCombo3:
        return 50022_sid;
    case EvaluationLabel3:
        return 50023_sid;
    case SuggestionLabel3:
        return 50049_sid;
    case Evaluation3:
        return 50024_sid;
    case Suggestion3:
        return 50053_sid;
    case DataCtl::ModelCharacteristics:
        return 50025_sid;
    case DataCtl::ModelSimRep:
        return 50026_sid;
    case DataCtl::GenerateSample:
        return 50027_sid;
    case DataCtl::EmpiricalCharacteristics:
        return 50029_sid;
    case DataCtl::EmpiricalSimRep:
        return 50030_sid;
    case Pic1066:
        return 50031_sid;
    case Pic1067:
        return 50032_sid;
    case Pic200:
        return 50033_sid;
    default:
        return StringId();
    }
}

bool ParseLayoutNumbers(const std::string& text, LayoutRect* rect) {
    int v[4] = {0, 0, 0, 0};
    const char* p = text.data();
    const char* end = p + text.size();
    for (int& x : v) {
        while (p < end && *p == ' ')
            ++p;
        const auto [next, ec] = std::from_chars(p, end, x);
        if (ec != std::errc() || x < 0 || x > 10000) return false;
        p = next;
    }
    if (rect) *rect = {v[0], v[1], v[2], v[3]};
    return true;
}

bool ControlRect(int control, const AnalysisState& s, LayoutRect* rect) {
    const StringId id = ControlRectString(control, s);
    if (id.value == 0) return false;
    return ParseLayoutNumbers(LoadString(id), rect);
}

// ---------------------------------------------------------------- texts
std::string DataStatusText(uCSample* sample, bool* continuousShown) {
    if (!sample || sample->m_nCount <= 0) return LoadString(50120_sid);
    if (sample->m_bContinuous) sample->m_bIntegerValued = 0;
    std::string count, minText, maxText, mean;
    const char* kind = nullptr;
    if (sample->m_bIntegerValued) {
        if (continuousShown) *continuousShown = false;
        kind = "integer";
        FormatIntegerWidth(static_cast<int>(std::lround(sample->m_min)), minText, 0);
        FormatIntegerWidth(static_cast<int>(std::lround(sample->m_max)), maxText, 0);
    } else {
        if (continuousShown) *continuousShown = true;
        kind = "real";
        auto real = [](double v, std::string& out) {
            const bool fractional = std::fabs(v - std::floor(v)) > 1e-99;
            FormatReal(v, out, fractional ? 0 : 3, 0);
        };
        real(sample->m_min, minText);
        real(sample->m_max, maxText);
    }
    FormatIntegerWidth(sample->m_nCount, count, 0);
    FormatReal(sample->m_mean, mean, 0, 0);
    return count + " " + kind + " values" + "\r\n" + "Minimum value " + "\t" + minText + "\r\n" +
           "Maximum value " + "\t" + maxText + "\r\n" + "Mean value " + "\t" + mean + "\r\n\r\n" +
           "Source file name " + "\t" + sample->m_strName;
}

EvaluationBoxes EvaluationTexts(bool hasModels, const std::string& text) {
    static const std::string more = " See Help for more information.";
    if (!hasModels) return {};
    if (text == "Evaluation:  Good")
        return {"Good",
                std::string("Additional evaluations ") + "using Comparisons Tab may be informative." + more};
    if (text == "Evaluation:  Indeterminate")
        return {"Indeterminate", std::string("Additional evaluations ") +
                                     "using Comparisons Tab are strongly recommended." + more};
    if (text == "Evaluation:  Bad") return {"Bad", "Use an empirical distribution." + more};
    return {text, ""};
}

int ContextHelpTopic(bool continuous, bool advanced, int page) {
    static constexpr int topics[4][4] = {
        {3000, 3100, 3200, 3300}, // real, Advanced
        {3029, 3110, 3231, 3320}, // real, Standard
        {3000, 3114, 3241, 3326}, // integer, Advanced
        {3029, 3115, 3242, 3320}, // integer, Standard
    };
    const int row = (continuous ? 0 : 2) + (advanced ? 0 : 1);
    return topics[row][std::clamp(page, 0, 3)];
}

} // namespace kv
