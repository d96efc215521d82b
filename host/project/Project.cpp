/*
 * Turns a project file's root object and its already read variables into the state a project
 * holds, and answers lookups on it. Adopting checks the whole "definitions" object into locals
 * first and moves everything into the members only at the end. Choice lookups then draw on those
 * lists and fall back to the built-in ones.
 */
#include "project/Project.h"

#include <QJsonArray>

namespace vel::host {
namespace {

// Collects into a local list, so *out is written only once every entry has proved to be a text; an
// empty array passes as an empty list.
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

bool Project::adopt(const QJsonObject& root, std::vector<Variable>&& variables, QString* error)
{
    // The empty KeptMembers also replaces any texts kept from an earlier adopt.
    return adopt(root, KeptMembers(), std::move(variables), error);
}

bool Project::adopt(const QJsonObject& root, KeptMembers&& rootText, std::vector<Variable>&& variables, QString* error)
{
    QMap<QString, QStringList> choices;
    // Missing or not an object, this is empty: no lists, host mode off.
    const QJsonObject definitions = root.value(QLatin1String("definitions")).toObject();
    for (auto it = definitions.begin(); it != definitions.end(); ++it) {
        // The one definition that is no list; it is checked after the loop.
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
    m_root.remove(QStringLiteral("variables")); // they live in m_variables
    m_variables = std::move(variables);
    m_rootText = std::move(rootText);
    m_choices = choices;
    m_hostMode = hostMode.toBool(false);
    return true;
}

void Project::setRootMember(const QString& key, const QJsonValue& value)
{
    if (value.isUndefined())
        m_root.remove(key);
    else
        m_root.insert(key, value);
}

// Of two variables with one name the first is found. The pointer goes into m_variables and is void
// once that vector reallocates.
Variable* Project::find(const QString& name)
{
    for (Variable& v : m_variables)
        if (v.name == name)
            return &v;
    return nullptr;
}

QStringList Project::choices(const QString& key) const
{
    // A list from the file wins even when empty. Without one, "Alarming:HiHi:AckType" takes the
    // file's "ackTypes", else Auto, Manual, None.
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
