#pragma once

#include "document/Document.h"
#include "pagehost/ModuleLoader.h"
#include "projectfile/ProjectFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QDir>
#include <QJsonValue>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

namespace vel::test {

using host::AlarmTransfer;
using host::Document;
using host::Project;
using host::ProjectFile;
using host::Variable;

// A document over a copy of the sample project in a folder of its own.
class OpenDocument : public ::testing::Test
{
public:
    OpenDocument()
    {
        QString error;
        EXPECT_TRUE(module.load(QStringLiteral(ALARMING_MODULE_PATH), &error)) << error.toStdString();
    }

    // Opens a copy of the sample project under that name in a folder of its own.
    void openCopy(const QString& name = QStringLiteral("project.json"))
    {
        folder = std::make_unique<QTemporaryDir>();
        path = folder->filePath(name);
        ASSERT_TRUE(QFile::copy(QStringLiteral(ALARMING_SAMPLE_PROJECT), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        QString error;
        ASSERT_TRUE(document.open(path, &error)) << error.toStdString();
    }

    QByteArray json() const { return ProjectFile::toJson(document.project()); }
    QByteArray fileJson() const
    {
        Project saved;
        QString error;
        EXPECT_TRUE(ProjectFile::load(saved, path, &error)) << error.toStdString();
        return ProjectFile::toJson(saved);
    }
    QByteArray fileBytes() const
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    // The project's export with "from" replaced, written beside the project.
    QString changedCsv(const QByteArray& from, const QByteArray& to)
    {
        const QString csv = QDir(QFileInfo(path).absolutePath()).filePath(QStringLiteral("alarms.csv"));
        QString error;
        EXPECT_TRUE(document.exportCsv(csv, &error)) << error.toStdString();
        QFile file(csv);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll().replace(from, to);
        file.close();
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bytes);
        return csv;
    }

    // Removes the project's folder and waits until it is gone. Wine lets a folder
    // that another handle still holds (the document's watcher, until its thread
    // wakes) be removed yet take new files, as Windows does not.
    bool removeFolder()
    {
        if (!folder->remove())
            return false;
        QElapsedTimer waited;
        waited.start();
        while (QFileInfo::exists(folder->path()) && waited.elapsed() < 10000) {
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
        return !QFileInfo::exists(folder->path());
    }

    // Steps that change the project and write it; true when they changed it.
    bool apply(QString* error)
    {
        return !document.applyAlarmSettings("Tank1.Level", {"Mixer.Speed"}, error).changed.isEmpty();
    }
    bool import(QString* error)
    {
        AlarmTransfer::Imported imported;
        return document.importCsv(changedCsv("Tank1 high", "Tank1 upper"), error, &imported)
            && !imported.changed.isEmpty();
    }
    bool commit(QString* error)
    {
        Variable edited = *document.variable("Mixer.Speed");
        edited.alarming = true;
        return document.commit(edited, error);
    }

    // A property as the document has it, and as the file has it.
    QJsonValue stored(const QString& name, const QString& key) const
    {
        const Variable* v = document.variable(name);
        return v ? v->properties.value(key) : QJsonValue(QJsonValue::Undefined);
    }
    QJsonValue filed(const QString& name, const QString& key) const
    {
        Project saved;
        QString error;
        EXPECT_TRUE(ProjectFile::load(saved, path, &error)) << error.toStdString();
        const Variable* v = saved.find(name);
        return v ? v->properties.value(key) : QJsonValue(QJsonValue::Undefined);
    }
    // A dialog's OK that sets one property.
    bool edit(const QString& name, const QString& key, const QJsonValue& value, QString* error)
    {
        Variable edited = *document.variable(name);
        edited.properties.insert(key, value);
        return document.commit(edited, error);
    }
    // Another program (or host) changes the file.
    void changeOnDisk(const QString& name, const QString& key, const QJsonValue& value) const
    {
        Project other;
        QString error;
        ASSERT_TRUE(ProjectFile::load(other, path, &error)) << error.toStdString();
        other.find(name)->properties.insert(key, value);
        ASSERT_TRUE(ProjectFile::save(other, path, &error)) << error.toStdString();
    }
    // The file's time set back, so that any write shows whatever the file system's resolution.
    void ageFile() const
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    QDateTime modifiedTime() const { return QFileInfo(path).lastModified(); }

    vel::host::ModuleLoader module;
    Document document{module};
    std::unique_ptr<QTemporaryDir> folder;
    QString path;
};

} // namespace vel::test
