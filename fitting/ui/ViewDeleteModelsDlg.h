#pragma once
// "View/Delete Models": shows the parameters of the element's models (all of
// them, or those selected in the list) in a "Fitted Models" window, or
// deletes them.  After a deletion the remaining models are ranked again,
// sorted and renumbered, and the list shows them in their new order; the
// element's selected model and comparison list keep naming the same models.
//
// CViewDeleteDlgBase is what every View/Delete dialog shares, whatever its
// list holds (the task-time and machine-breakdown ones derive from it too):
// the action radios (show, delete), the target radios (all models, those
// selected below), the multi-selection list that is on only while the target
// is the selection, the count of the selection beside it, and Done.  Each
// kind lays these controls out under the ids below, says what its list
// holds and acts on Apply.

#include <QPointer>
#include <QString>

#include <string>
#include <vector>

#include "output/ui/ElementOptionsDlg.h"
#include "platform/ui/DialogKit.h"

class QLineEdit;
class QListWidget;

namespace kv {

class CDataFullDoc;
class CDataFullElement;
class CTableDlg;

class CViewDeleteDlgBase : public CResultOptionsDlg {
    Q_OBJECT
public:
    enum : int {
        IDC_ACT_ALL = 1306,
        IDC_ACT_SELECTED = 1201,
        IDC_SHOW = 1320,
        IDC_DELETE = 1351,
        IDC_MODEL_LIST = 1309,
        IDC_COUNT = 1310,
    };

    std::vector<int> m_pIndices; // the positions the last Apply acted on, ascending
    int m_nIndices = 0;
    int m_bListEnabled = 0;      // 1 while the dialog acts on the models selected below
    int m_nSelected = -1;        // the selection count last shown; -1 right after filling
    int m_nModels = 0;           // entries when the list was filled
    int m_nActOn = 0;            // radio group: all models (0), the selected ones (1)
    int m_nAction = 0;           // radio group: show (0), delete (1)
    std::vector<int> m_selected; // the selected entries' numbers (list position + 1)
    QString m_strCount;          // the count shown beside the list

    // Fills the list afresh (nothing selected) and shows its count.
    void FillModelList();
    void OnSelChange();
    void OnActOnAll();
    void OnActOnSelected();
    void OnShow();
    void OnDelete();
    virtual void OnApply() = 0;
    void OnDone();

    CModelListBox* ModelList() const;
    QLineEdit* CountField() const;

protected:
    CViewDeleteDlgBase(QWidget* parent, int templateId);

    // Once the kind has built its controls: routes the radios, the list's
    // selection, Apply and Done.
    void RouteControls();
    // The list's entries, in order.
    virtual std::vector<QString> EntryTexts() const = 0;
    // The count beside the list: selected of total.
    virtual std::string CountText(int selected, int total) const = 0;
    // Apply's first step: takes the controls' values and the positions to
    // act on, of count entries (every one, or the selected ones); false
    // after 50131 when there are none.
    bool TakeIndices(int count);

    // Opens showing, acting on all entries, the list off.
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    void SetTarget(int selectedOnly);
    void EnableList(bool on);
};

class CViewDeleteModelsDlg : public CViewDeleteDlgBase {
    Q_OBJECT
public:
    enum : int { IDD = 218 };
    explicit CViewDeleteModelsDlg(QWidget* parent = nullptr);

    CDataFullElement* m_pElement = nullptr; // set by the dispatcher before the run
    CDataFullDoc* m_pDoc = nullptr;
    std::vector<double> m_scores; // of the ranking after a deletion
    int m_nMeasures = 0;

    void OnApply() override;

protected:
    bool OnInitDialog() override;
    std::vector<QString> EntryTexts() const override;
    std::string CountText(int selected, int total) const override;

private:
    CDataFullElement* Element() const;
};

} // namespace kv
