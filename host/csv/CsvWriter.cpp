#include "csv/CsvWriter.h"

#include "csv/Csv.h"

#include <QIODevice>

#include <cstring>

namespace vel::host {
namespace {

constexpr std::size_t flushSize = 1 << 20;

const char byteOrderMark[] = "\xEF\xBB\xBF";

bool needsQuotes(const QString& field, QChar separator)
{
    for (const QChar c : field)
        if (c == separator || c == QLatin1Char('"') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            return true;
    return false;
}

} // namespace

CsvWriter::CsvWriter(QIODevice* device, const CsvFormat& format)
    : m_device(device)
    , m_format(format)
    , m_separator(format.separator.toLatin1())
{
    for (std::size_t c = 0; c < m_plainBytes.size(); ++c)
        m_plainBytes[c] = char(c);
    // Past ASCII every character takes the slow way: a separator there needs no place.
    for (const char quoted : {m_separator, '"', '\n', '\r'})
        if (static_cast<unsigned char>(quoted) < m_plainBytes.size())
            m_plainBytes[static_cast<unsigned char>(quoted)] = 0;
    m_decimalBytes = m_plainBytes;
    m_decimalBytes['.'] = ',';
    m_buffer.reserve(flushSize + flushSize / 4); // kept over every flush
    if (m_format.byteOrderMark)
        m_buffer += byteOrderMark;
}

void CsvWriter::writeRecord(const QStringList& fields)
{
    for (const QString& field : fields)
        writeCell(field);
    endRecord();
}

void CsvWriter::writeCell(const QString& field)
{
    write(field, Cell::AsItIs);
}

void CsvWriter::writeTextCell(const QString& text)
{
    write(text, Cell::Text);
}

void CsvWriter::writeDecimalCell(const QString& number)
{
    write(number, m_format.decimalComma() ? Cell::Decimal : Cell::AsItIs);
}

void CsvWriter::endRecord()
{
    m_buffer += "\r\n";
    m_inRecord = false;
    if (m_buffer.size() >= flushSize)
        flush();
}

// Almost every cell of an export is ASCII with nothing to quote: it is copied
// one byte a character as it is scanned, changed as its kind asks on the way;
// a cell found to be otherwise is taken back and made whole first.
void CsvWriter::write(const QString& field, Cell cell)
{
    if (m_inRecord)
        m_buffer += m_separator;
    m_inRecord = true;
    const QChar* const begin = field.constData();
    const QChar* const end = begin + field.size();
    const std::size_t start = m_buffer.size();
    const bool apostrophe = cell == Cell::Text && begin != end && Csv::wantsApostrophe(*begin);
    m_buffer.resize(start + std::size_t(apostrophe) + std::size_t(field.size()));
    char* to = &m_buffer[start];
    if (apostrophe)
        *to++ = '\'';
    const std::array<char, 128>& bytes = cell == Cell::Decimal ? m_decimalBytes : m_plainBytes;
    for (const QChar* c = begin; c != end; ++c) {
        const ushort u = c->unicode();
        const char byte = u < bytes.size() ? bytes[u] : 0;
        if (byte == 0) {
            m_buffer.resize(start);
            writeQuotable(cell == Cell::Text ? Csv::cellOf(field)
                                             : cell == Cell::Decimal ? Csv::decimalCell(field, m_format) : field);
            return;
        }
        *to++ = byte;
    }
}

// A quote is the one character whose UTF-8 has the byte 0x22: doubled in the
// bytes, as in the text.
void CsvWriter::writeQuotable(const QString& field)
{
    const QByteArray utf8 = field.toUtf8();
    const char* at = utf8.constData();
    const char* const end = at + utf8.size();
    if (!needsQuotes(field, m_format.separator)) {
        m_buffer.append(at, std::size_t(end - at));
        return;
    }
    m_buffer += '"';
    while (const auto* quote = static_cast<const char*>(std::memchr(at, '"', std::size_t(end - at)))) {
        m_buffer.append(at, std::size_t(quote + 1 - at));
        m_buffer += '"';
        at = quote + 1;
    }
    m_buffer.append(at, std::size_t(end - at));
    m_buffer += '"';
}

bool CsvWriter::flush()
{
    if (!m_buffer.empty() && m_device->write(m_buffer.data(), qint64(m_buffer.size())) != qint64(m_buffer.size()))
        m_failed = true;
    m_buffer.clear();
    return !m_failed;
}

} // namespace vel::host
