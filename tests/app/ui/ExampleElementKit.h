#pragma once
// The window tests' data-analysis elements: an example data set read by the
// program's reader, and an element made through the project form with it and
// opened with Analyze, as the user opens one.

#include <memory>
#include <string>

#include "app/ProjectElement.h"
#include "app/ui/DataFullDoc.h"
#include "app/ui/DataFullForm.h"
#include "app/ui/ProjectDoc.h"
#include "app/ui/ProjectForm.h"
#include "core/Sample.h"
#include "core/fast/ScratchArrays.h"
#include "datatools/DataFile.h"
#include "output/ui/GridCtrl.h"

namespace kv::testkit {

// examples/<name> as a data set named after its file; null when it cannot be read.
inline std::unique_ptr<uCSample> ExampleSample(const char* name) {
    int n = 0;
    const std::string path = std::string(KV_SOURCE_DIR "/examples/") + name;
    if (ReadDataFile(path, GetScratchArrayA(), &n) != DataFileResult::Ok) return nullptr;
    auto s = std::make_unique<uCSample>(GetScratchArrayA(), n);
    s->m_strName = name;
    return s;
}

// A new element named `name` with the data of examples/<file>, analysed from
// the project form; its form (null when no window opened) and, where asked,
// the element.
inline CDataFullForm* OpenExampleElement(CProjectForm* projectForm, const std::string& name, const char* file,
                                         CDataFullElement** element = nullptr) {
    auto* e = static_cast<CDataFullElement*>(projectForm->CreateElement(ElementType::DataAnalysis, name, ""));
    if (element) *element = e;
    e->m_pSample = ExampleSample(file);
    projectForm->Grid()->SetActiveCell(ProjectDoc()->m_nElementCount, 1);
    projectForm->AnalyzeElement();
    auto* d = dynamic_cast<CDataFullDoc*>(e->m_pDocument);
    if (!d || d->Views().empty()) return nullptr;
    return qobject_cast<CDataFullForm*>(d->Views().front());
}

} // namespace kv::testkit
