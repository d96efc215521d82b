// Apply and export as the user drives them from the main window.
#include "tests/host/transfer/TransferFixture.h"

#include "widgets/CsvExportDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

using namespace vel::test;

class ManyVariables : public Transfer
{
protected:
    // Clicks the variables' rows in the main window, the last one current.
    void selectRows(const QStringList& names)
    {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QTableView* view = window->variableView();
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
        for (const QString& name : names) {
            int row = 0;
            while (window->project().variables()[std::size_t(row)].name != name)
                ++row;
            const QRect cell = view->visualRect(view->model()->index(row, 0));
            QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, cell.center());
            modifiers = Qt::ControlModifier;
        }
    }
    // Runs open, which shows a modal dialog of type D in its own event loop,
    // and hands that dialog to act once it is up.
    template <typename D, typename Act>
    static void whileOpen(Act act, const std::function<void()>& open)
    {
        bool seen = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            poll.stop();
            seen = true;
            act(dialog);
        });
        poll.start(0);
        open();
        poll.stop();
        EXPECT_TRUE(seen);
    }
};

TEST_F(ManyVariables, ThePlaceholderBecomesEachTargetsName)
{
    editProject([](Project& project) {
        vel::host::PropertyMap& source = project.find("Tank1.Level")->properties;
        source.insert("Alarming:HiHi:Name", "{variable} overflow");
        source.insert("Alarming:HiHi:Area", "Plant/{variable}");
        source.insert("Alarming:Hi:Description", "{variable} above {variable}'s HI");
        source.insert("Alarming:Lo:Name", "Variable low"); // no placeholder: as it is
    });
    QString error;
    window->applyAlarmSettings("Tank1.Level", {"Mixer.Speed", "Valve.Position"}, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    for (const QString target : {"Mixer.Speed", "Valve.Position"}) {
        SCOPED_TRACE(target.toStdString());
        EXPECT_EQ(property(target, "Alarming:HiHi:Name").toString(), target + " overflow");
        EXPECT_EQ(property(target, "Alarming:HiHi:Area").toString(), "Plant/" + target);
        EXPECT_EQ(property(target, "Alarming:Hi:Description").toString(), target + " above " + target + "'s HI");
        EXPECT_EQ(property(target, "Alarming:Lo:Name").toString(), "Variable low");
    }
    EXPECT_EQ(property("Tank1.Level", "Alarming:HiHi:Name").toString(), "{variable} overflow"); // the source keeps it
}

// The last clicked variable starts the picker only when the others would take its settings.
TEST_F(ManyVariables, ThePickerStartsOnAVariableThatCanBeTheSource)
{
    const struct
    {
        QStringList clicked;
        const char* preselected;
    } cases[] = {
        {{"Tank1.Level", "Tank1.Temperature", "Pump1.Running"}, "Tank1.Level"},     // the bool one would skip both
        {{"Pump1.Running", "Tank1.Level", "Tank1.Temperature"}, "Tank1.Temperature"}, // current, and analog
        {{"Mixer.Speed", "Pump1.Running"}, "Pump1.Running"},                         // one each: the current
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preselected);
        selectRows(c.clicked);
        QString preselected;
        whileOpen<QInputDialog>(
            [&](QInputDialog* picker) {
                preselected = picker->textValue();
                EXPECT_TRUE(picker->labelText().contains("{variable}"));
                picker->reject();
            },
            [this] { window->applyToSelection(); });
        EXPECT_EQ(preselected, c.preselected);
    }
}

// The options first, then the file: a name typed without ".csv" gets it.
TEST_F(ManyVariables, ExportAddsTheSuffixToATypedName)
{
#ifdef __SANITIZE_THREAD__
    GTEST_SKIP() << "Qt's file dialog reads the folder in a thread of its own, and Qt, not built for "
                    "ThreadSanitizer, hands it shared strings whose counts ThreadSanitizer cannot see";
#endif
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    bool named = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (auto* options = qobject_cast<vel::host::CsvExportDialog*>(modal)) {
            QTest::mouseClick(options->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            poll.stop();
            auto* name = files->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            named = true;
            QTest::keyClicks(name, "settings"); // it opens in the project's folder
            QTest::keyClick(name, Qt::Key_Return);
        }
    });
    poll.start(0);
    window->exportCsvFile();
    poll.stop();
    EXPECT_TRUE(named);
    EXPECT_TRUE(QFile::exists(dir.filePath("settings.csv")));
    EXPECT_FALSE(QFile::exists(dir.filePath("settings")));
}

} // namespace
