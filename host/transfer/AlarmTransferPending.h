#pragma once

#include "transfer/AlarmTransfer.h"

#include <QStringList>
#include <QVector>

#include <optional>

namespace vel::host {

struct AlarmTransfer::Pending
{
    struct Record
    {
        int line;
        int row; // of the alarm in the page's table
        QStringList plain; // as AlarmRecord::shown has it
    };

    QVector<Record> records;
    std::optional<bool> alarming; // unset when the file has no switch column
    int alarmingLine = 0;
};

} // namespace vel::host
