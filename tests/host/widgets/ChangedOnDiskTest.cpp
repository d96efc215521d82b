// The window and a file that changes on disk: the notice once the window is
// idle, the reload it offers, the conflicts the user decides, and an untouched
// OK that leaves the file alone.
#include "tests/host/HostFixture.h"

#include "projectfile/ProjectFile.h"
#include "widgets/ConflictDialog.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <vector>
#include <memory>

using vel::test::HostFixture;

namespace {

class ChangedOnDisk : public HostFixture
{
protected:
    // Runs answer on the next modal T that comes up in an event loop of its own.
    template <typename T>
    std::shared_ptr<bool> whenModal(std::function<void(T*)> answer)
    {
        auto answered = std::make_shared<bool>(false);
        auto* poll = new QTimer(window.get());
        poll->setInterval(20);
        QObject::connect(poll, &QTimer::timeout, [poll, answered, answer] {
            auto* modal = qobject_cast<T*>(QApplication::activeModalWidget());
            if (!modal)
                return;
            poll->stop();
            poll->deleteLater();
            *answered = true;
            answer(modal);
        });
        poll->start();
        return answered;
    }
    static void click(QMessageBox* box, const QString& text)
    {
        for (QAbstractButton* button : box->buttons())
            if (button->text().remove(QLatin1Char('&')) == text) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        ADD_FAILURE() << "no button " << text.toStdString();
        box->reject();
    }
    void changeOnDisk(const QString& name, const QString& key, const QJsonValue& value) const
    {
        vel::host::Project other = reread();
        other.find(name)->properties.insert(key, value);
        QString error;
        ASSERT_TRUE(vel::host::ProjectFile::save(other, path, &error)) << error.toStdString();
    }
    QJsonValue filed(const QString& name, const QString& key) const
    {
        return const_cast<vel::host::Project&&>(reread()).find(name)->properties.value(key);
    }
    QJsonValue shown(const QString& name, const QString& key) const
    {
        return window->document()->variable(name)->properties.value(key);
    }
};

TEST_F(ChangedOnDisk, AnIdleWindowOffersToReload)
{
    window->show();
    QString text;
    const auto answered = whenModal<QMessageBox>([&text](QMessageBox* box) {
        text = box->text();
        click(box, "Reload");
    });
    changeOnDisk("Tank1.Level", "Alarming:Hi:Limit", 90);
    ASSERT_TRUE(QTest::qWaitFor([&] { return *answered; }, 5000));
    EXPECT_TRUE(text.contains("changed on disk. Reload it?")) << text.toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown("Tank1.Level", "Alarming:Hi:Limit") == 90; }, 2000));
    EXPECT_FALSE(window->isWindowModified());
}

// Unsaved changes are kept: the notice says they go over the file at the next
// save, and the conflict is the user's to decide then.
TEST_F(ChangedOnDisk, UnsavedChangesAreKeptAndMergedAtTheNextSave)
{
    window->show();
    changeOnDisk("Tank1.Level", "Alarming:Hi:Limit", 90);
    QStringList listed;
    auto answered = whenModal<vel::host::ConflictDialog>([&listed](vel::host::ConflictDialog* dialog) {
        const QTreeWidgetItem* variable = dialog->list()->topLevelItem(0);
        listed << variable->text(0);
        for (int i = 0; i < variable->childCount(); ++i)
            listed << variable->child(i)->text(0) + "|" + variable->child(i)->text(1) + "|" + variable->child(i)->text(2);
        dialog->reject(); // keep unsaved
    });
    vel::host::Variable edited = *window->document()->variable("Tank1.Level");
    edited.properties.insert("Alarming:Hi:Limit", 86);
    QString error;
    EXPECT_TRUE(window->document()->commit(edited, &error));
    ASSERT_TRUE(*answered);
    EXPECT_EQ(listed, QStringList({"Tank1.Level", "Alarming:Hi:Limit|86|90"}));
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_EQ(filed("Tank1.Level", "Alarming:Hi:Limit"), 90);

    // Another change on disk while something is unsaved: the notice offers to save now.
    QString text;
    bool keptMine = false;
    answered = whenModal<QMessageBox>([this, &text, &keptMine](QMessageBox* box) {
        text = box->text();
        whenModal<vel::host::ConflictDialog>([&keptMine](vel::host::ConflictDialog* dialog) {
            keptMine = dialog->list()->topLevelItem(0)->checkState(0) == Qt::Checked;
            dialog->accept();
        });
        click(box, "Save now");
    });
    changeOnDisk("Boiler.Pressure", "Alarming:Hi:Limit", 81);
    ASSERT_TRUE(QTest::qWaitFor([&] { return *answered; }, 5000));
    EXPECT_TRUE(text.contains("unsaved changes are kept")) << text.toStdString();
    EXPECT_TRUE(keptMine);
    EXPECT_EQ(filed("Tank1.Level", "Alarming:Hi:Limit"), 86);
    EXPECT_EQ(filed("Boiler.Pressure", "Alarming:Hi:Limit"), 81);
    EXPECT_FALSE(window->isWindowModified());
}

// A dialog open over the window: the notice waits until it is closed.
TEST_F(ChangedOnDisk, TheNoticeWaitsForTheOpenDialog)
{
    window->show();
    // As the window opens it: modal over the window.
    std::unique_ptr<vel::host::VariablePropertiesDialog> dialog(window->propertiesDialog("Tank1.Level"));
    dialog->open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    changeOnDisk("Boiler.Pressure", "Alarming:Hi:Limit", 81);
    QTest::qWait(800);
    EXPECT_EQ(QApplication::activeModalWidget(), dialog.get());
    const auto answered = whenModal<QMessageBox>([](QMessageBox* box) { click(box, "Keep what is shown"); });
    pressButton(dialog.get(), "Cancel");
    ASSERT_TRUE(QTest::qWaitFor([&] { return *answered; }, 5000));
    EXPECT_EQ(shown("Boiler.Pressure", "Alarming:Hi:Limit"), 80);
}

// The save that asks about conflicts is work in progress even once its dialog
// has gone and before the save is over.
TEST_F(ChangedOnDisk, TheNoticeWaitsForTheSaveThatAsks)
{
    window->show();
    changeOnDisk("Tank1.Level", "Alarming:Hi:Limit", 90);
    bool saving = true;
    bool noticedWhileSaving = false;
    const auto noticed = whenModal<QMessageBox>([&](QMessageBox* box) {
        noticedWhileSaving = saving;
        click(box, "Later");
    });
    whenModal<vel::host::ConflictDialog>([](vel::host::ConflictDialog* dialog) {
        dialog->reject();
        QTest::qWait(800); // the notice's wait for idleness runs out meanwhile
    });
    vel::host::Variable edited = *window->document()->variable("Tank1.Level");
    edited.properties.insert("Alarming:Hi:Limit", 86);
    QString error;
    EXPECT_TRUE(window->document()->commit(edited, &error));
    saving = false;
    ASSERT_TRUE(QTest::qWaitFor([&] { return *noticed; }, 5000));
    EXPECT_FALSE(noticedWhileSaving);
    EXPECT_TRUE(window->isWindowModified());
}

// A project the host has written before, as a user's is: the page's save of a
// variable nobody touched gives what the file has, and nothing is written.
TEST_F(ChangedOnDisk, AnUntouchedOkLeavesTheFileAlone)
{
    std::vector<QString> names;
    for (const vel::host::Variable& v : window->project().variables()) {
        names.push_back(v.name);
        auto dialog = openDialog(v.name);
        ASSERT_TRUE(dialog);
        pressButton(dialog.get(), "OK"); // the sample's values as the page stores them
    }
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    const QDateTime time = QFileInfo(path).lastModified();
    const QByteArray bytes = fileBytes();
    const int steps = window->document()->undoStack()->count();
    for (const QString& name : names) {
        auto dialog = openDialog(name);
        pressButton(dialog.get(), "OK");
        EXPECT_FALSE(dialog->isVisible()) << name.toStdString();
    }
    EXPECT_EQ(QFileInfo(path).lastModified(), time);
    EXPECT_EQ(fileBytes(), bytes);
    EXPECT_EQ(window->document()->undoStack()->count(), steps); // no step either
    EXPECT_FALSE(window->isWindowModified());
}

} // namespace
