/*
 * Drives the host's variable properties dialog with mouse and key events and checks what the user
 * sees and what reaches the project file. Tests open the dialog for one variable of the sample
 * project, edit through the table or the boxes, and close it by a button or key. They then look at
 * the widgets, or at the project read again from disk. A message box blocks the call that raises
 * it, so its answer has to be armed before the click or key that may bring it up.
 */
#include "tests/host/HostFixture.h"

#include "host/HelpBrowser.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QJsonValue>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <QTranslator>

using vel::test::HostFixture;

namespace {

// The typeInto here hides the HostFixture member of the same name, so the tests below run this
// one.
class HostDialog : public HostFixture
{
protected:
    // Double-clicks a cell, types text into its editor and presses Return, as a user does.
    static void typeInto(QTableView* view, int row, int column, const QString& text)
    {
        // visualRect gives viewport coordinates, which is why the clicks go to the viewport and
        // not to the view. The plain click makes the cell current before the double-click opens
        // its editor.
        const QRect cell = view->visualRect(view->model()->index(row, column));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, nullptr);
        // A spin box or similar editor holds its line edit as a child, while a plain text editor
        // is the line edit itself. Selecting the old text lets the typed text replace it;
        // otherwise the two would be joined.
        if (auto* line = editor->findChild<QLineEdit*>())
            line->selectAll();
        else if (auto* own = qobject_cast<QLineEdit*>(editor))
            own->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The view commits and closes the editor from its event loop, so callers could read the
        // old value without this.
        QApplication::processEvents();
    }
};

TEST_F(HostDialog, EditsAreSavedToTheFileOnOk)
{
    auto dialog = openDialog("Tank1.Level");
    ASSERT_TRUE(dialog && dialog->hasPage());
    QTableView* table = shownTable(dialog.get());
    ASSERT_NE(table, nullptr);
    // Column 3 holds the limit and column 2 the name; row 1 is saved under Alarming:Hi and row 5
    // under Alarming:ROC.
    typeInto(table, 1, 3, "88.5");   // HI limit
    typeInto(table, 1, 2, "Tank1 nearly full");
    table->model()->setData(table->model()->index(5, 0), int(Qt::Checked), Qt::CheckStateRole); // rate of change
    pressButton(dialog.get(), "OK");
    EXPECT_FALSE(dialog->isVisible());

    const vel::host::Project saved = reread();
    const QJsonObject& p = saved.variables()[0].properties;
    // 88.5 has an exact binary form, so the doubles can be compared for equality.
    EXPECT_EQ(p.value("Alarming:Hi:Limit").toDouble(), 88.5);
    EXPECT_EQ(p.value("Alarming:Hi:Name").toString(), "Tank1 nearly full");
    EXPECT_EQ(p.value("Alarming:ROC:Enabled").toBool(), true);
    // A missing key would read as true and fail, so the save must have written an explicit false.
    EXPECT_EQ(p.value("Alarming:Boolean:Enabled").toBool(true), false); // other tables written off
    EXPECT_EQ(p.value("Logging:Rate").toInt(), 5);                        // unknown, kept
    EXPECT_TRUE(saved.variables()[0].alarming);
    EXPECT_EQ(saved.variables()[0].extra.value("description").toString(), "Level of tank 1 in percent");
}

TEST_F(HostDialog, CancelChangesNothing)
{
    // Comparing raw bytes also catches a save that rewrites the same values in another layout.
    const QByteArray before = fileBytes();
    auto dialog = openDialog("Tank1.Level");
    QTableView* table = shownTable(dialog.get());
    typeInto(table, 1, 3, "12");
    dialog->alarmingBox()->setChecked(false);
    // Armed before the click, because Cancel does not return until the box is answered.
    const auto asked = answerMessageBox(QMessageBox::Discard);
    pressButton(dialog.get(), "Cancel");
    EXPECT_TRUE(*asked);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(fileBytes(), before);
    // The project in memory must be untouched as well: still 85, not the 12 typed above.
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
    // The alarm settings stay in the file while alarming is off.
    EXPECT_EQ(pump->properties.value("Alarming:Boolean:AlarmOn").toString(), "Low");
}

TEST_F(HostDialog, ChangingTheDataTypeSwitchesTheTable)
{
    auto dialog = openDialog("Tank1.Temperature");
    auto* stack = dialog->findChild<QStackedWidget*>();
    ASSERT_EQ(stack->currentIndex(), 0);
    dialog->dataTypeBox()->setCurrentText("bool");
    // No events are processed in between, so the table has to switch within setCurrentText itself.
    EXPECT_EQ(stack->currentIndex(), 1); // the page heard the event and loaded the boolean table
    pressButton(dialog.get(), "OK");
    const vel::host::Project saved = reread();
    const vel::host::Variable& v = saved.variables()[1];
    EXPECT_EQ(v.type, "bool");
    EXPECT_EQ(v.properties.value("Alarming:Hi:Enabled").toBool(true), false);
    EXPECT_EQ(v.properties.value("Alarming:Boolean:AlarmOn").toString(), "High");
}

TEST_F(HostDialog, MessagesStandInThePanelUntilCleared)
{
    auto dialog = openDialog("Boiler.Pressure");
    QListWidget* panel = dialog->messagePanel();
    // isHidden reads the panel's own state and does not depend on its parents being visible.
    EXPECT_TRUE(panel->isHidden()); // nothing is checked on load
    QTableView* table = shownTable(dialog.get());
    // Row 0 holds the HI_HI limit. 75 breaks HI_HI > HI and brings up one message; 90 lies above
    // HI again and clears it.
    typeInto(table, 0, 3, "75");   // still below HI
    ASSERT_FALSE(panel->isHidden());
    ASSERT_EQ(panel->count(), 1);
    EXPECT_EQ(panel->item(0)->text(), "Alarm levels should be HI_HI > HI > LO > LO_LO.");
    typeInto(table, 0, 3, "90");
    EXPECT_TRUE(panel->isHidden());
}

TEST_F(HostDialog, HelpOpensTheBundledPage)
{
    auto dialog = openDialog("Tank1.Level");
    pressButton(dialog.get(), "Help");
    // findChild searches all levels below the main window, so it also reaches a help window owned
    // by the dialog.
    auto* help = window->findChild<vel::host::HelpBrowser*>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
}

// Enter belongs to the table (it edits); Escape cancels, asking only when there is something to lose.
TEST_F(HostDialog, EnterEditsAndEscapeAsksBeforeDiscarding)
{
    const QByteArray before = fileBytes();
    auto dialog = openDialog("Tank1.Level");
    QTableView* table = shownTable(dialog.get());
    const QRect name = table->visualRect(table->model()->index(1, 2));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, name.center());
    // The click only selects the cell. Return must open the editor and not press a default button
    // of the dialog, hence the check that it is still visible.
    QTest::keyClick(table, Qt::Key_Return);
    ASSERT_TRUE(dialog->isVisible());
    // The cast gives null if the focus is still on the table, so an editor that did not open is
    // caught here.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "Tank1 nearly full");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->hasUnsavedEdits());

    auto asked = answerMessageBox(QMessageBox::Cancel);
    QTest::keyClick(table, Qt::Key_Escape);
    EXPECT_TRUE(*asked);
    ASSERT_TRUE(dialog->isVisible()); // kept, with the edit
    EXPECT_EQ(table->model()->index(1, 2).data().toString(), "Tank1 nearly full");

    // An armed answer serves one box only, and the old flag is already true, so the second Escape
    // needs a new one.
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
    // No box is expected, but if one came up it would be answered and reported instead of blocking
    // the test.
    const auto asked = answerMessageBox(QMessageBox::Cancel);
    QTest::keyClick(shownTable(dialog.get()), Qt::Key_Escape);
    EXPECT_FALSE(*asked);
    EXPECT_FALSE(dialog->isVisible());
    QApplication::processEvents(); // the answer's timer finds no box
}

TEST_F(HostDialog, TabFollowsTheScreen)
{
    auto dialog = openDialog("Tank1.Level");
    const auto box = [&](const char* text) -> QWidget* {
        for (QCheckBox* b : dialog->findChildren<QCheckBox*>())
            if (b->text() == text)
                return b;
        return nullptr;
    };
    // Button texts may carry a mnemonic, so "&Help" has to match "Help". text() returns a copy,
    // and the label itself stays as it is.
    const auto button = [&](const char* text) -> QWidget* {
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            if (b->text().remove('&') == text)
                return b;
        return nullptr;
    };
    std::vector<QWidget*> expected{dialog->alarmingBox(), shownTable(dialog.get()),
                                   box("Generate event on value change")};
    // Tab skips disabled widgets, so this box counts only while enabled: seven stops with it, six
    // without.
    if (box("On user input only")->isEnabled())
        expected.push_back(box("On user input only"));
    for (const char* text : {"OK", "Cancel", "Help"})
        expected.push_back(button(text));

    // The walk starts at the data type box, which is therefore not among the expected stops.
    dialog->dataTypeBox()->setFocus();
    std::vector<QWidget*> visited;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // The key goes to whichever widget has the focus now, so each Tab continues from the last
        // stop.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(QApplication::focusWidget());
    }
    EXPECT_EQ(visited, expected);
}

// Help is a window of the dialog's own: the dialog's modality does not block it,
// and it stands beside the dialog rather than over its buttons.
TEST_F(HostDialog, HelpStaysUsableBesideTheModalDialog)
{
    // Not through openDialog, which calls show(): open() is what makes the dialog modal, and its
    // size and place must be set before that.
    std::unique_ptr<vel::host::VariablePropertiesDialog> dialog(window->propertiesDialog("Tank1.Level"));
    dialog->resize(340, 400);
    dialog->move(0, 0);
    dialog->open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    ASSERT_EQ(QApplication::activeModalWidget(), dialog.get());
    pressButton(dialog.get(), "Help");
    auto* help = window->findChild<vel::host::HelpBrowser*>();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    // Frame geometry includes title bar and borders, so not even these may overlap.
    EXPECT_FALSE(help->frameGeometry().intersects(dialog->frameGeometry()));

    // A key through the window system, which drops input to blocked windows.
    help->resize(help->width(), 200);
    // The scroll range follows the new height only after the resize has been processed.
    QApplication::processEvents();
    QScrollBar* scroll = help->browser()->verticalScrollBar();
    // Without anything to scroll, the last check would pass as 0 == 0 even if the key were
    // dropped.
    ASSERT_GT(scroll->maximum(), 0);
    QTest::keyClick(help->windowHandle(), Qt::Key_End);
    EXPECT_EQ(scroll->value(), scroll->maximum());
}

TEST_F(HostDialog, HelpInTheLanguageOfTheTexts)
{
    // Every call opens a new dialog, so the help window is made after setLanguage. The text is
    // copied out before the dialog goes; without a help window it is empty and fails the contains
    // checks.
    const auto helpText = [this] {
        auto dialog = openDialog("Tank1.Level");
        pressButton(dialog.get(), "Help");
        auto* help = dialog->findChild<vel::host::HelpBrowser*>();
        return help ? help->browser()->toPlainText() : QString();
    };
    vel::host::HelpBrowser::setLanguage("de");
    const QString german = helpText();
    // The language is set for the whole process, so it is put back before the checks and does not
    // leak into other tests.
    vel::host::HelpBrowser::setLanguage(QString());
    EXPECT_TRUE(german.contains(QString::fromUtf8("Grenzwert/Änderung")));
    EXPECT_FALSE(german.contains("Level/Change"));
    // The placeholder must stay literal in both languages.
    EXPECT_TRUE(german.contains("{variable}"));
    const QString english = helpText();
    EXPECT_TRUE(english.contains("Level/Change"));
    EXPECT_TRUE(english.contains("{variable}"));
}

TEST_F(HostDialog, IntegerTypesLoadClampedAndRounded)
{
    auto dialog = openDialog("Valve.Position");
    QTableView* table = shownTable(dialog.get());
    // Nothing has been typed, so the value must already be fitted to the type on loading.
    EXPECT_EQ(table->model()->data(table->model()->index(1, 3)).toDouble(), 255.0);
}

TEST_F(HostDialog, GermanTexts)
{
    QTranslator translator;
    ASSERT_TRUE(translator.load("alarming_de", ALARMING_TRANSLATIONS));
    QCoreApplication::installTranslator(&translator);
    auto dialog = openDialog("Tank1.Level");
    // Removed before the checks to keep later tests untranslated; the texts below must have been
    // fetched while the dialog was being built.
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(dialog->findChild<QGroupBox*>()->title(), "Alarme");
    EXPECT_EQ(dialog->alarmingBox()->text(), "Alarmierung");
    EXPECT_EQ(shownTable(dialog.get())->model()->headerData(3, Qt::Horizontal).toString(), "Grenzwert/\u00c4nderung");
}

} // namespace
