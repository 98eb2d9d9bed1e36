#pragma once
// The project window: a grid with one row per element (name, a picture of its
// kind, comments) and the buttons New, Edit, Analyze, Delete and Help.  From
// here elements are created, renamed, deleted and opened in windows of their
// own; other parts of the program add elements through CreateElement.

#include <QPixmap>
#include <QPushButton>

#include <string>

#include "platform/ui/Document.h"

namespace kv {

class CMDIChildWnd;
class CProjectDoc;
class CProjectElement;
class GridCtrl;

// The picture of an element kind in the project window and the element dialog.
QPixmap ElementKindPicture(int type);

class CProjectForm : public CView {
    Q_OBJECT
public:
    enum : int {
        IDD = 113,
        IDC_GRID = 1023,
        IDC_NEW = 1028,
        IDC_EDIT = 1029,
        IDC_ANALYZE = 1030,
        IDC_DELETE = 1031,
        IDC_HELP = 1587,
    };
    CProjectForm();
    ~CProjectForm() override;

    CProjectDoc* m_pDoc = nullptr;

    void OnInitialUpdate() override;

    // A new element of the kind (1 data analysis, 2 task time, else machine
    // breakdown) appended to the project and shown as its last row; nullptr
    // (nothing added) when it cannot be made or the project is full.
    CProjectElement* CreateElement(int type, const std::string& name, const std::string& comments);
    // Whether adding more elements leaves a project that can still be saved;
    // when not, says so over parent (how many more fit) and gives false.
    // Commands that add elements ask before they do anything.
    bool RoomForElements(QWidget* parent, int adding) const;
    // Edits element row (1-based), or makes a new one for row 0.
    void EditElement(int row);
    void ShowElementRow(int row, bool newRow);
    // Opens the window of the grid's active row, or brings it to the front.
    void AnalyzeElement();
    // Selects the row of the element whose window shows doc: the window the
    // user now works in, so that the list names the element that Edit,
    // Analyze and Delete act on.  Nothing changes for a document of no
    // element.
    void SelectElementOf(const CDocument* doc);
    void OnDeleteElement();

    GridCtrl* Grid() const { return m_pGrid; }
    QPushButton* Button(int id) const;

    // The part of the window area beside this window's frame were it at
    // keep (the area's coordinates) that holds a window of least size
    // (frame included), so that the list and the buttons stay in view:
    // right of it, left, below or above, the largest of those that do.  A
    // null rectangle where none does.
    QRect RoomBesideProject(const QRect& keep, QSize least) const;

private:
    void EnableElementButtons(bool on);
    // Sizes the list's name and comment columns to their texts (a longer
    // text wraps) and the window to the list and the buttons: as wide as
    // they need, and no wider, where there is room (shrink: also narrower
    // than it stands now, as the window first opens).  Row (1-based), when
    // given, is the one row shown since: only its texts are measured, and
    // its columns only widen.
    void FitColumns(bool shrink = false, int row = 0);
    // Places w, a window just opened from here, clear of this window's buttons.
    void PlaceClearOfButtons(CMDIChildWnd* w) const;

    GridCtrl* m_pGrid = nullptr;
};

} // namespace kv
