#pragma once
// "Simulation-Representation Options" of a data-analysis element: the user
// picks a simulation package and one of the element's fitted models; Apply
// writes that model in the package's syntax into a new table window, from
// which the user copies it into a simulation model.  The controls and their
// exchange are those every representation dialog shares
// (simrep/ui/RepresentationDlg.h).

#include "platform/HelpTopic.h"
#include "simrep/ui/RepresentationDlg.h"

namespace kv {

class CDataFullDoc;
class CDataFullElement;

class CModelSimRepOptionsDlg : public CRepresentationDlg {
    Q_OBJECT
public:
    enum : int { IDD = 210 };
    static constexpr int kHelpTopic = HelpTopic::ModelSimRepOptions;

    explicit CModelSimRepOptionsDlg(QWidget* parent = nullptr);
    ~CModelSimRepOptionsDlg() override;

    CDataFullElement* m_pElement = nullptr; // set by the dispatcher before the run
    CDataFullDoc* m_pDoc = nullptr;

    bool OnApply() override;

protected:
    int EntryCount() const override;
    QString EntryText(int index) const override;
    int SelectedEntry() const override;
};

} // namespace kv
