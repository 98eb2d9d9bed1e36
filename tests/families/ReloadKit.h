#pragma once
// A model written as the owner of a model list writes it (its family code in
// front of its record) and loaded back through CreateModel.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "core/Model.h"
#include "core/ModelFactory.h"
#include "platform/Archive.h"

namespace kv::familytest {

// The model loaded from its own record; null when its code makes no model.
// Expects the load to read the record to its end.
inline std::unique_ptr<uCModel> Reloaded(uCModel& model) {
    Archive out;
    out.WriteWord(static_cast<uint16_t>(model.GetFamilyCode()));
    model.Serialize(out);
    Archive in(out.Bytes());
    std::unique_ptr<uCModel> loaded = CreateModel(in.ReadShort());
    if (!loaded) return loaded;
    loaded->Serialize(in);
    EXPECT_EQ(in.Remaining(), 0u);
    return loaded;
}

} // namespace kv::familytest
