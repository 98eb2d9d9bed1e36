#pragma once
// The dialog kit: everything a dialog of the program is written with.
//
//   CDialog        (Dialog.h)        modal and modeless runs, IDOK / IDCANCEL, command routing of buttons
//   CDataExchange  (DataExchange.h)  members <-> controls, with the range and length messages
//   DialogIds.h, HelpTopic.h         the shared button ids and the help topics by name
//   CDialogBuilder (DialogBuilder.h) makes the controls and names them by their ids;
//                                    CModelListBox and CTabPages, the shared composites
//   COptionsDlg    (ResultWindow.h)  an options dialog that owns the result windows it opens
//   CResultWindow  (ResultWindow.h)  the base of the table and chart windows
//   CElementOptionsDlg (output/ui/ElementOptionsDlg.h)  the options dialog of an element:
//                                    its element and document, OpenTable / OpenChart(ResultSpec, builder)
//   ResultSpec     (platform/ResultSpec.h)  template, layout, help topic and owner code of a result window
//
// ---------------------------------------------------------------------------
// How an options dialog is written: five controls, checks, a table and a chart.
// (tests/output/ui/tst_optionsguide.cpp builds and runs this very dialog.)
//
// 1. The class, with the enum of its control ids beside it.  Members hold the
//    values; the controls are only their view.
//
//     class CPercentileOptionsDlg : public CElementOptionsDlg {
//         Q_OBJECT
//     public:
//         enum : int {
//             IDD = 520,
//             IDC_TITLE = 1034,    // edit: the table's title, at most 40 characters
//             IDC_COUNT = 1200,    // edit: number of percentiles, 1 to 99
//             IDC_LEVEL = 1201,    // edit: confidence level in percent, above 0 and below 100
//             IDC_PROPS = 1210,    // radio group: proportions (0), percentages (1)
//             IDC_PERCENTS = 1211,
//             IDC_SORTED = 1220,   // check box
//             IDC_PLOT = 1819,     // button: the percentiles as a chart
//         };                       // Apply and Done keep their shared ids (DialogIds.h)
//         explicit CPercentileOptionsDlg(QWidget* parent = nullptr);
//
//         QString m_strTitle = QStringLiteral("Percentiles");
//         int m_nCount = 9;
//         double m_dLevel = 90.0;
//         int m_nUnits = 0;
//         int m_bSorted = 1;
//
//         void OnApply();   // a table (the newest is m_pTable; older ones stay open)
//         void OnPlot();    // a chart (m_pChart)
//
//     protected:
//         void DoDataExchange(CDataExchange& dx) override;
//     };
//
// 2. The constructor builds the controls from the top; group boxes, rows and
//    tab pages nest with Begin... / End(); the buttons stand on the right.
//    Buttons route their id as a command: OK, Cancel and Help are handled by
//    CDialog, the others with OnCommandId.
//
//     CPercentileOptionsDlg::CPercentileOptionsDlg(QWidget* parent) : CElementOptionsDlg(parent, IDD) {
//         setWindowTitle(QStringLiteral("Percentile Options"));
//         SetHelpTopic(3301);              // the program names its topics: HelpTopic.h
//         CDialogBuilder b(this);
//         b.Edit(IDC_TITLE, QStringLiteral("Title:"));
//         b.Edit(IDC_COUNT, QStringLiteral("Number of percentiles:"));
//         b.Edit(IDC_LEVEL, QStringLiteral("Confidence level (%):"));
//         b.BeginGroup(0, QStringLiteral("Units"));
//         b.Radio(IDC_PROPS, QStringLiteral("Proportions"));
//         b.Radio(IDC_PERCENTS, QStringLiteral("Percentages"));
//         b.End();
//         b.Check(IDC_SORTED, QStringLiteral("Sorted"));
//         b.Buttons({{IDC_APPLY, QStringLiteral("Apply")}, {IDC_PLOT, QStringLiteral("Plot")}, IDOK,
//         IDCANCEL,
//                    IDHELP});
//         OnCommandId(IDC_APPLY, [this] { OnApply(); });
//         OnCommandId(IDC_PLOT, [this] { OnPlot(); });
//     }
//
// 3. One exchange function serves both directions.  CDialog::OnInitDialog
//    runs it towards the controls (a dialog that overrides OnInitDialog calls
//    the base first, then adjusts what depends on the values); OK runs it back
//    and ends the dialog with IDOK only when every value passed.  A refused
//    value shows its message through the UI service and keeps the dialog open
//    with the focus on its control.  A check of the dialog's own comes after
//    the values it reads, and ends with dx.Fail(id).
//
//     void CPercentileOptionsDlg::DoDataExchange(CDataExchange& dx) {
//         dx.Text(IDC_TITLE, m_strTitle, 40);
//         dx.Int(IDC_COUNT, m_nCount, 1, 99);
//         dx.Real(IDC_LEVEL, m_dLevel, 0.0, 100.0, 2, 1, 1);  // both bounds strict
//         dx.Radio(IDC_PROPS, m_nUnits);
//         dx.Check(IDC_SORTED, m_bSorted);
//         if (dx.m_bSaveAndValidate && m_bSorted && m_nCount < 2) {
//             MessageBoxText(this, QStringLiteral("Sorting needs at least two percentiles."));
//             dx.Fail(IDC_COUNT);
//         }
//     }
//
// 4. Apply takes the values and opens a result window with one call: the
//    ResultSpec names the window (template, layout descriptor, help topic,
//    owner code), the builder makes its whole content without Qt from the
//    window's preference texts (tests and the batch mode call the same
//    builder), and the window only shows it.  A chart is opened the same way
//    from a ChartData builder (output/ChartBuild.h has the steps every chart
//    takes: colours, titles, legends, axes).  The dialog keeps every window
//    it opened and closes them all when it closes (OK, Cancel, Escape, a
//    window whose Done ends its owner); nothing here deletes a window.
//
//     // engine side, no Qt:
//     ReportTable BuildPercentileTable(const std::string& title, int count, double level, int units,
//                                      const ReportTexts& texts);
//     ChartData BuildPercentileChart(int count, int units, const ChartTexts& texts);
//
//     constexpr ResultSpec kPercentileTable{341, StringId{}, 3301, OwnerCode::None};  // "Percentile Table"
//     constexpr ResultSpec kPercentileChart{382, StringId{}, 3301, OwnerCode::None};  // "Scatter Plot"
//
//     void CPercentileOptionsDlg::OnApply() {
//         if (!UpdateData(true)) return;
//         OpenTable(kPercentileTable, [&](const ReportTexts& texts) {
//             return BuildPercentileTable(StdStr(m_strTitle), m_nCount, m_dLevel, m_nUnits, texts);
//         });
//     }
//     void CPercentileOptionsDlg::OnPlot() {
//         if (!UpdateData(true)) return;
//         OpenChart(kPercentileChart, [&](const ChartTexts& texts) {
//             return BuildPercentileChart(m_nCount, m_nUnits, texts);
//         });
//     }
//
// 5. The caller runs it and compares with IDOK; every modal run goes through
//    the UI service, so a test scripts it without a modal loop:
//
//     CPercentileOptionsDlg dlg(this);
//     if (dlg.DoModal() != IDOK) return;
//
//     ScriptedUiServices ui;
//     ui.QueueModal([&](QDialog*) {
//         dlg.GetDlgItem<QLineEdit>(CPercentileOptionsDlg::IDC_COUNT)->setText(QStringLiteral("4"));
//         dlg.SendDlgCommand(IDC_APPLY);   // read dlg.m_pTable->Table() here
//         dlg.SendDlgCommand(CPercentileOptionsDlg::IDC_PLOT);    // and dlg.m_pChart->Data() here
//         dlg.SendDlgCommand(IDOK);
//         return dlg.result();
//     });
//     QCOMPARE(dlg.DoModal(), IDOK);
//
//    Cancel, Escape, the close box and a run nobody answers all give IDCANCEL.
// ---------------------------------------------------------------------------

#include "platform/HelpTopic.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogBuilder.h"
#include "platform/ui/DialogIds.h"
#include "platform/ui/ResultWindow.h"
