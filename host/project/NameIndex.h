#pragma once

#include "project/Variable.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace vel::host {

// The variables of a project by name, in one block: a QHash's node for each
// of a million names is freed one by one afterwards and leaves the C heap in
// pieces, which made everything after it slower. Made on the machine's cores:
// a million names took half a second on one.
class NameIndex
{
public:
    explicit NameIndex(const std::vector<Variable>& variables);

    // The variable's place in the list, or -1.
    std::int64_t find(const QString& name) const;
    // Whether two variables have the same name (find then gives the first).
    bool hasNameTwice() const { return m_twice.load(std::memory_order_relaxed); }

private:
    void insert(std::size_t place);

    const std::vector<Variable>& m_variables;
    std::size_t m_mask = 0;
    std::unique_ptr<std::atomic<std::uint32_t>[]> m_table; // place + 1 of a variable, 0 where free
    std::atomic<bool> m_twice{false};
};

} // namespace vel::host
