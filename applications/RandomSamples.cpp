/*
 * Draws a run of random samples from a model chunk by chunk and turns the outcome into a closing
 * message. GenerateRandomSamples sizes its chunks with ChunkSamples, prepares the model, then
 * alternates between asking the sink whether to go on, drawing a chunk and handing each full
 * sample to the sink. Its result goes to SampleRunReport, which words the error or count.
 * SampleProgressTotal uses the same chunking as the loop, so a progress bar scaled by
 * SampleProgressScale matches the steps really taken.
 */
#include "applications/RandomSamples.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "app/DataValues.h"
#include "core/Model.h"
#include "platform/NumberText.h"

namespace kv {

namespace {

// About this many steps in a run when many samples are asked for.
constexpr int kRunSteps = 30000;
constexpr int kChunk = 50;

// Rounds up for positive a and b: 120 values in chunks of 50 give (120 + 49) / 50 = 3 steps.
int CeilDiv(int a, int b) {
    return (a + b - 1) / b;
}

} // namespace

SampleChunks ChunkSamples(int samples, int size) {
    samples = std::max(samples, 1);
    size = std::max(size, 1);
    SampleChunks c{kChunk, CeilDiv(size, kChunk)};
    // Dividing the step budget avoids the product steps * samples, which could overflow an int.
    // With 10 samples of 100 values, steps is 2 and 15000 is not below 10, so the chunk stays 50.
    if (kRunSteps / c.steps < samples) {
        // Above 30000 samples the quotient is 0, and the floor of 1 keeps the CeilDiv below from
        // dividing by zero.
        c.chunk = std::max(kRunSteps / samples, 1);
        c.steps = CeilDiv(size, c.chunk);
    }
    return c;
}

std::int64_t SampleProgressTotal(int samples, int size) {
    return std::int64_t(std::max(samples, 0)) * std::int64_t(ChunkSamples(samples, size).steps) + 1;
}

std::string GeneratedSampleName(int number, int samples) {
    return "Generated #" + std::to_string(number) + " of " + std::to_string(samples);
}

std::string ProjectElementSampleComment(int position, const std::string& displayName) {
    const size_t dash = displayName.find('-');
    const std::string model = dash == std::string::npos ? displayName : displayName.substr(dash + 1);
    return "Generated from Project Element " + std::to_string(position) + " -- " + model;
}

std::string WithoutModelNumber(const std::string& displayName) {
    size_t i = 0;
    while (i < displayName.size() && displayName[i] >= '0' && displayName[i] <= '9')
        ++i;
    // The digits count as a number only with " - " right behind them, so a name that merely starts
    // with a digit stays whole.
    if (i > 0 && displayName.compare(i, 3, " - ") == 0) return displayName.substr(i + 3);
    return displayName;
}

std::string ViewerSampleComment(const std::string& displayName) {
    return "Generated from Distribution Viewer -- " + WithoutModelNumber(displayName);
}

std::string DrawCountText(std::int64_t count) {
    const bool negative = count < 0;
    std::string digits = std::to_string(negative ? -(count + 1) + 1 : count);
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        // A comma goes before a digit when the digits left, itself included, are a multiple of
        // three: 1234567 gets them at i = 1 and i = 4.
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

int SampleStoreErrorOf(const ActionResult& check) {
    switch (check.status) {
    case ActionStatus::Ok:
        return SampleStoreError::None;
    case ActionStatus::OneDistinct:
        return SampleStoreError::OneValue;
    default:
        return SampleStoreError::BadValue;
    }
}

double ModelShareBeyondDataSet(const uCModel& model) {
    if (model.GetCategory() == 1) return 0.0;
    const double share = model.Survival(kDataMaxMagnitude) + model.Distribution(-kDataMaxMagnitude);
    // NaN is tested first because clamp would pass it through.
    return std::isnan(share) ? 0.0 : std::clamp(share, 0.0, 1.0);
}

double SampleCutToldShare(double share, int samples, int size) {
    const double values = double(std::max(samples, 0)) * double(std::max(size, 0));
    // A share of 1e-9 over 10 samples of 1000 values expects 1e-5 such draws and is told; 1e-12
    // expects 1e-8 and gives 0.
    return share > 0.0 && share * values >= kSampleCutToldCount ? share : 0.0;
}

SampleRunResult GenerateRandomSamples(uCModel& model, const SampleSettings& settings, SampleRunSink& sink) {
    SampleRunResult r;
    const int m = std::max(settings.samples, 0);
    const int n = std::clamp(settings.size, 1, kMaxSampleSize);
    const SampleChunks c = ChunkSamples(m, n);
    r.cutShare = SampleCutToldShare(ModelShareBeyondDataSet(model), m, n);
    std::vector<double> values, work;
    try {
        values.resize(size_t(n));
        work.resize(size_t(kMaxSampleSize) + 1); // the model may keep tables here for the run
        model.PrepareVariates(work.data());
    } catch (const std::bad_alloc&) {
        r.error = 2;
        return r;
    }
    // One sample: values drawn in chunks, then stored.
    int position = 0;
    while (r.made < m) {
        if (!sink.ShouldContinue()) {
            r.cancelled = true;
            break;
        }
        // The last chunk of a sample may be short: 120 values go as 50, 50 and 20.
        const int k = std::min(n - position, c.chunk);
        const int drawn = model.GenerateVariatesChecked(k, values.data() + position, settings.stream);
        sink.Step();
        if (drawn != VariateResult::Drawn) {
            // The values written are no sample of the model: nothing is kept.
            r.error = SampleStoreError::CannotDraw;
            break;
        }
        position += k;
        if (position < n) continue;
        // The sink sees the one buffer that the next sample overwrites, so it must copy what it
        // keeps.
        const int error = sink.Store(r.made + 1, GeneratedSampleName(r.made + 1, m), values);
        if (error != 0) {
            r.error = error;
            break;
        }
        // Counted only after a successful store, so a refused or half-drawn sample never shows in
        // made.
        ++r.made;
        position = 0;
    }
    return r;
}

// The total is at least 1, so Position never divides by zero; a run of 7 steps gets a bar of 7.
SampleProgressScale::SampleProgressScale(std::int64_t total)
    : m_total(std::max<std::int64_t>(total, 1)), m_bar(int(std::min<std::int64_t>(m_total, kBarSteps))) {}

int SampleProgressScale::Position(std::int64_t done) const {
    done = std::clamp<std::int64_t>(done, 0, m_total);
    // done * m_bar stays below 2^63: m_total < 2^48 and m_bar <= 10^4.
    return int(done * m_bar / m_total);
}

SampleRunMessage SampleRunReport(const SampleRunResult& r, int samples) {
    SampleRunMessage msg;
    if (r.error != 0) {
        // CannotDraw has its own id because 50395 + 5 would be 50400, a plot-range message.
        msg.id = r.error == SampleStoreError::CannotDraw ? 50393_sid : StringId(50395 + r.error);
        msg.text = LoadString(msg.id);
        msg.warning = true;
    } else {
        msg.text = SubstitutePlaceholders(LoadString(50395_sid), {std::to_string(r.made)});
        msg.warning = r.made < samples;
    }
    if (r.made > 0 && r.cutShare > 0.0) {
        msg.text += "  " + SubstitutePlaceholders(LoadString(50394_sid), {RealText(r.cutShare)});
        msg.warning = true;
    }
    return msg;
}

} // namespace kv
