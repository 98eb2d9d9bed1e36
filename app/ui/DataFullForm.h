#pragma once
// The form of a data-analysis window: a tab bar of four pages (Data, Models,
// Comparisons, Applications) in front of the buttons of the analyses, the
// status text of the data set, the list of fitted models, two model
// selectors with the evaluation of the selected model, and help buttons.
// Which controls a page shows, where they stand and whether they are enabled
// follows the rules of app/DataAnalysisRules.h; a button whose dialog is not
// part of the program yet stays disabled.  The form also carries the Mode and
// Precision commands of the shared data-analysis menu.

#include <QPointer>

#include <initializer_list>
#include <map>

#include "app/DataAnalysisRules.h"
#include "platform/ui/Document.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabBar;

namespace kv {

class CDataFullDoc;

class CDataFullForm : public CView {
    Q_OBJECT
public:
    CDataFullForm();
    ~CDataFullForm() override;

    int m_bHasData = 0;
    int m_bHasModels = 0;
    int m_bContinuous = 0;
    int m_nPage = 0;
    int m_nRequestedPage = -1;
    int m_bPageBusy = 0;
    double m_scaleX = 1.0;
    double m_scaleY = 1.0;
    // Whether the form has finished its initial update (per form: closing
    // another window does not make this one ignore its tabs).
    int m_bFormReady = 0;

    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, int hint, QObject* pHint) override;

    void ShowPage(int page);
    void HidePage();
    void UpdateDataStatus();
    void UpdateModels();
    void UpdateEvaluation();
    void ShowSelection();
    void SetTitle(const QString& name);
    void OnTabClick(int tab);
    void OnSelectModel(int combo);
    // A page asked for by hint 1 is shown when the form gains the focus.
    void HonourPageRequest();
    // The help topic of the page shown, for the data kind and mode.
    int ContextHelpTopic() const;

    CDataFullDoc* Doc() const;
    QWidget* Control(int id) const;
    template <typename T> T* ControlAs(int id) const { return qobject_cast<T*>(Control(id)); }
    QTabBar* Tabs() const { return m_pTabs; }
    // The form's preferred size, its template's size on the screen.
    QSize sizeHint() const override;
    // The least width at which the tabs and every button and label of every
    // page, in either mode and for either data kind, read whole and the list
    // of models shows any model's row whole: the form's minimum width (a
    // narrower window scrolls it).
    int LeastWidth() const;

protected:
    void OnButton(int id);
    void OnMode(bool advanced);
    void OnPrecision(bool high);
    AnalysisState State() const;
    void ApplyPage(int page, bool placeControls);
    void PlaceControl(int id);
    void ShowControl(int id, bool enable);
    void HideControl(int id);
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    // The constructor's steps: the tab bar and its panel, the frames behind
    // the controls, each page's controls, the help buttons, the menu commands.
    void MakeTabs();
    void MakeFrames();
    void MakeDataPage();
    void MakeModelsPage();
    void MakeComparisonsPage();
    void MakeApplicationsPage();
    void MakeHelpButtons();
    void HandleMenuCommands();
    // The controls of a page, made hidden and disabled.
    void AddLabel(int id, const char* text);
    struct ButtonText {
        int id;
        const char* text;
    };
    // Buttons that run their analyses (OnButton).
    void AddButtons(std::initializer_list<ButtonText> buttons);
    void AddReadOnlyText(int id);
    // "Selected Model:" with its combo, the evaluation and the suggestion.
    struct ModelSelectorIds {
        int label, combo, evaluationLabel, suggestionLabel, evaluation, suggestion;
    };
    void AddModelSelector(const ModelSelectorIds& ids);
    void Add(int id, QWidget* w);
    void Relayout();
    void SetStatusTabStops();
    // The page's rectangles from the leftmost to the rightmost edge (layout units).
    static void PageSpan(int page, const AnalysisState& s, double* left, double* right);
    // Where the tab control, the panel of the pages, a bottom button (by its
    // template rectangle) and a control of a page stand in a form of the size given.
    QRect TabRect(QSize form) const;
    QRect PanelRect(QSize form) const;
    static QRect TemplateRect(QSize form, double left, double top, double width, double height);
    QRect PlacedRect(int id, int page, const AnalysisState& s, QSize form) const;
    // Whether the tabs, buttons and labels read whole at width.
    bool WholeAt(int width) const;

    std::map<int, QWidget*> m_controls;
    QTabBar* m_pTabs = nullptr;
    QWidget* m_pPanel = nullptr;
    QPushButton* m_pFeatureIndex = nullptr;
    QPushButton* m_pHelp = nullptr;
};

} // namespace kv
