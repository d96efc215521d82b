#pragma once

#include <gtest/gtest.h>

namespace vel::test {

// A fixture run once per case of a table: name it with an alias,
// `using LevelOrder = CaseFixture<LevelCase, Validation>;`.
template <class Case, class Fixture = ::testing::Test>
class CaseFixture : public Fixture, public ::testing::WithParamInterface<Case>
{
};

} // namespace vel::test
