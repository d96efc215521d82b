/*
 * Starts the alarming-host as a process of its own and judges it from outside, by exit code,
 * output streams and the picture it writes. One test renders a dialog without a display; the other
 * feeds it bad input and expects a failure that names the cause.
 */
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

struct HostRun
{
    int exitCode;
    QString out;
    QString err;
};

HostRun runHost(const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("QT_QPA_PLATFORM"); // the program must choose offscreen itself
    process.setProcessEnvironment(environment);
    process.start(ALARMING_HOST_PATH, arguments);
    // EXPECT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

TEST(HostProgram, RendersTheDialogHeadless)
{
    QTemporaryDir dir;
    const QString png = dir.filePath("dialog.png");
    const HostRun run = runHost({"--screenshot", png, "--variable", "Tank1.Level", ALARMING_SAMPLE_PROJECT});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(png));
    // A missing or unreadable picture loads as a null image of width 0, so the size checks catch
    // that too.
    const QImage image(png);
    EXPECT_GT(image.width(), 600);
    EXPECT_GT(image.height(), 300);
}

TEST(HostProgram, ErrorsGoToStandardError)
{
    QTemporaryDir dir;
    const QString broken = dir.filePath("broken.json");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\n\"variables\": [,]\n}");
    // Closing flushes the text to disk before the other process reads it.
    file.close();
    const struct
    {
        QStringList arguments;
        const char* mentions;
    } cases[] = {
        {{"--screenshot", dir.filePath("x.png"), "--variable", "Tank1.Level", broken}, "line 2, column"},
        {{"--screenshot", dir.filePath("x.png"), "--variable", "Nope", ALARMING_SAMPLE_PROJECT}, "Nope"},
        {{"--module", dir.filePath("missing.so"), "--screenshot", dir.filePath("x.png"), "--variable", "a",
          ALARMING_SAMPLE_PROJECT},
         "Cannot load the page module"},
        {{"--screenshot", dir.filePath("x.png"), ALARMING_SAMPLE_PROJECT}, "--variable"},
    };
    for (const auto& c : cases) {
        const HostRun run = runHost(c.arguments);
        // The expected text is printed to tell which case failed.
        EXPECT_NE(run.exitCode, 0) << c.mentions;
        EXPECT_TRUE(run.err.contains(c.mentions)) << run.err.toStdString();
    }
}

} // namespace
