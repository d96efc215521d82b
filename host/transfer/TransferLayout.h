#pragma once

#include <QStringList>
#include <QtGlobal>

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

    // Asked for every cell of an export: a bit of a mask each.
    static bool isTextColumn(int column)
    {
        static const unsigned mask = maskOf(std::begin(textColumns), std::end(textColumns));
        return inMask(mask, column);
    }
    static bool isDecimalColumn(int column)
    {
        static const unsigned mask = maskOf(std::begin(decimalColumns), std::end(decimalColumns));
        return inMask(mask, column);
    }

private:
    static constexpr unsigned maskOf(const Column* begin, const Column* end)
    {
        unsigned mask = 0;
        for (const Column* c = begin; c != end; ++c)
            mask |= 1u << *c;
        return mask;
    }
    static bool inMask(unsigned mask, int column) { return column >= 0 && column < ColumnCount && (mask >> column & 1u); }
};

} // namespace vel::host
