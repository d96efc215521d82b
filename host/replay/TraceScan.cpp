/*
 * Runs one reading thread and a pool of workers over a fixed set of chunk slots. The calling
 * thread takes a free slot, has the reader fill it and numbers it; a worker parses it, and
 * takeInOrder() hands it to the reader and to the part queues once the chunks before it are
 * through. The last part to be fed puts the slot back in the free list, which lets the reading go
 * on. The queues, the counters and the stop flag share one mutex, while reading, parsing and
 * feeding run outside it.
 */
#include "replay/TraceScan.h"

#include "replay/TraceReader.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace vel::host {

// At least one thread, and between one and that many parts: 4 threads with 9 parts asked for give
// 4 parts, as a part beyond the threads would have nobody to feed it.
TraceScan::TraceScan(TraceReader* reader, int threads, int parts)
    : m_reader(reader)
    , m_threads(std::max(1, threads))
    , m_parts(std::clamp(parts, 1, std::max(1, threads)))
{
}

bool TraceScan::run(const Consumer& consume, const Progress& progress)
{
    using Chunk = TraceParser::Chunk;
    struct Slot
    {
        Chunk chunk;
        int pending = 0; // parts still to be fed
    };
    // Enough for every thread to parse one while others wait their turn.
    const std::size_t inFlight = std::size_t(2 * m_threads + 2);
    std::vector<std::unique_ptr<Slot>> pool;
    std::vector<Slot*> free;
    for (std::size_t i = 0; i < inFlight; ++i) {
        pool.push_back(std::make_unique<Slot>());
        free.push_back(pool.back().get());
    }

    std::mutex mutex;
    // The reading waits for a free chunk, the threads for work: each woken only for its own.
    std::condition_variable slotFreed;
    std::condition_variable workCame;
    std::deque<Slot*> toParse;
    std::map<qint64, Slot*> parsed; // waiting for the chunks before them
    std::vector<std::deque<Slot*>> toFeed(static_cast<std::size_t>(m_parts));
    qint64 read = 0;
    qint64 taken = 0;
    bool readAll = false;
    bool stop = false;

    // Under the lock: the parsed chunks that are next in the trace go to the reader and then to the parts.
    const auto takeInOrder = [&] {
        // Chunks can finish parsing out of order: if 3 is done before 2, it waits in the map, and
        // the call that brings 2 takes both.
        const qint64 before = taken;
        for (auto it = parsed.find(taken); it != parsed.end(); it = parsed.find(taken)) {
            Slot* slot = it->second;
            parsed.erase(it);
            ++taken;
            if (stop || !m_reader->accept(slot->chunk)) {
                stop = true;
                free.push_back(slot);
                slotFreed.notify_one();
                break;
            }
            // Set before the slot is queued, since each part's worker counts it down and the last
            // one frees the slot.
            slot->pending = m_parts;
            for (std::deque<Slot*>& part : toFeed)
                part.push_back(slot);
        }
        if (taken != before)
            workCame.notify_all();
    };

    const auto work = [&](int index) {
        const std::unique_ptr<TraceParser> parser = m_reader->parser(m_parts);
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            if (stop)
                return;
            // Feeding first: it frees the chunks the reading waits for.
            if (index < m_parts && !toFeed[std::size_t(index)].empty()) {
                Slot* slot = toFeed[std::size_t(index)].front();
                toFeed[std::size_t(index)].pop_front();
                lock.unlock();
                consume(index, slot->chunk.parts[std::size_t(index)]);
                lock.lock();
                if (--slot->pending == 0) {
                    free.push_back(slot);
                    slotFreed.notify_one();
                }
                continue;
            }
            if (!toParse.empty()) {
                Slot* slot = toParse.front();
                toParse.pop_front();
                lock.unlock();
                parser->parse(&slot->chunk);
                lock.lock();
                parsed.emplace(slot->chunk.sequence, slot);
                takeInOrder();
                continue;
            }
            // An empty queue alone is no reason to leave: a chunk still being parsed may yet feed
            // this part. With taken equal to read there is none.
            if (readAll && taken == read && (index >= m_parts || toFeed[std::size_t(index)].empty()))
                return;
            workCame.wait(lock);
        }
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < m_threads; ++i)
        threads.emplace_back(work, i);

    bool stopped = false;
    for (;;) {
        Slot* slot = nullptr;
        {
            std::unique_lock<std::mutex> lock(mutex);
            slotFreed.wait(lock, [&] { return !free.empty() || stop; });
            if (stop)
                break;
            slot = free.back();
            free.pop_back();
        }
        // Only this thread touches the device.
        const bool more = m_reader->nextChunk(&slot->chunk);
        // Copied before the slot is queued: from then on it belongs to the workers, who parse,
        // feed and free it.
        const qint64 done = slot->chunk.end;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (!more) {
                free.push_back(slot);
                readAll = true;
                workCame.notify_all();
                break;
            }
            slot->chunk.sequence = read++;
            toParse.push_back(slot);
            workCame.notify_one();
        }
        if (progress && !progress(done)) {
            std::lock_guard<std::mutex> lock(mutex);
            stop = stopped = true;
            workCame.notify_all();
            break;
        }
    }
    for (std::thread& t : threads)
        t.join();
    // A chunk the reader refused sets stop but not stopped, so that case rests on failed().
    return !stopped && !m_reader->failed();
}

} // namespace vel::host
