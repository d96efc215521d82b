/*
 * Finds the root object's "variables" array in one forward pass over the bytes, without building a
 * document. A cursor steps over strings, brackets and bare values, and the byte offsets of each
 * element are noted on the way. Once the array has closed, the elements are read into Variables
 * side by side. Values that are stepped over are only delimited, so success does not mean that the
 * text is valid JSON. After a false answer the output may be partly filled.
 */
#include "projectfile/VariablesScanner.h"

#include "projectfile/Parallel.h"
#include "projectfile/ProjectFileLimits.h"
#include "projectfile/VariableReader.h"

#include <array>

namespace vel::host {
namespace {

// The characters a scan stops at: in a text its end, an escape or a control
// character; in an object or array a text's start or a bracket.
constexpr std::array<bool, 256> charactersIn(bool text)
{
    std::array<bool, 256> stops{};
    for (int c = 0; c < 256; ++c)
        stops[std::size_t(c)] = text ? c == '"' || c == '\\' || c < 0x20
                                     : c == '"' || c == '{' || c == '[' || c == '}' || c == ']';
    return stops;
}
constexpr std::array<bool, 256> inString = charactersIn(true);
constexpr std::array<bool, 256> inValue = charactersIn(false);

class VariablesScanner
{
public:
    explicit VariablesScanner(const QByteArray& bytes)
        : m_text(bytes.constData())
        , m_end(bytes.constData() + bytes.size())
        , m_at(m_text)
    {
    }

    // Succeeds only when the key occurs exactly once at the root and nothing but space follows the
    // closing brace.
    bool scan(VariablesText* out)
    {
        bool found = false;
        skipSpace();
        if (!take('{'))
            return false;
        skipSpace();
        if (take('}'))
            return false; // no variables
        for (;;) {
            const char* key = m_at;
            if (!skipString())
                return false;
            // A view into the text, not a copy. The cursor is past the closing quote, so both
            // quotes come off the length: "ab" spans 4 bytes and gives 2.
            const QByteArray name = QByteArray::fromRawData(key + 1, int(m_at - key) - 2);
            skipSpace();
            if (!take(':'))
                return false;
            skipSpace();
            if (name.contains('\\'))
                return false; // an escaped key could be "variables" too
            if (name == variablesKey) {
                if (found || !elements(out))
                    return false; // the whole parse knows which of two wins
                found = true;
            } else if (!skipValue()) {
                return false;
            }
            skipSpace();
            if (take('}'))
                break;
            if (!take(','))
                return false;
            skipSpace();
        }
        skipSpace();
        return found && m_at == m_end;
    }

private:
    // Offsets count from the start of the text and each end is exclusive. In
    // {"a":1,"variables":[{},{}]} the array is 19 to 26 and its elements are 20 to 22 and 23 to
    // 25.
    bool elements(VariablesText* out)
    {
        out->begin = offset();
        if (!take('['))
            return false;
        skipSpace();
        if (!take(']')) {
            for (;;) {
                const int begin = offset();
                if (!skipValue())
                    return false;
                out->elements.emplace_back(begin, offset());
                skipSpace();
                if (take(']'))
                    break;
                if (!take(','))
                    return false;
                skipSpace();
            }
        }
        out->end = offset();
        // Where each element ends is known: they are read side by side.
        const std::size_t count = out->elements.size();
        // Both vectors get their full size before the parallel part, so that each index writes to
        // a slot of its own and nothing is reallocated meanwhile.
        out->variables.resize(count);
        out->read.resize(count);
        inParallel(count, count < parallelFrom ? count : readPart, [this, out](std::size_t first, std::size_t last) {
            for (std::size_t i = first; i < last; ++i) {
                const auto [begin, end] = out->elements[i];
                Variable& v = out->variables[i];
                // Without a stop pointer the object must fill the element exactly.
                out->read[i] = VariableReader::read(m_text + begin, m_text + end, &v, nullptr);
                if (!out->read[i])
                    v = Variable(); // for Qt's parser to fill
            }
        });
        return true;
    }

    bool skipString()
    {
        if (!take('"'))
            return false;
        for (;;) {
            // The cast keeps bytes above 127, as in UTF-8 texts, from becoming a negative index
            // where char is signed.
            while (m_at < m_end && !inString[static_cast<unsigned char>(*m_at)])
                ++m_at;
            if (m_at >= m_end || *m_at == '"')
                break;
            if (*m_at != '\\' || m_end - m_at < 2)
                return false; // a control character: refused, with its place, by the parse of the whole
            m_at += 2;
        }
        return take('"');
    }

    // Brackets of either kind are counted alike: a mismatch is the parser's to find.
    bool skipValue()
    {
        if (m_at >= m_end)
            return false;
        if (*m_at == '"')
            return skipString();
        // A number or a word such as true runs up to a space, a comma or a closing bracket. An
        // empty run is refused, as in {"a":,}.
        if (*m_at != '{' && *m_at != '[') {
            const char* begin = m_at;
            while (m_at < m_end && !isSpace(*m_at) && *m_at != ',' && *m_at != '}' && *m_at != ']')
                ++m_at;
            return m_at != begin;
        }
        int depth = 0;
        while (m_at < m_end) {
            while (m_at < m_end && !inValue[static_cast<unsigned char>(*m_at)])
                ++m_at;
            if (m_at >= m_end)
                break;
            const char c = *m_at;
            // Strings are stepped over whole, so brackets inside them do not count: [{"a":"]"}]
            // goes to depth 1, 2, 1 and 0.
            if (c == '"') {
                if (!skipString())
                    return false;
                continue;
            }
            ++m_at;
            if (c == '{' || c == '[')
                ++depth;
            else if ((c == '}' || c == ']') && --depth == 0)
                return true;
        }
        // The text ended with a bracket still open.
        return false;
    }

    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    void skipSpace()
    {
        while (m_at < m_end && isSpace(*m_at))
            ++m_at;
    }
    bool take(char c)
    {
        if (m_at >= m_end || *m_at != c)
            return false;
        ++m_at;
        return true;
    }
    int offset() const { return int(m_at - m_text); }

    // These point into the caller's bytes, which must outlive the scanner. The cursor stays
    // between the start and m_end, and m_end itself is not read.
    const char* m_text;
    const char* m_end;
    const char* m_at;
};

} // namespace

bool splitVariables(const QByteArray& bytes, VariablesText* out)
{
    return VariablesScanner(bytes).scan(out);
}

} // namespace vel::host
