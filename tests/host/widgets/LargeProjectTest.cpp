// The reference host over a plant of 10^5 variables, offscreen: open, filter,
// import and save, then the file on disk is checked.
#include "widgets/MainWindow.h"
#include "pagehost/ModuleLoader.h"
#include "project/Project.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

constexpr int variableCount = 100000;

// Groups of the sample's kinds of variables, each with a field the host does not know.
QByteArray generatedProject(int* kinds)
{
    QFile sample(QStringLiteral(ALARMING_SAMPLE_PROJECT));
    EXPECT_TRUE(sample.open(QIODevice::ReadOnly));
    QJsonObject root = QJsonDocument::fromJson(sample.readAll()).object();
    const QJsonArray samples = root.value("variables").toArray();
    *kinds = samples.size();
    QJsonArray variables;
    for (int i = 0; i < variableCount; ++i) {
        QJsonObject v = samples[i % samples.size()].toObject();
        v.insert("name", QStringLiteral("Group%1.%2").arg(i / samples.size()).arg(v.value("name").toString()));
        v.insert("tag", i);
        variables.append(v);
    }
    root.insert("variables", variables);
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(LargeProject, OpensFiltersImportsAndSaves)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("plant.json");
    int kinds = 0;
    writeAll(path, generatedProject(&kinds));

    vel::host::ModuleLoader module;
    QString error;
    ASSERT_TRUE(module.load(QStringLiteral(ALARMING_MODULE_PATH), &error)) << error.toStdString();
    vel::host::MainWindow window(module);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The window goes on handling events while the project is read.
    int ticks = 0;
    QTimer ticking;
    QObject::connect(&ticking, &QTimer::timeout, [&] { ++ticks; });
    ticking.start(10);
    ASSERT_TRUE(window.openProjectInBackground(path, &error)) << error.toStdString();
    ticking.stop();
    EXPECT_GT(ticks, 1);
    QAbstractItemModel* list = window.variableView()->model();
    EXPECT_EQ(list->rowCount(), variableCount);

    // Typing filters once typing pauses: "gROUP7" matches the groups 7, 70 to 79
    // and 700 to 799 (of 6250), in any letter case.
    QTest::keyClicks(window.searchBox(), QStringLiteral("gROUP7"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->rowCount() == 111 * kinds; }, 5000)) << list->rowCount();
    EXPECT_EQ(list->index(0, 0).data().toString(), "Group7.Tank1.Level");

    // Every HI name of the Tank1.Level variables changes; the rest goes back as exported.
    const QString csv = dir.filePath("alarms.csv");
    ASSERT_TRUE(window.exportCsv(csv, &error)) << error.toStdString();
    writeAll(csv, readAll(csv).replace(",Tank1 high,", ",Tank1 upper,"));
    ASSERT_TRUE(window.importCsv(csv, &error)) << error.toStdString();

    const QJsonArray saved = QJsonDocument::fromJson(readAll(path)).object().value("variables").toArray();
    ASSERT_EQ(saved.size(), variableCount);
    int upper = 0;
    for (int i = 0; i < saved.size(); ++i) {
        const QJsonObject v = saved[i].toObject();
        ASSERT_EQ(v.value("tag").toInt(-1), i); // in order, unknown fields kept
        const QJsonObject properties = v.value("properties").toObject();
        if (v.value("name").toString().endsWith(".Tank1.Level")) {
            ASSERT_EQ(properties.value("Alarming:Hi:Name").toString(), "Tank1 upper") << i;
            ++upper;
        }
    }
    EXPECT_EQ(upper, (variableCount + kinds - 1) / kinds);
    EXPECT_EQ(window.variableView()->model()->rowCount(), 111 * kinds); // the filter stays
}

} // namespace
