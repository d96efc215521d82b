/*
 * Decides whether a stored value says no more than leaving its key out would. readsAs() first
 * tries the two event keys, then splits an alarm key into id and field and compares the value with
 * that field's default. The comparison is strict about type, and a key it does not recognise
 * answers false.
 */
#include "pagehost/AbsentKey.h"

#include "source/dialog/AlarmingDefinitions.h"

#include <QMetaType>

namespace vel::host {
namespace {

namespace page = variable::dialog::plugins;
using Value = PropertyMap::Value;

// The type is checked first because toBool() converts: without that, a number 0 would pass for
// false.
bool isBool(const Value& value, bool b)
{
    return value.userType() == QMetaType::Bool && value.toBool() == b;
}

bool isNumber(const Value& value, double d)
{
    return value.userType() == QMetaType::Double && value.toDouble() == d;
}

bool isText(const Value& value, std::string_view text)
{
    return value.userType() == QMetaType::QString
        && PropertyMap::textOf(value) == QLatin1String(text.data(), int(text.size()));
}

} // namespace

bool AbsentKey::readsAs(std::string_view key, const Value& value)
{
    if (key == page::eventOnDataChangeKey)
        return isBool(value, page::defaultEventOnDataChange);
    if (key == page::eventOnUserInputOnlyKey)
        return isBool(value, page::defaultEventOnUserInputOnly);
    const std::string_view prefix = page::alarmKeyPrefix;
    if (key.substr(0, prefix.size()) != prefix)
        return false;
    // With "Boolean:AlarmOn" after the prefix, id is "Boolean" and field is ":AlarmOn", colon
    // included. A key without a colon, or with nothing before it, has no id and is refused.
    const std::string_view rest = key.substr(prefix.size());
    const std::size_t colon = rest.find(':');
    if (colon == std::string_view::npos || colon == 0)
        return false;
    const std::string_view id = rest.substr(0, colon);
    const std::string_view field = rest.substr(colon);
    if (field == ":Enabled")
        return isBool(value, page::defaultEnabled);
    if (field == ":Name")
        return isText(value, id);
    if (field == ":Priority")
        return isNumber(value, page::defaultPriority);
    if (field == ":AckType")
        return isText(value, page::defaultAckType);
    if (field == ":Area" || field == ":Description")
        return isText(value, "");
    if (field == ":AllowLog")
        return isBool(value, page::defaultAllowLog);
    if (field == ":Deadband")
        return isNumber(value, page::defaultDeadband);
    if (field == ":ROCChange")
        return isNumber(value, page::defaultRateOfChange);
    if (field == ":ROCTime")
        return isNumber(value, page::defaultRateTime);
    // The default depends on the id here; for an id other than these two, no value counts as the
    // default.
    if (field == ":AlarmOn")
        return (id == "Boolean" && isText(value, page::defaultBooleanAlarmOn))
            || (id == "BitArray" && isText(value, page::defaultBitArrayAlarmOn));
    if (field == ":InvertMask")
        return isNumber(value, page::defaultInvertMask);
    if (field == ":SelectMask")
        return isNumber(value, page::defaultSelectMask);
    return false;
}

} // namespace vel::host
