#pragma once

#include "replay/ReplayVariable.h"

#include <QtGlobal>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace vel::host {

// Parses the records of a trace, a run of whole lines at a time, so that runs
// can be parsed on many threads and joined in the trace's order afterwards:
// what depends on the lines before a run (its line numbers, whether its first
// time goes backwards, which unknown names are new) is left to the joining.
class TraceParser
{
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

    // What the header says about the records.
    struct Format
    {
        char separator = ',';
        bool decimalComma = false;
        bool wide = false;
        std::vector<int> columns; // wide form: the variable of each column after the time, -1 unknown
    };

    enum class Fault : std::uint8_t {
        None,
        NotATime,
        Backwards,
        FieldCount,
        MoreFields,
        NotAQuality,
        MissingValue,
        NotANumber,
        NotATruthValue,
        NotABitArray,
    };

    // A run of whole lines and what they gave.
    struct Chunk
    {
        std::vector<char> text; // every line ends in a newline but perhaps the trace's last
        qint64 end = 0;         // the trace's byte position after the text
        qint64 sequence = 0;    // its place among the chunks of a scan

        std::vector<std::vector<Sample>> parts; // by variable index modulo their count
        int lines = 0;                           // up to the fault, if any
        qint64 rows = 0;
        int firstRowLine = 0; // from 1 in the text
        double firstTime = 0.0;
        double lastTime = 0.0;
        std::string firstTimeText;
        std::vector<std::string> unknown; // names not given, first met here, in that order
        Fault fault = Fault::None;
        int faultLine = 0;
        int faultColumn = 0;
        std::string faultText;
    };

    using Index = std::unordered_map<std::string, int>;

    // index, names (the index's keys by their value) and values outlive the
    // parser; parts is how many the samples go to.
    TraceParser(const Index* index, const std::vector<std::string>* names,
                const std::vector<ReplayVariable::Values>* values, const Format& format, int parts = 1);

    // Parses chunk->text (unquoting it in place) and stops at the first fault.
    // A parser names an unknown name only once: give it its chunks in the trace's order.
    void parse(Chunk* chunk);

    // Splits a line at the format's separator; quoted fields are unquoted in place.
    static void split(char* line, std::size_t length, char separator, std::vector<std::string_view>* fields);
    static std::string_view trimmed(std::string_view s);
    static bool equalsLower(std::string_view s, const char* word);
    // "2024-03-01T12:00:00.5+01:00" or "1709294400.5" as seconds since 1970 UTC.
    static bool parseTime(std::string_view text, bool decimalComma, double* seconds);

private:
    bool record(char* line, std::size_t length, int number, Chunk* chunk);
    bool fault(Chunk* chunk, int line, int column, Fault fault, std::string_view text = {});
    bool readValue(std::size_t field, int variable, Sample* sample, int line, Chunk* chunk);
    int indexOf(std::string_view name, Chunk* chunk);

    const Index* m_index;
    const std::vector<std::string>* m_names;
    // The variable that followed each one last, and the last one.
    std::vector<int> m_next;
    int m_previous = -1;
    const std::vector<ReplayVariable::Values>* m_values;
    Format m_format;
    int m_parts;
    std::string m_key;
    std::unordered_set<std::string> m_unknownSeen;
    std::vector<std::string_view> m_fields;
    std::string m_lastTimeText;
};

} // namespace vel::host
