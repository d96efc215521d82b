#pragma once

#include <cstddef>

namespace vel::host {

// The member of a project's root that holds its variables.
constexpr char variablesKey[] = "variables";
// A project of fewer variables is written on one thread: the other
// threads' own memory (some 5 MB) would be much beside what it takes, the
// time they save little.
constexpr std::size_t parallelFrom = 32768;
// Variables written into one text, and such texts written at a time: the
// texts of a round are small beside the project (some 2 MB).
constexpr std::size_t writePart = 512;
constexpr std::size_t writeRound = 8;

} // namespace vel::host
