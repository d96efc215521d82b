#pragma once

#include <QString>

namespace vel::test {

// What a program left when it ended.
struct HostRun
{
    bool finished = false;
    int exitCode = -1;
    QString out; // lines ended by \n, whatever the platform ends them with
    QString err;
};

} // namespace vel::test
