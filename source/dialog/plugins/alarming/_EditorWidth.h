#pragma once

#include <QString>

class QAbstractSpinBox;

namespace vel::variable::dialog::plugins {

// Keeps a spin-box editor at least as wide as its text (and as widest, when
// given), so that a cell's editor may reach over its neighbours instead of
// scrolling its text out of view.
void keepTextInView(QAbstractSpinBox* editor, const QString& widest = QString());
// The width editor needs to show text whole.
int widthForText(const QAbstractSpinBox* editor, const QString& text);

} // namespace vel::variable::dialog::plugins
