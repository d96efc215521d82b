/*
 * Works out how wide a spin box must be to show a text and raises its minimum width to match.
 * keepTextInView does so for the widest text given and the current one, then again whenever the
 * inner line edit's text changes.
 */
#include "source/dialog/plugins/alarming/_EditorWidth.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>

namespace vel::variable::dialog::plugins {
namespace {

// Room for the cursor after the last character, as the spin boxes reserve it,
// and the margins a line edit keeps around its text.
constexpr int cursorRoom = 2;
constexpr int lineEditMargins = 4;

void widenTo(QAbstractSpinBox* editor, const QString& text)
{
    const int width = widthForText(editor, text);
    // The minimum is only raised, so the editor does not shrink as text is deleted.
    if (width > editor->minimumWidth())
        editor->setMinimumWidth(width);
}

} // namespace

int widthForText(const QAbstractSpinBox* editor, const QString& text)
{
    QStyleOptionSpinBox option;
    option.initFrom(editor);
    option.buttonSymbols = editor->buttonSymbols();
    option.frame = editor->hasFrame();
    option.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField;
    if (editor->buttonSymbols() != QAbstractSpinBox::NoButtons)
        option.subControls |= QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    const int textWidth = editor->fontMetrics().horizontalAdvance(text + QLatin1Char(' ')) + cursorRoom
        + lineEditMargins;
    const QSize contents(textWidth, editor->sizeHint().height());
    // The style adds the room for the frame and buttons described in the option.
    return editor->style()->sizeFromContents(QStyle::CT_SpinBox, &option, contents, editor).width();
}

void keepTextInView(QAbstractSpinBox* editor, const QString& widest)
{
    if (!widest.isEmpty())
        widenTo(editor, widest);
    QLineEdit* edit = editor->findChild<QLineEdit*>();
    if (!edit)
        return;
    widenTo(editor, edit->text());
    // With the editor as context, the connection ends when it is destroyed, so the captured
    // pointer is not used afterwards.
    QObject::connect(edit, &QLineEdit::textChanged, editor, [editor](const QString& text) { widenTo(editor, text); });
}

} // namespace vel::variable::dialog::plugins
