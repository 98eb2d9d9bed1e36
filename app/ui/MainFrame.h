#pragma once
#include <QMainWindow>

class QMdiArea;
class QLabel;

namespace kv {

// The main window: an MDI area for the element windows and a status bar.
class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(QWidget* parent = nullptr);

    QMdiArea* MdiArea() const { return m_pMdiArea; }
    // The status bar's message pane.
    QLabel* StatusPane() const { return m_pStatusPane; }

private:
    QMdiArea* m_pMdiArea = nullptr;
    QLabel* m_pStatusPane = nullptr;
};

} // namespace kv
