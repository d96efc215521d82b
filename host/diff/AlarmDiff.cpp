/*
 * Finds what differs between two alarm snapshots in passes over their variables. Variables are
 * matched by name first; what is left over on both sides is paired by equal signature as renames,
 * and the rest is added or removed. compareVariables lists the shown settings that differ, while
 * the hiddenChanges overloads only count what the page does not show. The matched flags carry the
 * state from pass to pass, so their order matters: removed variables are known only once the
 * renames have been claimed.
 */
#include "diff/AlarmDiff.h"

#include "diff/AlarmSnapshot.h"

#include <QHash>
#include <QJsonObject>

#include <algorithm>

namespace vel::host {
namespace {

using Snapshot = AlarmSnapshot;
using Change = AlarmDiffResult::Change;
using Kind = AlarmDiffResult::Kind;

// Either side may be null, for an added or a removed variable: its values then stay absent, so
// each setting of the other side becomes a change. titles is the snapshot that gives the column
// titles.
void compareVariables(const Snapshot& titles, const Snapshot::Variable* before, const Snapshot::Variable* after,
                      std::vector<Change>* changes)
{
    for (int f = 0; f < Snapshot::VariableFieldCount; ++f) {
        const auto field = Snapshot::VariableField(f);
        std::optional<QString> old, now;
        if (before)
            old = Snapshot::shownSetting(*before, field);
        if (after)
            now = Snapshot::shownSetting(*after, field);
        if (old != now)
            changes->push_back({QString(), QString(), Snapshot::variableFieldKey(field),
                                Snapshot::variableFieldTitle(field), old, now});
    }
    // Equal export bytes mean equal alarms, which spares parsing both sides; most of the work
    // below is for variables that differ.
    if (before && after && before->records == after->records)
        return;
    // The alarms in the project's order, then those only the base has.
    const std::vector<Snapshot::Alarm> oldAlarms = before ? Snapshot::alarmsOf(*before) : std::vector<Snapshot::Alarm>();
    const std::vector<Snapshot::Alarm> newAlarms = after ? Snapshot::alarmsOf(*after) : std::vector<Snapshot::Alarm>();
    // The pairs point into oldAlarms and newAlarms, so neither list may change until the loop over
    // them is done.
    std::vector<std::pair<const Snapshot::Alarm*, const Snapshot::Alarm*>> pairs;
    const auto findIn = [](const std::vector<Snapshot::Alarm>& alarms, const QString& id) -> const Snapshot::Alarm* {
        for (const Snapshot::Alarm& a : alarms)
            if (a.id == id)
                return &a;
        return nullptr;
    };
    for (const Snapshot::Alarm& a : newAlarms)
        pairs.emplace_back(findIn(oldAlarms, a.id), &a);
    for (const Snapshot::Alarm& a : oldAlarms)
        if (!findIn(newAlarms, a.id))
            pairs.emplace_back(&a, nullptr);
    for (const auto& [old, now] : pairs) {
        if (old && now && *old == *now)
            continue;
        const Snapshot::Alarm& named = now ? *now : *old;
        // A field that the alarm's kind does not have stays absent, and absent on both sides is no
        // change. For an alarm on one side only, each field it has is listed.
        for (int f = 0; f < Snapshot::FieldCount; ++f) {
            const auto field = Snapshot::Field(f);
            std::optional<QString> was, is;
            if (old && Snapshot::hasField(*old, field))
                was = Snapshot::shownValue(*old, field);
            if (now && Snapshot::hasField(*now, field))
                is = Snapshot::shownValue(*now, field);
            if (was != is)
                changes->push_back({named.id, named.type, Snapshot::fieldKey(field), titles.columnTitle(field), was, is});
        }
    }
}

// The keys two maps do not have alike, of those the page does not show.
int hiddenChanges(const PropertyMap& a, const PropertyMap& b)
{
    if (a == b)
        return 0;
    int n = 0;
    auto i = a.begin();
    auto j = b.begin();
    // Both in the same key order: a merge.
    while (i != a.end() || j != b.end()) {
        // Keys p and r against q and r: p is taken from a, q from b, and r, being in both, falls
        // to the last branch, where the values are compared.
        const bool takeA = j == b.end() || (i != a.end() && i->key < j->key);
        const bool takeB = i == a.end() || (j != b.end() && j->key < i->key);
        if (takeA) {
            n += !Snapshot::isPageKey(i->key);
            ++i;
        } else if (takeB) {
            n += !Snapshot::isPageKey(j->key);
            ++j;
        } else {
            n += !Snapshot::isPageKey(i->key) && !PropertyMap::same(i->value, j->value);
            ++i;
            ++j;
        }
    }
    return n;
}

int hiddenChanges(const QJsonObject& a, const QJsonObject& b)
{
    if (a == b)
        return 0;
    int n = 0;
    // A member missing from b reads as undefined, which differs from any stored value, null
    // included, so this loop counts removed and altered members. The next one adds those only b
    // has.
    for (auto it = a.begin(); it != a.end(); ++it)
        n += b.value(it.key()) != it.value();
    for (auto it = b.begin(); it != b.end(); ++it)
        n += !a.contains(it.key());
    return n;
}

int hiddenChanges(const Snapshot::Variable& a, const Snapshot::Variable& b)
{
    return hiddenChanges(a.properties, b.properties) + hiddenChanges(a.extra, b.extra);
}

// What a rename keeps: every shown setting but the name.
QString signature(const Snapshot::Variable& v)
{
    // The control characters keep neighbouring values apart: without them "ab" and "c" would give
    // the same signature as "a" and "bc".
    QString s = v.settings.join(QChar(0x1f));
    // The parsed alarms and not the raw records, since those carry the variable's name, which a
    // rename changes.
    for (const Snapshot::Alarm& a : Snapshot::alarmsOf(v))
        s += QChar(0x1e) + a.id + QChar(0x1f) + a.type + QChar(0x1f) + a.values.join(QChar(0x1f));
    return s;
}

} // namespace

AlarmDiffResult AlarmDiff::compare(const AlarmSnapshot& base, const AlarmSnapshot& project)
{
    AlarmDiffResult result;
    QHash<QString, std::size_t> inBase;
    inBase.reserve(int(base.variables().size()));
    for (std::size_t i = 0; i < base.variables().size(); ++i)
        inBase.insert(base.variables()[i].name, i);
    std::vector<bool> matched(base.variables().size(), false);
    std::vector<const Snapshot::Variable*> added;

    for (const Snapshot::Variable& now : project.variables()) {
        const auto at = inBase.constFind(now.name);
        if (at == inBase.constEnd()) {
            added.push_back(&now);
            continue;
        }
        matched[*at] = true;
        const Snapshot::Variable& old = base.variables()[*at];
        // Counted even when no shown setting differs, so a result without variables can still have
        // hidden changes.
        result.hiddenChanges += hiddenChanges(old, now);
        AlarmDiffResult::Variable diff{Kind::Changed, now.name, QString(), {}};
        compareVariables(project, &old, &now, &diff.changes);
        if (!diff.changes.empty())
            result.variables.push_back(std::move(diff));
    }

    // Removed ones by what they hold, each to be claimed once, in the base's order.
    QMultiHash<QString, std::size_t> removed;
    std::vector<std::size_t> removedOrder;
    for (std::size_t i = 0; i < base.variables().size(); ++i)
        if (!matched[i])
            removedOrder.push_back(i);
    // With equal signatures at 2 and 5, 5 goes in first and 2 last; find then gives 2 to the first
    // new variable and 5 to the next.
    for (auto it = removedOrder.rbegin(); it != removedOrder.rend(); ++it)
        removed.insert(signature(base.variables()[*it]), *it); // values() answers the last inserted first
    for (const Snapshot::Variable* now : added) {
        // Once nothing is left to claim, the signature, which parses the variable's alarms, is not
        // worked out.
        if (!removed.isEmpty()) {
            const auto at = removed.find(signature(*now));
            if (at != removed.end()) {
                const Snapshot::Variable& old = base.variables()[*at];
                matched[*at] = true;
                // The iterator is of no use after this; old refers into base and stays valid for
                // the lines below.
                removed.erase(at);
                result.hiddenChanges += hiddenChanges(old, *now);
                // The change list is empty because equal signatures mean equal shown settings.
                result.variables.push_back({Kind::Renamed, now->name, old.name, {}});
                continue;
            }
        }
        AlarmDiffResult::Variable diff{Kind::Added, now->name, QString(), {}};
        compareVariables(project, nullptr, now, &diff.changes);
        result.variables.push_back(std::move(diff));
    }
    for (const std::size_t i : removedOrder) {
        // Claimed as a rename above.
        if (matched[i])
            continue;
        AlarmDiffResult::Variable diff{Kind::Removed, base.variables()[i].name, QString(), {}};
        compareVariables(base, &base.variables()[i], nullptr, &diff.changes);
        result.variables.push_back(std::move(diff));
    }
    // The variables were gathered by kind of change. QString compares by character code, not by
    // language, so "Z" comes before "a".
    std::stable_sort(result.variables.begin(), result.variables.end(),
                     [](const AlarmDiffResult::Variable& a, const AlarmDiffResult::Variable& b) { return a.name < b.name; });
    return result;
}

} // namespace vel::host
