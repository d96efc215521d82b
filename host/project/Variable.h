#pragma once

#include "project/KeptMembers.h"
#include "project/PropertyMap.h"

#include <QJsonObject>
#include <QString>

#include <memory>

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
    // The fields as the file had them, when they are not as the host writes
    // them (name, type, alarming, properties, in that order, in the host's
    // form): null for most.
    std::shared_ptr<const KeptMembers> fileFields;

    // How many alarms are on ("Alarming:<id>:Enabled" true).
    int enabledAlarmCount() const;
};

} // namespace vel::host
