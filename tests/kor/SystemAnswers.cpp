/*
 * Writes the stored answers as lines of text and reads them back. Texts become fixed-width hex
 * fields, so a line can be split at blanks whatever characters they hold. Reading goes through
 * parseHex for both bytes and UTF-16 units, and the first bad line ends it with an exception, so a
 * caller gets either all the answers or none. Writer and reader must change together, since each
 * relies on the same digits, field order and mark for empty text.
 */
#include "tests/kor/SystemAnswers.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace vel::test {
namespace {

// Without a visible mark an empty field would vanish when operator>> splits the line, and the
// fields after it would move up by one.
constexpr char emptyField[] = "-";

// Reads groups of `width` hex digits; false on anything else.
bool parseHex(const std::string& field, std::size_t width, std::vector<unsigned>* values)
{
    values->clear();
    if (field == emptyField)
        return true;
    if (field.empty() || field.size() % width)
        return false;
    for (std::size_t i = 0; i < field.size(); i += width) {
        unsigned value = 0;
        for (std::size_t k = i; k < i + width; ++k) {
            const char c = field[k];
            // Lowercase digits are refused, so "30fb" fails where "30FB" passes; the writer
            // produces uppercase only.
            const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (digit < 0)
                return false;
            // With width 4, "30FB" builds up as 3, 48, 783, 12539, which is 0x30FB.
            value = value * 16 + unsigned(digit);
        }
        values->push_back(value);
    }
    return true;
}

bool parseBytes(const std::string& field, std::string* bytes)
{
    std::vector<unsigned> values;
    if (!parseHex(field, 2, &values))
        return false;
    bytes->assign(values.begin(), values.end());
    return true;
}

bool parseUnits(const std::string& field, std::u16string* text)
{
    std::vector<unsigned> values;
    if (!parseHex(field, 4, &values))
        return false;
    text->assign(values.begin(), values.end());
    return true;
}

} // namespace

std::string SystemAnswers::hexOfBytes(const std::string& bytes)
{
    if (bytes.empty())
        return emptyField;
    std::string hex;
    char digits[3];
    for (const char byte : bytes) {
        // The step through unsigned char prevents sign extension. Where char is signed, byte 0x81
        // would otherwise print as FFFFFF81 and be cut to "FF" by the three-character buffer.
        std::snprintf(digits, sizeof digits, "%02X", unsigned(static_cast<unsigned char>(byte)));
        hex += digits;
    }
    return hex;
}

std::string SystemAnswers::hexOfUnits(const std::u16string& text)
{
    if (text.empty())
        return emptyField;
    std::string hex;
    char digits[5];
    for (const char16_t unit : text) {
        std::snprintf(digits, sizeof digits, "%04X", unsigned(unit));
        hex += digits;
    }
    return hex;
}

std::string SystemAnswers::toText() const
{
    std::ostringstream out;
    out << "# MultiByteToWideChar (no flags) and CompareStringEx (NORM_IGNORECASE)\n"
           "# as the Windows build answered them; tests/kor/GenerateSystemAnswers.cpp writes this file.\n";
    for (const ConversionAnswer& c : conversions)
        out << "mb " << c.codePage << ' ' << hexOfBytes(c.bytes) << ' ' << hexOfUnits(c.text) << '\n';
    for (const ComparisonAnswer& c : comparisons)
        out << "cmp " << c.locale << ' ' << hexOfBytes(c.a) << ' ' << hexOfBytes(c.b) << ' ' << c.sign << '\n';
    return out.str();
}

SystemAnswers SystemAnswers::fromText(const std::string& text)
{
    SystemAnswers answers;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string kind, first, second, third, fourth, rest;
        fields >> kind >> first >> second >> third;
        if (kind == "cmp")
            fields >> fourth;
        // The order matters: fail() first tells whether a field was missing, and only then is a
        // surplus word tried, because on a good line that attempt must itself fail.
        bool ok = !fields.fail() && !(fields >> rest);
        if (ok && kind == "mb") {
            ConversionAnswer c;
            // The digit and length checks come before std::stoul, which would throw its own
            // exception on "x". Five digits allow at most 99999, which fits the code page field.
            ok = !first.empty() && first.size() <= 5 &&
                 first.find_first_not_of("0123456789") == std::string::npos && parseBytes(second, &c.bytes) &&
                 parseUnits(third, &c.text);
            if (ok)
                c.codePage = std::uint32_t(std::stoul(first));
            // An answer that failed to parse is added too, but the throw below discards the whole
            // result.
            answers.conversions.push_back(c);
        } else if (ok && kind == "cmp") {
            ComparisonAnswer c;
            c.locale = first;
            // Any unknown word also becomes 0 here, so the check below accepts 0 only when the
            // field is literally "0"; "2" is refused.
            c.sign = fourth == "-1" ? -1 : fourth == "1" ? 1 : 0;
            ok = parseBytes(second, &c.a) && parseBytes(third, &c.b) && (c.sign != 0 || fourth == "0");
            answers.comparisons.push_back(c);
        } else {
            ok = false;
        }
        if (!ok)
            throw std::runtime_error("line " + std::to_string(number) + " does not parse: " + line);
    }
    return answers;
}

SystemAnswers SystemAnswers::load(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error(std::string("cannot read ") + path);
    std::ostringstream text;
    text << file.rdbuf();
    return fromText(text.str());
}

} // namespace vel::test
