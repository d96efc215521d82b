#pragma once

#include "project/PropertyMap.h"

#include <QJsonObject>
#include <QString>

namespace vel::host {

// A variable of a project: what the host knows of it, and every property
// as the project file holds it (unknown ones included, kept as they are).
struct Variable
{
    QString name;
    QString type;
    bool alarming = false;
    PropertyMap properties;
    // The variable's object in the file, for the fields the host does not know.
    QJsonObject extra;

    // How many alarms are on ("Alarming:<id>:Enabled" true).
    int enabledAlarmCount() const;
};

} // namespace vel::host
