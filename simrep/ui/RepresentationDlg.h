#pragma once
// What every "Simulation-Representation Options" dialog of an element with a
// list of models shares: the package choice with "Make Default"
// (simrep/ui/SoftwareCombo.h), the group "Model to Represent" with a
// drop-down list of the element's models, the element's selected model
// preselected, and Apply, Done and Help.  Each kind says what its list holds
// and what its Apply represents; the dialog keeps the representation of its
// latest Apply.

#include <memory>

#include <QString>

#include "output/ui/ElementOptionsDlg.h"
#include "platform/ui/DialogKit.h"
#include "simrep/ui/SoftwareCombo.h"

class QComboBox;
class QPushButton;

namespace kv {

class uCSimulation;

class CRepresentationDlg : public CResultOptionsDlg {
    Q_OBJECT
public:
    enum : int {
        IDC_SOFTWARE_GROUP = SoftwareCtl::Group,
        IDC_SOFTWARE = SoftwareCtl::List,
        IDC_MAKE_DEFAULT = SoftwareCtl::MakeDefault,
        IDC_MODEL_GROUP = 1145, // "Model to Represent"
        IDC_MODEL = 1141,       // one entry per model of the element
    };

    ~CRepresentationDlg() override;

    // The representation of the latest Apply that got as far as making one;
    // replaced by the next Apply, deleted with the dialog.
    std::unique_ptr<uCSimulation> m_pRepresentation;
    int m_nSoftwareRow = -1; // the package list's row
    int m_nModel = -1;       // the model list's row: the model's index

    // Builds and shows the representation; true when a table window opened.
    virtual bool OnApply() = 0;

    QComboBox* SoftwareList() const;
    QComboBox* ModelList() const;
    QPushButton* MakeDefaultButton() const;

protected:
    CRepresentationDlg(QWidget* parent, int templateId, int helpTopic);

    // The entries of the model list, and the one the element has selected (-1 none).
    virtual int EntryCount() const = 0;
    virtual QString EntryText(int index) const = 0;
    virtual int SelectedEntry() const = 0;

    // Fills both lists, preselects the stored default package and the
    // element's model, and shows them with "Make Default" off.
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
};

} // namespace kv
