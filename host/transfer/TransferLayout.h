#pragma once

#include <QStringList>
#include <QtGlobal>

#include <algorithm>
#include <iterator>

namespace vel::host {

// The file's record layout: its columns, which of them hold what, and the
// pace of a long run's progress reports. Every part of the transfer reads them here.
struct TransferLayout
{
    enum Column { VariableColumn, AlarmColumn, TypeColumn, EnabledColumn, NameColumn, PriorityColumn, AckTypeColumn,
                  AreaColumn, DescriptionColumn, LogColumn, LevelColumn, DeadbandColumn, AlarmOnColumn, InvertColumn,
                  MaskColumn, AlarmingColumn, ColumnCount };

    // Files from before the alarming switch had a column end with the select mask.
    static constexpr int columnCountWithoutSwitch = AlarmingColumn;

    // The cells a user writes text into, or a project brings from elsewhere.
    static constexpr Column textColumns[] = {VariableColumn, AlarmColumn, TypeColumn, NameColumn, AckTypeColumn,
                                             AreaColumn, DescriptionColumn, AlarmOnColumn};
    // The cells whose numbers can have a fraction.
    static constexpr Column decimalColumns[] = {LevelColumn, DeadbandColumn};
    // The cells the page loads and saves; the type text is only shown.
    static constexpr Column settingColumns[] = {EnabledColumn, NameColumn, PriorityColumn, AckTypeColumn, AreaColumn,
                                                DescriptionColumn, LogColumn, LevelColumn, DeadbandColumn,
                                                AlarmOnColumn, InvertColumn, MaskColumn};

    // How often a long run reports its progress, in variables.
    static constexpr int progressStep = 256;
    // Enough of a file's start for its header line.
    static constexpr qint64 headerPeekSize = 4096;

    // The column titles, in column order.
    static QStringList header();

    static bool isTextColumn(int column)
    {
        return std::find(std::begin(textColumns), std::end(textColumns), column) != std::end(textColumns);
    }
    static bool isDecimalColumn(int column)
    {
        return std::find(std::begin(decimalColumns), std::end(decimalColumns), column) != std::end(decimalColumns);
    }
};

} // namespace vel::host
