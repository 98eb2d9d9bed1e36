/*
 * Fits the machine-breakdown element into the shared model document and form classes. The form is
 * described by data: a control table and a spec naming the list, combo and button ids, both handed
 * to the base class. The document answers for model text and selection from its element, and
 * passes activities to the dialog registry.
 */
#include "taskmachine/ui/MachineDoc.h"

namespace kv {
namespace {

using namespace MachineCtl;
using C = ModelFormControl;

constexpr ModelFormControl kControls[] = {
    {ModelsFrame, C::Frame, "  Model Setup"},
    {ModelsInner, C::Frame, ""},
    {AppsFrame, C::Frame, "  Applications"},
    {AppsInner, C::Frame, ""},
    {ModelsLabel, C::Label, "Machine-Breakdown Models:"},
    {MachineCtl::ModelList, C::List, ""},
    {SelectedLabel, C::Label, "Selected Model:"},
    {ModelCombo, C::Combo, ""},
    {SpecifyModel, C::Button, "Specify a Model ..."},
    {ViewDeleteModels, C::Button, "View/Delete Models ..."},
    {TimeFrameReport, C::Button, "Time-Frame Report ..."},
    {Characteristics, C::Button, "Characteristics ..."},
    {SimRepresentation, C::Button, "Simulation Representation ..."},
};

ModelFormSpec Spec() {
    return {"CMachineForm",
            "Machine-Breakdown Models - ",
            kMachineControls,
            kControls,
            MachineCtl::ModelList,
            ModelCombo,
            SpecifyModel,
            ViewDeleteModels,
            TimeFrameReport,
            &MachinePageHelp,
            false};
}

} // namespace

CMachineDoc::CMachineDoc() : CModelElementDoc(kMachineCommands) {}

CMachineDoc::~CMachineDoc() {
    // Virtual calls made from here still reach this class; from the base destructor they no longer
    // would.
    DeleteContents();
}

std::string CMachineDoc::ModelText(int index) const {
    // Without an element the text is empty.
    return m_pElement ? ModelListText(*m_pElement, index) : std::string();
}

void CMachineDoc::SetSelectedModel(int index) {
    if (m_pElement) (void)SelectModelRecord(*m_pElement, index);
}

bool CMachineDoc::RunDialog(int activity) {
    return MachineDialogs().Run(activity, {m_pElement, this});
}

CMachineForm::CMachineForm() : CModelElementForm(Spec()) {}

CMachineDoc* CMachineForm::Doc() const {
    return qobject_cast<CMachineDoc*>(GetDocument());
}

} // namespace kv
