#pragma once

#include <QCoreApplication>
#include <QString>

#include <cstddef>
#include <optional>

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
    // The same, the variables read in parts side by side on the machine's
    // cores once the file has two parts of smallestPart bytes (read() uses
    // 1 MiB: below, starting threads costs more than they buy). parts, if
    // given, tells in how many it was read (1: whole).
    static bool read(const char* text, std::size_t size, Project& project, QString* error, std::size_t smallestPart,
                     std::size_t* parts = nullptr);

    // "line L, column C" of a byte offset, the column in characters.
    static QString placeOf(const char* text, std::size_t size, std::size_t offset);

private:
    static constexpr std::size_t partBytes = std::size_t(1) << 20;

    // Nothing where the parts or the root around them did not read: the
    // whole file is read again then, for the fault's message and place.
    static std::optional<bool> readInParts(const char* text, std::size_t size, Project& project, QString* error,
                                           std::size_t smallestPart, std::size_t* parts);
    static bool readWhole(const char* text, std::size_t size, Project& project, QString* error);
};

} // namespace vel::host
