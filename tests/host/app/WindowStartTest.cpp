// The program started on a project it cannot open: the window comes up with
// the message in a box, the message goes to the standard error as well.
#include "app/WindowCommand.h"
#include "pagehost/ModuleLoader.h"
#include "widgets/MainWindow.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

QString brokenProject(const QTemporaryDir& dir)
{
    const QString broken = dir.filePath("broken.json");
    QFile file(broken);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\n\"variables\": [,]\n}");
    return broken;
}

TEST(WindowStart, ABadProjectShowsItsMessageInABox)
{
    QTemporaryDir dir;
    vel::host::ModuleLoader module;
    QString error;
    ASSERT_TRUE(module.load(QStringLiteral(ALARMING_MODULE_PATH), &error)) << error.toStdString();
    vel::host::MainWindow window(module);
    window.show();
    const QString broken = brokenProject(dir);
    for (const bool inBox : {false, true}) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(vel::host::WindowCommand::openProject(window, broken, inBox));
        const QString err = QString::fromStdString(testing::internal::GetCapturedStderr()).trimmed();
        EXPECT_TRUE(err.contains("line 2, column")) << err.toStdString();
        auto* box = window.findChild<QMessageBox*>("openFailure");
        if (!inBox) {
            EXPECT_FALSE(box); // a screenshot run exits with its code
            continue;
        }
        ASSERT_TRUE(box);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(box));
        EXPECT_TRUE(err.startsWith("alarming-host: " + box->text())) << err.toStdString(); // the same text
        EXPECT_EQ(box->windowTitle(), "Cannot open the project");
        box->accept();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Started with a project, the window answers while the project is read behind it.
TEST(WindowStart, TheWindowAnswersWhileTheProjectIsRead)
{
    vel::host::ModuleLoader module;
    QString error;
    ASSERT_TRUE(module.load(QStringLiteral(ALARMING_MODULE_PATH), &error)) << error.toStdString();
    vel::host::MainWindow window(module);
    window.show();
    bool answered = false;
    QTimer::singleShot(0, &window, [&] { answered = true; });
    EXPECT_TRUE(vel::host::WindowCommand::openProject(window, QStringLiteral(ALARMING_SAMPLE_PROJECT), true));
    EXPECT_TRUE(answered);
    EXPECT_EQ(window.project().variables().size(), 16u);
}

// The program itself: it stays up with its window (where it used to exit) and
// says why on the standard error too.
TEST(WindowStart, TheProgramStaysUpAndTellsTheStandardError)
{
    QTemporaryDir dir;
    const QString broken = brokenProject(dir);
    QProcess host;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    host.setProcessEnvironment(environment);
    host.start(QStringLiteral(ALARMING_HOST_PATH), {broken});
    ASSERT_TRUE(host.waitForStarted());
    QString err;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            host.waitForReadyRead(100);
            err += QString::fromUtf8(host.readAllStandardError());
            return err.contains("line 2, column") || host.state() == QProcess::NotRunning;
        },
        20000));
    EXPECT_TRUE(err.contains(broken)) << err.toStdString();
    EXPECT_FALSE(host.waitForFinished(1000)) << "exited with " << host.exitCode();
    host.kill();
    host.waitForFinished();
}

} // namespace
