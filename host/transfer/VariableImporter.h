#pragma once

#include "transfer/AlarmTransfer.h"

#include <QStringList>
#include <QVector>

#include <vector>

namespace vel::variable::dialog {
class PropertyCategory;
}

namespace vel::host {

class ProjectStore;

// Takes one variable's checked records through the page, as the dialog would
// with those values typed in, and warns of what it stores otherwise.
class VariableImporter
{
public:
    VariableImporter(HeadlessPage& page, const CsvFormat& format, AlarmTransfer::Warnings* warnings);

    // changed is false when the file has the variable as it is: then not even
    // the page rewrites it. False with the line and column in error when a
    // changed record holds a number that is not finite.
    bool import(Variable* variable, const AlarmTransfer::Pending& pending, bool* changed, QString* error);

private:
    using Pending = AlarmTransfer::Pending;

    variable::dialog::PropertyCategory* category() const;
    // The records of pending as the page shows them now, with shown's name and switch.
    QVector<QStringList> shownRecords(const Pending& pending, const Variable& shown, const ProjectStore& store) const;
    // Whether any record differs from before; same tells which do not.
    static bool compare(const Pending& pending, const QVector<QStringList>& before, std::vector<bool>* same);
    // "nan" or "inf" where the page does not show it already is refused: a
    // number typed so is a slip, not a limit.
    bool checkFinite(const Pending& pending, const QVector<QStringList>& before, const std::vector<bool>& same,
                     QString* error) const;
    // Whether the changed cells are typed into the shown table, the page then
    // holding what a load of them shows; false leaves that load to be done.
    bool typeChanges(const Pending& pending, const QVector<QStringList>& before, const std::vector<bool>& same,
                     const ProjectStore& loaded) const;
    void reportDifferences(const Pending& pending, const QVector<QStringList>& before, const std::vector<bool>& same,
                           const Variable& variable, const ProjectStore& store);

    HeadlessPage& m_page;
    const CsvFormat& m_format;
    AlarmTransfer::Warnings* m_warnings;
};

} // namespace vel::host
