#pragma once
// Steps that many Qt tests take before they reach what they test: a
// data-analysis element made as a user makes it and an example data set read
// through Enter Data.

#include <QString>

namespace kv {
class CDataFullDoc;
class CDataFullElement;
class ScriptedUiServices;
} // namespace kv

namespace kv::uitest {

// A data-analysis element named `name`, made through the open project
// window's New (its element dialog answered) and opened with Analyze; null
// when the element or its window was not made.
CDataFullElement* NewDataElement(ScriptedUiServices& ui, const QString& name);

// Enter Data on `doc`, reading `path` through the dialog's Apply and closing
// the table it shows; the command's result.
bool EnterDataFromFile(ScriptedUiServices& ui, CDataFullDoc& doc, const QString& path);

} // namespace kv::uitest
