#pragma once
// The choice of one family to fit: CFitContinuousModelDlg offers the
// non-negative, bounded and unbounded continuous families in three lists (one
// in use at a time), CFitDiscreteModelDlg the discrete ones.  Apply asks for
// the parameters of the family chosen (CModelParametersDlg); a model fitted
// there joins the element's models, every model is ranked again, the new
// best one becomes the selected model, and a "Fitted Models" window shows the
// new model.  The dialog stays open for further fits until Done.

#include <QPointer>

#include <memory>
#include <vector>

#include "fitting/ModelEntryRules.h"
#include "output/ui/ElementOptionsDlg.h"
#include "platform/ui/DialogKit.h"

class QComboBox;

namespace kv {

class CDataFullDoc;
class CDataFullElement;
class CTableDlg;
class uCModel;

class CFitModelChoiceDlg : public CElementOptionsDlg {
    Q_OBJECT
public:
    int m_nList = 0;                   // the checked radio button: its list is the one in use
    std::vector<int> m_positions;      // the current entry of each list, in the order added
    std::unique_ptr<uCModel> m_pModel; // the model being fitted, until the element takes it
    std::vector<double> m_scores;      // of the last ranking
    int m_nMeasures = 0;

    // Fits the family chosen in the active list (see the class comment).
    void OnApply();
    void OnDone();

protected:
    CFitModelChoiceDlg(QWidget* parent, int templateId, int ownerCode, int helpTopic);
    void DoDataExchange(CDataExchange& dx) override;

    // A family list under a radio button (the button's text names the list).
    QComboBox* AddFamilyList(CDialogBuilder& b, int radioId, int listId, const QString& title,
                             FamilyList list);
    void AddNote(CDialogBuilder& b);
    // The element whose data set and models the dialog works on.
    CDataFullElement* Element() const;
    // Only the list in use (m_nList) takes input.
    void EnableActiveList();
    // The list under the radio button radioId comes into use.
    void ChooseList(int radioId);
    // Every list back at its first entry, the first one in use.
    void ResetChoice();

private:
    struct ListControls {
        int radioId;
        int listId;
        FamilyList list;
    };
    int m_nOwnerCode;
    std::vector<ListControls> m_lists;
};

// Dialog 214.
class CFitContinuousModelDlg : public CFitModelChoiceDlg {
    Q_OBJECT
public:
    enum : int {
        IDD = 214,
        IDC_BOUNDED = 1213,
        IDC_NONNEGATIVE = 1214,
        IDC_UNBOUNDED = 1215,
        IDC_BOUNDED_LIST = 1283,
        IDC_NONNEGATIVE_LIST = 1281,
        IDC_UNBOUNDED_LIST = 1285,
    };
    explicit CFitContinuousModelDlg(QWidget* parent = nullptr);

    // A radio button: its own list becomes the active one.
    void OnListRadio(int radioId);

protected:
    bool OnInitDialog() override;
};

// Dialog 468.
class CFitDiscreteModelDlg : public CFitModelChoiceDlg {
    Q_OBJECT
public:
    enum : int {
        IDD = 468,
        IDC_DISCRETE = 1280,
        IDC_DISCRETE_LIST = 1279,
    };
    explicit CFitDiscreteModelDlg(QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;
};

} // namespace kv
