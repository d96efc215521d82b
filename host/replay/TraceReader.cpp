#include "replay/TraceReader.h"

#include <QIODevice>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace vel::host {
namespace {

constexpr std::size_t chunkSize = 1 << 20;

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

bool equalsLower(std::string_view s, const char* word)
{
    const std::size_t n = std::strlen(word);
    if (s.size() != n)
        return false;
    for (std::size_t i = 0; i < n; ++i)
        if (char(s[i] | 0x20) != word[i])
            return false;
    return true;
}

QString textOf(std::string_view s)
{
    return QString::fromUtf8(s.data(), int(s.size()));
}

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
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return std::int64_t(era) * 146097 + doe - 719468;
}

bool plainNumber(std::string_view s, bool decimalComma, double* value)
{
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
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
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(*value);
}

} // namespace

TraceReader::TraceReader(QIODevice* device, const QStringList& names,
                         const std::vector<ReplayVariable::Values>& values)
    : m_device(device)
    , m_values(values)
    , m_buffer(chunkSize)
{
    m_index.reserve(std::size_t(names.size()) * 2);
    for (int i = 0; i < names.size(); ++i)
        m_index.emplace(names[i].toStdString(), i);
}

bool TraceReader::parseTime(std::string_view s, bool decimalComma, double* seconds)
{
    s = trimmed(s);
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
    if (s.size() < 19 || s[4] != '-')
        return plainNumber(s, decimalComma, seconds);
    if (!digits(s, 0, 4, &y) || s[4] != '-' || !digits(s, 5, 2, &mo) || s[7] != '-' || !digits(s, 8, 2, &d)
        || (s[10] != 'T' && s[10] != ' ') || !digits(s, 11, 2, &h) || s[13] != ':' || !digits(s, 14, 2, &mi)
        || s[16] != ':' || !digits(s, 17, 2, &se))
        return false;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || se > 60)
        return false;
    double fraction = 0.0;
    std::size_t at = 19;
    if (at < s.size() && (s[at] == '.' || s[at] == ',')) {
        double scale = 0.1;
        ++at;
        const std::size_t first = at;
        for (; at < s.size() && s[at] >= '0' && s[at] <= '9'; ++at, scale /= 10)
            fraction += (s[at] - '0') * scale;
        if (at == first)
            return false;
    }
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
            if (at < s.size() && s[at] == ':')
                ++at;
            if (at < s.size()) {
                if (!digits(s, at, 2, &om))
                    return false;
                at += 2;
            }
            offset = (oh * 3600 + om * 60) * (s[sign] == '-' ? -1 : 1);
        }
        if (at != s.size())
            return false;
    }
    *seconds = double(daysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + se - offset) + fraction;
    return true;
}

bool TraceReader::nextLine(std::string_view* line)
{
    for (;;) {
        const char* begin = m_buffer.data() + m_at;
        const void* nl = std::memchr(begin, '\n', m_end - m_at);
        if (nl || (m_eof && m_at < m_end)) {
            const char* end = nl ? static_cast<const char*>(nl) : m_buffer.data() + m_end;
            const std::size_t length = std::size_t(end - begin);
            m_at += length + (nl ? 1 : 0);
            m_consumed += qint64(length + (nl ? 1 : 0));
            ++m_line;
            *line = std::string_view(begin, length);
            if (!line->empty() && line->back() == '\r')
                line->remove_suffix(1);
            return true;
        }
        if (m_eof)
            return false;
        // Keep the part line, then fill the rest of the buffer.
        std::memmove(m_buffer.data(), begin, m_end - m_at);
        m_end -= m_at;
        m_at = 0;
        if (m_end == m_buffer.size())
            m_buffer.resize(m_buffer.size() * 2); // a line longer than the buffer
        const qint64 got = m_device->read(m_buffer.data() + m_end, qint64(m_buffer.size() - m_end));
        if (got <= 0)
            m_eof = true;
        else
            m_end += std::size_t(got);
    }
}

void TraceReader::split(std::string_view line)
{
    m_fields.clear();
    if (line.find('"') == std::string_view::npos) {
        std::size_t from = 0;
        for (;;) {
            const std::size_t at = line.find(m_separator, from);
            if (at == std::string_view::npos) {
                m_fields.push_back(trimmed(line.substr(from)));
                return;
            }
            m_fields.push_back(trimmed(line.substr(from, at - from)));
            from = at + 1;
        }
    }
    // Quoted fields are unquoted where they stand: the line is the reader's own buffer.
    char* p = const_cast<char*>(line.data());
    char* const end = p + line.size();
    while (true) {
        while (p < end && (*p == ' ' || *p == '\t'))
            ++p;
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
            while (p < end && *p != m_separator)
                ++p;
            m_fields.push_back(std::string_view(fieldStart, std::size_t(out - fieldStart)));
        } else {
            while (p < end && *p != m_separator)
                ++p;
            m_fields.push_back(trimmed(std::string_view(fieldStart, std::size_t(p - fieldStart))));
        }
        if (p >= end)
            return;
        ++p; // the separator
    }
}

bool TraceReader::fail(int column, const QString& text)
{
    m_error = tr("line %1, column %2: %3").arg(m_line).arg(column).arg(text);
    return false;
}

int TraceReader::indexOf(std::string_view name)
{
    m_key.assign(name.data(), name.size());
    const auto it = m_index.find(m_key);
    if (it != m_index.end())
        return it->second;
    if (m_unknownSeen.emplace(m_key, true).second)
        m_unknown << textOf(name);
    return -1;
}

bool TraceReader::start()
{
    std::string_view header;
    do {
        if (!nextLine(&header)) {
            m_error = tr("the trace is empty");
            return false;
        }
    } while (trimmed(header).empty());
    if (m_line == 1 && header.substr(0, 3) == "\xEF\xBB\xBF")
        header.remove_prefix(3);
    const std::size_t sep = header.find_first_of(",;");
    m_separator = sep != std::string_view::npos ? header[sep] : ',';
    m_decimalComma = m_separator == ';';
    split(header);
    const bool quality = m_fields.size() == 4 && equalsLower(m_fields[3], "quality");
    m_wide = !((m_fields.size() == 3 || quality) && equalsLower(m_fields[1], "variable")
               && equalsLower(m_fields[2], "value"));
    if (m_wide) {
        if (m_fields.size() < 2)
            return fail(2, tr("the header names no variable: it should be time,variable,value[,quality] or "
                              "time,<variable>,<variable>,..."));
        m_columns.clear();
        for (std::size_t i = 1; i < m_fields.size(); ++i)
            m_columns.push_back(indexOf(m_fields[i]));
    }
    return true;
}

bool TraceReader::readTime(double* time)
{
    const std::string_view text = m_fields[0];
    if (m_rows > 0 && text == m_lastTimeText) {
        *time = m_lastTime;
        return true;
    }
    if (!parseTime(text, m_decimalComma, time))
        return fail(1, tr("\"%1\" is not a time (ISO 8601 or seconds)").arg(textOf(text)));
    if (m_rows > 0 && *time < m_lastTime)
        return fail(1, tr("the time %1 is before the time of the record before").arg(textOf(text)));
    if (m_rows == 0)
        m_firstTime = *time;
    m_lastTime = *time;
    m_lastTimeText.assign(text.data(), text.size());
    return true;
}

bool TraceReader::parseNumber(std::string_view text, double* value) const
{
    return plainNumber(text, m_decimalComma, value);
}

bool TraceReader::parseQuality(std::string_view text, Quality* quality) const
{
    if (text.empty() || equalsLower(text, "good")) {
        *quality = Quality::Good;
        return true;
    }
    if (equalsLower(text, "bad")) {
        *quality = Quality::Bad;
        return true;
    }
    if (equalsLower(text, "uncertain")) {
        *quality = Quality::Uncertain;
        return true;
    }
    // An OPC quality code: its two highest bits say good (11), uncertain (01) or bad.
    int code = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), code);
    if (ec != std::errc() || end != text.data() + text.size() || code < 0 || code > 255)
        return false;
    const int status = code & 0xC0;
    *quality = status == 0xC0 ? Quality::Good : status == 0x40 ? Quality::Uncertain : Quality::Bad;
    return true;
}

bool TraceReader::readValue(std::size_t field, int variable, Sample* sample)
{
    const std::string_view text = m_fields[field];
    const int column = int(field) + 1;
    sample->value = 0.0;
    sample->hasValue = !text.empty();
    switch (m_values[std::size_t(variable)]) {
    case ReplayVariable::Values::None:
        sample->hasValue = false;
        return true;
    case ReplayVariable::Values::Number:
        if (text.empty() || parseNumber(text, &sample->value))
            return true;
        return fail(column, tr("\"%1\" is not a number").arg(textOf(text)));
    case ReplayVariable::Values::Boolean:
        if (text.empty())
            return true;
        if (equalsLower(text, "true")) {
            sample->value = 1.0;
            return true;
        }
        if (equalsLower(text, "false"))
            return true;
        if (parseNumber(text, &sample->value)) {
            sample->value = sample->value != 0.0 ? 1.0 : 0.0;
            return true;
        }
        return fail(column, tr("\"%1\" is not a truth value (true, false, 1 or 0)").arg(textOf(text)));
    case ReplayVariable::Values::Bits: {
        if (text.empty())
            return true;
        std::uint64_t bits = 0;
        const bool hex = text.size() > 2 && text[0] == '0' && (text[1] | 0x20) == 'x';
        const char* from = text.data() + (hex ? 2 : 0);
        const auto [end, ec] = std::from_chars(from, text.data() + text.size(), bits, hex ? 16 : 10);
        if (ec != std::errc() || end != text.data() + text.size() || bits > 0xFFFFFFFFu)
            return fail(column, tr("\"%1\" is not a bit array of 32 bits (decimal or 0x and hexadecimal)")
                                    .arg(textOf(text)));
        sample->value = double(bits);
        return true;
    }
    }
    return true;
}

bool TraceReader::read(std::vector<Sample>* out, std::size_t max)
{
    if (failed())
        return false;
    std::string_view line;
    while (out->size() < max) {
        if (!nextLine(&line))
            return false;
        if (trimmed(line).empty())
            continue;
        split(line);
        double time = 0.0;
        if (!readTime(&time))
            return false;
        ++m_rows;
        if (m_wide) {
            if (m_fields.size() > m_columns.size() + 1)
                return fail(int(m_columns.size()) + 2, tr("the record has more fields than the header"));
            for (std::size_t i = 1; i < m_fields.size(); ++i) {
                const int variable = m_columns[i - 1];
                if (variable < 0 || m_fields[i].empty())
                    continue; // an empty cell: the value holds
                Sample sample{time, 0.0, variable, Quality::Good, true};
                if (!readValue(i, variable, &sample))
                    return false;
                out->push_back(sample);
            }
            continue;
        }
        if (m_fields.size() < 3 || m_fields.size() > 4)
            return fail(int(std::min<std::size_t>(m_fields.size(), 4)) + 1,
                        tr("the record should have 3 or 4 fields: time, variable, value and quality"));
        const int variable = indexOf(m_fields[1]);
        if (variable < 0)
            continue;
        Sample sample{time, 0.0, variable, Quality::Good, true};
        if (m_fields.size() == 4 && !parseQuality(m_fields[3], &sample.quality))
            return fail(4, tr("\"%1\" is not a quality (good, uncertain, bad or a code of 0 to 255)")
                               .arg(textOf(m_fields[3])));
        if (m_fields[2].empty() && sample.quality != Quality::Bad
            && m_values[std::size_t(variable)] != ReplayVariable::Values::None)
            return fail(3, tr("the value is missing; only a bad sample may have none"));
        if (!readValue(2, variable, &sample))
            return false;
        out->push_back(sample);
    }
    return true;
}

} // namespace vel::host
