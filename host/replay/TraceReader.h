#pragma once

#include "replay/ReplayVariable.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class QIODevice;

namespace vel::host {

// Reads a historian's trace as CSV, a chunk at a time: the long form
// (time,variable,value[,quality]) or the wide form (time,<variable>,...), with
// "," and decimal points or ";" and decimal commas, times in ISO 8601 (UTC
// unless a zone is given) or in seconds. Not CsvReader: that one makes a text
// of every cell, which would cost more than all of a replay's counting.
class TraceReader
{
    Q_DECLARE_TR_FUNCTIONS(vel::host::TraceReader)

public:
    enum class Quality : std::uint8_t { Good, Uncertain, Bad };
    struct Sample
    {
        double time;
        double value;
        std::int32_t variable; // index into the names given
        Quality quality;
        bool hasValue; // false for a bad sample without a value: the value holds
    };

    // names[i] is read as values[i] says; other names are skipped and listed.
    TraceReader(QIODevice* device, const QStringList& names, const std::vector<ReplayVariable::Values>& values);

    // Reads the header; false on a fault (error() says where).
    bool start();
    // Appends the samples of whole records until out holds at least max;
    // false at the end of the trace or on a fault.
    bool read(std::vector<Sample>* out, std::size_t max);

    bool failed() const { return !m_error.isEmpty(); }
    QString error() const { return m_error; }
    bool wide() const { return m_wide; }
    QChar separator() const { return QLatin1Char(m_separator); }
    // The names of the trace that are not among the names given, once each.
    const QStringList& unknownVariables() const { return m_unknown; }
    qint64 position() const { return m_consumed; }
    bool hasSamples() const { return m_rows > 0; }
    double firstTime() const { return m_firstTime; }
    double lastTime() const { return m_lastTime; }

    // "2024-03-01T12:00:00.5+01:00" or "1709294400.5" as seconds since 1970 UTC.
    static bool parseTime(std::string_view text, bool decimalComma, double* seconds);

private:
    bool nextLine(std::string_view* line);
    void split(std::string_view line);
    bool fail(int column, const QString& text);
    bool readTime(double* time);
    bool readValue(std::size_t field, int variable, Sample* sample);
    bool parseNumber(std::string_view text, double* value) const;
    bool parseQuality(std::string_view text, Quality* quality) const;
    int indexOf(std::string_view name);

    QIODevice* m_device;
    std::vector<ReplayVariable::Values> m_values;
    std::unordered_map<std::string, int> m_index;
    std::string m_key;
    QStringList m_unknown;
    std::unordered_map<std::string, bool> m_unknownSeen;

    std::vector<char> m_buffer;
    std::size_t m_at = 0;
    std::size_t m_end = 0;
    bool m_eof = false;
    qint64 m_consumed = 0;
    int m_line = 0;
    std::vector<std::string_view> m_fields;

    char m_separator = ',';
    bool m_decimalComma = false;
    bool m_wide = false;
    std::vector<int> m_columns; // wide form: the variable of each column after the time, -1 unknown
    std::string m_lastTimeText;
    double m_lastTime = 0.0;
    double m_firstTime = 0.0;
    qint64 m_rows = 0;
    QString m_error;
};

} // namespace vel::host
