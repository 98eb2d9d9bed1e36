// Fuzz target: the model records of every family in the factory table, as a
// project's model list holds them (a WORD family code, then the record),
// checked without a data set.  A
// record that loads must store and load back to the same bytes, and its
// model must answer the point operations and draw finite variates (with a
// result, never a hang).

#include <cmath>
#include <memory>
#include <vector>

#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "fuzz/support/FuzzCheck.h"
#include "platform/Archive.h"

using namespace kv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Archive in(std::vector<uint8_t>(data, data + size));
    // A record on its own, as a model without a data set loads.
    const uCSample noData;
    std::unique_ptr<uCModel> model;
    try {
        const int code = in.ReadWord();
        model = LoadModel(in, code, noData);
    } catch (const ArchiveError&) {
        return 0;
    }
    KV_FUZZ_CHECK(model != nullptr);

    Archive out;
    out.WriteWord(static_cast<uint16_t>(model->GetFamilyCode()));
    model->Serialize(out);
    Archive again(out.Bytes());
    std::unique_ptr<uCModel> back = LoadModel(again, again.ReadWord(), noData);
    Archive out2;
    out2.WriteWord(static_cast<uint16_t>(back->GetFamilyCode()));
    back->Serialize(out2);
    KV_FUZZ_CHECK(out2.Bytes() == out.Bytes());

    for (double p : {1e-12, 0.01, 0.5, 0.99, 1.0 - 1e-12}) {
        const double q = model->Quantile(p);
        KV_FUZZ_CHECK(!std::isnan(q));
        const double F = model->Distribution(q);
        KV_FUZZ_CHECK(F >= 0.0 && F <= 1.0);
        KV_FUZZ_CHECK(!std::isnan(model->Density(q)));
        KV_FUZZ_CHECK(!std::isnan(model->Survival(q)));
    }
    double x[16];
    const int drawn = model->GenerateVariatesChecked(16, x, 1);
    KV_FUZZ_CHECK(drawn == VariateResult::Drawn || drawn == VariateResult::CannotDraw);
    for (double v : x)
        KV_FUZZ_CHECK(std::isfinite(v));
    return 0;
}
