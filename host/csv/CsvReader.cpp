#include "csv/CsvReader.h"

#include <QIODevice>

#include <algorithm>

namespace vel::host {
namespace {

constexpr int chunkSize = 1 << 16;
const char byteOrderMark[] = "\xEF\xBB\xBF";

// A field's bytes as text, every byte of them: a NUL is a character like any
// other (Qt 5's fromUtf8 of a QByteArray would end the text there).
QString textOf(const std::string& bytes)
{
    return QString::fromUtf8(bytes.data(), int(bytes.size()));
}

// Whether bytes are UTF-8 as RFC 3629 has it: no overlong forms, no
// surrogates, nothing past U+10FFFF. Anything else would become U+FFFD unseen.
bool isUtf8(const std::string& bytes)
{
    const auto* c = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = c + bytes.size();
    while (c != end) {
        const unsigned char lead = *c++;
        if (lead < 0x80)
            continue;
        int more = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (end - c < more || *c < low || *c > high)
            return false;
        for (const auto* last = c + more; c != last; ++c)
            if (*c < 0x80 || *c > 0xBF)
                return false;
    }
    return true;
}

// A field's bytes as text, in the string's own storage where it has room.
void assignText(QString* text, const std::string& bytes)
{
    const char* data = bytes.data();
    const int size = int(bytes.size());
    const bool ascii = std::all_of(data, data + size, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii) {
        *text = textOf(bytes);
        return;
    }
    // Most cells are as in the record before (the variable, the truth values,
    // the empty ones): such a text is kept, even while the caller shares it.
    const QChar* was = text->constData();
    if (text->size() == size
        && std::equal(data, data + size, was, [](char c, QChar w) { return w.unicode() == static_cast<unsigned char>(c); }))
        return;
    // A text the caller still shares is replaced, not copied first and then overwritten.
    if (text->isDetached())
        text->resize(size);
    else
        *text = QString(size, Qt::Uninitialized);
    QChar* to = text->data();
    for (int i = 0; i < size; ++i)
        to[i] = QLatin1Char(data[i]);
}

} // namespace

CsvReader::CsvReader(QIODevice* device, QChar separator)
    : m_device(device)
    , m_separator(separator.toLatin1())
{
    m_buffer.reserve(chunkSize); // kept when the buffer is emptied
}

bool CsvReader::fill()
{
    // One buffer for the whole file: a fresh chunk each time would be a large
    // allocation per chunk, which makes the C heap tidy up its small free blocks.
    m_bufferStart += m_buffer.size();
    m_buffer.resize(chunkSize);
    const qint64 got = m_device->read(m_buffer.data(), chunkSize);
    m_buffer.resize(int(std::max<qint64>(got, 0)));
    m_at = 0;
    if (m_bufferStart == 0 && m_buffer.startsWith(byteOrderMark))
        m_at = 3;
    return m_at < m_buffer.size();
}

int CsvReader::get()
{
    if (m_at >= m_buffer.size() && !fill())
        return -1;
    return static_cast<unsigned char>(m_buffer.constData()[m_at++]); // no detach check
}

int CsvReader::peek()
{
    if (m_at >= m_buffer.size() && !fill())
        return -1;
    return static_cast<unsigned char>(m_buffer.constData()[m_at]);
}

void CsvReader::appendRun(std::string* field, bool quoted)
{
    // The byte just read and those up to the next one that matters, at once
    // rather than one by one.
    const char* data = m_buffer.constData();
    const int start = m_at - 1;
    int end = m_at;
    if (quoted) {
        while (end < m_buffer.size() && data[end] != '"' && data[end] != '\n')
            ++end;
    } else {
        while (end < m_buffer.size() && data[end] != m_separator && data[end] != '"' && data[end] != '\r' && data[end] != '\n')
            ++end;
    }
    field->append(data + start, std::size_t(end - start));
    m_at = end;
}

bool CsvReader::fail(int line, int field, const QString& text)
{
    m_error = Csv::tr("line %1, column %2: %3").arg(line).arg(field + 1).arg(text);
    return false;
}

bool CsvReader::setField(QStringList* fields, int index, int line)
{
    if (!isUtf8(m_field))
        return fail(line, index, Csv::tr("the text is not UTF-8"));
    if (index < fields->size())
        assignText(&(*fields)[index], m_field);
    else
        fields->append(textOf(m_field));
    return true;
}

// In one piece, 60 lines: the loop runs for every byte of an import, its state in registers.
bool CsvReader::next(Csv::Record* out)
{
    // Fields are gathered as bytes: every character that matters here is ASCII,
    // so UTF-8 can be split at them and decoded field by field. They go into
    // the record's list and texts as the last call left them, which allocates
    // nothing once the caller has let go of the last record.
    QStringList& fields = out->fields;
    for (;;) {
        if (m_at >= m_buffer.size() && !fill())
            return false;
        m_recordStart = m_bufferStart + m_at;
        const int line = m_line;
        int count = 0;
        m_field.clear();
        bool quoted = false;
        bool wasQuoted = false;
        int c = 0;
        while ((c = get()) >= 0) {
            if (quoted) {
                if (c == '"') {
                    if (peek() == '"') {
                        m_field += '"';
                        get();
                    } else {
                        quoted = false;
                    }
                } else {
                    if (c == '\n')
                        ++m_line;
                    appendRun(&m_field, true);
                }
                continue;
            }
            if (c == '"') {
                if (!m_field.empty() || wasQuoted)
                    return fail(m_line, count, Csv::tr("a quote inside a field that is not quoted"));
                quoted = wasQuoted = true;
            } else if (c == m_separator) {
                if (!setField(&fields, count++, line))
                    return false;
                m_field.clear();
                wasQuoted = false;
            } else if (c == '\r' || c == '\n') {
                if (c == '\r' && peek() == '\n')
                    get();
                ++m_line;
                break;
            } else {
                if (wasQuoted)
                    return fail(m_line, count, Csv::tr("text after the closing quote of a field"));
                appendRun(&m_field, false);
            }
        }
        if (quoted)
            return fail(line, count, Csv::tr("a quoted field is not closed"));
        if (!setField(&fields, count++, line))
            return false;
        if (count == 1 && fields[0].isEmpty() && !wasQuoted)
            continue; // a blank line
        fields.erase(fields.begin() + count, fields.end());
        out->line = line;
        return true;
    }
}

} // namespace vel::host
