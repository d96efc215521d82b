#pragma once

#include <QCoreApplication>
#include <QString>

namespace vel::host {

class JsonWriter;
class Project;

// The project file: a project as JSON, read and written (see
// docs/project-format.md).
class ProjectFile
{
    Q_DECLARE_TR_FUNCTIONS(vel::host::ProjectFile)

public:
    // Reads path into project. On failure answers false with a message that
    // names the place (line and column, or the field) and leaves the project as it was.
    static bool load(Project& project, const QString& path, QString* error);
    // Parses the bytes of a project file the same way (for files read elsewhere).
    static bool parse(Project& project, const QByteArray& bytes, QString* error);
    // Writes atomically: an interrupted save leaves the old file or the new one;
    // a save that changes nothing leaves the file alone (its time too).
    static bool save(const Project& project, const QString& path, QString* error);
    static QByteArray toJson(const Project& project);

private:
    static void write(const Project& project, JsonWriter& writer);
};

} // namespace vel::host
