#include "project/NameIndex.h"

#include <QHash>

namespace vel::host {

NameIndex::NameIndex(const std::vector<Variable>& variables)
    : m_variables(variables)
{
    std::size_t size = 16;
    while (size < 2 * variables.size())
        size *= 2;
    m_table.assign(size, 0);
    for (std::size_t i = 0; i < variables.size(); ++i) {
        const QString& name = variables[i].name;
        for (std::size_t at = qHash(name) & (size - 1);; at = (at + 1) & (size - 1)) {
            if (m_table[at] == 0) {
                m_table[at] = std::uint32_t(i + 1);
                break;
            }
            if (variables[m_table[at] - 1].name == name) {
                m_twice = true;
                break;
            }
        }
    }
}

std::int64_t NameIndex::find(const QString& name) const
{
    const std::size_t mask = m_table.size() - 1;
    for (std::size_t at = qHash(name) & mask; m_table[at] != 0; at = (at + 1) & mask)
        if (m_variables[m_table[at] - 1].name == name)
            return std::int64_t(m_table[at]) - 1;
    return -1;
}

} // namespace vel::host
