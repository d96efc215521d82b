#pragma once

#include "replay/ReplayVariable.h"
#include "replay/TraceParser.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

class QIODevice;

namespace vel::host {

// Reads a historian's trace as CSV: the long form (time,variable,value[,quality])
// or the wide form (time,<variable>,...), with "," and decimal points or ";"
// and decimal commas, times in ISO 8601 (UTC unless a zone is given) or in
// seconds. Not CsvReader: that one makes a text of every cell, which would cost
// more than all of a replay's counting.
//
// It reads in chunks of whole lines; read() parses them itself, TraceScan
// parses them on many threads and hands them back to accept() in order.
class TraceReader
{
    Q_DECLARE_TR_FUNCTIONS(vel::host::TraceReader)

public:
    using Quality = TraceParser::Quality;
    using Sample = TraceParser::Sample;

    // names[i] is read as values[i] says; other names are skipped and listed.
    TraceReader(QIODevice* device, const QStringList& names, const std::vector<ReplayVariable::Values>& values);
    ~TraceReader();

    // At least this many bytes to a chunk, if the trace has them; tests cut it small.
    void setChunkSize(std::size_t bytes) { m_chunkSize = std::max<std::size_t>(1, bytes); }
    std::size_t chunkSize() const { return m_chunkSize; }

    // Reads the header; false on a fault (error() says where).
    bool start();
    // Appends the samples of whole chunks until out holds at least max;
    // false at the end of the trace or on a fault.
    bool read(std::vector<Sample>* out, std::size_t max);

    // The next chunk of whole lines, read from the device; false at the end.
    bool nextChunk(TraceParser::Chunk* chunk);
    // A parser of chunks for the format the header gave; parts as TraceParser's.
    std::unique_ptr<TraceParser> parser(int parts) const;
    // Takes a parsed chunk as the one after those taken before: numbers its
    // lines, checks its first time against the last one and lists its unknown
    // names; false on a fault, its own or that of its first time.
    bool accept(const TraceParser::Chunk& chunk);

    bool failed() const { return !m_error.isEmpty(); }
    QString error() const { return m_error; }
    bool wide() const { return m_format.wide; }
    QChar separator() const { return QLatin1Char(m_format.separator); }
    // The names of the trace that are not among the names given, once each.
    const QStringList& unknownVariables() const { return m_unknown; }
    // The bytes of the lines taken.
    qint64 position() const { return m_consumed; }
    bool hasSamples() const { return m_rows > 0; }
    double firstTime() const { return m_firstTime; }
    double lastTime() const { return m_lastTime; }

    // "2024-03-01T12:00:00.5+01:00" or "1709294400.5" as seconds since 1970 UTC.
    static bool parseTime(std::string_view text, bool decimalComma, double* seconds)
    {
        return TraceParser::parseTime(text, decimalComma, seconds);
    }

private:
    bool fill();
    bool fail(int line, int column, const QString& text);
    QString faultText(TraceParser::Fault fault, const std::string& text) const;
    void listUnknown(const std::string& name);

    QIODevice* m_device;
    std::vector<ReplayVariable::Values> m_values;
    TraceParser::Index m_index;
    std::vector<std::string> m_names;
    QStringList m_unknown;
    std::unordered_set<std::string> m_unknownSeen;
    TraceParser::Format m_format;

    std::size_t m_chunkSize = 1 << 18;
    std::vector<char> m_rest; // the part line after the last chunk
    bool m_eof = false;
    qint64 m_read = 0;
    std::unique_ptr<TraceParser> m_parser;
    TraceParser::Chunk m_chunk;

    qint64 m_consumed = 0;
    int m_line = 0;
    double m_lastTime = 0.0;
    double m_firstTime = 0.0;
    qint64 m_rows = 0;
    QString m_error;
};

} // namespace vel::host
