/*
 * Drives the properties dialog of one variable with keys, clicks and buttons, and checks what
 * reaches the project file. A test typically opens the dialog with the fixture's openDialog, edits
 * the table, the alarming switch or the type box, presses a button, and then parses the file anew
 * with reread() or compares its bytes with fileBytes(). The tests lean on the fixture's window,
 * path and sample project, so values such as 85 for Tank1.Level's HI limit are preconditions. A
 * discard question blocks the press that raises it, so its answer has to be arranged before that
 * press. Help, focus order and translations are covered as well.
 */
#include "tests/host/HostFixture.h"

#include "widgets/HelpBrowser.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QPointer>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QTranslator>

using vel::test::HostFixture;

namespace {

// Adds nothing to the fixture; the class gives these tests a suite name of their own. GoogleTest
// builds a new fixture object for each test, so members such as window do not carry over.
class HostDialog : public HostFixture
{
};

// Table cells are addressed by row and column throughout: rows 0 to 3 are HI_HI, HI, LO and LO_LO,
// row 5 is the rate of change; column 0 holds the check box, 2 the name, 3 the limit.
TEST_F(HostDialog, EditsAreSavedToTheFileOnOk)
{
    auto dialog = openDialog("Tank1.Level");
    ASSERT_TRUE(dialog && dialog->hasPage());
    QTableView* table = shownTable(dialog.get());
    ASSERT_NE(table, nullptr);
    typeInto(table, 1, 3, "88.5");   // HI limit
    typeInto(table, 1, 2, "Tank1 nearly full");
    table->model()->setData(table->model()->index(5, 0), int(Qt::Checked), Qt::CheckStateRole); // rate of change
    pressButton(dialog.get(), "OK");
    EXPECT_FALSE(dialog->isVisible());

    // Read from disk, not from the window's project, so the checks prove that OK wrote the file.
    // The object must outlive p, which refers into it.
    const vel::host::Project saved = reread();
    const vel::host::PropertyMap& p = saved.variables()[0].properties;
    EXPECT_EQ(p.value("Alarming:Hi:Limit").toDouble(), 88.5);
    EXPECT_EQ(p.value("Alarming:Hi:Name").toString(), "Tank1 nearly full");
    EXPECT_EQ(p.value("Alarming:ROC:Enabled").toBool(), true);
    EXPECT_FALSE(p.contains(QStringLiteral("Alarming:Boolean:Enabled"))); // other tables off: absent, read as off
    EXPECT_EQ(p.value("Logging:Rate").toInt(), 5);                        // unknown, kept
    EXPECT_TRUE(saved.variables()[0].alarming);
    EXPECT_EQ(saved.variables()[0].extra.value("description").toString(), "Level of tank 1 in percent");
}

TEST_F(HostDialog, TheMainWindowClosesWithADialogStillOpen)
{
    auto dialog = openDialog("Tank1.Level");
    ASSERT_TRUE(dialog);
    // Releasing the unique_ptr leaves the window to delete the dialog, as it does in use; keeping
    // it would delete the dialog twice. The QPointer turns null when the dialog is destroyed,
    // which is what the last check reads.
    QPointer<QDialog> open = dialog.release();
    window.reset(); // under the sanitizers and memcheck a freed listener or page shows here
    EXPECT_TRUE(open.isNull());
}

TEST_F(HostDialog, CancelChangesNothing)
{
    const QByteArray before = fileBytes();
    auto dialog = openDialog("Tank1.Level");
    QTableView* table = shownTable(dialog.get());
    typeInto(table, 1, 3, "12");
    dialog->alarmingBox()->setChecked(false);
    // Arranged before the press, because the question runs an event loop of its own and the press
    // returns only once it is answered. The shared flag tells afterwards whether a box came up.
    const auto asked = answerMessageBox(QMessageBox::Discard);
    pressButton(dialog.get(), "Cancel");
    EXPECT_TRUE(*asked);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(fileBytes(), before);
    // The project in memory must be as untouched as the file: 12 was typed, 85 is still there.
    EXPECT_EQ(window->project().variables()[0].properties.value("Alarming:Hi:Limit").toDouble(), 85);
}

TEST_F(HostDialog, SwitchingAlarmingOffSavesOnlyThat)
{
    auto dialog = openDialog("Pump1.Running");
    dialog->alarmingBox()->setChecked(false);
    pressButton(dialog.get(), "OK");
    const vel::host::Project saved = reread();
    const vel::host::Variable* pump = const_cast<vel::host::Project&>(saved).find("Pump1.Running");
    ASSERT_NE(pump, nullptr);
    EXPECT_FALSE(pump->alarming);
    // "Low" differs from what an absent key reads as, so a save that dropped or reset the boolean
    // alarm's settings would show here.
    EXPECT_EQ(pump->properties.value("Alarming:Boolean:AlarmOn").toString(), "Low");
}

TEST_F(HostDialog, ChangingTheDataTypeSwitchesTheTable)
{
    auto dialog = openDialog("Tank1.Temperature");
    auto* stack = dialog->findChild<QStackedWidget*>();
    // Page 0 of the stack is the analog table, page 1 the boolean one.
    ASSERT_EQ(stack->currentIndex(), 0);
    dialog->dataTypeBox()->setCurrentText("bool");
    EXPECT_EQ(stack->currentIndex(), 1); // the page heard the event and loaded the boolean table
    pressButton(dialog.get(), "OK");
    const vel::host::Project saved = reread();
    const vel::host::Variable& v = saved.variables()[1];
    EXPECT_EQ(v.type, "bool");
    // The fallback is true on purpose: a missing key would read as true and fail, so this proves
    // that an explicit false was stored for the analog alarm.
    EXPECT_EQ(v.properties.value("Alarming:Hi:Enabled").toBool(true), false);
    EXPECT_FALSE(v.properties.contains(QStringLiteral("Alarming:Boolean:AlarmOn"))); // "High", as absent reads
}

// OK with nothing typed stores every value as it was read, for every variable
// of the sample, with deadbands whose percent is not exact in binary.
TEST_F(HostDialog, OkWithNothingTypedWritesBackEveryValue)
{
    // The deadbands are put into the file itself, past the dialog and its rounding. A deadband of
    // 0.007 is 0.7 percent, and neither number is exact in binary, so a careless conversion there
    // and back could return a neighbouring value.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    QJsonArray variables = root.value("variables").toArray();
    QJsonObject tank = variables[0].toObject();
    QJsonObject properties = tank.value("properties").toObject();
    properties["Alarming:HiHi:Deadband"] = 0.007;
    properties["Alarming:Hi:Deadband"] = 0.013;
    properties["Alarming:Lo:Deadband"] = 0.029;
    // Qt's JSON classes hand out copies, so each changed level must be put back into its parent:
    // properties into the tank, the tank into the array, the array into the root. Leaving out one
    // step would lose the new deadbands.
    tank["properties"] = properties;
    variables[0] = tank;
    root["variables"] = variables;
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument(root).toJson());
    file.close();
    QString error;
    // The window still holds the project as it was before the rewrite; without loading it again
    // the dialogs would start from the old deadbands.
    ASSERT_TRUE(window->openProject(path, &error)) << error.toStdString();

    // A copy, since each OK in the loop may change the window's variables, while both the
    // iteration and the expected values need the state from before the first save.
    const std::vector<vel::host::Variable> before = window->project().variables();
    for (const vel::host::Variable& variable : before) {
        auto dialog = openDialog(variable.name);
        ASSERT_TRUE(dialog && dialog->hasPage());
        pressButton(dialog.get(), "OK");
        vel::host::Project saved = reread();
        const vel::host::Variable* after = saved.find(variable.name);
        ASSERT_NE(after, nullptr);
        EXPECT_EQ(after->alarming, variable.alarming) << variable.name.toStdString();
        EXPECT_EQ(after->type, variable.type) << variable.name.toStdString();
        for (auto it = variable.properties.begin(); it != variable.properties.end(); ++it) {
            // Outside its type's range: stored as the page showed it.
            const QJsonValue expected = variable.name == "Valve.Position" && it.key() == "Alarming:Hi:Limit"
                ? QJsonValue(255)
                : it.value();
            // Compared without a tolerance: a deadband that comes back off in its last digit
            // fails, and so does a key that was dropped. Keys that OK adds are not looked at, as
            // the loop runs over the old ones.
            EXPECT_EQ(after->properties.value(it.key()), expected)
                << variable.name.toStdString() << " " << it.key().toStdString() << " "
                << after->properties.value(it.key()).toVariant().toString().toStdString();
        }
    }
}

// A level outside the variable's type cannot be kept: what shows after the
// edit is what is stored, and what the next load shows.
TEST_F(HostDialog, ALevelTypedOutsideTheTypeIsStoredAsShown)
{
    // One value above and one below the range of uint8, 0 to 255. The test does not fix what the
    // page turns them into, just that table, file and next load agree on it.
    for (const char* typed : {"300", "-5"}) {
        auto dialog = openDialog("Valve.Position");
        QTableView* table = shownTable(dialog.get());
        typeInto(table, 1, 3, typed);
        const double shown = table->model()->data(table->model()->index(1, 3)).toDouble();
        EXPECT_GE(shown, 0.0) << typed;
        EXPECT_LE(shown, 255.0) << typed;
        pressButton(dialog.get(), "OK");
        vel::host::Project saved = reread();
        const vel::host::Variable* valve = saved.find("Valve.Position");
        ASSERT_NE(valve, nullptr);
        EXPECT_EQ(valve->properties.value("Alarming:Hi:Limit").toDouble(), shown) << typed;
        dialog = openDialog("Valve.Position");
        // The assignment above destroyed the first dialog and its table with it, so the pointer
        // has to be fetched again before use.
        table = shownTable(dialog.get());
        EXPECT_EQ(table->model()->data(table->model()->index(1, 3)).toDouble(), shown) << typed;
    }
}

// A new type that shows the same table bounds the levels at once: a double's
// 80.5 becomes int8's 81 before OK, not at the next load.
TEST_F(HostDialog, ATypeOfTheSameTableBoundsTheLevels)
{
    auto dialog = openDialog("Tank1.Temperature");
    QTableView* table = shownTable(dialog.get());
    dialog->dataTypeBox()->setCurrentText("int8");
    // The same widget still shows, so the new bound below was applied to the loaded table and not
    // by switching to another one, as a change to bool would.
    EXPECT_EQ(shownTable(dialog.get()), table);
    EXPECT_EQ(table->model()->data(table->model()->index(1, 3)).toDouble(), 81.0);
    pressButton(dialog.get(), "OK");
    const vel::host::Project saved = reread();
    EXPECT_EQ(saved.variables()[1].properties.value("Alarming:Hi:Limit").toDouble(), 81.0);
}

// While the switch is off the page is shown disabled and keeps what the user
// typed; switched on again before OK, the edits are saved.
TEST_F(HostDialog, TheSwitchOffDisablesThePageAndKeepsItsEdits)
{
    auto dialog = openDialog("Tank1.Level");
    QTableView* table = shownTable(dialog.get());
    typeInto(table, 1, 3, "88.5");
    dialog->alarmingBox()->setChecked(false);
    EXPECT_FALSE(table->isEnabled());
    dialog->alarmingBox()->setChecked(true);
    EXPECT_TRUE(table->isEnabled());
    // Switching on again must not reload the page from the project: that would bring back 85 in
    // place of the typed 88.5.
    EXPECT_EQ(table->model()->data(table->model()->index(1, 3)).toDouble(), 88.5);
    pressButton(dialog.get(), "OK");
    EXPECT_EQ(reread().variables()[0].properties.value("Alarming:Hi:Limit").toDouble(), 88.5);

    auto off = openDialog("Mixer.Speed"); // alarming off: the page opens disabled
    EXPECT_FALSE(shownTable(off.get())->isEnabled());
}

// float, bool and back to float in one dialog leaves the alarms as they were.
TEST_F(HostDialog, ATypeChangedAndBackKeepsTheAlarms)
{
    // Copied before the dialog opens, because OK changes the variable in the window's project and
    // the comparison needs the values from before.
    const vel::host::Variable before = window->project().variables()[0];
    auto dialog = openDialog("Tank1.Level");
    QTableView* analog = shownTable(dialog.get());
    // An edit made before the round trip, so the test covers unsaved input too, not just values
    // that could be loaded again from the project.
    typeInto(analog, 2, 2, "Tank1 rather low");
    dialog->dataTypeBox()->setCurrentText("bool");
    dialog->dataTypeBox()->setCurrentText("float");
    EXPECT_EQ(shownTable(dialog.get()), analog);
    pressButton(dialog.get(), "OK");
    const vel::host::Project saved = reread();
    const vel::host::Variable& after = saved.variables()[0];
    EXPECT_EQ(after.type, "float");
    for (auto it = before.properties.begin(); it != before.properties.end(); ++it) {
        // The typed name is the one permitted difference; any other stored property must come back
        // equal.
        const QJsonValue expected = it.key() == "Alarming:Lo:Name" ? QJsonValue("Tank1 rather low") : it.value();
        EXPECT_EQ(after.properties.value(it.key()), expected) << it.key().toStdString();
    }
}

// A type changed while the switch is off is heard when it goes on again.
TEST_F(HostDialog, ATypeChangedWhileTheSwitchIsOffShowsItsTable)
{
    auto dialog = openDialog("Tank1.Temperature");
    dialog->alarmingBox()->setChecked(false);
    dialog->dataTypeBox()->setCurrentText("bool");
    auto* stack = dialog->findChild<QStackedWidget*>();
    // With the switch off the page has not followed the type yet, so the analog table still
    // stands.
    EXPECT_EQ(stack->currentIndex(), 0);
    dialog->alarmingBox()->setChecked(true);
    EXPECT_EQ(stack->currentIndex(), 1);
}

TEST_F(HostDialog, MessagesStandInThePanelUntilCleared)
{
    auto dialog = openDialog("Boiler.Pressure");
    QListWidget* panel = dialog->messagePanel();
    // isHidden() asks about the panel's own state; isVisible() would also depend on whether its
    // parents are shown.
    EXPECT_TRUE(panel->isHidden()); // nothing is checked on load
    QTableView* table = shownTable(dialog.get());
    typeInto(table, 0, 3, "75");   // still below HI
    ASSERT_FALSE(panel->isHidden());
    ASSERT_EQ(panel->count(), 1);
    EXPECT_EQ(panel->item(0)->text(), "Alarm levels should be HI_HI > HI > LO > LO_LO.");
    // The sample has HI at 80: a HI_HI of 75 broke the falling order, 90 restores it, and the edit
    // that mends the fault also takes the message away.
    typeInto(table, 0, 3, "90");
    EXPECT_TRUE(panel->isHidden());
}

TEST_F(HostDialog, HelpOpensTheBundledPage)
{
    auto dialog = openDialog("Tank1.Level");
    pressButton(dialog.get(), "Help");
    // findChild searches the whole tree below the window, so it finds a help window that belongs
    // to the dialog.
    auto* help = window->findChild<vel::host::HelpBrowser*>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
}

// F1 from anywhere in the dialog, as the Help button.
TEST_F(HostDialog, F1OpensTheHelp)
{
    auto dialog = openDialog("Tank1.Level");
    // Two kinds of focus are tried, an item view and a combo box, since each handles keys itself
    // before the dialog gets to see them.
    for (QWidget* focus : std::initializer_list<QWidget*>{shownTable(dialog.get()), dialog->dataTypeBox()}) {
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_F1);
        auto* help = dialog->findChild<vel::host::HelpBrowser*>();
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->isVisible());
        EXPECT_TRUE(help->browser()->toPlainText().contains("Level/Change"));
        // Closed so that the next turn's visibility check proves that F1 opened the help again,
        // and does not pass on the window left from this turn.
        help->close();
    }
}

// Enter belongs to the table (it edits); Escape cancels, asking only when there is something to lose.
TEST_F(HostDialog, EnterEditsAndEscapeAsksBeforeDiscarding)
{
    const QByteArray before = fileBytes();
    auto dialog = openDialog("Tank1.Level");
    QTableView* table = shownTable(dialog.get());
    const QRect name = table->visualRect(table->model()->index(1, 2));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, name.center());
    QTest::keyClick(table, Qt::Key_Return);
    // This Return must open the cell's editor; had it reached a default button, the dialog would
    // have closed.
    ASSERT_TRUE(dialog->isVisible());
    // The cell's editor takes the focus when it opens. The cast gives null if the focus stayed
    // elsewhere, and the test stops there.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "Tank1 nearly full");
    QTest::keyClick(editor, Qt::Key_Return);
    // Lets whatever the Return queued run, so that the editor is done and its text is in the model
    // before the state is read.
    QApplication::processEvents();
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->hasUnsavedEdits());

    auto asked = answerMessageBox(QMessageBox::Cancel);
    // Sent to the table with no editor open, so Escape means the dialog and not an unfinished cell
    // edit.
    QTest::keyClick(table, Qt::Key_Escape);
    EXPECT_TRUE(*asked);
    ASSERT_TRUE(dialog->isVisible()); // kept, with the edit
    EXPECT_EQ(table->model()->index(1, 2).data().toString(), "Tank1 nearly full");

    asked = answerMessageBox(QMessageBox::Discard);
    QTest::keyClick(table, Qt::Key_Escape);
    EXPECT_TRUE(*asked);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(HostDialog, EscapeWithoutEditsClosesWithoutAsking)
{
    auto dialog = openDialog("Pump1.Running");
    EXPECT_FALSE(dialog->hasUnsavedEdits());
    // Should a question come up against expectation, this answer would keep the dialog open, so
    // both checks after the key would fail instead of the test hanging.
    const auto asked = answerMessageBox(QMessageBox::Cancel);
    QTest::keyClick(shownTable(dialog.get()), Qt::Key_Escape);
    EXPECT_FALSE(*asked);
    EXPECT_FALSE(dialog->isVisible());
    QApplication::processEvents(); // the answer's timer finds no box
}

TEST_F(HostDialog, TabFollowsTheScreen)
{
    auto dialog = openDialog("Tank1.Level");
    // Finds a check box by its exact text and gives null when there is none; a null in the
    // expected list then fails the comparison at the end.
    const auto box = [&](const char* text) -> QWidget* {
        for (QCheckBox* b : dialog->findChildren<QCheckBox*>())
            if (b->text() == text)
                return b;
        return nullptr;
    };
    const auto button = [&](const char* text) -> QWidget* {
        // The ampersand marks the shortcut letter in a button's text and is taken out before
        // comparing.
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            if (b->text().remove('&') == text)
                return b;
        return nullptr;
    };
    // The table stands in the list once: Tab has to leave it at the first press, although Qt's
    // item views by default use Tab to go from cell to cell.
    std::vector<QWidget*> expected{dialog->alarmingBox(), shownTable(dialog.get()),
                                   box("Generate event on value change")};
    // Tab passes over disabled widgets, so this box belongs in the list only while it is enabled.
    if (box("On user input only")->isEnabled())
        expected.push_back(box("On user input only"));
    for (const char* text : {"OK", "Cancel", "Help"})
        expected.push_back(button(text));

    // The walk starts on the type box, which is why it is missing from the list: the first Tab
    // should land on the alarming switch.
    dialog->dataTypeBox()->setFocus();
    std::vector<QWidget*> visited;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(QApplication::focusWidget());
    }
    EXPECT_EQ(visited, expected);
}

// Help is a window of the dialog's own: the dialog's modality does not block it,
// and it stands beside the dialog rather than over its buttons.
TEST_F(HostDialog, HelpStaysUsableBesideTheModalDialog)
{
    // Opened with open() as the window does it, because the test needs the dialog to be really
    // modal; the assertion on the active modal widget makes sure of that.
    std::unique_ptr<vel::host::VariablePropertiesDialog> dialog(window->propertiesDialog("Tank1.Level"));
    // Small and in the corner, so that the screen has room for the help beside it.
    dialog->resize(340, 400);
    dialog->move(0, 0);
    dialog->open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    ASSERT_EQ(QApplication::activeModalWidget(), dialog.get());
    pressButton(dialog.get(), "Help");
    auto* help = window->findChild<vel::host::HelpBrowser*>();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    EXPECT_FALSE(help->frameGeometry().intersects(dialog->frameGeometry()));

    // A key through the window system, which drops input to blocked windows.
    help->resize(help->width(), 200);
    // The resize has to take effect before the scroll range is read. At a height of 200 the text
    // should overflow; without a range, the End key below would prove nothing.
    QApplication::processEvents();
    QScrollBar* scroll = help->browser()->verticalScrollBar();
    ASSERT_GT(scroll->maximum(), 0);
    QTest::keyClick(help->windowHandle(), Qt::Key_End);
    EXPECT_EQ(scroll->value(), scroll->maximum());
}

TEST_F(HostDialog, HelpInTheLanguageOfTheTexts)
{
    // Opens a new dialog and a new help window on each call, so the language set just before
    // applies. The text is returned by value, as both windows are gone when the lambda ends.
    const auto helpText = [this] {
        auto dialog = openDialog("Tank1.Level");
        pressButton(dialog.get(), "Help");
        auto* help = dialog->findChild<vel::host::HelpBrowser*>();
        return help ? help->browser()->toPlainText() : QString();
    };
    vel::host::HelpBrowser::setLanguage("de");
    const QString german = helpText();
    // The language is set for the class, not for one browser, so it is put back at once; otherwise
    // the English half below and later tests in this process would see German.
    vel::host::HelpBrowser::setLanguage(QString());
    EXPECT_TRUE(german.contains(QString::fromUtf8("Grenzwert/Änderung")));
    EXPECT_FALSE(german.contains("Level/Change"));
    EXPECT_TRUE(german.contains("{variable}"));
    const QString english = helpText();
    EXPECT_TRUE(english.contains("Level/Change"));
    EXPECT_TRUE(english.contains("{variable}"));
}

TEST_F(HostDialog, IntegerTypesLoadClampedAndRounded)
{
    auto dialog = openDialog("Valve.Position");
    QTableView* table = shownTable(dialog.get());
    // The sample stores 300.4 for this uint8 variable. Rounding alone would give 300; the upper
    // end of the type's range makes it 255.
    EXPECT_EQ(table->model()->data(table->model()->index(1, 3)).toDouble(), 255.0);
}

TEST_F(HostDialog, GermanTexts)
{
    QTranslator translator;
    ASSERT_TRUE(translator.load("alarming_de", ALARMING_TRANSLATIONS));
    QCoreApplication::installTranslator(&translator);
    auto dialog = openDialog("Tank1.Level");
    // The translator is needed only while the dialog is built. The checks run after its removal,
    // so they also show that the dialog and its table header keep the texts they were built with.
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(dialog->findChild<QGroupBox*>()->title(), "Alarme");
    EXPECT_EQ(dialog->alarmingBox()->text(), "Alarmierung");
    EXPECT_EQ(shownTable(dialog.get())->model()->headerData(3, Qt::Horizontal).toString(), "Grenzwert/\u00c4nderung");
}

// OK would store a change of only the "Alarming" switch, or of only the data
// type: Cancel must ask before it drops either. Each variable is saved through
// the dialog first, so that its properties are all that OK writes and the
// switch or the type is the only change.
TEST_F(HostDialog, OnlyTheSwitchOrOnlyTheTypeChangedIsAnEdit)
{
    // Tank1.Level is used twice, which works because each case ends in Discard: the third one
    // finds the switch on and the type float again.
    const struct
    {
        const char* what;
        const char* variable;
        const char* type; // nullptr: the switch goes off
    } cases[] = {
        {"the switch of an analog variable", "Tank1.Level", nullptr},
        {"the switch of a boolean one", "Pump1.Running", nullptr},
        {"a type of the same table", "Tank1.Level", "double"},
        {"a type while the switch is off", "Mixer.Speed", "int32"},
    };
    for (const auto& c : cases) {
        // The temporary keeps the dialog alive until the press has returned and then deletes it.
        // The bytes are taken after this save, since a first OK may write properties the file did
        // not have.
        pressButton(openDialog(c.variable).get(), "OK");
        const QByteArray before = fileBytes();
        auto dialog = openDialog(c.variable);
        ASSERT_TRUE(dialog && dialog->hasPage()) << c.what;
        EXPECT_FALSE(dialog->hasUnsavedEdits()) << c.what;
        if (c.type)
            dialog->dataTypeBox()->setCurrentText(c.type);
        else
            dialog->alarmingBox()->setChecked(false);
        EXPECT_TRUE(dialog->hasUnsavedEdits()) << c.what;
        // Cancelled first, discarded second: the first answer must leave the dialog open, the
        // second must close it without writing.
        auto asked = answerMessageBox(QMessageBox::Cancel);
        pressButton(dialog.get(), "Cancel");
        EXPECT_TRUE(*asked) << c.what;
        EXPECT_TRUE(dialog->isVisible()) << c.what;
        asked = answerMessageBox(QMessageBox::Discard);
        pressButton(dialog.get(), "Cancel");
        EXPECT_TRUE(*asked) << c.what;
        EXPECT_FALSE(dialog->isVisible()) << c.what;
        EXPECT_EQ(fileBytes(), before) << c.what;
    }
}

// Return (or Escape) on the discard question keeps the user's work: its
// default button is the one that goes back to the dialog.
TEST_F(HostDialog, TheDiscardQuestionKeepsTheEditsByDefault)
{
    pressButton(openDialog("Tank1.Level").get(), "OK");
    const QByteArray before = fileBytes();
    auto dialog = openDialog("Tank1.Level");
    dialog->alarmingBox()->setChecked(false);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        bool defaultKeeps = false;
        bool answered = false;
        // Queued before the press, since pressing Cancel blocks in the question's own event loop,
        // and that loop is where the timer fires. If no box is up, answered stays false and the
        // check after the press reports it.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            answered = true;
            defaultKeeps = box->defaultButton() == box->button(QMessageBox::Cancel);
            // The key goes to the box itself and no button is clicked, so the box's own default
            // and escape handling decides the answer.
            QTest::keyClick(box, key);
        });
        pressButton(dialog.get(), "Cancel");
        EXPECT_TRUE(answered) << key;
        EXPECT_TRUE(defaultKeeps) << key;
        EXPECT_TRUE(dialog->isVisible()) << key;
        EXPECT_FALSE(dialog->alarmingBox()->isChecked()) << key; // the edit is still there
    }
    // Ends with a real discard, to show that the question still lets the user out and that the
    // kept edit did not reach the file.
    const auto asked = answerMessageBox(QMessageBox::Discard);
    pressButton(dialog.get(), "Cancel");
    EXPECT_TRUE(*asked);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(fileBytes(), before);
}

} // namespace
