/*
 * Cuts a device's bytes into chunks of whole lines, works out the format from the header and joins
 * the parsed chunks into one trace. start() has to come first, since parser() copies the format it
 * finds and nextChunk() goes on from the bytes it left in m_rest. read() runs nextChunk(), parse()
 * and accept() in turn; a caller that parses elsewhere does the same steps itself. accept()
 * carries the line number, last time and position from chunk to chunk, so it must get them in the
 * trace's order. Once an error is set, accept() and read() refuse to go on.
 */
#include "replay/TraceReader.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>

namespace vel::host {
namespace {

QString textOf(std::string_view s)
{
    return QString::fromUtf8(s.data(), int(s.size()));
}

// Appends up to count bytes of the device; false at its end.
bool append(QIODevice* device, std::vector<char>* text, std::size_t count)
{
    // The buffer is grown first so that the device writes straight into it, then cut back to what
    // came. read() gives -1 on an error, which ends the input just as 0 does.
    const std::size_t old = text->size();
    text->resize(old + count);
    const qint64 got = device->read(text->data() + old, qint64(count));
    text->resize(old + std::size_t(std::max<qint64>(got, 0)));
    return got > 0;
}

} // namespace

TraceReader::TraceReader(QIODevice* device, const QStringList& names,
                         const std::vector<ReplayVariable::Values>& values)
    : m_device(device)
    , m_values(values)
{
    m_index.reserve(std::size_t(names.size()) * 2);
    for (int i = 0; i < names.size(); ++i) {
        m_names.push_back(names[i].toStdString());
        // emplace keeps the first entry, so a name given twice is read under its first index.
        m_index.emplace(m_names.back(), i);
    }
}

TraceReader::~TraceReader() = default;

bool TraceReader::fill()
{
    if (!m_eof && !append(m_device, &m_rest, m_chunkSize))
        m_eof = true;
    return !m_eof;
}

bool TraceReader::fail(int line, int column, const QString& text)
{
    m_error = tr("line %1, column %2: %3").arg(line).arg(column).arg(text);
    return false;
}

// A parser leaves out only its own repeats; names from several parsers and from the header are
// made unique here.
void TraceReader::listUnknown(const std::string& name)
{
    if (m_unknownSeen.insert(name).second)
        m_unknown << textOf(name);
}

bool TraceReader::start()
{
    std::string header;
    for (;;) {
        std::size_t searched = 0;
        auto nl = std::find(m_rest.begin(), m_rest.end(), '\n');
        while (nl == m_rest.end() && !m_eof) {
            // Only the bytes just added are searched for the newline. The iterator is made anew
            // each time because growing m_rest may move it.
            searched = m_rest.size();
            fill();
            nl = std::find(m_rest.begin() + std::ptrdiff_t(searched), m_rest.end(), '\n');
        }
        // Also reached when the trace holds nothing but blank lines.
        if (nl == m_rest.end() && m_rest.empty()) {
            m_error = tr("the trace is empty");
            return false;
        }
        header.assign(m_rest.begin(), nl);
        const std::size_t taken = header.size() + (nl != m_rest.end() ? 1 : 0);
        m_rest.erase(m_rest.begin(), m_rest.begin() + std::ptrdiff_t(taken));
        m_consumed += qint64(taken);
        ++m_line;
        if (!header.empty() && header.back() == '\r')
            header.pop_back();
        if (!TraceParser::trimmed(header).empty())
            break;
    }
    // Bytes already in m_rest are not counted yet; nextChunk() counts them when they leave in a
    // chunk.
    m_read = m_consumed;
    // A UTF-8 byte order mark can only open the trace; left in place it would stick to the first
    // field.
    if (m_line == 1 && header.compare(0, 3, "\xEF\xBB\xBF") == 0)
        header.erase(0, 3);
    // The first "," or ";" decides for the whole trace: "time;A;B" means semicolons and decimal
    // commas. A header with neither has one field and fails below for naming no variable.
    const std::size_t sep = header.find_first_of(",;");
    m_format.separator = sep != std::string::npos ? header[sep] : ',';
    m_format.decimalComma = m_format.separator == ';';
    std::vector<std::string_view> fields;
    TraceParser::split(header.data(), header.size(), m_format.separator, &fields);
    // The fourth field must say quality for the long form; "time,variable,value,Temp" is the wide
    // form with three variables.
    const bool quality = fields.size() == 4 && TraceParser::equalsLower(fields[3], "quality");
    m_format.wide = !((fields.size() == 3 || quality) && TraceParser::equalsLower(fields[1], "variable")
                      && TraceParser::equalsLower(fields[2], "value"));
    if (m_format.wide) {
        if (fields.size() < 2)
            return fail(m_line, 2,
                        tr("the header names no variable: it should be time,variable,value[,quality] or "
                           "time,<variable>,<variable>,..."));
        m_format.columns.clear();
        for (std::size_t i = 1; i < fields.size(); ++i) {
            const std::string name(fields[i]);
            const auto it = m_index.find(name);
            // An unknown column keeps its place as -1, so that the later columns still line up
            // with their cells.
            m_format.columns.push_back(it != m_index.end() ? it->second : -1);
            if (it == m_index.end())
                listUnknown(name);
        }
    }
    return true;
}

bool TraceReader::nextChunk(TraceParser::Chunk* chunk)
{
    // The chunk's old text becomes the next rest: the buffers go round, none is made anew.
    std::vector<char>& text = chunk->text;
    text.swap(m_rest);
    m_rest.clear();
    // A device may give fewer bytes than asked for, hence the loop.
    while (text.size() < m_chunkSize && !m_eof)
        if (!append(m_device, &text, m_chunkSize - text.size()))
            m_eof = true;
    std::size_t searched = 0;
    for (;;) {
        // Looks backwards for the last newline: of "a,1\nb,2\nc" the first 8 bytes are the chunk
        // and "c" waits in m_rest for the next call.
        std::size_t at = text.size();
        while (at > searched && text[at - 1] != '\n')
            --at;
        if (at > searched) {
            m_rest.assign(text.begin() + std::ptrdiff_t(at), text.end());
            text.resize(at);
            break;
        }
        if (m_eof)
            break; // the last line, without its newline
        // No newline yet, as the line is longer than the chunk. The text grows by another chunk
        // size, and only the new bytes are searched.
        searched = text.size();
        if (!append(m_device, &text, m_chunkSize))
            m_eof = true;
    }
    if (text.empty())
        return false;
    // Runs ahead of m_consumed when several chunks are read before they are accepted.
    m_read += qint64(text.size());
    chunk->end = m_read;
    return true;
}

// The parser points into this reader's names, index and values, so the reader must outlive it.
std::unique_ptr<TraceParser> TraceReader::parser(int parts) const
{
    return std::make_unique<TraceParser>(&m_index, &m_names, &m_values, m_format, parts);
}

QString TraceReader::faultText(TraceParser::Fault fault, const std::string& text) const
{
    using Fault = TraceParser::Fault;
    switch (fault) {
    case Fault::None:
        break;
    case Fault::NotATime:
        return tr("\"%1\" is not a time (ISO 8601 or seconds)").arg(textOf(text));
    case Fault::Backwards:
        return tr("the time %1 is before the time of the record before").arg(textOf(text));
    case Fault::FieldCount:
        return tr("the record should have 3 or 4 fields: time, variable, value and quality");
    case Fault::MoreFields:
        return tr("the record has more fields than the header");
    case Fault::NotAQuality:
        return tr("\"%1\" is not a quality (good, uncertain, bad or a code of 0 to 255)").arg(textOf(text));
    case Fault::MissingValue:
        return tr("the value is missing; only a bad sample may have none");
    case Fault::NotANumber:
        return tr("\"%1\" is not a number").arg(textOf(text));
    case Fault::NotATruthValue:
        return tr("\"%1\" is not a truth value (true, false, 1 or 0)").arg(textOf(text));
    case Fault::NotABitArray:
        return tr("\"%1\" is not a bit array of 32 bits (decimal or 0x and hexadecimal)").arg(textOf(text));
    }
    return QString();
}

bool TraceReader::accept(const TraceParser::Chunk& chunk)
{
    if (failed())
        return false;
    // Its first time is checked here, against the chunk before, which its parser did not see.
    if (chunk.rows > 0 && m_rows > 0 && chunk.firstTime < m_lastTime)
        return fail(m_line + chunk.firstRowLine, 1,
                    faultText(TraceParser::Fault::Backwards, chunk.firstTimeText));
    // Names come before the chunk's own fault, since they were met ahead of it. The first time was
    // checked even earlier because no fault of the chunk lies on a line before its first row.
    for (const std::string& name : chunk.unknown)
        listUnknown(name);
    if (chunk.fault != TraceParser::Fault::None)
        return fail(m_line + chunk.faultLine, chunk.faultColumn, faultText(chunk.fault, chunk.faultText));
    // A chunk of blank lines has no times to take over, but its lines and bytes still count.
    if (chunk.rows > 0) {
        if (m_rows == 0)
            m_firstTime = chunk.firstTime;
        m_lastTime = chunk.lastTime;
        m_rows += chunk.rows;
    }
    m_line += chunk.lines;
    m_consumed = chunk.end;
    return true;
}

bool TraceReader::read(std::vector<Sample>* out, std::size_t max)
{
    if (failed())
        return false;
    // Made on the first call, when start() has set the format, and then kept, so that its guesses
    // and unknown names carry over between calls.
    if (!m_parser)
        m_parser = parser(1);
    // Whole chunks are added, so out may end up well above max. At the end of the trace the result
    // is false although this call may have added samples; the caller has to use those too.
    while (out->size() < max) {
        if (!nextChunk(&m_chunk))
            return false;
        m_parser->parse(&m_chunk);
        if (!accept(m_chunk))
            return false;
        // With one part every index modulo 1 is 0, so parts[0] holds all samples in the trace's
        // order.
        out->insert(out->end(), m_chunk.parts[0].begin(), m_chunk.parts[0].end());
    }
    return true;
}

} // namespace vel::host
