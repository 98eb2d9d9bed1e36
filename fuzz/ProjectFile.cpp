// Fuzz target: the project file, whole and one element record at a time.
// The first byte chooses: 0 the whole file's bytes (outer layout, every
// element), 1..3 one element record of that type as the file holds it after
// its type and length.  Whatever loads must store and load back to the same
// bytes with nothing left out, every task-time and machine-breakdown record
// it holds must be one the entry would take, and every model it holds (or
// that such a record makes) must answer the point operations with a result
// (never a hang, never NaN).

#include <cmath>
#include <memory>
#include <new>
#include <vector>

#include "app/ProjectElement.h"
#include "app/ProjectFile.h"
#include "app/TaskMachineRecords.h"
#include "core/Model.h"
#include "core/Sample.h"
#include "families/Empirical.h"
#include "fuzz/support/FuzzCheck.h"
#include "platform/Archive.h"

using namespace kv;

namespace {

void CheckModel(uCModel& m) {
    for (double p : {1e-12, 0.01, 0.5, 0.99, 1.0 - 1e-12}) {
        const double q = m.Quantile(p);
        KV_FUZZ_CHECK(!std::isnan(q));
        const double F = m.Distribution(q);
        KV_FUZZ_CHECK(F >= 0.0 && F <= 1.0);
        KV_FUZZ_CHECK(!std::isnan(m.Density(q)));
    }
}

void CheckModels(const ElementList& elements) {
    for (const auto& e : elements) {
        // A task-time or machine-breakdown record that loaded is one its
        // entry would take: its models build and answer.
        if (auto* activity = dynamic_cast<CActivityElement*>(e.get())) {
            for (const auto& r : activity->m_children) {
                KV_FUZZ_CHECK(TaskTimeRecordRefusal(*r).empty());
                std::unique_ptr<uCModel> m = MakeModelFromRecord(*r);
                KV_FUZZ_CHECK(m != nullptr);
                CheckModel(*m);
            }
            continue;
        }
        if (auto* machine = dynamic_cast<CMachineElement*>(e.get())) {
            for (const auto& r : machine->m_children) {
                KV_FUZZ_CHECK(MachineRecordRefusal(*r).empty());
                BusyDownModels pair = MakeBusyDownModels(*r, FrameLength(r->m_nTimeUnit, r->m_nTimeFrame));
                KV_FUZZ_CHECK(pair.Ok());
                CheckModel(*pair.downtime);
                CheckModel(*pair.busyTime);
            }
            continue;
        }
        auto* full = dynamic_cast<CDataFullElement*>(e.get());
        if (!full) continue;
        // A model that loaded is one its entry takes for the element's data.
        const uCSample noData;
        const uCSample& data = full->m_pSample ? *full->m_pSample : noData;
        for (const auto& m : full->m_children) {
            KV_FUZZ_CHECK(m->CheckFit(data) == FitResult::Fitted);
            CheckModel(*m);
        }
        // The empirical models are built from the element's data set, as
        // the windows build them; a record that loaded always builds.
        for (uCModel* m : {full->m_pExtraModel1.get(), full->m_pExtraModel2.get()}) {
            auto* empirical = dynamic_cast<uCF_Empirical*>(m);
            if (!empirical || !full->m_pSample) continue;
            KV_FUZZ_CHECK(empirical->BuildPoints(full) == 1);
            CheckModel(*empirical);
        }
    }
}

// Stores the list, loads it back and stores again: the same bytes, and
// nothing left out (what opened is what the next open gives).
void CheckRoundTrip(const ElementList& elements) {
    const std::vector<uint8_t> once = StoreProject(elements);
    const LoadedProject back = LoadProject(once);
    KV_FUZZ_CHECK(back.elements.size() == elements.size());
    KV_FUZZ_CHECK(back.leftOut.empty());
    KV_FUZZ_CHECK(StoreProject(back.elements) == once);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int mode = data[0] % 4;
    std::vector<uint8_t> bytes(data + 1, data + size);
    ElementList elements;
    try {
        if (mode == 0) {
            elements = LoadProject(bytes).elements;
        } else {
            Archive record(std::move(bytes));
            record.SetFileVersion(kProjectFileVersion);
            std::unique_ptr<CProjectElement> e = CreateElement(mode);
            e->m_fileVersion = static_cast<float>(kProjectFileVersion);
            e->Serialize(record);
            if (record.Remaining() != 0) return 0; // the file reader refuses such a record
            elements.push_back(std::move(e));
        }
    } catch (const ArchiveError&) {
        return 0;
    } catch (const std::bad_alloc&) {
        return 0;
    } catch (const std::exception&) {
        // Only the whole-file reader turns a record's own refusal into an
        // ArchiveError; a lone record may refuse in its own way.
        KV_FUZZ_CHECK(mode != 0);
        return 0;
    }
    CheckRoundTrip(elements);
    CheckModels(elements);
    return 0;
}
