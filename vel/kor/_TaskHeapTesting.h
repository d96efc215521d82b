#pragma once

#include <cstdint>

// Test hooks of the task heap: fail allocations on purpose and count the
// blocks still held, so tests can show that failures leave things as they were.
namespace vel::kor::testhooks {

constexpr std::uint32_t allFollowing = UINT32_MAX;

// Counting from the next allocation as 1, allocations first to first + count - 1
// fail. first 0 turns this off.
void failTaskAllocations(std::uint32_t first, std::uint32_t count = 1) noexcept;
// Blocks taken from the task heap and not yet freed.
std::int64_t liveTaskBlocks() noexcept;

} // namespace vel::kor::testhooks
