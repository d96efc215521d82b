#include "project/NameIndex.h"

#include "project/Parallel.h"

#include <QHash>

namespace vel::host {

NameIndex::NameIndex(const std::vector<Variable>& variables)
    : m_variables(variables)
{
    std::size_t size = 16;
    while (size < 2 * variables.size())
        size *= 2;
    m_mask = size - 1;
    m_table = std::make_unique<std::atomic<std::uint32_t>[]>(size); // all 0
    // The names are written before and only read here: the slots alone are shared.
    inParallel(variables.size(), 1 << 14, [this](std::size_t begin, std::size_t end) {
        for (std::size_t place = begin; place < end; ++place)
            insert(place);
    });
}

// Into the first free slot from the name's own, unless a variable of the same
// name holds one: of two the first keeps it, whichever thread came first.
void NameIndex::insert(std::size_t place)
{
    const QString& name = m_variables[place].name;
    const std::uint32_t mine = std::uint32_t(place + 1);
    for (std::size_t at = qHash(name) & m_mask;; at = (at + 1) & m_mask) {
        std::uint32_t held = m_table[at].load(std::memory_order_relaxed);
        for (;;) {
            if (held == 0) {
                if (m_table[at].compare_exchange_weak(held, mine, std::memory_order_relaxed))
                    return;
                continue; // taken meanwhile: held is who took it
            }
            if (m_variables[held - 1].name != name)
                break;
            m_twice.store(true, std::memory_order_relaxed);
            if (held < mine || m_table[at].compare_exchange_weak(held, mine, std::memory_order_relaxed))
                return;
        }
    }
}

std::int64_t NameIndex::find(const QString& name) const
{
    for (std::size_t at = qHash(name) & m_mask;; at = (at + 1) & m_mask) {
        const std::uint32_t held = m_table[at].load(std::memory_order_relaxed);
        if (held == 0)
            return -1;
        if (m_variables[held - 1].name == name)
            return std::int64_t(held) - 1;
    }
}

} // namespace vel::host
