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
    };
    for (const auto& c : cases) {
        const HostRun run = runHost(c.arguments);
        EXPECT_NE(run.exitCode, 0) << c.mentions;
        EXPECT_TRUE(run.err.contains(c.mentions)) << run.err.toStdString();
    }
}

} // namespace
