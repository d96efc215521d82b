/*
 * Turns the bytes of a chunk of whole lines into samples, spread over the chunk's parts by
 * variable index. parse() walks the lines and hands those that are not blank to record(), which
 * splits the line, reads its time and then takes either a cell per column (wide form) or one named
 * variable (long form); readValue() converts the text by the variable's kind. The first fault is
 * written into the chunk, and false travels back up to parse(), which stops. Split fields are
 * views into the chunk's text, so they hold only while that text does. The follower guesses and
 * the unknown names seen last from one chunk to the next.
 */
#include "replay/TraceParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace vel::host {
namespace {

// Reads exactly count decimal digits at the position at. The bounds are checked here, so
// parseTime() may ask past the end of a short text; on false, value is untouched.
bool digits(std::string_view s, std::size_t at, std::size_t count, int* value)
{
    if (at + count > s.size())
        return false;
    int v = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
        v = v * 10 + (s[i] - '0');
    }
    *value = v;
    return true;
}

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
std::int64_t daysFromCivil(int y, int m, int d)
{
    // The year is counted from March, so that a leap day falls at its end: January and February
    // belong to the year before. 2024-03-01 gives era 5, yoe 24, doy 0 and doe 8766, thus 5 *
    // 146097 + 8766 - 719468 = 19783 days.
    y -= m <= 2;
    // Division truncates toward zero, so a negative year is shifted first to round down; January
    // of year 0 gets here as year -1 and belongs to era -1.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return std::int64_t(era) * 146097 + doe - 719468;
}

// Accepts a number only if it takes up the whole text. With decimalComma "1,5" is 1.5 and "1.5" is
// refused; without it the reverse holds. The value may have been written even when the result is
// false.
bool plainNumber(std::string_view s, bool decimalComma, double* value)
{
    // from_chars takes a minus sign but no plus sign.
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    // The limit of 64 is the size of copy below, which is filled without a further check.
    if (s.empty() || s.size() > 64)
        return false;
    char copy[64];
    if (decimalComma) {
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '.')
                return false; // the other form's decimal sign
            copy[i] = s[i] == ',' ? '.' : s[i];
        }
        s = std::string_view(copy, s.size());
    }
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), *value);
    // from_chars also reads "inf" and "nan"; isfinite keeps them out of the samples.
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(*value);
}

// An empty quality counts as good, so a record may end in a bare separator. A code must be decimal
// and fit a byte.
bool parseQuality(std::string_view text, TraceParser::Quality* quality)
{
    using Quality = TraceParser::Quality;
    if (text.empty() || TraceParser::equalsLower(text, "good")) {
        *quality = Quality::Good;
        return true;
    }
    if (TraceParser::equalsLower(text, "bad")) {
        *quality = Quality::Bad;
        return true;
    }
    if (TraceParser::equalsLower(text, "uncertain")) {
        *quality = Quality::Uncertain;
        return true;
    }
    // An OPC quality code: its two highest bits say good (11), uncertain (01) or bad.
    int code = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), code);
    if (ec != std::errc() || end != text.data() + text.size() || code < 0 || code > 255)
        return false;
    // The six lower bits are ignored: 216 is 0xD8, which masks to 0xC0 and is good. The pattern
    // 10, codes 128 to 191, ends up as bad.
    const int status = code & 0xC0;
    *quality = status == 0xC0 ? Quality::Good : status == 0x40 ? Quality::Uncertain : Quality::Bad;
    return true;
}

} // namespace

// m_next starts at -1, meaning no follower is known yet. parts is raised to at least 1 because
// variable indexes are taken modulo it.
TraceParser::TraceParser(const Index* index, const std::vector<std::string>* names,
                         const std::vector<ReplayVariable::Values>* values, const Format& format, int parts)
    : m_index(index)
    , m_names(names)
    , m_next(names->size(), -1)
    , m_values(values)
    , m_format(format)
    , m_parts(std::max(1, parts))
{
}

std::string_view TraceParser::trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// word must be in lower case letters: setting bit 0x20 lowers an ASCII capital, 'G' (0x47)
// becoming 'g' (0x67).
bool TraceParser::equalsLower(std::string_view s, const char* word)
{
    const std::size_t n = std::strlen(word);
    if (s.size() != n)
        return false;
    for (std::size_t i = 0; i < n; ++i)
        if (char(s[i] | 0x20) != word[i])
            return false;
    return true;
}

bool TraceParser::parseTime(std::string_view s, bool decimalComma, double* seconds)
{
    s = trimmed(s);
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
    // The length is tested first so that s[4] exists. Anything shorter than a full date and time,
    // or without a dash after four characters, is tried as plain seconds; "2024-03-01" alone
    // therefore fails as a number.
    if (s.size() < 19 || s[4] != '-')
        return plainNumber(s, decimalComma, seconds);
    if (!digits(s, 0, 4, &y) || s[4] != '-' || !digits(s, 5, 2, &mo) || s[7] != '-' || !digits(s, 8, 2, &d)
        || (s[10] != 'T' && s[10] != ' ') || !digits(s, 11, 2, &h) || s[13] != ':' || !digits(s, 14, 2, &mi)
        || s[16] != ':' || !digits(s, 17, 2, &se))
        return false;
    // Second 60 is let through for leap seconds and comes out as the first second of the next
    // minute.
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || se > 60)
        return false;
    double fraction = 0.0;
    std::size_t at = 19;
    if (at < s.size() && (s[at] == '.' || s[at] == ',')) {
        double scale = 0.1;
        ++at;
        const std::size_t first = at;
        // Each digit is worth a tenth of the one before: ".25" adds 2 * 0.1 and 5 * 0.01. A sign
        // without digits after it is refused below.
        for (; at < s.size() && s[at] >= '0' && s[at] <= '9'; ++at, scale /= 10)
            fraction += (s[at] - '0') * scale;
        if (at == first)
            return false;
    }
    // Stays 0 when the text names no zone, which makes such a time UTC.
    int offset = 0; // seconds east of UTC
    if (at < s.size()) {
        if (s[at] == 'Z' && at + 1 == s.size()) {
            ++at;
        } else if (s[at] == '+' || s[at] == '-') {
            int oh = 0, om = 0;
            const std::size_t sign = at;
            if (!digits(s, at + 1, 2, &oh))
                return false;
            at += 3;
            // The colon and the minutes are optional, so "+01:00", "+0100" and "+01" all give
            // 3600.
            if (at < s.size() && s[at] == ':')
                ++at;
            if (at < s.size()) {
                if (!digits(s, at, 2, &om))
                    return false;
                at += 2;
            }
            offset = (oh * 3600 + om * 60) * (s[sign] == '-' ? -1 : 1);
        }
        // Whatever is left after the fraction and the zone makes the whole text invalid.
        if (at != s.size())
            return false;
    }
    *seconds = double(daysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + se - offset) + fraction;
    return true;
}

// Yields at least one field even for an empty line, and an empty last field after a trailing
// separator; record() relies on the first when it reads m_fields[0]. Unquoting overwrites the
// line, so the same text must not be split twice.
void TraceParser::split(char* line, std::size_t length, char separator, std::vector<std::string_view>* fields)
{
    fields->clear();
    const std::string_view whole(line, length);
    // Without a quote nothing needs rewriting, and the fields are plain slices of the line.
    if (whole.find('"') == std::string_view::npos) {
        std::size_t from = 0;
        for (;;) {
            const std::size_t at = whole.find(separator, from);
            if (at == std::string_view::npos) {
                fields->push_back(trimmed(whole.substr(from)));
                return;
            }
            fields->push_back(trimmed(whole.substr(from, at - from)));
            from = at + 1;
        }
    }
    char* p = line;
    char* const end = p + length;
    while (true) {
        while (p < end && (*p == ' ' || *p == '\t'))
            ++p;
        // out writes the unquoted text over the field itself. It never overtakes p, since the
        // opening quote is skipped and a doubled quote shrinks to one: "a""b" becomes a"b.
        char* out = p;
        const char* fieldStart = p;
        if (p < end && *p == '"') {
            ++p;
            while (p < end) {
                if (*p == '"') {
                    if (p + 1 < end && p[1] == '"') {
                        *out++ = '"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                *out++ = *p++;
            }
            // Text between the closing quote and the separator is dropped.
            while (p < end && *p != separator)
                ++p;
            // Not trimmed, unlike an unquoted field: spaces inside quotes belong to the value.
            fields->push_back(std::string_view(fieldStart, std::size_t(out - fieldStart)));
        } else {
            while (p < end && *p != separator)
                ++p;
            fields->push_back(trimmed(std::string_view(fieldStart, std::size_t(p - fieldStart))));
        }
        if (p >= end)
            return;
        ++p; // the separator
    }
}

// Returns false so that callers can record a fault and leave in one statement. The text is copied,
// as the view points into a buffer that will be used again.
bool TraceParser::fault(Chunk* chunk, int line, int column, Fault fault, std::string_view text)
{
    chunk->fault = fault;
    chunk->faultLine = line;
    chunk->faultColumn = column;
    chunk->faultText.assign(text.data(), text.size());
    return false;
}

int TraceParser::indexOf(std::string_view name, Chunk* chunk)
{
    // Historians write the variables in the same order at every time: the one
    // that followed the last one before is a comparison away, no hashing.
    if (m_previous >= 0) {
        // With A, B, C repeating at every time, the first round stores A to B and B to C, the
        // second C to A; from then on each lookup is one comparison. A wrong guess costs only the
        // hash lookup below, which corrects it.
        const int guess = m_next[std::size_t(m_previous)];
        if (guess >= 0 && (*m_names)[std::size_t(guess)] == name)
            return m_previous = guess;
    }
    m_key.assign(name.data(), name.size());
    const auto it = m_index->find(m_key);
    if (it != m_index->end()) {
        if (m_previous >= 0)
            m_next[std::size_t(m_previous)] = it->second;
        return m_previous = it->second;
    }
    // An unknown name leaves m_previous alone, so the known variable after it is still learned as
    // the follower of the last known one.
    if (m_unknownSeen.insert(m_key).second)
        chunk->unknown.push_back(m_key);
    return -1;
}

void TraceParser::parse(Chunk* chunk)
{
    // Chunks are used again and again: clearing the parts keeps their memory. The first and last
    // times and the fault's place are not reset, so they mean something only when rows is above 0
    // or fault is set.
    chunk->parts.resize(std::size_t(m_parts));
    for (std::vector<Sample>& part : chunk->parts)
        part.clear();
    chunk->lines = 0;
    chunk->rows = 0;
    chunk->firstRowLine = 0;
    chunk->unknown.clear();
    chunk->fault = Fault::None;
    char* p = chunk->text.data();
    char* const end = p + chunk->text.size();
    int line = 0;
    while (p < end) {
        char* const nl = static_cast<char*>(std::memchr(p, '\n', std::size_t(end - p)));
        char* const lineEnd = nl ? nl : end;
        ++line;
        std::size_t length = std::size_t(lineEnd - p);
        // Lines may end in "\r\n"; the carriage return must not become part of the last field.
        if (length > 0 && p[length - 1] == '\r')
            --length;
        char* const begin = p;
        p = nl ? nl + 1 : end;
        // Blank lines are skipped but have been counted, which keeps the line numbers of faults
        // right.
        if (trimmed(std::string_view(begin, length)).empty())
            continue;
        if (!record(begin, length, line, chunk))
            break;
    }
    // Includes the line of a fault, if there was one.
    chunk->lines = line;
}

bool TraceParser::record(char* line, std::size_t length, int number, Chunk* chunk)
{
    split(line, length, m_format.separator, &m_fields);
    const std::string_view timeText = m_fields[0];
    // Right only for a repeated time text. On a chunk's first row it may be left from the chunk's
    // earlier use, which is why that row's time is parsed whatever m_lastTimeText says.
    double time = chunk->lastTime;
    // Historians write many samples per time: the same text is the same time.
    if (chunk->rows == 0 || timeText != m_lastTimeText) {
        if (!parseTime(timeText, m_format.decimalComma, &time))
            return fault(chunk, number, 1, Fault::NotATime, timeText);
        // Equal times are fine. Only rows of this chunk are compared here.
        if (chunk->rows > 0 && time < chunk->lastTime)
            return fault(chunk, number, 1, Fault::Backwards, timeText);
        if (chunk->rows == 0) {
            chunk->firstTime = time;
            chunk->firstRowLine = number;
            chunk->firstTimeText.assign(timeText.data(), timeText.size());
        }
        chunk->lastTime = time;
        m_lastTimeText.assign(timeText.data(), timeText.size());
    }
    // Counted before the variable is looked at, so a row with an unknown name still moves the
    // chunk's first and last time.
    ++chunk->rows;
    if (m_format.wide) {
        const std::vector<int>& columns = m_format.columns;
        // One field for the time plus one per column. With three columns a fifth field is the
        // first too many, and 3 + 2 names it. Fewer fields are accepted, and the missing cells
        // count as empty.
        if (m_fields.size() > columns.size() + 1)
            return fault(chunk, number, int(columns.size()) + 2, Fault::MoreFields);
        for (std::size_t i = 1; i < m_fields.size(); ++i) {
            const int variable = columns[i - 1];
            if (variable < 0 || m_fields[i].empty())
                continue; // an empty cell: the value holds
            Sample sample{time, 0.0, variable, Quality::Good, true};
            if (!readValue(i, variable, &sample, number, chunk))
                return false;
            // A variable's samples all go to the same part, so they stay in the trace's order
            // there.
            chunk->parts[std::size_t(variable % m_parts)].push_back(sample);
        }
        return true;
    }
    // The column named is the first one missing or the first one too many: 3 for two fields, 5 for
    // six.
    if (m_fields.size() < 3 || m_fields.size() > 4)
        return fault(chunk, number, int(std::min<std::size_t>(m_fields.size(), 4)) + 1, Fault::FieldCount);
    const int variable = indexOf(m_fields[1], chunk);
    // The value and quality of an unknown variable are not checked.
    if (variable < 0)
        return true;
    Sample sample{time, 0.0, variable, Quality::Good, true};
    if (m_fields.size() == 4 && !parseQuality(m_fields[3], &sample.quality))
        return fault(chunk, number, 4, Fault::NotAQuality, m_fields[3]);
    // Only a bad sample may lack its value, except for variables whose values are not read at all.
    if (m_fields[2].empty() && sample.quality != Quality::Bad
        && (*m_values)[std::size_t(variable)] != ReplayVariable::Values::None)
        return fault(chunk, number, 3, Fault::MissingValue);
    if (!readValue(2, variable, &sample, number, chunk))
        return false;
    chunk->parts[std::size_t(variable % m_parts)].push_back(sample);
    return true;
}

bool TraceParser::readValue(std::size_t field, int variable, Sample* sample, int line, Chunk* chunk)
{
    const std::string_view text = m_fields[field];
    const int column = int(field) + 1;
    sample->value = 0.0;
    sample->hasValue = !text.empty();
    switch ((*m_values)[std::size_t(variable)]) {
    case ReplayVariable::Values::None:
        // The text is neither read nor checked; the sample carries just its time and quality.
        sample->hasValue = false;
        return true;
    case ReplayVariable::Values::Number:
        if (text.empty() || plainNumber(text, m_format.decimalComma, &sample->value))
            return true;
        return fault(chunk, line, column, Fault::NotANumber, text);
    case ReplayVariable::Values::Boolean:
        if (text.empty())
            return true;
        if (equalsLower(text, "true")) {
            sample->value = 1.0;
            return true;
        }
        if (equalsLower(text, "false"))
            return true;
        if (plainNumber(text, m_format.decimalComma, &sample->value)) {
            // Any number other than 0 counts as true.
            sample->value = sample->value != 0.0 ? 1.0 : 0.0;
            return true;
        }
        return fault(chunk, line, column, Fault::NotATruthValue, text);
    case ReplayVariable::Values::Bits: {
        if (text.empty())
            return true;
        // Read in 64 bits so that 4294967296 is seen as too large by the check below.
        std::uint64_t bits = 0;
        // from_chars takes no "0x", so it is skipped: "0x1F" is read as 1F, or 31. A bare "0x" is
        // read as decimal and fails at the x.
        const bool hex = text.size() > 2 && text[0] == '0' && (text[1] | 0x20) == 'x';
        const char* from = text.data() + (hex ? 2 : 0);
        const auto [end, ec] = std::from_chars(from, text.data() + text.size(), bits, hex ? 16 : 10);
        if (ec != std::errc() || end != text.data() + text.size() || bits > 0xFFFFFFFFu)
            return fault(chunk, line, column, Fault::NotABitArray, text);
        // A double holds every 32-bit integer exactly.
        sample->value = double(bits);
        return true;
    }
    }
    return true;
}

} // namespace vel::host
