/*
 * Gives tests a round trip over one CSV file in the fixture's directory: export the window's
 * project, alter the records, write them back, import, and look up what was stored. Export and
 * import share that path, so importWritten() reads whatever exported() or writeCsv() left there
 * last.
 */
#pragma once

#include "tests/host/HostFixture.h"

#include "transfer/AlarmTransfer.h"
#include "csv/Csv.h"
#include "projectfile/ProjectFile.h"
#include "tests/support/NamedCase.h"

#include <QFile>

#include <functional>

namespace vel::test {

using host::AlarmTransfer;
using host::Csv;
using host::CsvFormat;
using host::Project;

struct FormatCase : NamedCase
{
    char separator;
    bool byteOrderMark;
};

inline CsvFormat formatOf(char separator, bool byteOrderMark = false)
{
    CsvFormat format;
    format.separator = QLatin1Char(separator);
    format.byteOrderMark = byteOrderMark;
    return format;
}

// A title that is not in the header gives -1, which is no index into a record.
inline int columnOf(const char* title)
{
    return AlarmTransfer::header().indexOf(QLatin1String(title));
}

class Transfer : public HostFixture
{
protected:
    QString csvPath() const { return dir.filePath("alarms.csv"); }
    QByteArray exported(const CsvFormat& format = CsvFormat())
    {
        QString error;
        EXPECT_TRUE(window->exportCsv(csvPath(), &error, format)) << error.toStdString();
        QFile file(csvPath());
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
    void writeCsv(const QByteArray& bytes)
    {
        QFile file(csvPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // No format is passed: the import has to tell the separator and the byte order mark from the
    // file.
    AlarmTransfer::Imported importWritten()
    {
        QString error;
        AlarmTransfer::Imported imported;
        EXPECT_TRUE(window->importCsv(csvPath(), &error, &imported)) << error.toStdString();
        return imported;
    }
    QJsonValue property(const QString& variable, const QString& key) const
    {
        return variableNamed(variable).properties.value(key);
    }
    // The name must exist, since the result of the lookup is dereferenced. Tests that compare
    // across an import take a copy first.
    const host::Variable& variableNamed(const QString& name) const
    {
        return *const_cast<Project&>(window->project()).find(name);
    }
    // Changes the project file as another program would and opens it again.
    void editProject(const std::function<void(Project&)>& edit)
    {
        Project project = reread();
        edit(project);
        QString error;
        ASSERT_TRUE(vel::host::ProjectFile::save(project, path, &error)) << error.toStdString();
        ASSERT_TRUE(window->openProject(path, &error)) << error.toStdString();
    }
    // The records of csv with edit applied to each but the header.
    static QByteArray edited(const QByteArray& csv, const std::function<void(QStringList&)>& edit)
    {
        // Read and written in the default format, so csv has to be comma separated.
        QVector<Csv::Record> records;
        QString error;
        EXPECT_TRUE(Csv::read(csv, &records, &error)) << error.toStdString();
        QVector<QStringList> fields;
        for (const Csv::Record& r : records)
            fields << r.fields;
        // Starts at 1 to leave the header as it is.
        for (int i = 1; i < fields.size(); ++i)
            edit(fields[i]);
        return Csv::write(fields);
    }
};

} // namespace vel::test
