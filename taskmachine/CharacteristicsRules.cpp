/*
 * Turns the records of task-time and machine elements into numbered models, with the ranges, flags
 * and labels their characteristics dialogs need. A task-time model is built anew at each call and
 * belongs to the caller. MachineCharModels derives a record's pair once, keeps it and lends out
 * pointers that end with it; it holds the element by reference, so the element must outlive it.
 */
#include "taskmachine/CharacteristicsRules.h"

#include <algorithm>
#include <cmath>

#include "app/ProjectElement.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "output/ReportTexts.h"
#include "platform/Sentinels.h"
#include "taskmachine/MachineRules.h"
#include "taskmachine/ModelViews.h"
#include "taskmachine/TaskTimeRules.h"

namespace kv {

// The view/delete count of the task-time dialog, with the blank it leaves
// off after "models ... selected".
std::string CharSelectionText(int selected, int total) {
    std::string text = TaskTimeSelectionText(selected, total);
    if (text.back() != ' ') text += ' ';
    return text;
}

CalculatorBounds RecordCalculatorBounds(const uCModel& model) {
    CalculatorBounds b = SupportCalculatorBounds(model);
    b.lowerOpen = 1;
    // An upper end of 1e99 or more counts as unbounded and is left open; an upper end of 480 is
    // closed, so 480 itself is in range.
    b.upperOpen = b.upper >= 1e99 ? 1 : 0;
    return b;
}

std::unique_ptr<uCModel> TaskTimeCharModel(const CActivityElement& e, int index) {
    const CActivityDocModRec* record = ModelRecord(e, index);
    if (!record) return nullptr;
    std::unique_ptr<uCModel> model = MakeModelFromRecord(*record);
    if (model) model->SetNumber(index + 1);
    return model;
}

std::vector<int> TaskTimeEndFlags(const CActivityElement& e) {
    std::vector<int> flags;
    for (int i = 0, n = ModelCount(e); i < n; ++i) {
        const std::unique_ptr<uCModel> m = TaskTimeCharModel(e, i);
        // A record without a model still gets an entry, so flag i stays matched with record i.
        flags.push_back(m ? RangeFlags(*m, false) : 0);
    }
    return flags;
}

RangeRadios MachineRangeRadios(bool downtime) {
    RangeRadios r;
    r.zeroEnabled = downtime;
    r.zeroChecked = downtime;
    r.hundredEnabled = false;
    r.hundredChecked = false;
    return r;
}

MachineCharModels::MachineCharModels(const CMachineElement& e)
    : m_element(e), m_count(ModelCount(e)), m_slots(size_t(2 * m_count)), m_derived(size_t(m_count), 0) {}

MachineCharModels::~MachineCharModels() = default;

const uCModel* MachineCharModels::Get(int index, bool downtime) {
    if (index < 0 || index >= m_count) return nullptr;
    const size_t i = size_t(index);
    if (!m_derived[i]) {
        // Set before the attempt, so a pair that could not be derived is not tried again and stays
        // null.
        m_derived[i] = 1;
        BusyDownModels pair = DeriveBusyDownModels(m_element, index);
        // An empty pair stays empty: nothing is computed from it.
        if (pair.Ok()) {
            pair.downtime->SetNumber(index + 1);
            pair.busyTime->SetNumber(index + 1);
            m_slots[i] = std::move(pair.downtime);
            // With 3 records, record 1 has its downtime model in slot 1 and its busy-time model in
            // slot 4.
            m_slots[size_t(m_count) + i] = std::move(pair.busyTime);
        }
    }
    return m_slots[downtime ? i : size_t(m_count) + i].get();
}

std::string MachineModelName(int index, bool downtime, const std::vector<std::string>& texts,
                             int downtimeText) {
    return std::to_string(index + 1) + " - " + ReportText(texts, downtime ? downtimeText : downtimeText + 1);
}

std::string MachineLegend(const CMachineElement& e, int index, bool downtime, const ChartTexts& texts,
                          int busyText) {
    // The busy-time text comes first here, the reverse of MachineModelName: with busyText 4,
    // downtimes take text 5.
    return ModelListText(e, index) + texts.Text(downtime ? busyText + 1 : busyText);
}

} // namespace kv
