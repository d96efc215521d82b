#pragma once

#include "replay/TraceParser.h"

#include <QtGlobal>

#include <functional>
#include <vector>

namespace vel::host {

class TraceReader;

// Reads a trace on many threads: one thread reads chunks of whole lines, every
// thread parses them, and the samples go, in the trace's order, to the part of
// their variable (its index modulo the parts). A part is fed by one thread, so
// what it feeds needs no lock. Few chunks are in flight at once: memory does
// not grow with the trace.
class TraceScan
{
public:
    // Given the samples of one chunk of one part; the chunks of a part come in
    // the trace's order, one at a time.
    using Consumer = std::function<void(int part, const std::vector<TraceParser::Sample>& samples)>;
    // Given the bytes read so far; answers false to stop.
    using Progress = std::function<bool(qint64 done)>;

    // parts is at most threads; thread i feeds part i.
    TraceScan(TraceReader* reader, int threads, int parts);

    // Reads the rest of the trace after reader->start(); false on a fault
    // (reader->error() says where, as a reading of its own would) or when
    // progress answered false.
    bool run(const Consumer& consume, const Progress& progress = Progress());

private:
    TraceReader* m_reader;
    int m_threads;
    int m_parts;
};

} // namespace vel::host
