#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vel::test {

struct ConversionInput
{
    std::uint32_t codePage;
    std::string bytes;
};

// The bytes whose conversion the system is asked about: every byte alone in
// each code page, every cp932 lead byte with every trail byte, broken UTF-8
// sequences built from one byte of each class, and names and keys as users
// write them.
std::vector<ConversionInput> conversionInputs();

// The locales the texts are compared in: English, and Japanese, whose order
// weighs kana type and width otherwise.
constexpr const char* comparisonLocales[] = {"en-US", "ja-JP"};

// Texts compared with each other, every pair once: keys, names, and texts that
// differ in case, width, kana type, accents or compatibility forms.
std::vector<std::string> comparisonWords();

} // namespace vel::test
