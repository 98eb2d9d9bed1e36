#pragma once
// Documents and views.  A document holds data and a modified flag and tells
// its views to refresh through UpdateAllViews(sender, hint); a view is a
// widget inside an MDI frame that shows one document and reacts to the hints.
// A document closes (and deletes itself) when its last view goes; closing a
// document closes every frame that shows it.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <vector>

#include "platform/ui/CmdTarget.h"

namespace kv {

class CDocTemplate;
class CMDIChildWnd;
class CView;

class CDocument : public QObject, public CCmdTarget {
    Q_OBJECT
public:
    CDocument();
    ~CDocument() override;

    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool modified = true) { m_bModified = modified; }

    const QString& GetTitle() const { return m_strTitle; }
    // Also retitles the frames that show the document's title.
    void SetTitle(const QString& title);
    const QString& GetPathName() const { return m_strPathName; }
    void SetPathName(const QString& path) { m_strPathName = path; }

    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    const std::vector<CView*>& Views() const { return m_views; }
    void AddView(CView* view);
    // Removing the last view closes the document (which deletes it).
    void RemoveView(CView* view);

    // Calls OnUpdate(sender, hint, pHint) of every view but sender.
    void UpdateAllViews(CView* sender, int hint = 0, QObject* pHint = nullptr);

    // A new, empty document: DeleteContents and not modified.
    virtual bool OnNewDocument();
    // Reads path; the base knows no file format and refuses.
    virtual bool OnOpenDocument(const QString& path);
    virtual bool OnSaveDocument(const QString& path);
    // Empties the document's data (before reuse and before deletion).
    virtual void DeleteContents() {}
    // Closes every frame showing the document, then deletes it.
    virtual void OnCloseDocument();

signals:
    void titleChanged(const QString& title);

private:
    friend class CDocTemplate;
    CDocTemplate* m_pDocTemplate = nullptr;
    std::vector<CView*> m_views;
    QString m_strTitle;
    QString m_strPathName;
    bool m_bModified = false;
    bool m_bClosing = false;
};

// A view (the framework's form view too): the widget of an MDI frame.
class CView : public QWidget, public CCmdTarget {
    Q_OBJECT
public:
    explicit CView(QWidget* parent = nullptr);
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    // The MDI frame holding the view, if any.
    CMDIChildWnd* GetParentFrame() const;

    // Called once after the view is linked to its document and put into its
    // frame; the base calls OnUpdate(nullptr, 0, nullptr).
    virtual void OnInitialUpdate();
    // A document change; hint and pHint say what changed.
    virtual void OnUpdate(CView* sender, int hint, QObject* pHint);

private:
    friend class CDocument;
    CDocument* m_pDocument = nullptr;
};

} // namespace kv
