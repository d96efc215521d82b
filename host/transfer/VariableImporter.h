#pragma once

#include "transfer/AlarmTransfer.h"

#include <QStringList>
#include <QVector>

#include <vector>

namespace vel::variable::dialog {
class PropertyCategory;
}

namespace vel::host {

// Takes one variable's checked records through the page, as the dialog would
// with those values typed in, and warns of what it stores otherwise.
class VariableImporter
{
public:
    VariableImporter(HeadlessPage& page, const CsvFormat& format, AlarmTransfer::Warnings* warnings);

    // False when the file has the variable as it is: then not even the page rewrites it.
    bool import(Variable* variable, const AlarmTransfer::Pending& pending);

private:
    using Pending = AlarmTransfer::Pending;

    variable::dialog::PropertyCategory* category() const;
    // The records of pending as the page shows them now, with shown's name and switch.
    QVector<QStringList> shownRecords(const Pending& pending, const Variable& shown) const;
    // Whether any record differs from before; same tells which do not.
    static bool compare(const Pending& pending, const QVector<QStringList>& before, std::vector<bool>* same);
    void reportDifferences(const Pending& pending, const QVector<QStringList>& before, const std::vector<bool>& same,
                           const Variable& variable);

    HeadlessPage& m_page;
    const CsvFormat& m_format;
    AlarmTransfer::Warnings* m_warnings;
};

} // namespace vel::host
