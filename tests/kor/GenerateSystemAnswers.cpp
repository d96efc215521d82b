// Writes the system's answers for the inputs of SystemAnswerInputs to a file in
// the format SystemAnswers reads. Built for Windows only: run under Wine, its
// output is what the Linux layer is checked against.
#include "tests/kor/SystemAnswerInputs.h"
#include "tests/kor/SystemAnswers.h"
#include "tests/kor/SystemCalls.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace vel::test;

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
        return 2;
    }
    SystemAnswers answers;
    int faults = 0;
    for (const ConversionInput& input : conversionInputs()) {
        bool lengthAgrees = false;
        answers.conversions.push_back({input.codePage, input.bytes, systemConvert(input.codePage, input.bytes, &lengthAgrees)});
        faults += !lengthAgrees;
    }
    const std::vector<std::string> words = comparisonWords();
    for (const char* locale : comparisonLocales)
        for (std::size_t i = 0; i < words.size(); ++i)
            for (std::size_t j = i + 1; j < words.size(); ++j) {
                const int sign = systemCompare(locale, words[i], words[j]);
                answers.comparisons.push_back({locale, words[i], words[j], sign});
                faults += sign == 2;
            }
    if (faults) {
        std::fprintf(stderr, "%d calls failed or gave a length the conversion did not\n", faults);
        return 1;
    }
    std::FILE* file = std::fopen(argv[1], "wb"); // binary: lines end in \n alone
    const std::string text = answers.toText();
    if (!file || std::fwrite(text.data(), 1, text.size(), file) != text.size() || std::fclose(file) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
