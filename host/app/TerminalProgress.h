#pragma once

#include <QString>

#include <cstdio>

namespace vel::host {

// A progress line for the command line ("Importing... 42 %"), rewritten in
// place on a terminal; prints nothing when the output is not a terminal.
class TerminalProgress
{
public:
    explicit TerminalProgress(const QString& label, std::FILE* out = stderr);
    ~TerminalProgress();
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    bool report(qint64 done, qint64 total);

private:
    QByteArray m_label;
    std::FILE* m_out;
    bool m_terminal;
    int m_percent = -1;
};

} // namespace vel::host
