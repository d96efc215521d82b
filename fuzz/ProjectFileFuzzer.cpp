// The host's project-file reader on any bytes: it reports or reads, and what it
// writes it reads back the same.
#include "project/Project.h"
#include "projectfile/ProjectFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vel::host::Project project;
    QString error;
    if (!vel::host::ProjectFile::parse(project, QByteArray(reinterpret_cast<const char*>(data), int(size)), &error)) {
        if (error.isEmpty() || !project.variables().empty())
            std::abort();
        return 0;
    }
    const QByteArray written = vel::host::ProjectFile::toJson(project);
    vel::host::Project again;
    if (!vel::host::ProjectFile::parse(again, written, &error) || vel::host::ProjectFile::toJson(again) != written)
        std::abort();
    return 0;
}
