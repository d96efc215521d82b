#include "projectfile/JsonWriter.h"

#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariant>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace vel::host {
namespace {

constexpr int flushSize = 1 << 20;
constexpr int indentWidth = 4;
// Levels whose line break and indent go out as one piece; deeper ones are rare.
constexpr int presetIndents = 16;

unsigned unitOf(QChar c)
{
    return c.unicode();
}

unsigned unitOf(char c)
{
    return static_cast<unsigned char>(c);
}

// The bytes a unit of a JSON text takes: control characters, quotes and
// backslashes are escaped, everything else stays as it is.
constexpr int escapedSize(unsigned unit)
{
    switch (unit) {
    case '"':
    case '\\':
    case '\b':
    case '\f':
    case '\n':
    case '\r':
    case '\t':
        return 2;
    default:
        return unit < 0x20 ? 6 : 1;
    }
}

// The same for ASCII, looked up rather than worked out unit by unit.
constexpr std::array<unsigned char, 0x80> asciiEscapedSizes = [] {
    std::array<unsigned char, 0x80> sizes{};
    for (unsigned unit = 0; unit < sizes.size(); ++unit)
        sizes[unit] = static_cast<unsigned char>(escapedSize(unit));
    return sizes;
}();

// The size of units escaped; bits gets every bit any unit has, so that the
// same pass tells whether they are all ASCII.
template <typename Unit>
qsizetype escapedSizeOf(const Unit* units, qsizetype count, unsigned* bits)
{
    qsizetype size = 0;
    unsigned any = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const unsigned unit = unitOf(units[i]);
        any |= unit;
        size += unit < asciiEscapedSizes.size() ? asciiEscapedSizes[unit] : 1;
    }
    *bits = any;
    return size;
}

// Appends units (ASCII characters or UTF-8 bytes) quoted and escaped, in one
// resize to the size they take escaped, instead of a byte at a time.
template <typename Unit>
void appendQuoted(QByteArray* out, const Unit* units, qsizetype count, qsizetype size)
{
    static const char hex[] = "0123456789abcdef";
    const qsizetype start = out->size();
    out->resize(start + size + 2);
    char* to = out->data() + start;
    *to++ = '"';
    to[size] = '"';
    if (size == count) { // nothing to escape, as with almost every text
        for (qsizetype i = 0; i < count; ++i)
            to[i] = char(unitOf(units[i]));
        return;
    }
    for (qsizetype i = 0; i < count; ++i) {
        const unsigned unit = unitOf(units[i]);
        if (escapedSize(unit) == 1) {
            *to++ = char(unit);
            continue;
        }
        *to++ = '\\';
        switch (unit) {
        case '"':
        case '\\':
            *to++ = char(unit);
            break;
        case '\b':
            *to++ = 'b';
            break;
        case '\f':
            *to++ = 'f';
            break;
        case '\n':
            *to++ = 'n';
            break;
        case '\r':
            *to++ = 'r';
            break;
        case '\t':
            *to++ = 't';
            break;
        default:
            *to++ = 'u';
            *to++ = '0';
            *to++ = '0';
            *to++ = hex[unit >> 4];
            *to++ = hex[unit & 0xf];
        }
    }
}

} // namespace

JsonWriter::JsonWriter(QIODevice* device)
    : m_device(device)
{
    if (m_device)
        m_buffer.reserve(flushSize + flushSize / 4); // kept over every flush
}

void JsonWriter::newLine()
{
    static const QByteArray indents = '\n' + QByteArray(presetIndents * indentWidth, ' ');
    if (m_depth <= presetIndents) {
        m_buffer.append(indents.constData(), 1 + m_depth * indentWidth);
        return;
    }
    m_buffer += '\n';
    m_buffer.append(m_depth * indentWidth, ' ');
}

void JsonWriter::beforeValue()
{
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (m_depth > 0) {
        if (!m_first)
            m_buffer += ',';
        newLine();
    }
    m_first = false;
}

void JsonWriter::beginObject()
{
    beforeValue();
    m_buffer += '{';
    ++m_depth;
    m_first = true;
}

void JsonWriter::close(char bracket)
{
    --m_depth;
    newLine();
    m_buffer += bracket;
    m_first = false;
    if (m_device && m_buffer.size() >= flushSize)
        flush();
}

void JsonWriter::endObject()
{
    close('}');
}

void JsonWriter::beginArray()
{
    beforeValue();
    m_buffer += '[';
    ++m_depth;
    m_first = true;
}

void JsonWriter::endArray()
{
    close(']');
}

JsonWriter JsonWriter::part(bool first, int size) const
{
    JsonWriter part;
    part.m_buffer.reserve(size);
    part.m_depth = m_depth;
    part.m_first = first;
    return part;
}

void JsonWriter::append(const JsonWriter& part)
{
    if (part.m_buffer.isEmpty())
        return;
    m_buffer += part.m_buffer;
    m_first = false;
    if (m_device && m_buffer.size() >= flushSize)
        flush();
}

void JsonWriter::key(const QString& name)
{
    beforeValue();
    m_afterKey = true;
    // A project's variables have the same few keys, each one text shared by
    // all: its written form is kept, found by where the text is. Only a text
    // with storage of its own, which the kept copy holds on to, so that no
    // other text can come to be there.
    if (name.capacity() == 0) {
        appendText(&m_buffer, name);
        m_buffer += ": ";
        return;
    }
    WrittenKey& kept = m_writtenKeys[(quintptr(name.constData()) / alignof(std::max_align_t)) % m_writtenKeys.size()];
    if (kept.text.constData() != name.constData() || kept.text.size() != name.size()) {
        const int start = m_buffer.size();
        appendText(&m_buffer, name);
        m_buffer += ": ";
        kept.text = name;
        kept.written = m_buffer.mid(start);
        return;
    }
    m_buffer += kept.written;
}

void JsonWriter::appendText(QByteArray* out, const QString& text, LoneSurrogates lone)
{
    // Most texts are ASCII: those go out without a UTF-8 copy first.
    const QChar* units = text.constData();
    unsigned bits = 0;
    const qsizetype size = escapedSizeOf(units, text.size(), &bits);
    if (bits < 0x80) {
        appendQuoted(out, units, text.size(), size);
        return;
    }
    // Qt escapes a surrogate only when it is alone; such texts are rare enough
    // to be left to it whole.
    const auto isSurrogate = [](QChar c) { return c.isSurrogate(); };
    if (lone == LoneSurrogates::Escaped && std::any_of(text.begin(), text.end(), isSurrogate)) {
        const QByteArray quoted = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
        *out += quoted.mid(1, quoted.size() - 2);
        return;
    }
    // The bytes of UTF-8 that need escaping are the same ASCII characters.
    const QByteArray utf8 = text.toUtf8();
    appendQuoted(out, utf8.constData(), utf8.size(), escapedSizeOf(utf8.constData(), utf8.size(), &bits));
}

namespace {

// Whole numbers from this on (in magnitude) are not all held by a double.
constexpr double exactWholeBelow = 9007199254740992.0; // 2^53

// Writes number's text into to (room for 32 bytes); gives its end.
char* writeNumberText(double number, char* to)
{
    // JSON has no NaN or infinities (the store keeps those as texts).
    if (!std::isfinite(number)) {
        std::memcpy(to, "null", 4);
        return to + 4;
    }
    // Negative zero is written as 0, as a whole number.
    if (std::abs(number) < exactWholeBelow && number == std::trunc(number))
        return std::to_chars(to, to + 32, std::int64_t(number)).ptr;
    return std::to_chars(to, to + 32, number).ptr;
}

} // namespace

void JsonWriter::writeNumber(double number)
{
    char text[32];
    m_buffer.append(text, int(writeNumberText(number, text) - text));
}

QByteArray JsonWriter::numberText(double number)
{
    char text[32];
    return QByteArray(text, int(writeNumberText(number, text) - text));
}

bool JsonWriter::writesNumberAs(double number, const char* text, std::size_t size)
{
    char written[32];
    const char* const end = writeNumberText(number, written);
    return std::size_t(end - written) == size && std::memcmp(written, text, size) == 0;
}

QByteArray JsonWriter::textOf(const QString& text)
{
    QByteArray quoted;
    appendText(&quoted, text);
    return quoted;
}

JsonWriter::Members JsonWriter::sortedMembers(const QJsonObject& object)
{
    // QJsonObject's own order is not the same for keys with a NUL in them once
    // they are read back, and a file written again must come out the same.
    Members members;
    members.reserve(std::size_t(object.size()));
    for (auto it = object.begin(); it != object.end(); ++it)
        members.emplace_back(it.key(), it.value());
    std::sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return members;
}

void JsonWriter::writeObject(const QJsonObject& object)
{
    beginObject();
    for (const auto& [name, member] : sortedMembers(object)) {
        key(name);
        value(member);
    }
    endObject();
}

void JsonWriter::writeArray(const QJsonArray& array)
{
    beginArray();
    for (const QJsonValue& element : array)
        value(element);
    endArray();
}

void JsonWriter::value(const QString& text)
{
    beforeValue();
    appendText(&m_buffer, text);
}

void JsonWriter::value(bool on)
{
    beforeValue();
    m_buffer += on ? "true" : "false";
}

void JsonWriter::value(double number)
{
    beforeValue();
    writeNumber(number);
}

void JsonWriter::keyText(const QByteArray& quoted)
{
    beforeValue();
    m_afterKey = true;
    m_buffer += quoted;
    m_buffer += ": ";
}

void JsonWriter::valueText(const QByteArray& text)
{
    const char* at = text.constData();
    const char* const end = at + text.size();
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (at != end) {
        const char c = *at;
        if (isSpace(c) || c == ',' || c == ':') {
            ++at;
        } else if (c == '{') {
            beginObject();
            ++at;
        } else if (c == '[') {
            beginArray();
            ++at;
        } else if (c == '}') {
            endObject();
            ++at;
        } else if (c == ']') {
            endArray();
            ++at;
        } else {
            // A text (to its closing quote, past escapes) or a number or word.
            const char* begin = at;
            if (c == '"') {
                for (++at; at != end && *at != '"'; ++at)
                    if (*at == '\\' && at + 1 != end)
                        ++at;
                if (at != end)
                    ++at;
            } else {
                while (at != end && !isSpace(*at) && *at != ',' && *at != '}' && *at != ']')
                    ++at;
            }
            const char* after = at;
            while (after != end && isSpace(*after))
                ++after;
            const QByteArray token = QByteArray::fromRawData(begin, int(at - begin));
            if (*begin == '"' && after != end && *after == ':') {
                keyText(token);
            } else {
                beforeValue();
                m_buffer.append(begin, int(at - begin));
            }
        }
    }
}

void JsonWriter::value(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Object:
        writeObject(value.toObject());
        return;
    case QJsonValue::Array:
        writeArray(value.toArray());
        return;
    default:
        break;
    }
    beforeValue();
    switch (value.type()) {
    case QJsonValue::Bool:
        m_buffer += value.toBool() ? "true" : "false";
        break;
    case QJsonValue::Double:
        writeNumber(value.toDouble());
        break;
    case QJsonValue::String:
        appendText(&m_buffer, value.toString());
        break;
    default:
        m_buffer += "null";
        break;
    }
}

bool JsonWriter::finish()
{
    m_buffer += '\n';
    return flush();
}

bool JsonWriter::flush()
{
    if (!m_device)
        return !m_failed;
    if (!m_buffer.isEmpty() && m_device->write(m_buffer) != m_buffer.size())
        m_failed = true;
    m_buffer.resize(0);
    return !m_failed;
}

} // namespace vel::host
