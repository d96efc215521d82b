#pragma once

#include <QCoreApplication>
#include <QString>

#include <cstddef>

namespace vel::host {

class Project;

// Reads a project file's text (strict JSON, RFC 8259, in UTF-8) into a project
// in one pass, without a document of the whole: each variable straight into a
// Variable, with the text of whatever the host would write otherwise kept
// beside it (see docs/project-format.md).
class ProjectReader
{
    Q_DECLARE_TR_FUNCTIONS(vel::host::ProjectReader)

public:
    // On a fault answers false with a message that names the place (line and
    // column, in characters, or the field) and leaves the project as it was.
    static bool read(const char* text, std::size_t size, Project& project, QString* error);

    // "line L, column C" of a byte offset, the column in characters.
    static QString placeOf(const char* text, std::size_t size, std::size_t offset);
};

} // namespace vel::host
