#pragma once
#include <QApplication>
#include <memory>

namespace kv {

class CMainFrame;

// The application object: owns the main frame and the settings that span
// the whole session.
class CKvanApp : public QApplication {
    Q_OBJECT
public:
    CKvanApp(int& argc, char** argv);
    ~CKvanApp() override;

    // Creates and shows the main frame; returns false when start-up failed.
    bool InitInstance();

    CMainFrame* MainFrame() const { return m_pMainFrame.get(); }

    static CKvanApp* Instance();

private:
    std::unique_ptr<CMainFrame> m_pMainFrame;
};

} // namespace kv
