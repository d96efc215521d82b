// What the dialog tells above the page before OK: the values the page stores
// otherwise than the project has them, and the review's findings as they are
// after each edit.
#include "tests/host/HostFixture.h"

#include "pagehost/NarrowTextTesting.h"
#include "widgets/NoticeBar.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QAbstractSpinBox>
#include <QClipboard>
#include <QLineEdit>
#include <QCheckBox>
#include <QTableView>
#include <QTest>
#include <QTranslator>

using vel::host::VariablePropertiesDialog;
using vel::test::HostFixture;

namespace {

class DialogNotices : public HostFixture
{
protected:
    static QStringList loaded(VariablePropertiesDialog* dialog)
    {
        return dialog->noticeBar()->texts(VariablePropertiesDialog::loadNotices);
    }
    static QStringList found(VariablePropertiesDialog* dialog)
    {
        return dialog->noticeBar()->texts(VariablePropertiesDialog::reviewNotices);
    }
    // The review runs once typing pauses, not at the keystroke.
    static bool waitForFound(VariablePropertiesDialog* dialog, const QStringList& expected)
    {
        return QTest::qWaitFor([&] { return found(dialog) == expected; }, 3000);
    }
};

struct LoadCase
{
    const char* variable;
    QJsonObject stored;
    QStringList told;
};

TEST_F(DialogNotices, ValuesTheLoadChangesAreToldValueByValue)
{
    const LoadCase cases[] = {
        {"Valve.Position", {}, {"HI limit 300.4 is outside uint8 and will be stored as 255"}},
        {"Valve.Position",
         {{"Alarming:Lo:Enabled", true}, {"Alarming:Lo:Limit", 12.6}},
         {"HI limit 300.4 is outside uint8 and will be stored as 255",
          "LO limit 12.6 is rounded for uint8 and will be stored as 13"}},
        // In the order of the rows, not of the keys (Hi before HiHi).
        {"Tank1.Level",
         {{"Alarming:Hi:Priority", -3}, {"Alarming:HiHi:Priority", 5000}},
         {"HI_HI priority 5000 is outside 0 to 1000 and will be stored as 1000",
          "HI priority -3 is outside 0 to 1000 and will be stored as 0"}},
        // Stored as the page shows it: nothing to tell.
        {"Tank1.Temperature", {}, {}},
        // An alarm that is off keeps what the store has, and so does a
        // variable with alarming off.
        {"Mixer.Torque", {{"Alarming:Hi:Limit", 500}}, {}},
        {"Mixer.Torque", {{"Alarming:Hi:Enabled", true}}, {}},
    };
    for (const LoadCase& c : cases) {
        storeProperties(c.variable, c.stored);
        auto dialog = openDialog(c.variable);
        ASSERT_TRUE(dialog && dialog->hasPage());
        EXPECT_EQ(loaded(dialog.get()).join('\n').toStdString(), c.told.join('\n').toStdString()) << c.variable;
        EXPECT_TRUE(c.told.isEmpty() || dialog->noticeBar()->isVisible()) << c.variable;
        EXPECT_FALSE(dialog->hasUnsavedEdits()) << c.variable; // the load's changes are no edits
    }
}

TEST_F(DialogNotices, AChangedValueIsNoLongerToldOnceEdited)
{
    auto dialog = openDialog("Valve.Position");
    ASSERT_EQ(loaded(dialog.get()).size(), 1);
    typeInto(shownTable(dialog.get()), 1, 3, "200");
    EXPECT_TRUE(QTest::qWaitFor([&] { return loaded(dialog.get()).isEmpty(); }, 3000));
    EXPECT_FALSE(dialog->noticeBar()->isVisible());
}

// HI above HI_HI, LO named as HI_HI, a deadband of 0: all three at once, and
// each goes when its fault is mended while the others stay.
TEST_F(DialogNotices, FindingsShowAllAtOnceAndFollowTheEdits)
{
    storeProperties("Tank1.Level", {{"Alarming:Hi:Limit", 99},
                                    {"Alarming:Lo:Name", "Tank1 overflow"},
                                    {"Alarming:LoLo:Deadband", 0}});
    const QString order = "HI: HI at 99 is not below HI_HI at 95: the levels should fall from HI_HI to LO_LO";
    const QString name = "LO: the name \"Tank1 overflow\" is also the name of HI_HI in this variable";
    const QString deadband =
        "LO_LO: the deadband is 0: the alarm may come and go with every small change around the limit";
    auto dialog = openDialog("Tank1.Level");
    EXPECT_EQ(found(dialog.get()).join('\n').toStdString(), QStringList({order, name, deadband}).join('\n').toStdString());
    EXPECT_TRUE(dialog->noticeBar()->isVisible());

    QTableView* table = shownTable(dialog.get());
    // A new fault is told in its row's place (before the levels' order), and
    // a model call is an edit too.
    const QString noDeadband =
        "HI_HI: the deadband is 0: the alarm may come and go with every small change around the limit";
    typeInto(table, 0, 4, "0");
    EXPECT_TRUE(waitForFound(dialog.get(), {noDeadband, order, name, deadband}))
        << found(dialog.get()).join('\n').toStdString();
    typeInto(table, 1, 3, "90");
    EXPECT_TRUE(waitForFound(dialog.get(), {noDeadband, name, deadband}))
        << found(dialog.get()).join('\n').toStdString();
    table->model()->setData(table->model()->index(2, 2), QString("Tank1 low"));
    EXPECT_TRUE(waitForFound(dialog.get(), {noDeadband, deadband})) << found(dialog.get()).join('\n').toStdString();
    typeInto(table, 0, 4, "2");
    typeInto(table, 3, 4, "1");
    EXPECT_TRUE(waitForFound(dialog.get(), {})) << found(dialog.get()).join('\n').toStdString();
    EXPECT_FALSE(dialog->noticeBar()->isVisible());
}

// A paste into a limit's cell, which the page's model does not announce.
TEST_F(DialogNotices, APasteIsReviewedToo)
{
    auto dialog = openDialog("Tank1.Level");
    ASSERT_TRUE(found(dialog.get()).isEmpty());
    QTableView* table = shownTable(dialog.get());
    QApplication::clipboard()->setText("99");
    const QRect cell = table->visualRect(table->model()->index(1, 3));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::keyClick(table, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(table->model()->index(1, 3).data().toDouble(), 99.0);
    EXPECT_TRUE(
        waitForFound(dialog.get(), {"HI: HI at 99 is not below HI_HI at 95: the levels should fall from HI_HI to LO_LO"}))
        << found(dialog.get()).join('\n').toStdString();
}

// An edit no key ends: the limit's editor set, then another cell clicked.
TEST_F(DialogNotices, AnEditEndedByTheMouseIsReviewedToo)
{
    auto dialog = openDialog("Tank1.Level");
    QTableView* table = shownTable(dialog.get());
    const QRect cell = table->visualRect(table->model()->index(1, 3));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    auto* editor = qobject_cast<QAbstractSpinBox*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->findChild<QLineEdit*>()->setText("99");
    const QRect other = table->visualRect(table->model()->index(3, 2));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, other.center());
    ASSERT_EQ(table->model()->index(1, 3).data().toDouble(), 99.0);
    EXPECT_TRUE(
        waitForFound(dialog.get(), {"HI: HI at 99 is not below HI_HI at 95: the levels should fall from HI_HI to LO_LO"}))
        << found(dialog.get()).join('\n').toStdString();
}

// The switch off with alarms on: none of them is raised, and the dialog says so.
TEST_F(DialogNotices, TheSwitchIsReviewedToo)
{
    auto dialog = openDialog("Pump1.Running");
    ASSERT_TRUE(found(dialog.get()).isEmpty());
    dialog->alarmingBox()->setChecked(false);
    EXPECT_TRUE(waitForFound(dialog.get(),
                             {"1 alarm(s) enabled, but alarming is off for this variable: none of them is raised"}))
        << found(dialog.get()).join('\n').toStdString();
}

TEST_F(DialogNotices, InGerman)
{
    QTranslator translator;
    ASSERT_TRUE(translator.load("alarming_de", ALARMING_TRANSLATIONS));
    QCoreApplication::installTranslator(&translator);
    storeProperties("Valve.Position", {{"Alarming:Hi:Deadband", 0}});
    auto dialog = openDialog("Valve.Position");
    QCoreApplication::removeTranslator(&translator);
    const QString limit = QLocale().toString(300.4);
    EXPECT_EQ(loaded(dialog.get()).join('\n').toStdString(),
              QString::fromUtf8("Der Grenzwert %1 von HI liegt außerhalb von uint8 und wird als 255 gespeichert")
                  .arg(limit)
                  .toStdString());
    ASSERT_EQ(found(dialog.get()).size(), 1);
    EXPECT_TRUE(found(dialog.get())[0].startsWith("HI: das Totband ist 0")) << found(dialog.get())[0].toStdString();
}

TEST(NoticeBar, KeepsTheSourcesInTheOrderTheyFirstSpoke)
{
    using vel::host::NoticeBar;
    NoticeBar bar;
    bar.setNotices("b", {{NoticeBar::Level::Warning, "b1"}});
    bar.setNotices("a", {{NoticeBar::Level::Error, "a1"}, {NoticeBar::Level::Info, "a2"}});
    EXPECT_EQ(bar.texts(), QStringList({"b1", "a1", "a2"}));
    EXPECT_FALSE(bar.isHidden());
    bar.setNotices("b", {{NoticeBar::Level::Warning, "b2"}});
    EXPECT_EQ(bar.texts(), QStringList({"b2", "a1", "a2"}));
    EXPECT_EQ(bar.texts("a"), QStringList({"a1", "a2"}));
    bar.setNotices("b", {});
    bar.setNotices("a", {});
    EXPECT_TRUE(bar.texts().isEmpty());
    EXPECT_TRUE(bar.isHidden());
}

// Texts the code page cannot show are told above the page, and kept: OK
// without an edit leaves them as stored (here the page gets ASCII, as a
// Windows page gets its ANSI code page).
TEST_F(DialogNotices, TextsOutsideTheCodePageAreToldAndKept)
{
    storeProperties("Tank1.Level", {{"Alarming:HiHi:Name", QString::fromUtf8("Level \u2265 95 %")},
                                    {"Alarming:Hi:Area", QString::fromUtf8("\u03a9 sensor")}});
    vel::host::testhooks::narrowTextAsAscii(true);
    auto dialog = openDialog("Tank1.Level");
    EXPECT_EQ(dialog->noticeBar()->texts(VariablePropertiesDialog::codePageNotices),
              QStringList({"2 texts hold characters that US-ASCII cannot show; they are kept as they are unless you "
                           "edit them"}));
    EXPECT_FALSE(dialog->hasUnsavedEdits());
    const QByteArray before = fileBytes();
    dialog->accept();
    vel::host::testhooks::narrowTextAsAscii(false);
    EXPECT_EQ(fileBytes(), before);

    auto plain = openDialog("Tank1.Level");
#if defined(_WIN32)
    // The test program's code page is the system's ANSI one: both texts are outside it there too.
    EXPECT_EQ(plain->noticeBar()->texts(VariablePropertiesDialog::codePageNotices).size(), 1);
#else
    // UTF-8: every text reaches the page whole.
    EXPECT_EQ(plain->noticeBar()->texts(VariablePropertiesDialog::codePageNotices), QStringList());
#endif
}

} // namespace
