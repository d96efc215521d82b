#pragma once

#include "transfer/AlarmTransfer.h"
#include "transfer/AlarmTransferPending.h"
#include "transfer/VariableImporter.h"

#include "csv/Csv.h"
#include "csv/CsvReader.h"
#include "project/NameIndex.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vel::host {

// Reads a file record by record, checks each against the project and hands
// each variable's records to a VariableImporter as soon as the next variable's begin.
class TransferImporter
{
public:
    // changed gets the index of each variable the file changed (more than once
    // when its records are in more than one place), warnings what is stored otherwise.
    TransferImporter(HeadlessPage& page, Project& project, QIODevice* csv, const AlarmTransfer::Progress& progress,
                     std::vector<std::size_t>* changed, AlarmTransfer::Warnings* warnings);

    // On a fault false with the line in error; when cancelled false with error empty.
    // Either way the variables before it in the file have their new settings already.
    bool read(QString* error);

private:
    using Pending = AlarmTransfer::Pending;

    static CsvFormat formatOf(QIODevice* csv);
    bool readHeader(Csv::Record* record, QString* error);
    bool take(const Csv::Record& record, QString* error);
    // The variable and its alarm's row that record names, each alarm once.
    bool locate(const Csv::Record& record, const QString& name, const QString& id, std::int64_t* at, int* alarm,
                QString* error);
    // A variable's records must agree on its switch.
    bool checkSwitch(const Csv::Record& record, std::int64_t at, const QString& name, bool on, QString* error);
    // False with error when the page must not take the pending records.
    bool importPending(QString* error);

    QIODevice* m_csv;
    const AlarmTransfer::Progress& m_progress;
    std::vector<std::size_t>* m_changed;
    CsvFormat m_format;
    CsvReader m_reader;
    std::vector<Variable>& m_variables;
    VariableImporter m_importer;
    std::optional<NameIndex> m_byName; // made once the header is read
    bool m_hasSwitch = false;
    int m_fieldCount = 0;
    std::vector<std::uint16_t> m_seen; // a bit per alarm of the variable's table
    // The line of a variable's last switch so far, negative when it is off.
    std::vector<int> m_switchLines;
    Pending m_pending;
    std::int64_t m_current = -1;
};

} // namespace vel::host
