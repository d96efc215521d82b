/*
 * Explains a refused character at the line edit it was typed into. When the line edit rejects
 * input, the hint asks the validator which character was at fault, and shows the text as a
 * tooltip.
 */
#include "source/dialog/plugins/alarming/_NarrowTextHint.h"

#include "source/dialog/plugins/alarming/_NarrowText.h"
#include "source/dialog/plugins/alarming/_NarrowTextValidator.h"

#include <QLineEdit>
#include <QToolTip>

namespace vel::variable::dialog::plugins {

NarrowTextHint::NarrowTextHint(QLineEdit* editor, const NarrowTextValidator* validator)
    : QObject(editor)
    , m_editor(editor)
    , m_validator(validator)
{
    // The line edit validates before it signals, so lastRefused() already describes this input
    // when refused() runs.
    connect(editor, &QLineEdit::inputRejected, this, &NarrowTextHint::refused);
}

void NarrowTextHint::attach(QLineEdit* editor, const NarrowTextValidator* validator)
{
    new NarrowTextHint(editor, validator);
}

QString NarrowTextHint::textFor(const QString& character)
{
    return tr("%1 cannot be stored: %2 has no such character").arg(character, narrowCodePageName());
}

void NarrowTextHint::refused()
{
    const QString character = m_validator->lastRefused();
    if (character.isEmpty())
        return; // refused for another reason (a length), not for a character
    const QString text = textFor(character);
    m_editor->setToolTip(text);
    // The point is the editor's lower left corner, so the tip does not start over the text.
    QToolTip::showText(m_editor->mapToGlobal(QPoint(0, m_editor->height())), text, m_editor);
}

} // namespace vel::variable::dialog::plugins
