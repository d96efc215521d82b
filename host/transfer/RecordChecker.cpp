/*
 * Checks one record cell by cell and rewrites it into the one plain form, so that later steps can
 * compare cells as texts. check copies the fields into the caller's list, then goes through the
 * texts, the priority, the switches and last the cells that depend on the alarm's kind. The first
 * fault ends the check: fail writes the message, and its false travels up through the && chains.
 * The caller's list is then only partly rewritten and must not be used.
 */
#include "transfer/RecordChecker.h"

#include "project/Digits.h"
#include "transfer/AlarmTransfer.h"
#include "transfer/CellPlace.h"
#include "transfer/CellText.h"

#include <limits>

namespace vel::host {

using L = TransferLayout;

bool RecordChecker::plainRecord(const Csv::Record& record, const AlarmKind kind, const CsvFormat& format,
                                QStringList* plain, QString* error)
{
    return RecordChecker(record, format, plain, error).check(kind);
}

RecordChecker::RecordChecker(const Csv::Record& record, const CsvFormat& format, QStringList* plain, QString* error)
    : m_record(record)
    , m_format(format)
    , m_f(*plain)
    , m_error(error)
{
}

bool RecordChecker::check(const AlarmKind kind)
{
    m_f = m_record.fields;
    // Makes each column's index valid for the checks below, however short the record is. A cell
    // the record lacks then counts as empty.
    while (m_f.size() < L::ColumnCount)
        m_f << QString();
    for (const Column column : L::textColumns)
        m_f[column] = Csv::textOf(m_f[column]);
    bool ok = false;
    const int priority = m_f[L::PriorityColumn].toInt(&ok);
    if (!ok)
        return fail(L::PriorityColumn, AlarmTransfer::tr("a whole number is expected"));
    // toInt also takes "+5" and "007". They become "5" and "7" here, or they would look like a
    // change against the same number as the page shows it. digits10 + 1 is the number of digits in
    // the largest int.
    if (!CellText::isWrittenInteger(m_f[L::PriorityColumn], std::numeric_limits<int>::digits10 + 1))
        m_f[L::PriorityColumn] = CellText::integer(priority);
    if (!boolean(L::EnabledColumn) || !boolean(L::LogColumn))
        return false;
    // Asks the record's own fields, not the padded list: a record without this column passes and
    // its cell stays empty, while a cell that is there but empty is a fault.
    if (m_record.fields.size() > L::AlarmingColumn && !boolean(L::AlarmingColumn))
        return false;
    return kindCells(kind);
}

// The cells of the alarm's kind must be numbers of their kind, the others empty.
bool RecordChecker::kindCells(const AlarmKind kind)
{
    switch (kind) {
    case AlarmKind::Level:
        return real(L::LevelColumn) && real(L::DeadbandColumn)
            && empty({L::AlarmOnColumn, L::InvertColumn, L::MaskColumn});
    // The deadband cell must be a whole number here, where a Level alarm takes a decimal one in
    // the same column.
    case AlarmKind::RateOfChange:
        return real(L::LevelColumn) && unsigned32(L::DeadbandColumn, false)
            && empty({L::AlarmOnColumn, L::InvertColumn, L::MaskColumn});
    case AlarmKind::Boolean:
        return empty({L::LevelColumn, L::DeadbandColumn, L::InvertColumn, L::MaskColumn});
    case AlarmKind::BitArray:
        return unsigned32(L::InvertColumn, true) && unsigned32(L::MaskColumn, true)
            && empty({L::LevelColumn, L::DeadbandColumn});
    case AlarmKind::BadStatus:
        return empty({L::LevelColumn, L::DeadbandColumn, L::AlarmOnColumn, L::InvertColumn, L::MaskColumn});
    }
    return true;
}

// Quotes the cell from the record as it was read, since the copy may have been rewritten by now.
// value() gives an empty text for a column the record does not have.
bool RecordChecker::fail(Column column, const QString& why)
{
    *m_error = CellPlace::with(m_record.line, column,
                               AlarmTransfer::tr("\"%1\": %2").arg(m_record.fields.value(column), why));
    return false;
}

// In any case: a spreadsheet saves the cells it took for truth values as TRUE and FALSE.
bool RecordChecker::boolean(Column column)
{
    const auto isTruthValue = [](const QString& text) {
        return text == QLatin1String("true") || text == QLatin1String("false");
    };
    if (isTruthValue(m_f[column]))
        return true; // as the host writes it
    // Lowered in place, so that code comparing with "true", as DifferenceReport does, need not
    // think of case.
    m_f[column] = m_f[column].toLower();
    if (!isTruthValue(m_f[column]))
        return fail(column, AlarmTransfer::tr("true or false is expected"));
    return true;
}

bool RecordChecker::real(Column column)
{
    // A whole number has no decimal separator, so it reads the same in either format.
    if (CellText::isWrittenInteger(m_f[column], digitsOnlyMaxDigits))
        return true; // a number as it is written already
    QString text;
    if (!Csv::decimalText(m_f[column], m_format, &text))
        return fail(column, m_format.decimalComma() ? AlarmTransfer::tr("a number with a decimal comma is expected")
                                                    : AlarmTransfer::tr("a number with a decimal point is expected"));
    bool ok = false;
    const double d = text.toDouble(&ok);
    if (!ok)
        return fail(column, AlarmTransfer::tr("a number is expected"));
    // "nan" and "inf" pass here, in the form an export writes them: the importer
    // takes them only where the page shows that value already.
    m_f[column] = CellText::number(d);
    return true;
}

bool RecordChecker::unsigned32(Column column, bool hex)
{
    bool ok = false;
    const QString& text = m_f[column];
    // Both notations are read for either kind of cell, and hex decides only how the value is
    // written back: "0x10" and "16" both become "0x00000010" in a mask and "16" in a deadband.
    // Negative and too large numbers leave ok false.
    const uint u = text.startsWith(QLatin1String("0x")) ? text.mid(2).toUInt(&ok, 16) : text.toUInt(&ok, 10);
    if (!ok || (text.startsWith(QLatin1String("0x")) && text.size() == 2))
        return fail(column, AlarmTransfer::tr("a whole number from 0 to 4294967295 is expected"));
    m_f[column] = hex ? CellText::mask(u) : CellText::integer(u);
    return true;
}

bool RecordChecker::empty(std::initializer_list<Column> columns)
{
    // Stops at the first filled cell, so the order of the list decides which one the message
    // names.
    for (Column column : columns)
        if (!m_f[column].isEmpty())
            return fail(column, AlarmTransfer::tr("this alarm has no such setting; leave the cell empty"));
    return true;
}

} // namespace vel::host
