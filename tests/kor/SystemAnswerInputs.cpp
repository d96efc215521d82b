#include "tests/kor/SystemAnswerInputs.h"

namespace vel::test {
namespace {

constexpr std::uint32_t utf8 = 65001;
constexpr std::uint32_t usAscii = 20127;
constexpr std::uint32_t shiftJis = 932;

bool isShiftJisLead(unsigned byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

std::string bytesOf(std::initializer_list<unsigned> values)
{
    std::string bytes;
    for (const unsigned value : values)
        bytes += char(value);
    return bytes;
}

// One or two bytes of each class UTF-8 decoding tells apart: ASCII, the
// continuation ranges that bound the second byte after E0, ED, F0 and F4,
// leads that are never valid, and each kind of lead.
const unsigned utf8Classes[] = {0x41, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1, 0xC2,
                                0xDF, 0xE0, 0xE1, 0xED, 0xEF, 0xF0, 0xF1, 0xF4, 0xF5, 0xFF};
const unsigned utf8Continuations[] = {0x41, 0x80, 0x8F, 0x90, 0xBF, 0xC2};

const char* const texts[] = {
    "Alarming:HiHi:Limit",
    "Tank 1 \xc3\x9c" "berdruck",              // German with U-umlaut
    "\xe3\x82\xbf\xe3\x83\xb3\xe3\x82\xaf\xef\xbc\x91", // katakana tank, full-width 1
    "\xf0\x9f\x94\x94 Alarm",                  // bell emoji, four bytes
    "\xe2\x82\xac 100",                        // euro sign
};

const char* const shiftJisTexts[] = {
    "Alarming:HiHi:Limit",
    "\x83\x5e\x83\x93\x83\x4e\x82\x50",        // katakana tank, full-width 1
    "\xb1\xd7\xb0\xd1",                        // half-width katakana alarm
    "\x41\x81",                                // lead byte at the end
    "\x81\x81\x40",                            // a lead byte as trail byte
    "\x81\x0a\x41",                            // a line break after a lead byte
};

} // namespace

std::vector<ConversionInput> conversionInputs()
{
    std::vector<ConversionInput> inputs;
    for (const std::uint32_t codePage : {utf8, usAscii, shiftJis})
        for (unsigned byte = 0; byte <= 0xFF; ++byte)
            inputs.push_back({codePage, bytesOf({byte})});

    for (unsigned lead = 0; lead <= 0xFF; ++lead)
        if (isShiftJisLead(lead))
            for (unsigned trail = 0; trail <= 0xFF; ++trail)
                inputs.push_back({shiftJis, bytesOf({lead, trail})});
    for (const char* text : shiftJisTexts)
        inputs.push_back({shiftJis, text});
    inputs.push_back({shiftJis, bytesOf({0x81, 0x00, 0x41})});

    for (const unsigned first : utf8Classes)
        for (const unsigned second : utf8Classes) {
            inputs.push_back({utf8, bytesOf({first, second})});
            for (const unsigned third : utf8Classes)
                inputs.push_back({utf8, bytesOf({first, second, third})});
        }
    for (const unsigned lead : {0xF0u, 0xF1u, 0xF4u})
        for (const unsigned second : utf8Continuations)
            for (const unsigned third : utf8Continuations)
                for (const unsigned fourth : utf8Continuations)
                    inputs.push_back({utf8, bytesOf({lead, second, third, fourth})});
    for (const char* text : texts)
        inputs.push_back({utf8, text});

    inputs.push_back({usAscii, "Alarming:HiHi:Limit"});
    inputs.push_back({usAscii, "\xc3\xa4" "Z\xff"});
    return inputs;
}

std::vector<std::string> comparisonWords()
{
    return {
        // keys
        "Alarming:HiHi:Limit", "alarming:hihi:limit", "ALARMING:HIHI:LIMIT", "Alarming:HiHi:Lower",
        "Alarming:Hi:Limit", "Alarming:ROC", "alarming:roc", "Alarming:Status", "Alarming:", "Alarming:HiHi",
        // full-width, circled, superscript, half-width and kana forms of the same words
        "HiHi", "hihi", "\xef\xbc\xa8\xef\xbd\x89\xef\xbc\xa8\xef\xbd\x89", "Alarming:\xef\xbc\xa8\xef\xbd\x89\xef\xbc\xa8\xef\xbd\x89",
        "\xe3\x82\xbf\xe3\x83\xb3\xe3\x82\xaf" "1", "\xe3\x82\xbf\xe3\x83\xb3\xe3\x82\xaf\xef\xbc\x91",
        "\xe3\x81\x82\xe3\x82\x89\xe3\x83\xbc\xe3\x82\x80", "\xe3\x82\xa2\xe3\x83\xa9\xe3\x83\xbc\xe3\x83\xa0",
        "\xef\xbd\xb1\xef\xbe\x97\xef\xbd\xb0\xef\xbe\x91", "1", "\xe2\x91\xa0", "x2", "x\xc2\xb2",
        "\xef\xbd\x81", "\xef\xbc\xa1", "a", "A", "\xe2\x85\xa0", "\xe2\x85\xb0", "I", "i",
        // Japanese: voiced and plain kana, small kana, full-width Latin, kanji
        "\xe3\x82\xac\xe3\x82\xb9", "\xe3\x81\x8c\xe3\x81\x99", "\xef\xbd\xb6\xef\xbe\x9e\xef\xbd\xbd",
        "\xe3\x82\xab\xe3\x82\xb9", "\xe3\x82\xac", "\xe3\x82\xab\xe3\x82\x99",
        "\xe3\x82\xbf\xe3\x83\xb3\xe3\x82\xaf", "\xef\xbe\x80\xef\xbe\x9d\xef\xbd\xb8" "1", "\xe3\x82\xa1",
        "\xe3\x82\xa2", "\xef\xbc\xa1\xef\xbc\xa2\xef\xbc\xa3", "\xef\xbd\x81\xef\xbd\x82\xef\xbd\x83", "abc", "ABC",
        "\xe6\xb0\xb4\xe4\xbd\x8d", "\xe6\xb0\xb4\xe4\xbd\x8d\xef\xbc\xa8\xef\xbc\xa9", "\xe6\xb0\xb4\xe4\xbd\x8dhi",
        // letters beyond ASCII in both cases, accents
        "\xc3\x9c" "berdruck", "\xc3\xbc" "berdruck", "Uberdruck", "\xc3\x84rger", "\xc3\xa4rger", "Arger",
        "r\xc3\xa9sum\xc3\xa9", "R\xc3\x89SUM\xc3\x89", "resume", "\xce\xa3\xce\xb9\xce\xb3\xce\xbc\xce\xb1",
        "\xcf\x83\xce\xb9\xce\xb3\xce\xbc\xce\xb1", "\xd0\x94\xd0\xb0\xd0\xb2\xd0\xbb\xd0\xb5\xd0\xbd\xd0\xb8\xd0\xb5",
        "\xd0\xb4\xd0\xb0\xd0\xb2\xd0\xbb\xd0\xb5\xd0\xbd\xd0\xb8\xd0\xb5", "Stra\xc3\x9f" "e", "STRASSE",
        "\xe2\x84\xaa", "k", "\xc7\x85", "\xc7\x86", "\xc7\x84",
        // letters whose case folding is more than case, ligatures, ignorable characters
        "\xc2\xb5", "\xce\xbc", "\xce\x9c", "\xc5\xbf", "s", "S", "\xcf\x83", "\xcf\x82", "\xce\xa3",
        "\xc4\xb0", "\xc4\xb1", "\xc3\x86", "ae", "\xc5\x92", "oe", "\xef\xac\x80", "ff", "a\x01" "b",
        "a\xe2\x80\x8b" "b", "a\xc2\xad" "b",
        // punctuation and order
        "co-op", "coop", "CO-OP", "a b", "ab", "a_b", "zebra", "Zulu", "10", "9", "",
    };
}

} // namespace vel::test
