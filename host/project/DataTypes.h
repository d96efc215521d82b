#pragma once

#include "source/dialog/DataTypeHandle.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace vel::host {

// A data type a project can give a variable, by its readable name.
struct DataType
{
    const char* name;
    std::int32_t code; // as the host classifies it for the page
    bool flag;         // arrays: the page shows its default table for them
};

// The table the page shows for a type, as the page's rules give it.
enum class AlarmTable { Analog, Boolean, BitArray, Default };
AlarmTable tableOf(const DataType& type);
// The alarm ids of a table's rows, in row order.
QStringList alarmIdsOf(AlarmTable table);

// What an alarm has besides the common settings, by its id.
enum class AlarmKind { Level, RateOfChange, BadStatus, Boolean, BitArray };
AlarmKind alarmKindOf(const QString& id);

// The names of every data type, in the order the host offers them.
QStringList dataTypeNames();
std::optional<DataType> findDataType(const QString& name);

// The opaque handle the store reports for a type, and back. Unknown handles answer nothing.
variable::dialog::DataTypeHandle handleOf(const QString& typeName);
std::optional<DataType> typeOfHandle(variable::dialog::DataTypeHandle handle);

} // namespace vel::host
