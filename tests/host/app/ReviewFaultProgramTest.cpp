#include "tests/host/HostProgram.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using vel::test::HostRun;
using vel::test::runHost;

namespace {

// The review reads its project as the other commands do: a fault in the file
// or in its "review" object is one line naming the file, in the language
// asked for, and no report is written.
TEST(ReviewFaultProgram, AFaultNamesTheFileAndWritesNoReport)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct
    {
        const char* file;
        QByteArray text;
        const char* language;
        const char* says;
    } cases[] = {
        {"not-json.json", R"({"variables": [1.]})", "en", "line 1, column 18: a digit is expected after the decimal point"},
        {"not-json.json", R"({"variables": [1.]})", "de", "Zeile 1, Spalte 18: nach dem Dezimalpunkt wird eine Ziffer erwartet"},
        {"bad-review.json", R"({"review": {"tolerance": "x"}, "variables": []})", "en",
         "review.tolerance: a number of percentage points from 0 to 100 is expected"},
        {"bad-review.json", R"({"review": {"tolerance": "x"}, "variables": []})", "de",
         "review.tolerance: eine Zahl von Prozentpunkten von 0 bis 100 wird erwartet"},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.file));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.text);
        file.close();
        const QString json = dir.filePath(QStringLiteral("report.json"));
        const HostRun run = runHost({"review", path, "--json", json, "--language", c.language});
        EXPECT_EQ(run.exitCode, 2) << c.says;
        const QString line = QStringLiteral("alarming-host: %1: %2\n").arg(path, QString::fromUtf8(c.says));
        EXPECT_TRUE(run.err.contains(line)) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(json)) << c.says;
    }
}

} // namespace
