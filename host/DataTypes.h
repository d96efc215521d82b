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

// Every data type, in the order the host offers them.
const DataType* dataTypes(int* count);
QStringList dataTypeNames();
std::optional<DataType> findDataType(const QString& name);

// The opaque handle the store reports for a type, and back. Unknown handles answer nothing.
variable::dialog::DataTypeHandle handleOf(const QString& typeName);
std::optional<DataType> typeOfHandle(variable::dialog::DataTypeHandle handle);

} // namespace vel::host
