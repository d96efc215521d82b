/*
 * Looks data types up in one fixed table, by name or by handle, and derives from a type which
 * alarm table and alarm ids belong to it. A handle is handleBase plus the row's position, so
 * handleOf and typeOfHandle undo each other, and moving a row changes its handle.
 */
#include "host/DataTypes.h"

namespace vel {
namespace host {
namespace {

const DataType types[] = {
    {"float", 0, false},    {"double", 1, false},  {"int8", 2, false},    {"uint8", 3, false},
    {"int16", 4, false},    {"uint16", 5, false},  {"int32", 6, false},   {"uint32", 7, false},
    {"int64", 8, false},    {"uint64", 9, false},  {"bool", 10, false},   {"text", 11, false},
    {"datetime", 12, false}, {"bitarray", 13, false}, {"structure", 14, false}, {"float[]", 0, true},
    {"int32[]", 6, true},
};
constexpr int typeCount = int(sizeof types / sizeof types[0]);

// Handles are opaque to the page: an offset keeps them from looking like codes.
constexpr variable::dialog::DataTypeHandle handleBase = 0x7a000;

} // namespace

AlarmTable tableOf(const DataType& type)
{
    // The flag goes first because an array shares its code with a plain type: "float[]" has code 0
    // like "float", and would otherwise get the analog table.
    if (type.flag || type.code < 0)
        return AlarmTable::Default;
    if (type.code <= 9)
        return AlarmTable::Analog;
    if (type.code == 10)
        return AlarmTable::Boolean;
    if (type.code == 13)
        return AlarmTable::BitArray;
    return AlarmTable::Default;
}

QStringList alarmIdsOf(AlarmTable table)
{
    switch (table) {
    case AlarmTable::Analog:
        return {"HiHi", "Hi", "Lo", "LoLo", "Status", "ROC"};
    case AlarmTable::Boolean:
        return {"Boolean", "Status"};
    case AlarmTable::BitArray:
        return {"BitArray", "Status"};
    case AlarmTable::Default:
        break;
    }
    return {"Status"};
}

QStringList dataTypeNames()
{
    QStringList names;
    for (const DataType& type : types)
        names << QString::fromLatin1(type.name);
    return names;
}

std::optional<DataType> findDataType(const QString& name)
{
    for (const DataType& type : types)
        if (name == QLatin1String(type.name))
            return type;
    return std::nullopt;
}

variable::dialog::DataTypeHandle handleOf(const QString& typeName)
{
    for (int i = 0; i < typeCount; ++i)
        if (typeName == QLatin1String(types[i].name))
            return handleBase + variable::dialog::DataTypeHandle(i);
    // No type has handle 0, since they start at handleBase, so it can mean an unknown name.
    return 0;
}

std::optional<DataType> typeOfHandle(variable::dialog::DataTypeHandle handle)
{
    if (handle < handleBase || handle >= handleBase + typeCount)
        return std::nullopt;
    // The range check above keeps the index inside the table: 0x7a00a gives row 10, "bool".
    return types[handle - handleBase];
}

} // namespace host
} // namespace vel
