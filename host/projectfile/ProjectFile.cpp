#include "projectfile/ProjectFile.h"

#include "project/Project.h"
#include "projectfile/JsonWriter.h"
#include "projectfile/MappedFile.h"
#include "project/Parallel.h"
#include "projectfile/ProjectFileLimits.h"
#include "projectfile/ProjectReader.h"
#include "projectfile/SavingDevice.h"

#include <QFile>
#include <QJsonArray>

#include <algorithm>
#include <new>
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

} // namespace

bool ProjectFile::load(Project& project, const QString& path, QString* error)
{
    MappedFile file;
    if (!file.open(path, error))
        return false;
    if (!ProjectReader::read(file, project, error)) {
        *error = tr("%1: %2").arg(path, *error);
        return false;
    }
    return true;
}

bool ProjectFile::parse(Project& project, const QByteArray& bytes, QString* error)
{
    return ProjectReader::read(bytes.constData(), std::size_t(bytes.size()), project, error);
}

namespace {

void writeKey(JsonWriter& writer, const QString& key, const QByteArray& keyText)
{
    if (keyText.isEmpty())
        writer.key(key);
    else
        writer.keyText(keyText);
}

void writeProperties(JsonWriter& writer, const PropertyMap& properties)
{
    writer.beginObject();
    const bool kept = properties.hasKeptText();
    for (const PropertyMap::Property& p : properties) {
        const PropertyMap::KeptText* text = kept ? properties.keptText(p.key) : nullptr;
        writeKey(writer, p.key, text ? text->keyText : QByteArray());
        if (text && !text->valueText.isEmpty() && PropertyMap::same(p.value, text->read))
            writer.valueText(text->valueText); // as the file had it
        else if (p.value.userType() == QMetaType::QString)
            writer.value(PropertyMap::textOf(p.value)); // most of them: without a QJsonValue made
        else if (p.value.userType() == QMetaType::Bool)
            writer.value(p.value.toBool());
        else if (p.value.userType() == QMetaType::Double)
            writer.value(p.value.toDouble());
        else
            writer.value(PropertyMap::jsonOf(p.value));
    }
    writer.endObject();
}

// A field as the file had it while its value is the one read.
void writeField(JsonWriter& writer, const KeptMembers::Member& m, const QJsonValue& value)
{
    writeKey(writer, m.key, m.keyText);
    if (!m.valueText.isEmpty() && value == m.read && value.type() == m.read.type())
        writer.valueText(m.valueText);
    else
        writer.value(value);
}

// A root array that only grew at its end (the change log's) keeps the text the
// file had, the new elements after it: a version-control diff shows the
// added lines alone.
bool writeGrown(JsonWriter& writer, const KeptMembers::Member& m, const QJsonValue& value)
{
    if (m.valueText.isEmpty() || !value.isArray() || !m.read.isArray())
        return false;
    const QJsonArray now = value.toArray();
    const QJsonArray read = m.read.toArray();
    if (now.size() <= read.size())
        return false;
    for (int i = 0; i < read.size(); ++i)
        if (now.at(i) != read.at(i))
            return false;
    QByteArray open = m.valueText.trimmed();
    open.chop(1); // its closing bracket, which goes after the new elements
    writeKey(writer, m.key, m.keyText);
    writer.valueText(open);
    for (int i = read.size(); i < now.size(); ++i)
        writer.value(now.at(i));
    writer.endArray();
    return true;
}

void writeVariable(JsonWriter& writer, const Variable& v)
{
    // Texts of their own, once: the writer keeps what it wrote for each.
    static const QString name = QString::fromLatin1(nameKey);
    static const QString type = QString::fromLatin1(typeKey);
    static const QString alarming = QString::fromLatin1(alarmingKey);
    static const QString properties = QString::fromLatin1(propertiesKey);
    writer.beginObject();
    if (!v.fileFields) { // the host's order and form
        writer.key(name);
        writer.value(v.name);
        writer.key(type);
        writer.value(v.type);
        writer.key(alarming);
        writer.value(v.alarming);
        writer.key(properties);
        writeProperties(writer, v.properties);
        for (const auto& [key, value] : JsonWriter::sortedMembers(v.extra)) {
            if (isKnownField(key))
                continue;
            writer.key(key);
            writer.value(value);
        }
        writer.endObject();
        return;
    }
    // The file's order; a field it did not have goes where the host's order
    // puts it, and only when it means more than its absence.
    const KeptMembers& fields = *v.fileFields;
    const bool hadAlarming = fields.find(alarming) != nullptr;
    const bool hadProperties = fields.find(properties) != nullptr;
    const auto addAbsent = [&](const QString& after) {
        if (!hadAlarming && after == type && v.alarming) {
            writer.key(alarming);
            writer.value(true);
        }
        if (!hadProperties && (after == alarming || (after == type && !hadAlarming)) && !v.properties.isEmpty()) {
            writer.key(properties);
            writeProperties(writer, v.properties);
        }
    };
    for (const KeptMembers::Member& m : fields.members) {
        if (m.key == name) {
            writeField(writer, m, v.name);
        } else if (m.key == type) {
            writeField(writer, m, v.type);
        } else if (m.key == alarming) {
            writeKey(writer, m.key, m.keyText);
            writer.value(v.alarming);
        } else if (m.key == properties) {
            writeKey(writer, m.key, m.keyText);
            writeProperties(writer, v.properties);
        } else if (v.extra.contains(m.key)) {
            writeField(writer, m, v.extra.value(m.key));
        }
        addAbsent(m.key);
    }
    for (const auto& [key, value] : JsonWriter::sortedMembers(v.extra)) {
        if (isKnownField(key) || fields.find(key))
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
    const auto writeVariables = [&](const QByteArray& keyText) {
        writeKey(writer, QLatin1String(variablesKey), keyText);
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
    const KeptMembers& kept = project.rootText();
    for (const KeptMembers::Member& m : kept.members) {
        if (m.key == QLatin1String(variablesKey))
            writeVariables(m.keyText);
        else if (project.root().contains(m.key) && !writeGrown(writer, m, project.root().value(m.key)))
            writeField(writer, m, project.root().value(m.key));
    }
    for (const auto& [key, value] : JsonWriter::sortedMembers(project.root())) {
        if (kept.find(key))
            continue;
        if (!variablesWritten && key > QLatin1String(variablesKey))
            writeVariables(QByteArray());
        writer.key(key);
        writer.value(value);
    }
    if (!variablesWritten)
        writeVariables(QByteArray());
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
    SavingDevice file(path);
    try {
        JsonWriter writer(&file);
        write(project, writer);
        writer.finish();
    } catch (const std::bad_alloc&) { // the file stays as it was
        *error = tr("%1: %2").arg(path, tr("not enough memory to write the project"));
        return false;
    }
    return file.commit(error);
}

} // namespace vel::host
