#pragma once

#include "project/Variable.h"

#include <QJsonArray>
#include <QUndoCommand>

#include <vector>

namespace vel::host {

class Document;

// A step of the undo stack: the variables it changed, as they were and as it
// left them, and nothing else, so that taking it back leaves later steps on
// other variables alone.
class VariablesStep : public QUndoCommand
{
public:
    // The step is done already when it is pushed; entries are what it added
    // to the change log.
    VariablesStep(Document* document, const QString& text, std::vector<Variable>&& before,
                  std::vector<Variable>&& after, const QJsonArray& entries = {});

    void undo() override;
    void redo() override;

private:
    Document* m_document;
    std::vector<Variable> m_before;
    std::vector<Variable> m_after;
    QJsonArray m_entries;
    bool m_done = true;
};

} // namespace vel::host
