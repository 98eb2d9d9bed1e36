#pragma once
// The elements of a project and their archive records.  A project is an
// ordered list of elements of three kinds: a data-analysis element (one data
// set, the models fitted to it, the selected model, the comparison list and
// two empirical models), a task-time element (expert task-duration models)
// and a machine-breakdown element (busy/down models).  Each element writes
// and reads its own record; the project file (app/ProjectFile.h) puts the
// records one after another.
//
// Loading never trusts the file: every count, index and code is checked
// before it sizes anything, a family code the model factory does not know
// refuses the record, and a damaged record throws ArchiveError while the
// element being read keeps its previous content.  A model record that reads
// whole but that its entry would refuse (RecordRefused) is left out instead,
// and named through the archive (Archive::LeftOut).

#include <memory>
#include <string>
#include <vector>

#include "families/Empirical.h"

namespace kv {

class Archive;
class uCModel;
class uCSample;

namespace ElementType {
inline constexpr int DataAnalysis = 1;
inline constexpr int TaskTime = 2;
inline constexpr int Machine = 3;
} // namespace ElementType

// The keys that open the element records.
extern const char* const kDataFullElementKey; // "Kestrovan_DataFull_Element"
extern const char* const kActivityElementKey; // "Kestrovan_Activity_Element_4.50"
extern const char* const kMachineElementKey;  // "Kestrovan_Machine_Element"

// The document of a window open on an element, as the element sees it: the
// element closes it when the element goes.  Closing must clear the element's
// m_pDocument (through SetDocument(nullptr) or directly).
// What an element action changed (app/ElementActions.h).
enum class ElementChange {
    DataSet,      // the data set (and what went with it)
    Models,       // the models, their order, the selection or the comparison list
    Selection,    // only the choice of models: the selected one, the comparison list
    DataSettings, // a setting kept with the data set (its histogram grid); the values stay
    Empirical,    // the empirical models kept with the data set (made, re-estimated or replaced)
    Name,         // the element's name or comments
};

class ElementDocument {
public:
    virtual ~ElementDocument() = default;
    virtual void CloseElementDocument() = 0;
    // An element action changed the element; the windows on it show the
    // change.  Called on the thread that made the change.
    virtual void ElementChanged(ElementChange) {}
};

class CProjectElement {
public:
    virtual ~CProjectElement();
    CProjectElement(const CProjectElement&) = delete;
    CProjectElement& operator=(const CProjectElement&) = delete;

    int m_bModified = 0; // set when the children are deleted; 0 after loading
    int m_nReserved = 0; // kept in the record, read by nothing
    std::string m_strName;
    std::string m_strComments;
    ElementDocument* m_pDocument = nullptr; // not owned
    int m_nType = 0;
    int m_nChildCount = 0; // always the size of the derived class's child list
    float m_fileVersion = 0.0f;

    // Deletes every child, count 0, marks the element modified.
    void DeleteChildren();
    // Closes the window open on the element, if any.
    void CloseDocument();

    virtual void Serialize(Archive& ar) = 0;

protected:
    CProjectElement() = default;
    // The base record: WORD reserved, WORD type, WORD child count, name,
    // comments.  Loading reads into the given fields (the caller commits them
    // once its whole record proved sound); the type must be expectedType and
    // the child count lie in 0..32767.
    struct BaseRecord {
        int reserved = 0, type = 0, childCount = 0;
        std::string name, comments;
    };
    void StoreBase(Archive& ar) const;
    static BaseRecord LoadBase(Archive& ar, int expectedType);
    void CommitBase(const BaseRecord& base);

    virtual void ClearChildList() = 0;
};

// ---------------------------------------------------------------- data analysis
class CDataFullElement : public CProjectElement, public EmpiricalDataProvider {
public:
    CDataFullElement();
    ~CDataFullElement() override;

    std::unique_ptr<uCSample> m_pSample;              // null while the element has no data
    std::vector<std::unique_ptr<uCModel>> m_children; // model number = position + 1
    int m_nSelectedModel = -1;
    std::vector<int> m_comparisonList;       // model indices chosen for comparisons
    std::unique_ptr<uCModel> m_pExtraModel1; // empirical distribution (501 or 502)
    std::unique_ptr<uCModel> m_pExtraModel2; // condensed empirical distribution (503)

    int ComparisonCount() const { return static_cast<int>(m_comparisonList.size()); }

    // Appends a model (numbered by its new position).
    void AddModel(std::unique_ptr<uCModel> model);
    // Data set, models, selection, comparison list and extra models go.
    void DeleteDataAndModels();
    // {0} when the element has a model, else empty.
    void ResetComparisonList();
    void ClearComparisonList() { m_comparisonList.clear(); }
    // The list from the selected rows of a model list box (ascending) and back.
    void StoreComparisonList(const std::vector<int>& selectedRows);
    // The rows to select, last entry first (as a list box is given them).
    std::vector<int> RestoreComparisonList() const;

    // The selected model and the comparison list by model object, so that a
    // reordering of the list (a re-sort by score) can put them back on the
    // same models: indices alone would then name other models.
    struct ModelReferences {
        const uCModel* selected = nullptr;
        std::vector<const uCModel*> comparison;
    };
    ModelReferences HoldModelReferences() const;
    // Each reference becomes its model's new index; a comparison entry whose
    // model is gone is dropped and the list is kept ascending, as a list box
    // gives it.  A selected model that is gone leaves 0 (-1 without models);
    // no selection stays none.
    void RestoreModelReferences(const ModelReferences& refs);

    // The element's data set for its empirical models.
    const uCSample* EmpiricalDataSet() const override { return m_pSample.get(); }

    void Serialize(Archive& ar) override;

protected:
    void ClearChildList() override { m_children.clear(); }

private:
    void Store(Archive& ar);
    void Load(Archive& ar);
};

// ---------------------------------------------------------------- task time
struct TaskTimeModelValues {
    int m_nType = 0; // 0 Weibull, 1 lognormal, 2 triangular
    double m_minimum = 0.0;
    double m_mostLikely = 0.0;
    double m_percentileValue = 0.0;
    double m_percentileProb = 0.0;
    double m_scale = 0.0;
    double m_shape = 0.0;
};

class CActivityDocModRec : public TaskTimeModelValues {
public:
    // 50 bytes: WORD type, six doubles.  Loading refuses (RecordRefused) a
    // record that TaskTimeRecordRefusal (app/TaskMachineRecords.h) refuses.
    void Serialize(Archive& ar);
    // The older 34-byte layout (WORD old type, minimum, maximum, most likely,
    // an unused value); storing writes nothing.  Sets scale and shape to 0.
    // Returns the old type.
    int SerializeOldFormat(Archive& ar, double* oldMaximum);
};

class CActivityElement : public CProjectElement {
public:
    CActivityElement();
    ~CActivityElement() override;

    std::vector<std::unique_ptr<CActivityDocModRec>> m_children;
    int m_nSelectedModel = -1;

    // Key, base record, the records, WORD selected.  A key other than the
    // current one is the older layout, converted while loading (beta and
    // Johnson SB models dropped, with a warning on the archive).
    void Serialize(Archive& ar) override;

protected:
    void ClearChildList() override { m_children.clear(); }
};

// ---------------------------------------------------------------- machine breakdown
struct MachineModelValues {
    int m_bBlockingStarving = 0;
    int m_nTimeUnit = 0;  // 0 days, 1 hours, 2 minutes, 3 seconds
    int m_nTimeFrame = 0; // 0 day, 1 8-hour shift, 2 hour, 3 minute, 4 second
    int m_nInputKind = 0; // 0 e and D, 1 e and N, 2 D and N
    double m_efficiency = 0.0;
    double m_meanDowntime = 0.0;
    double m_meanDowns = 0.0;
    double m_meanParts = 0.0;
    double m_meanPartTime = 0.0;
    double m_meanBusyTime = 0.0;
    double m_minBusyTime = 0.0;
    double m_minDowntime = 0.0;
};

inline constexpr int kTimeUnitCount = 4;
inline constexpr int kTimeFrameCount = 5;

class CMachineDocModRec : public MachineModelValues {
public:
    // 72 bytes: four WORDs, eight doubles.  Loading refuses (RecordRefused) a
    // record that MachineRecordRefusal (app/TaskMachineRecords.h) refuses.
    void Serialize(Archive& ar);
};

class CMachineElement : public CProjectElement {
public:
    CMachineElement();
    ~CMachineElement() override;

    std::vector<std::unique_ptr<CMachineDocModRec>> m_children;
    int m_nSelectedModel = -1;
    int m_nTimeUnit = 2;  // Minutes
    int m_nTimeFrame = 1; // 1 8-Hour Shift

    void Serialize(Archive& ar) override;

protected:
    void ClearChildList() override { m_children.clear(); }
};

// A new, empty element of the kind: data analysis (1), task time (2) or
// machine breakdown (any other value), with its type set.
std::unique_ptr<CProjectElement> CreateElement(int type);

} // namespace kv
