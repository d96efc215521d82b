#pragma once

#include <QString>

namespace vel::host {

// Where in a file a fault or a warning is: the record's line and the cell's
// column as a spreadsheet numbers it, with the column's title.
class CellPlace
{
public:
    // column counts from 0, as TransferLayout's columns do.
    static QString of(int line, int column);
    // text after the place.
    static QString with(int line, int column, const QString& text);
};

} // namespace vel::host
