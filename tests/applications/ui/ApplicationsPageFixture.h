#pragma once
// The frame the Qt tests of the Applications page share: a scripted UI
// service and an empty profile per test function, the project templates and
// the data-analysis dialogs registered, the application up; and a new
// project whose one data-analysis element holds an example file, shown on
// its Applications page in Advanced mode.

#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "app/DataAnalysisRules.h"
#include "app/ProjectElement.h"
#include "app/ui/App.h"
#include "app/ui/CommandIds.h"
#include "app/ui/DataFullDoc.h"
#include "app/ui/DataFullForm.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ProgramDialogs.h"
#include "app/ui/ProjectDoc.h"
#include "applications/ui/ApplicationDialogs.h"
#include "datatools/ui/DataToolDialogs.h"
#include "platform/ui/ScriptedUiServices.h"
#include "tests/support/UiTestKit.h"

namespace kv::uitest {

class ApplicationsPageFixture {
protected:
    std::unique_ptr<ScriptedUiServices> m_ui;
    QTemporaryDir m_dir;

    CKvanApp* app() { return CKvanApp::Instance(); }

    // For the test's init(): false when the application did not start.
    bool StartApplication() {
        m_ui = std::make_unique<ScriptedUiServices>();
        if (!UseEmptyProfile(m_dir)) return false;
        RegisterProjectTemplates(*app());
        RegisterDataToolDialogs(ActivityDialogs());
        RegisterApplicationDialogs(ActivityDialogs());
        return app()->InitInstance();
    }
    // For the test's cleanup().
    void StopApplication() {
        app()->ExitInstance();
        m_ui.reset();
    }

    // A new project with an element named name holding the example file
    // (under examples/), its window on the Applications page in Advanced
    // mode; null form when a step failed.
    CDataFullForm* OpenExample(const QString& name, const char* file, CDataFullElement** element) {
        *element = nullptr;
        if (!app()->MainFrame()->SendCommand(cmd::FileNew)) return nullptr;
        CDataFullElement* e = NewDataElement(*m_ui, name);
        auto* data = e ? dynamic_cast<CDataFullDoc*>(e->m_pDocument) : nullptr;
        auto* form = data ? qobject_cast<CDataFullForm*>(data->Views().front()) : nullptr;
        if (!form) return nullptr;
        if (!EnterDataFromFile(*m_ui, *data,
                               QStringLiteral(KV_SOURCE_DIR "/examples/") + QString::fromUtf8(file)))
            return nullptr;
        if (!form->OnCommand(cmd::ModeAdvanced)) return nullptr;
        form->ShowPage(DataPage::Applications);
        *element = e;
        return form;
    }
};

} // namespace kv::uitest
