#pragma once

#include "transfer/TransferLayout.h"

#include "csv/Csv.h"
#include "project/DataTypes.h"

#include <QString>
#include <QStringList>

#include <initializer_list>

namespace vel::host {

// Checks one record of a file and brings it into the form AlarmRecord::shown
// gives: texts without their protecting apostrophe, numbers in their shortest form.
class RecordChecker
{
public:
    // On a fault answers false with the line, column and why in error.
    static bool plainRecord(const Csv::Record& record, AlarmKind kind, const CsvFormat& format, QStringList* plain,
                            QString* error);

private:
    using Column = TransferLayout::Column;

    RecordChecker(const Csv::Record& record, const CsvFormat& format, QStringList* plain, QString* error);

    bool check(AlarmKind kind);
    bool kindCells(AlarmKind kind);
    bool fail(Column column, const QString& why);
    bool boolean(Column column);
    bool real(Column column);
    bool unsigned32(Column column, bool hex);
    bool empty(std::initializer_list<Column> columns);

    const Csv::Record& m_record;
    const CsvFormat& m_format;
    QStringList& m_f;
    QString* m_error;
};

} // namespace vel::host
