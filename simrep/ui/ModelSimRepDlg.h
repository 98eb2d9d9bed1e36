#pragma once
// "Simulation-Representation Options" of a data-analysis element: the user
// picks a simulation package and one of the element's fitted models; Apply
// writes that model in the package's syntax into a new table window, from
// which the user copies it into a simulation model.  The package choice
// (with "Make Default") is the one every representation dialog shares
// (simrep/ui/SoftwareCombo.h).

#include <memory>

#include "output/ui/ElementOptionsDlg.h"
#include "platform/HelpTopic.h"
#include "platform/ui/DialogKit.h"
#include "simrep/ui/SoftwareCombo.h"

class QComboBox;
class QPushButton;

namespace kv {

class uCSimulation;

class CModelSimRepOptionsDlg : public CElementOptionsDlg {
    Q_OBJECT
public:
    enum : int {
        IDD = 210,
        IDC_SOFTWARE_GROUP = SoftwareCtl::Group,
        IDC_SOFTWARE = SoftwareCtl::List,
        IDC_MAKE_DEFAULT = SoftwareCtl::MakeDefault,
        IDC_MODEL_GROUP = 1145,    // group "Model to Represent"
        IDC_MODEL = 1141,          // drop-down list of the element's models
    };
    static constexpr int kHelpTopic = HelpTopic::ModelSimRepOptions;

    explicit CModelSimRepOptionsDlg(QWidget* parent = nullptr);
    ~CModelSimRepOptionsDlg() override;

    // The representation of the last Apply that got as far as making one;
    // replaced by the next Apply, deleted with the dialog.
    std::unique_ptr<uCSimulation> m_pRepresentation;
    int m_nSoftwareRow = -1;      // the package list's row
    int m_nModel = -1;            // the model list's row: the model's index

    // Builds and shows the representation; true when a table window opened.
    bool OnApply();

    QComboBox* SoftwareList() const;
    QComboBox* ModelList() const;
    QPushButton* MakeDefaultButton() const;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    void FillModelList();
};

} // namespace kv
