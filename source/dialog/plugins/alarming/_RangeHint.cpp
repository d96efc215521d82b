/*
 * Watches a spin box's keystrokes to explain refused ones and to remember which bound they would
 * have passed. The event filter first notes the text a key would produce; the line edit then
 * either rejects the input, which leads to refused(), or takes it, which leads to taken(). A
 * refusal colours the editor, shows the tooltip and keeps the passed bound in m_bound. On commit a
 * delegate calls settle(), which applies that bound, so it must come before the delegate reads the
 * value.
 */
#include "source/dialog/plugins/alarming/_RangeHint.h"

#include "source/dialog/plugins/alarming/HexSpinBox.h"

#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QSpinBox>
#include <QToolTip>

#include <cmath>

namespace vel::variable::dialog::plugins {
namespace {

// Bounds beyond what anyone types (a float's 3.4e38) are no bounds to tell of.
constexpr double largestTold = 1e15;

// A bound of 1000 is told; 3.4e38 or infinity is not.
bool isTypable(double bound)
{
    return std::isfinite(bound) && std::fabs(bound) < largestTold;
}

// The ground of an editor that shows a refused keystroke.
const QColor refusedBase(255, 224, 224);

} // namespace

RangeHint::RangeHint(QAbstractSpinBox* editor)
    : QObject(editor)
    , m_editor(editor)
{
    if (auto* edit = editor->findChild<QLineEdit*>()) {
        connect(edit, &QLineEdit::inputRejected, this, &RangeHint::refused);
        connect(edit, &QLineEdit::textEdited, this, &RangeHint::taken);
        // Keys reach the spin box, which hands them to its line edit itself.
        editor->installEventFilter(this);
    }
}

// Gives null for an editor that attach() was never called on, which its callers check for.
RangeHint* RangeHint::of(const QAbstractSpinBox* editor)
{
    return editor->findChild<RangeHint*>(QString(), Qt::FindDirectChildrenOnly);
}

bool RangeHint::eventFilter(QObject* watched, QEvent* event)
{
    // What the keystroke would make of the text, for refused() to judge.
    QLineEdit* edit = watched == m_editor ? m_editor->findChild<QLineEdit*>() : nullptr;
    // The key is only observed here: the event goes on to the spin box, whose line edit decides
    // about it afterwards.
    if (edit && event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        if (!typed.isEmpty() && typed.at(0).isPrint()) {
            QString text = edit->text();
            // A selection is replaced by the typed text, while without one the replaced length is
            // 0 and the text is inserted: "30" with the cursor at its end and the key 0 gives
            // "300".
            const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
            m_typed = text.replace(start, edit->selectedText().size(), typed);
        } else {
            // Keys without printable text, such as Backspace or a paste shortcut, leave nothing to
            // judge, so a refusal that follows them yields no bound.
            m_typed.clear();
        }
    }
    return QObject::eventFilter(watched, event);
}

void RangeHint::refused()
{
    m_bound = boundPassedBy(m_typed);
    setMarked(true);
    showAtEditor();
}

// Any accepted edit makes the earlier refusal void, so the commit stores what is shown.
void RangeHint::taken()
{
    m_bound.reset();
    setMarked(false);
}

void RangeHint::setMarked(bool marked)
{
    QLineEdit* edit = m_editor->findChild<QLineEdit*>();
    if (!edit || marked == m_marked)
        return;
    m_marked = marked;
    QPalette palette = edit->palette();
    // Unmarking takes the colour from the spin box's palette, which marking never touches.
    palette.setColor(QPalette::Base, marked ? refusedBase : m_editor->palette().color(QPalette::Base));
    edit->setPalette(palette);
}

std::optional<double> RangeHint::boundPassedBy(QString text) const
{
    double lowest = 0.0;
    double highest = 0.0;
    if (auto* spin = qobject_cast<const QSpinBox*>(m_editor)) {
        // The line edit's text includes prefix and suffix, which would keep it from parsing as a
        // number.
        text = text.mid(spin->prefix().size());
        text.chop(text.endsWith(spin->suffix()) ? spin->suffix().size() : 0);
        lowest = spin->minimum();
        highest = spin->maximum();
    } else if (auto* spin = qobject_cast<const QDoubleSpinBox*>(m_editor)) {
        text = text.mid(spin->prefix().size());
        text.chop(text.endsWith(spin->suffix()) ? spin->suffix().size() : 0);
        lowest = spin->minimum();
        highest = spin->maximum();
    } else {
        return std::nullopt; // a mask has no bound to move to
    }
    bool number = false;
    // Parsed in the editor's locale, so a decimal comma counts where the locale uses one.
    const double value = m_editor->locale().toDouble(text.trimmed(), &number);
    if (!number)
        return std::nullopt;
    // In a range of -128 to 127, "300" gives 127 and "-200" gives -128; a number within the range
    // gives no bound, as something else caused the refusal.
    if (value > highest)
        return highest;
    if (value < lowest)
        return lowest;
    return std::nullopt;
}

void RangeHint::settle(QAbstractSpinBox* editor)
{
    // Comes first so that text still being typed becomes the value; the bound, if there is one,
    // then replaces it.
    editor->interpretText();
    const RangeHint* hint = of(editor);
    if (!hint || !hint->m_bound)
        return;
    if (auto* spin = qobject_cast<QSpinBox*>(editor))
        spin->setValue(int(*hint->m_bound));
    else if (auto* spin = qobject_cast<QDoubleSpinBox*>(editor))
        spin->setValue(*hint->m_bound);
}

bool RangeHint::isMarked(const QAbstractSpinBox* editor)
{
    const RangeHint* hint = of(editor);
    return hint && hint->m_marked;
}

void RangeHint::attach(QAbstractSpinBox* editor)
{
    editor->setToolTip(textFor(editor));
    new RangeHint(editor);
}

// Picks the most telling description the range allows, falling back step by step when a bound is
// too large to be worth naming.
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
        // Reached when at least one bound is not worth telling: 0 to 1.8e19 reads "0 or more",
        // while a range open on both sides is described by its decimals below.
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
    // Built again at each refusal, so it reflects the range and locale the editor has now.
    const QString text = textFor(m_editor);
    m_editor->setToolTip(text);
    QToolTip::showText(m_editor->mapToGlobal(QPoint(0, m_editor->height())), text, m_editor);
}

} // namespace vel::variable::dialog::plugins
