#include "app/ui/MainFrame.h"

#include <QLabel>
#include <QMdiArea>
#include <QStatusBar>

namespace kv {

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Kestrovan"));
    m_pMdiArea = new QMdiArea(this);
    m_pMdiArea->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(m_pMdiArea);
    m_pStatusPane = new QLabel(this);
    m_pStatusPane->setObjectName(QStringLiteral("statusPane"));
    statusBar()->addWidget(m_pStatusPane, 1);
    resize(1200, 800);
}

} // namespace kv
