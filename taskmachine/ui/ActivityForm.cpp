/*
 * Sets up the window form for task-time models by handing the shared form a table of controls and
 * a spec that says which of them play which part.
 */
#include "taskmachine/ui/ActivityForm.h"

#include "taskmachine/ui/ActivityDoc.h"

namespace kv {
namespace {

using namespace TaskTimeCtl;
using C = ModelFormControl;

constexpr ModelFormControl kControls[] = {
    {ModelsFrame, C::Frame, "  Model Setup"},
    {ModelsInner, C::Frame, ""},
    {AppsFrame, C::Frame, "  Applications"},
    {AppsInner, C::Frame, ""},
    {ModelsLabel, C::Label, "Task-Time Models:"},
    {TaskTimeCtl::ModelList, C::List, ""},
    {SelectedLabel, C::Label, "Selected Model:"},
    {ModelCombo, C::Combo, ""},
    {SpecifyModel, C::Button, "Specify a Model ..."},
    {ViewDeleteModels, C::Button, "View/Delete Models ..."},
    {Characteristics, C::Button, "Characteristics ..."},
    {SimRepresentation, C::Button, "Simulation Representation ..."},
};

// The values are matched by position, so their order must follow the fields of ModelFormSpec. The
// control table has static storage and so outlives the returned spec.
ModelFormSpec Spec() {
    return {"CActivityForm",
            "Task-Time Models - ",
            kTaskTimeControls,
            kControls,
            TaskTimeCtl::ModelList,
            ModelCombo,
            SpecifyModel,
            ViewDeleteModels,
            Characteristics,
            &TaskTimePageHelp,
            true};
}

} // namespace

CActivityForm::CActivityForm() : CModelElementForm(Spec()) {}

// Null when the form has no document or one of another class.
CActivityDoc* CActivityForm::Doc() const {
    return qobject_cast<CActivityDoc*>(GetDocument());
}

} // namespace kv
