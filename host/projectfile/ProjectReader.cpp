#include "projectfile/ProjectReader.h"

#include "project/DataTypes.h"
#include "project/KeptMembers.h"
#include "project/LargeHeapSteps.h"
#include "project/NameIndex.h"
#include "project/Project.h"
#include "projectfile/JsonWriter.h"
#include "projectfile/MappedFile.h"
#include "project/Parallel.h"
#include "projectfile/ProjectFileLimits.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QVarLengthArray>

#include <rapidjson/reader.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iterator>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

namespace vel::host {
namespace {

const char nameKey[] = "name";
const char typeKey[] = "type";
const char alarmingKey[] = "alarming";
const char propertiesKey[] = "properties";
// A variable's fields as the host writes them.
const char* const plainFields[] = {nameKey, typeKey, alarmingKey, propertiesKey};
// Their places there.
enum Field { NameField, TypeField, AlarmingField, PropertiesField, OtherField };

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Eight bytes of a text at a time: every text read passes here.
std::uint64_t wordAt(const char* text)
{
    std::uint64_t word;
    std::memcpy(&word, text, sizeof word);
    return word;
}

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "texts are scanned as little-endian words");

// The bytes of a word (little-endian) that are a quote, a backslash or a
// control character, as their high bits: the lowest is exact, a borrow marks
// only bytes above it.
std::uint64_t specialBytes(std::uint64_t word)
{
    constexpr std::uint64_t ones = 0x0101010101010101u;
    const std::uint64_t quotes = word ^ (ones * '"');
    const std::uint64_t backslashes = word ^ (ones * '\\');
    return (((quotes - ones) & ~quotes) | ((backslashes - ones) & ~backslashes) | ((word - ones * 0x20) & ~word))
        & (ones * 0x80);
}

bool isAscii(const char* text, std::size_t size)
{
    std::uint64_t bits = 0;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8)
        bits |= wordAt(text + i);
    for (; i < size; ++i)
        bits |= static_cast<unsigned char>(text[i]);
    return (bits & 0x8080808080808080u) == 0;
}

// A lone surrogate escape comes out of the library as the three bytes UTF-8
// would have for it, which no valid UTF-8 has (ED A0..BF): where one is, or -1.
std::ptrdiff_t loneSurrogate(const char* text, std::size_t size)
{
    for (const char* at = text; (at = static_cast<const char*>(std::memchr(at, 0xED, size - std::size_t(at - text))));
         ++at)
        if (at + 1 < text + size && static_cast<unsigned char>(at[1]) >= 0xA0)
            return at - text;
    return -1;
}

// Whether a text is UTF-8 as the library checks it: no overlong form, no
// surrogate, nothing past U+10FFFF.
bool isUtf8(const char* text, std::size_t size)
{
    const auto* c = reinterpret_cast<const unsigned char*>(text);
    const auto* const end = c + size;
    while (c != end) {
        if (*c < 0x80) {
            ++c;
            continue;
        }
        std::size_t more = 0;
        unsigned char low = 0x80; // the second byte's range
        unsigned char high = 0xBF;
        if (*c >= 0xC2 && *c <= 0xDF) {
            more = 1;
        } else if (*c >= 0xE0 && *c <= 0xEF) {
            more = 2;
            low = *c == 0xE0 ? 0xA0 : 0x80;
            high = *c == 0xED ? 0x9F : 0xBF;
        } else if (*c >= 0xF0 && *c <= 0xF4) {
            more = 3;
            low = *c == 0xF0 ? 0x90 : 0x80;
            high = *c == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (std::size_t(end - c) <= more || c[1] < low || c[1] > high)
            return false;
        for (std::size_t i = 2; i <= more; ++i)
            if ((c[i] & 0xC0) != 0x80)
                return false;
        c += more + 1;
    }
    return true;
}

// UTF-8 that is checked, to UTF-16 at out (room for size units: never
// more units than bytes); the units written.
std::size_t decodeUtf8(const char* text, std::size_t size, QChar* out)
{
    QChar* to = out;
    const auto* c = reinterpret_cast<const unsigned char*>(text);
    const auto* const end = c + size;
    while (c != end) {
        char32_t code = *c++;
        if (code >= 0x80) {
            const int more = code >= 0xF0 ? 3 : code >= 0xE0 ? 2 : 1;
            code &= 0x3Fu >> more;
            for (int i = 0; i < more && c != end; ++i)
                code = (code << 6) | (*c++ & 0x3Fu);
        }
        if (code >= 0x10000) {
            *to++ = QChar(char16_t(0xD800 + ((code - 0x10000) >> 10)));
            *to++ = QChar(char16_t(0xDC00 + ((code - 0x10000) & 0x3FF)));
        } else {
            *to++ = QChar(char16_t(code));
        }
    }
    return std::size_t(to - out);
}

// Not QString::fromUtf8, which drops a U+FEFF at the start as a byte-order
// mark: here it is a character.
QString textOf(const char* text, std::size_t size)
{
    if (isAscii(text, size))
        return QString::fromLatin1(text, int(size));
    QString out(int(size), Qt::Uninitialized);
    out.resize(int(decodeUtf8(text, size, out.data())));
    return out;
}

// A number's value; one past a double's range reads as the nearest it has
// (an infinity or zero): its text is kept.
double numberOf(const char* text, std::size_t size)
{
    double d = 0;
    if (std::from_chars(text, text + size, d).ec == std::errc::result_out_of_range) {
        const char* exponent = static_cast<const char*>(std::memchr(text, 'e', size));
        if (!exponent)
            exponent = static_cast<const char*>(std::memchr(text, 'E', size));
        const bool tiny = exponent && exponent + 1 < text + size && exponent[1] == '-';
        d = tiny ? 0.0 : std::numeric_limits<double>::infinity();
        if (text[0] == '-')
            d = -d;
    }
    return d;
}

// The bytes [begin, end) of a text, read as the library reads a memory
// stream, offsets counted in the whole text. One span [from, to) may be
// passed over: the root is read so without its variables, which are read in
// parts beside it.
class SpanStream
{
public:
    using Ch = char;

    SpanStream(const char* text, std::size_t begin, std::size_t end)
        : m_text(text)
        , m_at(begin)
        , m_end(end)
        , m_last(end)
    {
    }

    void passOver(std::size_t from, std::size_t to)
    {
        m_from = from;
        m_to = to;
        m_end = std::min(m_last, from);
    }
    void moveTo(std::size_t at) { m_at = at; }

    // Every character of a text passes here: one comparison while the span
    // goes on, the rest where it ends or the passing over starts.
    Ch Peek() const { return m_at < m_end ? m_text[m_at] : peekAtEnd(); }
    Ch Take() { return m_at < m_end ? m_text[m_at++] : takeAtEnd(); }
    std::size_t Tell() const { return m_at; }

    // How many bytes from here need no more than copying into a text: none is
    // a quote, a backslash or a control character, and the run goes on.
    std::size_t plainBytes() const
    {
        std::size_t at = m_at;
        for (; at + 8 <= m_end; at += 8)
            if (const std::uint64_t special = specialBytes(wordAt(m_text + at)))
                return at + std::size_t(__builtin_ctzll(special)) / 8 - m_at;
        while (at < m_end && isPlain(m_text[at]))
            ++at;
        return at - m_at;
    }
    // White space passed over, within the run: the span passed over ends
    // at a bracket, and a part where a value ends.
    void skipSpaces()
    {
        const char* at = m_text + m_at;
        const char* const end = m_text + m_end;
        // An indentation's spaces eight at a time.
        while (end - at >= 8) {
            const std::uint64_t others = wordAt(at) ^ 0x2020202020202020u;
            if (others == 0)
                at += 8;
            else if ((others & 0xFF) == 0)
                at += std::size_t(__builtin_ctzll(others)) / 8;
            else if (isSpace(*at))
                ++at;
            else
                break;
        }
        while (at != end && isSpace(*at))
            ++at;
        m_at = std::size_t(at - m_text);
    }
    const char* here() const { return m_text + m_at; }
    void skip(std::size_t bytes) { m_at += bytes; }

    // Only read, never written.
    Ch* PutBegin() { return nullptr; }
    void Put(Ch) {}
    void Flush() {}
    std::size_t PutEnd(Ch*) { return 0; }

private:
    static bool isPlain(char c) { return c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20; }
    Ch peekAtEnd() const { return m_at == m_from && m_to < m_last ? m_text[m_to] : '\0'; }
    Ch takeAtEnd()
    {
        if (m_at != m_from)
            return '\0';
        m_at = m_to;
        m_end = m_last;
        m_from = std::size_t(-1);
        return m_at < m_end ? m_text[m_at++] : '\0';
    }

    const char* m_text;
    std::size_t m_at;
    std::size_t m_end;  // of the run read now: the span's, or where the passing over starts
    std::size_t m_last; // the span's
    std::size_t m_from = std::size_t(-1);
    std::size_t m_to = 0;
};

class Handler : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Handler>
{
public:
    // checksUtf8: the library does not check the texts' UTF-8 (a part's read).
    Handler(const char* text, std::size_t size, const SpanStream& in, bool checksUtf8)
        : m_text(text)
        , m_size(size)
        , m_in(in)
        , m_checksUtf8(checksUtf8)
    {
    }

    // For a part of the variables: read from inside their array.
    void startInVariables() { m_stack = {Where::Root, Where::Variables}; }
    // For the root without its variables: their array must open at from
    // (after its '[') and close at to (its ']'), or the parts were not its.
    void expectVariablesAt(std::size_t from, std::size_t to)
    {
        m_variablesFrom = from;
        m_variablesTo = to;
    }
    std::vector<Variable>& variables() { return m_variables; }

    bool Null() { return scalar(PropertyMap::valueOf(QJsonValue(QJsonValue::Null)), false); }
    bool Bool(bool on) { return scalar(PropertyMap::Value(on), false); }
    bool RawNumber(const char* text, rapidjson::SizeType size, bool)
    {
        const double d = numberOf(text, size);
        const bool kept = !JsonWriter::writesNumberAs(d, text, size);
        return scalar(PropertyMap::Value(d), kept);
    }
    bool String(const char* text, rapidjson::SizeType size, bool)
    {
        const bool ascii = isAscii(text, size);
        if (!ascii && !checkCharacters(text, size))
            return false;
        return scalar(PropertyMap::Value(sharedText(text, size, ascii)), tokenNeedsKeeping());
    }
    bool Key(const char* text, rapidjson::SizeType size, bool);
    bool StartObject() { return open(true); }
    bool EndObject(rapidjson::SizeType) { return close(); }
    bool StartArray() { return open(false); }
    bool EndArray(rapidjson::SizeType) { return close(); }

    // After the parse: the project's parts, or a fault of the project's form.
    bool finish(Project& project, QString* error);

    // The path of what was being read, for a fault met there.
    QString path() const;
    const QString& fault() const { return m_fault; }

private:
    enum class Where { Root, Variables, Variable, Properties, Nested };
    struct Node
    {
        bool object = true;
        QJsonObject members;
        QJsonArray elements;
        QString key;
    };

    // The token the library just read, from after the previous one's end.
    std::pair<const char*, const char*> token() const
    {
        const char* begin = m_text + m_last;
        const char* end = m_text + m_in.Tell();
        while (begin != end && (isSpace(*begin) || *begin == ',' || *begin == ':' || *begin == '[' || *begin == '{'))
            ++begin;
        return {begin, end};
    }
    // Whether the text just read is not what the host would write for it.
    bool tokenNeedsKeeping() const
    {
        // Only a text has a backslash, and only the token's may follow the previous one.
        return std::memchr(m_text + m_last, '\\', m_in.Tell() - m_last) != nullptr; // checked only then
    }
    QByteArray tokenText() const
    {
        const auto [begin, end] = token();
        return QByteArray(begin, int(end - begin));
    }
    QByteArray keptText(const QString& text) const
    {
        if (!tokenNeedsKeeping())
            return QByteArray();
        QByteArray read = tokenText();
        return read == JsonWriter::textOf(text) ? QByteArray() : read;
    }
    QByteArray spanFrom(std::size_t start) const
    {
        const char* begin = m_text + start;
        const char* end = m_text + m_in.Tell();
        while (begin != end && (isSpace(*begin) || *begin == ':'))
            ++begin;
        return QByteArray(begin, int(end - begin));
    }

    // For a text that is not ASCII.
    bool checkCharacters(const char* text, std::size_t size)
    {
        if (m_checksUtf8 && !isUtf8(text, size))
            return fail(QString()); // the whole file read again tells where
        const std::ptrdiff_t at = loneSurrogate(text, size);
        if (at < 0)
            return true;
        const auto* c = reinterpret_cast<const unsigned char*>(text + at);
        const unsigned unit = 0xD000u | ((c[1] & 0x3Fu) << 6) | (c[2] & 0x3Fu);
        const auto [begin, end] = token();
        (void)end;
        return failAt(std::size_t(begin - m_text),
                      ProjectReader::tr("a lone surrogate (\\u%1) is no character: the host cannot keep it")
                          .arg(unit, 4, 16, QLatin1Char('0')));
    }

    bool failAt(std::size_t offset, const QString& what)
    {
        const QString where = path();
        m_fault = where.isEmpty() ? ProjectReader::tr("%1: %2").arg(ProjectReader::placeOf(m_text, m_size, offset), what)
                                  : ProjectReader::tr("%1, %2: %3")
                                        .arg(ProjectReader::placeOf(m_text, m_size, offset), where, what);
        return false;
    }
    bool fail(const QString& message)
    {
        m_fault = message;
        return false;
    }

    // A property's key, one instance of each in a part: parts side by side
    // on one instance would each write its count, and wait on one another.
    // Its hash as a map keeps it goes to mapHash.
    QString propertyKey(const char* text, std::size_t size, bool ascii, std::uint32_t* mapHash)
    {
        if (!ascii) {
            const QString key = PropertyMap::sharedKey(textOf(text, size));
            *mapHash = PropertyMap::keyHash(key);
            return key;
        }
        const QLatin1String key(text, int(size));
        // The map's own hash places the key in this table too.
        *mapHash = PropertyMap::keyHash(key);
        // Each key keeps its place: one taken again would make a new instance.
        for (std::size_t probe = 0; probe < 8; ++probe) {
            QString& known = m_keys[(*mapHash + probe) % m_keys.size()];
            if (known.isNull()) {
                const QString shared = PropertyMap::sharedKey(key);
                known = QString(shared.constData(), shared.size());
            }
            if (known == key)
                return known;
        }
        return PropertyMap::sharedKey(key);
    }

    // A variable's field's key, and which of the host's fields it is, told
    // once for every check that asks. One of the host's own shares the part's
    // text of it (one for every part, as the property keys are).
    QString fieldKey(const char* text, std::size_t size, Field* field) const
    {
        for (int i = 0; i < OtherField; ++i) {
            if (std::strlen(plainFields[i]) == size && std::memcmp(plainFields[i], text, size) == 0) {
                *field = Field(i);
                return m_fieldKeys[std::size_t(i)];
            }
        }
        *field = OtherField;
        return textOf(text, size);
    }

    // A text as the same one read last where its hash points, if it is: a
    // plant's descriptions, areas and acknowledgement types come again in
    // thousands of variables, and a shared text holds its characters once.
    QString sharedText(const char* text, std::size_t size, bool ascii)
    {
        if (size > sharedTextBytes)
            return textOf(text, size);
        QString& last = m_texts[PropertyMap::keyHash(QLatin1String(text, int(size))) % m_texts.size()];
        if (ascii) {
            const QLatin1String latin1(text, int(size));
            if (last.isNull() || last.size() != int(size) || last != latin1) // an empty text is no null one
                last = QString(latin1);
            return last;
        }
        m_decoded.resize(int(size));
        const int units = int(decodeUtf8(text, size, m_decoded.data()));
        if (last.size() != units || std::memcmp(last.constData(), m_decoded.constData(), std::size_t(units) * 2) != 0)
            last = QString(m_decoded.constData(), units);
        return last;
    }

    bool open(bool object);
    bool close();
    // A value read whole: a scalar, or (with its JSON) a nested object or
    // array. A scalar's JSON is made only where it is kept as JSON: it copies
    // a text.
    bool scalar(PropertyMap::Value value, bool kept, const QJsonValue* nestedJson = nullptr);
    // A whole value of a member that is not read into the host's own fields.
    bool nested(const QJsonValue& value);
    bool variableField(const PropertyMap::Value& value, const QJsonValue* nestedJson, const QByteArray& valueText);
    // A field of the variable as the file has it, kept only for a variable
    // not in the host's own form: the plain ones before it are made then.
    void keepField(KeptMembers::Member&& field);
    void keepPlainFields(std::size_t count); // the first count fields, plain and in order
    bool endVariable();
    QString variablePath() const { return QStringLiteral("variables[%1]").arg(m_variables.size()); }
    QString fieldPath() const { return variablePath() + QLatin1Char('.') + m_key; }

    const char* m_text;
    std::size_t m_size;
    const SpanStream& m_in;
    const bool m_checksUtf8;
    std::size_t m_last = 0; // where the previous token ended
    QString m_fault;

    std::vector<Where> m_stack;
    bool m_afterKey = false; // a member's key read, its value not yet
    QString m_key;           // of the member being read in a root, variable or properties object
    std::uint32_t m_keyHash = 0; // a property's, as its map keeps it
    QByteArray m_keyText;    // its text when the host would write another
    std::size_t m_valueStart = 0;

    QJsonObject m_root;
    KeptMembers m_rootText;
    bool m_variablesRead = false;
    QByteArray m_variablesKeyText;
    std::vector<Variable> m_variables;

    Variable m_variable;
    KeptMembers m_fields; // of the variable being read
    bool m_plainFields = true; // name, type, alarming, properties in that order, each in the host's form
    int m_fieldCount = 0;
    Field m_field = OtherField; // of the key just read, in a variable
    std::array<bool, OtherField> m_has{}; // the fields read of the variable
    std::vector<PropertyMap::Property> m_properties;
    std::vector<std::uint32_t> m_propertyHashes;
    std::vector<PropertyMap::KeptText> m_kept;

    std::vector<Node> m_nested; // the objects and arrays open inside a nested value
    std::size_t m_nestedStart = 0;

    const std::array<QString, 4> m_fieldKeys = {QString::fromLatin1(plainFields[0]), QString::fromLatin1(plainFields[1]),
                                                QString::fromLatin1(plainFields[2]), QString::fromLatin1(plainFields[3])};
    std::array<QString, 256> m_keys;
    static constexpr std::size_t sharedTextBytes = 1024;
    std::vector<QString> m_texts = std::vector<QString>(4096);
    QVarLengthArray<QChar, sharedTextBytes> m_decoded;

    std::size_t m_variablesFrom = std::size_t(-1);
    std::size_t m_variablesTo = 0;
};

bool Handler::Key(const char* text, rapidjson::SizeType size, bool)
{
    const bool ascii = isAscii(text, size);
    if (!ascii && !checkCharacters(text, size))
        return false;
    const Where where = m_stack.back();
    m_afterKey = true;
    if (where == Where::Nested) {
        Node& node = m_nested.back();
        node.key = textOf(text, size);
        if (node.members.contains(node.key)) {
            const auto [begin, end] = token();
            (void)end;
            return failAt(std::size_t(begin - m_text), ProjectReader::tr("the key \"%1\" is there twice").arg(node.key));
        }
        m_last = m_in.Tell();
        return true;
    }
    m_key = where == Where::Properties ? propertyKey(text, size, ascii, &m_keyHash)
        : where == Where::Variable     ? fieldKey(text, size, &m_field)
                                       : textOf(text, size);
    m_keyText = keptText(m_key);
    m_valueStart = m_in.Tell();
    m_last = m_valueStart;
    if (where == Where::Root) {
        if (m_root.contains(m_key) || (m_key == QLatin1String(variablesKey) && m_variablesRead))
            return failAt(m_valueStart - size, ProjectReader::tr("the key \"%1\" is there twice").arg(m_key));
    } else if (where == Where::Variable) {
        const bool twice = m_field == OtherField ? m_variable.extra.contains(m_key) : m_has[m_field];
        if (twice)
            return fail(ProjectReader::tr("%1: the key \"%2\" is there twice").arg(variablePath(), m_key));
        if (!m_keyText.isEmpty() || m_fieldCount >= OtherField || m_field != m_fieldCount)
            m_plainFields = false;
        ++m_fieldCount;
    }
    return true;
}

bool Handler::open(bool object)
{
    if (m_stack.empty()) {
        if (!object)
            return fail(ProjectReader::tr("the project must be a JSON object"));
        m_stack.push_back(Where::Root);
        m_last = m_in.Tell();
        return true;
    }
    const Where where = m_stack.back();
    m_afterKey = false;
    if (where == Where::Root && m_key == QLatin1String(variablesKey) && !object) {
        if (m_variablesFrom != std::size_t(-1) && m_in.Tell() != m_variablesFrom)
            return fail(QString());
        m_stack.push_back(Where::Variables);
        m_variablesKeyText = m_keyText;
    } else if (where == Where::Variables) {
        if (!object)
            return fail(ProjectReader::tr("variables[%1]: a variable must be an object").arg(m_variables.size()));
        m_stack.push_back(Where::Variable);
        m_variable = Variable();
        m_fields.members.clear();
        m_plainFields = true;
        m_fieldCount = 0;
        m_has = {};
    } else if (where == Where::Variable && m_field == PropertiesField && object) {
        m_stack.push_back(Where::Properties);
        m_properties.clear();
        m_propertyHashes.clear();
        m_kept.clear();
        keepField({m_key, m_keyText, QByteArray(), QJsonValue()});
        m_has[PropertiesField] = true;
    } else {
        if (where != Where::Nested) {
            m_stack.push_back(Where::Nested);
            m_nestedStart = m_valueStart;
        }
        m_nested.push_back(Node{object, {}, {}, {}});
    }
    m_last = m_in.Tell();
    return true;
}

bool Handler::close()
{
    const Where where = m_stack.back();
    m_afterKey = false;
    if (where == Where::Nested) {
        Node node = std::move(m_nested.back());
        m_nested.pop_back();
        const QJsonValue value = node.object ? QJsonValue(node.members) : QJsonValue(node.elements);
        if (!m_nested.empty())
            return nested(value);
        m_stack.pop_back();
        return scalar(PropertyMap::valueOf(value), true, &value);
    }
    m_stack.pop_back();
    m_last = m_in.Tell();
    switch (where) {
    case Where::Root:
        return true;
    case Where::Variables:
        if (m_variablesFrom != std::size_t(-1) && m_in.Tell() != m_variablesTo + 1)
            return fail(QString());
        m_variablesRead = true;
        m_rootText.members.push_back({QString::fromLatin1(variablesKey), m_variablesKeyText, QByteArray(), QJsonValue()});
        return true;
    case Where::Variable:
        return endVariable();
    case Where::Properties: {
        // Gathered in vectors kept from variable to variable, moved into ones
        // of their exact size: a vector grown by doubling keeps room for up to
        // as many again, in every variable of the project.
        QString twice;
        if (!PropertyMap::fromFile(std::vector<PropertyMap::Property>(std::make_move_iterator(m_properties.begin()),
                                                                      std::make_move_iterator(m_properties.end())),
                                   std::vector<std::uint32_t>(m_propertyHashes.begin(), m_propertyHashes.end()),
                                   &m_variable.properties, &twice))
            return fail(ProjectReader::tr("%1.properties: the key \"%2\" is there twice").arg(variablePath(), twice));
        for (PropertyMap::KeptText& kept : m_kept)
            m_variable.properties.keepText(std::move(kept));
        m_properties.clear();
        m_propertyHashes.clear();
        m_kept.clear();
        return true;
    }
    default:
        return true;
    }
}

bool Handler::nested(const QJsonValue& value)
{
    Node& node = m_nested.back();
    if (node.object)
        node.members.insert(node.key, value);
    else
        node.elements.append(value);
    m_afterKey = false;
    m_last = m_in.Tell();
    return true;
}

bool Handler::scalar(PropertyMap::Value value, bool kept, const QJsonValue* nestedJson)
{
    if (m_stack.empty())
        return fail(ProjectReader::tr("the project must be a JSON object"));
    const Where where = m_stack.back();
    if (where == Where::Nested && !m_nested.empty())
        return nested(PropertyMap::jsonOf(value));
    const bool wasNested = where == Where::Nested || nestedJson;
    m_afterKey = false;
    // A whole nested value's text is its span; a scalar's its token.
    const QByteArray text = wasNested ? spanFrom(m_nestedStart) : kept ? tokenText() : QByteArray();
    m_last = m_in.Tell();
    switch (m_stack.back()) {
    case Where::Root:
        if (m_key == QLatin1String(variablesKey))
            return fail(ProjectReader::tr("\"variables\": a list of variables is expected"));
    {
        const QJsonValue json = nestedJson ? *nestedJson : PropertyMap::jsonOf(value);
        m_root.insert(m_key, json);
        m_rootText.members.push_back({m_key, m_keyText, wasNested ? text : spanFrom(m_valueStart), json});
        return true;
    }
    case Where::Variables:
        return fail(ProjectReader::tr("variables[%1]: a variable must be an object").arg(m_variables.size()));
    case Where::Variable:
        return variableField(value, nestedJson, text);
    case Where::Properties: {
        // A text is checked against the host's form only when it has an escape.
        QByteArray valueText = text;
        if (!wasNested && value.userType() == QMetaType::QString && !valueText.isEmpty()
            && valueText == JsonWriter::textOf(PropertyMap::textOf(value)))
            valueText.clear();
        if (!valueText.isEmpty() || !m_keyText.isEmpty())
            m_kept.push_back(PropertyMap::KeptText{m_key, m_keyText, valueText, value});
        m_properties.push_back(PropertyMap::Property{m_key, std::move(value)});
        m_propertyHashes.push_back(m_keyHash);
        return true;
    }
    default:
        return true;
    }
}

bool Handler::variableField(const PropertyMap::Value& value, const QJsonValue* nestedJson, const QByteArray& valueText)
{
    const bool isText = value.userType() == QMetaType::QString; // a nested value is none
    const QString noText;
    const QString& textValue = isText ? PropertyMap::textOf(value) : noText;
    QByteArray text = valueText;
    if (isText && !text.isEmpty() && text == JsonWriter::textOf(textValue))
        text.clear();
    if (m_field == NameField) {
        if (textValue.isEmpty())
            return fail(ProjectReader::tr("%1.name: a name is expected").arg(variablePath()));
        m_variable.name = textValue;
        m_has[NameField] = true;
    } else if (m_field == TypeField) {
        if (!isText || !findDataType(textValue))
            return fail(ProjectReader::tr("%1.type: unknown data type \"%2\" (known: %3)")
                            .arg(variablePath(), textValue, dataTypeNames().join(QLatin1String(", "))));
        m_variable.type = textValue;
        m_has[TypeField] = true;
    } else if (m_field == AlarmingField) {
        if (value.userType() != QMetaType::Bool)
            return fail(ProjectReader::tr("%1.alarming: true or false is expected").arg(variablePath()));
        m_variable.alarming = value.toBool();
        m_has[AlarmingField] = true;
    } else if (m_field == PropertiesField) {
        return fail(ProjectReader::tr("%1.properties: an object is expected").arg(variablePath()));
    } else {
        m_variable.extra.insert(m_key, nestedJson ? *nestedJson : PropertyMap::jsonOf(value));
        m_plainFields = false;
        if (text.isEmpty())
            text = nestedJson ? valueText : spanFrom(m_valueStart);
    }
    if (!text.isEmpty())
        m_plainFields = false;
    // The value as read matters only beside a text of its own.
    const QJsonValue read = text.isEmpty() ? QJsonValue() : nestedJson ? *nestedJson : PropertyMap::jsonOf(value);
    keepField({m_key, m_keyText, text, read});
    return true;
}

void Handler::keepField(KeptMembers::Member&& field)
{
    if (m_plainFields)
        return;
    keepPlainFields(std::size_t(m_fieldCount - 1));
    m_fields.members.push_back(std::move(field));
}

void Handler::keepPlainFields(std::size_t count)
{
    for (std::size_t i = m_fields.members.size(); i < count; ++i)
        m_fields.members.push_back({m_fieldKeys[i], QByteArray(), QByteArray(), QJsonValue()});
}

bool Handler::endVariable()
{
    if (!m_has[NameField])
        return fail(ProjectReader::tr("%1.name: a name is expected").arg(variablePath()));
    if (!m_has[TypeField])
        return fail(ProjectReader::tr("%1.type: unknown data type \"%2\" (known: %3)")
                        .arg(variablePath(), QString(), dataTypeNames().join(QLatin1String(", "))));
    if (m_plainFields && m_fieldCount != 4)
        keepPlainFields(std::size_t(m_fieldCount));
    if (!m_plainFields || m_fieldCount != 4)
        m_variable.fileFields = std::make_shared<const KeptMembers>(m_fields);
    m_variables.push_back(std::move(m_variable));
    m_variable = Variable();
    return true;
}

QString Handler::path() const
{
    if (m_stack.empty())
        return QString();
    switch (m_stack.back()) {
    case Where::Root:
        return m_afterKey ? m_key : QString();
    case Where::Variables:
        return variablePath();
    case Where::Variable:
        return m_afterKey ? fieldPath() : variablePath();
    case Where::Properties:
        return m_afterKey ? variablePath() + QStringLiteral(".properties.") + m_key
                          : variablePath() + QStringLiteral(".properties");
    case Where::Nested:
        if (m_stack.size() >= 2 && m_stack[m_stack.size() - 2] == Where::Root)
            return m_key;
        if (m_stack.size() >= 2 && m_stack[m_stack.size() - 2] == Where::Properties)
            return variablePath() + QStringLiteral(".properties.") + m_key;
        return fieldPath();
    }
    return QString();
}

bool Handler::finish(Project& project, QString* error)
{
    if (!m_variablesRead) {
        *error = ProjectReader::tr("\"variables\": a list of variables is expected");
        return false;
    }
    const NameIndex names(m_variables);
    if (names.hasNameTwice()) {
        for (std::size_t i = 0; i < m_variables.size(); ++i) {
            if (names.find(m_variables[i].name) != std::int64_t(i)) {
                *error = ProjectReader::tr("%1.name: \"%2\" is there twice")
                             .arg(QStringLiteral("variables[%1]").arg(i), m_variables[i].name);
                return false;
            }
        }
    }
    return project.adopt(m_root, std::move(m_rootText), std::move(m_variables), error);
}

QString syntaxFault(rapidjson::ParseErrorCode code)
{
    switch (code) {
    case rapidjson::kParseErrorDocumentEmpty:
        return ProjectReader::tr("the file is empty");
    case rapidjson::kParseErrorDocumentRootNotSingular:
        return ProjectReader::tr("more follows the project's object");
    case rapidjson::kParseErrorObjectMissName:
        return ProjectReader::tr("a key in quotes is expected");
    case rapidjson::kParseErrorObjectMissColon:
        return ProjectReader::tr("a colon is expected");
    case rapidjson::kParseErrorObjectMissCommaOrCurlyBracket:
        return ProjectReader::tr("a comma or '}' is expected");
    case rapidjson::kParseErrorArrayMissCommaOrSquareBracket:
        return ProjectReader::tr("a comma or ']' is expected");
    case rapidjson::kParseErrorStringUnicodeEscapeInvalidHex:
        return ProjectReader::tr("\\u must be followed by four hex digits");
    case rapidjson::kParseErrorStringEscapeInvalid:
        return ProjectReader::tr("not an escape JSON has");
    case rapidjson::kParseErrorStringMissQuotationMark:
        return ProjectReader::tr("a text is not closed");
    case rapidjson::kParseErrorStringInvalidEncoding:
        return ProjectReader::tr("not UTF-8, or a control character in a text (write it as an escape such as \\u0000)");
    case rapidjson::kParseErrorNumberTooBig:
        return ProjectReader::tr("a number too large");
    case rapidjson::kParseErrorNumberMissFraction:
        return ProjectReader::tr("a digit is expected after the decimal point");
    case rapidjson::kParseErrorNumberMissExponent:
        return ProjectReader::tr("a digit is expected in the exponent");
    default:
        return ProjectReader::tr("illegal value");
    }
}

// RapidJSON's own allocator hands a failed malloc's null to the reader's
// stack, which then writes through it: out of memory ends a read with
// bad_alloc instead, as everywhere else.
class ThrowingAllocator
{
public:
    void* Malloc(std::size_t size)
    {
        if (size == 0)
            return nullptr;
        if (void* block = std::malloc(size))
            return block;
        throw std::bad_alloc();
    }
    void* Realloc(void* block, std::size_t, std::size_t size)
    {
        if (size == 0) {
            std::free(block);
            return nullptr;
        }
        if (void* grown = std::realloc(block, size))
            return grown;
        throw std::bad_alloc(); // the block stays the stack's, which frees it
    }
    static void Free(void* block) { std::free(block); }
};

using Reader = rapidjson::GenericReader<rapidjson::UTF8<>, rapidjson::UTF8<>, ThrowingAllocator>;

// A file read whole has the library check its UTF-8, and so tell where a
// fault is; its parts are read faster, their texts checked by the handler,
// and a fault there has the whole file read again.
constexpr unsigned flags = rapidjson::kParseValidateEncodingFlag | rapidjson::kParseNumbersAsStringsFlag
    | rapidjson::kParseStopWhenDoneFlag;
constexpr unsigned partFlags = rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseStopWhenDoneFlag;

} // namespace
} // namespace vel::host

// The library copies a text a character at a time, unless its stream has a
// scan of its own (its checking of UTF-8 off): this one copies each run of
// plain characters at once.
template <>
template <>
inline void rapidjson::GenericReader<rapidjson::UTF8<>, rapidjson::UTF8<>, vel::host::ThrowingAllocator>::
    ScanCopyUnescapedString(vel::host::SpanStream& in, StackStream<char>& out)
{
    const std::size_t bytes = in.plainBytes();
    if (bytes == 0)
        return;
    std::memcpy(out.Push(rapidjson::SizeType(bytes)), in.here(), bytes);
    in.skip(bytes);
}

// White space skipped within the stream's run, not a character at a time
// through its checks.
template <>
inline void rapidjson::SkipWhitespace(vel::host::SpanStream& in)
{
    in.skipSpaces();
}

namespace vel::host {
namespace {

// Where the next quote that is no escape is in [from, end), or end; the
// backslashes before one are counted back no further than floor.
std::size_t nextQuote(const char* text, std::size_t from, std::size_t end, std::size_t floor)
{
    while (from < end) {
        const auto* quote = static_cast<const char*>(std::memchr(text + from, '"', end - from));
        if (!quote)
            return end;
        const std::size_t at = std::size_t(quote - text);
        std::size_t escapes = 0;
        while (at - escapes > floor && text[at - escapes - 1] == '\\')
            ++escapes;
        if (escapes % 2 == 0)
            return at;
        from = at + 1;
    }
    return end;
}

// Where a text that opens at open ends (its closing quote), or size.
std::size_t endOfText(const char* text, std::size_t size, std::size_t open)
{
    return nextQuote(text, open + 1, size, open + 1);
}

// A chunk of the variables array's inside, its depths counted from its start.
struct ChunkScan
{
    static constexpr int depths = 64; // commas are noted this deep above and below the start
    int depth = 0;                    // at its end
    std::vector<std::size_t> lows;    // where depth -1, -2, ... is first reached
    std::array<std::size_t, 2 * depths + 1> commas; // the first comma at each depth, from -depths up

    ChunkScan() { commas.fill(std::size_t(-1)); }
};

ChunkScan scanChunk(const char* text, std::size_t begin, std::size_t end, std::size_t floor, bool inText)
{
    ChunkScan scan;
    std::size_t i = begin;
    if (inText) {
        i = nextQuote(text, i, end, floor);
        if (i == end)
            return scan;
        ++i;
    }
    int depth = 0;
    int low = 0;
    for (; i < end; ++i) {
        const char c = text[i];
        if (c == '"') {
            i = nextQuote(text, i + 1, end, floor);
            if (i == end)
                break;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            if (--depth < low) {
                low = depth;
                scan.lows.push_back(i);
            }
        } else if (c == ',' && depth >= -ChunkScan::depths && depth <= ChunkScan::depths) {
            std::size_t& first = scan.commas[std::size_t(depth + ChunkScan::depths)];
            if (first == std::size_t(-1))
                first = i;
        }
    }
    scan.depth = depth;
    return scan;
}

struct VariablesLayout
{
    std::size_t from = 0; // after the array's '['
    std::size_t to = 0;   // at its ']'
    std::vector<std::size_t> cuts; // commas between its elements, a part's bytes apart
};

// After the '[' of the root's variables array, or 0 where the scan finds none.
std::size_t variablesStartOf(const char* text, std::size_t size)
{
    static const char key[] = "\"variables\"";
    constexpr std::size_t keySize = sizeof key - 1;
    int depth = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const char c = text[i];
        if (c == '"') {
            const std::size_t end = endOfText(text, size, i);
            if (depth == 1 && end < size && end + 1 - i == keySize && std::memcmp(text + i, key, keySize) == 0) {
                std::size_t at = end + 1;
                while (at < size && isSpace(text[at]))
                    ++at;
                if (at < size && text[at] == ':') {
                    ++at;
                    while (at < size && isSpace(text[at]))
                        ++at;
                    if (at < size && text[at] == '[')
                        return at + 1;
                }
            }
            i = end;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return 0;
}

// The first comma between elements of the array at least bytes after from
// (a place between its elements), looked for on this thread up to a few
// dozen times as far; none (-1) past that or past the array's end.
std::size_t firstCut(const char* text, std::size_t size, std::size_t from, std::size_t bytes)
{
    const std::size_t end = std::min(size, from + 64 * bytes);
    int depth = 0;
    for (std::size_t i = from; i < end; ++i) {
        const char c = text[i];
        if (c == '"') {
            i = nextQuote(text, i + 1, end, from);
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            if (--depth < 0)
                break;
        } else if (c == ',' && depth == 0 && i - from >= bytes) {
            return i;
        }
    }
    return std::size_t(-1);
}

// Finds commas between the elements of the root's variables array from
// from (a place between its elements) on, and where it ends, looking only at
// quotes, escapes and brackets. It may be wrong for a file that is no JSON:
// the parts and the root are each read strictly, and any fault there has the
// whole file read again on one thread.
VariablesLayout variablesLayoutFrom(const char* text, std::size_t size, std::size_t from, std::size_t partBytes)
{
    VariablesLayout layout;
    layout.from = from;
    // The array's inside in chunks side by side: first whether each starts
    // inside a text (from the count of quotes before it), then its brackets.
    const std::size_t chunks = std::clamp<std::size_t>((size - from) / std::max<std::size_t>(partBytes, 1), 1, 64);
    const auto chunkStart = [&](std::size_t k) { return from + (size - from) / chunks * k + std::min(k, (size - from) % chunks); };
    std::vector<char> oddQuotes(chunks, 0);
    inParallel(chunks, 1, [&](std::size_t first, std::size_t last) {
        for (std::size_t k = first; k < last; ++k) {
            bool odd = false;
            for (std::size_t at = chunkStart(k), end = chunkStart(k + 1); (at = nextQuote(text, at, end, from)) < end; ++at)
                odd = !odd;
            oddQuotes[k] = odd;
        }
    });
    std::vector<ChunkScan> scans(chunks);
    inParallel(chunks, 1, [&](std::size_t first, std::size_t last) {
        bool inText = false;
        for (std::size_t k = 0; k < first; ++k)
            inText = inText != bool(oddQuotes[k]);
        for (std::size_t k = first; k < last; ++k) {
            scans[k] = scanChunk(text, chunkStart(k), chunkStart(k + 1), from, inText);
            inText = inText != bool(oddQuotes[k]);
        }
    });
    int depth = 0; // at a chunk's start, in the array
    std::size_t last = from;
    std::size_t to = size;
    for (const ChunkScan& scan : scans) {
        if (std::size_t(depth) < scan.lows.size())
            to = scan.lows[std::size_t(depth)];
        const int comma = ChunkScan::depths - depth;
        if (comma >= 0 && scan.commas[std::size_t(comma)] < to && scan.commas[std::size_t(comma)] - last >= partBytes) {
            layout.cuts.push_back(scan.commas[std::size_t(comma)]);
            last = layout.cuts.back();
        }
        if (to < size)
            break;
        depth += scan.depth;
    }
    if (!layout.cuts.empty() && to - last < partBytes / 2)
        layout.cuts.pop_back(); // a short last part joins the one before
    if (to >= size || text[to] != ']')
        layout.cuts.clear();
    layout.to = to;
    return layout;
}

// Reads the elements in [begin, end) of the variables array: values with
// commas between them, the comma at end not among them. With closedAt, the
// array's ']' ends them instead, and closedAt tells where it is.
bool readVariables(const char* text, std::size_t size, std::size_t begin, std::size_t end,
                   std::vector<Variable>& variables, std::size_t* closedAt = nullptr)
{
    SpanStream in(text, begin, end);
    Handler handler(text, size, in, true);
    handler.startInVariables();
    Reader reader;
    std::size_t at = begin;
    for (;;) {
        while (at < end && isSpace(text[at]))
            ++at;
        in.moveTo(at);
        if (reader.Parse<partFlags>(in, handler).IsError())
            return false;
        at = in.Tell();
        while (at < end && isSpace(text[at]))
            ++at;
        if (closedAt && at < end && text[at] == ']') {
            *closedAt = at;
            break;
        }
        if (at == end) {
            if (closedAt)
                return false;
            break;
        }
        if (text[at] != ',')
            return false;
        ++at;
    }
    variables = std::move(handler.variables());
    return true;
}

// The first comma in [from, limit) that looks like one between two
// variables, a '}' before it and a '{' after it, or -1. Only a guess (a text
// may hold the same): a part read from a true start that ends exactly at
// it, after whole variables, shows it is one.
std::size_t guessedCut(const char* text, std::size_t from, std::size_t limit)
{
    for (std::size_t at = from; at < limit; ++at) {
        const auto* comma = static_cast<const char*>(std::memchr(text + at, ',', limit - at));
        if (!comma)
            break;
        at = std::size_t(comma - text);
        std::size_t before = at;
        while (before > 0 && isSpace(text[before - 1]))
            --before;
        if (before == 0 || text[before - 1] != '}')
            continue;
        std::size_t after = at + 1;
        while (after < limit && isSpace(text[after]))
            ++after;
        if (after < limit && text[after] == '{')
            return at;
    }
    return std::size_t(-1);
}

// Cuts guessed about bytes apart from from on (the first after first bytes),
// in order, each looked for up to where the next is looked for.
std::vector<std::size_t> guessedCuts(const char* text, std::size_t size, std::size_t from, std::size_t first,
                                     std::size_t bytes)
{
    std::vector<std::size_t> targets;
    for (std::size_t at = from + first; at < size; at += bytes)
        targets.push_back(at);
    std::vector<std::size_t> cuts(targets.size(), std::size_t(-1));
    inParallel(targets.size(), 1, [&](std::size_t begin, std::size_t end) {
        for (std::size_t k = begin; k < end; ++k)
            cuts[k] = guessedCut(text, targets[k], k + 1 < targets.size() ? targets[k + 1] : size);
    });
    cuts.erase(std::remove(cuts.begin(), cuts.end(), std::size_t(-1)), cuts.end());
    return cuts;
}

// The variables read part by part, and what was told of them.
struct PartsRead
{
    std::vector<std::vector<Variable>> parts;
    std::size_t to = 0;    // the array's ']'
    std::size_t told = 0;  // the parts told of, those first in order
    bool fine = false;
};

// Reads the parts of the variables array from from, between the cuts, side
// by side, the threads taking them in order so that the ones at the start
// are read first and told of while the rest is read; the parts before done
// are read and told of already. The last part ends at to, or where its ']'
// is when to is -1. The file's pages go back to file, if given, as the parts
// are read, in blocks of releaseBlock bytes, each once every part over it is:
// the kernel may hold a file's cache in folios up to that size (aligned to it)
// and map one whole at a fault, so a block given back while a neighbour still
// read in it could come back.
constexpr std::size_t releaseBlock = std::size_t(2) << 20;

void readParts(const char* text, std::size_t size, std::size_t from, const std::vector<std::size_t>& cuts,
               std::size_t to, std::size_t done, const ProjectReader::Arrived& arrived, const MappedFile* file,
               PartsRead& out)
{
    const std::size_t parts = cuts.size() + 1;
    out.parts.resize(parts);
    out.told = done;
    out.to = to;
    std::vector<char> fine(parts, 0); // read, for the telling
    std::fill(fine.begin(), fine.begin() + std::ptrdiff_t(done), 1);
    const auto endOf = [&](std::size_t part) { return part + 1 == parts ? out.to : cuts[part]; };
    std::atomic<std::size_t> next{done};
    std::atomic<bool> failed{false};
    std::mutex telling;
    const auto beginOf = [&](std::size_t part) { return part == 0 ? from : cuts[part - 1] + 1; };
    const auto lastByteOf = [&](std::size_t part) { return part + 1 == parts ? size - 1 : cuts[part] - 1; };
    std::vector<int> readers(file ? size / releaseBlock + 1 : 0); // the parts not yet read over each block
    for (std::size_t part = done; file && part < parts; ++part)
        for (std::size_t b = beginOf(part) / releaseBlock; b <= lastByteOf(part) / releaseBlock; ++b)
            ++readers[b];
    inParallel(parts - done, 1, [&](std::size_t, std::size_t) {
        for (std::size_t part; !failed && (part = next++) < parts;) {
            const std::size_t begin = beginOf(part);
            const bool last = part + 1 == parts;
            std::size_t closed = 0;
            if (!readVariables(text, size, begin, last && to == std::size_t(-1) ? size : endOf(part), out.parts[part],
                               last && to == std::size_t(-1) ? &closed : nullptr)) {
                failed = true;
                return;
            }
            const std::lock_guard<std::mutex> lock(telling);
            for (std::size_t b = begin / releaseBlock; file && b <= lastByteOf(part) / releaseBlock; ++b)
                if (--readers[b] == 0)
                    file->release(b * releaseBlock, std::min(size, (b + 1) * releaseBlock));
            if (last && to == std::size_t(-1))
                out.to = closed;
            fine[part] = 1; // written and read under the lock: a part's variables are done then
            while (arrived && out.told < parts && fine[out.told] && !failed) {
                arrived(std::vector<Variable>(out.parts[out.told]), endOf(out.told));
                ++out.told;
            }
        }
    });
    out.fine = !failed;
}

// The root around the variables read in parts, and the project of both;
// nothing where the root does not read.
std::optional<bool> readRoot(const char* text, std::size_t size, std::size_t from, PartsRead& read, Project& project,
                             QString* error)
{
    SpanStream in(text, 0, size);
    in.passOver(from, read.to);
    Handler handler(text, size, in, true);
    handler.expectVariablesAt(from, read.to);
    Reader reader;
    if (reader.Parse<partFlags>(in, handler).IsError())
        return std::nullopt;
    std::size_t at = in.Tell();
    while (at < size && isSpace(text[at]))
        ++at;
    if (at < size)
        return std::nullopt;
    std::size_t count = 0;
    for (const std::vector<Variable>& part : read.parts)
        count += part.size();
    std::vector<Variable>& variables = handler.variables();
    variables.reserve(count);
    for (std::vector<Variable>& part : read.parts) {
        std::move(part.begin(), part.end(), std::back_inserter(variables));
        part = {};
    }
    return handler.finish(project, error);
}

} // namespace

QString ProjectReader::placeOf(const char* text, std::size_t size, std::size_t offset)
{
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < offset && i < size; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) { // not a UTF-8 continuation byte
            ++column;
        }
    }
    return tr("line %1, column %2").arg(line).arg(column);
}

bool ProjectReader::read(const char* text, std::size_t size, Project& project, QString* error)
{
    return read(text, size, project, error, partBytes);
}

bool ProjectReader::read(const char* text, std::size_t size, Project& project, QString* error, const Arrived& arrived,
                         std::size_t* parts)
{
    return read(text, size, project, error, partBytes, parts, arrived);
}

bool ProjectReader::read(const MappedFile& file, Project& project, QString* error, const Arrived& arrived,
                         std::size_t* parts)
{
    return read(file.data(), file.size(), project, error, partBytes, parts, arrived, &file);
}

bool ProjectReader::read(const char* text, std::size_t size, Project& project, QString* error, std::size_t smallestPart,
                         std::size_t* parts, const Arrived& arrived)
{
    return read(text, size, project, error, smallestPart, parts, arrived, nullptr);
}

bool ProjectReader::read(const char* text, std::size_t size, Project& project, QString* error, std::size_t smallestPart,
                         std::size_t* parts, const Arrived& arrived, const MappedFile* file)
{
    std::size_t whole = 1;
    if (!parts)
        parts = &whole;
    *parts = 1;
    if (size / 2 >= std::max<std::size_t>(smallestPart, 1)) {
        if (const std::optional<bool> read = readInParts(text, size, project, error, smallestPart, parts, arrived, file))
            return *read;
    }
    return readWhole(text, size, project, error);
}

std::optional<bool> ProjectReader::readInParts(const char* text, std::size_t size, Project& project, QString* error,
                                               std::size_t smallestPart, std::size_t* partsRead,
                                               const Arrived& arrived, const MappedFile* file)
{
    const std::size_t start = variablesStartOf(text, size);
    if (start == 0)
        return std::nullopt;
    const LargeHeapSteps heapSteps; // the threads' heaps grow by what a part holds
    // At most a few dozen parts; when someone is told, a short first one, so
    // that the first variables come at once.
    const std::size_t bytes = std::max(smallestPart, size / 64);
    const std::size_t first = arrived ? smallestPart : bytes;
    // First at cuts guessed where the variables' ends look to be: reading can
    // start at once, and a host's own files are read so.
    std::vector<std::size_t> cuts = guessedCuts(text, size, start, first, bytes);
    PartsRead read;
    if (!cuts.empty()) {
        readParts(text, size, start, cuts, std::size_t(-1), 0, arrived, file, read);
        if (read.fine) {
            *partsRead = cuts.size() + 1;
            return readRoot(text, size, start, read, project, error);
        }
    }
    // Else at cuts a scan of the text's quotes, escapes and brackets finds, on
    // from the parts read and told of already.
    const std::size_t told = read.told;
    std::vector<Variable> earlyRead;
    for (std::size_t part = 0; part < told; ++part)
        std::move(read.parts[part].begin(), read.parts[part].end(), std::back_inserter(earlyRead));
    std::size_t early = told ? cuts[told - 1] : std::size_t(-1);
    read = {};
    // When someone is told, a short first part is read (and told of) while the
    // rest of the array is scanned.
    bool earlyFine = told > 0;
    std::exception_ptr earlyFault;
    std::thread earlyReader;
    if (!told && arrived && (early = firstCut(text, size, start, smallestPart)) != std::size_t(-1)) {
        earlyReader = std::thread([&] {
            try {
                earlyFine = readVariables(text, size, start, early, earlyRead);
                if (earlyFine)
                    arrived(std::vector<Variable>(earlyRead), early);
            } catch (...) {
                earlyFault = std::current_exception();
            }
        });
    }
    VariablesLayout layout;
    try {
        layout = variablesLayoutFrom(text, size, early != std::size_t(-1) ? early + 1 : start, bytes);
    } catch (...) {
        if (earlyReader.joinable())
            earlyReader.join();
        throw;
    }
    if (earlyReader.joinable())
        earlyReader.join();
    if (earlyFault)
        std::rethrow_exception(earlyFault);
    if (early != std::size_t(-1)) {
        if (!earlyFine || layout.to >= size || text[layout.to] != ']')
            return std::nullopt;
        layout.cuts.insert(layout.cuts.begin(), early);
        layout.from = start;
    }
    if (layout.cuts.empty())
        return std::nullopt;
    const std::size_t done = early != std::size_t(-1) ? 1 : 0;
    if (done) {
        read.parts.resize(1);
        read.parts[0] = std::move(earlyRead);
    }
    readParts(text, size, layout.from, layout.cuts, layout.to, done, arrived, file, read);
    if (!read.fine)
        return std::nullopt; // read again whole, for the fault's own message and place
    // Told of in as many runs as the parts read before and these.
    *partsRead = layout.cuts.size() + std::max<std::size_t>(told, 1);
    return readRoot(text, size, layout.from, read, project, error);
}

bool ProjectReader::readWhole(const char* text, std::size_t size, Project& project, QString* error)
{
    SpanStream in(text, 0, size);
    Handler handler(text, size, in, false);
    Reader reader;
    const rapidjson::ParseResult result = reader.Parse<flags>(in, handler);
    if (result.IsError()) {
        if (result.Code() == rapidjson::kParseErrorTermination) {
            *error = handler.fault();
            return false;
        }
        const QString where = handler.path();
        const QString place = placeOf(text, size, result.Offset());
        if (result.Code() == rapidjson::kParseErrorStringUnicodeSurrogateInvalid) {
            const std::size_t at = result.Offset();
            const QString unit = at + 6 <= size ? QString::fromLatin1(text + at + 2, 4).toLower() : QString();
            const QString what = tr("a lone surrogate (\\u%1) is no character: the host cannot keep it").arg(unit);
            *error = where.isEmpty() ? tr("%1: %2").arg(place, what) : tr("%1, %2: %3").arg(place, where, what);
        } else if ((result.Code() == rapidjson::kParseErrorStringEscapeInvalid
                    || result.Code() == rapidjson::kParseErrorStringMissQuotationMark)
                   && result.Offset() < size && static_cast<unsigned char>(text[result.Offset()]) < 0x20) {
            // The library tells a raw control character in a text as a wrong escape.
            *error = tr("%1: a control character in a text must be written as an escape (\\u%2)")
                         .arg(place)
                         .arg(int(static_cast<unsigned char>(text[result.Offset()])), 4, 16, QLatin1Char('0'));
        } else {
            *error = tr("%1: %2").arg(place, syntaxFault(result.Code()));
        }
        return false;
    }
    // Only white space may follow; the library stops at a NUL as at the end.
    std::size_t at = in.Tell();
    while (at < size && isSpace(text[at]))
        ++at;
    if (at < size) {
        *error = tr("%1: %2").arg(placeOf(text, size, at), syntaxFault(rapidjson::kParseErrorDocumentRootNotSingular));
        return false;
    }
    return handler.finish(project, error);
}

} // namespace vel::host
