// The support library's hot paths against what they replace.
#include "RatioReporter.h"

#include "vel/kor/KeyLess.h"
#include "vel/kor/SharedString.h"

#include <unicode/ucol.h>

#include <cstdlib>
#include <string>

using namespace vel::kor;

namespace {

constexpr int appendCount = 100000;

void appendChars_ours(benchmark::State& state)
{
    for (auto _ : state) {
        // A new string in each pass, so the growth from empty is part of the time measured.
        SharedString s;
        for (int i = 0; i < appendCount; ++i)
            s.append("x");
        // The result is not used otherwise, and without this the compiler could drop the work
        // being measured.
        benchmark::DoNotOptimize(s.begin);
    }
}
// main() names the pair by the part before the slash, so the two have to be changed together.
BENCHMARK(appendChars_ours)->Name("append_chars/ours");

void appendChars_std(benchmark::State& state)
{
    for (auto _ : state) {
        std::string s;
        for (int i = 0; i < appendCount; ++i)
            s.append("x");
        benchmark::DoNotOptimize(s.data());
    }
}
BENCHMARK(appendChars_std)->Name("append_chars/std");

const char* const suffixes[] = {":Enabled", ":Name", ":Priority", ":AckType", ":Area", ":Description", ":AllowLog"};

void buildKeys_ours(benchmark::State& state)
{
    // Built once outside the loop, so that only the concatenations are timed.
    const SharedString prefix("Alarming:HiHi");
    for (auto _ : state)
        for (const char* suffix : suffixes) {
            // One pass makes seven keys on both sides, so the times compare directly.
            const SharedString key = SharedString::concatenate(prefix, suffix);
            benchmark::DoNotOptimize(key.begin);
        }
}
BENCHMARK(buildKeys_ours)->Name("build_keys/ours");

void buildKeys_std(benchmark::State& state)
{
    const std::string prefix("Alarming:HiHi");
    for (auto _ : state)
        for (const char* suffix : suffixes) {
            const std::string key = prefix + suffix;
            benchmark::DoNotOptimize(key.data());
        }
}
BENCHMARK(buildKeys_std)->Name("build_keys/std");

// Two 20-byte keys that share a prefix, as the page's key set holds them.
const char keyA[] = "Alarming:HiHi:Limit";
// The keys first differ at their 16th character, "i" against "o", after the common
// "Alarming:HiHi:L".
const char keyB[] = "Alarming:HiHi:Lower";

void keyLess_ours(benchmark::State& state)
{
    const SharedString a(keyA), b(keyB);
    for (auto _ : state)
        benchmark::DoNotOptimize(keyLess(a, b));
}
BENCHMARK(keyLess_ours)->Name("key_less/ours");

void keyLess_icu(benchmark::State& state)
{
    // The same collator the platform layer opens: user locale, case ignored.
    UErrorCode status = U_ZERO_ERROR;
    const char* locale = std::getenv("LC_ALL");
    UCollator* collator = ucol_open(locale && *locale ? locale : "", &status);
    ucol_setStrength(collator, UCOL_SECONDARY);
    // 19 is the length without the closing zero; it has to follow the key texts if they change.
    for (auto _ : state)
        benchmark::DoNotOptimize(ucol_strcollUTF8(collator, keyA, 19, keyB, 19, &status));
    // Opening and closing the collator lie outside the loop, so their cost is not in the result.
    ucol_close(collator);
}
BENCHMARK(keyLess_icu)->Name("key_less/icu");

} // namespace

int main(int argc, char** argv)
{
    return vel::bench::runWithRatios(argc, argv,
                                     {{"append_chars", "std", 1.25}, {"build_keys", "std", 1.25}, {"key_less", "icu", 1.5}});
}
