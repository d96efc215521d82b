#pragma once

#include "transfer/TransferLayout.h"

#include "csv/Csv.h"
#include "pagehost/ProjectStore.h"
#include "project/DataTypes.h"

#include <QString>
#include <QStringList>

class QAbstractItemModel;

namespace vel::host {

struct Variable;

// One record per alarm, in TransferLayout's columns, and how it maps to the
// page's table, to the file's cells and to the store's properties.
class AlarmRecord
{
public:
    using Column = TransferLayout::Column;

    static AlarmTable tableOfVariable(const Variable& v);

    // The record of one alarm as the page shows it in row: texts as they are
    // (the stored originals of those the page got from store in a form it
    // cannot show), numbers with a decimal point.
    static QStringList shown(const QAbstractItemModel* table, int row, const Variable& variable, const QString& id,
                             const ProjectStore& store);

    // A cell as the file has it: texts safe from formulas, decimals in the file's form.
    static QString fileCell(const QStringList& record, int column, const CsvFormat& format);
    static QStringList fileRecord(const QStringList& shown, const CsvFormat& format);

    // Whether the cells the page loads and saves are the same in both.
    static bool sameSettings(const QStringList& a, const QStringList& b);

    // The properties of the cells of a checked record that differ from what the
    // page showed before, in the store's units. Cells as they were are left to
    // the page, which then keeps their stored values as a dialog's OK would.
    static void insertChanges(const QStringList& f, const QStringList& before, AlarmKind kind,
                              ProjectStore::Overlay* properties);

    // Types the cells of a checked record that differ from what row shows
    // (before) into the page's table, as a user's edits would: the page then
    // holds what a load of insertChanges' properties over the variable shows.
    // False, with nothing typed, where typing would show otherwise than such a
    // load (a priority the load clamps, a text the narrow text cannot hold, a
    // deadband whose percent is not that fraction's again); false as well when
    // the table refuses a cell, with some typed: a load then sets every cell.
    static bool typeChanges(QAbstractItemModel* table, int row, const QStringList& f, const QStringList& before,
                            AlarmKind kind);
};

} // namespace vel::host
