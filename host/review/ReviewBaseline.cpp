/*
 * Turns the differences between an approved project file and the current project into review
 * findings. review() takes a snapshot of both sides, has them compared and hands the diff to
 * findingsOf(), which splits each variable's changes into its own settings and one group per
 * alarm. VariableFindings words these groups and appends straight to the list findingsOf()
 * returns, so findings keep the diff's order, a variable's own before its alarms'.
 */
#include "review/ReviewBaseline.h"

#include "diff/AlarmDiff.h"
#include "diff/AlarmDiffResult.h"
#include "diff/AlarmSnapshot.h"
#include "diff/DiffReport.h"
#include "pagehost/HeadlessPage.h"

#include <QStringList>

namespace vel::host {

const char ReviewBaseline::changedFromBaseline[] = "changed-from-baseline";
const char ReviewBaseline::priorityRaised[] = "priority-raised";
const char ReviewBaseline::alarmDisabled[] = "alarm-disabled";
const char ReviewBaseline::alarmRemoved[] = "alarm-removed";

namespace {

using Change = AlarmDiffResult::Change;
using Kind = AlarmDiffResult::Kind;
using Level = ReviewFinding::Level;

// The diff's truth values are the words the dialog shows.
bool isOn(const std::optional<QString>& shown)
{
    // A missing value counts as off, so a side without the setting never reads as on.
    return shown && *shown == AlarmSnapshot::onOff(true);
}

const Change* changeOf(const std::vector<const Change*>& changes, const QString& field)
{
    for (const Change* c : changes)
        if (c->field == field)
            return c;
    // Null means the field did not change, so callers test the pointer before they use it.
    return nullptr;
}

QString listed(const std::vector<const Change*>& changes)
{
    QStringList texts;
    for (const Change* c : changes)
        texts << DiffReport::changeText(*c);
    return texts.join(QStringLiteral("; "));
}

class VariableFindings
{
public:
    VariableFindings(const AlarmDiffResult::Variable& variable, QVector<ReviewFinding>* out)
        : m_variable(variable)
        , m_out(out)
    {
    }

    void add(const Change* alarm, const char* id, Level level, const QString& text)
    {
        // Without an alarm both alarm fields stay empty, which marks the finding as one about the
        // whole variable.
        m_out->append({QString::fromLatin1(id), level, m_variable.name, alarm ? alarm->alarm : QString(),
                       alarm ? alarm->alarmType : QString(), text});
    }

    // The variable itself: added, removed, renamed, its own settings changed.
    void addVariable(const std::vector<const Change*>& own)
    {
        switch (m_variable.kind) {
        case Kind::Added:
            add(nullptr, ReviewBaseline::changedFromBaseline, Level::Info,
                ReviewBaseline::tr("the approved file has no such variable"));
            return;
        case Kind::Removed:
            add(nullptr, ReviewBaseline::changedFromBaseline, Level::Info,
                ReviewBaseline::tr("the approved file has this variable; the project has it no more"));
            return;
        case Kind::Renamed:
            add(nullptr, ReviewBaseline::changedFromBaseline, Level::Info,
                ReviewBaseline::tr("the approved file has this variable as %1, with the same settings")
                    .arg(m_variable.oldName));
            return;
        case Kind::Changed:
            break;
        }
        // A variable can count as changed through its alarms alone; those are reported by
        // addAlarm(), so nothing is said here.
        if (own.empty())
            return;
        add(nullptr, ReviewBaseline::changedFromBaseline, Level::Info,
            ReviewBaseline::tr("differs from the approved file: %1").arg(listed(own)));
        const Change* alarming = changeOf(own, AlarmSnapshot::variableFieldKey(AlarmSnapshot::Alarming));
        // Only the step from on to off warns, in addition to the Info above; from off to on leaves
        // just the Info.
        if (alarming && isOn(alarming->before) && !isOn(alarming->after))
            add(nullptr, ReviewBaseline::alarmDisabled, Level::Warning,
                ReviewBaseline::tr("alarming is off, in the approved file on: none of the variable's alarms is raised"));
    }

    // One alarm's changes; an alarm on one side only has every setting changed.
    void addAlarm(const std::vector<const Change*>& changes)
    {
        // The group must not be empty; findingsOf() starts each one with a change in it. Its first
        // change can speak for the whole alarm, since an alarm missing on one side lacks every
        // value there.
        const Change* first = changes.front();
        const Change* enabled = changeOf(changes, AlarmSnapshot::fieldKey(AlarmSnapshot::Enabled));
        if (!first->after) {
            // An alarm that was already disabled when it was removed gives no finding.
            if (enabled && isOn(enabled->before))
                add(first, ReviewBaseline::alarmRemoved, Level::Warning,
                    ReviewBaseline::tr("the approved file has this alarm enabled; the project has no such alarm"));
            return;
        }
        if (!first->before) {
            if (enabled && isOn(enabled->after))
                add(first, ReviewBaseline::changedFromBaseline, Level::Info,
                    ReviewBaseline::tr("enabled, and the approved file has no such alarm"));
            return;
        }
        add(first, ReviewBaseline::changedFromBaseline, Level::Info,
            ReviewBaseline::tr("differs from the approved file: %1").arg(listed(changes)));
        if (enabled && isOn(enabled->before) && !isOn(enabled->after))
            add(first, ReviewBaseline::alarmDisabled, Level::Warning,
                ReviewBaseline::tr("disabled; the approved file has it enabled"));
        const Change* priority = changeOf(changes, AlarmSnapshot::fieldKey(AlarmSnapshot::Priority));
        // Both values are dereferenced unchecked, which relies on the returns above for alarms
        // present on one side only. A higher number counts as raised: 3 to 5 adds this warning, 5
        // to 3 leaves only the Info.
        if (priority && priority->after->toInt() > priority->before->toInt())
            add(first, ReviewBaseline::priorityRaised, Level::Warning,
                ReviewBaseline::tr("the priority is raised from %1 to %2, above the approved one")
                    .arg(*priority->before, *priority->after));
    }

private:
    const AlarmDiffResult::Variable& m_variable;
    QVector<ReviewFinding>* m_out;
};

} // namespace

QVector<ReviewFinding> ReviewBaseline::findingsOf(const AlarmDiffResult& diff)
{
    QVector<ReviewFinding> findings;
    for (const AlarmDiffResult::Variable& v : diff.variables) {
        VariableFindings out(v, &findings);
        // The diff lists the variable's own settings first, then each alarm's together.
        std::vector<const Change*> own;
        // The groups hold pointers into v.changes, so the diff must stay unaltered while they are
        // in use.
        std::vector<std::vector<const Change*>> alarms;
        for (const Change& c : v.changes) {
            // Only the last group is compared, so an alarm's changes must be adjacent: HiHi, HiHi,
            // ROC makes two groups, but HiHi, ROC, HiHi would make three.
            if (c.alarm.isEmpty())
                own.push_back(&c);
            else if (alarms.empty() || alarms.back().front()->alarm != c.alarm)
                alarms.push_back({&c});
            else
                alarms.back().push_back(&c);
        }
        out.addVariable(own);
        for (const std::vector<const Change*>& alarm : alarms)
            out.addAlarm(alarm);
    }
    return findings;
}

bool ReviewBaseline::review(const Project& project, const QString& approved, const ModuleLoader& module,
                            QVector<ReviewFinding>* findings, QString* error, const HeadlessPage* livePage)
{
    AlarmSnapshot base;
    AlarmSnapshot now;
    // If the approved file cannot be read, the project is not taken at all, and error keeps the
    // first failure's message.
    const bool read = base.read(approved, module, error) && now.take(project, module, error);
    // This comes before the check of read, so that the live page's host is served again after a
    // failure too. The temporary page is needed only for being made last.
    if (livePage)
        HeadlessPage(module, livePage->services()); // the snapshots' pages and services are gone
    if (!read)
        return false;
    // Findings already in the caller's list are kept, and a failure above leaves the list
    // untouched.
    findings->append(findingsOf(AlarmDiff::compare(base, now)));
    return true;
}

} // namespace vel::host
