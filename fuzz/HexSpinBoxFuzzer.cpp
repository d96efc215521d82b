// The hex spin box's text validation and value reading, on any text.
#include "source/dialog/plugins/alarming/HexSpinBox.h"

#include <QApplication>
#include <QLineEdit>

#include <cstdlib>

using vel::variable::dialog::plugins::HexSpinBox;

namespace {

// Made once and reused, so each input starts from the text the last one left.
HexSpinBox* spin = nullptr;

bool allHexDigits(const QString& text)
{
    for (const QChar c : text)
        if (!c.isDigit() && !QStringLiteral("abcdefABCDEF").contains(c))
            return false;
    // Empty is refused, so a bare "0x" does not count as a number.
    return !text.isEmpty();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static, because widgets need the application for as long as they live; the platform is set
    // first because Qt reads it here.
    static QApplication app(*argc, *argv);
    spin = new HexSpinBox;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    const QString original = text;
    int position = int(size % 7);
    const QValidator::State state = spin->validate(text, position);
    if (text != original || position != int(size % 7))
        std::abort(); // validation never edits
    if (state == QValidator::Acceptable) {
        if (!text.startsWith(QLatin1String("0x")) || text.size() > 10 || !allHexDigits(text.mid(2)))
            std::abort();
    }
    // Set on the line edit itself, so text the validator refuses also reaches value().
    spin->findChild<QLineEdit*>()->setText(text);
    const std::uint32_t value = spin->value();
    if (state == QValidator::Acceptable && value != text.toUInt(nullptr, 16))
        std::abort();
    // Any value read must survive a round trip, shown as "0x" and eight digits: 255 takes ten
    // characters, not four.
    spin->setValue(value);
    QString shown = spin->text();
    int at = 0;
    if (shown.size() != 10 || spin->validate(shown, at) != QValidator::Acceptable || spin->value() != value)
        std::abort();
    return 0;
}
