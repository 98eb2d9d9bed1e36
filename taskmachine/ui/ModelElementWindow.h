#pragma once
// What the windows of the two model-list element kinds (task time, machine
// breakdown) share.  The document holds nothing of its own: it points at the
// project's element, takes the commands of the element's menu (close, the
// project commands, the two Options and the dialog commands, enabled by the
// kind's command rows), asks the form for a page and runs the element's
// dialogs through one dispatcher, RunActivity, which then tells the form what
// to refresh.  The form shows two pages behind a tab bar, Models (the model
// list and its buttons) and Applications (the current model's combo box and
// the buttons that use it), placed from the layout strings of the kind's
// control rows, with a Help button for the page shown.

#include <map>
#include <span>
#include <string>

#include "app/ProjectElement.h"
#include "app/ui/DataFullDoc.h"
#include "platform/ui/Document.h"
#include "taskmachine/TaskTimeRules.h"

class QPushButton;
class QStackedWidget;
class QTabBar;

namespace kv {

class CMDIChildWnd;
class CScaledLayout;

class CModelElementDoc : public CDocument, public ElementDocument {
    Q_OBJECT
public:
    explicit CModelElementDoc(std::span<const TaskTimeCommandRow> commands);

    CElementViewHint m_hint; // the page of hint 1
    CMDIChildWnd* m_pFrame = nullptr;
    int m_nActivity = -1;

    // Runs the dialog of the activity (a registered one) modally with the
    // element and this document, then sends the activity's hint, whatever
    // the dialog returned.  An activity without a dialog does nothing.
    void RunActivity(int activity);
    // A command of the menu: page request (hint 1), then the activity; the
    // window turns to the page once the dialog is closed.  The two Options
    // commands turn the page at once and bring the window forward.
    void OnElementCommand(int command);
    void ActivateElementFrame();
    bool HasModels() const { return ModelCount() > 0; }
    // Whether a command or button of the rows is offered now.
    bool RowEnabled(const TaskTimeCommandRow& row) const;
    std::span<const TaskTimeCommandRow> Commands() const { return m_commands; }

    // The element shown (null until the form attached it).
    virtual CProjectElement* Element() const = 0;
    // Attaches e when it is of this kind (or detaches with null).
    virtual void AttachElement(CProjectElement* e) = 0;
    virtual int ModelCount() const = 0;
    virtual std::string ModelText(int index) const = 0;
    virtual int SelectedModel() const = 0;
    virtual void SetSelectedModel(int index) = 0;

    void CloseElementDocument() override { OnCloseDocument(); }
    // A new name shows in the window's title.
    void ElementChanged(ElementChange what) override;
    // Detaches the element (it no longer points at this document).
    void DeleteContents() override;

protected:
    virtual bool HasDialog(int activity) const = 0;
    // Runs the registered dialog; false when there is none.
    virtual bool RunDialog(int activity) = 0;

private:
    std::span<const TaskTimeCommandRow> m_commands;
};

// One control of the form: how it is made and its text.
struct ModelFormControl {
    enum Kind { Frame, Label, List, Combo, Button };
    int id;
    Kind kind;
    const char* text;
};

// What differs between the kinds' forms.
struct ModelFormSpec {
    const char* objectName;
    const char* titlePrefix; // "Task-Time Models - "
    std::span<const TaskTimeControlRow> rows;
    std::span<const ModelFormControl> controls;
    int modelList, modelCombo;
    int specifyButton;    // focused on page Models
    int viewDeleteButton; // focused when the window opens
    int appsFocus;        // focused on page Applications
    int (*pageHelp)(int page);
    bool listMarksCurrent; // the model list marks the current model too
};

class CModelElementForm : public CView {
    Q_OBJECT
public:
    explicit CModelElementForm(const ModelFormSpec& spec);
    ~CModelElementForm() override;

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

    CModelElementDoc* ModelDoc() const;
    QWidget* Control(int id) const;
    template <typename T> T* ControlAs(int id) const { return qobject_cast<T*>(Control(id)); }
    QTabBar* Tabs() const { return m_pTabs; }
    QWidget* Page(int page) const { return m_pages[page == 0 ? 0 : 1]; }

private:
    void ApplyPage(int page);
    void ApplyEnabling();

    ModelFormSpec m_spec;
    std::map<int, QWidget*> m_controls;
    QTabBar* m_pTabs = nullptr;
    QStackedWidget* m_pStack = nullptr;
    QWidget* m_pages[2] = {nullptr, nullptr};
    CScaledLayout* m_layouts[2] = {nullptr, nullptr};
    QPushButton* m_pHelp = nullptr;
};

} // namespace kv
