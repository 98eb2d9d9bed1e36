#include "output/ui/BoxPlotWindow.h"

#include "core/EngineContext.h"
#include "output/ui/BoxPlotCanvas.h"
#include "platform/ui/WindowPlacement.h"

namespace kv {

CBoxPlotWindow::CBoxPlotWindow(QWidget* parent, int dialogId, const QString& title, int helpTopic)
    : CDialog(parent, dialogId) {
    setWindowTitle(title);
    SetHelpTopic(helpTopic);
    CDialogBuilder b(this);
    m_canvas = b.Add(IDC_CHART, new BoxPlotCanvas, 1);
    // Narrowed down to this to stand beside its dialog, as a result window is.
    m_canvas->setMinimumSize(kLeastBeside);
    b.Buttons({IDHELP, {IDC_DONE, QStringLiteral("Done")}});
    // The templates' 486 x 358 dialog units.
    resize(850, 660);
    OnCommandId(IDC_DONE, [this] { EndDialog(IDOK); });
}

bool CBoxPlotWindow::OnInitDialog() {
    CDialog::OnInitDialog();
    // Beside the dialog whose data or models it shows, not over it.
    PlaceBesideParent(this);
    // The picture is built: the status text its opener set while it was
    // being made leaves the status bar while the window stays open.
    GetStatusTextSink().ClearStatusText();
    return true;
}

} // namespace kv
