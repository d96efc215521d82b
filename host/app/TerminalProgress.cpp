/*
 * Rewrites one percentage line on a terminal; the first report prints even 0 %, since m_percent
 * starts at -1.
 */
#include "app/TerminalProgress.h"

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace vel::host {
namespace {

bool isTerminal(std::FILE* file)
{
#if defined(_WIN32)
    return _isatty(_fileno(file)) != 0;
#else
    return isatty(fileno(file)) != 0;
#endif
}

} // namespace

TerminalProgress::TerminalProgress(const QString& label, std::FILE* out)
    : m_label(label.toLocal8Bit())
    , m_out(out)
    , m_terminal(isTerminal(out))
{
}

TerminalProgress::~TerminalProgress()
{
    // Only a line that was begun needs its end.
    if (m_terminal && m_percent >= 0)
        std::fputc('\n', m_out);
}

bool TerminalProgress::report(qint64 done, qint64 total)
{
    if (!m_terminal)
        return true;
    // Rounded down: 1 of 3 and 334 of 1000 both give 33, so the second prints nothing. A total of
    // 0 counts as done.
    const int percent = total > 0 ? int(done * 100 / total) : 100;
    if (percent != m_percent) {
        m_percent = percent;
        std::fprintf(m_out, "\r%s %3d %%", m_label.constData(), percent);
        std::fflush(m_out);
    }
    return true;
}

} // namespace vel::host
