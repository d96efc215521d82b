// The program's narrow texts: on Windows its manifest makes them UTF-8 (Windows 10
// 1903 and later, and Wine 8), so a text outside the ANSI code page reaches the
// page and comes back whole. Without it Wine's 1252 turns "≥" into "=".
#include "tests/host/HostProgram.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Gives the first variable of that name, or an empty object when there is none. Values looked up
// in an empty object are empty strings, so a missing variable shows up as failed comparisons.
QJsonObject variableOf(const QJsonDocument& project, const QString& name)
{
    for (const QJsonValue v : project.object().value("variables").toArray())
        if (v.toObject().value("name").toString() == name)
            return v.toObject();
    return {};
}

TEST(CodePageProgram, AppliesTextsOutsideTheAnsiCodePageWhole)
{
    // The first two hold characters that code page 1252 lacks; the umlaut and the euro sign of the
    // third are in it.
    const QString texts[] = {QString::fromUtf8("Level \u2265 95 % \u03A9 sensor"), QString::fromUtf8("\u30BF\u30F3\u30AF\u9AD8"),
                             QString::fromUtf8("\u00DCberlauf \u20AC")};
    QFile sample(ALARMING_SAMPLE_PROJECT);
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    QJsonObject root = QJsonDocument::fromJson(sample.readAll()).object();
    QJsonArray variables = root.value("variables").toArray();
    for (int i = 0; i < variables.size(); ++i) {
        // Qt's JSON containers hand out copies, so a change has to be put back at each level:
        // properties into the variable, the variable into the array, the array into the root.
        // Leave out one and the edit is lost.
        QJsonObject variable = variables[i].toObject();
        if (variable.value("name").toString() != "Tank1.Level")
            continue;
        QJsonObject properties = variable.value("properties").toObject();
        properties["Alarming:HiHi:Name"] = texts[0];
        properties["Alarming:HiHi:Area"] = texts[1];
        properties["Alarming:HiHi:Description"] = texts[2];
        variable["properties"] = properties;
        variables[i] = variable;
    }
    root["variables"] = variables;
    QTemporaryDir dir;
    const QString path = dir.filePath("p.json");
    QFile project(path);
    ASSERT_TRUE(project.open(QIODevice::WriteOnly));
    project.write(QJsonDocument(root).toJson());
    // Closing writes out what is still buffered, before the program reads the file as another
    // process. The same object is opened again afterwards for the result.
    project.close();

    // The texts were put into the source alone, so finding them in the target shows that they went
    // through the program.
    const vel::test::HostRun run =
        vel::test::runHost({"apply", "--from", "Tank1.Level", "--to", "Tank1.Temperature", path});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    ASSERT_TRUE(project.open(QIODevice::ReadOnly));
    const QJsonObject applied = variableOf(QJsonDocument::fromJson(project.readAll()), "Tank1.Temperature")
                                    .value("properties")
                                    .toObject();
    EXPECT_EQ(applied.value("Alarming:HiHi:Name").toString().toStdString(), texts[0].toStdString());
    EXPECT_EQ(applied.value("Alarming:HiHi:Area").toString().toStdString(), texts[1].toStdString());
    EXPECT_EQ(applied.value("Alarming:HiHi:Description").toString().toStdString(), texts[2].toStdString());
}

} // namespace
