#pragma once

#include <QString>

namespace vel::test {

// What a program left when it ended.
struct HostRun
{
    bool finished = false;
    int exitCode = -1;
    QString out;
    QString err;
};

} // namespace vel::test
