#pragma once

#include <QCoreApplication>
#include <QString>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace vel::host {

class MappedFile;
class Project;
struct Variable;

// Reads a project file's text (strict JSON, RFC 8259, in UTF-8) into a project
// in one pass, without a document of the whole: each variable straight into a
// Variable, with the text of whatever the host would write otherwise kept
// beside it (see docs/project-format.md).
class ProjectReader
{
    Q_DECLARE_TR_FUNCTIONS(vel::host::ProjectReader)

public:
    // Told of the variables read so far while the rest is read: copies (which
    // share the read's data) of the run that follows the last one told, and
    // the offset in the text where that run ends. Called from the reading
    // threads, one call at a time, in the project's order; only a read in
    // parts tells (a whole read's variables come with the project), and a
    // read that fails or falls back to a whole read may have told of some.
    using Arrived = std::function<void(std::vector<Variable>&& variables, std::size_t readTo)>;

    // On a fault answers false with a message that names the place (line and
    // column, in characters, or the field) and leaves the project as it was.
    static bool read(const char* text, std::size_t size, Project& project, QString* error);
    // The same, the variables read in parts side by side on the machine's
    // cores once the file has two parts of smallestPart bytes (read() uses
    // 1 MiB: below, starting threads costs more than they buy). parts, if
    // given, tells in how many it was read (1: whole).
    static bool read(const char* text, std::size_t size, Project& project, QString* error, std::size_t smallestPart,
                     std::size_t* parts = nullptr, const Arrived& arrived = {});
    // As read(), telling arrived of the variables as they are read.
    static bool read(const char* text, std::size_t size, Project& project, QString* error, const Arrived& arrived,
                     std::size_t* parts = nullptr);
    // A file's bytes, giving back each part's pages once they are read.
    static bool read(const MappedFile& file, Project& project, QString* error, const Arrived& arrived = {},
                     std::size_t* parts = nullptr);

    // "line L, column C" of a byte offset, the column in characters.
    static QString placeOf(const char* text, std::size_t size, std::size_t offset);

private:
    static constexpr std::size_t partBytes = std::size_t(1) << 20;

    // Nothing where the parts or the root around them did not read: the
    // whole file is read again then, for the fault's message and place.
    static bool read(const char* text, std::size_t size, Project& project, QString* error, std::size_t smallestPart,
                     std::size_t* parts, const Arrived& arrived, const MappedFile* file);
    static std::optional<bool> readInParts(const char* text, std::size_t size, Project& project, QString* error,
                                           std::size_t smallestPart, std::size_t* parts, const Arrived& arrived,
                                           const MappedFile* file);
    static bool readWhole(const char* text, std::size_t size, Project& project, QString* error);
};

} // namespace vel::host
