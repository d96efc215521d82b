#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace vel::test {

// The first column of a table of cases: the name gtest prints for the case
// and, with caseName, gives the test.
struct NamedCase
{
    const char* name;
};

// gtest prints a case through this, found by lookup in the case's base; a
// PrintTo would lose to gtest's own template for every derived case type.
inline std::ostream& operator<<(std::ostream& os, const NamedCase& c)
{
    return os << c.name;
}

// The name generator of INSTANTIATE_TEST_SUITE_P: the case's name.
inline constexpr auto caseName = [](const auto& info) { return std::string(info.param.name); };

} // namespace vel::test
