#pragma once
// The window of an element while the element kind's own window is not part
// of the program yet: it links the project's current element and its
// document both ways, shows the element's kind and name, follows a rename
// (view hint 100) and passes the project commands of its menu on to the
// project.  The element kinds' own documents and forms take its place.

#include <QLabel>

#include "app/ProjectElement.h"
#include "platform/ui/Document.h"

namespace kv {

// View hints of the element windows.
namespace ElementHint {
inline constexpr int ElementNameChanged = 100;
}

class CElementDoc : public CDocument, public ElementDocument {
    Q_OBJECT
public:
    CElementDoc();

    CProjectElement* m_pElement = nullptr;

    void CloseElementDocument() override { OnCloseDocument(); }
    // A new name shows in the window's title.
    void ElementChanged(ElementChange what) override;
    // The element no longer points at a document that goes.
    void DeleteContents() override;
};

class CElementForm : public CView {
    Q_OBJECT
public:
    CElementForm();

    // Links the document to the project's current element and sets the title.
    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, int hint, QObject* pHint) override;

    // "Data Analysis - ", "Task-Time Models - ", "Machine-Breakdown Models - ".
    static QString TitlePrefix(int type);

private:
    void SetTitle();
    QLabel* m_pText;
};

} // namespace kv
