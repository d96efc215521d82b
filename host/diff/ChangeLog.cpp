/*
 * Makes, filters and edits the JSON entries that record changes to a project's alarm settings. New
 * entries come from loading the variables as they were and as they are into two snapshots through
 * one page, comparing these, and turning each difference into an object. The other functions read
 * the root object or work on arrays and hand back new values. The root itself is not changed here,
 * so storing a result is up to the caller.
 */
#include "diff/ChangeLog.h"

#include "diff/AlarmDiff.h"
#include "diff/AlarmSnapshot.h"
#include "project/Project.h"

#include <QJsonValue>

#include <iterator>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <pwd.h>
#include <unistd.h>
#endif

namespace vel::host {

const char ChangeLog::settingKey[] = "changeLog";
const char ChangeLog::entriesKey[] = "changes";

// A false, a number or a string leaves the log off. An object turns it on even when empty: {} asks
// for a reason, {"reason": "optional"} does not.
ChangeLog::Setting ChangeLog::settingOf(const QJsonObject& root)
{
    const QJsonValue value = root.value(QLatin1String(settingKey));
    Setting setting;
    if (value.isBool()) {
        setting.on = value.toBool();
    } else if (value.isObject()) {
        setting.on = true;
        setting.reasonRequired = value.toObject().value(QLatin1String("reason")).toString() != QLatin1String("optional");
    }
    return setting;
}

QJsonArray ChangeLog::entries(const Project& project, const std::vector<Variable>& before,
                              const std::vector<Variable>& after, HeadlessPage& page, const QString& reason,
                              const QString& user, const QDateTime& time)
{
    // Pages of the changed variables alone, with the project's definitions.
    const auto snapshotOf = [&](const std::vector<Variable>& variables, AlarmSnapshot* snapshot) {
        Project part;
        QString error;
        return part.adopt(project.root(), std::vector<Variable>(variables), &error)
            && snapshot->take(part, page, &error);
    };
    AlarmSnapshot was, is;
    QJsonArray entries;
    // An empty array stands for a failed load as well as for no difference.
    if (after.empty() || !snapshotOf(before, &was) || !snapshotOf(after, &is))
        return entries;
    const AlarmDiffResult diff = AlarmDiff::compare(was, is);
    const QString when = timeText(time);
    // Null marks a setting that was absent and keeps it apart from one that was empty.
    const auto shown = [](const std::optional<QString>& value) {
        return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
    };
    for (const AlarmDiffResult::Variable& v : diff.variables) {
        for (const AlarmDiffResult::Change& c : v.changes) {
            entries.append(QJsonObject{{"time", when},
                                       {"user", user},
                                       {"variable", v.name},
                                       {"alarm", c.alarmType},
                                       {"field", c.field},
                                       {"old", shown(c.before)},
                                       {"new", shown(c.after)},
                                       {"reason", reason}});
        }
    }
    return entries;
}

QString ChangeLog::userName()
{
#ifdef Q_OS_WIN
    wchar_t name[257];
    // size goes in as the buffer's capacity and comes back counting the terminating null: a
    // four-letter name gives 5, of which 4 are taken. A 1 means an empty name, so the environment
    // is asked.
    DWORD size = DWORD(std::size(name));
    if (GetUserNameW(name, &size) && size > 1)
        return QString::fromWCharArray(name, int(size - 1));
    return qEnvironmentVariable("USERNAME");
#else
    // The login name, as a terminal's session has it; a service without one
    // has its account's.
    if (const char* login = getlogin())
        return QString::fromLocal8Bit(login);
    const QString user = qEnvironmentVariable("USER");
    if (!user.isEmpty())
        return user;
    if (const passwd* account = getpwuid(geteuid()))
        return QString::fromLocal8Bit(account->pw_name);
    return QString();
#endif
}

QString ChangeLog::timeText(const QDateTime& time)
{
    return time.toUTC().toString(Qt::ISODate);
}

QJsonArray ChangeLog::history(const QJsonObject& root, const QString& variable)
{
    const QJsonArray all = root.value(QLatin1String(entriesKey)).toArray();
    QJsonArray entries;
    // Newest first rests on entries being appended in order; their times are not compared. The
    // iterator steps back before it is read, as end() lies past the last entry.
    for (auto it = all.end(); it != all.begin();) {
        --it;
        const QJsonObject entry = (*it).toObject();
        if (entry.value(QLatin1String("variable")).toString() == variable)
            entries.append(entry);
    }
    return entries;
}

QJsonArray ChangeLog::edited(QJsonArray entries, const QJsonArray& removed, const QJsonArray& added)
{
    // Removal comes before adding, so that an added entry equal to a removed one survives. [A, B,
    // A] without A leaves [A, B]; an entry not found is skipped.
    for (const QJsonValue& gone : removed) {
        for (int i = entries.size() - 1; i >= 0; --i) {
            if (entries.at(i) == gone) {
                entries.removeAt(i);
                break;
            }
        }
    }
    for (const QJsonValue& entry : added)
        entries.append(entry);
    return entries;
}

} // namespace vel::host
