#pragma once
// Random samples drawn from a model into new data-analysis elements, without
// windows: the settings and their bounds, how many values each step draws
// (so that the user-interface thread gets back often enough to repaint and
// notice Cancel), the names and comments of the new elements, the generation
// loop, and the closing message.  The two "Generate Random Sample" dialogs
// (applications/ui) supply the element creation and the Cancel button
// through a SampleRunSink.

#include <cstdint>
#include <span>
#include <string>

#include "app/ElementActions.h"
#include "platform/StringTable.h"

namespace kv {

class uCModel;

// Bounds of the three settings: m samples (the upper bound excluded),
// n values each, stream number.
inline constexpr int kMinSamples = 1;
inline constexpr int kSamplesBelow = 2147483646;
inline constexpr int kMinSampleSize = 10;
inline constexpr int kMaxSampleSize = 100000;
inline constexpr int kMinStream = 1;
inline constexpr int kMaxStream = 100;

struct SampleSettings {
    int samples = 1; // m
    int size = 10;   // n
    int stream = 1;
};

// Values drawn per step (c) and steps per sample (s): 50 values a step,
// fewer when many samples are asked for, so that a whole run takes about
// 30000 steps at most (at least one value a step).
struct SampleChunks {
    int chunk = 50;
    int steps = 1;
};
SampleChunks ChunkSamples(int samples, int size);
// The steps of a whole run and one more for the start, in 64 bits: m can be
// close to 2^31 while s reaches 100000.
std::int64_t SampleProgressTotal(int samples, int size);

// "Generated #3 of 5".
std::string GeneratedSampleName(int number, int samples);
// "Generated from Project Element 2 -- Normal(K)...": the element's 1-based
// position and the model's display name after its first "-".
std::string ProjectElementSampleComment(int position, const std::string& displayName);
// A model's display name without its "3 - " number prefix (a model numbered
// 0, as the viewer's, has none).
std::string WithoutModelNumber(const std::string& displayName);
// "Generated from Distribution Viewer -- " and the display name without its
// number prefix.
std::string ViewerSampleComment(const std::string& displayName);
// A draw count with "," between groups of three digits, however large.
std::string DrawCountText(std::int64_t count);

// What storing a sample can give; each error has its closing message
// 50395 + error.
namespace SampleStoreError {
inline constexpr int None = 0;
inline constexpr int ElementMemory = 1; // the element could not be made
inline constexpr int SampleMemory = 2;  // the data set could not be made
inline constexpr int OneValue = 3;      // every value the same
inline constexpr int BadValue = 4;      // a value not finite or of magnitude 1e99 or more
// Not of storing: the model's redraws reached their cap (nearly all of its
// probability where no value can be drawn); message 50393.
inline constexpr int CannotDraw = 5;
} // namespace SampleStoreError
// The error for the data-set check of a sample's values (None when it
// passed).  Counts cannot fail here (the sample size keeps their bounds);
// should one, it is reported as a value the data set cannot hold.
int SampleStoreErrorOf(const ActionResult& check);

// What the loop asks of its caller.
class SampleRunSink {
public:
    virtual ~SampleRunSink() = default;
    // Between steps: let the user interface run (repaint, Cancel); false stops.
    virtual bool ShouldContinue() = 0;
    // One step done (the progress bar moves).
    virtual void Step() {}
    // A finished sample: check its values as a data set, and only when they
    // make one, make its element with that data set.  A SampleStoreError:
    // a refused sample leaves no element behind.
    virtual int Store(int number, const std::string& name, std::span<const double> values) = 0;
};

struct SampleRunResult {
    int made = 0;  // samples stored
    int error = 0; // 0, or the error of Store that stopped the run
    bool cancelled = false;
    // The model's probability at values no data set holds, when the run
    // could meet it (SampleCutToldShare); 0 otherwise.  Such values are drawn
    // again or refuse their sample, so the data sets made hold samples of
    // the model cut there, and the closing message says so.
    double cutShare = 0.0;
};

// The probability a continuous model puts at values of kDataMaxMagnitude
// (1e99) or more in size, which a data set cannot hold: S(1e99) + F(-1e99)
// as the family computes them, in [0, 1].  0 for the discrete families,
// whose counts stay far below.
double ModelShareBeyondDataSet(const uCModel& model);
// The cut is told when a run of `values` draws would meet it with more than
// this expected count: for an ordinary model (a Cauchy puts 6e-100 beyond)
// the cut can never show in a sample and nothing is said.
inline constexpr double kSampleCutToldCount = 1e-6;
double SampleCutToldShare(double share, int samples, int size);

// Draws settings.samples samples of settings.size values from the stream in
// chunks, storing each as it is complete.  Cancel drops the sample being
// drawn; samples stored before stay.  The model is prepared for drawing first.
// A chunk whose redraws reached the family's cap stops the run with
// SampleStoreError::CannotDraw and its sample is dropped.
SampleRunResult GenerateRandomSamples(uCModel& model, const SampleSettings& settings, SampleRunSink& sink);

// The progress bar of a run: its steps can pass the int range (m near 2^31
// samples of s steps), so the bar counts at most kBarSteps positions and
// moves one position for every total / kBarSteps steps of the run.
class SampleProgressScale {
public:
    static constexpr int kBarSteps = 10000;
    explicit SampleProgressScale(std::int64_t total);
    int BarTotal() const { return m_bar; }
    // The bar position after done steps of the run.
    int Position(std::int64_t done) const;

private:
    std::int64_t m_total;
    int m_bar;
};

// The closing message: 50395 + error after an error (warning; 50393 for
// CannotDraw), else 50395 with the number made, information when all were
// made, warning when not.  When samples were made of a model cut at 1e99
// (cutShare), message 50394 with the share follows, with the warning icon.
struct SampleRunMessage {
    StringId id = 50395_sid;
    std::string text;
    bool warning = false;
};
SampleRunMessage SampleRunReport(const SampleRunResult& r, int samples);

} // namespace kv
