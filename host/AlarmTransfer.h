#pragma once

#include "host/Csv.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace vel::variable::dialog {
class PropertyCategory;
}

namespace vel {
namespace host {

class HeadlessPage;
class Project;
struct Variable;

// The alarm settings of many variables at once, always through the page, so
// that what is stored is what the dialog would have stored.
class AlarmTransfer
{
    Q_DECLARE_TR_FUNCTIONS(vel::host::AlarmTransfer)

public:
    struct Applied
    {
        QStringList changed;
        QStringList skipped; // their type shows another table than the source's
    };

    struct Imported
    {
        QStringList changed;  // the variables the file changes, in the project's order
        QStringList warnings; // values stored otherwise than the file has them, by line and column
    };

    explicit AlarmTransfer(HeadlessPage& page);

    // Gives every target the source's alarm settings: the page loads the source's
    // properties as if they were the target's (its type's range and rounding
    // apply) and saves them into the target with alarming on. The placeholder
    // in a name, area or description becomes the target's name.
    Applied apply(Project& project, const QString& source, const QStringList& targets);

    // One record per variable and alarm of its table, with a header.
    QByteArray exportCsv(const Project& project, const CsvFormat& format = CsvFormat());
    // All or nothing: on failure the project is as it was and error names the line.
    // A variable whose records the page already shows so is left as it is.
    bool importCsv(Project& project, const QByteArray& csv, QString* error, Imported* imported = nullptr);

    static QStringList header();
    // Stands for the target variable's name in the texts apply gives.
    static QString placeholder() { return QStringLiteral("{variable}"); }

    // The records of one variable, read and checked.
    struct Pending;
    // By the line they are on.
    using Warnings = std::vector<std::pair<int, QString>>;

private:
    variable::dialog::PropertyCategory* category() const;
    bool importVariable(Variable* variable, const Pending& pending, const CsvFormat& format, Warnings* warnings);

    HeadlessPage& m_page;
};

} // namespace host
} // namespace vel
