// The host's project-file reader on any bytes: it reports or reads, and what it
// writes it reads back the same.
#include "host/Project.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vel::host::Project project;
    QString error;
    if (!project.parse(QByteArray(reinterpret_cast<const char*>(data), int(size)), &error)) {
        if (error.isEmpty() || !project.variables().empty())
            std::abort();
        return 0;
    }
    const QByteArray written = project.toJson();
    vel::host::Project again;
    if (!again.parse(written, &error) || again.toJson() != written)
        std::abort();
    return 0;
}
