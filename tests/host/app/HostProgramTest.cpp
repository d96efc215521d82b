#include "tests/host/HostProgram.h"

#include <QImage>
#include <QTemporaryDir>
#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

using vel::test::HostProgram;
using vel::test::HostRun;
using vel::test::runHost;

namespace {

// Anti-aliased glyphs bring many shades of grey: the sample's dialog has about
// 430 colours with text and 140 drawn without fonts (frames, fills, gradients).
constexpr int kTextColors = 250;

bool showsText(const QImage& image)
{
    QSet<QRgb> colors;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colors.insert(image.pixel(x, y));
    return colors.size() > kTextColors;
}

TEST(HostProgram, RendersTheDialogHeadless)
{
    QTemporaryDir dir;
    const QString png = dir.filePath("dialog.png");
    const HostRun run = runHost({"--screenshot", png, "--variable", "Tank1.Level", ALARMING_SAMPLE_PROJECT});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(png));
    const QImage image(png);
    EXPECT_GT(image.width(), 600);
    EXPECT_GT(image.height(), 300);
    EXPECT_TRUE(showsText(image)) << "no text in the picture: the offscreen platform found no fonts";
}

// The program as installed, from its own folder: on Windows the folder a user
// copies, run with nothing of Qt or mingw on the path.
TEST(InstalledProgram, RendersTheDialogFromItsFolder)
{
    const QString program = qEnvironmentVariable("ALARMING_INSTALLED_HOST");
    if (program.isEmpty())
        GTEST_SKIP() << "run by the test host_installed, after an install";
    HostProgram installed(program);
#if defined(_WIN32)
    installed.environment.remove("WINEPATH");
    installed.environment.insert("PATH", qEnvironmentVariable("SystemRoot", "C:\\windows") + "\\system32;"
                                             + qEnvironmentVariable("SystemRoot", "C:\\windows"));
#endif
    QTemporaryDir dir;
    const QString png = dir.filePath("dialog.png");
    const HostRun run = installed.run({"--screenshot", png, "--variable", "Tank1.Level",
                                       qEnvironmentVariable("ALARMING_INSTALLED_SAMPLE")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QImage image(png);
    EXPECT_GT(image.width(), 600);
    EXPECT_TRUE(showsText(image));
}

#if !defined(_WIN32) // there a program of the window's kind shows its help in a message box
// Asking how to call it needs no display, and the window's help names the
// commands, each of which answers --help of its own.
TEST(HostProgram, HelpWithoutADisplayNamesEveryCommand)
{
    const QStringList commands = {"export", "import", "apply", "review", "diff", "replay"};
    for (const char* option : {"--help", "-h"}) {
        SCOPED_TRACE(option);
        const HostRun run = runHost({option});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        for (const QString& command : commands)
            EXPECT_TRUE(run.out.contains("\n  " + command + " ")) << command.toStdString() << run.out.toStdString();
    }
    for (const QString& command : commands) {
        SCOPED_TRACE(command.toStdString());
        const HostRun run = runHost({command, "--help"});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.contains("] " + command)) << run.out.toStdString();
    }
}
#endif

TEST(HostProgram, ErrorsGoToStandardError)
{
    QTemporaryDir dir;
    const QString broken = dir.filePath("broken.json");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\n\"variables\": [,]\n}");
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
        {{"--screenshot", dir.filePath("x.png"), "--variable", "Tank1.Level"}, "and a project"},
        {{"review", ALARMING_SAMPLE_PROJECT, broken}, "usage: alarming-host review"},
    };
    for (const auto& c : cases) {
        const HostRun run = runHost(c.arguments);
        EXPECT_NE(run.exitCode, 0) << c.mentions;
        EXPECT_TRUE(run.err.contains(c.mentions)) << run.err.toStdString();
    }
}

// apply and import through the program: the settings of one variable go to
// those named or to all, and what cannot be done leaves the file as it was.
TEST(HostProgram, TransfersChangeTheProjectOnlyWhenTheyCan)
{
    QTemporaryDir dir;
    const QString project = dir.filePath("project.json");
    const QString refused = dir.filePath("refused.csv");
    QFile csv(refused);
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("variable,alarm,type,enabled,name,priority,ack type,area,description,log,level or change,"
              "deadband or time,alarm on,invert mask,select mask,alarming\n"
              "Tank1.Level,HiHi,HI_HI,maybe,x,900,Manual,A,,true,95,2,,,,true\n");
    csv.close();
    QFile sample(QStringLiteral(ALARMING_SAMPLE_PROJECT));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    const QByteArray original = sample.readAll();
    const struct
    {
        QStringList arguments;
        int exitCode;
        const char* says;
        bool changes;
    } cases[] = {
        {{"apply", "--from", "Tank1.Level", "--to", "Tank1.Temperature", project}, 0,
         "Applied to 1 variable(s), skipped 0.", true},
        {{"apply", "--from", "Tank1.Level", project}, 0, "Applied to 10 variable(s), skipped 5.", true},
        {{"apply", "--from", "Nope", project}, 2, "no variable \"Nope\"", false},
        {{"import", "--csv", refused, project}, 1, "line 2, column 4 (enabled): \"maybe\": true or false is expected", false},
        // The messages in the language asked for; what is written is the same in any.
        {{"apply", "--from", "Nope", "--language", "de", project}, 2, "keine Variable \"Nope\" im Projekt", false},
        {{"import", "--language", "de", "--csv", refused, project}, 1, "true oder false wird erwartet", false},
    };
    for (const auto& c : cases) {
        QFile::remove(project);
        ASSERT_TRUE(QFile::copy(QStringLiteral(ALARMING_SAMPLE_PROJECT), project));
        const HostRun run = runHost(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.says << run.err.toStdString();
        EXPECT_TRUE((run.out + run.err).contains(c.says)) << run.out.toStdString() << run.err.toStdString();
        QFile file(project);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll() != original, c.changes) << c.says;
    }
}

} // namespace
