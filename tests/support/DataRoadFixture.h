#pragma once
// The frame the Qt tests share that walk a road from the data-analysis
// window: a scripted UI service and an empty profile per test function, the
// project templates and the data-tool, fitting and comparison dialogs
// registered, the application up; a new project whose one data-analysis
// element holds an example data set read through Enter Data; and automated
// fitting on it as a user runs it.

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <initializer_list>
#include <memory>

#include "app/DataAnalysisRules.h"
#include "app/ProjectElement.h"
#include "app/ui/App.h"
#include "app/ui/CommandIds.h"
#include "app/ui/DataFullDoc.h"
#include "app/ui/DataFullForm.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ProgramDialogs.h"
#include "core/Sample.h"
#include "datatools/ui/DataToolDialogs.h"
#include "fitting/ui/ComparisonDialogs.h"
#include "fitting/ui/FittingDialogs.h"
#include "platform/ui/ScriptedUiServices.h"
#include "tests/support/ExampleData.h"
#include "tests/support/UiTestKit.h"

namespace kv::uitest {

// What OpenExample made: the element, its document and its window; all null
// when a step failed.
struct ExampleElement {
    CDataFullElement* element = nullptr;
    CDataFullDoc* data = nullptr;
    CDataFullForm* form = nullptr;
};

class DataRoadFixture {
protected:
    std::unique_ptr<ScriptedUiServices> m_ui;
    QTemporaryDir m_dir; // holds the profile; a test may save its files here too

    static CKvanApp* app() { return CKvanApp::Instance(); }

    // For init(), or the start of a test function; `more` registers further
    // dialogs (the applications', say).  False when the application did not
    // start.
    bool StartApplication(std::initializer_list<void (*)(ActivityRegistry&)> more = {}) {
        m_ui.reset(); // a service made before hands the program's back first
        m_ui = std::make_unique<ScriptedUiServices>();
        if (!UseEmptyProfile(m_dir)) return false;
        RegisterProjectTemplates(*app());
        RegisterDataToolDialogs(ActivityDialogs());
        RegisterFittingDialogs(ActivityDialogs());
        RegisterComparisonDialogs(ActivityDialogs());
        for (auto registerDialogs : more)
            registerDialogs(ActivityDialogs());
        return app()->InitInstance();
    }
    // For cleanup(): the application closed and no dialog left registered.
    void StopApplication() {
        app()->ExitInstance();
        ActivityDialogs() = ActivityRegistry();
        m_ui.reset();
    }

    enum class Values { Real, Integer };
    // A new project with an element named `name` holding examples/<file>,
    // read through Enter Data; whole-number data are made real valued (the
    // dialog's question answered Yes), or kept integer valued with Integer (No).
    ExampleElement OpenExample(const QString& name, const char* file, Values values = Values::Real) {
        if (!app()->MainFrame()->SendCommand(cmd::FileNew)) return {};
        CDataFullElement* element = NewDataElement(*m_ui, name);
        auto* data = element ? dynamic_cast<CDataFullDoc*>(element->m_pDocument) : nullptr;
        auto* form =
            data && !data->Views().empty() ? qobject_cast<CDataFullForm*>(data->Views().front()) : nullptr;
        if (!form) return {};
        const QString path = QString::fromStdString(testdata::ExamplePath(file));
        // Whole numbers are asked about (No is the default): answered here.
        QFile text(path);
        const bool whole = text.open(QIODevice::ReadOnly) && !text.readAll().contains('.');
        if (whole) m_ui->QueueAnswer(values == Values::Integer ? MsgAnswer::No : MsgAnswer::Yes);
        if (!EnterDataFromFile(*m_ui, *data, path)) return {};
        return {element, data, form};
    }

    // Automated fitting in Advanced mode from an element's window, the limits
    // dialog applied as it opens; false when a step failed.
    bool FitAutomatically(CDataFullForm* form) {
        return form && form->Doc() && form->OnCommand(cmd::ModeAdvanced) &&
               RunAutomatedFitting(*m_ui, *form->Doc());
    }

    // The Discoveries example kept integer valued (discrete data) and fitted
    // automatically, the calls so far cleared; all null when a step failed.
    ExampleElement FittedDiscoveries() {
        const ExampleElement e =
            OpenExample(QStringLiteral("Discoveries"), "discoveries.kvd", Values::Integer);
        if (!e.form || e.element->m_pSample->m_bContinuous != 0 || !FitAutomatically(e.form) ||
            e.element->m_nChildCount < 1)
            return {};
        m_ui->ClearCalls();
        return e;
    }
};

} // namespace kv::uitest
