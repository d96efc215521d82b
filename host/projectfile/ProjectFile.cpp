#include "projectfile/ProjectFile.h"

#include "project/DataTypes.h"
#include "project/NameIndex.h"
#include "project/Project.h"
#include "projectfile/JsonWriter.h"
#include "projectfile/Parallel.h"
#include "projectfile/ProjectFileLimits.h"
#include "projectfile/VariablesScanner.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <vector>

namespace vel::host {
namespace {

const char nameKey[] = "name";
const char typeKey[] = "type";
const char alarmingKey[] = "alarming";
const char propertiesKey[] = "properties";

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
    return ProjectFile::tr("line %1, column %2").arg(line).arg(column);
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

} // namespace

bool ProjectFile::load(Project& project, const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = tr("%1: %2").arg(path, file.errorString());
        return false;
    }
    if (!parse(project, file.readAll(), error)) {
        *error = tr("%1: %2").arg(path, *error);
        return false;
    }
    return true;
}

bool ProjectFile::parse(Project& project, const QByteArray& bytes, QString* error)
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
        if (read && !NameIndex(variables).hasNameTwice() && project.adopt(root.object(), std::move(variables), error))
            return true;
    }
    return parseWhole(project, bytes, error);
}

bool ProjectFile::parseWhole(Project& project, const QByteArray& bytes, QString* error)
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
    return project.adopt(root, std::move(variables), error);
}

bool ProjectFile::readVariable(const QJsonObject& object, int index, QSet<QString>* names, Variable* out, QString* error)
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

void ProjectFile::write(const Project& project, JsonWriter& writer)
{
    // The root's other members stay where they were; the variables go out one
    // by one instead of as one array built first.
    writer.beginObject();
    bool variablesWritten = false;
    const auto writeVariables = [&] {
        writer.key(QLatin1String(variablesKey));
        writer.beginArray();
        if (project.variables().size() < parallelFrom) {
            for (const Variable& v : project.variables())
                writeVariable(writer, v);
        } else {
            writeInParts(writer, project.variables());
        }
        writer.endArray();
        variablesWritten = true;
    };
    for (const auto& [key, value] : JsonWriter::sortedMembers(project.root())) {
        if (!variablesWritten && key > QLatin1String(variablesKey))
            writeVariables();
        writer.key(key);
        writer.value(value);
    }
    if (!variablesWritten)
        writeVariables();
    writer.endObject();
}

QByteArray ProjectFile::toJson(const Project& project)
{
    JsonWriter writer;
    write(project, writer);
    writer.finish();
    return writer.text();
}

bool ProjectFile::save(const Project& project, const QString& path, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = tr("%1: %2").arg(path, file.errorString());
        return false;
    }
    JsonWriter writer(&file);
    write(project, writer);
    if (!writer.finish() || !file.commit()) {
        *error = tr("%1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace vel::host
