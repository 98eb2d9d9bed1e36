#pragma once
// The document of a task-time window: the shared model-element document over
// the project's task-time element, with the task-time command rows and
// dialogs (taskmachine/TaskTimeRules.h).

#include "taskmachine/ui/ModelElementWindow.h"

namespace kv {

class CActivityDoc : public CModelElementDoc {
    Q_OBJECT
public:
    CActivityDoc();
    ~CActivityDoc() override;

    CActivityElement* m_pElement = nullptr; // not owned

    CProjectElement* Element() const override { return m_pElement; }
    void AttachElement(CProjectElement* e) override { m_pElement = dynamic_cast<CActivityElement*>(e); }
    int ModelCount() const override { return m_pElement ? kv::ModelCount(*m_pElement) : 0; }
    std::string ModelText(int index) const override;
    int SelectedModel() const override { return m_pElement ? m_pElement->m_nSelectedModel : -1; }
    void SetSelectedModel(int index) override;

protected:
    bool HasDialog(int activity) const override { return TaskTimeDialogs().Has(activity); }
    bool RunDialog(int activity) override;
};

} // namespace kv
