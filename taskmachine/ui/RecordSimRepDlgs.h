#pragma once
// "Simulation-Representation Options" of the two model-record element kinds:
// the user picks a simulation package (the shared choice with "Make
// Default", simrep/ui/SoftwareCombo.h) and one of the element's records;
// Apply makes the element's selected record follow the choice, builds the
// distribution models of the record, and writes them in the package's syntax
// into a new "Simulation-Software Representation" window.
//
//  - CTaskTimeSimRepOptionsDlg (302): the record's Weibull, lognormal or
//    triangular model, numbered as the list shows it.
//  - CMachineSimRepOptionsDlg (308): the record's downtime and busy-time
//    gamma models, both numbered so; the table shows the busy-time block
//    first.
//
// Apply refuses without a package (50310) and without a record chosen
// (50131); a record whose models cannot be made gives 54130 and no table.
// The dialog owns the models and the representation of its latest Apply and
// frees them however it is closed.

#include <memory>
#include <string>

#include "app/ProjectElement.h"
#include "output/ui/ElementOptionsDlg.h"
#include "platform/ui/DialogKit.h"
#include "simrep/Representations.h"
#include "simrep/ui/SoftwareCombo.h"
#include "taskmachine/MachineRules.h"

class QComboBox;
class QPushButton;

namespace kv {

class CActivityDoc;
class CMachineDoc;
class RepTableOpener;
class uCModel;
class uCSimulation;

class CRecordSimRepDlg : public CResultOptionsDlg {
    Q_OBJECT
public:
    enum : int {
        IDC_SOFTWARE_GROUP = SoftwareCtl::Group,
        IDC_SOFTWARE = SoftwareCtl::List,
        IDC_MAKE_DEFAULT = SoftwareCtl::MakeDefault,
        IDC_MODEL_GROUP = 1145, // "Model to Represent"
        IDC_MODEL = 1141,       // one entry per record
    };

    // The representation of the latest Apply that got as far as making one.
    std::unique_ptr<uCSimulation> m_pRepresentation;
    int m_nSoftwareRow = -1; // the package list's row
    int m_nModel = -1;       // the record list's row: the record's index

    ~CRecordSimRepDlg() override;

    // Builds and shows the representation; true when a table window opened.
    bool OnApply();

    QComboBox* SoftwareList() const;
    QComboBox* ModelList() const;
    QPushButton* MakeDefaultButton() const;

    void done(int result) override;

protected:
    CRecordSimRepDlg(QWidget* parent, int templateId, int helpTopic, const RepWindowSpec& window);

    virtual int RecordCount() const = 0;
    virtual std::string RecordText(int index) const = 0;
    virtual int SelectedRecord() const = 0;
    virtual void SetSelectedRecord(int index) = 0;
    // Makes the record's models afresh (the previous ones freed); false when
    // they cannot be made.
    virtual bool MakeModels(int index) = 0;
    // Represents the models with the package through opener; the result code.
    virtual int Represent(int software, int index, RepTableOpener& opener) = 0;
    // Frees the models of the latest Apply.
    virtual void FreeModels() = 0;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    RepWindowSpec m_window;
};

class CTaskTimeSimRepOptionsDlg : public CRecordSimRepDlg {
    Q_OBJECT
public:
    enum : int { IDD = 302 };
    explicit CTaskTimeSimRepOptionsDlg(QWidget* parent = nullptr);
    ~CTaskTimeSimRepOptionsDlg() override;

    CActivityElement* m_pElement = nullptr; // set by the dispatcher before the run
    CActivityDoc* m_pDoc = nullptr;
    std::unique_ptr<uCModel> m_pModel; // made from the record by the latest Apply

protected:
    int RecordCount() const override;
    std::string RecordText(int index) const override;
    int SelectedRecord() const override;
    void SetSelectedRecord(int index) override;
    bool MakeModels(int index) override;
    int Represent(int software, int index, RepTableOpener& opener) override;
    void FreeModels() override;
};

class CMachineSimRepOptionsDlg : public CRecordSimRepDlg {
    Q_OBJECT
public:
    enum : int { IDD = 308 };
    explicit CMachineSimRepOptionsDlg(QWidget* parent = nullptr);
    ~CMachineSimRepOptionsDlg() override;

    CMachineElement* m_pElement = nullptr; // set by the dispatcher before the run
    CMachineDoc* m_pDoc = nullptr;
    BusyDownModels m_pair; // derived from the record by the latest Apply

protected:
    int RecordCount() const override;
    std::string RecordText(int index) const override;
    int SelectedRecord() const override;
    void SetSelectedRecord(int index) override;
    bool MakeModels(int index) override;
    int Represent(int software, int index, RepTableOpener& opener) override;
    void FreeModels() override;
};

} // namespace kv
