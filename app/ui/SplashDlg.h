#pragma once
// The program's logo windows: the splash window shown at start-up (modeless,
// removed by the application on the first key or mouse press or after 2.5 s)
// and the About box (modal, command 57664).  Both show the same picture,
// texts and emblems.

#include "platform/ui/Dialog.h"

class QPixmap;

namespace kv {

class CSplashDlg : public CDialog {
    Q_OBJECT
public:
    explicit CSplashDlg(QWidget* parent = nullptr);

    // Modeless creation over parent; the OK button stays hidden.
    bool Create(QWidget* parent);
    // Shows the OK button from the next initialisation on (nothing asks for it).
    void ShowOkButton() { m_bShowOk = 1; }

    int m_bShowOk = 0;

protected:
    bool OnInitDialog() override;
};

class CAboutDlg : public CDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;
};

// The logo picture (bitmap 370), drawn for the given size.
QPixmap LogoPicture(const QSize& size);

} // namespace kv
