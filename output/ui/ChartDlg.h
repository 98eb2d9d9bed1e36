#pragma once
// The modeless window of most plots: histograms, scatter and lag plots,
// frequency-comparison and error plots, distribution, survivor, density and
// mass functions, difference plots, P-P and Q-Q plots.
//
// An options dialog (the owner) opens it from a ResultSpec (help id, layout
// descriptor, owner code, template; output/ui/ElementOptionsDlg.h), lets a
// Qt-free builder make the whole chart from the window's texts (Texts(): the
// titles, legend templates, a unit choice and the chart colours of the
// preference set in use, falling back to the string-table defaults that
// follow the descriptor) and hands it to Show.  The builders' shared steps
// (colours, titles, legends, axes) are in output/ChartBuild.h.
//
// Everything the chart shows is a ChartData that tests read without drawing.
// Done (Dismiss) hides the window and lets go of its preference arrays; it
// never ends the owner.  The histogram plot's scroll bar steps the interval
// width: a click on an arrow leaves -1 or +1 in m_nScrollStep and asks the
// owner (IChartScrollOwner) to redraw.

#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "output/ChartBuild.h"
#include "output/ChartData.h"
#include "output/ChartPrintLayout.h"
#include "platform/Preferences.h"
#include "platform/ui/ResultWindow.h"

class QLabel;
class QPrinter;
class QScrollBar;

namespace kv {

class ChartCtrl;
class CChartDlg;
class Profile;

// The owner of a chart window with a scroll bar (the histogram options).
class IChartScrollOwner {
public:
    virtual ~IChartScrollOwner() = default;
    // Reads window->m_nScrollStep, sets it back to 0 and redraws the chart.
    virtual void OnChartScroll(CChartDlg* window) = 0;
};

class CChartDlg : public CResultWindow {
    Q_OBJECT
public:
    enum : int {
        IDC_CHART = 2716,
        IDC_SCROLL_LABEL = 2705,
        IDC_SCROLL = 2717, // the scroll bar has no id of its own; this one names it for tests
    };

    CChartDlg();
    ~CChartDlg() override;

    std::vector<std::string> m_preferenceStrings; // [0] = key prefix, [1..nS] = texts
    std::vector<int> m_unitKinds, m_unitValues;   // [0] = nU; absent when nU is 0
    ChartColors m_colors{};                       // the set's 18 colours
    ChartFlags m_formatFlags{};
    int m_nScrollStep = 0;

    // Reads the descriptor, the preference set and the colours of the profile
    // (Create does this with the application's profile).
    void OnInitDialog(const Profile& profile);

    ChartCtrl* Chart() const { return m_chart; }
    // What the window shows (read it; Show replaces it).
    const ChartData& Data() const;
    // Shows a chart built elsewhere (a builder, the batch mode).
    void Show(ChartData chart);
    // The texts, units and colours a builder reads.
    ChartTexts Texts() const;

    // ---- preferences (indices from 1; 0 gives the prefix; others give "" / 0)
    void GetPreferenceString(int index, std::string& out) const;
    std::string PreferenceString(int index) const;
    int GetPreferenceUnit(int index) const;

    // ---- the histogram plot's scroll bar: an arrow click steps by -1 or +1
    void OnHScroll(int action);
    QScrollBar* ScrollBar() const { return m_scroll; }

    // ---- copy and print: Copy and Print open the chart copy and print
    // dialogs (output/ui/ChartCopyDlg.h, ChartPrintDlg.h), which keep their
    // choices here for the next time.
    void OnCopy() override;
    void OnPrint() override;
    int m_nCopyFormat = 1; // 1 metafile, 0 bitmap
    int m_bCopyGray = 0;
    int m_bPrintGray = 0;
    ChartPageLayout m_printLayout; // inches; replaced when it does not fit the page
    QImage ChartImage(qreal pixelRatio = 1.0);
    QPrinter& Printer();

    static QString TemplateCaption(int templateId);

protected:
    bool OnInitDialog() override;
    QString CaptionOf(int templateId) const override { return TemplateCaption(templateId); }
    // A chart keeps its whole width where the screen holds it beside its
    // owner, the owner moving aside for it: narrowed, its legend and titles
    // take more lines and its plot less room.  Elsewhere a readable chart.
    QSize LeastSize(QSize outer) const override;
    void OnReleaseContent() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    std::optional<ChartData> m_pending; // what Show was given, until the exchange hands it to the chart
    ChartCtrl* m_chart = nullptr;
    QScrollBar* m_scroll = nullptr;
    QLabel* m_scrollLabel = nullptr;
    std::unique_ptr<QPrinter> m_printer;
};

} // namespace kv
