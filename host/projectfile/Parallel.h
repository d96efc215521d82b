#pragma once

#include <cstddef>
#include <functional>

namespace vel::host {

// Does work(begin, end) over [0, count) in contiguous parts of at least
// smallest each, side by side on the machine's cores (this thread doing the
// first part), and returns when every part is done. Work must not touch what
// another part does. An exception of a part is thrown here after every part
// has stopped (the first part's first, by order).
void inParallel(std::size_t count, std::size_t smallest, const std::function<void(std::size_t, std::size_t)>& work);

} // namespace vel::host
