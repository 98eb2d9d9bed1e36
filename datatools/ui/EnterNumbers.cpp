/*
 * Runs the modal number entries and makes the number texts that rows show. The start value and
 * bounds go into the dialog's members, and the result is read back from its value member after
 * IDOK.
 */
#include "datatools/ui/EnterNumbers.h"

#include <string>

#include "output/ui/EnterValueDlg.h"
#include "platform/NumberText.h"

namespace kv {

bool EnterReal(QWidget* parent, const QString& label, double start, const EntryBounds& bounds,
               double* value) {
    CEnterValueDlg dlg(parent);
    std::string m, e, x;
    FormatRealParts(start, m, e, x);
    dlg.m_strLabel = label;
    dlg.m_strMantissa = QStr(m);
    dlg.m_strExpMark = QStr(e);
    dlg.m_strExponent = QStr(x);
    dlg.m_value = start;
    dlg.m_lower = bounds.lower;
    dlg.m_bLowerStrict = bounds.lowerStrict;
    dlg.m_upper = bounds.upper;
    dlg.m_bUpperStrict = bounds.upperStrict;
    // Any other ending leaves *value as it was, so the caller's number changes only with an
    // accepted entry.
    if (dlg.DoModal() != IDOK) return false;
    *value = dlg.m_value;
    return true;
}

bool EnterWhole(QWidget* parent, const QString& label, int start, int lower, int upper, int* value) {
    CEnterIntegerDlg dlg(parent);
    dlg.m_strLabel = label;
    dlg.m_strValue = WholeText(start);
    dlg.m_nValue = start;
    dlg.m_nLower = lower;
    dlg.m_nUpper = upper;
    dlg.m_bLowerStrict = 0;
    dlg.m_bUpperStrict = 0;
    if (dlg.DoModal() != IDOK) return false;
    *value = dlg.m_nValue;
    return true;
}

QString WholeText(int value) {
    std::string s;
    FormatInt(value, s);
    return QStr(s);
}

QString MantissaText(double value) {
    // The exponent text is dropped here, so a caller has to show the power of ten elsewhere.
    std::string m, e, x;
    FormatRealParts(value, m, e, x);
    return QStr(m);
}

} // namespace kv
