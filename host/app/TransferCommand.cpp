/*
 * Exports, imports or applies alarm settings from the command line, working through a MainWindow
 * that it does not show itself. run() parses the line, has check() test that the options fit the
 * command and fill in the CSV format, loads the module, opens the project and hands over to
 * transfer() or apply(). Those return 1 when the work itself fails; a fault found before the work
 * begins, such as a wrong option or an unknown source variable, gives 2.
 */
#include "app/TransferCommand.h"

#include "app/CommandLine.h"
#include "app/TerminalProgress.h"
#include "csv/CsvFormat.h"
#include "pagehost/ModuleLoader.h"
#include "widgets/MainWindow.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

namespace vel::host {

bool TransferCommand::handles(const char* word)
{
    return std::strcmp(word, "export") == 0 || std::strcmp(word, "import") == 0 || std::strcmp(word, "apply") == 0;
}

// With neither m_exporting nor m_applying set the command is import; main() enters run() only for
// the words handles() accepts.
TransferCommand::TransferCommand(const QString& command)
    : m_command(command)
    , m_exporting(command == QLatin1String("export"))
    , m_applying(command == QLatin1String("apply"))
    , m_csv(QStringLiteral("csv"), QCoreApplication::translate("main", "The CSV file."), QStringLiteral("file"))
    , m_from(QStringLiteral("from"), QCoreApplication::translate("main", "apply: the variable whose settings are given."),
             QStringLiteral("name"))
    , m_to(QStringLiteral("to"), QCoreApplication::translate("main", "apply: a variable to give them to (default: all)."),
           QStringLiteral("name"))
    , m_module(CommandLine::moduleOption())
    , m_separator(QStringLiteral("separator"),
                  QCoreApplication::translate("main", "Export: ',' (decimal point, the default) or ';' (decimal comma)."),
                  QStringLiteral("character"))
    , m_bom(QStringLiteral("bom"), QCoreApplication::translate("main", "Export: begin with a UTF-8 byte-order mark."))
    , m_language(QStringLiteral("language"),
                 QCoreApplication::translate("main", "The language of the messages (de); the CSV is the same in any."),
                 QStringLiteral("language"))
{
    m_parser.setApplicationDescription(
        QCoreApplication::translate("main", "Export or import the alarm settings of a project as CSV, or apply "
                                            "those of one variable to others."));
    m_parser.addHelpOption();
    m_parser.addOptions({m_csv, m_from, m_to, m_module, m_separator, m_bom, m_language});
    m_parser.addPositionalArgument(command, QCoreApplication::translate("main", "export, import or apply"));
    m_parser.addPositionalArgument(QStringLiteral("project"), QCoreApplication::translate("main", "The project file."));
}

int TransferCommand::run(QApplication& app)
{
    TransferCommand command(QCoreApplication::arguments().value(1));
    command.m_parser.process(app);
    // Installed before check(), so that its messages can already come in the language asked for.
    if (command.m_parser.isSet(command.m_language))
        CommandLine::installTranslation(app, command.m_parser.value(command.m_language));
    CsvFormat format;
    if (!command.check(&format))
        return 2;
    ModuleLoader module;
    if (!CommandLine::loadModule(&module, command.m_parser.value(command.m_module)))
        return 2;
    MainWindow window(module);
    window.setOffersUndo(false);
    QString error;
    // Index 1 exists because check() wants exactly two words, the command and the project.
    if (!window.openProject(command.m_parser.positionalArguments()[1], &error)) {
        CommandLine::printError(error);
        return 2;
    }
    return command.m_applying ? command.apply(window) : command.transfer(window, format);
}

bool TransferCommand::check(CsvFormat* format) const
{
    const bool twoWords = m_parser.positionalArguments().size() == 2;
    // apply needs --from, export and import need --csv, and each needs two positional words.
    // "export --csv a.csv plant" passes, with export and plant as the words; without plant it gets
    // the usage.
    if (m_applying ? !m_parser.isSet(m_from) || !twoWords : !m_parser.isSet(m_csv) || !twoWords) {
        CommandLine::printError(
            m_applying ? QCoreApplication::translate("main", "usage: alarming-host apply --from NAME [--to NAME]... PROJECT")
                       : QCoreApplication::translate("main", "usage: alarming-host %1 --csv FILE PROJECT").arg(m_command));
        return false;
    }
    if (!m_exporting && (m_parser.isSet(m_separator) || m_parser.isSet(m_bom))) {
        CommandLine::printError(
            QCoreApplication::translate("main", "--separator and --bom are for export; an import reads either form"));
        return false;
    }
    QString error;
    // Runs for import and apply too. Both options were refused for them above, so the separator
    // keeps its default and byteOrderMark becomes false.
    if (!readCsvFormat(format, &error)) {
        CommandLine::printError(error);
        return false;
    }
    return true;
}

// The --separator and --bom options of an export; false with an error for anything else.
bool TransferCommand::readCsvFormat(CsvFormat* format, QString* error) const
{
    if (m_parser.isSet(m_separator)) {
        const QString value = m_parser.value(m_separator);
        // Must come before value[0]: an empty value or one like ";;" is refused here, so the first
        // character is the whole value.
        if (value != QLatin1String(",") && value != QLatin1String(";")) {
            *error = QCoreApplication::translate("main", "--separator is ',' or ';', not '%1'").arg(value);
            return false;
        }
        format->separator = value[0];
    }
    format->byteOrderMark = m_parser.isSet(m_bom);
    return true;
}

int TransferCommand::transfer(MainWindow& window, const CsvFormat& format) const
{
    TerminalProgress progress(m_exporting ? QCoreApplication::translate("main", "Exporting")
                                          : QCoreApplication::translate("main", "Importing"));
    const auto report = [&progress](qint64 done, qint64 total) { return progress.report(done, total); };
    QString error;
    AlarmTransfer::Imported imported;
    // An export does not touch imported, so its warnings stay empty and the loop below prints
    // nothing.
    const bool done = m_exporting ? window.exportCsv(m_parser.value(m_csv), &error, format, report)
                                  : window.importCsv(m_parser.value(m_csv), &error, &imported, report);
    if (!done) {
        CommandLine::printError(error);
        return 1;
    }
    // Warnings go to standard error and leave the exit code at 0.
    for (const QString& warning : imported.warnings)
        CommandLine::printError(QCoreApplication::translate("main", "warning: %1").arg(warning));
    return 0;
}

int TransferCommand::apply(MainWindow& window) const
{
    const QString source = m_parser.value(m_from);
    // values() gives the name of each --to on the line; with none, every variable of the project
    // is a target, the source among them.
    QStringList targets = m_parser.values(m_to);
    if (targets.isEmpty())
        for (const Variable& v : window.project().variables())
            targets << v.name;
    // The const is cast away for find(), whose result is only tested for null. An unknown source
    // ends here with 2, before anything is applied.
    if (!const_cast<Project&>(window.project()).find(source)) {
        CommandLine::printError(QCoreApplication::translate("main", "no variable \"%1\" in the project").arg(source));
        return 2;
    }
    QString error;
    TerminalProgress progress(QCoreApplication::translate("main", "Applying"));
    const AlarmTransfer::Applied applied = window.applyAlarmSettings(
        source, targets, &error, [&progress](qint64 done, qint64 total) { return progress.report(done, total); });
    // The error text is the only sign of failure looked at, so it must be empty before the call.
    if (!error.isEmpty()) {
        CommandLine::printError(error);
        return 1;
    }
    // Skipped variables are no failure: they are counted in the summary and the exit code stays 0.
    std::printf("%s\n", qPrintable(QCoreApplication::translate("main", "Applied to %1 variable(s), skipped %2.")
                                       .arg(applied.changed.size())
                                       .arg(applied.skipped.size())));
    return 0;
}

} // namespace vel::host
