/*
 * Tests the whole input first, and searches for the character to blame only when that fails.
 */
#include "source/dialog/plugins/alarming/_NarrowTextValidator.h"

#include "source/dialog/plugins/alarming/_NarrowText.h"

namespace vel::variable::dialog::plugins {

NarrowTextValidator::NarrowTextValidator(QObject* parent)
    : QValidator(parent)
{
}

QValidator::State NarrowTextValidator::validate(QString& input, int&) const
{
    m_refused.clear();
    if (canNarrow(input))
        return Acceptable;
    for (int i = 0; i < input.size(); ++i) {
        // A surrogate pair is tested as one character, as half of it could not be converted alone.
        const int length = input.at(i).isHighSurrogate() && i + 1 < input.size() ? 2 : 1;
        const QString character = input.mid(i, length);
        if (!canNarrow(character)) {
            m_refused = character;
            break;
        }
        i += length - 1;
    }
    // Invalid, not Intermediate, makes the line edit reject the change.
    return Invalid;
}

} // namespace vel::variable::dialog::plugins
