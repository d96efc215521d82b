/*
 * Holds the one table of data types and answers from it by name, by handle and in order. A type
 * name becomes a handle for the page, and typeOfHandle turns that handle back into the table's
 * entry. From an entry the page's own rules choose the alarm table, which in turn gives the alarm
 * ids.
 */
#include "project/DataTypes.h"

#include "source/dialog/AlarmingDefinitions.h"

namespace vel::host {
namespace {

namespace page = variable::dialog::plugins;

// A type's place here is also its handle's offset and its place in dataTypeNames: one inserted in
// the middle shifts the handles of all after it. "float" and "float[]" share a code, and only the
// flag tells them apart.
const DataType types[] = {
    {"float", page::FloatTypeCode, false},         {"double", page::DoubleTypeCode, false},
    {"int8", page::Int8TypeCode, false},           {"uint8", page::UInt8TypeCode, false},
    {"int16", page::Int16TypeCode, false},         {"uint16", page::UInt16TypeCode, false},
    {"int32", page::Int32TypeCode, false},         {"uint32", page::UInt32TypeCode, false},
    {"int64", page::Int64TypeCode, false},         {"uint64", page::UInt64TypeCode, false},
    {"bool", page::BooleanTypeCode, false},        {"text", page::TextTypeCode, false},
    {"datetime", page::DateTimeTypeCode, false},   {"bitarray", page::BitArrayTypeCode, false},
    {"structure", page::StructureTypeCode, false}, {"float[]", page::FloatTypeCode, true},
    {"int32[]", page::Int32TypeCode, true},
};
constexpr int typeCount = int(sizeof types / sizeof types[0]);

// Handles are opaque to the page: an offset keeps them from looking like codes.
constexpr variable::dialog::DataTypeHandle handleBase = 0x7a000;

} // namespace

AlarmTable tableOf(const DataType& type)
{
    switch (page::tableForType(type.code, type.flag)) {
    case page::AnalogTable:
        return AlarmTable::Analog;
    case page::BooleanTable:
        return AlarmTable::Boolean;
    case page::BitArrayTable:
        return AlarmTable::BitArray;
    case page::DefaultTable:
        break;
    }
    return AlarmTable::Default;
}

QStringList alarmIdsOf(AlarmTable table)
{
    // Built once: an import asks at every record.
    static const QStringList analog = {"HiHi", "Hi", "Lo", "LoLo", "Status", "ROC"};
    static const QStringList boolean = {"Boolean", "Status"};
    static const QStringList bitArray = {"BitArray", "Status"};
    static const QStringList statusOnly = {"Status"};
    switch (table) {
    case AlarmTable::Analog:
        return analog;
    case AlarmTable::Boolean:
        return boolean;
    case AlarmTable::BitArray:
        return bitArray;
    case AlarmTable::Default:
        break;
    }
    return statusOnly;
}

// Whatever is not named here counts as a level: HiHi, Hi, Lo and LoLo, but an unknown id or one in
// other case ("roc") as well.
AlarmKind alarmKindOf(const QString& id)
{
    if (id == QLatin1String("ROC"))
        return AlarmKind::RateOfChange;
    if (id == QLatin1String("Status"))
        return AlarmKind::BadStatus;
    if (id == QLatin1String("Boolean"))
        return AlarmKind::Boolean;
    if (id == QLatin1String("BitArray"))
        return AlarmKind::BitArray;
    return AlarmKind::Level;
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

// "int8" is at index 2 and gives 0x7a002. An unknown name gives 0, which lies below handleBase, so
// typeOfHandle answers nothing for it.
variable::dialog::DataTypeHandle handleOf(const QString& typeName)
{
    for (int i = 0; i < typeCount; ++i)
        if (typeName == QLatin1String(types[i].name))
            return handleBase + variable::dialog::DataTypeHandle(i);
    return 0;
}

// The range is checked before the table is indexed: with 17 types, 0x7a010 is the last handle that
// has an entry ("int32[]").
std::optional<DataType> typeOfHandle(variable::dialog::DataTypeHandle handle)
{
    if (handle < handleBase || handle >= handleBase + typeCount)
        return std::nullopt;
    return types[handle - handleBase];
}

} // namespace vel::host
