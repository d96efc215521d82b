#pragma once

#include "project/KeptMembers.h"
#include "project/Variable.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>

#include <vector>

namespace vel::host {

// A project: the variables with their properties, and the property
// definitions the page asks for (acknowledge types, alarm-on states). Its file
// is read and written by ProjectFile.
class Project
{
    Q_DECLARE_TR_FUNCTIONS(vel::host::Project)

public:
    // Takes a file's root object and its variables (read from the root's
    // "variables"), with the choices its "definitions" give. On a fault answers
    // false with a message and leaves this project as it was.
    bool adopt(const QJsonObject& root, std::vector<Variable>&& variables, QString* error);
    // The same, with the root's members as the file had them ("variables" among them).
    bool adopt(const QJsonObject& root, KeptMembers&& rootText, std::vector<Variable>&& variables, QString* error);
    const KeptMembers& rootText() const { return m_rootText; }
    // The root's members other than the variables, as read.
    const QJsonObject& root() const { return m_root; }
    // Sets a member of the root other than the variables; undefined removes it.
    void setRootMember(const QString& key, const QJsonValue& value);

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
    QJsonObject m_root; // all but the variables
    KeptMembers m_rootText;
    std::vector<Variable> m_variables;
    QMap<QString, QStringList> m_choices;
    bool m_hostMode = false;
};

} // namespace vel::host
