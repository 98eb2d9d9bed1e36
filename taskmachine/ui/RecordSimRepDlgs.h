#pragma once
// "Simulation-Representation Options" of the two model-record element kinds:
// the user picks a simulation package and one of the element's records (the
// controls every representation dialog shares, simrep/ui/RepresentationDlg.h);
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
#include "simrep/Representations.h"
#include "simrep/ui/RepresentationDlg.h"
#include "taskmachine/MachineRules.h"

namespace kv {

class CActivityDoc;
class CMachineDoc;
class RepTableOpener;
class uCModel;

class CRecordSimRepDlg : public CRepresentationDlg {
    Q_OBJECT
public:
    ~CRecordSimRepDlg() override;

    bool OnApply() override;

    void done(int result) override;

protected:
    CRecordSimRepDlg(QWidget* parent, int templateId, int helpTopic, const RepWindowSpec& window);

    // The record's list text.
    virtual std::string RecordText(int index) const = 0;
    virtual void SetSelectedRecord(int index) = 0;
    // Makes the record's models afresh (the previous ones freed); false when
    // they cannot be made.
    virtual bool MakeModels(int index) = 0;
    // Represents the models with the package through opener; the result code.
    virtual int Represent(int software, int index, RepTableOpener& opener) = 0;
    // Frees the models of the latest Apply.
    virtual void FreeModels() = 0;

    QString EntryText(int index) const override { return QStr(RecordText(index)); }
    bool OnInitDialog() override;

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
    int EntryCount() const override;
    std::string RecordText(int index) const override;
    int SelectedEntry() const override;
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
    int EntryCount() const override;
    std::string RecordText(int index) const override;
    int SelectedEntry() const override;
    void SetSelectedRecord(int index) override;
    bool MakeModels(int index) override;
    int Represent(int software, int index, RepTableOpener& opener) override;
    void FreeModels() override;
};

} // namespace kv
