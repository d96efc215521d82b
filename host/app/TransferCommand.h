#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

class QApplication;

namespace vel::host {

class MainWindow;
struct CsvFormat;

// alarming-host export|import --csv FILE PROJECT: the alarm settings as CSV;
// alarming-host apply --from NAME [--to NAME]... PROJECT: the alarm settings of
// one variable given to others (all of them without --to). Headless, through
// the main window as a user would do it.
class TransferCommand
{
public:
    // export, import or apply.
    static bool handles(const char* word);

    static int run(QApplication& app);

private:
    explicit TransferCommand(const QString& command);

    // The usage or the fault on standard error when the options do not fit the command.
    bool check(CsvFormat* format) const;
    bool readCsvFormat(CsvFormat* format, QString* error) const;
    int transfer(MainWindow& window, const CsvFormat& format) const;
    int apply(MainWindow& window) const;

    const QString m_command;
    const bool m_exporting;
    const bool m_applying;
    QCommandLineParser m_parser;
    const QCommandLineOption m_csv;
    const QCommandLineOption m_from;
    const QCommandLineOption m_to;
    const QCommandLineOption m_module;
    const QCommandLineOption m_separator;
    const QCommandLineOption m_bom;
    const QCommandLineOption m_language;
};

} // namespace vel::host
