#pragma once

#include <QVariant>
#include <QWidget>

#include <cmath>

namespace vel::variable::dialog::plugins {

// An editor remembers the value it was opened with, so that committing it
// unchanged leaves the cell as stored: the editor may show it coarser.
inline const char* shownValueProperty()
{
    return "shownValue";
}

inline void rememberShownValue(QWidget* editor, double value)
{
    editor->setProperty(shownValueProperty(), value);
}

inline bool isShownValue(const QWidget* editor, double value)
{
    const QVariant shown = editor->property(shownValueProperty());
    if (!shown.isValid())
        return false;
    const double d = shown.toDouble();
    return d == value || (std::isnan(d) && std::isnan(value));
}

} // namespace vel::variable::dialog::plugins
