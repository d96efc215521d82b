#pragma once

#include <QAbstractSpinBox>

#include <cstdint>

namespace vel::variable::dialog::plugins {

// A spin box for a 32-bit mask as "0x" and up to eight hexadecimal digits,
// without arrows or stepping. The value lives in the text.
class HexSpinBox : public QAbstractSpinBox
{
    Q_OBJECT

public:
    using QAbstractSpinBox::QAbstractSpinBox;

    QValidator::State validate(QString& text, int& position) const override;
    void fixup(QString& text) const override;
    void stepBy(int steps) override;

    void setValue(std::uint32_t value);
    std::uint32_t value() const;

    // The text form: "0x" and eight lower-case digits.
    static QString textFromValue(std::uint32_t value);

protected:
    StepEnabled stepEnabled() const override;
    // Typing over a selection that takes in the prefix replaces the digits.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The text typing replacement gives over the selection, or an empty text
    // when the line edit's own handling is as good.
    QString typedOverPrefix(const QString& typed, int* position) const;
};

} // namespace vel::variable::dialog::plugins
