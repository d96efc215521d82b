// A project file past what one Qt 5 byte array holds (2^31 bytes), written and
// read back: the file is streamed out and mapped in, never held in one array.
#include "project/Project.h"
#include "projectfile/ProjectFile.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using vel::host::Project;
using vel::host::ProjectFile;

TEST(LargeProjectFile, PastTwoGigabytesIsWrittenAndReadBack)
{
    // Long keys, the same in every variable: the file grows, the memory (one
    // text for each key however many variables have it) much less.
    vel::host::PropertyMap properties;
    for (int k = 0; k < 100; ++k)
        properties.set(QStringLiteral("Alarming:Padding:%1:").arg(k, 3, 10, QLatin1Char('0')) + QString(190, QLatin1Char('k')),
                       double(k) + 0.5);
    constexpr int count = 98000; // some 22,600 bytes a variable
    Project project;
    QString error;
    ASSERT_TRUE(ProjectFile::parse(project, R"({"format": "large", "variables": []})", &error));
    project.variables().reserve(count);
    for (int i = 0; i < count; ++i) {
        vel::host::Variable v;
        v.name = QStringLiteral("Area%1.Unit%2.Pump%3.Pressure").arg(i / 1000).arg(i / 10 % 100).arg(i % 10);
        v.type = QStringLiteral("float");
        v.alarming = i % 2 == 0;
        v.properties = properties;
        project.variables().push_back(std::move(v));
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("large.json");
    ASSERT_TRUE(ProjectFile::save(project, path, &error)) << error.toStdString();
    const qint64 size = QFileInfo(path).size();
    EXPECT_GT(size, qint64(1) << 31);
    std::printf("written and read: %lld bytes\n", static_cast<long long>(size));

    Project read;
    ASSERT_TRUE(ProjectFile::load(read, path, &error)) << error.toStdString();
    ASSERT_EQ(read.variables().size(), std::size_t(count));
    for (const std::size_t i : {std::size_t(0), std::size_t(count / 2 + 1), std::size_t(count - 1)}) {
        EXPECT_EQ(read.variables()[i].name, project.variables()[i].name);
        EXPECT_EQ(read.variables()[i].alarming, project.variables()[i].alarming);
        EXPECT_EQ(read.variables()[i].properties, properties) << i;
    }
    EXPECT_EQ(read.root().value(QStringLiteral("format")).toString(), QStringLiteral("large"));
    // Saved again unchanged, the file is left as it was: compared, not written.
    ASSERT_TRUE(ProjectFile::save(read, path, &error)) << error.toStdString();
    EXPECT_EQ(QFileInfo(path).size(), size);
}
