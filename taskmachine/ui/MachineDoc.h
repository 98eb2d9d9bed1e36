#pragma once
// The document and form of a machine-breakdown window: the shared
// model-element document and two-page form with the machine-breakdown command
// rows, controls, layout strings, title, help topics and dialogs
// (taskmachine/MachineRules.h).

#include "taskmachine/MachineRules.h"
#include "taskmachine/ui/ModelElementWindow.h"

namespace kv {

class CMachineDoc : public CModelElementDoc {
    Q_OBJECT
public:
    CMachineDoc();
    ~CMachineDoc() override;

    CMachineElement* m_pElement = nullptr; // not owned

    CProjectElement* Element() const override { return m_pElement; }
    void AttachElement(CProjectElement* e) override { m_pElement = dynamic_cast<CMachineElement*>(e); }
    int ModelCount() const override { return m_pElement ? kv::ModelCount(*m_pElement) : 0; }
    std::string ModelText(int index) const override;
    int SelectedModel() const override { return m_pElement ? m_pElement->m_nSelectedModel : -1; }
    void SetSelectedModel(int index) override;

protected:
    bool HasDialog(int activity) const override { return MachineDialogs().Has(activity); }
    bool RunDialog(int activity) override;
};

class CMachineForm : public CModelElementForm {
    Q_OBJECT
public:
    CMachineForm();
    CMachineDoc* Doc() const;
};

} // namespace kv
