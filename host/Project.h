#pragma once

#include "host/Variable.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace vel::host {

class JsonWriter;

// A project file: the variables with their properties, and the property
// definitions the page asks for (acknowledge types, alarm-on states).
class Project
{
    Q_DECLARE_TR_FUNCTIONS(vel::host::Project)

public:
    // Reads path. On failure answers false with a message that names the place
    // (line and column, or the field) and leaves this project as it was.
    bool load(const QString& path, QString* error);
    // Parses the bytes of a project file the same way (for files read elsewhere).
    bool parse(const QByteArray& bytes, QString* error);
    // Writes atomically: an interrupted save leaves the old file or the new one.
    bool save(const QString& path, QString* error) const;
    QByteArray toJson() const;

    std::vector<Variable>& variables() { return m_variables; }
    const std::vector<Variable>& variables() const { return m_variables; }
    Variable* find(const QString& name);

    // The choices of an enumeration property ("Alarming:HiHi:AckType", ...).
    QStringList choices(const QString& key) const;
    bool hostMode() const { return m_hostMode; }

    static QStringList defaultAckTypes();
    static QStringList defaultBooleanAlarmOn();
    static QStringList defaultBitArrayAlarmOn();

private:
    bool parseWhole(const QByteArray& bytes, QString* error);
    // Without names, a name there twice is left to the caller.
    static bool readVariable(const QJsonObject& object, int index, QSet<QString>* names, Variable* out,
                             QString* error);
    bool adopt(const QJsonObject& root, std::vector<Variable>&& variables, QString* error);
    void write(JsonWriter& writer) const;

    QJsonObject m_root; // all but the variables
    std::vector<Variable> m_variables;
    QMap<QString, QStringList> m_choices;
    bool m_hostMode = false;
};

} // namespace vel::host
