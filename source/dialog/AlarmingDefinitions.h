#pragma once

#include "vel/kor/WideChar.h"

#include <cstdint>
#include <limits>

// What a host must know to drive the "Alarming" page: its property category,
// the keys it reads and writes, the type codes classifyType answers, the event
// kinds it listens to, and the layout of its tables (a host that reads the
// page's models, as the reference host does, finds each column here).

// The page's name, its property category and the first part of every key.
// A macro, so that the narrow and the wide texts are built from one literal.
#define ALARMING_CATEGORY "Alarming"

namespace vel::variable::dialog::plugins {

constexpr char categoryName[] = ALARMING_CATEGORY;
constexpr vel::kor::WideChar wideCategoryName[] = VEL_WIDE(ALARMING_CATEGORY);
constexpr char alarmKeyPrefix[] = ALARMING_CATEGORY ":";
constexpr char statusKeyPrefix[] = ALARMING_CATEGORY ":Status";
constexpr char rocKeyPrefix[] = ALARMING_CATEGORY ":ROC";
constexpr char eventOnDataChangeKey[] = ALARMING_CATEGORY ":EventOnDataChange";
constexpr char eventOnUserInputOnlyKey[] = ALARMING_CATEGORY ":EventOnUserInputOnly";
constexpr vel::kor::WideChar booleanAlarmOnKey[] = VEL_WIDE(ALARMING_CATEGORY ":Boolean:AlarmOn");
constexpr vel::kor::WideChar bitArrayAlarmOnKey[] = VEL_WIDE(ALARMING_CATEGORY ":BitArray:AlarmOn");

// An alarm's keys are alarmKeyPrefix, its id ("HiHi", "ROC", "Status",
// "Boolean", "BitArray", ...) and one of these suffixes.
enum AlarmField : int {
    EnabledField,
    NameField,
    PriorityField,
    AckTypeField,
    AreaField,
    DescriptionField,
    AllowLogField,
    LimitField,
    DeadbandField,
    ROCChangeField,
    ROCTimeField,
    AlarmOnField,
    InvertMaskField,
    SelectMaskField,
    AlarmFieldCount
};
constexpr const char* alarmFieldSuffixes[AlarmFieldCount] = {
    ":Enabled", ":Name", ":Priority", ":AckType", ":Area", ":Description", ":AllowLog",
    ":Limit", ":Deadband", ":ROCChange", ":ROCTime", ":AlarmOn", ":InvertMask", ":SelectMask"};

// The type codes a host's classifyType answers.
enum HostTypeCode : std::int32_t {
    FloatTypeCode,
    DoubleTypeCode,
    Int8TypeCode,
    UInt8TypeCode,
    Int16TypeCode,
    UInt16TypeCode,
    Int32TypeCode,
    UInt32TypeCode,
    Int64TypeCode,
    UInt64TypeCode,
    BooleanTypeCode,
    TextTypeCode,
    DateTimeTypeCode,
    BitArrayTypeCode,
    StructureTypeCode,
};

constexpr bool isFloatingPointType(std::int32_t code)
{
    return code == FloatTypeCode || code == DoubleTypeCode;
}

// The smallest and largest values of a type, as doubles: a level alarm's limit
// stays within them. Types without a range (floating point and all that are
// not numbers) answer the whole line.
struct LimitRange
{
    double lowest;
    double highest;
};

constexpr LimitRange limitRangeOf(std::int32_t code)
{
    switch (code) {
    case Int8TypeCode:
        return {-128.0, 127.0};
    case UInt8TypeCode:
        return {0.0, 255.0};
    case Int16TypeCode:
        return {-32768.0, 32767.0};
    case UInt16TypeCode:
        return {0.0, 65535.0};
    case Int32TypeCode:
        return {-2147483648.0, 2147483647.0};
    case UInt32TypeCode:
        return {0.0, 4294967295.0};
    case Int64TypeCode:
        return {-9223372036854775808.0, 9223372036854775808.0};
    case UInt64TypeCode:
        return {0.0, 18446744073709551616.0};
    default:
        return {-std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
    }
}

// The kinds of VariableEvent a host sends.
enum VariableEventKind : std::int32_t {
    VariableChangedEvent = 1, // the variable itself, its type among it
};

// The page's tables, in their order in its stack.
enum AlarmTableIndex : std::int32_t { AnalogTable, BooleanTable, BitArrayTable, DefaultTable };

// The table for a type as the host classifies it. An array (flag set) or a
// type the host could not classify (code below 0) gets the default table.
constexpr AlarmTableIndex tableForType(std::int32_t code, bool flag)
{
    if (flag || code < 0)
        return DefaultTable;
    if (code <= UInt64TypeCode)
        return AnalogTable;
    if (code == BooleanTypeCode)
        return BooleanTable;
    if (code == BitArrayTypeCode)
        return BitArrayTable;
    return DefaultTable;
}

// The eight columns every table has. In a model "Enabled", "Type" and "Name"
// come first, then the kind-specific ones, then the other five: those stand
// at the same distance from the end in every table.
enum CommonColumn : int {
    EnabledColumn,
    TypeColumn,
    NameColumn,
    PriorityColumn,
    AckTypeColumn,
    AreaColumn,
    DescriptionColumn,
    LogColumn,
    CommonColumnCount
};

// The model column of the first kind-specific column.
constexpr int firstKindColumn = NameColumn + 1;

// The model column of a common column in a table of columnCount columns.
constexpr int modelColumnOf(CommonColumn column, int columnCount)
{
    return column < firstKindColumn ? int(column) : columnCount - (CommonColumnCount - column);
}

// The kind-specific columns, counted from firstKindColumn.
enum AnalogColumn : int { LevelColumn, DeadbandColumn };
enum BooleanColumn : int { BooleanAlarmOnColumn };
enum BitArrayColumn : int { BitArrayAlarmOnColumn, InvertColumn, MaskColumn };

// The level alarms (HI_HI, HI, LO, LO_LO) lead the analog table.
constexpr int levelCount = 4;

// The settings every alarm starts with: what an absent key reads as.
constexpr std::int32_t lowestPriority = 0;
constexpr std::int32_t highestPriority = 1000;
constexpr std::int32_t defaultPriority = 1;
constexpr char defaultAckType[] = "Auto";
constexpr bool defaultAllowLog = true;
constexpr bool defaultEnabled = false;
// An absent name reads as the alarm's id, an absent area or description as "";
// an absent level limit as the page's own default for that level.
constexpr double defaultDeadband = 0.01; // a fraction: 1 %
constexpr double defaultRateOfChange = 1.0;
constexpr std::uint32_t defaultRateTime = 1;
constexpr char defaultBooleanAlarmOn[] = "High";
constexpr char defaultBitArrayAlarmOn[] = "Any";
constexpr std::uint32_t defaultInvertMask = 0;
constexpr std::uint32_t defaultSelectMask = 0xFFFFFFFFu;
constexpr bool defaultEventOnDataChange = false;
constexpr bool defaultEventOnUserInputOnly = true;

} // namespace vel::variable::dialog::plugins
