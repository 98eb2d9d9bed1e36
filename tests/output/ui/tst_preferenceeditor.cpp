// The preference-set editor's flows, driven headless on a temporary profile
// whose file is read back after each step.
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include "output/ui/PreferenceSetDlgs.h"
#include "platform/Profile.h"
#include "platform/ui/ScriptedUiServices.h"

using namespace kv;

namespace {

// Plays a user's part in the preference-set editor and in the text, unit and colour dialogs it
// opens, then compares widgets, messages and the bytes of the profile file. A test queues a
// callback with ScriptedUiServices before the command that opens a modal dialog; the callback acts
// on the dialog and returns its result. The editor's own callback is queued by RunEditor, and
// dialogs opened from the editor are queued inside that callback. The tests share one profile
// path, so init removes the file before a test starts.
void SaveShot(QWidget& w, const char* name) {
    const QByteArray dir = qgetenv("KV_SCREENSHOT_DIR");
    // Without the variable nothing is shown or saved, so an ordinary run needs no picture folder.
    if (dir.isEmpty()) return;
    w.show();
    // Gives the newly shown window 50 ms of event processing, so that it is laid out and painted
    // before it is grabbed.
    QTest::qWait(50);
    const QPixmap shot = w.grab();
    // QVERIFY returns from this helper only: a failed picture marks the running test as failed,
    // but the caller goes on with its next step.
    QVERIFY(!shot.isNull());
    QVERIFY(shot.save(QDir(QString::fromLocal8Bit(dir)).filePath(QLatin1String(name))));
}

// Expected when the texts, units or colours are asked for while "Default" is selected. The
// comparison is exact, line break included.
const QString kMessage305 = QStringLiteral("It is not possible to edit the \"Default\" selection.\nInstead, "
                                           "create and then edit a new preference set.");
// Expected when the new name is empty.
const QString kMessage306 = QStringLiteral("A preference set name is required.");
// Expected when the name is already taken. Letter case makes no difference: "mine" is refused
// beside "Mine", and "DEFAULT" beside the built-in "Default".
const QString kMessage307 =
    QStringLiteral("The entered name duplicates the name\nof an existing preference set.");

// Opens the colour selections from the editor, lets look() see them,
// checks the role of colour entry `entry`, changes its colour to 123456
// through the chooser, and closes them with OK.
void ChangeRoleColor(ScriptedUiServices& ui, CGeneralStylesDlg& dlg, int entry,
                     const std::function<void(CColorSelectionsDlg&)>& look) {
    // Must be queued before IDC_COLORS is sent, because that command runs the dialog to its end
    // before it returns. For the same reason the callback may hold the parameters by reference.
    ui.QueueModal([&](QDialog* d) {
        auto* c = static_cast<CColorSelectionsDlg*>(d);
        look(*c);
        // Clicked after look(), so that look() sees the roles as the dialog opened with them.
        c->Role(entry)->click();
        // Queued from inside the outer callback, just before IDC_CHANGE opens the chooser, so that
        // it answers the chooser and not the colour selections.
        ui.QueueModal([](QDialog* chooser) {
            static_cast<QColorDialog*>(chooser)->setCurrentColor(QColor(0x12, 0x34, 0x56));
            return int(IDOK);
        });
        c->SendDlgCommand(CColorSelectionsDlg::IDC_CHANGE);
        c->SendDlgCommand(IDOK);
        return c->result();
    });
    dlg.SendDlgCommand(CGeneralStylesDlg::IDC_COLORS);
}

} // namespace

// One object serves all the tests, so its members outlive a single test; init brings the path, the
// file and the profile back to the same start.
class TestPreferenceEditor : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Set by init to editor.ini inside m_dir. FileText reads this path directly, apart from
    // m_profile.
    QString m_path;
    // Replaced by assignment in init, so its address, which the editors are given, stays the same
    // through the run.
    Profile m_profile;

    // Reads the file from disk at every call, so a test sees what has been written so far, even
    // while the editor is still open. A file that is missing or can't be opened gives an empty
    // array, which is how noSetsYet finds that nothing was written.
    QByteArray FileText() const {
        QFile f(m_path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The editor on the frequency-comparison plot's layout (41000: six texts, one unit, colours).
    void SetUpFrequencyLayout(CGeneralStylesDlg& dlg) {
        // Has to be set before DoModal. With a layout given, the editor hides its layout list, as
        // noSetsYet checks; without one the list is shown, as layoutChoiceAndScreenshot checks.
        dlg.m_nSpecId = 41000;
        dlg.m_nStrings = 6;
        dlg.m_nUnits = 1;
        dlg.m_bColors = 1;
    }

    // Runs the editor with body as the user's actions; the editor ends with OK.
    template <typename Body> void RunEditor(ScriptedUiServices& ui, CGeneralStylesDlg& dlg, Body body) {
        // The callback runs inside DoModal below, so body may use the caller's locals by
        // reference.
        ui.QueueModal([&](QDialog*) {
            // A failed check in body returns from body alone. OK is still sent, so the editor
            // closes and DoModal comes back.
            body();
            dlg.SendDlgCommand(IDOK);
            return dlg.result();
        });
        QCOMPARE(dlg.DoModal(), IDOK);
    }

    // Goes the user's way: Create enables the name field, the name is typed, and OnNameEditDone
    // reports the end of typing. It doesn't check that a set was made, since
    // createSetsAndMakeDefault also passes names that are refused; the callers check the outcome.
    void CreateSet(CGeneralStylesDlg& dlg, const QString& name) {
        dlg.SendDlgCommand(CGeneralStylesDlg::IDC_CREATE);
        QVERIFY(dlg.NewName()->isEnabled());
        dlg.NewName()->setText(name);
        dlg.OnNameEditDone();
    }

private slots:
    // Qt Test calls this before every test function. The old file is removed before the profile is
    // built, so the sets of one test can't show up in the next.
    void init() {
        QVERIFY(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("editor.ini"));
        QFile::remove(m_path);
        m_profile = Profile(m_path.toStdString());
    }

    // With no file there is only "Default", which is also the set in use. Make Default therefore
    // has nothing to do and is disabled, and the three edit buttons answer with a message instead
    // of a dialog.
    void noSetsYet() {
        ScriptedUiServices ui;
        CGeneralStylesDlg dlg(nullptr, &m_profile);
        SetUpFrequencyLayout(dlg);
        RunEditor(ui, dlg, [&] {
            QCOMPARE(dlg.SetCombo()->count(), 1);
            QCOMPARE(dlg.SetCombo()->currentText(), QStringLiteral("Default"));
            QCOMPARE(dlg.GetDlgItem<QLineEdit>(CGeneralStylesDlg::IDC_IN_USE)->text(),
                     QStringLiteral("Default"));
            QVERIFY(!dlg.Button(CGeneralStylesDlg::IDC_MAKE_DEFAULT)->isEnabled());
            QVERIFY(!dlg.NewName()->isEnabled());
            QVERIFY(dlg.LayoutCombo()->isHidden());
            // The prefix belongs to layout 41000 and starts the keys written for it, for example
            // DATAFULL_2_RC_HISTOGRAM_FREQ_S1 in stringSelections.
            QCOMPARE(dlg.Prefix(), std::string("DATAFULL_2_RC_HISTOGRAM_FREQ"));
            for (int id : {CGeneralStylesDlg::IDC_STRINGS, CGeneralStylesDlg::IDC_UNITS,
                           CGeneralStylesDlg::IDC_COLORS}) {
                dlg.SendDlgCommand(id);
                // Messages add up over the loop, so the last one is the answer to the button just
                // pressed.
                QCOMPARE(ui.MessageTexts().last(), kMessage305);
                QCOMPARE(ui.LastMessage()->icon, MsgIcon::Information);
            }
        });
        // The one dialog counted is the editor itself; the three messages are not counted as modal
        // dialogs.
        QCOMPARE(ui.ModalDialogs().size(), qsizetype(1)); // no editor opened
        QCOMPARE(FileText(), QByteArray());
    }

    // Follows the set list through creation, refused names, the choice of the set in use and two
    // more openings of the editor on the same profile.
    void createSetsAndMakeDefault() {
        ScriptedUiServices ui;
        CGeneralStylesDlg dlg(nullptr, &m_profile);
        SetUpFrequencyLayout(dlg);
        RunEditor(ui, dlg, [&] {
            auto* created = dlg.GetDlgItem<QLabel>(CGeneralStylesDlg::IDC_CREATED);
            QVERIFY(created && created->text().isEmpty());
            CreateSet(dlg, QStringLiteral("Mine"));
            QCOMPARE(dlg.SetCombo()->currentText(), QStringLiteral("Mine"));
            // The dialog says that the set was made.
            QCOMPARE(created->text(),
                     QStringLiteral("Preference set \"Mine\" created; it is now the set to edit."));
            // Asks whether the label would be visible if the dialog were, so the check doesn't
            // depend on the dialog being on the screen.
            QVERIFY(created->isVisibleTo(&dlg));
            QVERIFY(dlg.Button(CGeneralStylesDlg::IDC_MAKE_DEFAULT)->isEnabled());
            QVERIFY(!dlg.NewName()->isEnabled());
            QVERIFY(dlg.NewName()->text().isEmpty());
            // The set is in the file as soon as its name is accepted, before the editor is closed
            // with OK.
            QCOMPARE(FileText(), QByteArray("[Preference_Sets]\nSet1=Mine\n"));
            CreateSet(dlg, QStringLiteral("Other"));
            QCOMPARE(FileText(), QByteArray("[Preference_Sets]\nSet1=Mine\nSet2=Other\n"));

            struct Refused {
                QString name, message;
            };
            // The last case is the name of the section that holds the list of sets. A set keeps
            // its own values in a section of its name, such as [Mine], so this name would mix the
            // two.
            const Refused refused[] = {
                {QStringLiteral("mine"), kMessage307},
                {QStringLiteral("DEFAULT"), kMessage307},
                {QString(), kMessage306},
                {QStringLiteral("Preference_Sets"), QString::fromStdString(LoadString(90640_sid))},
            };
            for (const Refused& r : refused) {
                // After the first refusal the name field is still enabled with the old text;
                // pressing Create again and setting the next text works from that state too.
                CreateSet(dlg, r.name);
                QCOMPARE(ui.MessageTexts().last(), r.message);
                QCOMPARE(ui.LastMessage()->icon, MsgIcon::Warning);
                QVERIFY(created->text().isEmpty()); // nothing was made
                // The name stays for the user to mend.
                QVERIFY(dlg.NewName()->isEnabled());
                QCOMPARE(dlg.NewName()->text(), r.name);
                // Default, Mine and Other: a refused name adds no entry.
                QCOMPARE(dlg.SetCombo()->count(), 3);
            }
            QCOMPARE(FileText(), QByteArray("[Preference_Sets]\nSet1=Mine\nSet2=Other\n"));

            // "Default" is entry 0, so the sets stand at 1 (Mine) and 2 (Other).
            dlg.SetCombo()->setCurrentIndex(2);
            QCOMPARE(dlg.SelectedSet(), std::string("Other"));
            dlg.SendDlgCommand(CGeneralStylesDlg::IDC_MAKE_DEFAULT);
            QCOMPARE(dlg.GetDlgItem<QLineEdit>(CGeneralStylesDlg::IDC_IN_USE)->text(),
                     QStringLiteral("Other"));
            QVERIFY(!dlg.Button(CGeneralStylesDlg::IDC_MAKE_DEFAULT)->isEnabled());
            // The button follows the selection: enabled for Mine, which is not in use, and
            // disabled again for Other, which is.
            dlg.SetCombo()->setCurrentIndex(1);
            QVERIFY(dlg.Button(CGeneralStylesDlg::IDC_MAKE_DEFAULT)->isEnabled());
            dlg.SetCombo()->setCurrentIndex(2);
            QVERIFY(!dlg.Button(CGeneralStylesDlg::IDC_MAKE_DEFAULT)->isEnabled());
        });
        QCOMPARE(FileText(), QByteArray("[Preference_Sets]\nSet1=Mine\nSet2=Other\nUse=Other\n"));

        // Opened again: the set in use is selected; OK completes a name still being typed.
        CGeneralStylesDlg again(nullptr, &m_profile);
        SetUpFrequencyLayout(again);
        RunEditor(ui, again, [&] {
            QCOMPARE(again.SetCombo()->currentText(), QStringLiteral("Other"));
            QCOMPARE(again.SetCombo()->count(), 3);
            again.SendDlgCommand(CGeneralStylesDlg::IDC_CREATE);
            again.NewName()->setText(QStringLiteral("Third"));
        });
        // Set3 comes after Use because a new key goes to the end of its section; the keys already
        // there keep their places.
        QCOMPARE(FileText(), QByteArray("[Preference_Sets]\nSet1=Mine\nSet2=Other\nUse=Other\nSet3=Third\n"));

        // Escape drops a name still being typed.
        CGeneralStylesDlg escaped(nullptr, &m_profile);
        SetUpFrequencyLayout(escaped);
        // Queued by hand, since RunEditor would end the editor with OK and so create the set.
        ui.QueueModal([&](QDialog*) {
            escaped.SendDlgCommand(CGeneralStylesDlg::IDC_CREATE);
            escaped.NewName()->setText(QStringLiteral("Fourth"));
            escaped.SendDlgCommand(IDCANCEL);
            return escaped.result();
        });
        QCOMPARE(escaped.DoModal(), IDCANCEL);
        QVERIFY(!FileText().contains("Fourth"));
    }

    // Enter in the new name creates the set and says so, and the dialog stays
    // open for the set's texts; OK then closes it.
    void enterInTheNewNameKeepsTheDialogRoadNine() {
        ScriptedUiServices ui;
        CGeneralStylesDlg dlg(nullptr, &m_profile);
        SetUpFrequencyLayout(dlg);
        // Filled inside the editor's callback and checked after it, when the dialog has closed.
        bool openAfterEnter = false;
        QString said;
        RunEditor(ui, dlg, [&] {
            dlg.SendDlgCommand(CGeneralStylesDlg::IDC_CREATE);
            dlg.NewName()->setText(QStringLiteral("Typed"));
            // A real key event, unlike the direct call in CreateSet, so it also passes through the
            // dialog's own handling of Enter.
            QTest::keyClick(dlg.NewName(), Qt::Key_Return);
            // The result stays 0 until the dialog is ended, so 0 here means that Enter did not act
            // as OK.
            openAfterEnter = dlg.result() == 0;
            said = dlg.GetDlgItem<QLabel>(CGeneralStylesDlg::IDC_CREATED)->text();
            QCOMPARE(dlg.SetCombo()->currentText(), QStringLiteral("Typed"));
        });
        QVERIFY(openAfterEnter);
        QCOMPARE(said, QStringLiteral("Preference set \"Typed\" created; it is now the set to edit."));
        QCOMPARE(FileText(), QByteArray("[Preference_Sets]\nSet1=Typed\n"));
    }

    // Opens the texts of one new set three times: accepted unchanged, accepted with edits, and
    // cancelled.
    void stringSelections() {
        ScriptedUiServices ui;
        CGeneralStylesDlg dlg(nullptr, &m_profile);
        SetUpFrequencyLayout(dlg);
        RunEditor(ui, dlg, [&] {
            CreateSet(dlg, QStringLiteral("Mine"));
            // The file with the set list alone. The later comparisons append to this text what the
            // dialog is expected to add.
            const QByteArray index = FileText();
            // Accepting without changes writes nothing.
            ui.QueueModal([&](QDialog* d) {
                auto* s = static_cast<CStringSelectionsDlg*>(d);
                // The checks sit in an inner lambda because a failing QCOMPARE does a plain
                // return, which a callback that must return an int can't contain. The dialog is
                // also still closed after a failure.
                [&] {
                    QCOMPARE(s->List()->count(), 6);
                    QCOMPARE(s->List()->item(0)->text(), QStringLiteral("Frequency-Comparison Plot"));
                    QCOMPARE(s->List()->item(5)->text(), QStringLiteral("%1 intervals of width %2"));
                    QCOMPARE(s->TextEdit()->toPlainText(), QStringLiteral("Frequency-Comparison Plot"));
                }();
                s->SendDlgCommand(CStringSelectionsDlg::IDC_ACCEPT);
                return s->result();
            });
            dlg.SendDlgCommand(CGeneralStylesDlg::IDC_STRINGS);
            QCOMPARE(FileText(), index);

            // A title typed on two lines, a text changed and copied back, another changed.
            ui.QueueModal([&](QDialog* d) {
                auto* s = static_cast<CStringSelectionsDlg*>(d);
                // The first row is selected when the dialog opens, so this text belongs to it;
                // moving to another row keeps what was typed.
                s->TextEdit()->setPlainText(QStringLiteral("Frequency\nComparison"));
                s->List()->setCurrentRow(2);
                s->TextEdit()->setPlainText(QStringLiteral("Number"));
                // Copy puts the standard text "Count" back over "Number". The third text is then
                // unchanged, and no _S3 line is written below.
                s->SendDlgCommand(CStringSelectionsDlg::IDC_COPY);
                [&] { QCOMPARE(s->TextEdit()->toPlainText(), QStringLiteral("Count")); }();
                s->List()->setCurrentRow(3);
                s->TextEdit()->setPlainText(QStringLiteral("Share"));
                s->SendDlgCommand(IDOK); // Enter: the dialog stays
                [&] { QCOMPARE(s->result(), 0); }();
                s->SendDlgCommand(CStringSelectionsDlg::IDC_ACCEPT);
                return s->result();
            });
            dlg.SendDlgCommand(CGeneralStylesDlg::IDC_STRINGS);
            // Only texts that differ from the standard are stored, numbered from 1: row 0 gives
            // _S1 and row 3 gives _S4. The line break is written as a backslash and an n, which
            // keeps the value on one line.
            QCOMPARE(FileText(), index + "[Mine]\nDATAFULL_2_RC_HISTOGRAM_FREQ_S1=Frequency\\nComparison\n"
                                         "DATAFULL_2_RC_HISTOGRAM_FREQ_S4=Share\n");

            // Shown again with the line break; Cancel Change writes nothing.
            ui.QueueModal([&](QDialog* d) {
                auto* s = static_cast<CStringSelectionsDlg*>(d);
                [&] { QCOMPARE(s->TextEdit()->toPlainText(), QStringLiteral("Frequency\nComparison")); }();
                s->TextEdit()->setPlainText(QStringLiteral("Lost"));
                s->SendDlgCommand(IDCANCEL);
                return s->result();
            });
            // Read after the callback is queued but before it runs; the dialog opens only with the
            // command below.
            const QByteArray before = FileText();
            dlg.SendDlgCommand(CGeneralStylesDlg::IDC_STRINGS);
            QCOMPARE(FileText(), before);
        });
    }

    // Opens the units with the standard choice, row 1, selected, picks row 2 and accepts.
    void unitSelections() {
        ScriptedUiServices ui;
        CGeneralStylesDlg dlg(nullptr, &m_profile);
        SetUpFrequencyLayout(dlg);
        RunEditor(ui, dlg, [&] {
            CreateSet(dlg, QStringLiteral("Mine"));
            ui.QueueModal([&](QDialog* d) {
                auto* u = static_cast<CUnitSelectionsDlg*>(d);
                [&] {
                    QCOMPARE(u->GetDlgItem<QLabel>(CUnitSelectionsDlg::IDC_TITLE)->text(),
                             QStringLiteral("Counting Unit Selections:"));
                    QCOMPARE(u->List()->count(), 3);
                    QCOMPARE(u->List()->item(0)->text(),
                             QStringLiteral("Counts (range 1 to the number of values)"));
                    QCOMPARE(u->List()->item(1)->text(), QStringLiteral("Proportions (range 0 to 1)"));
                    QCOMPARE(u->List()->item(2)->text(), QStringLiteral("Percentages (range 0 to 100)"));
                    QCOMPARE(u->GetDlgItem<QLineEdit>(CUnitSelectionsDlg::IDC_DEFAULT)->text(),
                             QStringLiteral("Proportions (range 0 to 1)"));
                    QCOMPARE(u->List()->currentRow(), 1);
                }();
                u->List()->setCurrentRow(2);
                u->SendDlgCommand(IDOK); // Enter does nothing
                u->SendDlgCommand(CUnitSelectionsDlg::IDC_ACCEPT);
                return u->result();
            });
            dlg.SendDlgCommand(CGeneralStylesDlg::IDC_UNITS);
        });
        // _U1 is the layout's one unit, and its value is the row counted from 0: 2 stands for the
        // percentages.
        QCOMPARE(FileText(),
                 QByteArray("[Preference_Sets]\nSet1=Mine\n[Mine]\nDATAFULL_2_RC_HISTOGRAM_FREQ_U1=2\n"));
    }

    void colorSelections() {
        ScriptedUiServices ui;
        CGeneralStylesDlg dlg(nullptr, &m_profile);
        SetUpFrequencyLayout(dlg);
        RunEditor(ui, dlg, [&] {
            CreateSet(dlg, QStringLiteral("Mine"));
            ui.QueueModal([&](QDialog* d) {
                auto* c = static_cast<CColorSelectionsDlg*>(d);
                [&] {
                    // Entries count on through the colour lines of the file: 7 in the first (0 to
                    // 6), 8 in the second (7 to 14) and 3 in the third (15 to 17). Role 14 is thus
                    // the last of the second line and role 17 the last of the third.
                    QCOMPARE(c->Role(0)->text(), QStringLiteral("Sample"));
                    QCOMPARE(c->Role(14)->text(), QStringLiteral("Model #14"));
                    QCOMPARE(c->Role(17)->text(), QStringLiteral("Chart surround"));
                    QVERIFY(!c->GetDlgItem<QCheckBox>(CColorSelectionsDlg::IDC_AXES_BOX)->isChecked());
                }();
                c->GetDlgItem<QCheckBox>(CColorSelectionsDlg::IDC_AXES_BOX)->setChecked(true);
                c->SendDlgCommand(IDOK);
                return c->result();
            });
            dlg.SendDlgCommand(CGeneralStylesDlg::IDC_COLORS);
            // Ticking the box is the only change, yet OK writes the complete set, all three colour
            // lines included.
            QCOMPARE(FileText(),
                     QByteArray("[Preference_Sets]\nSet1=Mine\n[Mine]\n"
                                "CHART_COLOR_SET_1=0000ff ff0000 00ff00 ffff00 ff00ff 00ffff bfbfbf\n"
                                "CHART_COLOR_SET_2=00007f 7f0000 007f00 bfbf00 bf00bf 00bfbf 7f7f7f 000000\n"
                                "CHART_COLOR_SET_3=ff0000 0000ff c0c0c0\n"
                                "CHART_COLOR_SET_4=101\n"));

            // Change Color on "Model #1" through a colour chooser; Cancel writes nothing.
            ChangeRoleColor(ui, dlg, 1, [](CColorSelectionsDlg& c) {
                // The box was ticked in the previous opening, so finding it checked shows that the
                // dialog reads the set's stored values.
                QVERIFY(c.GetDlgItem<QCheckBox>(CColorSelectionsDlg::IDC_AXES_BOX)->isChecked());
            });
            ui.QueueModalResult(IDCANCEL);
            dlg.SendDlgCommand(CGeneralStylesDlg::IDC_COLORS);
        });
        // Entry 1 is the second colour of the first line: ff0000 has become 123456, and its
        // neighbours are as before.
        QVERIFY(FileText().contains("CHART_COLOR_SET_1=0000ff 123456 00ff00 "));
        QVERIFY(FileText().contains("CHART_COLOR_SET_4=101\n"));
    }

    // The roles of both columns are one choice: a role of the second column
    // clears the first column's, and Change Color changes the role checked.
    void colorRolesAreOneChoice() {
        ScriptedUiServices ui;
        CGeneralStylesDlg dlg(nullptr, &m_profile);
        SetUpFrequencyLayout(dlg);
        RunEditor(ui, dlg, [&] {
            CreateSet(dlg, QStringLiteral("Mine"));
            ChangeRoleColor(ui, dlg, 10, [](CColorSelectionsDlg& c) {
                // The dialog opens with entry 0, the sample, as the role checked.
                QVERIFY(c.Role(0)->isChecked());
                c.Role(10)->click();
                QVERIFY(c.Role(10)->isChecked());
                QVERIFY(!c.Role(0)->isChecked());
            });
        });
        // Entry 10 is the fourth of the second colour line; the sample's colour stays.
        QVERIFY(FileText().contains("CHART_COLOR_SET_1=0000ff ff0000 00ff00 "));
        QVERIFY(FileText().contains("CHART_COLOR_SET_2=00007f 7f0000 007f00 123456 "));
    }

    // Without a layout from its creator (the Options command) the editor offers every layout.
    void layoutChoiceAndScreenshot() {
        ScriptedUiServices ui;
        // Writes the set straight to the profile as number 1, so that the editor finds "Mine" at
        // entry 1 of its set list when it opens.
        QVERIFY(WritePreferenceSetName(m_profile, 1, "Mine"));
        CGeneralStylesDlg dlg(nullptr, &m_profile);
        RunEditor(ui, dlg, [&] {
            QVERIFY(!dlg.LayoutCombo()->isHidden());
            // The list names the layouts by the captions of the windows that
            // show them, each name once (the place added where windows of
            // several places carry one caption), never by a key.
            const std::vector<EditableLayout> layouts = EditableLayouts();
            // The list has the order of EditableLayouts(), so one index serves for both; the
            // checks below depend on that.
            QCOMPARE(dlg.LayoutCombo()->count(), int(layouts.size()));
            QSet<QString> names;
            for (int i = 0; i < dlg.LayoutCombo()->count(); ++i) {
                const QString item = dlg.LayoutCombo()->itemText(i);
                QVERIFY2(!item.isEmpty() && !item.contains(QLatin1Char('_')) &&
                             !item.contains(QLatin1Char(':')),
                         qPrintable(item));
                QVERIFY2(!names.contains(item), qPrintable(item));
                names.insert(item);
            }
            for (const char* name :
                 {"Percentile Table (Model Characteristics)", "Percentile Table (Task-Time Model)",
                  "Distribution Function Plot (Data-Set Comparisons)", "P-P Plot",
                  "Simulation-Software Representation (Fitted Model)", "Data-Summary Table"})
                QVERIFY2(names.contains(QString::fromUtf8(name)), name);
            // Gives the position of a layout by its key prefix, or -1 if there is none. The
            // callers check for -1 first, because setCurrentIndex(-1) would leave nothing
            // selected.
            const auto indexOf = [&](const char* prefix) {
                for (size_t i = 0; i < layouts.size(); ++i)
                    if (layouts[i].descriptor.prefix == prefix) return int(i);
                return -1;
            };
            for (int i = 0; i < dlg.LayoutCombo()->count(); ++i) {
                const EditableLayout& l = layouts[size_t(i)];
                QCOMPARE(dlg.LayoutCombo()->itemText(i), LayoutWindowName(l));
            }
            const int freq = indexOf("DATAFULL_2_RC_HISTOGRAM_FREQ");
            QVERIFY(freq >= 0);
            QCOMPARE(dlg.LayoutCombo()->itemText(freq), QStringLiteral("Frequency-Comparison Plot"));
            // Selecting an entry gives the editor the same layout number that SetUpFrequencyLayout
            // sets by hand.
            dlg.LayoutCombo()->setCurrentIndex(freq);
            QCOMPARE(dlg.m_nSpecId, 41000);
            QVERIFY(dlg.Button(CGeneralStylesDlg::IDC_COLORS)->isEnabled());
            QVERIFY(dlg.Button(CGeneralStylesDlg::IDC_UNITS)->isEnabled());
            // A table layout has no colours; one without units, no unit choice.
            const int summary = indexOf("DATAFULL_0_RT_SUMMARY");
            QVERIFY(summary >= 0);
            dlg.LayoutCombo()->setCurrentIndex(summary);
            QVERIFY(!dlg.Button(CGeneralStylesDlg::IDC_COLORS)->isEnabled());
            QVERIFY(!dlg.Button(CGeneralStylesDlg::IDC_UNITS)->isEnabled());
            QVERIFY(dlg.Button(CGeneralStylesDlg::IDC_STRINGS)->isEnabled());
            dlg.LayoutCombo()->setCurrentIndex(freq);
            // Selects "Mine". With "Default" selected, the two commands below would show a message
            // and open no dialog, so their callbacks would not run.
            dlg.SetCombo()->setCurrentIndex(1);
            SaveShot(dlg, "h-chart32-editor.png");
            // Takes the picture while the dialog is open and then cancels it.
            ui.QueueModal([&](QDialog* d) {
                SaveShot(*d, "h-chart32-colors.png");
                return int(IDCANCEL);
            });
            dlg.SendDlgCommand(CGeneralStylesDlg::IDC_COLORS);
            ui.QueueModal([&](QDialog* d) {
                SaveShot(*d, "h-chart32-strings.png");
                return int(IDCANCEL);
            });
            dlg.SendDlgCommand(CGeneralStylesDlg::IDC_STRINGS);
        });
    }
};

// Supplies a main function that creates the application and runs the test slots. The .moc file is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestPreferenceEditor)
#include "tst_preferenceeditor.moc"
