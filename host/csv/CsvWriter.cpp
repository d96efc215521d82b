#include "csv/CsvWriter.h"

#include <QIODevice>

#include <algorithm>

namespace vel::host {
namespace {

constexpr int flushSize = 1 << 20;

const char byteOrderMark[] = "\xEF\xBB\xBF";

bool needsQuotes(const QString& field, QChar separator)
{
    for (const QChar c : field)
        if (c == separator || c == QLatin1Char('"') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            return true;
    return false;
}

// Whether a field goes out as it is, one byte a character: ASCII with
// nothing to quote, as almost every field of an export is.
bool isPlainAscii(const QString& field, QChar separator)
{
    return std::all_of(field.begin(), field.end(), [separator](QChar c) {
        return c.unicode() < 0x80 && c != separator && c != QLatin1Char('"') && c != QLatin1Char('\n')
            && c != QLatin1Char('\r');
    });
}

} // namespace

CsvWriter::CsvWriter(QIODevice* device, const CsvFormat& format)
    : m_device(device)
    , m_format(format)
{
    m_buffer.reserve(flushSize + flushSize / 4); // kept over every flush
    if (m_format.byteOrderMark)
        m_buffer += byteOrderMark;
}

void CsvWriter::writeRecord(const QStringList& fields)
{
    for (int i = 0; i < fields.size(); ++i) {
        if (i > 0)
            m_buffer += m_format.separator.toLatin1();
        writeField(fields[i]);
    }
    m_buffer += "\r\n";
    if (m_buffer.size() >= flushSize)
        flush();
}

void CsvWriter::writeField(const QString& field)
{
    if (isPlainAscii(field, m_format.separator)) {
        const auto start = m_buffer.size();
        m_buffer.resize(start + field.size());
        char* to = m_buffer.data() + start;
        for (const QChar c : field)
            *to++ = char(c.unicode());
    } else if (needsQuotes(field, m_format.separator)) {
        QString quoted = field;
        quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
        m_buffer += '"';
        m_buffer += quoted.toUtf8();
        m_buffer += '"';
    } else {
        m_buffer += field.toUtf8();
    }
}

bool CsvWriter::flush()
{
    if (!m_buffer.isEmpty() && m_device->write(m_buffer) != m_buffer.size())
        m_failed = true;
    m_buffer.resize(0);
    return !m_failed;
}

} // namespace vel::host
