#pragma once

#include "project/Variable.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <vector>

namespace vel::host {

class HeadlessPage;
class Project;

// The project's record of its alarm changes: the root's "changes", one entry
// per changed setting, in the words of alarming-host diff, kept when the
// root's "changeLog" asks for it.
class ChangeLog
{
    Q_DECLARE_TR_FUNCTIONS(vel::host::ChangeLog)

public:
    static const char settingKey[]; // "changeLog"
    static const char entriesKey[]; // "changes"

    struct Setting
    {
        bool on = false;
        bool reasonRequired = true;
    };
    // Off without the member; true, or an object whose "reason" is not
    // "optional", asks for a reason every time.
    static Setting settingOf(const QJsonObject& root);

    // One entry per setting that differs between before and after (the same
    // variables, by name), read through page (one over the project's
    // definitions).
    static QJsonArray entries(const Project& project, const std::vector<Variable>& before,
                              const std::vector<Variable>& after, HeadlessPage& page, const QString& reason,
                              const QString& user = userName(), const QDateTime& time = QDateTime::currentDateTimeUtc());
    // The one logged in: on Windows the account's name, else the login name.
    static QString userName();
    // UTC, ISO 8601, to the second.
    static QString timeText(const QDateTime& time);

    // The entries of one variable, newest first.
    static QJsonArray history(const QJsonObject& root, const QString& variable);
    // entries with removed taken out (each once, the last of its equals) and
    // added put after them.
    static QJsonArray edited(QJsonArray entries, const QJsonArray& removed, const QJsonArray& added);
};

} // namespace vel::host
