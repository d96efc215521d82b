#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vel::test {

// What the system's MultiByteToWideChar answered for some bytes.
struct ConversionAnswer
{
    std::uint32_t codePage = 0;
    std::string bytes;
    std::u16string text;
};

// What its case-insensitive CompareString answered in a locale ("en-US") for
// two UTF-8 texts: -1, 0 or 1.
struct ComparisonAnswer
{
    std::string locale;
    std::string a;
    std::string b;
    int sign = 0;
};

// The stored answers of the system functions, one per line:
//   mb CODEPAGE BYTES UNITS      (hex bytes; hex UTF-16 units, four digits each)
//   cmp LOCALE A B SIGN          (hex UTF-8 bytes)
// An empty hex field is "-"; lines starting with '#' are comments.
class SystemAnswers
{
public:
    std::vector<ConversionAnswer> conversions;
    std::vector<ComparisonAnswer> comparisons;

    std::string toText() const;
    // Throws std::runtime_error naming the line that does not parse.
    static SystemAnswers fromText(const std::string& text);
    static SystemAnswers load(const char* path);

    // The fields as the file writes them.
    static std::string hexOfBytes(const std::string& bytes);
    static std::string hexOfUnits(const std::u16string& text);
};

} // namespace vel::test
