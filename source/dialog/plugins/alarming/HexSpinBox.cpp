/*
 * Edits a 32-bit mask as text and parses it on demand, so there is no second copy of the number to
 * keep in step. validate decides which texts may stand. keyPressEvent steps in only where plain
 * typing would break the prefix, and takes the replacement text from typedOverPrefix.
 */
#include "source/dialog/plugins/alarming/HexSpinBox.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace vel::variable::dialog::plugins {
namespace {

const QLatin1String prefix("0x");
constexpr int prefixLength = 2;

bool isHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

} // namespace

QValidator::State HexSpinBox::validate(QString& text, int&) const
{
    // The prefix and eight digits make 10 characters.
    if (text.size() < 2 || text.size() > 10)
        return QValidator::Invalid;
    if (!text.startsWith(QLatin1String("0x")))
        return QValidator::Invalid;
    // A bare prefix may stand while the user is typing; fixup later turns it into "0x00000000".
    if (text.size() == 2)
        return QValidator::Intermediate;
    // Only digits after the prefix: toUInt alone would let signs and spaces through.
    for (int i = 2; i < text.size(); ++i)
        if (!isHexDigit(text.at(i)))
            return QValidator::Invalid;
    bool ok = false;
    text.toUInt(&ok, 16);
    return ok ? QValidator::Acceptable : QValidator::Invalid;
}

void HexSpinBox::fixup(QString& text) const
{
    if (text == QLatin1String("0x"))
        text = textFromValue(0);
}

void HexSpinBox::stepBy(int)
{
}

QAbstractSpinBox::StepEnabled HexSpinBox::stepEnabled() const
{
    return StepNone;
}

void HexSpinBox::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    // Shortcuts such as Ctrl+C also carry text or a key and must reach the base handler.
    const bool typing = !typed.isEmpty() && typed.at(0).isPrint()
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    int position = 0;
    const QString text = typing ? typedOverPrefix(typed, &position) : QString();
    if (text.isEmpty()) {
        QAbstractSpinBox::keyPressEvent(event);
        return;
    }
    lineEdit()->setText(text);
    lineEdit()->setCursorPosition(position);
    event->accept();
}

// With all of "0x000000ff" selected, typing 5 would leave "5", which is invalid. The start is
// moved from 0 to 2, so the result is "0x5" with the cursor at 3.
QString HexSpinBox::typedOverPrefix(const QString& typed, int* position) const
{
    const QLineEdit* edit = lineEdit();
    const QString text = edit->text();
    const int from = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const int to = edit->hasSelectedText() ? from + int(edit->selectedText().size()) : from;
    QString plain = text.left(from) + typed + text.mid(to);
    int plainPosition = from + int(typed.size());
    if (validate(plain, plainPosition) != QValidator::Invalid || !text.startsWith(prefix))
        return QString();
    // The prefix stays; what was selected of the digits is replaced.
    const int digitsFrom = qMax(from, prefixLength);
    const int digitsTo = qMax(to, prefixLength);
    const QString before = text.mid(prefixLength, digitsFrom - prefixLength);
    QString result;
    // Typing 0 over the whole text first gives "0x0"; the x that follows then gives "0x" with the
    // cursor at 2, ready for digits.
    if (before == QLatin1String("0") && typed == QLatin1String("x") && digitsTo == text.size()) {
        // "0x" typed over the selection: its "0" went in as a digit.
        result = prefix + text.mid(digitsTo);
        *position = prefixLength;
    } else {
        result = prefix + before + typed + text.mid(digitsTo);
        *position = digitsFrom + int(typed.size());
    }
    // validate takes its arguments by reference, so it gets a copy of the position.
    int ignored = *position;
    return validate(result, ignored) == QValidator::Invalid ? QString() : result;
}

QString HexSpinBox::textFromValue(std::uint32_t value)
{
    return QStringLiteral("0x%1").arg(value, 8, 16, QLatin1Char('0'));
}

void HexSpinBox::setValue(std::uint32_t value)
{
    lineEdit()->setText(textFromValue(value));
}

std::uint32_t HexSpinBox::value() const
{
    const QString text = lineEdit()->text();
    if (text.size() == 2)
        return 0;
    // Base 16 lets toUInt accept the "0x" itself.
    bool ok = false;
    const uint value = text.toUInt(&ok, 16);
    return ok ? value : 0;
}

} // namespace vel::variable::dialog::plugins
