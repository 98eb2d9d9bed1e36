#pragma once
// A document template: how one kind of document is opened.  It makes the
// document, the MDI frame and the view through factories, links them, puts the
// frame into the main frame's MDI area and gives the frames of its kind their
// menu set.  A plain template owns its menu set; a shared template uses a set
// the application owns and never deletes it.

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/MenuSet.h"

class QMdiArea;

namespace kv {

class CDocument;
class CMDIChildWnd;
class CView;

struct DocTemplateFactories {
    std::function<CDocument*()> makeDocument;
    std::function<CMDIChildWnd*()> makeFrame; // empty: a plain CMDIChildWnd
    std::function<CView*()> makeView;
    bool IsComplete() const { return makeDocument && makeView; }
};

class CDocTemplate : public QObject {
    Q_OBJECT
public:
    // The fields of the document string, which separates them by "\n".
    enum DocStringIndex {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName
    };

    // docString as the string table holds it; menu: the menu set of the
    // frames (may be nullptr).
    CDocTemplate(int id, const QString& docString, DocTemplateFactories factories, CMenuSet* menu);
    ~CDocTemplate() override;

    int Id() const { return m_nId; }
    QString GetDocString(DocStringIndex index) const;
    CMenuSet* MenuSet() const { return m_pMenuSet; }

    // The MDI area new frames go into (the main frame's).
    void SetMdiArea(QMdiArea* area) { m_pMdiArea = area; }

    // An empty path makes a new, untitled document; otherwise the file is
    // read.  Returns nullptr when making or reading the document failed (all
    // of it is then undone).
    CDocument* OpenDocumentFile(const QString& path, bool makeVisible = true);
    // A further frame and view on doc (nullptr when the view cannot be made).
    CMDIChildWnd* CreateNewFrame(CDocument* doc);

    const std::vector<CDocument*>& Documents() const { return m_documents; }
    int UntitledCount() const { return m_nUntitledCount; }

protected:
    void SetMenuSet(CMenuSet* menu) { m_pMenuSet = menu; }
    // The title of a new document: the document name and the untitled count.
    virtual void SetDefaultTitle(CDocument* doc);

private:
    friend class CDocument;
    void RemoveDocument(CDocument* doc);

    int m_nId;
    QStringList m_docStrings;
    DocTemplateFactories m_factories;
    CMenuSet* m_pMenuSet;
    QMdiArea* m_pMdiArea = nullptr;
    std::vector<CDocument*> m_documents;
    int m_nUntitledCount = 0;
};

// A template that owns its menu set.
class CMultiDocTemplate : public CDocTemplate {
    Q_OBJECT
public:
    CMultiDocTemplate(int id, const QString& docString, DocTemplateFactories factories, const MenuDesc& menu);
    CMultiDocTemplate(int id, const QString& docString, DocTemplateFactories factories);

private:
    std::unique_ptr<CMenuSet> m_ownMenu;
};

// A template whose frames show a menu set owned by someone else (the
// application's shared element menus); the set outlives the template.
class CSharedDocTemplate : public CDocTemplate {
    Q_OBJECT
public:
    CSharedDocTemplate(int id, const QString& docString, DocTemplateFactories factories, CMenuSet* sharedMenu)
        : CDocTemplate(id, docString, std::move(factories), sharedMenu) {}
};

} // namespace kv
