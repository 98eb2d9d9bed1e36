#pragma once
// "Set Individual Parameters for Specified Model": for the family chosen in a
// choice dialog, each parameter is either a known value entered through a
// value grid (its button opens the value-entry dialog with the parameter's
// bounds) or estimated from the data.  OK checks the entries, fits the model
// on the runner behind a progress window with Cancel (a cancelled fit is
// told and changes nothing) and refuses a fit that fails or repeats a model
// of the element; the dialog ends with IDOK only with a fitted model.
//
// The rules (bounds, defaults, checks, statuses) are Qt-free
// (fitting/ModelEntryRules.h); this window only shows them.

#include <QString>

#include "core/Model.h"
#include "platform/ui/DialogKit.h"

class QGroupBox;
class QRadioButton;

namespace kv {

class CDataFullDoc;
class CDataFullElement;
class GridCtrl;

class CModelParametersDlg : public CDialog {
    Q_OBJECT
public:
    enum : int {
        IDD = 314,
        IDC_GROUP1 = 176,     // group boxes 176..179, one per parameter
        IDC_GRID1 = 1294,     // value grids 1294..1297
        IDC_KNOWN1 = 1472,    // "Enter a known value:" 1472, 1474, 1476, 1478
        IDC_ESTIMATE1 = 1473, // "Estimate value from data" 1473, 1475, 1477, 1479
        IDC_ORDER = 1290,     // the hypergeometric order texts 1290..1293
        IDC_ORDER_POPULATION = 1291,
        IDC_ORDER_SUCCESS = 1292,
        IDC_ORDER_SAMPLE = 1293,
    };
    static constexpr int GroupId(int i) { return IDC_GROUP1 + i; }
    static constexpr int GridId(int i) { return IDC_GRID1 + i; }
    static constexpr int KnownId(int i) { return IDC_KNOWN1 + 2 * i; }
    static constexpr int EstimateId(int i) { return IDC_ESTIMATE1 + 2 * i; }
    // The value grid: row 2 holds the value (a real in columns 2 to 4, a whole
    // number in column 2) and the button cell in column 1.
    static constexpr int kValueRow = 2;
    static constexpr int kButtonCol = 1;
    // A parameter's source: the radio button checked in its group.
    static constexpr int kKnownValue = 0;
    static constexpr int kEstimated = 1;

    explicit CModelParametersDlg(QWidget* parent = nullptr);

    // Set by the caller.
    CDataFullDoc* m_pDoc = nullptr;
    CDataFullElement* m_pElement = nullptr; // the document's element when not set
    uCModel* m_pModel = nullptr;            // created with CreateModel; fitted by OK
    QString m_strFamily;                    // the list entry chosen

    int m_nParams = 0;
    ParameterDescriptor m_params[kMaxParameters];
    int m_intValues[kMaxParameters] = {};
    double m_values[kMaxParameters] = {};
    int m_bGiven[kMaxParameters] = {};
    // Where each parameter's value comes from: kKnownValue, kEstimated, or -1
    // for a parameter the family does not have.
    int m_nSource[kMaxParameters] = {-1, -1, -1, -1};

    void OnEstimateParameter(int i);
    void OnKnownParameter(int i);
    // The button of parameter i's grid: enter its value.
    void OnParameterGridButton(int i);

    GridCtrl* Grid(int i) const;
    bool IsKnown(int i) const;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;
    void SetupParameter(int i);

private:
    CDataFullElement* Element() const;
    bool IsHypergeometric() const;
    void ShowGrid(int i, bool on);
    double SampleMin() const;
    double SampleMax() const;
};

} // namespace kv
