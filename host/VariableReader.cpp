#include "host/VariableReader.h"

#include "host/DataTypes.h"

#include <QJsonValue>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <vector>

namespace vel::host {
namespace {

// A cursor over bytes it does not own, which must outlive it. After a failed read the cursor is
// not moved back, so callers give up on the whole object.
class Scanner
{
public:
    Scanner(const char* begin, const char* end)
        : m_at(begin)
        , m_end(end)
    {
    }

    bool atEnd()
    {
        skipSpace();
        return m_at == m_end;
    }

    // Does not skip space, so it is the place just after the last token taken.
    const char* position() const { return m_at; }

    // On a mismatch only white space is consumed, so the caller can go on to try another
    // character.
    bool take(char c)
    {
        skipSpace();
        if (m_at == m_end || *m_at != c)
            return false;
        ++m_at;
        return true;
    }

    char next()
    {
        skipSpace();
        // The end looks like a NUL byte here; value() passes both on to number(), which declines
        // them.
        return m_at == m_end ? '\0' : *m_at;
    }

    // A text of printable ASCII with the short escapes; \u and anything past
    // ASCII are declined.
    bool string(QString* out)
    {
        if (!scanString())
            return false;
        *out = QString::fromLatin1(m_text.data(), int(m_text.size()));
        return true;
    }

    // The same for a key, as the one text all maps share for it.
    bool key(QString* out)
    {
        if (!scanString())
            return false;
        *out = PropertyMap::sharedKey(QLatin1String(m_text.data(), int(m_text.size())));
        return true;
    }

    // A scalar: text, number, true, false or null. Objects and arrays are declined.
    bool value(PropertyMap::Value* out)
    {
        switch (next()) {
        case '"': {
            QString text;
            if (!string(&text))
                return false;
            *out = text;
            return true;
        }
        case 't':
            // The assignment runs only if the word matched, and the trailing true makes the whole
            // expression a success even where the stored value is false.
            return word("true") && (*out = true, true);
        case 'f':
            return word("false") && (*out = false, true);
        case 'n':
            return word("null") && (*out = PropertyMap::valueOf(QJsonValue(QJsonValue::Null)), true);
        default:
            return number(out);
        }
    }

private:
    // A text's characters into m_text, plain runs at once.
    bool scanString()
    {
        if (!take('"'))
            return false;
        m_text.clear();
        for (;;) {
            const char* run = m_at;
            // Stops at a quote, a backslash, a control character or a byte past ASCII. The text
            // a\nb is thus gathered as the run "a", a line feed from the escape, and the run "b".
            while (m_at != m_end && *m_at != '"' && *m_at != '\\' && static_cast<unsigned char>(*m_at) >= 0x20
                   && static_cast<unsigned char>(*m_at) < 0x80)
                ++m_at;
            m_text.append(run, std::size_t(m_at - run));
            if (m_at == m_end)
                return false;
            if (*m_at == '"')
                break;
            if (*m_at++ != '\\' || m_at == m_end)
                return false; // a control character or one past ASCII
            switch (*m_at++) {
            case '"': m_text += '"'; break;
            case '\\': m_text += '\\'; break;
            case '/': m_text += '/'; break;
            case 'b': m_text += '\b'; break;
            case 'f': m_text += '\f'; break;
            case 'n': m_text += '\n'; break;
            case 'r': m_text += '\r'; break;
            case 't': m_text += '\t'; break;
            default: return false;
            }
        }
        ++m_at;
        return true;
    }

    void skipSpace()
    {
        while (m_at != m_end && (*m_at == ' ' || *m_at == '\n' || *m_at == '\r' || *m_at == '\t'))
            ++m_at;
    }

    // What follows the word is not checked: in "truex" the x is left for the caller, which finds
    // neither a comma nor a closing brace and declines.
    bool word(const char* w)
    {
        for (; *w; ++w, ++m_at)
            if (m_at == m_end || *m_at != *w)
                return false;
        return true;
    }

    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    // JSON's form of a number; whole ones are read as 64-bit integers first, as
    // Qt's parser does (so "-0" is 0).
    bool number(PropertyMap::Value* out)
    {
        const char* begin = m_at;
        const char* p = m_at;
        if (p != m_end && *p == '-')
            ++p;
        if (p == m_end || !isDigit(*p))
            return false;
        // JSON allows no leading zeros, so "012" ends after the 0 and the caller then trips over
        // the 1.
        if (*p == '0')
            ++p;
        else
            while (p != m_end && isDigit(*p))
                ++p;
        bool whole = true;
        if (p != m_end && *p == '.') {
            whole = false;
            ++p;
            if (p == m_end || !isDigit(*p))
                return false;
            while (p != m_end && isDigit(*p))
                ++p;
        }
        if (p != m_end && (*p == 'e' || *p == 'E')) {
            whole = false;
            ++p;
            if (p != m_end && (*p == '+' || *p == '-'))
                ++p;
            if (p == m_end || !isDigit(*p))
                return false;
            while (p != m_end && isDigit(*p))
                ++p;
        }
        m_at = p;
        if (whole) {
            std::int64_t n = 0;
            // An integer too large for 64 bits, such as 12345678901234567890, fails here and is
            // read as a double below.
            const auto [end, error] = std::from_chars(begin, p, n);
            if (error == std::errc() && end == p) {
                // The bounds themselves are declined too, since 9007199254740993 rounds to
                // 9007199254740992 on conversion and could not be told from it.
                if (double(n) >= 9007199254740992.0 || double(n) <= -9007199254740992.0)
                    return false; // past what a double holds exactly: Qt's parser decides
                *out = double(n);
                return true;
            }
        }
        double d = 0;
        const auto [end, error] = std::from_chars(begin, p, d);
        // A number outside the range of a double, such as 1e999, is declined here.
        if (error != std::errc() || end != p)
            return false;
        *out = d;
        return true;
    }

    const char* m_at;
    const char* m_end;
    // Scratch space for the latest text; each scanString() overwrites it, so string() and key()
    // copy or look up the result at once.
    std::string m_text;
};

bool readProperties(Scanner& in, PropertyMap* out)
{
    if (!in.take('{'))
        return false;
    std::vector<PropertyMap::Property> properties;
    if (!in.take('}')) {
        // A comma must be followed by another key, so a trailing comma as in {"a":1,} is declined.
        do {
            PropertyMap::Property p;
            if (!in.key(&p.key) || !in.take(':') || !in.value(&p.value))
                return false;
            properties.push_back(std::move(p));
        } while (in.take(','));
        if (!in.take('}'))
            return false;
    }
    // The order serves two needs: it brings equal keys side by side for adjacent_find, and
    // fromSorted() requires it.
    std::sort(properties.begin(), properties.end(),
              [](const PropertyMap::Property& a, const PropertyMap::Property& b) { return a.key < b.key; });
    const auto twice = std::adjacent_find(properties.begin(), properties.end(),
                                          [](const auto& a, const auto& b) { return a.key == b.key; });
    if (twice != properties.end())
        return false; // which one counts is the parser's to say
    *out = PropertyMap::fromSorted(std::move(properties));
    return true;
}

} // namespace

// Expects a fresh out: extra is not cleared, so a key already in it would count as a duplicate. On
// false, out may be partly filled and should be discarded.
bool VariableReader::read(const char* begin, const char* end, Variable* out, const char** stop)
{
    Scanner in(begin, end);
    if (!in.take('{'))
        return false;
    // A field there twice is declined: which one counts is the parser's to say.
    bool hasName = false;
    bool hasType = false;
    bool hasAlarming = false;
    bool hasProperties = false;
    if (!in.take('}')) {
        do {
            QString key;
            if (!in.key(&key) || !in.take(':'))
                return false;
            // Handled before value(), which declines objects. The continue goes to the loop's
            // condition, so the comma after the object is still taken.
            if (key == QLatin1String("properties")) {
                if (hasProperties || !readProperties(in, &out->properties))
                    return false;
                hasProperties = true;
                continue;
            }
            PropertyMap::Value value;
            if (!in.value(&value))
                return false;
            if (key == QLatin1String("name")) {
                if (hasName || value.userType() != QMetaType::QString)
                    return false;
                hasName = true;
                out->name = value.toString();
            } else if (key == QLatin1String("type")) {
                if (hasType || value.userType() != QMetaType::QString)
                    return false;
                hasType = true;
                out->type = value.toString();
            } else if (key == QLatin1String("alarming")) {
                if (hasAlarming || value.userType() != QMetaType::Bool)
                    return false;
                hasAlarming = true;
                out->alarming = value.toBool();
            } else {
                if (out->extra.contains(key))
                    return false;
                // Fields without a member of their own are kept as JSON, null included.
                out->extra.insert(key, PropertyMap::jsonOf(value));
            }
        } while (in.take(','));
        if (!in.take('}'))
            return false;
    }
    if (stop)
        *stop = in.position();
    // With stop, other text may follow the object and the caller resumes from *stop; without it,
    // only white space may follow. Either way the name must be present and not empty, and
    // findDataType() must know the type, while alarming and properties may be absent.
    return (stop || in.atEnd()) && hasName && !out->name.isEmpty() && hasType && findDataType(out->type);
}

} // namespace vel::host
