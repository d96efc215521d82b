#include "document/VariablesStep.h"

#include "document/Document.h"

namespace vel::host {

VariablesStep::VariablesStep(Document* document, const QString& text, std::vector<Variable>&& before,
                             std::vector<Variable>&& after, const QJsonArray& entries)
    : QUndoCommand(text)
    , m_document(document)
    , m_before(std::move(before))
    , m_after(std::move(after))
    , m_entries(entries)
{
}

// A step the variables have left behind cannot come back: the stack drops it.
void VariablesStep::undo()
{
    if (m_document->replace(text(), m_before, m_after, m_entries, {}) == Document::Replaced::Refused)
        setObsolete(true);
    else
        m_done = false;
}

void VariablesStep::redo()
{
    if (m_done)
        return; // the push of a step that was done already
    if (m_document->replace(text(), m_after, m_before, {}, m_entries) == Document::Replaced::Refused)
        setObsolete(true);
    else
        m_done = true;
}

} // namespace vel::host
