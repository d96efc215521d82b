#pragma once

namespace vel::host {

// While it lives, the C library's heaps grow in steps of 64 MiB instead of a
// page at a time. Where threads each build a large share of a project, every
// page a thread's heap grew by was a system call that holds the process's
// memory map, which the other threads' page faults then wait for: a fifth of
// the CPU time of reading a million variables. Only address space is taken
// ahead; a page costs memory once it is used. Nested and concurrent guards
// are counted: the last one gone sets glibc's default again. Elsewhere than
// with glibc it does nothing.
class LargeHeapSteps
{
public:
    LargeHeapSteps();
    ~LargeHeapSteps();
    LargeHeapSteps(const LargeHeapSteps&) = delete;
    LargeHeapSteps& operator=(const LargeHeapSteps&) = delete;
};

} // namespace vel::host
