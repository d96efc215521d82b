/*
 * Writes indented JSON piece by piece into a buffer, which goes out to the device in large chunks
 * or, without a device, stays whole as the text. Every key and value first passes beforeValue,
 * which uses m_depth, m_first and m_afterKey to decide on comma, line break and indent. Callers
 * must therefore pair each begin with its end and follow each key with one value. finish comes
 * last, as it writes what is still buffered and reports whether a write failed.
 */
#include "host/JsonWriter.h"

#include <QIODevice>
#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace vel::host {
namespace {

constexpr int flushSize = 1 << 20;
constexpr int indentWidth = 4;

} // namespace

JsonWriter::JsonWriter(QIODevice* device)
    : m_device(device)
{
    if (m_device)
        m_buffer.reserve(flushSize + flushSize / 4); // kept over every flush
}

void JsonWriter::newLine()
{
    m_buffer += '\n';
    m_buffer.append(m_depth * indentWidth, ' ');
}

void JsonWriter::beforeValue()
{
    // A value after its key stays on the key's line. For {"a": 1} the key writes the line break
    // and indent and sets m_afterKey; the value 1 then only clears it. A second key finds m_first
    // false and gets a comma first.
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
    // The depth drops before the line break so that the bracket lines up with the line that opened
    // it. An empty object or array thus still takes two lines.
    --m_depth;
    newLine();
    m_buffer += bracket;
    m_first = false;
    // Size is checked only when a bracket closes, so the buffer may grow past flushSize in
    // between; the extra quarter reserved leaves room for that.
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

void JsonWriter::key(const QString& name)
{
    beforeValue();
    writeString(name);
    m_buffer += ": ";
    m_afterKey = true;
}

void JsonWriter::writeString(const QString& text)
{
    static const char hex[] = "0123456789abcdef";
    m_buffer += '"';
    // Most texts are ASCII: those go out without a UTF-8 copy first.
    QByteArray utf8;
    const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (!ascii)
        utf8 = text.toUtf8();
    const int length = ascii ? text.size() : utf8.size();
    for (int i = 0; i < length; ++i) {
        const char c = ascii ? char(text[i].unicode()) : utf8[i];
        // Unsigned, because the bytes of a non-ASCII character are 0x80 or more: as a signed char
        // they would be negative and pass for control characters below. None of them can equal a
        // quote or backslash, so escaping byte by byte cannot split a character.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            m_buffer += "\\\"";
            break;
        case '\\':
            m_buffer += "\\\\";
            break;
        case '\b':
            m_buffer += "\\b";
            break;
        case '\f':
            m_buffer += "\\f";
            break;
        case '\n':
            m_buffer += "\\n";
            break;
        case '\r':
            m_buffer += "\\r";
            break;
        case '\t':
            m_buffer += "\\t";
            break;
        default:
            if (byte < 0x20) {
                m_buffer += "\\u00";
                m_buffer += hex[byte >> 4];
                m_buffer += hex[byte & 0xf];
            } else {
                m_buffer += c;
            }
        }
    }
    m_buffer += '"';
}

JsonWriter::Members JsonWriter::sortedMembers(const QJsonObject& object)
{
    // QJsonObject's own order is not the same for keys with a NUL in them once
    // they are read back, and a file written again must come out the same.
    Members members;
    members.reserve(std::size_t(object.size()));
    for (auto it = object.begin(); it != object.end(); ++it)
        members.emplace_back(it.key(), it.value());
    // Compares UTF-16 code units, whatever the locale. Project::write counts on this order to find
    // the place of "variables" among the root's members.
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
    // Only plain values get here. beginObject and beginArray call beforeValue themselves; a second
    // call after a key would put a comma and a line break between the key and its bracket.
    beforeValue();
    switch (value.type()) {
    case QJsonValue::Bool:
        m_buffer += value.toBool() ? "true" : "false";
        break;
    case QJsonValue::Double: {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
        // Qt 6 keeps whole numbers as 64-bit integers, past what a double holds exactly.
        const QVariant integer = value.toVariant();
        if (integer.metaType().id() == QMetaType::LongLong) {
            m_buffer += QByteArray::number(integer.toLongLong());
            break;
        }
#endif
        // The shortest text that reads back as the same double; JSON has no
        // NaN or infinities (the store keeps those as texts).
        const double d = value.toDouble();
        m_buffer += std::isfinite(d) ? QByteArray::number(d, 'g', QLocale::FloatingPointShortest) : "null";
        break;
    }
    case QJsonValue::String:
        writeString(value.toString());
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
    // A short write counts as a failure too. m_failed is not reset here, so a failure in an early
    // flush still shows in what finish returns.
    if (!m_buffer.isEmpty() && m_device->write(m_buffer) != m_buffer.size())
        m_failed = true;
    m_buffer.resize(0);
    return !m_failed;
}

} // namespace vel::host
