#pragma once

#include <gtest/gtest.h>

#include <cstdint>

namespace vel::test {

// Fails any test that ends holding more or fewer task-heap blocks than it started with.
class TaskHeapLeakListener : public ::testing::EmptyTestEventListener
{
public:
    void OnTestStart(const ::testing::TestInfo&) override;
    void OnTestEnd(const ::testing::TestInfo& info) override;

private:
    std::int64_t m_blocksAtStart = 0;
};

} // namespace vel::test
