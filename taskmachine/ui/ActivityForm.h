#pragma once
// The form of a task-time window: the shared two-page model-element form with
// the task-time controls, layout strings, title and help topics.

#include "taskmachine/ui/ModelElementWindow.h"

namespace kv {

class CActivityDoc;

class CActivityForm : public CModelElementForm {
    Q_OBJECT
public:
    CActivityForm();
    CActivityDoc* Doc() const;
};

} // namespace kv
