#include "app/ProjectElement.h"

#include "app/TaskMachineRecords.h"

#include <algorithm>
#include <cmath>

#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "platform/Archive.h"
#include "platform/StringTable.h"

namespace kv {

const char* const kDataFullElementKey = "Kestrovan_DataFull_Element";
const char* const kActivityElementKey = "Kestrovan_Activity_Element_4.50";
const char* const kMachineElementKey = "Kestrovan_Machine_Element";

namespace {

// The largest count a signed 16-bit field of the records carries.
constexpr int kMaxWordCount = 32767;

[[noreturn]] void Damaged(ArchiveError::Cause cause, const std::string& what) {
    throw ArchiveError(cause, what);
}

void CheckKey(Archive& ar, const char* key, const char* kind) {
    const std::string read = ar.ReadString();
    if (read != key)
        Damaged(ArchiveError::Cause::BadSchema, std::string(kind) + ": the element key does not match");
}

void WriteCountWord(Archive& ar, size_t n, const char* what) {
    if (n > static_cast<size_t>(kMaxWordCount))
        Damaged(ArchiveError::Cause::BadValue,
                std::string(what) + " " + std::to_string(n) + " does not fit its field");
    ar.WriteWord(static_cast<uint16_t>(n));
}

// A selection index: -1 (none) or a valid index among count entries.
int ReadSelection(Archive& ar, int count, const char* what) {
    const int v = ar.ReadShort();
    if (v < -1 || v >= count)
        Damaged(ArchiveError::Cause::BadIndex, std::string(what) + " " + std::to_string(v) +
                                                   " is not one of " + std::to_string(count) + " entries");
    return v;
}

double ReadFinite(Archive& ar, const char* what) {
    const double v = ar.ReadDouble();
    if (!std::isfinite(v)) Damaged(ArchiveError::Cause::BadValue, std::string(what) + " is not a number");
    return v;
}

void WriteModel(Archive& ar, uCModel& model) {
    ar.WriteWord(static_cast<uint16_t>(model.GetFamilyCode()));
    model.Serialize(ar);
}

// The records of a list read one after another by read(i); one read whole
// whose values its entry refuses (RecordRefused) is left out, with a line in
// leftOut naming it ("model 3: why"), and the others are kept.  kept[i] is
// the new index of record i, -1 for one left out.
template <class Record, class Read>
std::vector<Record> ReadRecords(size_t count, const Read& read, std::vector<std::string>& leftOut,
                                std::vector<int>& kept) {
    std::vector<Record> records;
    kept.assign(count, -1);
    for (size_t i = 0; i < count; ++i) {
        try {
            records.push_back(read(i));
            kept[i] = static_cast<int>(records.size()) - 1;
        } catch (const RecordRefused& x) {
            leftOut.push_back("model " + std::to_string(i + 1) + ": " + x.what());
        }
    }
    return records;
}

// A selection read against the records in the file, moved to the records
// kept: one that named a record left out falls back to the first (none
// without records).
int FollowSelection(int selected, const std::vector<int>& kept, size_t keptCount) {
    if (selected < 0) return selected;
    const int now = kept[static_cast<size_t>(selected)];
    if (now >= 0) return now;
    return keptCount > 0 ? 0 : -1;
}

} // namespace

// ---------------------------------------------------------------- base

CProjectElement::~CProjectElement() = default;

void CProjectElement::DeleteChildren() {
    ClearChildList();
    m_nChildCount = 0;
    m_bModified = 1;
}

void CProjectElement::CloseDocument() {
    if (ElementDocument* d = m_pDocument) {
        d->CloseElementDocument();
        m_pDocument = nullptr;
    }
}

void CProjectElement::StoreBase(Archive& ar) const {
    ar.WriteWord(static_cast<uint16_t>(m_nReserved & 0xFFFF));
    ar.WriteWord(static_cast<uint16_t>(m_nType & 0xFFFF));
    WriteCountWord(ar, static_cast<size_t>(m_nChildCount), "element: child count");
    ar.WriteString(m_strName);
    ar.WriteString(m_strComments);
}

CProjectElement::BaseRecord CProjectElement::LoadBase(Archive& ar, int expectedType) {
    BaseRecord b;
    b.reserved = ar.ReadShort();
    b.type = ar.ReadShort();
    if (b.type != expectedType)
        Damaged(ArchiveError::Cause::BadIndex, "element: type " + std::to_string(b.type) + " where " +
                                                   std::to_string(expectedType) + " was expected");
    b.childCount = ar.ReadShort();
    if (b.childCount < 0)
        Damaged(ArchiveError::Cause::BadIndex, "element: child count " + std::to_string(b.childCount));
    b.name = ar.ReadString();
    b.comments = ar.ReadString();
    return b;
}

void CProjectElement::CommitBase(const BaseRecord& b) {
    m_nReserved = b.reserved;
    m_nType = b.type;
    m_nChildCount = b.childCount;
    m_strName = b.name;
    m_strComments = b.comments;
    m_pDocument = nullptr;
    m_bModified = 0;
}

// ---------------------------------------------------------------- data analysis

CDataFullElement::CDataFullElement() {
    m_nType = ElementType::DataAnalysis;
}

CDataFullElement::~CDataFullElement() {
    CloseDocument();
    // The models may point at this element as their data provider: they go
    // before the data set.
    m_pExtraModel1.reset();
    m_pExtraModel2.reset();
    m_children.clear();
}

void CDataFullElement::AddModel(std::unique_ptr<uCModel> model) {
    model->SetNumber(static_cast<int>(m_children.size()) + 1);
    m_children.push_back(std::move(model));
    m_nChildCount = static_cast<int>(m_children.size());
}

void CDataFullElement::DeleteDataAndModels() {
    m_pExtraModel1.reset();
    m_pExtraModel2.reset();
    DeleteChildren();
    m_pSample.reset();
    m_nSelectedModel = -1;
    ClearComparisonList();
}

void CDataFullElement::ResetComparisonList() {
    m_comparisonList.clear();
    if (!m_children.empty()) m_comparisonList.push_back(0);
}

void CDataFullElement::StoreComparisonList(const std::vector<int>& selectedRows) {
    m_comparisonList = selectedRows;
}

std::vector<int> CDataFullElement::RestoreComparisonList() const {
    return std::vector<int>(m_comparisonList.rbegin(), m_comparisonList.rend());
}

CDataFullElement::ModelReferences CDataFullElement::HoldModelReferences() const {
    const int n = static_cast<int>(m_children.size());
    auto at = [&](int i) { return i >= 0 && i < n ? m_children[static_cast<size_t>(i)].get() : nullptr; };
    ModelReferences refs;
    refs.selected = at(m_nSelectedModel);
    for (int c : m_comparisonList)
        if (const uCModel* m = at(c)) refs.comparison.push_back(m);
    return refs;
}

void CDataFullElement::RestoreModelReferences(const ModelReferences& refs) {
    auto indexOf = [&](const uCModel* m) {
        for (size_t i = 0; i < m_children.size(); ++i)
            if (m_children[i].get() == m) return static_cast<int>(i);
        return -1;
    };
    std::vector<int> list;
    for (const uCModel* m : refs.comparison)
        if (const int i = indexOf(m); i >= 0) list.push_back(i);
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
    m_comparisonList = std::move(list);
    if (m_children.empty())
        m_nSelectedModel = -1;
    else if (refs.selected)
        m_nSelectedModel = std::max(indexOf(refs.selected), 0);
    else if (m_nSelectedModel >= static_cast<int>(m_children.size()))
        m_nSelectedModel = 0;
}

namespace {

// A data-analysis element's record as it is read, committed to the element
// only once all of it proved sound.
struct DataFullRecord {
    std::unique_ptr<uCSample> sample;
    std::vector<std::unique_ptr<uCModel>> models;
    // For each model of the file, its index among the models kept (-1 when left out).
    std::vector<int> kept;
    size_t modelsInFile = 0;
    int selected = -1;
    std::vector<int> comparisons;
    std::unique_ptr<uCModel> extras[2];
    std::vector<std::string> leftOut;
};

// The data set's presence word, then its record.  The word is the
// observation count cut to 16 bits, except that a data set whose count cuts
// to 0 (65,536 observations) still says that its record follows.
void StoreDataSet(Archive& ar, uCSample* sample) {
    const int n = sample ? sample->m_nCount : 0;
    uint16_t presence = static_cast<uint16_t>(n & 0xFFFF);
    if (n > 0 && presence == 0) presence = 1;
    ar.WriteWord(presence);
    if (presence) sample->Serialize(ar);
}

std::unique_ptr<uCSample> LoadDataSet(Archive& ar, float fileVersion) {
    if (ar.ReadWord() == 0) return nullptr;
    auto sample = std::make_unique<uCSample>();
    sample->m_fileVersion = fileVersion;
    sample->Serialize(ar);
    return sample;
}

// One model checked against the data set it was fitted or entered for, as
// the entry checks it: a refused one is told by RecordRefused to the caller,
// which leaves it out; a damaged record refuses the file, naming the element
// and the model.
std::unique_ptr<uCModel> LoadElementModel(Archive& ar, int code, const uCSample& data,
                                          const std::string& element, const std::string& which) {
    try {
        return LoadModel(ar, code, data);
    } catch (const RecordRefused&) {
        throw;
    } catch (const ArchiveError& x) {
        throw ArchiveError(x.cause(),
                           "data-analysis element \"" + element + "\", " + which + ": " + x.what());
    }
}

// The models, each with its family code first, numbered by their place
// among those kept; then the selected model, which follows its model.
void LoadModels(Archive& ar, int childCount, const uCSample& data, const std::string& element,
                DataFullRecord& r) {
    // Each model needs at least its family code.
    r.modelsInFile = ar.CheckCount(childCount, 0, kMaxWordCount, 2, "element: model count");
    r.models = ReadRecords<std::unique_ptr<uCModel>>(
        r.modelsInFile,
        [&](size_t i) {
            const int code = ar.ReadWord();
            return LoadElementModel(ar, code, data, element, "model " + std::to_string(i + 1));
        },
        r.leftOut, r.kept);
    for (size_t i = 0; i < r.models.size(); ++i)
        r.models[i]->SetNumber(static_cast<int>(i) + 1);
    r.selected =
        FollowSelection(ReadSelection(ar, static_cast<int>(r.modelsInFile), "element: selected model"),
                        r.kept, r.models.size());
}

// The comparison list: entries naming a model of the file, each following
// its model (one left out takes its entries with it).
void LoadComparisons(Archive& ar, DataFullRecord& r) {
    const int modelCount = static_cast<int>(r.modelsInFile);
    const size_t n = ar.CheckCount(ar.ReadWord(), 0, modelCount, 2, "element: comparison count");
    for (size_t k = 0; k < n; ++k) {
        const int c = ar.ReadWord();
        if (c >= modelCount)
            Damaged(ArchiveError::Cause::BadIndex, "element: comparison entry " + std::to_string(c) +
                                                       " is not one of " + std::to_string(modelCount) +
                                                       " models");
        if (const int now = r.kept[static_cast<size_t>(c)]; now >= 0) r.comparisons.push_back(now);
    }
}

// The two empirical models (a 0 word for an empty slot), each of the
// families its slot allows; a refused one leaves its slot empty.
void LoadEmpiricalModels(Archive& ar, const uCSample& data, const std::string& element, DataFullRecord& r) {
    const int allowed[2][2] = {{FamilyCode::EmpiricalDiscrete, FamilyCode::EmpiricalContinuous},
                               {FamilyCode::EmpiricalCondensed, FamilyCode::EmpiricalCondensed}};
    for (int k = 0; k < 2; ++k) {
        const int code = ar.ReadWord();
        if (code == 0) continue;
        const std::string which = "empirical model " + std::to_string(k + 1);
        if (code != allowed[k][0] && code != allowed[k][1])
            Damaged(ArchiveError::Cause::BadIndex, "element: extra model " + std::to_string(k + 1) +
                                                       " has family code " + std::to_string(code));
        try {
            r.extras[k] = LoadElementModel(ar, code, data, element, which);
        } catch (const RecordRefused& x) {
            r.leftOut.push_back(which + ": " + x.what());
        }
    }
}

} // namespace

void CDataFullElement::Serialize(Archive& ar) {
    if (ar.IsStoring())
        Store(ar);
    else
        Load(ar);
}

void CDataFullElement::Store(Archive& ar) {
    m_nChildCount = static_cast<int>(m_children.size());
    ar.WriteString(kDataFullElementKey);
    StoreBase(ar);
    StoreDataSet(ar, m_pSample.get());
    for (const auto& m : m_children)
        WriteModel(ar, *m);
    ar.WriteWord(static_cast<uint16_t>(m_nSelectedModel & 0xFFFF));
    WriteCountWord(ar, m_comparisonList.size(), "element: comparison count");
    for (int i : m_comparisonList)
        ar.WriteWord(static_cast<uint16_t>(i & 0xFFFF));
    for (uCModel* extra : {m_pExtraModel1.get(), m_pExtraModel2.get()}) {
        if (extra)
            WriteModel(ar, *extra);
        else
            ar.WriteWord(0);
    }
}

void CDataFullElement::Load(Archive& ar) {
    // Everything into the record first, committed once it proved sound.
    CheckKey(ar, kDataFullElementKey, "data-analysis element");
    const BaseRecord base = LoadBase(ar, ElementType::DataAnalysis);
    DataFullRecord r;
    r.sample = LoadDataSet(ar, m_fileVersion);
    const uCSample noData;
    const uCSample& data = r.sample ? *r.sample : noData;
    LoadModels(ar, base.childCount, data, base.name, r);
    LoadComparisons(ar, r);
    LoadEmpiricalModels(ar, data, base.name, r);

    // Commit: the old models go before the old data set they may point at.
    m_pExtraModel1.reset();
    m_pExtraModel2.reset();
    m_children.clear();
    CommitBase(base);
    m_pSample = std::move(r.sample);
    m_children = std::move(r.models);
    m_nChildCount = static_cast<int>(m_children.size());
    m_nSelectedModel = r.selected;
    m_comparisonList = std::move(r.comparisons);
    m_pExtraModel1 = std::move(r.extras[0]);
    m_pExtraModel2 = std::move(r.extras[1]);
    for (std::string& what : r.leftOut)
        ar.AddLeftOut(std::move(what));
}

// ---------------------------------------------------------------- task time

void CActivityDocModRec::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        ar.WriteWord(static_cast<uint16_t>(m_nType & 0xFFFF));
        for (double v : {m_minimum, m_mostLikely, m_percentileValue, m_percentileProb, m_scale, m_shape})
            ar.WriteDouble(v);
        return;
    }
    TaskTimeModelValues v;
    v.m_nType = ar.ReadShort();
    if (v.m_nType < 0 || v.m_nType > 2)
        Damaged(ArchiveError::Cause::BadIndex, "task-time model: type " + std::to_string(v.m_nType));
    v.m_minimum = ReadFinite(ar, "task-time model: minimum");
    v.m_mostLikely = ReadFinite(ar, "task-time model: most likely value");
    v.m_percentileValue = ReadFinite(ar, "task-time model: percentile value");
    v.m_percentileProb = ReadFinite(ar, "task-time model: percentile probability");
    v.m_scale = ReadFinite(ar, "task-time model: scale");
    v.m_shape = ReadFinite(ar, "task-time model: shape");
    // A record the assumptions dialog would not have kept is refused, read whole.
    if (const std::string why = TaskTimeRecordRefusal(v); !why.empty()) throw RecordRefused(why);
    static_cast<TaskTimeModelValues&>(*this) = v;
}

int CActivityDocModRec::SerializeOldFormat(Archive& ar, double* oldMaximum) {
    if (ar.IsStoring()) return 0;
    const int oldType = ar.ReadShort();
    const double minimum = ReadFinite(ar, "task-time model: minimum");
    const double maximum = ReadFinite(ar, "task-time model: maximum");
    const double mostLikely = ReadFinite(ar, "task-time model: most likely value");
    ar.ReadDouble(); // a value the older layout kept and nothing uses
    m_minimum = minimum;
    m_mostLikely = mostLikely;
    m_scale = 0.0;
    m_shape = 0.0;
    *oldMaximum = maximum;
    return oldType;
}

CActivityElement::CActivityElement() {
    m_nType = ElementType::TaskTime;
}

CActivityElement::~CActivityElement() {
    CloseDocument();
}

void CActivityElement::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        m_nChildCount = static_cast<int>(m_children.size());
        ar.WriteString(kActivityElementKey);
        StoreBase(ar);
        for (const auto& r : m_children)
            r->Serialize(ar);
        ar.WriteWord(static_cast<uint16_t>(m_nSelectedModel & 0xFFFF));
        return;
    }
    const bool current = ar.ReadString() == kActivityElementKey;
    const BaseRecord base = LoadBase(ar, ElementType::TaskTime);
    std::vector<std::unique_ptr<CActivityDocModRec>> records;
    std::vector<std::string> leftOut;
    int selected;
    if (current) {
        const size_t n =
            ar.CheckCount(base.childCount, 0, kMaxWordCount, 50, "task-time element: model count");
        std::vector<int> kept;
        records = ReadRecords<std::unique_ptr<CActivityDocModRec>>(
            n,
            [&](size_t) {
                auto r = std::make_unique<CActivityDocModRec>();
                r->Serialize(ar);
                return r;
            },
            leftOut, kept);
        // A selection outside the records is put back into range rather than
        // refusing the project: it only says which model the window shows.
        selected = std::clamp(static_cast<int>(ar.ReadShort()), -1, static_cast<int>(n) - 1);
        selected = FollowSelection(selected, kept, records.size());
    } else {
        // The older layout: triangular-like kinds are converted, the beta and
        // Johnson SB models dropped; the user is told once.
        std::string text = LoadString(396_sid);
        if (const size_t at = text.find("%1"); at != std::string::npos) text.replace(at, 2, base.name);
        ar.AddWarning(text);
        const size_t n =
            ar.CheckCount(base.childCount, 0, kMaxWordCount, 34, "task-time element: model count");
        for (size_t i = 0; i < n; ++i) {
            auto r = std::make_unique<CActivityDocModRec>();
            double maximum = 0.0;
            if (r->SerializeOldFormat(ar, &maximum) >= 2) continue;
            r->m_nType = 2;
            r->m_percentileValue = maximum;
            r->m_scale = maximum;
            r->m_percentileProb = 1.0;
            r->m_shape = 0.0;
            if (const std::string why = TaskTimeRecordRefusal(*r); !why.empty()) {
                leftOut.push_back("model " + std::to_string(i + 1) + ": " + why);
                continue;
            }
            records.push_back(std::move(r));
        }
        ar.ReadWord();
        selected = static_cast<int>(records.size()) - 1;
    }
    m_children.clear();
    CommitBase(base);
    m_children = std::move(records);
    m_nChildCount = static_cast<int>(m_children.size());
    m_nSelectedModel = selected;
    for (std::string& what : leftOut)
        ar.AddLeftOut(std::move(what));
}

// ---------------------------------------------------------------- machine breakdown

void CMachineDocModRec::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        for (int v : {m_bBlockingStarving, m_nTimeUnit, m_nTimeFrame, m_nInputKind})
            ar.WriteWord(static_cast<uint16_t>(v & 0xFFFF));
        for (double v : {m_efficiency, m_meanDowntime, m_meanDowns, m_meanParts, m_meanPartTime,
                         m_meanBusyTime, m_minBusyTime, m_minDowntime})
            ar.WriteDouble(v);
        return;
    }
    MachineModelValues v;
    v.m_bBlockingStarving = ar.ReadWord();
    v.m_nTimeUnit = ar.ReadWord();
    v.m_nTimeFrame = ar.ReadWord();
    v.m_nInputKind = ar.ReadWord();
    if (v.m_bBlockingStarving > 1 || v.m_nTimeUnit >= kTimeUnitCount || v.m_nTimeFrame >= kTimeFrameCount ||
        v.m_nInputKind > 2)
        Damaged(ArchiveError::Cause::BadIndex, "machine-breakdown model: a code outside its range");
    double* fields[] = {&v.m_efficiency,   &v.m_meanDowntime, &v.m_meanDowns,   &v.m_meanParts,
                        &v.m_meanPartTime, &v.m_meanBusyTime, &v.m_minBusyTime, &v.m_minDowntime};
    for (double* f : fields)
        *f = ReadFinite(ar, "machine-breakdown model: a value");
    // A record the assumptions dialog would not have kept is refused, read whole.
    if (const std::string why = MachineRecordRefusal(v); !why.empty()) throw RecordRefused(why);
    static_cast<MachineModelValues&>(*this) = v;
}

CMachineElement::CMachineElement() {
    m_nType = ElementType::Machine;
}

CMachineElement::~CMachineElement() {
    CloseDocument();
}

void CMachineElement::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        m_nChildCount = static_cast<int>(m_children.size());
        ar.WriteString(kMachineElementKey);
        StoreBase(ar);
        for (const auto& r : m_children)
            r->Serialize(ar);
        ar.WriteWord(static_cast<uint16_t>(m_nTimeUnit));
        ar.WriteWord(static_cast<uint16_t>(m_nTimeFrame));
        ar.WriteWord(static_cast<uint16_t>(m_nSelectedModel & 0xFFFF));
        return;
    }
    CheckKey(ar, kMachineElementKey, "machine-breakdown element");
    const BaseRecord base = LoadBase(ar, ElementType::Machine);
    const size_t n =
        ar.CheckCount(base.childCount, 0, kMaxWordCount, 72, "machine-breakdown element: model count");
    std::vector<std::string> leftOut;
    std::vector<int> kept;
    std::vector<std::unique_ptr<CMachineDocModRec>> records = ReadRecords<std::unique_ptr<CMachineDocModRec>>(
        n,
        [&](size_t) {
            auto r = std::make_unique<CMachineDocModRec>();
            r->Serialize(ar);
            return r;
        },
        leftOut, kept);
    const int unit = ar.ReadWord();
    const int frame = ar.ReadWord();
    if (unit >= kTimeUnitCount || frame >= kTimeFrameCount)
        Damaged(ArchiveError::Cause::BadIndex,
                "machine-breakdown element: time unit or frame outside its range");
    const int selected =
        FollowSelection(ReadSelection(ar, static_cast<int>(n), "machine-breakdown element: selected model"),
                        kept, records.size());
    m_children.clear();
    CommitBase(base);
    m_children = std::move(records);
    m_nChildCount = static_cast<int>(m_children.size());
    m_nTimeUnit = unit;
    m_nTimeFrame = frame;
    m_nSelectedModel = selected;
    for (std::string& what : leftOut)
        ar.AddLeftOut(std::move(what));
}

std::unique_ptr<CProjectElement> CreateElement(int type) {
    std::unique_ptr<CProjectElement> e;
    if (type == ElementType::DataAnalysis)
        e = std::make_unique<CDataFullElement>();
    else if (type == ElementType::TaskTime)
        e = std::make_unique<CActivityElement>();
    else
        e = std::make_unique<CMachineElement>();
    // The constructors set the type of their kind: an element whose type did
    // not name its class could not be read back from the file it is saved in.
    return e;
}

} // namespace kv
