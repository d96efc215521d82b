#pragma once

#include <cstddef>
#include <functional>

namespace vel::host {

// Does work(begin, end) over [0, count) in contiguous parts of at least
// smallest each, side by side on the machine's cores (this thread doing the
// first part), and returns when every part is done. Work must not touch what
// another part does. An exception of a part is thrown here after every part
// has stopped (the first part's first, by order).
// The cores this process may run on: fewer than the machine has where the
// user or a container narrowed them (taskset, a cgroup's cpuset, a job
// object), which the machine's count ignores; threads past them only take turns.
std::size_t usableCores();

void inParallel(std::size_t count, std::size_t smallest, const std::function<void(std::size_t, std::size_t)>& work);

} // namespace vel::host
