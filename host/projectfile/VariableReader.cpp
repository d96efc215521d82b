/*
 * Reads one variable's JSON object from raw bytes straight into a Variable, in a single forward
 * pass. A Scanner holds the cursor and turns tokens into texts, keys and scalar values;
 * readProperties uses it for the nested object and VariableReader::read for the fields around it.
 * The code takes only input whose meaning is plain: a false answer covers malformed text as well
 * as repeated keys, noncharacters or large whole numbers, which are left to the full parser.
 * Fields are stored as they are met, so after a false answer the Variable may be partly filled.
 */
#include "projectfile/VariableReader.h"

#include "project/DataTypes.h"

#include <QJsonValue>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <vector>

namespace vel::host {
namespace {

// The length of the UTF-8 sequence at at when it is well-formed (no overlong
// form, no surrogate, nothing past U+10FFFF) and no noncharacter, else 0.
int utf8Length(const char* at, const char* end)
{
    // Unsigned, since a plain char may be signed and bytes from 0x80 up would then compare as
    // negative.
    const auto* c = reinterpret_cast<const unsigned char*>(at);
    int length = 0;
    unsigned lowest = 0x80; // of the second byte
    unsigned highest = 0xBF;
    if (c[0] >= 0xC2 && c[0] <= 0xDF) {
        length = 2;
    } else if (c[0] >= 0xE0 && c[0] <= 0xEF) {
        length = 3;
        // After E0 a second byte under A0 would be an overlong form of a code below 0x800; after
        // ED one over 9F would be a surrogate (ED A0 80 is U+D800).
        lowest = c[0] == 0xE0 ? 0xA0 : 0x80;
        highest = c[0] == 0xED ? 0x9F : 0xBF;
    } else if (c[0] >= 0xF0 && c[0] <= 0xF4) {
        length = 4;
        lowest = c[0] == 0xF0 ? 0x90 : 0x80;
        highest = c[0] == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The length is compared first, so a sequence cut off by the end is refused before its second
    // byte is read.
    if (end - at < length || c[1] < lowest || c[1] > highest)
        return 0;
    // The mask keeps the lead byte's own bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. E2 82 AC
    // gives 2, then 0x82, then 0x20AC.
    char32_t code = c[0] & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if (i > 1 && (c[i] < 0x80 || c[i] > 0xBF))
            return 0;
        code = (code << 6) | (c[i] & 0x3F);
    }
    // The second test catches the last two codes of every plane, such as U+FFFE and U+1FFFF.
    const bool nonCharacter = (code >= 0xFDD0 && code <= 0xFDEF) || (code & 0xFFFE) == 0xFFFE;
    return nonCharacter ? 0 : length;
}

// A cursor over bytes it does not own and that need no terminating zero: reads are checked against
// m_end. A failed call may leave the cursor midway, so the caller gives up then; only take() can
// be followed by another try.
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

    const char* position() const { return m_at; }

    // On a mismatch only space is consumed, so a caller can try ',' and then '}' at the same
    // place.
    bool take(char c)
    {
        skipSpace();
        if (m_at == m_end || *m_at != c)
            return false;
        ++m_at;
        return true;
    }

    // The '\0' given at the end sends value() on to number(), which refuses it.
    char next()
    {
        skipSpace();
        return m_at == m_end ? '\0' : *m_at;
    }

    // A text of printable characters in well-formed UTF-8, with JSON's escapes.
    bool string(QString* out)
    {
        // Pure ASCII reads the same as Latin-1, which spares the UTF-8 decoding.
        if (!scanString())
            return false;
        *out = m_ascii ? QString::fromLatin1(m_text.data(), int(m_text.size()))
                       : QString::fromUtf8(m_text.data(), int(m_text.size()));
        return true;
    }

    // The same for a key, as the one text all maps share for it.
    bool key(QString* out)
    {
        if (!scanString())
            return false;
        *out = m_ascii ? PropertyMap::sharedKey(QLatin1String(m_text.data(), int(m_text.size())))
                       : PropertyMap::sharedKey(QString::fromUtf8(m_text.data(), int(m_text.size())));
        return true;
    }

    // A scalar: text, number, true, false or null. Objects and arrays are declined.
    bool value(PropertyMap::Value* out)
    {
        // next() has skipped the space already; word() and number() rely on that, as they skip
        // none themselves.
        switch (next()) {
        case '"': {
            QString text;
            if (!string(&text))
                return false;
            *out = text;
            return true;
        }
        case 't':
            return word("true") && (*out = true, true);
        case 'f':
            return word("false") && (*out = false, true);
        case 'n':
            return word("null") && (*out = PropertyMap::valueOf(QJsonValue(QJsonValue::Null)), true);
        // An opening brace or bracket lands here too and fails, being neither a minus nor a digit.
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
        m_ascii = true;
        for (;;) {
            const char* run = m_at;
            // Without the casts a signed char of 0x80 or more would count as below 0x20 and pass
            // for a control character.
            while (m_at != m_end && *m_at != '"' && *m_at != '\\' && static_cast<unsigned char>(*m_at) >= 0x20
                   && static_cast<unsigned char>(*m_at) < 0x80)
                ++m_at;
            m_text.append(run, std::size_t(m_at - run));
            if (m_at == m_end)
                return false;
            if (*m_at == '"')
                break;
            if (static_cast<unsigned char>(*m_at) >= 0x80) {
                const int length = utf8Length(m_at, m_end);
                if (length == 0)
                    return false; // the parser's to refuse, or to read as it does
                m_text.append(m_at, std::size_t(length));
                m_at += length;
                m_ascii = false;
                continue;
            }
            // The step past the backslash comes before the test for the end, so a text that stops
            // right after it is refused and not read beyond.
            if (*m_at++ != '\\' || m_at == m_end)
                return false; // a control character
            switch (*m_at++) {
            case '"': m_text += '"'; break;
            case '\\': m_text += '\\'; break;
            case '/': m_text += '/'; break;
            case 'b': m_text += '\b'; break;
            case 'f': m_text += '\f'; break;
            case 'n': m_text += '\n'; break;
            case 'r': m_text += '\r'; break;
            case 't': m_text += '\t'; break;
            case 'u':
                if (!unicodeEscape())
                    return false;
                break;
            default: return false;
            }
        }
        ++m_at;
        return true;
    }

    // \uXXXX, after the u: a character of the BMP or, as a pair of such
    // escapes, one past it, into m_text as UTF-8. Control characters, lone
    // surrogates and noncharacters are the parser's to read.
    bool unicodeEscape()
    {
        char32_t code = 0;
        if (!hex4(&code))
            return false;
        if (code >= 0xD800 && code <= 0xDBFF) {
            char32_t low = 0;
            if (m_end - m_at < 2 || m_at[0] != '\\' || m_at[1] != 'u')
                return false;
            m_at += 2;
            if (!hex4(&low) || low < 0xDC00 || low > 0xDFFF)
                return false;
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200, which is
            // U+1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        } else if (code >= 0xDC00 && code <= 0xDFFF) {
            return false;
        }
        if (code < 0x20 || (code >= 0xFDD0 && code <= 0xFDEF) || (code & 0xFFFE) == 0xFFFE)
            return false;
        if (code < 0x80) {
            m_text += char(code);
            return true;
        }
        // The lead byte takes the highest bits and the last byte, shared by the three lengths, the
        // lowest six: U+00E9 becomes C3 A9.
        char bytes[4];
        int length = 0;
        if (code < 0x800) {
            bytes[length++] = char(0xC0 | (code >> 6));
        } else if (code < 0x10000) {
            bytes[length++] = char(0xE0 | (code >> 12));
            bytes[length++] = char(0x80 | ((code >> 6) & 0x3F));
        } else {
            bytes[length++] = char(0xF0 | (code >> 18));
            bytes[length++] = char(0x80 | ((code >> 12) & 0x3F));
            bytes[length++] = char(0x80 | ((code >> 6) & 0x3F));
        }
        bytes[length++] = char(0x80 | (code & 0x3F));
        m_text.append(bytes, std::size_t(length));
        m_ascii = false;
        return true;
    }

    bool hex4(char32_t* out)
    {
        // Checked once for all four digits, so the loop needs no test for the end.
        if (m_end - m_at < 4)
            return false;
        char32_t code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = *m_at++;
            const int digit = c >= '0' && c <= '9' ? c - '0'
                : c >= 'a' && c <= 'f'             ? c - 'a' + 10
                : c >= 'A' && c <= 'F'             ? c - 'A' + 10
                                                   : -1;
            if (digit < 0)
                return false;
            code = code * 16 + char32_t(digit);
        }
        *out = code;
        return true;
    }

    void skipSpace()
    {
        while (m_at != m_end && (*m_at == ' ' || *m_at == '\n' || *m_at == '\r' || *m_at == '\t'))
            ++m_at;
    }

    // Matches the letters only, not what follows: of "trueish" the rest stays unread, and the
    // caller's next take() of a comma or brace fails on it.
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
        // The form is checked by hand first because from_chars is laxer than JSON, taking "1." for
        // instance. m_at moves only once the form is right.
        const char* begin = m_at;
        const char* p = m_at;
        if (p != m_end && *p == '-')
            ++p;
        if (p == m_end || !isDigit(*p))
            return false;
        // A leading zero stands alone: "012" is read as 0, and the "12" left over makes the
        // caller's next take() fail.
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
            // A whole number too long for 64 bits makes from_chars report an error and is then
            // read as a double below.
            std::int64_t n = 0;
            const auto [end, error] = std::from_chars(begin, p, n);
            if (error == std::errc() && end == p) {
                // The bound is 2^53 and is itself declined: 2^53 + 1 rounds to it in the
                // conversion and could not be told apart.
                if (double(n) >= 9007199254740992.0 || double(n) <= -9007199254740992.0)
                    return false; // past what a double holds exactly: Qt's parser decides
                *out = double(n);
                return true;
            }
        }
        // A number out of a double's range, such as 1e400, is declined here.
        double d = 0;
        const auto [end, error] = std::from_chars(begin, p, d);
        if (error != std::errc() || end != p)
            return false;
        *out = d;
        return true;
    }

    const char* m_at;
    const char* m_end;
    std::string m_text;
    bool m_ascii = true; // what m_text holds
};

// Sets *out only when the whole object was read and its keys are distinct.
bool readProperties(Scanner& in, PropertyMap* out)
{
    if (!in.take('{'))
        return false;
    std::vector<PropertyMap::Property> properties;
    // The empty object is handled apart, so in the loop a key must follow each comma: {"a":1,}
    // fails in key().
    if (!in.take('}')) {
        do {
            PropertyMap::Property p;
            if (!in.key(&p.key) || !in.take(':') || !in.value(&p.value))
                return false;
            properties.push_back(std::move(p));
        } while (in.take(','));
        if (!in.take('}'))
            return false;
    }
    // fromSorted needs this order, and it also brings equal keys side by side: b, a, b becomes a,
    // b, b, so comparing neighbours finds the repeat.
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

// Without stop, nothing but space may follow the object. With stop, what follows is the caller's,
// and *stop points just past the closing brace. *out should come in fresh: a key already in its
// extra counts as a repeat.
bool VariableReader::read(const char* begin, const char* end, Variable* out, const char** stop)
{
    Scanner in(begin, end);
    if (!in.take('{'))
        return false;
    // A field there twice is declined: which one counts is the parser's to say.
    bool hasName = false;
    bool hasType = false;
    // Unlike name and type, this one is not required at the end: without the field, out->alarming
    // stays as it came in.
    bool hasAlarming = false;
    bool hasProperties = false;
    if (!in.take('}')) {
        do {
            QString key;
            if (!in.key(&key) || !in.take(':'))
                return false;
            // Handled before value(), which declines objects. The continue goes to the loop's
            // condition, so the comma is still taken.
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
                // The type is checked before toString(), which would otherwise turn a number into
                // a name.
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
                // Unknown fields are kept as JSON, though only scalars get this far; an object or
                // array has already failed in value().
                if (out->extra.contains(key))
                    return false;
                out->extra.insert(key, PropertyMap::jsonOf(value));
            }
        } while (in.take(','));
        if (!in.take('}'))
            return false;
    }
    // Set before the last checks, so a false answer below can still come with *stop filled in.
    if (stop)
        *stop = in.position();
    return (stop || in.atEnd()) && hasName && !out->name.isEmpty() && hasType && findDataType(out->type);
}

} // namespace vel::host
