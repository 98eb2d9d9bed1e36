#pragma once
// The form of a task-time window: two pages behind a tab bar, Models (the
// element's models and the Specify and View/Delete buttons) and Applications
// (the current model's combo box and the Characteristics and Simulation
// Representation buttons), placed from the layout strings, with a Help button
// for the page shown.  Which controls a page has, where they stand and which
// need a model follows the rows of taskmachine/TaskTimeRules.h.

#include <map>

#include "platform/ui/Document.h"

class QPushButton;
class QStackedWidget;
class QTabBar;

namespace kv {

class CActivityDoc;
class CScaledLayout;

class CActivityForm : public CView {
    Q_OBJECT
public:
    CActivityForm();
    ~CActivityForm() override;

    int m_nPage = 0;
    int m_nPendingPage = -1;
    int m_bSwitching = 0;
    int m_bModelsExist = 0;

    void OnInitialUpdate() override;
    // Hint 1: the pending page; 2: rebuild the lists; 3: reselect the
    // current model; 100: the title from the element's name.
    void OnUpdate(CView* sender, int hint, QObject* pHint) override;

    // Switches to page unless it is shown; the pending page is dropped.
    void SwitchToPage(int page);
    // A page asked for by hint 1 is shown (when it is not already).
    void ApplyPendingPage();
    void RebuildLists();
    void ReselectModel();
    void SetTitle();
    void OnTabClick(int tab);
    void OnSelectModel(int index);
    void OnButton(int id);
    int ContextHelpTopic() const;

    CActivityDoc* Doc() const;
    QWidget* Control(int id) const;
    template <typename T> T* ControlAs(int id) const { return qobject_cast<T*>(Control(id)); }
    QTabBar* Tabs() const { return m_pTabs; }
    QWidget* Page(int page) const { return m_pages[page == 0 ? 0 : 1]; }

private:
    void ApplyPage(int page);
    void ApplyEnabling();

    std::map<int, QWidget*> m_controls;
    QTabBar* m_pTabs = nullptr;
    QStackedWidget* m_pStack = nullptr;
    QWidget* m_pages[2] = {nullptr, nullptr};
    CScaledLayout* m_layouts[2] = {nullptr, nullptr};
    QPushButton* m_pHelp = nullptr;
};

} // namespace kv
