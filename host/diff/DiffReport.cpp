/*
 * Turns the result of a comparison into text, JSON or HTML, and a single snapshot into sorted
 * lines. The three reports walk the variables and their changes in the order the result has them,
 * and share the helpers that word a kind of change and show a value. Texts for people are
 * translated, while the names a program reads are fixed. The sorted lines take a path of their
 * own, straight from the snapshot to a device, one variable at a time.
 */
#include "diff/DiffReport.h"

#include "diff/AlarmDiffResult.h"
#include "diff/AlarmSnapshot.h"

#include <QBuffer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <vector>

namespace vel::host {
namespace {

using Change = AlarmDiffResult::Change;
using Kind = AlarmDiffResult::Kind;

// Fixed names for the JSON and the HTML classes, kept apart from kindLabel so that a translation
// does not alter them.
const char* kindName(Kind kind)
{
    switch (kind) {
    case Kind::Added:
        return "added";
    case Kind::Removed:
        return "removed";
    case Kind::Renamed:
        return "renamed";
    case Kind::Changed:
        break;
    }
    return "changed";
}

// The wording for people, in the current language. Only a rename needs more than the kind, namely
// the old name.
QString kindLabel(const AlarmDiffResult::Variable& v)
{
    switch (v.kind) {
    case Kind::Added:
        return DiffReport::tr("added");
    case Kind::Removed:
        return DiffReport::tr("removed");
    case Kind::Renamed:
        return DiffReport::tr("renamed from %1, settings unchanged").arg(v.oldName);
    case Kind::Changed:
        break;
    }
    return DiffReport::tr("changed");
}

// Texts a user typed, quoted so that an empty one or one with spaces at its end shows.
bool isTyped(AlarmSnapshot::Field field)
{
    // For the sorted lines, which have the enum at hand. The overload below takes the key a change
    // carries; both must list the same settings, or the outputs would quote differently.
    return field == AlarmSnapshot::Name || field == AlarmSnapshot::Area || field == AlarmSnapshot::Description;
}

bool isTyped(const QString& field)
{
    return field == AlarmSnapshot::fieldKey(AlarmSnapshot::Name) || field == AlarmSnapshot::fieldKey(AlarmSnapshot::Area)
        || field == AlarmSnapshot::fieldKey(AlarmSnapshot::Description);
}

// Keeps three cases apart: no value gives (none), an empty typed text gives "", and other settings
// appear bare. A user's own text (none) comes out in quotes, so it cannot be taken for the marker.
QString shown(const Change& c, const std::optional<QString>& value)
{
    if (!value)
        return DiffReport::tr("(none)");
    return isTyped(c.field) ? QStringLiteral("\"%1\"").arg(*value) : *value;
}

// A change without an alarm id belongs to the variable itself, so the column says enough.
// Otherwise the type leads: HI_HI and Deadband/Time give "HI_HI Deadband/Time".
QString where(const Change& c)
{
    return c.alarm.isEmpty() ? c.column : QStringLiteral("%1 %2").arg(c.alarmType, c.column);
}

// Null means there was no such setting; an empty string is a value that was empty.
QJsonValue jsonOf(const std::optional<QString>& value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

// The before and after classes are those toHtml gives its table cells; rename them in both places.
const char style[] = "body{font-family:sans-serif;margin:24px;color:#1a202c}"
                     "table{border-collapse:collapse;margin-bottom:16px}"
                     "th,td{border:1px solid #cbd5e0;padding:3px 8px;text-align:left;vertical-align:top}"
                     "th{background:#edf2f7}td.before{background:#fff5f5}td.after{background:#f0fff4}"
                     "h2 small{font-weight:normal;color:#4a5568}";

} // namespace

QString DiffReport::title(const AlarmDiffResult& result)
{
    // File names only, to keep the title short; toHtml gives the paths as passed in a paragraph
    // below it. Both names go into one arg() call, so that a %2 within the first is not filled in
    // by the second.
    return tr("Alarm changes from %1 to %2")
        .arg(QFileInfo(result.base).fileName(), QFileInfo(result.project).fileName());
}

QString DiffReport::summary(const AlarmDiffResult& result)
{
    // Built ahead because both sentences end with it. The count picks the plural form in the
    // translation.
    const QString hidden = tr("%n key(s) the page does not show changed.", nullptr, result.hiddenChanges);
    if (result.same())
        return tr("The alarms are the same.") + QLatin1Char(' ') + hidden;
    // Each arg() fills the lowest marker left, so the counts must stay in the order changed,
    // added, removed, renamed. Chaining is harmless here as numbers bring no markers of their own.
    return tr("%n variable(s) differ: %1 changed, %2 added, %3 removed, %4 renamed.", nullptr, int(result.variables.size()))
               .arg(result.count(Kind::Changed))
               .arg(result.count(Kind::Added))
               .arg(result.count(Kind::Removed))
               .arg(result.count(Kind::Renamed))
        + QLatin1Char(' ') + hidden;
}

// Names the column without the alarm's type, unlike the lines of toText, so the caller has to show
// which alarm is meant.
QString DiffReport::changeText(const Change& change)
{
    return QStringLiteral("%1: %2 \u2192 %3").arg(change.column, shown(change, change.before), shown(change, change.after));
}

QString DiffReport::kindText(const AlarmDiffResult::Variable& variable)
{
    return kindLabel(variable);
}

QString DiffReport::toText(const AlarmDiffResult& result)
{
    QString text;
    for (const AlarmDiffResult::Variable& v : result.variables) {
        text += QStringLiteral("%1: %2\n").arg(v.name, kindLabel(v));
        for (const Change& c : v.changes)
            text += QStringLiteral("    %1: %2 \u2192 %3\n").arg(where(c), shown(c, c.before), shown(c, c.after));
    }
    // With no variables in the result, the summary is the whole text.
    return text + summary(result) + QLatin1Char('\n');
}

QByteArray DiffReport::toJson(const AlarmDiffResult& result)
{
    QJsonArray variables;
    for (const AlarmDiffResult::Variable& v : result.variables) {
        QJsonArray changes;
        // alarm is null for a setting of the variable itself. field is the fixed key to match on,
        // column the title as the page shows it.
        for (const Change& c : v.changes)
            changes.append(QJsonObject{{"alarm", c.alarm.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(c.alarm)},
                                       {"alarmType", c.alarmType},
                                       {"field", c.field},
                                       {"column", c.column},
                                       {"old", jsonOf(c.before)},
                                       {"new", jsonOf(c.after)}});
        QJsonObject variable{{"variable", v.name}, {"change", QLatin1String(kindName(v.kind))}, {"settings", changes}};
        // Present for renames alone, so a reader has to expect the member to be missing.
        if (v.kind == Kind::Renamed)
            variable.insert("oldName", v.oldName);
        variables.append(variable);
    }
    const QJsonObject root{{"format", "alarming-diff"},
                           {"version", formatVersion},
                           {"base", result.base},
                           {"project", result.project},
                           {"same", result.same()},
                           {"hiddenChanges", result.hiddenChanges},
                           {"variables", variables}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

QByteArray DiffReport::toHtml(const AlarmDiffResult& result, const QString& language)
{
    QString html;
    // One arg() call fills all the markers in a single pass, so a percent sign in a file name is
    // left as it is. The title serves twice, for the head and the heading. The style goes in
    // unescaped because it is a constant of this file; the other texts are escaped.
    html += QStringLiteral("<!DOCTYPE html>\n<html lang=\"%1\">\n<head>\n<meta charset=\"utf-8\">\n<title>%2</title>\n"
                           "<style>%3</style>\n</head>\n<body>\n<h1>%2</h1>\n")
                .arg(escaped(language.isEmpty() ? QStringLiteral("en") : language), escaped(title(result)),
                     QLatin1String(style));
    html += QStringLiteral("<p>%1</p>\n").arg(escaped(tr("Base: %1. Project: %2.").arg(result.base, result.project)));
    html += QStringLiteral("<p>%1</p>\n").arg(escaped(summary(result)));
    for (const AlarmDiffResult::Variable& v : result.variables) {
        html += QStringLiteral("<h2 class=\"%1\">%2 <small>%3</small></h2>\n")
                    .arg(QLatin1String(kindName(v.kind)), escaped(v.name), escaped(kindLabel(v)));
        // Without changes, as a plain rename may be, the heading stands alone instead of above an
        // empty table.
        if (v.changes.empty())
            continue;
        html += QStringLiteral("<table>\n<tr><th>%1</th><th>%2</th><th>%3</th><th>%4</th></tr>\n")
                    .arg(escaped(tr("Alarm")), escaped(tr("Setting")), escaped(tr("Before")), escaped(tr("After")));
        for (const Change& c : v.changes)
            html += QStringLiteral("<tr><td>%1</td><td>%2</td><td class=\"before\">%3</td><td class=\"after\">%4</td></tr>\n")
                        .arg(escaped(c.alarmType), escaped(c.column), escaped(shown(c, c.before)),
                             escaped(shown(c, c.after)));
        html += QStringLiteral("</table>\n");
    }
    html += QStringLiteral("</body>\n</html>\n");
    // Must stay UTF-8, as the page's meta element declares it.
    return html.toUtf8();
}

QByteArray DiffReport::textconv(const AlarmSnapshot& snapshot)
{
    QByteArray bytes;
    // The buffer writes straight into bytes, which is declared first so that it outlives the
    // buffer.
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    textconv(snapshot, &out);
    return bytes;
}

bool DiffReport::textconv(const AlarmSnapshot& snapshot, QIODevice* out)
{
    // Pointers are sorted rather than the variables, which spares copying their records. They
    // point into the snapshot, which must not change until the end.
    std::vector<const AlarmSnapshot::Variable*> byName;
    byName.reserve(snapshot.variables().size());
    for (const AlarmSnapshot::Variable& v : snapshot.variables())
        byName.push_back(&v);
    // Compares by character code and not by locale, so B comes before a, and the order does not
    // vary with a machine's language. Otherwise git would show moved lines as changes.
    std::sort(byName.begin(), byName.end(), [](const auto* a, const auto* b) { return a->name < b->name; });
    QStringList titles;
    // Looked up once before the loops, then indexed by the field's number.
    for (int f = 0; f < AlarmSnapshot::FieldCount; ++f)
        titles << snapshot.columnTitle(AlarmSnapshot::Field(f));
    QStringList settingTitles;
    for (int f = 0; f < AlarmSnapshot::VariableFieldCount; ++f)
        settingTitles << AlarmSnapshot::variableFieldTitle(AlarmSnapshot::VariableField(f));
    const QString separator = QStringLiteral(": ");
    QString text;
    for (const AlarmSnapshot::Variable* v : byName) {
        // Appended piece by piece: a large project has millions of lines.
        text.clear();
        for (int f = 0; f < AlarmSnapshot::VariableFieldCount; ++f) {
            const auto field = AlarmSnapshot::VariableField(f);
            // Every line repeats the variable's name, so that a single line in a diff tells what
            // it belongs to without its neighbours.
            text += v->name + separator + settingTitles[f] + separator
                + AlarmSnapshot::shownSetting(*v, field) + QLatin1Char('\n');
        }
        // The records are parsed here for one variable, and the resulting list is freed before the
        // next.
        for (const AlarmSnapshot::Alarm& a : AlarmSnapshot::alarmsOf(*v))
            for (int f = 0; f < AlarmSnapshot::FieldCount; ++f) {
                const auto field = AlarmSnapshot::Field(f);
                // A setting this kind of alarm lacks gets no line at all. One that is there but
                // empty still does: an empty area ends in "".
                if (!AlarmSnapshot::hasField(a, field))
                    continue;
                const QString value = AlarmSnapshot::shownValue(a, field);
                text += v->name + separator + a.type + QLatin1Char(' ') + titles[f] + separator;
                if (isTyped(field))
                    text += QLatin1Char('"') + value + QLatin1Char('"');
                else
                    text += value;
                text += QLatin1Char('\n');
            }
        const QByteArray bytes = text.toUtf8();
        // A failed write answers -1 and a partial one less than the size; both stop here.
        // Variables already written stay in the output, and the device holds the error for the
        // caller.
        if (out->write(bytes) != bytes.size())
            return false;
    }
    return true;
}

} // namespace vel::host
