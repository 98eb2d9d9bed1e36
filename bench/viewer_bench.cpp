#include <benchmark/benchmark.h>

#include <memory>
#include <span>
#include <string>

#include "applications/RandomSamples.h"
#include "applications/ViewerFamilies.h"
#include "applications/ViewerPlot.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"

// Random samples and the distribution viewer's refresh after a parameter step.
namespace {

// Makes the data set each finished sample becomes (sorting and statistics),
// without a project.
class DataSetSink final : public kv::SampleRunSink {
public:
    bool ShouldContinue() override { return true; }
    int Store(int, const std::string&, std::span<const double> values) override {
        kv::uCSample s(values.data(), int(values.size()));
        benchmark::DoNotOptimize(&s);
        return 0;
    }
};

// 100 samples of 100,000 values from a gamma (shape 2), as the random-sample
// dialogs draw them.
void BM_HundredSamplesOf100000(benchmark::State& state) {
    kv::ViewerParams p = kv::StartParams(kv::ViewerPosition(kv::FamilyCode::Gamma));
    auto model = kv::MakeViewerModel(p);
    for (auto _ : state) {
        DataSetSink sink;
        const kv::SampleRunResult r = kv::GenerateRandomSamples(*model, {100, 100000, 1}, sink);
        benchmark::DoNotOptimize(r.made);
    }
    state.SetItemsProcessed(state.iterations() * 100 * 100000);
}
BENCHMARK(BM_HundredSamplesOf100000)->Unit(benchmark::kMillisecond)->Iterations(2);

// One scroll step of the first parameter and everything the viewer computes
// before it repaints: the new values into the model, the range flags, the
// mean and variance, and the plot of the widest range (range, largest
// density or probabilities, the 1000 points or the bars).  Argument: the
// family's list position.
void BM_ViewerStep(benchmark::State& state) {
    const int position = int(state.range(0));
    kv::ViewerParams p = kv::StartParams(position);
    auto model = kv::MakeViewerModel(p);
    const bool discrete = model->GetCategory() == 1;
    bool up = true;
    for (auto _ : state) {
        if (!kv::StepParameter(p, 0, up)) up = !up;
        kv::ApplyParameters(*model, p);
        const int flags = kv::ViewerRangeFlags(*model, discrete);
        const kv::ViewerMoments m = kv::ViewerMomentTexts(*model);
        const kv::ViewerPlot plot =
            kv::BuildViewerPlot(*model, discrete, (flags & 3) ? 0.001 : 0.0, (flags & 12) ? 0.999 : 1.0);
        benchmark::DoNotOptimize(m.mean.data());
        benchmark::DoNotOptimize(plot.largest);
        up = !up; // back and forth around the start value
    }
    state.SetLabel(kv::ViewerFamilies()[size_t(position)].name);
}
BENCHMARK(BM_ViewerStep)->DenseRange(0, 39)->Unit(benchmark::kMicrosecond);

} // namespace
