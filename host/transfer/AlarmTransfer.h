#pragma once

#include "csv/Csv.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class QIODevice;

namespace vel::variable::dialog {
class PropertyCategory;
}

namespace vel::host {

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
        // Then the targets before the cancel have their new settings already:
        // the caller puts the project back (a copy kept here would keep every
        // target's old data beside its new).
        bool cancelled = false;
        // Of the changed, how many the settings left as they were: when all,
        // the file need not be written.
        int leftAsTheyWere = 0;
    };
    // Told how many of how many variables are done; answers false to cancel.
    using Progress = std::function<bool(qint64 done, qint64 total)>;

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
    Applied apply(Project& project, const QString& source, const QStringList& targets,
                  const Progress& progress = Progress());

    // One record per variable and alarm of its table, with a header, written to
    // out as it goes; false when cancelled or when out refused the text.
    bool exportCsv(const Project& project, QIODevice* out, const CsvFormat& format = CsvFormat(),
                   const Progress& progress = Progress());
    QByteArray exportCsv(const Project& project, const CsvFormat& format = CsvFormat());
    // All or nothing: on failure or when cancelled the project is as it was and
    // error names the line (empty when cancelled). A variable whose records the
    // page already shows so is left as it is. The file is read record by record,
    // never held in memory whole.
    bool importCsv(Project& project, QIODevice* csv, QString* error, Imported* imported = nullptr,
                   const Progress& progress = Progress());
    bool importCsv(Project& project, const QByteArray& csv, QString* error, Imported* imported = nullptr);

    // importCsv for a caller that puts a project back by itself (from its file):
    // a copy kept to put back would keep the old data of every changed variable
    // beside its new. When cancelled or on a fault, the variables before it in
    // the file have their new settings already, and imported names them.
    bool applyCsv(Project& project, QIODevice* csv, QString* error, const Progress& progress = Progress(),
                  Imported* imported = nullptr);

    static QStringList header();
    // Stands for the target variable's name in the texts apply gives.
    static QString placeholder() { return QStringLiteral("{variable}"); }

    // The records of one variable, read and checked.
    struct Pending;
    // By the line they are on.
    using Warnings = std::vector<std::pair<int, QString>>;

private:
    // The parts by what they do: TransferExporter, TransferImporter (with
    // RecordChecker and VariableImporter), SettingsApplier.
    HeadlessPage& m_page;
};

} // namespace vel::host
