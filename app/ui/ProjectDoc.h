#pragma once
// The project document: the ordered list of elements, the current element
// (the one a newly opened element window shows), opening and saving the
// project file, and closing the project.  At most one project is open.
//
// The project is marked modified whenever its content changes (elements
// created, renamed, deleted; an element's data or models changed, which the
// element's own code reports through MarkModified or the element's modified
// flag), and closing, opening another project or quitting asks to save it.

#include <QString>

#include <array>
#include <memory>

#include "app/ProjectElement.h"
#include "app/ProjectFile.h"
#include "platform/ui/Document.h"
#include "platform/ui/MDIChildWnd.h"

namespace kv {

class CProjectDoc : public CDocument {
    Q_OBJECT
public:
    CProjectDoc();
    ~CProjectDoc() override;

    int m_nElementCount = 0;
    int m_nCurrent = -1;
    ElementList m_elements;

    // Element i, or nullptr outside the list.
    CProjectElement* Element(int i) const;
    // Appends; the new element becomes the current one.
    void AddElement(std::unique_ptr<CProjectElement> element);
    // Removes and deletes element index (closing its window).
    void RemoveElement(int index);

    // The content changed: the project asks to be saved before it closes.
    void MarkModified() { SetModifiedFlag(true); }
    // Modified itself, or an element reports a change of its own.
    bool IsProjectModified() const;

    // Precision and batch options back to their defaults, the path into the
    // recent-project list, then every window of the project closes.
    void CloseProject();
    // With unsaved changes, asks "Save changes to <title>?": Yes saves (false
    // when that failed or was cancelled), No goes on, Cancel gives false.
    bool SaveModified();
    // Save (to the current path, else as Save As); Save As asks for a path.
    bool DoFileSave();
    bool DoSaveAs();

    void DeleteContents() override;
    // Reads a project file (a project that the open command has already read
    // is taken over instead of reading the file again).  A file that does not
    // load is reported by ReportLoadFailure.
    bool OnOpenDocument(const QString& path) override;
    bool OnSaveDocument(const QString& path) override;

    // Tells why path did not load: message 399 for a foreign or missing file,
    // else the reason the reader gave (DescribeLoadFailure).
    static void ReportLoadFailure(const QString& path, const std::exception& failure);

private:
    void TakeElements(LoadedProject&& loaded, const QString& path);
    void ClearModified();
};

// The recent-project list: p comes first, without duplicates, at most four.
void RecordRecentProject(std::array<QString, 4>& list, const QString& path);

// The open command: asks for a file, reads it (a damaged or foreign file is
// reported and changes nothing), then closes the open project (asking to save
// it) and shows the one read.  Returns the new project or nullptr.
CProjectDoc* OpenProjectCommand();
// Opens path as the project (no file dialog); as OpenProjectCommand otherwise.
CProjectDoc* OpenProjectPath(const QString& path);

// The open project of the application, or nullptr.
CProjectDoc* ProjectDoc();
// For the code that changes an element's data set or models: the open
// project then asks to be saved before it closes.
void MarkProjectModified();

// The frame of the project window: closing it asks to save the project.
class CProjectFrame : public CMDIChildWnd {
    Q_OBJECT
public:
    explicit CProjectFrame(QWidget* parent = nullptr) : CMDIChildWnd(parent) {}

protected:
    void closeEvent(QCloseEvent* e) override;
};

} // namespace kv
