#pragma once
// "View/Delete Models": shows the parameters of the element's models (all of
// them, or those selected in the list) in a "Fitted Models" window, or
// deletes them.  After a deletion the remaining models are ranked again,
// sorted and renumbered, and the list shows them in their new order; the
// element's selected model and comparison list keep naming the same models.

#include <QPointer>

#include <vector>

#include "output/ui/ElementOptionsDlg.h"
#include "platform/ui/DialogKit.h"

class QLineEdit;
class QListWidget;

namespace kv {

class CDataFullDoc;
class CDataFullElement;
class CTableDlg;

class CViewDeleteModelsDlg : public CElementOptionsDlg {
    Q_OBJECT
public:
    enum : int {
        IDD = 218,
        IDC_ACT_ALL = 1306,
        IDC_ACT_SELECTED = 1201,
        IDC_SHOW = 1320,
        IDC_DELETE = 1351,
        IDC_MODEL_LIST = 1309,
        IDC_COUNT = 1310,
    };
    explicit CViewDeleteModelsDlg(QWidget* parent = nullptr);

    std::vector<int> m_pIndices;  // the model positions the last Apply acted on
    int m_nIndices = 0;
    std::vector<double> m_scores; // of the ranking after a deletion
    int m_nMeasures = 0;
    int m_bListEnabled = 0; // 1 while the dialog acts on the models selected below
    int m_nSelected = -1;   // the selection count last shown; -1 right after filling
    int m_nModels = 0;
    int m_nActOn = 0;            // radio group: all models (0), the selected ones (1)
    int m_nAction = 0;           // radio group: show (0), delete (1)
    std::vector<int> m_selected; // the selected models' numbers (list position + 1)

    void FillModelList();
    void OnSelChange();
    void OnActOnAll();
    void OnActOnSelected();
    void OnShow();
    void OnDelete();
    void OnApply();
    void OnDone();

    CModelListBox* ModelList() const;
    QLineEdit* CountField() const;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    CDataFullElement* Element() const;
};

} // namespace kv
