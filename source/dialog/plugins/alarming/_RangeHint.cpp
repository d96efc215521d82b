#include "source/dialog/plugins/alarming/_RangeHint.h"

#include "source/dialog/plugins/alarming/HexSpinBox.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolTip>

#include <cmath>

namespace vel::variable::dialog::plugins {
namespace {

// Bounds beyond what anyone types (a float's 3.4e38) are no bounds to tell of.
constexpr double largestTold = 1e15;

bool isTypable(double bound)
{
    return std::isfinite(bound) && std::fabs(bound) < largestTold;
}

} // namespace

RangeHint::RangeHint(QAbstractSpinBox* editor)
    : QObject(editor)
    , m_editor(editor)
{
    if (auto* edit = editor->findChild<QLineEdit*>())
        connect(edit, &QLineEdit::inputRejected, this, &RangeHint::showAtEditor);
}

void RangeHint::attach(QAbstractSpinBox* editor)
{
    editor->setToolTip(textFor(editor));
    new RangeHint(editor);
}

QString RangeHint::textFor(const QAbstractSpinBox* editor)
{
    // Without group separators, as the spin boxes show their values.
    QLocale locale = editor->locale();
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    if (auto* spin = qobject_cast<const QSpinBox*>(editor))
        return tr("%1 to %2%3").arg(locale.toString(spin->minimum()), locale.toString(spin->maximum()), spin->suffix());
    if (auto* spin = qobject_cast<const QDoubleSpinBox*>(editor)) {
        if (isTypable(spin->minimum()) && isTypable(spin->maximum()))
            return tr("%1 to %2%3")
                .arg(locale.toString(spin->minimum(), 'g', QLocale::FloatingPointShortest),
                     locale.toString(spin->maximum(), 'g', QLocale::FloatingPointShortest), spin->suffix());
        if (isTypable(spin->minimum()) && spin->minimum() >= 0.0)
            return tr("%1 or more%2").arg(locale.toString(spin->minimum(), 'g', QLocale::FloatingPointShortest),
                                          spin->suffix());
        if (spin->decimals() == 0)
            return tr("A whole number");
        return tr("A number with up to %1 decimals").arg(spin->decimals());
    }
    if (qobject_cast<const HexSpinBox*>(editor))
        return tr("0x and up to 8 hexadecimal digits");
    return QString();
}

void RangeHint::showAtEditor()
{
    const QString text = textFor(m_editor);
    m_editor->setToolTip(text);
    QToolTip::showText(m_editor->mapToGlobal(QPoint(0, m_editor->height())), text, m_editor);
}

} // namespace vel::variable::dialog::plugins
