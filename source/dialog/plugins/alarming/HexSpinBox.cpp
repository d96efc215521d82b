#include "source/dialog/plugins/alarming/HexSpinBox.h"

#include <QLineEdit>

namespace vel::variable::dialog::plugins {
namespace {

bool isHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

} // namespace

QValidator::State HexSpinBox::validate(QString& text, int&) const
{
    if (text.size() < 2 || text.size() > 10)
        return QValidator::Invalid;
    if (!text.startsWith(QLatin1String("0x")))
        return QValidator::Invalid;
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
    bool ok = false;
    const uint value = text.toUInt(&ok, 16);
    return ok ? value : 0;
}

} // namespace vel::variable::dialog::plugins
