#include "host/Project.h"

#include "host/DataTypes.h"
#include "host/JsonWriter.h"
#include "host/NameIndex.h"
#include "host/Parallel.h"
#include "host/VariableReader.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <array>
#include <vector>

namespace vel::host {
namespace {

const char nameKey[] = "name";
const char typeKey[] = "type";
const char alarmingKey[] = "alarming";
const char propertiesKey[] = "properties";
const char variablesKey[] = "variables";
// A project of fewer variables is read and written on one thread: the other
// threads' own memory (some 5 MB) would be much beside what it takes, the
// time they save little.
constexpr std::size_t parallelFrom = 32768;
// Variables read on one thread before others take part.
constexpr std::size_t readPart = 1024;
// Variables written into one text, and such texts written at a time: the
// texts of a round are small beside the project (some 2 MB).
constexpr std::size_t writePart = 512;
constexpr std::size_t writeRound = 8;

// The fields of a variable the host reads into its own members.
bool isKnownField(const QString& key)
{
    return key == QLatin1String(nameKey) || key == QLatin1String(typeKey) || key == QLatin1String(alarmingKey)
        || key == QLatin1String(propertiesKey);
}

// Line and column (from 1) of a byte offset.
QString placeOf(const QByteArray& bytes, int offset)
{
    int line = 1;
    int column = 1;
    for (int i = 0; i < offset && i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return Project::tr("line %1, column %2").arg(line).arg(column);
}

// JSON allows control characters in a text only as escapes. Qt's parser takes
// them raw too, and then orders such keys otherwise than when it reads them
// escaped, so what we wrote would not read back the same: refuse them.
int rawControlCharacter(const QByteArray& bytes)
{
    bool inText = false;
    for (int i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (!inText) {
            inText = c == '"';
        } else if (c == '\\') {
            ++i;
        } else if (c == '"') {
            inText = false;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            return i;
        }
    }
    return -1;
}

// Where the root object's "variables" array and each of its elements are in
// a project's text. Only finds them: the parts are checked when parsed. A text
// with a raw control character is not split.
struct VariablesText
{
    int begin = 0; // of the array, its brackets included
    int end = 0;
    std::vector<std::pair<int, int>> elements;
    // By element: read by the scan, or (not read) left to Qt's parser.
    std::vector<Variable> variables;
    std::vector<char> read; // a byte each: parts of it are written side by side
};

// The characters a scan stops at: in a text its end, an escape or a control
// character; in an object or array a text's start or a bracket.
constexpr std::array<bool, 256> charactersIn(bool text)
{
    std::array<bool, 256> stops{};
    for (int c = 0; c < 256; ++c)
        stops[std::size_t(c)] = text ? c == '"' || c == '\\' || c < 0x20
                                     : c == '"' || c == '{' || c == '[' || c == '}' || c == ']';
    return stops;
}
constexpr std::array<bool, 256> inString = charactersIn(true);
constexpr std::array<bool, 256> inValue = charactersIn(false);

class VariablesScanner
{
public:
    explicit VariablesScanner(const QByteArray& bytes)
        : m_text(bytes.constData())
        , m_end(bytes.constData() + bytes.size())
        , m_at(m_text)
    {
    }

    bool scan(VariablesText* out)
    {
        bool found = false;
        skipSpace();
        if (!take('{'))
            return false;
        skipSpace();
        if (take('}'))
            return false; // no variables
        for (;;) {
            const char* key = m_at;
            if (!skipString())
                return false;
            const QByteArray name = QByteArray::fromRawData(key + 1, int(m_at - key) - 2);
            skipSpace();
            if (!take(':'))
                return false;
            skipSpace();
            if (name.contains('\\'))
                return false; // an escaped key could be "variables" too
            if (name == variablesKey) {
                if (found || !elements(out))
                    return false; // the whole parse knows which of two wins
                found = true;
            } else if (!skipValue()) {
                return false;
            }
            skipSpace();
            if (take('}'))
                break;
            if (!take(','))
                return false;
            skipSpace();
        }
        skipSpace();
        return found && m_at == m_end;
    }

private:
    bool elements(VariablesText* out)
    {
        out->begin = offset();
        if (!take('['))
            return false;
        skipSpace();
        if (!take(']')) {
            for (;;) {
                const int begin = offset();
                if (!skipValue())
                    return false;
                out->elements.emplace_back(begin, offset());
                skipSpace();
                if (take(']'))
                    break;
                if (!take(','))
                    return false;
                skipSpace();
            }
        }
        out->end = offset();
        // Where each element ends is known: they are read side by side.
        const std::size_t count = out->elements.size();
        out->variables.resize(count);
        out->read.resize(count);
        inParallel(count, count < parallelFrom ? count : readPart, [this, out](std::size_t first, std::size_t last) {
            for (std::size_t i = first; i < last; ++i) {
                const auto [begin, end] = out->elements[i];
                Variable& v = out->variables[i];
                out->read[i] = VariableReader::read(m_text + begin, m_text + end, &v, nullptr);
                if (!out->read[i])
                    v = Variable(); // for Qt's parser to fill
            }
        });
        return true;
    }

    bool skipString()
    {
        if (!take('"'))
            return false;
        for (;;) {
            while (m_at < m_end && !inString[static_cast<unsigned char>(*m_at)])
                ++m_at;
            if (m_at >= m_end || *m_at == '"')
                break;
            if (*m_at != '\\' || m_end - m_at < 2)
                return false; // a control character: refused, with its place, by the parse of the whole
            m_at += 2;
        }
        return take('"');
    }

    // Brackets of either kind are counted alike: a mismatch is the parser's to find.
    bool skipValue()
    {
        if (m_at >= m_end)
            return false;
        if (*m_at == '"')
            return skipString();
        if (*m_at != '{' && *m_at != '[') {
            const char* begin = m_at;
            while (m_at < m_end && !isSpace(*m_at) && *m_at != ',' && *m_at != '}' && *m_at != ']')
                ++m_at;
            return m_at != begin;
        }
        int depth = 0;
        while (m_at < m_end) {
            while (m_at < m_end && !inValue[static_cast<unsigned char>(*m_at)])
                ++m_at;
            if (m_at >= m_end)
                break;
            const char c = *m_at;
            if (c == '"') {
                if (!skipString())
                    return false;
                continue;
            }
            ++m_at;
            if (c == '{' || c == '[')
                ++depth;
            else if ((c == '}' || c == ']') && --depth == 0)
                return true;
        }
        return false;
    }

    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    void skipSpace()
    {
        while (m_at < m_end && isSpace(*m_at))
            ++m_at;
    }
    bool take(char c)
    {
        if (m_at >= m_end || *m_at != c)
            return false;
        ++m_at;
        return true;
    }
    int offset() const { return int(m_at - m_text); }

    const char* m_text;
    const char* m_end;
    const char* m_at;
};

bool splitVariables(const QByteArray& bytes, VariablesText* out)
{
    return VariablesScanner(bytes).scan(out);
}

bool readChoices(const QJsonValue& value, const QString& where, QStringList* out, QString* error)
{
    if (!value.isArray()) {
        *error = Project::tr("%1: a list of texts is expected").arg(where);
        return false;
    }
    QStringList choices;
    for (const QJsonValue& choice : value.toArray()) {
        if (!choice.isString()) {
            *error = Project::tr("%1: every choice must be a text").arg(where);
            return false;
        }
        choices << choice.toString();
    }
    *out = choices;
    return true;
}

} // namespace

QStringList Project::defaultAckTypes()
{
    return {QStringLiteral("Auto"), QStringLiteral("Manual"), QStringLiteral("None")};
}

QStringList Project::defaultBooleanAlarmOn()
{
    return {QStringLiteral("High"), QStringLiteral("Low")};
}

QStringList Project::defaultBitArrayAlarmOn()
{
    return {QStringLiteral("Any"), QStringLiteral("All")};
}

bool Project::load(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = tr("%1: %2").arg(path, file.errorString());
        return false;
    }
    if (!parse(file.readAll(), error)) {
        *error = tr("%1: %2").arg(path, *error);
        return false;
    }
    return true;
}

bool Project::parse(const QByteArray& bytes, QString* error)
{
    // The common case part by part, so that no document of the whole project is
    // built beside the text and the variables; any fault is then told by the
    // parse of the whole, as it always was.
    VariablesText split;
    if (splitVariables(bytes, &split)) {
        const QByteArray rest = bytes.left(split.begin) + "[]" + bytes.mid(split.end);
        QJsonParseError parseError;
        const QJsonDocument root = QJsonDocument::fromJson(rest, &parseError);
        std::vector<Variable>& variables = split.variables;
        bool read = parseError.error == QJsonParseError::NoError && root.isObject();
        for (std::size_t i = 0; read && i < split.elements.size(); ++i) {
            if (split.read[i])
                continue;
            const auto [begin, end] = split.elements[i]; // a form of its own: Qt's parser reads it
            const QJsonDocument element
                = QJsonDocument::fromJson(QByteArray::fromRawData(bytes.constData() + begin, end - begin), &parseError);
            QString ignored;
            read = parseError.error == QJsonParseError::NoError && element.isObject()
                && readVariable(element.object(), int(i), nullptr, &variables[i], &ignored);
        }
        if (read && !NameIndex(variables).hasNameTwice() && adopt(root.object(), std::move(variables), error))
            return true;
    }
    return parseWhole(bytes, error);
}

bool Project::parseWhole(const QByteArray& bytes, QString* error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *error = tr("%1: %2").arg(placeOf(bytes, parseError.offset), parseError.errorString());
        return false;
    }
    const int control = rawControlCharacter(bytes);
    if (control >= 0) {
        *error = tr("%1: a control character in a text must be written as an escape (\\u%2)")
                     .arg(placeOf(bytes, control))
                     .arg(int(static_cast<unsigned char>(bytes[control])), 4, 16, QLatin1Char('0'));
        return false;
    }
    if (!document.isObject()) {
        *error = tr("the project must be a JSON object");
        return false;
    }
    const QJsonObject root = document.object();
    const QJsonValue list = root.value(QLatin1String(variablesKey));
    if (!list.isArray()) {
        *error = tr("\"variables\": a list of variables is expected");
        return false;
    }
    std::vector<Variable> variables;
    QSet<QString> names;
    const QJsonArray array = list.toArray();
    for (int i = 0; i < array.size(); ++i) {
        if (!array[i].isObject()) {
            *error = tr("variables[%1]: a variable must be an object").arg(i);
            return false;
        }
        Variable v;
        if (!readVariable(array[i].toObject(), i, &names, &v, error))
            return false;
        variables.push_back(std::move(v));
    }
    return adopt(root, std::move(variables), error);
}

bool Project::readVariable(const QJsonObject& object, int index, QSet<QString>* names, Variable* out, QString* error)
{
    const auto where = [index] { return QStringLiteral("variables[%1]").arg(index); };
    Variable& v = *out;
    const QJsonValue name = object.value(QLatin1String(nameKey));
    const QJsonValue type = object.value(QLatin1String(typeKey));
    const QJsonValue alarming = object.value(QLatin1String(alarmingKey));
    const QJsonValue properties = object.value(QLatin1String(propertiesKey));
    if (!name.isString() || name.toString().isEmpty()) {
        *error = tr("%1.name: a name is expected").arg(where());
        return false;
    }
    v.name = name.toString();
    if (names && names->contains(v.name)) {
        *error = tr("%1.name: \"%2\" is there twice").arg(where(), v.name);
        return false;
    }
    if (names)
        names->insert(v.name);
    if (!type.isString() || !findDataType(type.toString())) {
        *error = tr("%1.type: unknown data type \"%2\" (known: %3)")
                     .arg(where(), type.toString(), dataTypeNames().join(QLatin1String(", ")));
        return false;
    }
    v.type = type.toString();
    if (!alarming.isUndefined() && !alarming.isBool()) {
        *error = tr("%1.alarming: true or false is expected").arg(where());
        return false;
    }
    v.alarming = alarming.toBool(false);
    if (!properties.isUndefined() && !properties.isObject()) {
        *error = tr("%1.properties: an object is expected").arg(where());
        return false;
    }
    v.properties = PropertyMap::fromObject(properties.toObject());
    // Only what the host does not know, in an object of its own: one that
    // came from the document would keep all of it alive.
    for (auto it = object.begin(); it != object.end(); ++it)
        if (!isKnownField(it.key()))
            v.extra.insert(it.key(), it.value());
    return true;
}

bool Project::adopt(const QJsonObject& root, std::vector<Variable>&& variables, QString* error)
{
    QMap<QString, QStringList> choices;
    const QJsonObject definitions = root.value(QLatin1String("definitions")).toObject();
    for (auto it = definitions.begin(); it != definitions.end(); ++it) {
        if (it.key() == QLatin1String("hostMode"))
            continue;
        QStringList list;
        if (!readChoices(it.value(), QStringLiteral("definitions.%1").arg(it.key()), &list, error))
            return false;
        choices.insert(it.key(), list);
    }
    const QJsonValue hostMode = definitions.value(QLatin1String("hostMode"));
    if (!hostMode.isUndefined() && !hostMode.isBool()) {
        *error = tr("definitions.hostMode: true or false is expected");
        return false;
    }

    m_root = root;
    m_root.remove(QLatin1String(variablesKey)); // they live in m_variables
    m_variables = std::move(variables);
    m_choices = choices;
    m_hostMode = hostMode.toBool(false);
    return true;
}

namespace {

void writeVariable(JsonWriter& writer, const Variable& v)
{
    // Texts of their own, once: the writer keeps what it wrote for each.
    static const QString name = QString::fromLatin1(nameKey);
    static const QString type = QString::fromLatin1(typeKey);
    static const QString alarming = QString::fromLatin1(alarmingKey);
    static const QString properties = QString::fromLatin1(propertiesKey);
    writer.beginObject();
    writer.key(name);
    writer.value(v.name);
    writer.key(type);
    writer.value(v.type);
    writer.key(alarming);
    writer.value(v.alarming);
    writer.key(properties);
    writer.beginObject(); // already in the order the writer sorts members in
    for (const PropertyMap::Property& p : v.properties) {
        writer.key(p.key);
        if (p.value.userType() == QMetaType::QString)
            writer.value(PropertyMap::textOf(p.value)); // most of them: without a QJsonValue made
        else if (p.value.userType() == QMetaType::Bool)
            writer.value(p.value.toBool());
        else
            writer.value(PropertyMap::jsonOf(p.value));
    }
    writer.endObject();
    for (const auto& [key, value] : JsonWriter::sortedMembers(v.extra)) {
        if (isKnownField(key))
            continue;
        writer.key(key);
        writer.value(value);
    }
    writer.endObject();
}

// Parts side by side, each into a text of its own, out in their order; a few
// at a time, so that their texts stay small. Each text's room is taken on this
// thread, as large as the largest so far: memory a thread takes stays with
// that thread's heap.
void writeInParts(JsonWriter& writer, const std::vector<Variable>& variables)
{
    const std::size_t count = variables.size();
    const std::size_t round = writePart * writeRound;
    int largest = 0;
    for (std::size_t start = 0; start < count; start += round) {
        const std::size_t parts = (std::min(round, count - start) + writePart - 1) / writePart;
        std::vector<JsonWriter> texts;
        for (std::size_t part = 0; part < parts; ++part)
            texts.push_back(writer.part(start == 0 && part == 0, largest));
        inParallel(parts, 1, [&](std::size_t first, std::size_t last) {
            for (std::size_t part = first; part < last; ++part) {
                const std::size_t from = start + part * writePart;
                for (std::size_t i = from; i < std::min(count, from + writePart); ++i)
                    writeVariable(texts[part], variables[i]);
            }
        });
        for (const JsonWriter& text : texts) {
            largest = std::max(largest, int(text.text().size()));
            writer.append(text);
        }
    }
}

} // namespace

void Project::write(JsonWriter& writer) const
{
    // The root's other members stay where they were; the variables go out one
    // by one instead of as one array built first.
    writer.beginObject();
    bool variablesWritten = false;
    const auto writeVariables = [&] {
        writer.key(QLatin1String(variablesKey));
        writer.beginArray();
        if (m_variables.size() < parallelFrom) {
            for (const Variable& v : m_variables)
                writeVariable(writer, v);
        } else {
            writeInParts(writer, m_variables);
        }
        writer.endArray();
        variablesWritten = true;
    };
    for (const auto& [key, value] : JsonWriter::sortedMembers(m_root)) {
        if (!variablesWritten && key > QLatin1String(variablesKey))
            writeVariables();
        writer.key(key);
        writer.value(value);
    }
    if (!variablesWritten)
        writeVariables();
    writer.endObject();
}

QByteArray Project::toJson() const
{
    JsonWriter writer;
    write(writer);
    writer.finish();
    return writer.text();
}

bool Project::save(const QString& path, QString* error) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = tr("%1: %2").arg(path, file.errorString());
        return false;
    }
    JsonWriter writer(&file);
    write(writer);
    if (!writer.finish() || !file.commit()) {
        *error = tr("%1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

Variable* Project::find(const QString& name)
{
    for (Variable& v : m_variables)
        if (v.name == name)
            return &v;
    return nullptr;
}

QStringList Project::choices(const QString& key) const
{
    const auto it = m_choices.find(key);
    if (it != m_choices.end())
        return *it;
    // Built-in defaults, and a list for all acknowledge types at once.
    if (key.endsWith(QLatin1String(":AckType")))
        return m_choices.value(QStringLiteral("ackTypes"), defaultAckTypes());
    if (key == QLatin1String("Alarming:Boolean:AlarmOn"))
        return defaultBooleanAlarmOn();
    if (key == QLatin1String("Alarming:BitArray:AlarmOn"))
        return defaultBitArrayAlarmOn();
    return QStringList();
}

} // namespace vel::host
